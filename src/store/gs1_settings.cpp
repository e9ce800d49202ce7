#include "store/gs1_settings.h"

#include <QString>

#include "options/gs1_size.h"
#include "options/option_description.h"

namespace zelba {

namespace {

std::int32_t ReadNamed(OptionStore& store, const std::string& name, SymbolKind use,
                       std::optional<PlatformError>& firstFailure) {
    try {
        const std::int32_t value = store.ReadInteger(QString::fromStdString(name), kGs1NotSet);
        return InGs1Range(use, value) ? value : kGs1NotSet;
    } catch (const PlatformError& failure) {
        if (!firstFailure) {
            firstFailure = failure;
        }
        return kGs1NotSet;
    }
}

}  // namespace

std::int32_t ReadGs1Size(OptionStore& store, SymbolKind kind,
                         std::optional<PlatformError>& firstFailure) {
    return ReadNamed(store, Gs1ValueName(kind), kind, firstFailure);
}

std::int32_t ReadGs1Size(OptionStore& store, PublicationPage page,
                         std::optional<PlatformError>& firstFailure) {
    return ReadNamed(store, Gs1ValueName(page), SymbolKind::J, firstFailure);
}

void WriteGs1Size(OptionStore& store, SymbolKind kind, std::int32_t moduleNanometres) {
    store.WriteInteger(QString::fromStdString(Gs1ValueName(kind)), moduleNanometres);
}

void WriteGs1Size(OptionStore& store, PublicationPage page, std::int32_t moduleNanometres) {
    store.WriteInteger(QString::fromStdString(Gs1ValueName(page)), moduleNanometres);
}

Gs1Sizes ReadGs1Sizes(OptionStore& store, std::optional<PlatformError>& firstFailure) {
    Gs1Sizes sizes;
    for (const SymbolKind kind : kAllKinds) {
        sizes.kinds[std::size_t(kind)] = ReadGs1Size(store, kind, firstFailure);
    }
    for (const PublicationPage page : kPublicationPages) {
        sizes.pages[std::size_t(page)] = ReadGs1Size(store, page, firstFailure);
    }
    return sizes;
}

void WriteGs1Sizes(OptionStore& store, const Gs1Sizes& sizes) {
    for (const SymbolKind kind : kAllKinds) {
        WriteGs1Size(store, kind, sizes.kinds[std::size_t(kind)]);
    }
    for (const PublicationPage page : kPublicationPages) {
        WriteGs1Size(store, page, sizes.pages[std::size_t(page)]);
    }
}

void WriteCloseGs1Sizes(OptionStore& store, const StartupFlags& flags, const Gs1Sizes& current) {
    if (flags.LastWrite) {
        WriteGs1Sizes(store, current);
    } else if (!flags.RegWrite) {
        WriteGs1Sizes(store, Gs1Sizes{});
    }
}

}  // namespace zelba
