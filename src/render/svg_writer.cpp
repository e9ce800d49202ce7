#include "render/svg_writer.h"

#include <cstdio>

namespace zelba {

namespace {

// The family the picture names, then the names OCR-B goes by elsewhere, then any
// fixed-pitch face: the characters carry their own positions either way.
constexpr std::string_view kFallbackFamilies = ", 'OCR B', 'OCR-B', 'OCR-B 10 BT', monospace";

std::string Hex(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
    return text;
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

std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void AppendRect(std::string& out, const FilledRect& fill) {
    const Rect& r = fill.rect;
    out += "<rect x=\"" + std::to_string(r.left) + "\" y=\"" + std::to_string(r.top) +
           "\" width=\"" + std::to_string(r.right - r.left) + "\" height=\"" +
           std::to_string(r.bottom - r.top) + "\" fill=\"" + Hex(fill.colour) + "\"/>\n";
}

void AppendText(std::string& out, const PlacedText& text, const FontFace& font) {
    // SVG places a text by its baseline: the top of the cell plus the ascent.
    std::string xs;
    int x = text.x;
    for (int advance : text.advances) {
        if (!xs.empty()) {
            xs.push_back(' ');
        }
        xs.append(std::to_string(x));
        x += advance;
    }
    out += "<text x=\"" + xs + "\" y=\"" + Number(text.y + font.Ascent(text.emHeight)) +
           "\" font-family=\"" + Escaped(font.family) + Escaped(kFallbackFamilies) +
           "\" font-size=\"" + std::to_string(text.emHeight) + "\" fill=\"" + Hex(text.colour) +
           "\" xml:space=\"preserve\">" + Escaped(text.text) + "</text>\n";
}

}  // namespace

std::string SvgDocument(const SymbolPicture& picture) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        std::to_string(picture.outputWidth) + "\" height=\"" +
        std::to_string(picture.outputHeight) + "\" viewBox=\"0 0 " + std::to_string(picture.width) +
        " " + std::to_string(picture.height) + "\" preserveAspectRatio=\"none\">\n";
    for (const auto& primitive : picture.primitives) {
        if (const auto* fill = std::get_if<FilledRect>(&primitive)) {
            AppendRect(out, *fill);
        } else {
            AppendText(out, std::get<PlacedText>(primitive), picture.font);
        }
    }
    out += "</svg>\n";
    return out;
}

}  // namespace zelba
