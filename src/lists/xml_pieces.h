#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/language.h"

namespace zelba {

// An expat parser fed a workbook part piece by piece, which calls back with each element's
// local name (its namespace dropped), its attributes by local name, and its text. A part
// with a document type (where entities would be declared) or nested deeper than any
// workbook nests is refused, so that no entity is ever expanded and no part recurses.
class XmlPieces {
  public:
    struct Handlers {
        std::function<void(std::string_view name, const char** attributes)> start;
        std::function<void(std::string_view name)> end;
        std::function<void(std::string_view text)> text;
    };

    // `part` names the part in a refusal: "workbook 'FILE' (PART)".
    XmlPieces(Handlers handlers, std::string part, Language language);
    ~XmlPieces();
    XmlPieces(const XmlPieces&) = delete;
    XmlPieces& operator=(const XmlPieces&) = delete;

    // Parses the next piece (last: the part's end). Raises a PlatformError naming the part.
    void Feed(std::string_view piece, bool last);

    // The value of the attribute of that local name, or nullptr.
    static const char* Attribute(const char** attributes, std::string_view name);

  private:
    static void Start(void* self, const char* name, const char** attributes);
    static void End(void* self, const char* name);
    static void Text(void* self, const char* text, int length);
    static void Doctype(void* self, const char*, const char*, const char*, int);

    void* parser_;
    Handlers handlers_;
    std::string part_;
    Language language_;
    int depth_ = 0;
    std::string refusal_;
};

// The name after the namespace expat puts before it ("…/main|row" → "row").
std::string_view LocalName(const char* name);

}  // namespace zelba
