#include "store/publication_settings.h"

#include "encoding/addon.h"
#include "render/publication_layout.h"

namespace zelba {

namespace {

using F = PublicationOptionField;

constexpr F Rate() {
    return {"CopyRate", 10, 500, nullptr, &SymbolOptions::CopyRate, nullptr, nullptr};
}
constexpr F Margin(std::string_view name, std::uint8_t SymbolOptions::*field, int least, int most) {
    return {name, least, most, nullptr, nullptr, field, nullptr};
}
constexpr F NoText() {
    return {"Char", 0, 1, nullptr, nullptr, nullptr, &SymbolOptions::Char};
}
constexpr F Gap(std::string_view name, int least, int most) {
    return {name, least, most, &PublicationOptions::gap, nullptr, nullptr, nullptr};
}

// The margins keep the JAN-13 page's ranges: 11 and 7 modules of quiet zone at least
// before and after the symbol. A magazine's right margin follows the add-on, whose own
// quiet zone is 5 modules (GS1 General Specifications 5.2.3.4).
constexpr std::array<F, 7> kMagazine{{
    Rate(),
    Margin("LMg", &SymbolOptions::LMg, 11, 30),
    Margin("RMg", &SymbolOptions::RMg, 5, 30),
    Margin("TMg", &SymbolOptions::TMg, 0, 20),
    Margin("BMg", &SymbolOptions::BMg, 0, 20),
    NoText(),
    Gap("AddOnGap", kMinAddOnGap, kMaxAddOnGap),
}};

constexpr std::array<F, 7> kBook{{
    Rate(),
    Margin("LMg", &SymbolOptions::LMg, 11, 30),
    Margin("RMg", &SymbolOptions::RMg, 7, 30),
    Margin("TMg", &SymbolOptions::TMg, 0, 20),
    Margin("BMg", &SymbolOptions::BMg, 0, 20),
    NoText(),
    Gap("TierGap", kMinTierGap, kMaxTierGap),
}};

}  // namespace

char PageLetter(PublicationPage page) {
    return page == PublicationPage::Magazine ? 'M' : 'B';
}

PublicationOptions FactoryPublicationOptions(PublicationPage page) {
    return {FactoryOptions(SymbolKind::J),
            page == PublicationPage::Magazine ? kDefaultAddOnGap : kDefaultTierGap};
}

std::int32_t PublicationOptionField::get(const PublicationOptions& o) const {
    if (gapField != nullptr) {
        return o.*gapField;
    }
    if (int32Field != nullptr) {
        return o.symbol.*int32Field;
    }
    if (byteField != nullptr) {
        return o.symbol.*byteField;
    }
    return o.symbol.*boolField ? 1 : 0;
}

void PublicationOptionField::set(PublicationOptions& o, std::int32_t value) const {
    if (gapField != nullptr) {
        o.*gapField = value;
    } else if (int32Field != nullptr) {
        o.symbol.*int32Field = value;
    } else if (byteField != nullptr) {
        o.symbol.*byteField = static_cast<std::uint8_t>(value);
    } else {
        o.symbol.*boolField = value != 0;
    }
}

std::span<const PublicationOptionField> PublicationOptionFields(PublicationPage page) {
    if (page == PublicationPage::Magazine) {
        return kMagazine;
    }
    return kBook;
}

std::string PublicationValueName(PublicationPage page, const PublicationOptionField& field) {
    return PageLetter(page) + std::string(field.name);
}

namespace {

// One integer value within its range, or its default; a failure of the wrong type is kept.
std::int32_t ReadRanged(OptionStore& store, const QString& name, std::int32_t least,
                        std::int32_t most, std::int32_t factory,
                        std::optional<PlatformError>& firstFailure) {
    try {
        const std::int32_t value = store.ReadInteger(name, factory);
        return value >= least && value <= most ? value : factory;
    } catch (const PlatformError& failure) {
        if (!firstFailure) {
            firstFailure = failure;
        }
        return factory;
    }
}

bool ReadFlag(OptionStore& store, const QString& name, bool factory,
              std::optional<PlatformError>& firstFailure) {
    try {
        return store.ReadBool(name, factory);
    } catch (const PlatformError& failure) {
        if (!firstFailure) {
            firstFailure = failure;
        }
        return factory;
    }
}

void WritePages(OptionStore& store, const PublicationSettings& settings, std::int32_t pageOnView) {
    WritePublicationOptions(store, settings.pages);
    store.WriteInteger(value_names::JAddOnGap, settings.jan13AddOnGap);
    store.WriteInteger(value_names::PublicationPage, pageOnView);
}

}  // namespace

void WritePublicationOptions(OptionStore& store, const std::array<PublicationOptions, 2>& pages) {
    for (PublicationPage page : kPublicationPages) {
        for (const PublicationOptionField& field : PublicationOptionFields(page)) {
            const QString name = QString::fromStdString(PublicationValueName(page, field));
            const std::int32_t value = field.get(pages[static_cast<std::size_t>(page)]);
            if (field.isFlag()) {
                store.WriteBool(name, value != 0);
            } else {
                store.WriteInteger(name, value);
            }
        }
    }
}

PublicationSettings ReadPublicationSettings(OptionStore& store,
                                            std::optional<PlatformError>& firstFailure) {
    PublicationSettings settings;
    for (PublicationPage page : kPublicationPages) {
        PublicationOptions& options = settings.of(page);
        for (const PublicationOptionField& field : PublicationOptionFields(page)) {
            const QString name = QString::fromStdString(PublicationValueName(page, field));
            const std::int32_t factory = field.get(options);
            const std::int32_t value =
                field.isFlag()
                    ? ReadFlag(store, name, factory != 0, firstFailure)
                    : ReadRanged(store, name, field.minimum, field.maximum, factory, firstFailure);
            field.set(options, value);
        }
    }
    settings.jan13AddOnGap = ReadRanged(store, value_names::JAddOnGap, kMinAddOnGap, kMaxAddOnGap,
                                        kDefaultAddOnGap, firstFailure);
    const std::int32_t page =
        ReadRanged(store, value_names::PublicationPage, 0, 2, 0, firstFailure);
    if (page > 0) {
        settings.pageOnView = static_cast<PublicationPage>(page - 1);
    }
    return settings;
}

void WritePublicationSettings(OptionStore& store, const StartupFlags& flags,
                              const PublicationSettings& current) {
    if (flags.LastWrite) {
        WritePages(store, current,
                   current.pageOnView ? static_cast<std::int32_t>(*current.pageOnView) + 1 : 0);
    } else if (!flags.RegWrite) {
        WritePages(store, PublicationSettings{}, 0);
    }
}

}  // namespace zelba
