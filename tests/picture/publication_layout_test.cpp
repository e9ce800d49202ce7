#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/platform_error.h"
#include "encoding/addon.h"
#include "encoding/encoders.h"
#include "options/symbol_options.h"
#include "picture/publication_layout.h"
#include "recording_fake.h"

namespace zelba {
namespace {

using testing::CallRecorder;
using testing::Fill;
using testing::Text;

constexpr char kCode[] = "000491012345066";  // 4910123450667, a magazine's JAN-13

// The black fills whose left edge lies at or right of x.
std::vector<Fill> BlackFrom(const CallRecorder& r, int x) {
    std::vector<Fill> out;
    for (const Fill& f : r.fills()) {
        if (f.colour == kBlack && f.rect.left >= x) {
            out.push_back(f);
        }
    }
    return out;
}

PublicationPicture Picture(PublicationForm form, std::string code, std::string addOn) {
    PublicationPicture p;
    p.form = form;
    p.codeDigits = std::move(code);
    p.addOn = std::move(addOn);
    return p;
}

SymbolOptions Standard() {
    return FactoryOptions(SymbolKind::J);  // Bh 72, LMg 11, RMg 7, TMg 3, BMg 3, Gp 2
}

TEST(PublicationLayout, AddOnFollowsTheGapWithItsDigitsAboveAndBarsDownToTheGuards) {
    const SymbolOptions o = Standard();
    for (int gap : {7, 9, 12}) {
        PublicationPicture p = Picture(PublicationForm::Jan13AddOn, kCode, "12345");
        p.addOnGap = gap;
        CallRecorder r;
        DrawPublication(r, p, o);
        const int left = 2 * 11 + 190 + 2 * gap;
        const std::vector<Fill> bars = BlackFrom(r, left);
        const std::string widths = EncodeAddOn("12345");
        ASSERT_EQ(bars.size(), (widths.size() + 1) / 2) << gap;
        EXPECT_EQ(bars.front().rect.left, left);
        // Below the digits' cell and the gap; down to the guards: bars end at 6 + 144,
        // the guards half of Gp + 20 lower.
        EXPECT_EQ(bars.front().rect.top, 6 + 20 + 2);
        EXPECT_EQ(bars.front().rect.bottom, 6 + 144 + 11);
        // 47 modules, then the right margin of 7 (at least the 5 of the rules).
        EXPECT_EQ(bars.back().rect.right, left + 2 * AddOnModules(5));
        EXPECT_EQ(PublicationWidth(p, o), left + 2 * 47 + 2 * 7);
        EXPECT_EQ(PublicationHeight(p, o), PictureHeight(SymbolKind::J, o));
        // The digits centred over the add-on at the bars' top (10 units a character).
        const std::vector<Text> texts = r.texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), (Text{left + (94 - 50) / 2, 6, "12345", 20}));
    }
}

TEST(PublicationLayout, TheQuietZoneAfterTheAddOnIsNeverBelowFiveModules) {
    SymbolOptions o = Standard();
    o.RMg = 2;
    PublicationPicture p = Picture(PublicationForm::Jan13AddOn, kCode, "12");
    EXPECT_EQ(PublicationWidth(p, o), 2 * 11 + 190 + 2 * 7 + 2 * AddOnModules(2) + 2 * 5);
}

TEST(PublicationLayout, WithoutTextTheAddOnBarsAreFullHeight) {
    SymbolOptions o = Standard();
    o.Char = true;
    o.RBtn = false;
    PublicationPicture p = Picture(PublicationForm::Jan13AddOn, kCode, "12");
    CallRecorder r;
    DrawPublication(r, p, o);
    const std::vector<Fill> bars = BlackFrom(r, 2 * 11 + 190 + 14);
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.front().rect.top, 6);
    EXPECT_EQ(bars.front().rect.bottom, 6 + 144);
    EXPECT_TRUE(r.texts().empty());
}

TEST(PublicationLayout, MagazineCodeTextStandsOverTheBarsLeftEdge) {
    const SymbolOptions o = Standard();
    PublicationPicture p = Picture(PublicationForm::Magazine, kCode, "00580");
    p.upperText = "12345-06";
    CallRecorder r;
    DrawPublication(r, p, o);
    EXPECT_EQ(PublicationHeight(p, o), 22 + PictureHeight(SymbolKind::J, o));
    const std::vector<Text> texts = r.texts();
    ASSERT_FALSE(texts.empty());
    // The row above takes the digits' cell and the gap; the text ends Gp above the bars.
    EXPECT_EQ(texts.back(), (Text{22, 22 + 6 - 2 - 20, "12345-06", 20}));
    // The main symbol's bars begin below that row.
    EXPECT_EQ(BlackFrom(r, 22).front().rect.top, 22 + 6);
}

TEST(PublicationLayout, BookTiersAreStackedAlignedWithALineOverEach) {
    const SymbolOptions o = Standard();
    PublicationPicture p = Picture(PublicationForm::Book, "000978406123456", "");
    p.lowerCodeDigits = "000192009301500";
    p.upperText = "ISBN978-4-06-123456-7";
    p.lowerText = "C0093 ¥1500E";
    CallRecorder r(10);
    DrawPublication(r, p, o);
    const int tier = 22 + PictureHeight(SymbolKind::J, o);
    EXPECT_EQ(PublicationHeight(p, o), 2 * tier + 2 * kDefaultTierGap);
    EXPECT_EQ(PublicationWidth(p, o), PictureWidth(SymbolKind::J, o));
    // The first bar of each tier at the same x, the lower one a tier and the gap down.
    std::vector<Fill> firstBars;
    for (const Fill& f : r.fills()) {
        if (f.colour == kBlack && f.rect.left == 22 && f.rect.right == 24) {
            firstBars.push_back(f);
        }
    }
    ASSERT_GE(firstBars.size(), 2U);
    EXPECT_EQ(firstBars.front().rect.top, 22 + 6);
    EXPECT_EQ(firstBars.back().rect.top, tier + 2 * kDefaultTierGap + 22 + 6);
    // Each line from the first digit's place, shrunk to fit the picture's 226 units.
    std::vector<Text> lines;
    for (const Text& t : r.texts()) {
        if (t.text == p.upperText || t.text == "C0093 Y1500E") {
            lines.push_back(t);
        }
    }
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].x, 0);
    EXPECT_LE(10 * int(p.upperText.size()), 226);
    EXPECT_EQ(lines[1].y - lines[0].y, tier + 2 * kDefaultTierGap);
    // The yen sign is a Y with two strokes across it, 6 characters in.
    int strokes = 0;
    for (const Fill& f : r.fills()) {
        const bool acrossY = f.rect.left > 60 && f.rect.right < 70;
        strokes += f.colour == kBlack && acrossY && f.rect.top > lines[1].y &&
                   f.rect.bottom < lines[1].y + lines[1].cellHeight;
    }
    EXPECT_EQ(strokes, 2);
}

TEST(PublicationLayout, RefusesBadAddOnsAndGaps) {
    const SymbolOptions o = Standard();
    CallRecorder r;
    PublicationPicture p = Picture(PublicationForm::Jan13AddOn, kCode, "123");
    EXPECT_THROW(DrawPublication(r, p, o), PlatformError);
    p.addOn = "12";
    p.addOnGap = 13;
    EXPECT_THROW(DrawPublication(r, p, o), PlatformError);
    EXPECT_TRUE(r.calls.empty());
}

// A picture's form stands for its page: a JAN-13 with an add-on is the JAN-13 page's.
TEST(PublicationLayout, EachFormDrawsItsPagesSymbols) {
    EXPECT_EQ(SymbolsOf(PublicationForm::Jan13AddOn).addOn, SymbolsOf(SymbolKind::J).addOn);
    EXPECT_EQ(SymbolsOf(PublicationForm::Magazine).addOn, AddOnUse::Five);
    EXPECT_EQ(SymbolsOf(PublicationForm::Book).tiers, 2);
    EXPECT_FALSE(SymbolsOf(PublicationForm::Book).takesAddOn());
    EXPECT_EQ(PageOf(PublicationForm::Jan13AddOn), std::nullopt);
    EXPECT_EQ(PageOf(PublicationForm::Magazine), PublicationPage::Magazine);
    EXPECT_EQ(PageOf(PublicationForm::Book), PublicationPage::Book);
}

}  // namespace
}  // namespace zelba
