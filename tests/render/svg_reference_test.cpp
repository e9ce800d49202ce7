// The SVG writer against a plain one written here for the test: every number formatted by
// the standard library, every piece appended to a string, nothing remembered between
// records. Both take the same pictures, of every kind and form at many sizes, and must
// give the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "picture/picture.h"
#include "render/publication_picture.h"
#include "render/svg_writer.h"
#include "render/sweep_cases.h"

namespace zelba {
namespace {

std::string Number(double value) {
    char text[400];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string number = text;
    while (number.back() == '0')
        number.pop_back();
    if (number.back() == '.')
        number.pop_back();
    return number == "-0" ? "0" : number;
}

std::string Escaped(std::string_view text, std::uint32_t yenSigns = 0) {
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i < 32 && (yenSigns >> i & 1) != 0) {
            escaped += "&#165;";
            continue;
        }
        switch (text[i]) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&apos;";
                break;
            default:
                escaped += text[i];
        }
    }
    return escaped;
}

std::string Hex(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
    return text;
}

// The cells of the characters that stand for yen signs: the strokes drawn in them are
// left out, the sign is written as a character.
std::vector<Rect> YenCells(const SymbolPicture& picture) {
    std::vector<Rect> cells;
    for (const Primitive& primitive : picture.primitives) {
        if (const auto* text = std::get_if<PlacedText>(&primitive)) {
            int x = text->x;
            for (std::size_t i = 0; i < text->advances.size(); ++i) {
                if ((text->yenSigns >> i & 1) != 0)
                    cells.push_back(
                        {x, text->y, x + text->advances[i], text->y + text->cellHeight});
                x += text->advances[i];
            }
        }
    }
    return cells;
}

bool InYenCell(const Rect& r, const std::vector<Rect>& cells) {
    for (const Rect& c : cells) {
        if (r.left >= c.left && r.right <= c.right && r.top >= c.top && r.bottom <= c.bottom)
            return true;
    }
    return false;
}

std::string PlainSvg(const SymbolPicture& p) {
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    if (p.device == ReferenceDevice{}) {
        svg += std::to_string(p.outputWidth) + "\" height=\"" + std::to_string(p.outputHeight);
    } else {
        svg += Number(p.outputWidth * p.device.MillimetresPerPixelX()) + "mm\" height=\"" +
               Number(p.outputHeight * p.device.MillimetresPerPixelY()) + "mm";
    }
    svg += "\" viewBox=\"0 0 " + std::to_string(p.width) + " " + std::to_string(p.height) +
           "\" preserveAspectRatio=\"none\">\n";
    const std::vector<Rect> yenCells = YenCells(p);
    for (const Primitive& primitive : p.primitives) {
        if (const auto* fill = std::get_if<FilledRect>(&primitive)) {
            const Rect& r = fill->rect;
            if (InYenCell(r, yenCells))
                continue;
            svg += "<rect x=\"" + std::to_string(r.left) + "\" y=\"" + std::to_string(r.top) +
                   "\" width=\"" + std::to_string(r.right - r.left) + "\" height=\"" +
                   std::to_string(r.bottom - r.top) + "\" fill=\"" + Hex(fill->colour) + "\"/>\n";
            continue;
        }
        const auto& text = std::get<PlacedText>(primitive);
        svg += "<text x=\"";
        int x = text.x;
        for (std::size_t i = 0; i < text.advances.size(); ++i) {
            svg += (i > 0 ? " " : "") + std::to_string(x);
            x += text.advances[i];
        }
        svg += "\" y=\"" + Number(text.y + p.font.ascentPerEm * text.emHeight) +
               "\" font-family=\"" + Escaped(p.font.family) +
               Escaped(", 'OCR B', 'OCR-B', 'OCR-B 10 BT', monospace") + "\" font-size=\"" +
               std::to_string(text.emHeight) + "\" fill=\"" + Hex(text.colour) +
               "\" xml:space=\"preserve\">" + Escaped(text.text, text.yenSigns) + "</text>\n";
    }
    return svg + "</svg>\n";
}

struct Case {
    std::string label;
    SymbolPicture picture;
};

// A text holding every character that needs escaping, a family that needs it, numbers
// past three digits and below zero.
Case HandMadeCase() {
    SymbolPicture p;
    p.width = 20000;
    p.height = 1234567;
    p.outputWidth = 99999;
    p.outputHeight = 1000;
    p.font = FontFace{"A&B 'C' <D>", 0.7, 1.1};
    p.primitives = {
        FilledRect{{-5, -1000, 12345, 1000}, Colour{1, 2, 3}},
        FilledRect{{999, 1000, 1001, 9999}, kBlack},
        FilledRect{{10000, 99999, 2147483647, 100000}, kBlack},
        PlacedText{-3, 7, "a<b>&\"'", 9, 8, {1000, -2000, 3, 4, 5, 6, 7}, kBlack},
    };
    return {"hand-made", p};
}

// More fills than a document on the stack holds, at every left edge and of every width
// below 1000, their tops, heights and colours changing in turn.
Case ManyFillsCase() {
    SymbolPicture p;
    p.width = p.outputWidth = 2000;
    p.height = p.outputHeight = 1200;
    for (int i = 0; i < 1000; ++i) {
        const int top = i % 3 == 0 ? 5 : 7;
        const int bottom = i % 5 == 0 ? 150 : 1150;
        const Colour colour = i % 7 == 0 ? kWhite : kBlack;
        p.primitives.push_back(FilledRect{{i, top, i + 7 * i % 1000, bottom}, colour});
    }
    return {"many fills", p};
}

TEST(SvgReference, EveryPictureIsWrittenAsThePlainWriterWritesIt) {
    std::vector<Case> cases;
    for (const testing::SymbolCase& c : testing::SymbolCases())
        cases.push_back({c.label, c.Picture()});
    for (const testing::PublicationCase& c : testing::PublicationCases())
        cases.push_back({c.label, MakePublicationPicture(c.publication, c.options)});
    cases.push_back(HandMadeCase());
    cases.push_back(ManyFillsCase());
    for (const Case& c : cases) {
        // Twice: what a writer remembers of one picture must not leak into the next.
        EXPECT_EQ(SvgDocument(c.picture), PlainSvg(c.picture)) << c.label;
        EXPECT_EQ(SvgDocument(c.picture), PlainSvg(c.picture)) << c.label;
    }
}

}  // namespace
}  // namespace zelba
