/*
 * Checks the GS1 size of a symbol from the text typed for it to the options a preset sets.
 * Percents are held in tenths and modules in nanometres, both as integers, so the expected values
 * are compared exactly. A size passes through parsing, conversion from percent to module and a
 * range check that depends on the symbol kind; the preset tests then start from a module in force,
 * or from none. Messages are compared in full, so a change of wording fails here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/platform_error.h"
#include "options/gs1_preset.h"
#include "options/gs1_size.h"
#include "options/option_description.h"
#include "options/option_text.h"
#include "options/publication_description.h"

namespace zelba {
namespace {

TEST(Gs1Size, TypedPercentsAndModulesAreExactNanometres) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> tenths;      // as --gs1 reads it
        std::optional<std::int32_t> nanometres;  // as --module reads it
    };
    // Each text is read in both ways: 92.5 is 925 tenths of a percent, or 92.5 mm and so
    // 92,500,000 nm. A percent may have one decimal and a module three, which is why 92.55 is only
    // a module and 0.3305 is neither. Signs, blanks, exponents and a point without digits on both
    // sides are refused, as is a number too large for 32 bits. The GS1 range is not applied at
    // this stage: 100 mm parses.
    const Case cases[] = {
        {"100", 1000, 100'000'000},
        {"92.5", 925, 92'500'000},
        {"0.330", std::nullopt, 330'000},
        {"1", 10, 1'000'000},
        {"1.016", std::nullopt, 1'016'000},
        {"80.0", 800, 80'000'000},
        {"92.55", std::nullopt, 92'550'000},
        {"0.3305", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {".5", std::nullopt, std::nullopt},
        {"5.", std::nullopt, std::nullopt},
        {"-1", std::nullopt, std::nullopt},
        {"+1", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
        {"1e2", std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt},
        {"99999999999", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseGs1Tenths(c.text), c.tenths) << c.text;
        EXPECT_EQ(ParseModuleNanometres(c.text), c.nanometres) << c.text;
    }
}

TEST(Gs1Size, ThePercentIsOfTheUsesNominalModule) {
    EXPECT_EQ(ModuleOfGs1Tenths(SymbolKind::J, 1000), 330'000);
    EXPECT_EQ(ModuleOfGs1Tenths(SymbolKind::S, 925), 305'250);
    EXPECT_EQ(ModuleOfGs1Tenths(SymbolKind::I, 1000), 1'016'000);
    EXPECT_EQ(ModuleOfGs1Tenths(SymbolKind::E, 625), 635'000);
    EXPECT_EQ(Gs1PercentText(SymbolKind::J, 264'000), "80.0");
    EXPECT_EQ(Gs1PercentText(SymbolKind::I, 495'000), "48.7");
    EXPECT_EQ(ModuleMillimetresText(305'250), "0.305");
}

TEST(Gs1Size, TheRangeIsWhatGs1AllowsTheUse) {
    struct Case {
        SymbolKind kind;
        std::int32_t module;
        bool allowed;
    };
    // Both ends belong to the range, and one nanometre past either is outside. A module of 0,
    // which stands for none in force, is not allowed.
    const Case cases[] = {
        {SymbolKind::J, 264'000, true},   {SymbolKind::J, 263'999, false},
        {SymbolKind::S, 660'000, true},   {SymbolKind::S, 660'001, false},
        {SymbolKind::I, 495'000, true},   {SymbolKind::I, 494'999, false},
        {SymbolKind::E, 1'016'000, true}, {SymbolKind::E, 1'016'001, false},
        {SymbolKind::J, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InGs1Range(c.kind, c.module), c.allowed) << int(c.kind) << " " << c.module;
    }
    EXPECT_EQ(Gs1PercentRangeText(SymbolKind::J, "-"), "80.0-200.0 %");
    // The lower end reads 48.8 although 495,000 nm shows as 48.7 % elsewhere. It has to be rounded
    // up: 48.7 % of 1,016,000 is 494,792 nm, below the least module, so a user typing the printed
    // bound would be refused.
    EXPECT_EQ(Gs1PercentRangeText(SymbolKind::E, "〜"), "48.8〜100.0 %");
    EXPECT_EQ(Gs1ModuleRangeText(SymbolKind::I, "-"), "0.495-1.016 mm");
}

TEST(Gs1Size, EveryPageStoresItUnderANameOfItsOwn) {
    EXPECT_EQ(Gs1ValueName(SymbolKind::J), "JGs1Module");
    EXPECT_EQ(Gs1ValueName(SymbolKind::S), "SGs1Module");
    EXPECT_EQ(Gs1ValueName(SymbolKind::I), "IGs1Module");
    EXPECT_EQ(Gs1ValueName(SymbolKind::E), "EGs1Module");
    EXPECT_EQ(Gs1ValueName(PublicationPage::Magazine), "MGs1Module");
    EXPECT_EQ(Gs1ValueName(PublicationPage::Book), "BGs1Module");
    // Every kind starts with no GS1 size set, and looking the name up among the kind's option
    // fields finds nothing.
    for (const SymbolKind kind : kAllKinds) {
        EXPECT_EQ(FactoryOptions(kind).Gs1Module, kGs1NotSet);
        EXPECT_EQ(FindOptionField(kind, kGs1SizeName), nullptr);  // no spinner of its own
    }
}

// What the windows' GS1 edit takes typed, and the one message that refuses anything else.
TEST(Gs1Size, ATypedSizeIsTheModuleOrOneRefusal) {
    EXPECT_EQ(Gs1ModuleOfPercentText(SymbolKind::J, "92.5"), 305'250);
    EXPECT_EQ(Gs1ModuleOfMillimetreText(SymbolKind::I, "0.495"), 495'000);
    // Returns the message, or an empty string when the text is accepted, so a size wrongly let
    // through fails the comparison too.
    const auto refusal = [](auto read, SymbolKind kind, const char* text) {
        try {
            read(kind, text);
        } catch (const PlatformError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // A well-formed number out of range is answered with the range, and text that does not parse
    // with the format expected. A decimal comma counts as the latter.
    EXPECT_EQ(refusal(Gs1ModuleOfPercentText, SymbolKind::J, "79.9"),
              "'79.9' は 80.0～200.0 % の範囲にありません");
    EXPECT_EQ(refusal(Gs1ModuleOfPercentText, SymbolKind::S, "9x"),
              "'9x' は GS1 倍率（小数 1 桁まで）ではありません");
    EXPECT_EQ(refusal(Gs1ModuleOfMillimetreText, SymbolKind::E, "1.017"),
              "'1.017' は 0.495～1.016 mm の範囲にありません");
    EXPECT_EQ(refusal(Gs1ModuleOfMillimetreText, SymbolKind::I, "0,5"),
              "'0,5' はモジュールの mm（小数 3 桁まで）ではありません");
}

TEST(Gs1Preset, SetsGs1sNominalSymbolAtTheSizeInForce) {
    struct Case {
        SymbolKind kind;
        std::int32_t module;  // in force; 0: none
        std::int32_t presetModule;
        int Bh, LMg, RMg, TMg, BMg, Fh, Gp, FrW, Mg;
        bool RBtn, Fr;
    };
    // ITF heights are rounded up to whole modules. For the bars, 31.75 / 1.016 = 31.25 gives 32,
    // 31.75 / 0.495 = 64.1 gives 65, and 31.75 / 0.635 is exactly 50. For the bearer, 4.83 mm
    // gives 5, 10 and 8 in the same way. J keeps 70 modules at either size.
    const Case cases[] = {
        {SymbolKind::J, 0, 330'000, 70, 11, 7, 0, 0, 17, 0, 5, 10, false, true},
        {SymbolKind::J, 660'000, 660'000, 70, 11, 7, 0, 0, 17, 0, 5, 10, false, true},
        {SymbolKind::S, 264'000, 264'000, 56, 7, 7, 0, 0, 17, 0, 5, 10, false, true},
        // ITF: bars of at least 31.75 mm and a bearer of about 4.83 mm, in whole modules.
        {SymbolKind::I, 0, 1'016'000, 32, 0, 0, 0, 0, 13, 2, 5, 10, true, true},
        {SymbolKind::I, 495'000, 495'000, 65, 0, 0, 0, 0, 13, 2, 10, 10, true, true},
        {SymbolKind::E, 635'000, 635'000, 50, 0, 0, 0, 0, 13, 2, 8, 10, true, true},
    };
    for (const Case& c : cases) {
        SymbolOptions in = FactoryOptions(c.kind);
        in.Gs1Module = c.module;
        // These values differ from what the preset sets or must survive it: Char, Head and Fr have
        // to change where they are checked, while CopyRate, Bwr, Dpi and Marks have to come
        // through as they are.
        in.CopyRate = 62;
        in.Bwr = 20;
        in.Dpi = 600;
        in.Marks = true;
        in.Char = true;
        in.Head = true;
        in.Fr = false;
        const SymbolOptions o = Gs1Preset(c.kind, in);
        const std::string label = std::to_string(int(c.kind)) + " " + std::to_string(c.module);
        EXPECT_EQ(o.Gs1Module, c.presetModule) << label;
        EXPECT_EQ(o.Bh, c.Bh) << label;
        EXPECT_EQ(o.LMg, c.LMg) << label;
        EXPECT_EQ(o.RMg, c.RMg) << label;
        EXPECT_EQ(o.TMg, c.TMg) << label;
        EXPECT_EQ(o.BMg, c.BMg) << label;
        EXPECT_EQ(o.Fh, c.Fh) << label;
        EXPECT_EQ(o.Gp, c.Gp) << label;
        EXPECT_FALSE(o.Char) << label;
        if (Kind(c.kind).isJan()) {
            EXPECT_EQ(o.RBtn, c.RBtn) << label;
            EXPECT_FALSE(o.Head) << label;
        } else {
            EXPECT_EQ(o.Fr, c.Fr) << label;
            EXPECT_EQ(o.FrW, c.FrW) << label;
            EXPECT_EQ(o.Mg, c.Mg) << label;
        }
        // What belongs to the screen and to the printer stays.
        EXPECT_EQ(o.CopyRate, 62) << label;
        EXPECT_EQ(o.Bwr, 20) << label;
        EXPECT_EQ(o.Dpi, 600) << label;
        EXPECT_TRUE(o.Marks) << label;
    }
}

// A magazine differs from a plain J symbol in its right margin, 5 and not 7, and its gap is reset
// from 12 to the least allowed. A book's symbol equals the J preset in every option compared, and
// its gap of 9 is left alone.
TEST(Gs1Preset, AMagazineKeepsItsAddOnsQuietZoneAndABookItsTierGap) {
    PublicationOptions magazine = FactoryPublicationOptions(PublicationPage::Magazine);
    magazine.gap = 12;
    const PublicationOptions m = Gs1Preset(PublicationPage::Magazine, magazine);
    EXPECT_EQ(m.symbol.Gs1Module, 330'000);
    EXPECT_EQ(m.symbol.Bh, 70);
    EXPECT_EQ(m.symbol.LMg, 11);
    EXPECT_EQ(m.symbol.RMg, 5);
    EXPECT_EQ(m.gap, kMinAddOnGap);
    PublicationOptions book = FactoryPublicationOptions(PublicationPage::Book);
    book.gap = 9;
    const PublicationOptions b = Gs1Preset(PublicationPage::Book, book);
    EXPECT_EQ(b.symbol, Gs1Preset(SymbolKind::J, book.symbol));
    EXPECT_EQ(b.gap, 9);
}

}  // namespace
}  // namespace zelba
