#include "render/svg_writer.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace zelba {

namespace {

using namespace std::string_view_literals;

// The family the picture names, then the names OCR-B goes by elsewhere, then any
// fixed-pitch face: the characters carry their own positions either way.
constexpr std::string_view kFallbackFamilies = ", 'OCR B', 'OCR-B', 'OCR-B 10 BT', monospace";

// Appends without building a temporary string: the writer runs once per picture of a
// batch, where its allocations would cost more than the drawing.
void AppendInt(std::string& out, int value) {
    char text[12];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
}

void AppendHex(std::string& out, Colour c) {
    constexpr char kDigits[] = "0123456789abcdef";
    const char text[7] = {'#',
                          kDigits[c.red >> 4],
                          kDigits[c.red & 15],
                          kDigits[c.green >> 4],
                          kDigits[c.green & 15],
                          kDigits[c.blue >> 4],
                          kDigits[c.blue & 15]};
    out.append(text, sizeof text);
}

// A length with at most three decimals and no trailing zeros.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string s = text;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;"sv;
                break;
            case '<':
                out += "&lt;"sv;
                break;
            case '>':
                out += "&gt;"sv;
                break;
            case '"':
                out += "&quot;"sv;
                break;
            case '\'':
                out += "&apos;"sv;
                break;
            default:
                out += c;
        }
    }
}

void AppendRect(std::string& out, const FilledRect& fill) {
    const Rect& r = fill.rect;
    out += "<rect x=\""sv;
    AppendInt(out, r.left);
    out += "\" y=\""sv;
    AppendInt(out, r.top);
    out += "\" width=\""sv;
    AppendInt(out, r.right - r.left);
    out += "\" height=\""sv;
    AppendInt(out, r.bottom - r.top);
    out += "\" fill=\""sv;
    AppendHex(out, fill.colour);
    out += "\"/>\n"sv;
}

void AppendText(std::string& out, const PlacedText& text, const FontFace& font) {
    // SVG places a text by its baseline: the top of the cell plus the ascent.
    out += "<text x=\""sv;
    int x = text.x;
    for (std::size_t i = 0; i < text.advances.size(); ++i) {
        if (i > 0) {
            out += ' ';
        }
        AppendInt(out, x);
        x += text.advances[i];
    }
    out += "\" y=\""sv;
    out += Number(text.y + font.Ascent(text.emHeight));
    out += "\" font-family=\""sv;
    AppendEscaped(out, font.family);
    AppendEscaped(out, kFallbackFamilies);
    out += "\" font-size=\""sv;
    AppendInt(out, text.emHeight);
    out += "\" fill=\""sv;
    AppendHex(out, text.colour);
    out += "\" xml:space=\"preserve\">"sv;
    AppendEscaped(out, text.text);
    out += "</text>\n"sv;
}

}  // namespace

std::string SvgDocument(const SymbolPicture& picture) {
    std::string out;
    // About 70 bytes a fill and 200 a text: one allocation for most pictures.
    out.reserve(256 + 96 * picture.primitives.size());
    out +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    AppendInt(out, picture.outputWidth);
    out += "\" height=\""sv;
    AppendInt(out, picture.outputHeight);
    out += "\" viewBox=\"0 0 "sv;
    AppendInt(out, picture.width);
    out += ' ';
    AppendInt(out, picture.height);
    out += "\" preserveAspectRatio=\"none\">\n"sv;
    for (const auto& primitive : picture.primitives) {
        if (const auto* fill = std::get_if<FilledRect>(&primitive)) {
            AppendRect(out, *fill);
        } else {
            AppendText(out, std::get<PlacedText>(primitive), picture.font);
        }
    }
    out += "</svg>\n"sv;
    return out;
}

}  // namespace zelba
