#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "options/option_description.h"
#include "options/symbol_options.h"

namespace zelba {

// The two pages beside the four kinds that draw several symbols at once: a magazine's
// periodical code (JAN-13 with its EAN-5 add-on) and a book's two-tier code. Described
// here once, for the window, the settings dialog, the store and zelba-cli alike.
enum class PublicationPage : std::uint8_t { Magazine, Book };
inline constexpr std::array<PublicationPage, 2> kPublicationPages{PublicationPage::Magazine,
                                                                  PublicationPage::Book};

// A magazine draws one JAN-13 with its EAN-5 add-on (the price), a book two JAN-13 tiers
// (the ISBN above, the price code below) and no add-on.
PageSymbols SymbolsOf(PublicationPage page);

// The distances each page adds, in modules. The add-on's gap between the JAN-13's right
// guard and the add-on's start is 7 to 12 modules (GS1 General Specifications 5.2.3.4);
// where the rules leave the tiers' gap open, 0 to 30, by default 4 (1.3 mm at 100 %):
// printed books keep the tiers close, and each tier's own text line stands in between.
inline constexpr int kMinAddOnGap = 7;
inline constexpr int kMaxAddOnGap = 12;
inline constexpr int kDefaultAddOnGap = 7;
inline constexpr int kMinTierGap = 0;
inline constexpr int kMaxTierGap = 30;
inline constexpr int kDefaultTierGap = 4;

// A range as the windows' texts write it: "7〜12".
std::string RangeText(std::int32_t least, std::int32_t most);

// The letter that begins the page's control names and stored value names ("MCopyRate",
// "BTierGap"); no kind uses it.
char PageLetter(PublicationPage page);

// A page's options: the JAN-13's layout options it draws with, and the one distance the
// page adds — the add-on's gap for a magazine, the tiers' gap for a book — in modules.
struct PublicationOptions {
    SymbolOptions symbol;
    std::int32_t gap = 0;

    friend bool operator==(const PublicationOptions&, const PublicationOptions&) = default;
};

// The JAN-13's factory options with the page's gap: kDefaultAddOnGap for the add-on (the
// least GS1 allows), kDefaultTierGap for the tiers.
PublicationOptions FactoryPublicationOptions(PublicationPage page);

// One option the page shows and stores. The stored value's name is the page letter
// followed by `name`; a stored value outside minimum–maximum loads as the factory value.
struct PublicationOptionField {
    std::string_view name;
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t PublicationOptions::*gapField;  // the gap, or nullptr
    std::int32_t SymbolOptions::*int32Field;     // the magnification, or nullptr
    std::uint8_t SymbolOptions::*byteField;      // a margin, or nullptr
    bool SymbolOptions::*boolField;              // "文字なし", or nullptr

    bool isFlag() const { return boolField != nullptr; }
    bool isGap() const { return gapField != nullptr; }
    std::int32_t get(const PublicationOptions& options) const;
    // Stores a value within minimum–maximum.
    void set(PublicationOptions& options, std::int32_t value) const;
};

// The page's options in the order they are read and written: magnification, the four
// margins, "文字なし", the gap. The magnification, the margins and "文字なし" take the
// JAN-13 page's ranges, but for the exception each page states.
std::span<const PublicationOptionField> PublicationOptionFields(PublicationPage page);

// The page's option of that name ("RMg", "AddOnGap"), or nullptr.
const PublicationOptionField* FindPublicationOption(PublicationPage page, std::string_view name);

// "MCopyRate", "BTierGap".
std::string PublicationValueName(PublicationPage page, const PublicationOptionField& field);

// The page's GS1 size, stored as "MGs1Module" and "BGs1Module" (the symbols are JAN-13s and
// take the JAN-13's range).
std::string Gs1ValueName(PublicationPage page);

}  // namespace zelba
