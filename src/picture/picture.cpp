#include "picture/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>

namespace zelba {

int FontFace::EmHeight(int cellHeight) const {
    if (cellHeight <= 0) {
        return 0;
    }
    // Bounded before it is made an int: a font's cell may be any tiny part of its em.
    const double em = cellHeight / cellPerEm;
    if (!(em >= 1)) {
        return 1;
    }
    return static_cast<int>(std::lround(std::min(em, double(INT32_MAX))));
}

Millimetres PaperSize(const SymbolPicture& p, const ReferenceDevice& device) {
    if (p.unitMillimetres > 0) {
        return {p.DrawingWidth() * p.unitMillimetres,
                double(p.height) / p.fineness * p.unitMillimetres};
    }
    return {p.outputWidth * device.MillimetresPerPixelX(),
            p.outputHeight * device.MillimetresPerPixelY()};
}

double PaperUnitX(const SymbolPicture& p, const ReferenceDevice& device) {
    return p.unitMillimetres > 0 ? p.unitMillimetres
                                 : p.UnitScaleX() * device.MillimetresPerPixelX();
}

double PaperUnitY(const SymbolPicture& p, const ReferenceDevice& device) {
    return p.unitMillimetres > 0 ? p.unitMillimetres
                                 : p.UnitScaleY() * device.MillimetresPerPixelY();
}

SymbolPicture OnPaper(const SymbolPicture& picture) {
    SymbolPicture paper = picture;
    if (picture.unitMillimetres <= 0) {
        return paper;
    }
    const double pixel = picture.unitMillimetres / picture.fineness;
    paper.outputWidth = picture.width;
    paper.outputHeight = picture.height;
    paper.device.widthMillimetres = paper.device.widthPixels * pixel;
    paper.device.heightMillimetres = paper.device.heightPixels * pixel;
    paper.unitMillimetres = 0;
    return paper;
}

OutputSize ScaledSize(int width, int height, std::int32_t copyRate) {
    // 64 bits: a stored magnification may be any 32-bit number.
    const auto scale = [copyRate](int side) {
        const std::int64_t scaled = std::int64_t(side) * copyRate / 100;
        return static_cast<int>(std::clamp<std::int64_t>(scaled, 0, INT32_MAX));
    };
    return {scale(width), scale(height)};
}

TextMetrics::~TextMetrics() {
    for (const auto& table : tables_) {
        delete table.load(std::memory_order_acquire);
    }
}

const TextMetrics::AdvanceTable* TextMetrics::TableOf(int emHeight) const {
    if (emHeight < 0 || emHeight >= kTabledEmHeights) {
        return nullptr;
    }
    auto& slot = tables_[std::size_t(emHeight)];
    if (const AdvanceTable* table = slot.load(std::memory_order_acquire)) {
        return table;
    }
    // Two threads may make the same table at once: the first one in is kept.
    std::array<char, 256> characters;
    std::iota(characters.begin(), characters.end(), char(0));
    const std::vector<int> measured =
        Advances(std::string_view(characters.data(), characters.size()), emHeight);
    auto made = std::make_unique<AdvanceTable>();
    std::copy_n(measured.begin(), std::min(measured.size(), made->size()), made->begin());
    const AdvanceTable* expected = nullptr;
    if (slot.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel)) {
        return made.release();
    }
    return expected;
}

void TextMetrics::MeasureInto(std::string_view text, int emHeight, std::span<int> advances) const {
    const std::size_t count = std::min(text.size(), advances.size());
    if (const AdvanceTable* table = TableOf(emHeight)) {
        for (std::size_t i = 0; i < count; ++i) {
            advances[i] = (*table)[static_cast<unsigned char>(text[i])];
        }
        return;
    }
    const std::vector<int> measured = Advances(text, emHeight);
    std::copy_n(measured.begin(), std::min(count, measured.size()), advances.begin());
}

RecordingSurface::RecordingSurface(SymbolPicture& picture, const TextMetrics& metrics,
                                   Colour textColour)
    : picture_(picture), metrics_(metrics), textColour_(textColour) {
    picture_.font = metrics.Face();
}

void RecordingSurface::FillRect(const Rect& rect, Colour colour) {
    if (!rect.empty()) {
        picture_.primitives.emplace_back(std::in_place_type<FilledRect>, rect, colour);
    }
}

int RecordingSurface::EmHeight(int cellHeight) {
    if (cellHeight != lastCellHeight_) {
        lastEmHeight_ = picture_.font.EmHeight(cellHeight);
        lastCellHeight_ = cellHeight;
    }
    return lastEmHeight_;
}

void RecordingSurface::FillBar(const Rect& rect) {
    FillRect(rect, kBlack);
}

void RecordingSurface::FillBars(std::span<const Rect> bars) {
    for (const Rect& bar : bars) {
        if (!bar.empty()) {
            picture_.primitives.emplace_back(std::in_place_type<FilledRect>, bar, kBlack);
        }
    }
}

void RecordingSurface::FillBarRun(int left, int top, int bottom, std::string_view widths) {
    if (bottom <= top) {
        return;
    }
    int x = left;
    for (std::size_t i = 0; i < widths.size(); i += 2) {
        const int width = widths[i] - '0';
        if (width > 0) {
            picture_.primitives.emplace_back(std::in_place_type<FilledRect>,
                                             Rect{x, top, x + width, bottom}, kBlack);
        }
        x += width + (i + 1 < widths.size() ? widths[i + 1] - '0' : 0);
    }
}

void RecordingSurface::TextOut(int x, int y, std::string_view text, int cellHeight) {
    // A text of no height shows nothing; recorded, a metafile player would take its
    // font height of 0 as the default height and draw it large.
    if (cellHeight <= 0 || text.empty()) {
        return;
    }
    // Made where it is kept, and measured there: a text is recorded in every picture of a
    // batch. Made from its place alone, its characters' and advances' room is not cleared.
    // (The characters are taken first: a text too long for its room is refused before
    // anything is recorded.)
    const InlineVector<char, kLongestPlacedText> characters(text);
    auto& placed = std::get<PlacedText>(
        picture_.primitives.emplace_back(std::in_place_type<PlacedText>, x, y));
    placed.text = characters;
    placed.cellHeight = cellHeight;
    placed.emHeight = EmHeight(cellHeight);
    placed.advances.resize(text.size());
    metrics_.MeasureInto(text, placed.emHeight, placed.advances);
    placed.colour = textColour_;
}

void RecordingSurface::MarkYenSigns(std::uint32_t places) {
    if (!picture_.primitives.empty()) {
        if (auto* text = std::get_if<PlacedText>(&picture_.primitives.back())) {
            text->yenSigns = places;
        }
    }
}

int RecordingSurface::TextWidth(std::string_view text, int cellHeight) {
    InlineVector<int, kLongestPlacedText> advances;
    advances.resize(text.size());
    metrics_.MeasureInto(text, EmHeight(cellHeight), advances);
    // Summed in 64 bits: the advances of a long text at a huge size need not fit an int.
    const std::int64_t width = std::accumulate(advances.begin(), advances.end(), std::int64_t(0));
    return static_cast<int>(std::clamp<std::int64_t>(width, INT32_MIN, INT32_MAX));
}

}  // namespace zelba
