#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <QString>

#include "base/platform_error.h"
#include "encoding/addon.h"
#include "options/symbol_options.h"
#include "store/option_store.h"

namespace zelba {

// The two pages beside the four kinds that draw several symbols at once: a magazine's
// periodical code (JAN-13 with its EAN-5 add-on) and a book's two-tier code.
enum class PublicationPage : std::uint8_t { Magazine, Book };
inline constexpr std::array<PublicationPage, 2> kPublicationPages{PublicationPage::Magazine,
                                                                  PublicationPage::Book};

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

// The JAN-13's factory options with the page's gap: 7 modules for the add-on (the least
// GS1 allows), kDefaultTierGap for the tiers.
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
    std::int32_t get(const PublicationOptions& options) const;
    // Stores a value within minimum–maximum.
    void set(PublicationOptions& options, std::int32_t value) const;
};

// The page's options in the order they are read and written: magnification, the four
// margins, "文字なし", the gap.
std::span<const PublicationOptionField> PublicationOptionFields(PublicationPage page);

// "MCopyRate", "BTierGap".
std::string PublicationValueName(PublicationPage page, const PublicationOptionField& field);

// What the store holds for the two pages and the JAN-13's add-on, beside the values of
// the four kinds. Every name is new to this version, so an older store reads as the
// factory values; Mode keeps to the four kinds' pages, and the page that was on view at
// the close, when it was one of these two, has a value of its own.
namespace value_names {
inline const QString PublicationPage = QStringLiteral("PublicationPage");  // 0 none, 1, 2
inline const QString JAddOnGap = QStringLiteral("JAddOnGap");
}  // namespace value_names

struct PublicationSettings {
    std::array<PublicationOptions, 2> pages{FactoryPublicationOptions(PublicationPage::Magazine),
                                            FactoryPublicationOptions(PublicationPage::Book)};
    std::int32_t jan13AddOnGap = kDefaultAddOnGap;  // the JAN-13 page's add-on gap
    std::optional<PublicationPage> pageOnView;      // the page to open on

    PublicationOptions& of(PublicationPage page) { return pages[static_cast<std::size_t>(page)]; }
    const PublicationOptions& of(PublicationPage page) const {
        return pages[static_cast<std::size_t>(page)];
    }
};

// Reads every value; one outside its range loads as its factory value. A value of the
// wrong type loads as its factory value too, and the first such failure is kept in
// `firstFailure` while the read goes on.
PublicationSettings ReadPublicationSettings(OptionStore& store,
                                            std::optional<PlatformError>& firstFailure);

// The two pages' options alone, as the settings dialog stores them.
void WritePublicationOptions(OptionStore& store, const std::array<PublicationOptions, 2>& pages);

// The close, as the start-up mode asks, as for the kinds' options: the current values
// (and the page on view) when the settings at exit are kept; nothing when the stored
// settings are; the factory values otherwise. The page on view is only read back when
// the settings at exit are kept, as Mode is only written then.
void WritePublicationSettings(OptionStore& store, const StartupFlags& flags,
                              const PublicationSettings& current);

}  // namespace zelba
