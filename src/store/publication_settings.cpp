#include "store/publication_settings.h"

namespace zelba {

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
