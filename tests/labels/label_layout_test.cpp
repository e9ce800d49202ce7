/*
 * Checks the sheet side of label printing: the order in which places on a sheet are handed out,
 * how typed prices and codes are read, and how one product row becomes a laid-out label. The
 * layout tests share a sheet of 4 × 11 labels and a design with one text line above the symbol and
 * one below, so their expected numbers follow from those two fixtures. Lengths are in millimetres,
 * measured from the sheet's corner for places and from the label's own corner for a laid-out
 * label. Sizes and optional results are asserted before they are indexed or dereferenced, so a
 * failure ends the test there.
 */
#include <gtest/gtest.h>

#include <string>

#include "label_sheets.h"
#include "labels/label_design.h"
#include "labels/label_font.h"
#include "labels/sheet_layout.h"

namespace zelba {
namespace {

using testing::HisagoElm022;
using testing::SmallJanDesign;

TEST(SheetPlaces, AcrossFollowsTheTemplateRowByRow) {
    const auto places = SheetPlaces(HisagoElm022(), LabelOrder::Across);
    ASSERT_EQ(places.size(), 44u);
    struct Case {
        std::size_t index;
        int row, column, number;
        double left, top;
    };
    // Expected corners are the first label's corner plus whole pitches. Index 43 is 10 × 4 + 3, so
    // row 11, column 4, with its left at 8.4 + 3 × 48.3 = 153.3 and its top at 8.8 + 10 × 25.4 =
    // 262.8.
    for (const Case& c : {Case{0, 1, 1, 1, 8.4, 8.8}, Case{3, 1, 4, 4, 8.4 + 3 * 48.3, 8.8},
                          Case{4, 2, 1, 5, 8.4, 8.8 + 25.4},
                          Case{43, 11, 4, 44, 8.4 + 3 * 48.3, 8.8 + 10 * 25.4}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(places[c.index].row, c.row);
        EXPECT_EQ(places[c.index].column, c.column);
        EXPECT_EQ(places[c.index].number, c.number);
        EXPECT_NEAR(places[c.index].place.left, c.left, 1e-9);
        EXPECT_NEAR(places[c.index].place.top, c.top, 1e-9);
    }
}

TEST(SheetPlaces, DownGoesDownEachColumnFirst) {
    const auto places = SheetPlaces(HisagoElm022(), LabelOrder::Down);
    ASSERT_EQ(places.size(), 44u);
    // Only the sequence changes with the order, not the numbering: the second place is row 2,
    // column 1, whose number is still 1 × 4 + 1 = 5. Eleven rows fill a column, so index 11 opens
    // column 2.
    EXPECT_EQ(places[1].row, 2);
    EXPECT_EQ(places[1].column, 1);
    EXPECT_EQ(places[1].number, 5);  // the template's own number stays
    EXPECT_EQ(places[11].row, 1);
    EXPECT_EQ(places[11].column, 2);
}

TEST(SheetCursor, StartsAtTheLabelAskedForAndTurnsTheSheet) {
    SheetPlan plan;
    // The start is a label number counted from 1: 17 is 4 × 4 + 1, the first label of row 5.
    plan.start = 17;
    SheetCursor cursor(HisagoElm022(), plan);
    const auto first = cursor.Next();
    EXPECT_EQ(first.sheet, 1);
    EXPECT_EQ(first.place->number, 17);
    EXPECT_EQ(first.place->row, 5);
    // The call above took label 17, so these 27 calls use up 18 to 44 and leave the first sheet
    // full.
    for (int i = 18; i <= 44; ++i)
        EXPECT_EQ(cursor.Next().sheet, 1);
    const auto next = cursor.Next();
    EXPECT_EQ(next.sheet, 2);
    // The start applies to the first sheet only; the second begins at label 1, not at 17 again.
    EXPECT_EQ(next.place->number, 1);
}

TEST(FormatPrice, ShowsTheYenEitherWay) {
    struct Case {
        const char* text;
        PriceForm form;
        const char* shown;
    };
    // A price that already carries a yen mark, commas or full-width digits is reduced to its
    // number before the chosen form is applied, so no mark is doubled. Text that holds no number,
    // and empty text, comes back unchanged, and AsWritten adds not even a comma.
    for (const Case& c : {
             Case{"1280", PriceForm::YenSign, "¥1,280"},
             Case{"1280", PriceForm::YenSuffix, "1,280円"},
             Case{"¥1,280", PriceForm::YenSuffix, "1,280円"},
             Case{"１２８０円", PriceForm::YenSign, "¥1,280"},
             Case{"1234567", PriceForm::YenSign, "¥1,234,567"},
             Case{"980", PriceForm::YenSuffix, "980円"},
             Case{"0", PriceForm::YenSign, "¥0"},
             Case{"1280", PriceForm::AsWritten, "1280"},
             Case{"お問い合わせ", PriceForm::YenSign, "お問い合わせ"},
             Case{"", PriceForm::YenSign, ""},
         }) {
        EXPECT_EQ(FormatPrice(c.text, c.form), c.shown) << c.text;
    }
}

TEST(ReadLabelCode, TellsTheKindByTheDigitsAndRefusesWithOneMessage) {
    struct Case {
        const char* text;
        bool reads;
        SymbolKind kind;
        const char* messagePart;
    };
    // A code may be typed with or without its check digit: 12 or 13 digits give J, 7 or 8 give S.
    // For 490123456789 the digits weighted 1, 3, 1, 3 and so on sum to 126, so the check digit is
    // 4 and a final 0 is refused. The kind in the refused rows is a filler that is not compared.
    for (const Case& c : {
             Case{"4901234567894", true, SymbolKind::J, ""},
             Case{"490123456789", true, SymbolKind::J, ""},
             Case{"12345670", true, SymbolKind::S, ""},
             Case{"1234567", true, SymbolKind::S, ""},
             Case{"14901234567891", true, SymbolKind::I, ""},
             Case{"4901234567890", false, SymbolKind::J, "4"},  // names the right check digit
             Case{"12345", false, SymbolKind::J, "5"},
             Case{"49012X4567894", false, SymbolKind::J, "49012X4567894"},
         }) {
        SCOPED_TRACE(c.text);
        std::string message;
        const auto code = ReadLabelCode(c.text, std::nullopt, message, Language::English);
        EXPECT_EQ(code.has_value(), c.reads);
        if (code) {
            EXPECT_EQ(code->kind, c.kind);
        } else {
            EXPECT_NE(message.find(c.messagePart), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos);
        }
    }
}

// The texts pair with the design's lines by position: with the shared design the first is the name
// above the symbol, the second the price below it.
ProductRow Row(const std::string& code, std::vector<std::string> texts) {
    ProductRow row;
    row.line = 2;
    row.code = code;
    row.texts = std::move(texts);
    return row;
}

TEST(LayOutLabel, KeepsTheSymbolAndTextInTheSafeArea) {
    LabelRefusal refusal;
    const auto art =
        LayOutLabel(SmallJanDesign(), HisagoElm022(), Row("4901234567894", {"緑茶 500ml", "128"}),
                    refusal, Language::English);
    ASSERT_TRUE(art) << refusal.message;
    const SafeArea safe = SafeAreaOf(HisagoElm022());
    EXPECT_GE(art->symbolLeft, safe.left);
    EXPECT_LE(art->symbolLeft + art->symbolWidth, safe.left + safe.width + 1e-9);
    EXPECT_NEAR(art->symbolLeft + art->symbolWidth / 2, 48.3 / 2, 1e-9);  // centred
    ASSERT_EQ(art->lines.size(), 2u);
    // Heights grow downwards from the label's top, so a smaller baseline is higher up.
    EXPECT_LT(art->lines[0].baseline, art->symbolTop);
    EXPECT_GT(art->lines[1].baseline, art->symbolTop + art->symbolHeight);
    EXPECT_TRUE(art->warnings.empty());
}

TEST(LayOutLabel, ShrinksThenCutsALongNameAndSaysSo) {
    const std::string longName =
        "とても長い商品名が入っているラベルのテストです、まだまだ続きますよ";
    LabelRefusal refusal;
    // Only the name is passed. The design's price line then has no text, and this must not add a
    // second warning.
    const auto art = LayOutLabel(SmallJanDesign(), HisagoElm022(), Row("4901234567894", {longName}),
                                 refusal, Language::English);
    ASSERT_TRUE(art) << refusal.message;
    ASSERT_EQ(art->warnings.size(), 1u);
    EXPECT_NE(art->warnings[0].find("cut to fit at 5 pt"), std::string::npos) << art->warnings[0];
    const PlacedLine& line = art->lines.at(0);
    // A cut name ends in an ellipsis, which has to fit in the safe area together with the text
    // left before it.
    EXPECT_EQ(line.glyphs.back(), LabelTextFont().GlyphOf(U'\u2026'));
    // Each x is a glyph's left edge, so the line's right end is the last x plus that glyph's
    // advance, given per em and scaled by the line's size.
    const double right = line.x.back() + LabelTextFont().Advance(line.glyphs.back()) * line.em;
    const SafeArea safe = SafeAreaOf(HisagoElm022());
    EXPECT_GE(line.x.front(), safe.left - 1e-9);
    EXPECT_LE(right, safe.left + safe.width + 1e-9);

    // A shorter name stops at the first step: a smaller size is enough, and the warning reports
    // the shrinking.
    const auto shrunk =
        LayOutLabel(SmallJanDesign(), HisagoElm022(),
                    Row("4901234567894", {"少し長めの商品名が入っているラベルです"}), refusal,
                    Language::English);
    ASSERT_TRUE(shrunk);
    ASSERT_EQ(shrunk->warnings.size(), 1u);
    EXPECT_NE(shrunk->warnings[0].find("shrunk to"), std::string::npos) << shrunk->warnings[0];
}

// The largest rate the refusal names lays out, and the next one up does not.
TEST(LayOutLabel, RefusesASymbolTooLargeNamingTheLargestRateThatFits) {
    LabelDesign design = SmallJanDesign();
    design.options[0].CopyRate = 100;
    LabelRefusal refusal;
    const ProductRow row = Row("4901234567894", {"緑茶", "128"});
    EXPECT_FALSE(LayOutLabel(design, HisagoElm022(), row, refusal, Language::English));
    const std::string marker = "largest that fits is --rate ";
    const auto at = refusal.message.find(marker);
    // This must hold before the number is read: adding the marker's length to npos would wrap
    // round to a small position and parse unrelated text.
    ASSERT_NE(at, std::string::npos) << refusal.message;
    const int fits = std::stoi(refusal.message.substr(at + marker.size()));
    design.options[0].CopyRate = fits;
    EXPECT_TRUE(LayOutLabel(design, HisagoElm022(), row, refusal, Language::English));
    design.options[0].CopyRate = fits + 1;
    EXPECT_FALSE(LayOutLabel(design, HisagoElm022(), row, refusal, Language::English));

    // The Japanese message must name the same rate as the English one. Only the wording is checked
    // here, so the returned label is ignored.
    design.options[0].CopyRate = 100;
    LayOutLabel(design, HisagoElm022(), row, refusal, Language::Japanese);
    EXPECT_NE(refusal.message.find("収まる最大の倍率は " + std::to_string(fits) + " %"),
              std::string::npos)
        << refusal.message;
}

}  // namespace
}  // namespace zelba
