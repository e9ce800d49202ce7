#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "picture/layout.h"
#include "picture/reference_device.h"

namespace zelba {

// The proportions of the text font that the writers need to place a text by the top
// of its cell: the family the picture asks for, and ascent and cell height (ascent
// plus descent, as Windows counts a positive font height) per unit of em height.
struct FontFace {
    std::string family = "OCRB";
    double ascentPerEm = 0.8;
    double cellPerEm = 1.0;

    // The em height, in whole drawing units, of the font whose cell is cellHeight high.
    int EmHeight(int cellHeight) const;
    // Distance from the top of the cell to the baseline, for a font of that em height.
    double Ascent(int emHeight) const { return ascentPerEm * emHeight; }
};

// Measures texts in the picture's font: the advance of every character, in whole
// drawing units, at the em height that gives the cell height. A character's advance
// depends on the character and the em height alone.
class TextMetrics {
  public:
    TextMetrics() = default;
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;
    virtual ~TextMetrics();

    virtual const FontFace& Face() const = 0;
    virtual std::vector<int> Advances(std::string_view text, int emHeight) const = 0;

    // The same into advances, which has one entry per character of the text, read from
    // a table of every single-byte character's advance that is made on the first use of
    // an em height: a batch measures the same few characters in every picture. Any
    // thread may call it at any time.
    void MeasureInto(std::string_view text, int emHeight, std::span<int> advances) const;

  private:
    using AdvanceTable = std::array<int, 256>;
    // Em heights from 0 up to this are tabled; a larger one is measured every time.
    static constexpr int kTabledEmHeights = 512;
    const AdvanceTable* TableOf(int emHeight) const;

    mutable std::array<std::atomic<const AdvanceTable*>, kTabledEmHeights> tables_{};
};

// A sequence of at most Capacity values kept in place, read like a std::vector. A
// picture's texts are short and a batch records thousands of them: kept in place they
// take no allocation of their own. Holding more than Capacity raises std::length_error.
// The room past the values is left as it is, never cleared: clearing it, in every text
// of every picture, took longer than writing the text. A copy takes the values alone.
template <typename T, std::size_t Capacity>
class InlineVector {
  public:
    InlineVector() {}
    InlineVector(const InlineVector& other) { assign(other.data(), other.size()); }
    InlineVector& operator=(const InlineVector& other) {
        if (this != &other) {
            assign(other.data(), other.size());
        }
        return *this;
    }
    InlineVector(std::initializer_list<T> values) { assign(values.begin(), values.size()); }
    // A text, for a vector of characters.
    InlineVector(std::string_view text) requires std::same_as<T, char> {
        assign(text.data(), text.size());
    }
    InlineVector(const char* text) requires std::same_as<T, char>
        : InlineVector(std::string_view(text)) {}

    void assign(const T* values, std::size_t count) {
        resize(count);
        std::copy_n(values, count, values_.begin());
    }
    // Values added by growing keep what the place last held; the caller sets them.
    void resize(std::size_t count) {
        if (count > Capacity) {
            throw std::length_error("InlineVector holds at most " + std::to_string(Capacity));
        }
        size_ = static_cast<SizeType>(count);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return values_.data(); }
    const T* data() const { return values_.data(); }
    T& operator[](std::size_t i) { return values_[i]; }
    const T& operator[](std::size_t i) const { return values_[i]; }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    const T& front() const { return values_[0]; }
    const T& back() const { return values_[size_ - 1]; }

    operator std::string_view() const requires std::same_as<T, char> { return {data(), size()}; }

    friend bool operator==(const InlineVector& a, const InlineVector& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const InlineVector& a,
                           std::string_view b) requires std::same_as<T, char> {
        return std::string_view(a) == b;
    }
    friend bool operator==(const InlineVector& a, const char* b) requires std::same_as<T, char> {
        return std::string_view(a) == b;
    }

  private:
    using SizeType = std::conditional_t<(Capacity < 256), std::uint8_t, std::size_t>;
    std::array<T, Capacity> values_;
    SizeType size_ = 0;
};

// Room for the longest text a picture holds, a book's ISBN line: "ISBN" and the 13 digits
// with their 4 hyphens, 21 characters (ITF-16's digits in four groups take 19).
inline constexpr std::size_t kLongestPlacedText = 24;

struct FilledRect {
    Rect rect;
    Colour colour;
    friend bool operator==(const FilledRect&, const FilledRect&) = default;
};

// A text with the top-left corner of its first cell at (x, y) and the advance of each
// of its characters (the text holds single-byte characters only).
struct PlacedText {
    int x = 0, y = 0;
    InlineVector<char, kLongestPlacedText> text;
    int cellHeight = 0;
    int emHeight = 0;
    InlineVector<int, kLongestPlacedText> advances;
    Colour colour;
    // Bit i: character i is a Y standing for a yen sign (Surface::MarkYenSigns).
    std::uint32_t yenSigns = 0;
    friend bool operator==(const PlacedText&, const PlacedText&) = default;
};

using Primitive = std::variant<FilledRect, PlacedText>;

// A symbol's picture: the base picture, recorded at 100 % in drawing units
// (width × height), and the size of the output picture it is shown and handed on at,
// the base scaled by outputWidth / width across and outputHeight / height down. The
// output picture's pixels are those of the device it is made for: the reference device,
// or a printer's at the options' target resolution. A picture whose bars are narrowed by
// less than a drawing unit is recorded in finer units, fineness to a drawing unit.
struct SymbolPicture {
    int width = 0, height = 0;
    int outputWidth = 0, outputHeight = 0;
    FontFace font;
    std::vector<Primitive> primitives;
    ReferenceDevice device;
    int fineness = 1;
    // A picture of a GS1 size on the reference device: a drawing unit's exact size on
    // paper, which the vector writers, print and the physical size take instead of the
    // output picture's pixels (those stay the 96 dpi raster's, at the magnification). 0:
    // the output pixels on the device give the size.
    double unitMillimetres = 0;

    double ScaleX() const { return width > 0 ? double(outputWidth) / width : 0.0; }
    double ScaleY() const { return height > 0 ? double(outputHeight) / height : 0.0; }
    // The base picture's width in drawing units, whatever it is recorded in.
    int DrawingWidth() const { return width / fineness; }
    // Output pixels per drawing unit.
    double UnitScaleX() const { return ScaleX() * fineness; }
    double UnitScaleY() const { return ScaleY() * fineness; }
};

// The picture's size on paper, in millimetres: its output pixels on the device, or for a
// GS1 size its drawing units at their exact size.
Millimetres PaperSize(const SymbolPicture& picture, const ReferenceDevice& device);
// Millimetres on paper of one drawing unit, across and down.
double PaperUnitX(const SymbolPicture& picture, const ReferenceDevice& device);
double PaperUnitY(const SymbolPicture& picture, const ReferenceDevice& device);

// The picture as the vector writers (SVG, EMF, PDF) take it: for a GS1 size, the same
// drawing as the output picture of a device whose pixel is one recorded unit at its exact
// size, so that every writer states that size exactly; a picture without one as it is.
SymbolPicture OnPaper(const SymbolPicture& picture);

// Output size of a base picture at a magnification in percent: each side times the
// rate over 100, the remainder discarded. A rate that gives a negative side gives 0.
struct OutputSize {
    int width = 0, height = 0;
};
OutputSize ScaledSize(int width, int height, std::int32_t copyRate);

// A surface that records what is drawn on it into a picture. Empty fills and texts of
// no height are dropped: they would draw nothing.
class RecordingSurface final : public Surface {
  public:
    RecordingSurface(SymbolPicture& picture, const TextMetrics& metrics, Colour textColour);

    void FillRect(const Rect& rect, Colour colour) override;
    // A bar recorded by one call, not two: a picture records dozens of them.
    void FillBar(const Rect& rect) override;
    void FillBars(std::span<const Rect> bars) override;
    void FillBarRun(int left, int top, int bottom, std::string_view widths) override;
    void TextOut(int x, int y, std::string_view text, int cellHeight) override;
    void MarkYenSigns(std::uint32_t places) override;
    int TextWidth(std::string_view text, int cellHeight) override;

  private:
    // The em height of a cell height, kept for the next text: a picture's texts share one.
    int EmHeight(int cellHeight);

    SymbolPicture& picture_;
    const TextMetrics& metrics_;
    Colour textColour_;
    int lastCellHeight_ = -1;
    int lastEmHeight_ = 0;
};

}  // namespace zelba
