// A picture as MakeSymbolPicture and MakePublicationPicture record it, the bars of a row
// handed on in one call, against the same drawing passed on one call for every bar.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "font/symbol_font.h"
#include "picture/layout.h"
#include "picture/picture.h"
#include "picture/print_geometry.h"
#include "picture/publication_layout.h"
#include "render/publication_picture.h"
#include "render/sweep_cases.h"

namespace zelba {
namespace {

// Passes every call on as it comes: each bar by a FillBar of its own.
class OneBarAtATime final : public Surface {
  public:
    explicit OneBarAtATime(Surface& target) : target_(target) {}

    void FillRect(const Rect& rect, Colour colour) override { target_.FillRect(rect, colour); }
    void FillBar(const Rect& rect) override { target_.FillBar(rect); }
    void TextOut(int x, int y, std::string_view text, int cellHeight) override {
        target_.TextOut(x, y, text, cellHeight);
    }
    void MarkYenSigns(std::uint32_t places) override { target_.MarkYenSigns(places); }
    int TextWidth(std::string_view text, int cellHeight) override {
        return target_.TextWidth(text, cellHeight);
    }

  private:
    Surface& target_;
};

// The picture of width × height units drawn by draw, one bar at a time, as the picture
// makers size and record it.
SymbolPicture OneBarAtATimePicture(SymbolKind kind, const SymbolOptions& options, int width,
                                   int height, Colour colour,
                                   const std::function<void(Surface&)>& draw) {
    SymbolPicture picture;
    const PrintGeometry geometry = SizePicture(picture, kind, options, width, height);
    RecordingSurface recording(picture, SymbolTextMetrics(), colour);
    PrintSurface print(recording, geometry);
    OneBarAtATime plain(geometry.Plain() ? static_cast<Surface&>(recording) : print);
    draw(plain);
    return picture;
}

void ExpectSamePicture(const SymbolPicture& made, const SymbolPicture& plain,
                       const std::string& label) {
    EXPECT_EQ(made.width, plain.width) << label;
    EXPECT_EQ(made.height, plain.height) << label;
    EXPECT_EQ(made.outputWidth, plain.outputWidth) << label;
    EXPECT_EQ(made.outputHeight, plain.outputHeight) << label;
    EXPECT_EQ(made.fineness, plain.fineness) << label;
    EXPECT_TRUE(made.primitives == plain.primitives) << label;
}

TEST(PictureMaking, EverySymbolRecordsWhatItsBarsDrawnOneByOneRecord) {
    for (const testing::SymbolCase& c : testing::SymbolCases()) {
        const std::string pattern = EncodeSymbol(c.kind, c.code);
        const SymbolPicture plain = OneBarAtATimePicture(
            c.kind, c.options, PictureWidth(c.kind, c.options), PictureHeight(c.kind, c.options),
            c.colour,
            [&](Surface& surface) { DrawSymbol(surface, c.kind, c.options, pattern, c.code); });
        ExpectSamePicture(MakeSymbolPicture(c.kind, c.options, pattern, c.code, c.colour), plain,
                          c.label);
    }
}

TEST(PictureMaking, EveryPublicationRecordsWhatItsBarsDrawnOneByOneRecord) {
    for (const testing::PublicationCase& c : testing::PublicationCases()) {
        const SymbolPicture plain = OneBarAtATimePicture(
            SymbolKind::J, c.options, PublicationWidth(c.publication, c.options),
            PublicationHeight(c.publication, c.options), kBlack,
            [&](Surface& surface) { DrawPublication(surface, c.publication, c.options); });
        ExpectSamePicture(MakePublicationPicture(c.publication, c.options), plain, c.label);
    }
}

}  // namespace
}  // namespace zelba
