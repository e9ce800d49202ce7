#include "render/svg_writer.h"

#include <algorithm>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "font/symbol_font.h"
#include "render/pdf_writer.h"

namespace zelba {

namespace {

using namespace std::string_view_literals;

// After the family the picture names, the names OCR-B goes by elsewhere, then any
// fixed-pitch face: the characters carry their own positions either way. Kept as it is
// written in the attribute, its quotes escaped: ", 'OCR B', 'OCR-B', 'OCR-B 10 BT', monospace".
constexpr std::string_view kEscapedFallbackFamilies =
    ", &apos;OCR B&apos;, &apos;OCR-B&apos;, &apos;OCR-B 10 BT&apos;, monospace";

// The writer fills a buffer sized beforehand from the picture: it runs once per picture
// of a batch, where growing a string piece by piece would cost more than the drawing
// itself. Each step takes the place to write at and returns the place after what it
// wrote; kept in a local variable that place stays in a register, where a member would
// be reloaded after every character stored (a char may alias it).
template <std::size_t N>
char* Put(char* at, const char (&literal)[N]) {
    // Copied by the literal's size: the compiler turns it into a few moves.
    std::memcpy(at, literal, N - 1);
    return at + N - 1;
}

char* Put(char* at, std::string_view piece) {
    std::memcpy(at, piece.data(), piece.size());
    return at + piece.size();
}

char* Put(char* at, char c) {
    *at = c;
    return at + 1;
}

// Copies a whole block of N bytes and keeps `size` of them: a copy of fixed size is a
// few moves, where one of the exact size would be a call. The buffer's bound leaves
// room for the whole block.
template <std::size_t N>
char* PutBlock(char* at, const std::array<char, N>& block, std::size_t size) {
    std::memcpy(at, block.data(), N);
    return at + size;
}

constexpr std::size_t kLongestInt = 11;      // "-2147483648"
constexpr std::size_t kLongestNumber = 330;  // a double's fixed form, 3 decimals
constexpr std::size_t kLongestEscape = 6;    // "&quot;"

inline char* PutPair(char* at, int value) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    std::memcpy(at, kPairs + 2 * value, 2);
    return at + 2;
}

// Four digits and more, and negative numbers.
char* PutLongInt(char* at, int value) {
    if (value >= 1000 && value < 10000) {
        return PutPair(PutPair(at, value / 100), value % 100);
    }
    return std::to_chars(at, at + kLongestInt, value).ptr;
}

// The digits of a number below 1000 and their count, in four bytes.
struct SmallNumber {
    std::array<char, 3> digits;
    std::uint8_t size;
};
static_assert(sizeof(SmallNumber) == 4);

constexpr int kSmallNumbers = 1000;

constexpr std::array<SmallNumber, kSmallNumbers> kSmallNumberTexts = [] {
    std::array<SmallNumber, kSmallNumbers> table{};
    for (int n = 0; n < kSmallNumbers; ++n) {
        const std::uint8_t size = n < 10 ? 1 : n < 100 ? 2 : 3;
        int rest = n;
        for (int i = size - 1; i >= 0; --i, rest /= 10) {
            table[std::size_t(n)].digits[std::size_t(i)] = char('0' + rest % 10);
        }
        table[std::size_t(n)].size = size;
    }
    return table;
}();

inline char* PutInt(char* at, int value) {
    // A symbol's coordinates have at most three digits: one copy of four bytes from a
    // table, the count's byte then written over by what follows (every bound leaves room
    // for kLongestInt bytes).
    if (static_cast<unsigned>(value) < unsigned(kSmallNumbers)) {
        const SmallNumber& number = kSmallNumberTexts[std::size_t(value)];
        std::memcpy(at, &number, sizeof number);
        return at + number.size;
    }
    return PutLongInt(at, value);
}

char* PutHex(char* at, Colour c) {
    constexpr char kDigits[] = "0123456789abcdef";
    at[0] = '#';
    at[1] = kDigits[c.red >> 4];
    at[2] = kDigits[c.red & 15];
    at[3] = kDigits[c.green >> 4];
    at[4] = kDigits[c.green & 15];
    at[5] = kDigits[c.blue >> 4];
    at[6] = kDigits[c.blue & 15];
    return at + 7;
}

// A length with at most three decimals and no trailing zeros.
char* PutNumber(char* at, double value) {
    char text[kLongestNumber];
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3).ptr;
    while (end[-1] == '0')
        --end;
    if (end[-1] == '.')
        --end;
    const std::string_view number(text, std::size_t(end - text));
    return Put(at, number == "-0" ? "0"sv : number);
}

// The text's characters, escaped; those marked in yenSigns, Ys the picture crosses with
// strokes, as the yen sign they stand for.
char* PutEscaped(char* at, std::string_view text, std::uint32_t yenSigns = 0) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i < 32 && (yenSigns >> i & 1) != 0) {
            at = Put(at, "&#165;");
            continue;
        }
        switch (c) {
            case '&':
                at = Put(at, "&amp;");
                break;
            case '<':
                at = Put(at, "&lt;");
                break;
            case '>':
                at = Put(at, "&gt;");
                break;
            case '"':
                at = Put(at, "&quot;");
                break;
            case '\'':
                at = Put(at, "&apos;");
                break;
            default:
                at = Put(at, c);
        }
    }
    return at;
}

// The characters XML writes as entities, in a text or an attribute.
constexpr std::array<bool, 256> kEscapedCharacters = [] {
    std::array<bool, 256> escaped{};
    for (unsigned char c : {'&', '<', '>', '"', '\''}) {
        escaped[c] = true;
    }
    return escaped;
}();

// A text's characters: as they stand when none is escaped or a yen sign, as a symbol's
// digits are, by one copy of the whole room they are kept in (the text's bound leaves it).
char* PutTextCharacters(char* at, const InlineVector<char, kLongestPlacedText>& text,
                        std::uint32_t yenSigns) {
    bool escaped = false;
    for (char c : text) {
        escaped |= kEscapedCharacters[static_cast<unsigned char>(c)];
    }
    if (escaped || yenSigns != 0) {
        return PutEscaped(at, text, yenSigns);
    }
    std::memcpy(at, text.data(), kLongestPlacedText);
    return at + text.size();
}

// What a fill's record holds around its width and after it, formatted once and copied
// while the next fills repeat it: the bars of a symbol share their top, their height and
// their colour, and differ only in their left edge and width.
class FillPieces {
  public:
    FillPieces() { Format(); }

    char* Write(char* at, const FilledRect& fill) {
        const Rect& r = fill.rect;
        if (!(r.top == top_ && r.bottom == bottom_ && fill.colour == colour_)) {
            top_ = r.top;
            bottom_ = r.bottom;
            colour_ = fill.colour;
            Format();
        }
        at = Put(at, "<rect x=\"");
        at = PutInt(at, r.left);
        at = PutBlock(at, middle_, middleSize_);
        at = PutInt(at, r.right - r.left);
        return PutBlock(at, tail_, tailSize_);
    }

  private:
    void Format() {
        char* at = Put(middle_.data(), "\" y=\"");
        at = PutInt(at, top_);
        at = Put(at, "\" width=\"");
        middleSize_ = std::size_t(at - middle_.data());
        at = Put(tail_.data(), "\" height=\"");
        at = PutInt(at, bottom_ - top_);
        at = Put(at, "\" fill=\"");
        at = PutHex(at, colour_);
        at = Put(at, "\"/>\n");
        tailSize_ = std::size_t(at - tail_.data());
    }

    int top_ = 0, bottom_ = 0;
    Colour colour_;
    // `" y="` top `" width="`, at most 5 + 11 + 9 bytes.
    std::array<char, 32> middle_{};
    std::size_t middleSize_ = 0;
    // `" height="` height `" fill="` colour `"/>` and the line end, at most 10 + 11 + 8 + 7 + 4.
    std::array<char, 48> tail_{};
    std::size_t tailSize_ = 0;
};

// The most bytes a fill can take: its head, two numbers and both pieces' whole blocks.
constexpr std::size_t kRectBound = 9 + 2 * kLongestInt + 32 + 48;

// The most bytes a text can take: its fixed pieces (under 128 bytes), a position per
// character, one length, the escaped family names and characters (or the whole room of
// characters copied at once), size and colour.
std::size_t TextBound(const PlacedText& text, const FontFace& font) {
    return 128 + kLongestPlacedText + (kLongestInt + 1) * text.advances.size() + kLongestNumber +
           kEscapedFallbackFamilies.size() +
           kLongestEscape * (font.family.size() + text.text.size()) + kLongestInt + 7;
}

class SvgWriter {
  public:
    explicit SvgWriter(const FontFace& font) : font_(font) {}

    char* Write(char* at, const FilledRect& fill) { return fills_.Write(at, fill); }

    char* Write(char* at, const PlacedText& text) {
        at = Put(at, "<text x=\"");
        int x = text.x;
        for (std::size_t i = 0; i < text.advances.size(); ++i) {
            if (i > 0) {
                at = Put(at, ' ');
            }
            at = PutInt(at, x);
            x += text.advances[i];
        }
        // The texts of a row share everything from their baseline to their characters, and
        // so do the rows of a kind in every picture of a batch: written once on a thread,
        // then copied.
        thread_local RememberedAttributes remembered;
        const AttributesKey key{text.y, text.emHeight, text.colour, font_.ascentPerEm};
        if (!remembered.valid || !(key == remembered.key) || font_.family != remembered.family) {
            char* const start = at;
            at = PutTextAttributes(at, text);
            remembered.text.assign(start, at);
            remembered.key = key;
            remembered.family = font_.family;
            remembered.valid = true;
        } else {
            at = Put(at, remembered.text);
        }
        at = PutTextCharacters(at, text.text, text.yenSigns);
        return Put(at, "</text>\n");
    }

  private:
    struct AttributesKey {
        int y, emHeight;
        Colour colour;
        double ascentPerEm;
        friend bool operator==(const AttributesKey&, const AttributesKey&) = default;
    };
    struct RememberedAttributes {
        AttributesKey key{};
        std::string family;
        std::string text;
        bool valid = false;
    };

    char* PutTextAttributes(char* at, const PlacedText& text) const {
        // SVG places a text by its baseline: the top of the cell plus the ascent.
        at = Put(at, "\" y=\"");
        at = PutNumber(at, text.y + font_.Ascent(text.emHeight));
        at = Put(at, "\" font-family=\"");
        at = PutEscaped(at, font_.family);
        at = Put(at, kEscapedFallbackFamilies);
        at = Put(at, "\" font-size=\"");
        at = PutInt(at, text.emHeight);
        at = Put(at, "\" fill=\"");
        at = PutHex(at, text.colour);
        return Put(at, "\" xml:space=\"preserve\">");
    }

    const FontFace& font_;
    FillPieces fills_;
};

// A text's glyph outlines as a path's data in drawing units: each contour closed, as the
// PDF closes its own, and filled by the non-zero rule that SVG takes by default.
std::string OutlinePathData(const std::vector<OutlineStep>& outline) {
    std::string data;
    char number[kLongestNumber];
    const auto point = [&](char command, double x, double y) {
        if (command != 0)
            data += command;
        else
            data += ' ';
        data.append(number, PutNumber(number, x));
        data += ' ';
        data.append(number, PutNumber(number, y));
    };
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const OutlineStep& s = outline[i];
        switch (s.kind) {
            case OutlineStep::Move:
                if (i > 0)
                    data += 'Z';
                point('M', s.x1, s.y1);
                break;
            case OutlineStep::Line:
                point('L', s.x1, s.y1);
                break;
            case OutlineStep::Curve:
                point('C', s.x1, s.y1);
                point(0, s.x2, s.y2);
                point(0, s.x3, s.y3);
                break;
        }
    }
    if (!data.empty())
        data += 'Z';
    return data;
}

// `<path d="` the data `" fill="` colour `"/>` and the line end.
constexpr std::size_t kPathBound = 9 + 8 + 7 + 4;

char* PutPath(char* at, std::string_view data, Colour colour) {
    at = Put(at, "<path d=\"");
    at = Put(at, data);
    at = Put(at, "\" fill=\"");
    at = PutHex(at, colour);
    return Put(at, "\"/>\n");
}

// The cells of the characters that are yen signs written as themselves: the strokes the
// picture crosses those Ys with lie in them, and a viewer draws the sign's own.
std::vector<Rect> YenSignCells(const SymbolPicture& picture) {
    std::vector<Rect> cells;
    for (const auto& primitive : picture.primitives) {
        const auto* text = std::get_if<PlacedText>(&primitive);
        if (text == nullptr || text->yenSigns == 0)
            continue;
        int x = text->x;
        for (std::size_t i = 0; i < text->advances.size(); ++i) {
            if (i < 32 && (text->yenSigns >> i & 1) != 0)
                cells.push_back({x, text->y, x + text->advances[i], text->y + text->cellHeight});
            x += text->advances[i];
        }
    }
    return cells;
}

bool WithinAny(const Rect& r, const std::vector<Rect>& cells) {
    return std::any_of(cells.begin(), cells.end(), [&](const Rect& cell) {
        return r.left >= cell.left && r.right <= cell.right && r.top >= cell.top &&
               r.bottom <= cell.bottom;
    });
}

// A symbol's document fits in this much room on the stack; a larger one takes the heap.
constexpr std::size_t kStackRoom = 16384;

}  // namespace

std::string SvgDocument(const SymbolPicture& picture, TextForm textForm) {
    // The head with four numbers, the closing tag, and every primitive's bound. Outlines
    // are made first, the texts' paths in their order: their length is only known then.
    const bool outlines = textForm == TextForm::Outline;
    std::vector<std::string> paths;
    std::size_t bound = 256;
    bool yenSigns = false;
    for (const auto& primitive : picture.primitives) {
        const auto* text = std::get_if<PlacedText>(&primitive);
        if (text == nullptr) {
            bound += kRectBound;
            continue;
        }
        yenSigns = yenSigns || text->yenSigns != 0;
        if (outlines) {
            paths.push_back(OutlinePathData(PlacedTextOutline(*text, picture.font)));
            bound += kPathBound + paths.back().size();
        } else {
            bound += TextBound(*text, picture.font);
        }
    }
    std::array<char, kStackRoom> room;
    std::unique_ptr<char[]> heap;
    char* buffer = room.data();
    if (bound > room.size()) {
        heap = std::make_unique_for_overwrite<char[]>(bound);
        buffer = heap.get();
    }

    char* at = Put(buffer,
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"");
    if (picture.device == ReferenceDevice{}) {
        at = PutInt(at, picture.outputWidth);
        at = Put(at, "\" height=\"");
        at = PutInt(at, picture.outputHeight);
    } else {
        // A picture for a printer's dots: its size in millimetres, as those dots print.
        at = PutNumber(at, picture.outputWidth * picture.device.MillimetresPerPixelX());
        at = Put(at, "mm\" height=\"");
        at = PutNumber(at, picture.outputHeight * picture.device.MillimetresPerPixelY());
        at = Put(at, "mm");
    }
    at = Put(at, "\" viewBox=\"0 0 ");
    at = PutInt(at, picture.width);
    at = Put(at, ' ');
    at = PutInt(at, picture.height);
    at = Put(at, "\" preserveAspectRatio=\"none\">\n");
    SvgWriter writer(picture.font);
    std::size_t nextPath = 0;
    // With the texts as characters, a yen sign is written as itself ("¥"): the strokes
    // that cross the Y it is drawn from elsewhere are left out, or a viewer would draw
    // its sign's bars twice. With outlines the Y and its strokes are drawn, as in the PDF.
    const std::vector<Rect> yenCells =
        outlines || !yenSigns ? std::vector<Rect>() : YenSignCells(picture);
    for (const auto& primitive : picture.primitives) {
        if (const auto* fill = std::get_if<FilledRect>(&primitive)) {
            if (!yenCells.empty() && WithinAny(fill->rect, yenCells))
                continue;
            at = writer.Write(at, *fill);
        } else if (const auto& text = *std::get_if<PlacedText>(&primitive); !outlines) {
            at = writer.Write(at, text);
        } else if (const std::string& data = paths[nextPath++]; !data.empty()) {
            // A text of spaces, or a font without glyphs, has nothing to fill.
            at = PutPath(at, data, text.colour);
        }
    }
    at = Put(at, "</svg>\n");
    return std::string(buffer, at);
}

}  // namespace zelba
