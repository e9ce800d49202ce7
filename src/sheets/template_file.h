#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/language.h"
#include "sheets/label_template.h"

namespace zelba {

// A template that only names another part of its brand as its equal
// (<Template brand="Ascom" part="ABP-237" equiv="ABP-236"/>): it takes that part's sheet.
struct EquivalentTemplate {
    std::string brand, part, sameAs, description, file;
};

// A template of a shape the labels are not laid out on (round, elliptic, CD labels).
struct UnsupportedTemplate {
    std::string brand, part, shape;  // shape: "Label-round"
};

// What one template file gives: its sheets, the parts that are equal to others, the
// templates of other shapes, the "brand:part" of each template refused, and one message
// for each template refused, or for the whole file when it is refused. Every message
// begins with the file's name.
struct TemplateFile {
    std::vector<LabelTemplate> templates;
    std::vector<EquivalentTemplate> equivalents;
    std::vector<UnsupportedTemplate> unsupported;
    std::vector<std::string> refused;
    std::vector<std::string> faults;
};

// The largest template file read: glabels' largest is under 1 MiB.
inline constexpr std::size_t kLargestTemplateFile = 8u << 20;
// The deepest nesting of elements read: the format's is 4.
inline constexpr int kDeepestTemplateElement = 32;

// Reads a file in glabels' template format (<Glabels-templates> of <Template>s). A file
// that is no regular file, larger than kLargestTemplateFile, not well-formed XML, nested
// deeper than kDeepestTemplateElement or carrying a document type declaration (where
// entities would be declared; none is ever expanded) is refused whole with one message.
TemplateFile ReadTemplateFile(const std::string& path, Language language);

// The same for a file's text, named as fileName in the messages.
TemplateFile ReadTemplateText(std::string_view text, const std::string& fileName,
                              Language language);

}  // namespace zelba
