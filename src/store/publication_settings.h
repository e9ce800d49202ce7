#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <QString>

#include "base/platform_error.h"
#include "options/publication_description.h"
#include "options/symbol_options.h"
#include "store/option_store.h"

namespace zelba {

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
