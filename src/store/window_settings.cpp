#include "store/window_settings.h"

#include <algorithm>

namespace zelba {

void ReadCreationSettings(const std::function<std::unique_ptr<OptionStore>()>& openStore,
                          CreationSettings& settings) {
    int left = kNoLeft;
    int top = kNoTop;
    int width = 0;
    int height = 0;
    {
        auto store = openStore();
        settings.flags.PosWrite = store->ReadBool(value_names::PosWrite, false);
        left = store->ReadInteger(value_names::F1Left, kNoLeft);
        top = store->ReadInteger(value_names::F1Top, kNoTop);
        width = store->ReadInteger(value_names::F1Width, 0);
        height = store->ReadInteger(value_names::F1Height, 0);
    }
    const bool nothingSaved = left == kNoLeft && top == kNoTop;
    if (settings.flags.PosWrite && !nothingSaved) {
        settings.position = QPoint(std::max(left, 0), std::max(top, 0));
    }
    // A store of an older version holds no size: the window opens at its first size.
    if (settings.flags.PosWrite && width > 0 && height > 0) {
        settings.size = QSize(width, height);
    }
    auto store = openStore();
    settings.flags.RegWrite = store->ReadBool(value_names::RegWrite, false);
    // Mode is a byte: a stored 257 is page 1. A page that does not exist shows the first.
    const auto mode = static_cast<std::uint8_t>(store->ReadInteger(value_names::Mode, 0));
    settings.mode = mode < kAllKinds.size() ? mode : 0;
    settings.flags.LastWrite = store->ReadBool(value_names::LastWrite, false);
}

namespace {

// Whether a window at `place` shows any part of itself on the screen. The window's far
// edges are computed in 64 bits: a stored place near the end of the int range would
// overflow them.
bool ShowsOn(QPoint place, QSize windowSize, const QRect& screen) {
    const std::int64_t left = place.x();
    const std::int64_t top = place.y();
    const std::int64_t right = left + std::max(windowSize.width(), 1);
    const std::int64_t bottom = top + std::max(windowSize.height(), 1);
    const std::int64_t screenRight = std::int64_t(screen.x()) + screen.width();
    const std::int64_t screenBottom = std::int64_t(screen.y()) + screen.height();
    return !screen.isEmpty() && left < screenRight && screen.x() < right && top < screenBottom &&
           screen.y() < bottom;
}

}  // namespace

QPoint PlaceWindow(const std::optional<QPoint>& saved, QSize windowSize, QRect primaryScreen,
                   std::span<const QRect> screens) {
    if (saved) {
        const bool seen = std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
            return ShowsOn(*saved, windowSize, screen);
        });
        if (seen) {
            return *saved;
        }
    }
    const std::int64_t left =
        primaryScreen.left() + (std::int64_t(primaryScreen.width()) - windowSize.width()) / 2;
    const std::int64_t top =
        primaryScreen.top() + (std::int64_t(primaryScreen.height()) - windowSize.height()) / 2;
    return {int(std::max<std::int64_t>(left, 0)), int(std::max<std::int64_t>(top, 0))};
}

QSize WindowSizeToOpen(const std::optional<QSize>& saved, QSize first, QSize least,
                       QSize screenRoom) {
    return saved.value_or(first).boundedTo(screenRoom).expandedTo(least);
}

void WriteCloseSettings(OptionStore& store, const StartupFlags& flags, std::uint8_t mode,
                        QPoint windowPosition, QSize windowSize,
                        const OptionValueOf& currentValue) {
    if (flags.PosWrite) {
        store.WriteInteger(value_names::F1Left, std::max(windowPosition.x(), 0));
        store.WriteInteger(value_names::F1Top, std::max(windowPosition.y(), 0));
        store.WriteInteger(value_names::F1Width, windowSize.width());
        store.WriteInteger(value_names::F1Height, windowSize.height());
        store.WriteBool(value_names::PosWrite, true);
    } else {
        store.WriteBool(value_names::PosWrite, false);
    }

    const auto writeOptions = [&](const OptionValueOf& value) {
        for (SymbolKind kind : kAllKinds) {
            for (const OptionDescription& option : OptionsOf(kind)) {
                WriteOptionValue(store, kind, option, value(kind, option));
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
        writeOptions([](SymbolKind kind, const OptionDescription& option) {
            return option.factoryOf(kind);
        });
        store.WriteBool(value_names::RegWrite, false);
        store.WriteBool(value_names::LastWrite, false);
    }
}

QString ValueNameOf(SymbolKind kind, const OptionDescription& option) {
    return QString::fromStdString(OptionValueName(kind, option.field));
}

std::int32_t ReadOptionValue(OptionStore& store, SymbolKind kind, const OptionDescription& option) {
    const QString name = ValueNameOf(kind, option);
    if (option.field.type == OptionFieldType::Bool) {
        return store.ReadBool(name, option.factoryOf(kind) != 0) ? 1 : 0;
    }
    return LoadableOptionValue(kind, option, store.ReadInteger(name, option.factoryOf(kind)));
}

void WriteOptionValue(OptionStore& store, SymbolKind kind, const OptionDescription& option,
                      std::int32_t value) {
    if (option.field.type == OptionFieldType::Bool) {
        store.WriteBool(ValueNameOf(kind, option), value != 0);
    } else {
        store.WriteInteger(ValueNameOf(kind, option), value);
    }
}

std::int32_t LoadableOptionValue(SymbolKind kind, const OptionDescription& option,
                                 std::int32_t stored) {
    switch (option.field.type) {
        case OptionFieldType::Byte:
            return option.field.fits(stored) ? stored : option.factoryOf(kind);
        case OptionFieldType::Int32:
            return stored >= 1 && stored <= option.maximum ? stored : option.factoryOf(kind);
        case OptionFieldType::Bool:
            return stored;
    }
    return stored;
}

}  // namespace zelba
