#include "render/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace zelba {

int FontFace::EmHeight(int cellHeight) const {
    if (cellHeight <= 0) {
        return 0;
    }
    return std::max(1, static_cast<int>(std::lround(cellHeight / cellPerEm)));
}

OutputSize ScaledSize(int width, int height, std::int32_t copyRate) {
    // 64 bits: a stored magnification may be any 32-bit number.
    const auto scale = [copyRate](int side) {
        const std::int64_t scaled = std::int64_t(side) * copyRate / 100;
        return static_cast<int>(std::clamp<std::int64_t>(scaled, 0, INT32_MAX));
    };
    return {scale(width), scale(height)};
}

RecordingSurface::RecordingSurface(SymbolPicture& picture, const TextMetrics& metrics,
                                   Colour textColour)
    : picture_(picture), metrics_(metrics), textColour_(textColour) {
    picture_.font = metrics.Face();
}

void RecordingSurface::FillRect(const Rect& rect, Colour colour) {
    if (!rect.empty()) {
        picture_.primitives.emplace_back(FilledRect{rect, colour});
    }
}

void RecordingSurface::TextOut(int x, int y, std::string_view text, int cellHeight) {
    // A text of no height shows nothing; recorded, a metafile player would take its
    // font height of 0 as the default height and draw it large.
    if (cellHeight <= 0 || text.empty()) {
        return;
    }
    const int em = picture_.font.EmHeight(cellHeight);
    picture_.primitives.emplace_back(PlacedText{x, y, std::string(text), cellHeight, em,
                                                metrics_.Advances(text, em), textColour_});
}

int RecordingSurface::TextWidth(std::string_view text, int cellHeight) {
    const auto advances = metrics_.Advances(text, picture_.font.EmHeight(cellHeight));
    return std::accumulate(advances.begin(), advances.end(), 0);
}

}  // namespace zelba
