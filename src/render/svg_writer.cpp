#include "render/svg_writer.h"

#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>

namespace zelba {

namespace {

using namespace std::string_view_literals;

// The family the picture names, then the names OCR-B goes by elsewhere, then any
// fixed-pitch face: the characters carry their own positions either way.
constexpr std::string_view kFallbackFamilies = ", 'OCR B', 'OCR-B', 'OCR-B 10 BT', monospace";

// Writes into a buffer sized beforehand from the picture: the writer runs once per
// picture of a batch, where growing a string piece by piece would cost more than the
// drawing itself.
class Output {
  public:
    explicit Output(std::size_t capacity) : text_(capacity, '\0'), at_(text_.data()) {}

    void put(std::string_view piece) {
        std::memcpy(at_, piece.data(), piece.size());
        at_ += piece.size();
    }
    void put(char c) { *at_++ = c; }
    void putInt(int value) {
        // Coordinates are nearly always below 10,000: written digit by digit in place.
        if (value >= 0 && value < 10000) {
            const int digits = value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : 4;
            for (int i = digits - 1; i >= 0; --i) {
                at_[i] = char('0' + value % 10);
                value /= 10;
            }
            at_ += digits;
            return;
        }
        at_ = std::to_chars(at_, at_ + kLongestInt, value).ptr;
    }
    void putHex(Colour c) {
        constexpr char kDigits[] = "0123456789abcdef";
        const char text[7] = {'#',
                              kDigits[c.red >> 4],
                              kDigits[c.red & 15],
                              kDigits[c.green >> 4],
                              kDigits[c.green & 15],
                              kDigits[c.blue >> 4],
                              kDigits[c.blue & 15]};
        put(std::string_view(text, sizeof text));
    }
    // A length with at most three decimals and no trailing zeros.
    void putNumber(double value) {
        char text[kLongestNumber];
        char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3).ptr;
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
        const std::string_view number(text, std::size_t(end - text));
        put(number == "-0" ? "0"sv : number);
    }
    void putEscaped(std::string_view text) {
        for (char c : text) {
            switch (c) {
                case '&':
                    put("&amp;"sv);
                    break;
                case '<':
                    put("&lt;"sv);
                    break;
                case '>':
                    put("&gt;"sv);
                    break;
                case '"':
                    put("&quot;"sv);
                    break;
                case '\'':
                    put("&apos;"sv);
                    break;
                default:
                    put(c);
            }
        }
    }

    std::string finish() && {
        text_.resize(std::size_t(at_ - text_.data()));
        return std::move(text_);
    }

    static constexpr std::size_t kLongestInt = 11;      // "-2147483648"
    static constexpr std::size_t kLongestNumber = 330;  // a double's fixed form, 3 decimals
    static constexpr std::size_t kLongestEscape = 6;    // "&quot;"

  private:
    std::string text_;
    char* at_;
};

constexpr std::string_view kHeadStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
constexpr std::string_view kRectPieces[] = {"<rect x=\"",   "\" y=\"",    "\" width=\"",
                                            "\" height=\"", "\" fill=\"", "\"/>\n"};

// The most bytes a fill can take: its fixed pieces, four numbers and a colour.
constexpr std::size_t RectBound() {
    std::size_t size = 4 * Output::kLongestInt + 7;
    for (std::string_view piece : kRectPieces)
        size += piece.size();
    return size;
}

// The most bytes a text can take: its fixed pieces (under 128 bytes), a position per
// character, one length, the escaped family names and characters, size and colour.
std::size_t TextBound(const PlacedText& text, const FontFace& font) {
    return 128 + (Output::kLongestInt + 1) * text.advances.size() + Output::kLongestNumber +
           Output::kLongestEscape *
               (font.family.size() + kFallbackFamilies.size() + text.text.size()) +
           Output::kLongestInt + 7;
}

void PutRect(Output& out, const FilledRect& fill) {
    const Rect& r = fill.rect;
    out.put(kRectPieces[0]);
    out.putInt(r.left);
    out.put(kRectPieces[1]);
    out.putInt(r.top);
    out.put(kRectPieces[2]);
    out.putInt(r.right - r.left);
    out.put(kRectPieces[3]);
    out.putInt(r.bottom - r.top);
    out.put(kRectPieces[4]);
    out.putHex(fill.colour);
    out.put(kRectPieces[5]);
}

void PutText(Output& out, const PlacedText& text, const FontFace& font) {
    // SVG places a text by its baseline: the top of the cell plus the ascent.
    out.put("<text x=\""sv);
    int x = text.x;
    for (std::size_t i = 0; i < text.advances.size(); ++i) {
        if (i > 0) {
            out.put(' ');
        }
        out.putInt(x);
        x += text.advances[i];
    }
    out.put("\" y=\""sv);
    out.putNumber(text.y + font.Ascent(text.emHeight));
    out.put("\" font-family=\""sv);
    out.putEscaped(font.family);
    out.putEscaped(kFallbackFamilies);
    out.put("\" font-size=\""sv);
    out.putInt(text.emHeight);
    out.put("\" fill=\""sv);
    out.putHex(text.colour);
    out.put("\" xml:space=\"preserve\">"sv);
    out.putEscaped(text.text);
    out.put("</text>\n"sv);
}

}  // namespace

std::string SvgDocument(const SymbolPicture& picture) {
    // The head with four numbers, the closing tag, and every primitive's bound.
    std::size_t bound = 256;
    for (const auto& primitive : picture.primitives) {
        const auto* text = std::get_if<PlacedText>(&primitive);
        bound += text == nullptr ? RectBound() : TextBound(*text, picture.font);
    }
    Output out(bound);
    out.put(kHeadStart);
    out.putInt(picture.outputWidth);
    out.put("\" height=\""sv);
    out.putInt(picture.outputHeight);
    out.put("\" viewBox=\"0 0 "sv);
    out.putInt(picture.width);
    out.put(' ');
    out.putInt(picture.height);
    out.put("\" preserveAspectRatio=\"none\">\n"sv);
    for (const auto& primitive : picture.primitives) {
        if (const auto* fill = std::get_if<FilledRect>(&primitive)) {
            PutRect(out, *fill);
        } else {
            PutText(out, std::get<PlacedText>(primitive), picture.font);
        }
    }
    out.put("</svg>\n"sv);
    return std::move(out).finish();
}

}  // namespace zelba
