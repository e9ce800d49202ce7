/*
 * Wraps expat's C callbacks as C++ handlers for a document that arrives in pieces. Expat gets the
 * object as user data, and the static callbacks turn it back into an XmlPieces, strip the
 * namespaces and call the handlers. A callback that refuses the document stores its reason in
 * refusal_ and stops the parser; Feed raises the exception once XML_Parse has returned, so the
 * refusal does not unwind through expat's C frames.
 */
#include "lists/xml_pieces.h"

#include <expat.h>

#include <cstring>

#include "base/platform_error.h"

namespace zelba {
namespace {

// Worksheets nest seven deep (worksheet, sheetData, row, c, is, r, t); nothing a workbook
// writes comes near this.
constexpr int kDeepest = 32;
// Expat puts this between a namespace and a name. No XML name can contain it, so the last one
// found marks where the local name starts.
constexpr char kSeparator = '|';

}  // namespace

std::string_view LocalName(const char* name) {
    const char* bar = std::strrchr(name, kSeparator);
    return bar != nullptr ? std::string_view(bar + 1) : std::string_view(name);
}

XmlPieces::XmlPieces(Handlers handlers, std::string part, Language language)
    : parser_(XML_ParserCreateNS("UTF-8", kSeparator)),
      handlers_(std::move(handlers)),
      part_(std::move(part)),
      language_(language) {
    if (parser_ == nullptr)
        throw std::bad_alloc();
    const auto parser = static_cast<XML_Parser>(parser_);
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &XmlPieces::Start, &XmlPieces::End);
    XML_SetCharacterDataHandler(parser, &XmlPieces::Text);
    XML_SetStartDoctypeDeclHandler(parser, &XmlPieces::Doctype);
}

XmlPieces::~XmlPieces() {
    XML_ParserFree(static_cast<XML_Parser>(parser_));
}

// Expat passes names and values in turn, ended by a null name, hence the step of two.
const char* XmlPieces::Attribute(const char** attributes, std::string_view name) {
    for (; attributes[0] != nullptr; attributes += 2) {
        if (LocalName(attributes[0]) == name)
            return attributes[1];
    }
    return nullptr;
}

void XmlPieces::Start(void* self, const char* name, const char** attributes) {
    auto& pieces = *static_cast<XmlPieces*>(self);
    // The root counts as depth 1, so the 33rd level is the first refused. XML_FALSE makes the stop
    // final.
    if (++pieces.depth_ > kDeepest) {
        pieces.refusal_ = Say(pieces.language_, "nested too deep", "入れ子が深すぎます");
        XML_StopParser(static_cast<XML_Parser>(pieces.parser_), XML_FALSE);
        return;
    }
    if (pieces.handlers_.start)
        pieces.handlers_.start(LocalName(name), attributes);
}

void XmlPieces::End(void* self, const char* name) {
    auto& pieces = *static_cast<XmlPieces*>(self);
    --pieces.depth_;
    if (pieces.handlers_.end)
        pieces.handlers_.end(LocalName(name));
}

// Expat may deliver one element's text in several calls, so a handler has to append and not
// assign.
void XmlPieces::Text(void* self, const char* text, int length) {
    auto& pieces = *static_cast<XmlPieces*>(self);
    if (pieces.handlers_.text)
        pieces.handlers_.text(std::string_view(text, std::size_t(length)));
}

// Expat calls this before it parses the document type's internal subset, so the parser stops ahead
// of any entity declaration.
void XmlPieces::Doctype(void* self, const char*, const char*, const char*, int) {
    auto& pieces = *static_cast<XmlPieces*>(self);
    pieces.refusal_ = Say(pieces.language_, "holds a document type (entities are refused)",
                          "文書型定義があります（実体は受け付けません）");
    XML_StopParser(static_cast<XML_Parser>(pieces.parser_), XML_FALSE);
}

void XmlPieces::Feed(std::string_view piece, bool last) {
    const auto parser = static_cast<XML_Parser>(parser_);
    // Pieces are the zip reader's, far below what an int holds.
    if (XML_Parse(parser, piece.data(), int(piece.size()), last ? XML_TRUE : XML_FALSE) ==
        XML_STATUS_OK)
        return;
    std::string why = refusal_;
    // A stored refusal comes first, as expat itself would only report that parsing was aborted.
    if (why.empty()) {
        why = Say(language_, "malformed XML at line ", "XML が正しくありません（行 ") +
              std::to_string(XML_GetCurrentLineNumber(parser)) + Say(language_, "", "）") + ": " +
              XML_ErrorString(XML_GetErrorCode(parser));
    }
    throw PlatformError(part_ + ": " + why);
}

}  // namespace zelba
