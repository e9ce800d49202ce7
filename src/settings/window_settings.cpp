#include "settings/window_settings.h"

#include <algorithm>

namespace zelba {

void ReadCreationSettings(const std::function<std::unique_ptr<OptionStore>()>& openStore,
                          CreationSettings& settings) {
    int left = kNoLeft;
    int top = kNoTop;
    {
        auto store = openStore();
        settings.flags.PosWrite = store->ReadBool(value_names::PosWrite, false);
        left = store->ReadInteger(value_names::F1Left, kNoLeft);
        top = store->ReadInteger(value_names::F1Top, kNoTop);
    }
    const bool nothingSaved = left == kNoLeft && top == kNoTop;
    if (settings.flags.PosWrite && !nothingSaved) {
        settings.position = QPoint(std::max(left, 0), std::max(top, 0));
    }
    auto store = openStore();
    settings.flags.RegWrite = store->ReadBool(value_names::RegWrite, false);
    // Mode is a byte: a stored 257 is page 1. A page that does not exist shows the first.
    const auto mode = static_cast<std::uint8_t>(store->ReadInteger(value_names::Mode, 0));
    settings.mode = mode < kAllKinds.size() ? mode : 0;
    settings.flags.LastWrite = store->ReadBool(value_names::LastWrite, false);
}

QPoint PlaceWindow(const std::optional<QPoint>& saved, QSize windowSize, QRect primaryScreen,
                   std::span<const QRect> screens) {
    if (saved) {
        const QRect window(*saved, windowSize);
        const bool seen = std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
            return screen.intersects(window);
        });
        if (seen) {
            return *saved;
        }
    }
    const int left = primaryScreen.left() + (primaryScreen.width() - windowSize.width()) / 2;
    const int top = primaryScreen.top() + (primaryScreen.height() - windowSize.height()) / 2;
    return {std::max(left, 0), std::max(top, 0)};
}

void WriteCloseSettings(OptionStore& store, const StartupFlags& flags, std::uint8_t mode,
                        QPoint windowPosition,
                        const std::function<std::int32_t(const OptionEntry&)>& currentValue) {
    if (flags.PosWrite) {
        store.WriteInteger(value_names::F1Left, std::max(windowPosition.x(), 0));
        store.WriteInteger(value_names::F1Top, std::max(windowPosition.y(), 0));
        store.WriteBool(value_names::PosWrite, true);
    } else {
        store.WriteBool(value_names::PosWrite, false);
    }

    const auto writeOptions = [&](const std::function<std::int32_t(const OptionEntry&)>& value) {
        for (SymbolKind kind : kAllKinds) {
            for (std::string_view field : CloseWriteOrder(kind)) {
                const OptionEntry& entry = FindOption(kind, field);
                WriteOptionValue(store, entry, value(entry));
            }
        }
    };

    if (flags.LastWrite) {
        store.WriteInteger(value_names::Mode, mode);
        writeOptions(currentValue);
        store.WriteBool(value_names::RegWrite, true);
        store.WriteBool(value_names::LastWrite, true);
    } else if (flags.RegWrite) {
        store.WriteInteger(value_names::Mode, 0);
        store.WriteBool(value_names::RegWrite, true);
        store.WriteBool(value_names::LastWrite, false);
    } else {
        store.WriteInteger(value_names::Mode, 0);
        writeOptions([](const OptionEntry& entry) { return entry.factory; });
        store.WriteBool(value_names::RegWrite, false);
        store.WriteBool(value_names::LastWrite, false);
    }
}

QString ValueNameOf(const OptionEntry& entry) {
    return QString::fromUtf8(entry.valueName);
}

QString ControlNameOf(const OptionEntry& entry) {
    return QString::fromUtf8(entry.control);
}

std::int32_t ReadOptionValue(OptionStore& store, const OptionEntry& entry) {
    if (entry.type == OptionType::Bool) {
        return store.ReadBool(ValueNameOf(entry), entry.factory != 0) ? 1 : 0;
    }
    return LoadableOptionValue(entry, store.ReadInteger(ValueNameOf(entry), entry.factory));
}

void WriteOptionValue(OptionStore& store, const OptionEntry& entry, std::int32_t value) {
    if (entry.type == OptionType::Bool) {
        store.WriteBool(ValueNameOf(entry), value != 0);
    } else {
        store.WriteInteger(ValueNameOf(entry), value);
    }
}

std::int32_t LoadableOptionValue(const OptionEntry& entry, std::int32_t stored) {
    switch (entry.type) {
        case OptionType::Byte:
            return stored >= 0 && stored <= 255 ? stored : entry.factory;
        case OptionType::Int32:
            return stored >= 1 && stored <= kMaxCopyRate ? stored : entry.factory;
        case OptionType::Bool:
            return stored;
    }
    return stored;
}

}  // namespace zelba
