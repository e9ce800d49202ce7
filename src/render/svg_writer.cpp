#include "render/svg_writer.h"

#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <string_view>

namespace zelba {

namespace {

using namespace std::string_view_literals;

// The family the picture names, then the names OCR-B goes by elsewhere, then any
// fixed-pitch face: the characters carry their own positions either way.
constexpr std::string_view kFallbackFamilies = ", 'OCR B', 'OCR-B', 'OCR-B 10 BT', monospace";

// Writes into a buffer sized beforehand from the picture: the writer runs once per
// picture of a batch, where growing a string piece by piece would cost more than the
// drawing itself. Fixed pieces are copied by their literal's size, which the compiler
// turns into a few moves.
class Output {
  public:
    explicit Output(char* buffer) : at_(buffer) {}

    template <std::size_t N>
    void put(const char (&literal)[N]) {
        std::memcpy(at_, literal, N - 1);
        at_ += N - 1;
    }
    void put(std::string_view piece) {
        std::memcpy(at_, piece.data(), piece.size());
        at_ += piece.size();
    }
    void put(char c) { *at_++ = c; }
    // Copies a whole block of N bytes and keeps `size` of them: a copy of fixed size
    // is a few moves, where one of the exact size would be a call. The buffer's bound
    // leaves room for the whole block.
    template <std::size_t N>
    void putBlock(const std::array<char, N>& block, std::size_t size) {
        std::memcpy(at_, block.data(), N);
        at_ += size;
    }
    void putInt(int value) {
        // Coordinates are nearly always below 10,000: two digits at a time from a table.
        if (value >= 0 && value < 10000) {
            if (value < 10) {
                *at_++ = char('0' + value);
            } else if (value < 100) {
                putPair(value);
            } else if (value < 1000) {
                *at_++ = char('0' + value / 100);
                putPair(value % 100);
            } else {
                putPair(value / 100);
                putPair(value % 100);
            }
            return;
        }
        at_ = std::to_chars(at_, at_ + kLongestInt, value).ptr;
    }
    void putHex(Colour c) {
        constexpr char kDigits[] = "0123456789abcdef";
        at_[0] = '#';
        at_[1] = kDigits[c.red >> 4];
        at_[2] = kDigits[c.red & 15];
        at_[3] = kDigits[c.green >> 4];
        at_[4] = kDigits[c.green & 15];
        at_[5] = kDigits[c.blue >> 4];
        at_[6] = kDigits[c.blue & 15];
        at_ += 7;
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
                    put("&amp;");
                    break;
                case '<':
                    put("&lt;");
                    break;
                case '>':
                    put("&gt;");
                    break;
                case '"':
                    put("&quot;");
                    break;
                case '\'':
                    put("&apos;");
                    break;
                default:
                    put(c);
            }
        }
    }

    char* at() const { return at_; }

    static constexpr std::size_t kLongestInt = 11;      // "-2147483648"
    static constexpr std::size_t kLongestNumber = 330;  // a double's fixed form, 3 decimals
    static constexpr std::size_t kLongestEscape = 6;    // "&quot;"

  private:
    void putPair(int value) {
        static constexpr char kPairs[] =
            "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
            "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
            "8081828384858687888990919293949596979899";
        std::memcpy(at_, kPairs + 2 * value, 2);
        at_ += 2;
    }

    char* at_;
};

// A part of a fill formatted once and copied while the next fills repeat it: the bars
// of a symbol share their top, their height and their colour.
template <typename Key, std::size_t N>
class RepeatedPiece {
  public:
    template <typename Format>
    void put(Output& out, const Key& key, Format format) {
        if (!valid_ || !(key == key_)) {
            Output piece(text_.data());
            format(piece);
            size_ = std::size_t(piece.at() - text_.data());
            key_ = key;
            valid_ = true;
        }
        out.putBlock(text_, size_);
    }

  private:
    std::array<char, N> text_{};
    std::size_t size_ = 0;
    Key key_{};
    bool valid_ = false;
};

struct HeightAndColour {
    int height;
    Colour colour;
    friend bool operator==(const HeightAndColour&, const HeightAndColour&) = default;
};

// `" y="` top `" width="`, at most 5 + 11 + 9 bytes.
using TopPiece = RepeatedPiece<int, 32>;
// `" height="` height `" fill="` colour `"/>` and the line end, at most 10 + 11 + 8 + 7 + 4.
using TailPiece = RepeatedPiece<HeightAndColour, 48>;

// The most bytes a fill can take: its head, two numbers and both pieces' whole blocks.
constexpr std::size_t kRectBound = 9 + 2 * Output::kLongestInt + 32 + 48;

// The most bytes a text can take: its fixed pieces (under 128 bytes), a position per
// character, one length, the escaped family names and characters, size and colour.
std::size_t TextBound(const PlacedText& text, const FontFace& font) {
    return 128 + (Output::kLongestInt + 1) * text.advances.size() + Output::kLongestNumber +
           Output::kLongestEscape *
               (font.family.size() + kFallbackFamilies.size() + text.text.size()) +
           Output::kLongestInt + 7;
}

class SvgWriter {
  public:
    SvgWriter(Output& out, const FontFace& font) : out_(out), font_(font) {}

    void operator()(const FilledRect& fill) {
        const Rect& r = fill.rect;
        out_.put("<rect x=\"");
        out_.putInt(r.left);
        top_.put(out_, r.top, [&](Output& o) {
            o.put("\" y=\"");
            o.putInt(r.top);
            o.put("\" width=\"");
        });
        out_.putInt(r.right - r.left);
        tail_.put(out_, {r.bottom - r.top, fill.colour}, [&](Output& o) {
            o.put("\" height=\"");
            o.putInt(r.bottom - r.top);
            o.put("\" fill=\"");
            o.putHex(fill.colour);
            o.put("\"/>\n");
        });
    }

    void operator()(const PlacedText& text) {
        out_.put("<text x=\"");
        int x = text.x;
        for (std::size_t i = 0; i < text.advances.size(); ++i) {
            if (i > 0) {
                out_.put(' ');
            }
            out_.putInt(x);
            x += text.advances[i];
        }
        // The texts of a row share everything from their baseline to their characters:
        // written once, then copied from where it stands.
        const TextKey key{text.y, text.emHeight, text.colour};
        if (textAttributes_.empty() || !(key == textKey_)) {
            const char* start = out_.at();
            PutTextAttributes(text);
            textAttributes_ = std::string_view(start, std::size_t(out_.at() - start));
            textKey_ = key;
        } else {
            out_.put(textAttributes_);
        }
        out_.putEscaped(std::string_view(text.text));
        out_.put("</text>\n");
    }

  private:
    struct TextKey {
        int y, emHeight;
        Colour colour;
        friend bool operator==(const TextKey&, const TextKey&) = default;
    };

    void PutTextAttributes(const PlacedText& text) {
        // SVG places a text by its baseline: the top of the cell plus the ascent.
        out_.put("\" y=\"");
        out_.putNumber(text.y + font_.Ascent(text.emHeight));
        out_.put("\" font-family=\"");
        out_.putEscaped(font_.family);
        out_.putEscaped(kFallbackFamilies);
        out_.put("\" font-size=\"");
        out_.putInt(text.emHeight);
        out_.put("\" fill=\"");
        out_.putHex(text.colour);
        out_.put("\" xml:space=\"preserve\">");
    }

    Output& out_;
    const FontFace& font_;
    TopPiece top_;
    TailPiece tail_;
    std::string_view textAttributes_;
    TextKey textKey_{};
};

// A symbol's document fits in this much room on the stack; a larger one takes the heap.
constexpr std::size_t kStackRoom = 16384;

}  // namespace

std::string SvgDocument(const SymbolPicture& picture) {
    // The head with four numbers, the closing tag, and every primitive's bound.
    std::size_t bound = 256;
    for (const auto& primitive : picture.primitives) {
        const auto* text = std::get_if<PlacedText>(&primitive);
        bound += text == nullptr ? kRectBound : TextBound(*text, picture.font);
    }
    std::array<char, kStackRoom> room;
    std::unique_ptr<char[]> heap;
    char* buffer = room.data();
    if (bound > room.size()) {
        heap = std::make_unique_for_overwrite<char[]>(bound);
        buffer = heap.get();
    }

    Output out(buffer);
    out.put(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"");
    out.putInt(picture.outputWidth);
    out.put("\" height=\"");
    out.putInt(picture.outputHeight);
    out.put("\" viewBox=\"0 0 ");
    out.putInt(picture.width);
    out.put(' ');
    out.putInt(picture.height);
    out.put("\" preserveAspectRatio=\"none\">\n");
    SvgWriter writer(out, picture.font);
    for (const auto& primitive : picture.primitives) {
        if (const auto* fill = std::get_if<FilledRect>(&primitive)) {
            writer(*fill);
        } else {
            writer(*std::get_if<PlacedText>(&primitive));
        }
    }
    out.put("</svg>\n");
    return std::string(buffer, out.at());
}

}  // namespace zelba
