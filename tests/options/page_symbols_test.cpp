#include <gtest/gtest.h>

#include "options/publication_description.h"

namespace zelba {
namespace {

// What each of the six pages draws, as the windows, zelba-cli and the scan check take it.
TEST(PageSymbols, EveryPageSaysWhichSymbolsItDraws) {
    struct Case {
        const char* page;
        PageSymbols symbols;
        SymbolKind kind;
        int tiers;
        AddOnUse addOn;
    };
    const Case cases[] = {
        {"JAN-13", SymbolsOf(SymbolKind::J), SymbolKind::J, 1, AddOnUse::Optional},
        {"JAN-8", SymbolsOf(SymbolKind::S), SymbolKind::S, 1, AddOnUse::None},
        {"ITF-14", SymbolsOf(SymbolKind::I), SymbolKind::I, 1, AddOnUse::None},
        {"ITF-16", SymbolsOf(SymbolKind::E), SymbolKind::E, 1, AddOnUse::None},
        {"magazine", SymbolsOf(PublicationPage::Magazine), SymbolKind::J, 1, AddOnUse::Five},
        {"book", SymbolsOf(PublicationPage::Book), SymbolKind::J, 2, AddOnUse::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.symbols.symbol, c.kind) << c.page;
        EXPECT_EQ(c.symbols.tiers, c.tiers) << c.page;
        EXPECT_EQ(c.symbols.addOn, c.addOn) << c.page;
        EXPECT_EQ(c.symbols.takesAddOn(), c.addOn != AddOnUse::None) << c.page;
        EXPECT_EQ(c.symbols.stacked(), c.tiers > 1) << c.page;
    }
}

// Each page's one distance is the gap between what it draws: a page that stacks its
// symbols has the tiers' gap, one with an add-on the add-on's.
TEST(PageSymbols, APagesGapIsBetweenTheSymbolsItDraws) {
    for (const PublicationPage page : kPublicationPages) {
        const PageSymbols symbols = SymbolsOf(page);
        EXPECT_NE(symbols.stacked(), symbols.takesAddOn());
        const bool hasTierGap = FindPublicationOption(page, "TierGap") != nullptr;
        const bool hasAddOnGap = FindPublicationOption(page, "AddOnGap") != nullptr;
        EXPECT_EQ(hasTierGap, symbols.stacked());
        EXPECT_EQ(hasAddOnGap, symbols.takesAddOn());
    }
}

}  // namespace
}  // namespace zelba
