#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include <QPoint>
#include <QRect>
#include <QSize>

#include "options/option_description.h"
#include "store/option_store.h"

namespace zelba {

// What the main window's creation reads from the store.
struct CreationSettings {
    StartupFlags flags;
    std::uint8_t mode = 0;
    // The saved position, or nothing when the window is to be centred.
    std::optional<QPoint> position;
    // The saved size of the main window, or nothing when it opens at its first size.
    std::optional<QSize> size;
};

// The value names of the store besides the options.
namespace value_names {
inline const QString PosWrite = QStringLiteral("PosWrite");
inline const QString RegWrite = QStringLiteral("RegWrite");
inline const QString LastWrite = QStringLiteral("LastWrite");
inline const QString Mode = QStringLiteral("Mode");
inline const QString F1Left = QStringLiteral("F1Left");
inline const QString F1Top = QStringLiteral("F1Top");
// The main window's size (without its frame), saved with its position.
inline const QString F1Width = QStringLiteral("F1Width");
inline const QString F1Height = QStringLiteral("F1Height");
// A text value: the folder of the last picture saved from the main window.
inline const QString SaveFolder = QStringLiteral("SaveFolder");
}  // namespace value_names

// The read defaults that stand for "no position saved".
inline constexpr int kNoLeft = -454;
inline constexpr int kNoTop = -400;

// Reads the position and the start-up flags as the window's creation does. The store is
// opened twice, as two handlers would; a read that fails leaves what was read before it
// in `settings` and throws.
void ReadCreationSettings(const std::function<std::unique_ptr<OptionStore>()>& openStore,
                          CreationSettings& settings);

// Where a window of the given size goes: the saved place (negative coordinates taken as 0),
// or centred on the primary screen when nothing was saved or when the saved place shows
// no part of the window on any screen.
QPoint PlaceWindow(const std::optional<QPoint>& saved, QSize windowSize, QRect primaryScreen,
                   std::span<const QRect> screens);

// The close: the position and size while PosWrite holds, then Mode, the options and the flags as
// the start-up mode asks; the options kind by kind (J, S, I, E), each in its family's order.
// `currentValue` gives an option's value as the main window holds it.
using OptionValueOf = std::function<std::int32_t(SymbolKind, const OptionDescription&)>;
void WriteCloseSettings(OptionStore& store, const StartupFlags& flags, std::uint8_t mode,
                        QPoint windowPosition, QSize windowSize, const OptionValueOf& currentValue);

// The size the main window opens at: the saved one, or its first size when nothing was
// saved, no larger than the screen's room and no smaller than the window's least size. A
// size saved by an older version, which opened at the least size, opens as it was saved.
QSize WindowSizeToOpen(const std::optional<QSize>& saved, QSize first, QSize least,
                       QSize screenRoom);

// The option's value name in the store: the kind letter and the field ("JBh").
QString ValueNameOf(SymbolKind kind, const OptionDescription& option);

// An option as the windows read it from the store: a flag as 1 or 0, a number as
// LoadableOptionValue takes it, the factory value where nothing usable is stored.
std::int32_t ReadOptionValue(OptionStore& store, SymbolKind kind, const OptionDescription& option);
// Stores an option's value: a flag as "1" or "0", a number as its decimal text.
void WriteOptionValue(OptionStore& store, SymbolKind kind, const OptionDescription& option,
                      std::int32_t value);

// A stored option as the start-up load takes it: a byte option outside the byte's range
// and a magnification outside 1 to its spinner's maximum load as their factory values, so
// that the edit and the field always agree and every picture can be made.
std::int32_t LoadableOptionValue(SymbolKind kind, const OptionDescription& option,
                                 std::int32_t stored);

}  // namespace zelba
