#include <gtest/gtest.h>

#include <optional>

#include <limits>

#include <vector>

#include "base/platform_error.h"
#include "options/symbol_options.h"
#include "store/fake_option_store.h"
#include "store/window_settings.h"

namespace zelba {
namespace {

using testing_support::FakeOptionStore;
using testing_support::FakeStoreData;

// Every option's value name in the order the close writes them: kind by kind, each in the
// order the main window declares its fields.
std::vector<QString> OptionNamesInCloseOrder() {
    return {"JBh",       "JLMg", "JRMg",      "JFh",    "JRBtn",     "JChar",  "JCopyRate", "JHead",
            "JGp",       "JTMg", "JBMg",      "JBwr",   "JDpi",      "JMarks", "SBh",       "SLMg",
            "SRMg",      "SFh",  "SRBtn",     "SChar",  "SCopyRate", "SHead",  "SGp",       "STMg",
            "SBMg",      "SBwr", "SDpi",      "SMarks", "IFr",       "IChar",  "IMg",       "IFrW",
            "IFh",       "IBh",  "ICopyRate", "IGp",    "ITMg",      "IBMg",   "ILMg",      "IRMg",
            "IBwr",      "IDpi", "EFr",       "EChar",  "EMg",       "EFrW",   "EFh",       "EBh",
            "ECopyRate", "EGp",  "ETMg",      "EBMg",   "ELMg",      "ERMg",   "EBwr",      "EDpi"};
}

// A main window whose every option holds the same value (flags: `flag`).
OptionValueOf Every(std::int32_t value, std::int32_t flag) {
    return [value, flag](SymbolKind, const OptionDescription& option) {
        return option.field.type == OptionFieldType::Bool ? flag : value;
    };
}

std::vector<QString> Concat(std::initializer_list<std::vector<QString>> parts) {
    std::vector<QString> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

constexpr QPoint kAnywhere{100, 50};
constexpr QSize kAnySize{446, 430};

TEST(CloseWrites, FactoryModeWritesEveryFactoryValueAndNoPosition) {
    FakeStoreData data;
    FakeOptionStore store(data);
    WriteCloseSettings(store, StartupFlags{}, 2, kAnywhere, kAnySize, Every(99, 1));
    EXPECT_EQ(data.writes,
              Concat({{"PosWrite", "Mode"}, OptionNamesInCloseOrder(), {"RegWrite", "LastWrite"}}));
    EXPECT_EQ(data.writes.size(), 60u);
    EXPECT_EQ(data.text("Mode"), "0");
    EXPECT_EQ(data.text("JBh"), "72");
    EXPECT_EQ(data.text("SBh"), "60");
    EXPECT_EQ(data.text("JRBtn"), "1");
    EXPECT_EQ(data.text("IFr"), "1");
    EXPECT_EQ(data.text("EChar"), "0");
    EXPECT_EQ(data.text("ECopyRate"), "100");
    EXPECT_EQ(data.text("PosWrite"), "0");
    EXPECT_EQ(data.text("RegWrite"), "0");
    EXPECT_EQ(data.text("LastWrite"), "0");
    EXPECT_EQ(data.text("F1Left"), "");
}

TEST(CloseWrites, StoredSettingsModeLeavesTheOptionsAlone) {
    FakeStoreData data;
    FakeOptionStore store(data);
    WriteCloseSettings(store, StartupFlags{false, true, false}, 3, kAnywhere, kAnySize,
                       Every(99, 1));
    EXPECT_EQ(data.writes, (std::vector<QString>{"PosWrite", "Mode", "RegWrite", "LastWrite"}));
    EXPECT_EQ(data.text("Mode"), "0");
    EXPECT_EQ(data.text("RegWrite"), "1");
    EXPECT_EQ(data.text("LastWrite"), "0");
}

TEST(CloseWrites, SettingsAtExitModeWritesTheCurrentValuesAndPage) {
    FakeStoreData data;
    FakeOptionStore store(data);
    // RegWrite false with LastWrite true is still the settings-at-exit mode.
    WriteCloseSettings(store, StartupFlags{false, false, true}, 2, kAnywhere, kAnySize,
                       Every(42, 0));
    EXPECT_EQ(data.writes,
              Concat({{"PosWrite", "Mode"}, OptionNamesInCloseOrder(), {"RegWrite", "LastWrite"}}));
    EXPECT_EQ(data.text("Mode"), "2");
    EXPECT_EQ(data.text("ICopyRate"), "42");
    EXPECT_EQ(data.text("JRBtn"), "0");
    EXPECT_EQ(data.text("RegWrite"), "1");
    EXPECT_EQ(data.text("LastWrite"), "1");
}

TEST(CloseWrites, PositionIsSavedWithNegativeEdgesAsZero) {
    FakeStoreData data;
    FakeOptionStore store(data);
    WriteCloseSettings(store, StartupFlags{true, true, false}, 0, QPoint(-30, 2000),
                       QSize(800, 600), Every(0, 0));
    EXPECT_EQ(data.writes.front(), "F1Left");
    EXPECT_EQ(data.text("F1Left"), "0");
    EXPECT_EQ(data.text("F1Top"), "2000") << "past the bottom edge is kept";
    EXPECT_EQ(data.text("F1Width"), "800");
    EXPECT_EQ(data.text("F1Height"), "600");
    EXPECT_EQ(data.text("PosWrite"), "1");
}

TEST(CloseWrites, NoSizeWithoutPosWrite) {
    FakeStoreData data;
    FakeOptionStore store(data);
    WriteCloseSettings(store, StartupFlags{}, 0, kAnywhere, QSize(800, 600), Every(0, 0));
    EXPECT_EQ(data.text("F1Width"), "");
    EXPECT_EQ(data.text("F1Height"), "");
}

TEST(CreationReads, TheSizeComesWithThePositionAndOnlyWhenWhole) {
    struct Case {
        const char* what;
        std::map<QString, QString> stored;
        std::optional<QSize> size;
    };
    const Case cases[] = {
        {"a store of an older version", {{"poswrite", "1"}, {"f1left", "3"}, {"f1top", "4"}}, {}},
        {"saved size",
         {{"poswrite", "1"}, {"f1width", "800"}, {"f1height", "600"}},
         QSize(800, 600)},
        {"size without PosWrite", {{"f1width", "800"}, {"f1height", "600"}}, {}},
        {"one side only", {{"poswrite", "1"}, {"f1width", "800"}}, {}},
        {"no whole number", {{"poswrite", "1"}, {"f1width", "wide"}, {"f1height", "600"}}, {}},
        {"negative", {{"poswrite", "1"}, {"f1width", "-800"}, {"f1height", "600"}}, {}},
    };
    for (const auto& c : cases) {
        FakeStoreData data;
        data.values = c.stored;
        CreationSettings settings;
        ReadCreationSettings(FakeOptionStore::Opener(data), settings);
        EXPECT_EQ(settings.size, c.size) << c.what;
    }
}

TEST(WindowSize, TheSavedSizeWithinTheLeastSizeAndTheScreen) {
    const QSize first(446, 670), least(446, 430), screen(1280, 1000);
    EXPECT_EQ(WindowSizeToOpen(std::nullopt, first, least, screen), first);
    EXPECT_EQ(WindowSizeToOpen(QSize(800, 600), first, least, screen), QSize(800, 600));
    EXPECT_EQ(WindowSizeToOpen(QSize(100, 100), first, least, screen), least);
    EXPECT_EQ(WindowSizeToOpen(QSize(90000, 600), first, least, screen), QSize(1280, 600));
    EXPECT_EQ(WindowSizeToOpen(QSize(800, 600), first, least, QSize(300, 300)), least)
        << "a screen smaller than the window still shows all of it";
}

// An older version opened at the least size and saved it: that size opens as saved, and
// only a window with no size stored opens at the first size, as high as the screen's room
// lets it.
TEST(WindowSize, TheFirstSizeWhenNoneIsSavedWithinTheScreen) {
    const QSize first(446, 670), least(446, 430);
    EXPECT_EQ(WindowSizeToOpen(least, first, least, QSize(1280, 1000)), least);
    EXPECT_EQ(WindowSizeToOpen(std::nullopt, first, least, QSize(1280, 600)), QSize(446, 600));
    EXPECT_EQ(WindowSizeToOpen(std::nullopt, first, least, QSize(300, 300)), least);
}

struct CreationCase {
    const char* what;
    std::map<QString, QString> stored;
    bool centred;
    QPoint position;
    int mode;
};

TEST(CreationReads, PositionFlagsAndPage) {
    const CreationCase cases[] = {
        {"empty store", {}, true, {}, 0},
        {"PosWrite without a position", {{"poswrite", "1"}}, true, {}, 0},
        {"both read defaults stored",
         {{"poswrite", "1"}, {"f1left", "-454"}, {"f1top", "-400"}},
         true,
         {},
         0},
        {"one default only",
         {{"poswrite", "1"}, {"f1left", "-454"}, {"f1top", "20"}},
         false,
         {0, 20},
         0},
        {"saved position",
         {{"poswrite", "1"}, {"f1left", "300"}, {"f1top", "200"}},
         false,
         {300, 200},
         0},
        {"position without PosWrite", {{"f1left", "300"}, {"f1top", "200"}}, true, {}, 0},
        {"Mode keeps its low byte", {{"mode", "257"}}, true, {}, 1},
        {"Mode of no page shows the first", {{"mode", "7"}}, true, {}, 0},
        {"Mode 3", {{"mode", "3"}}, true, {}, 3},
    };
    for (const auto& c : cases) {
        FakeStoreData data;
        data.values = c.stored;
        CreationSettings settings;
        ReadCreationSettings(FakeOptionStore::Opener(data), settings);
        EXPECT_EQ(!settings.position.has_value(), c.centred) << c.what;
        if (settings.position) {
            EXPECT_EQ(*settings.position, c.position) << c.what;
        }
        EXPECT_EQ(settings.mode, c.mode) << c.what;
        EXPECT_EQ(data.opens, 2) << c.what;
    }
}

TEST(CreationReads, FlagsFollowTheStore) {
    FakeStoreData data;
    data.values = {{"regwrite", "2"}, {"lastwrite", "1"}, {"poswrite", "0"}};
    CreationSettings settings;
    ReadCreationSettings(FakeOptionStore::Opener(data), settings);
    EXPECT_TRUE(settings.flags.RegWrite);
    EXPECT_TRUE(settings.flags.LastWrite);
    EXPECT_FALSE(settings.flags.PosWrite);
}

TEST(CreationReads, AWrongTypeStopsAtThatValue) {
    FakeStoreData data;
    data.values = {{"poswrite", "1"}, {"lastwrite", "1"}, {"mode", "2"}};
    data.wrongType = {"regwrite"};
    CreationSettings settings;
    EXPECT_THROW(ReadCreationSettings(FakeOptionStore::Opener(data), settings), PlatformError);
    EXPECT_TRUE(settings.flags.PosWrite) << "read before the failure";
    EXPECT_FALSE(settings.flags.LastWrite) << "not read after it";
    EXPECT_EQ(settings.mode, 0);
}

TEST(WindowPlacement, SavedPlaceUnlessNoScreenShowsIt) {
    const QRect screen(0, 0, 1280, 1024);
    const std::vector<QRect> screens{screen};
    const QSize window(446, 354);
    EXPECT_EQ(PlaceWindow(std::nullopt, window, screen, screens), QPoint(417, 335));
    EXPECT_EQ(PlaceWindow(QPoint(1200, 900), window, screen, screens), QPoint(1200, 900))
        << "partly past the right and bottom edges is kept";
    EXPECT_EQ(PlaceWindow(QPoint(5000, 100), window, screen, screens), QPoint(417, 335))
        << "entirely off every screen is centred";
    EXPECT_EQ(PlaceWindow(std::nullopt, QSize(2000, 2000), screen, screens), QPoint(0, 0))
        << "a window larger than the screen starts at 0";
}

TEST(WindowPlacement, PlacesAtTheEndsOfTheIntRangeAreCentredWithoutOverflow) {
    const QRect screen(0, 0, 1280, 1024);
    const QRect left(-1280, 0, 1280, 1024);
    const std::vector<QRect> screens{screen, left};
    const QSize window(446, 354);
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        QPoint saved;
        QPoint placed;
    } cases[] = {
        {{kMax, 100}, {417, 335}},
        {{100, kMax}, {417, 335}},
        {{kMax, kMax}, {417, 335}},
        {{kMax - 445, 100}, {417, 335}},  // its far edge is the last int: still off-screen
        {{kMin, 100}, {417, 335}},
        {{100, kMin}, {417, 335}},
        {{-1000, 100}, {-1000, 100}},  // on the screen to the left
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlaceWindow(c.saved, window, screen, screens), c.placed)
            << c.saved.x() << "," << c.saved.y();
    }
}

TEST(LoadableValues, OutOfFieldValuesLoadAsFactoryValues) {
    const struct {
        SymbolKind kind;
        std::string_view field;
        int stored;
        int loaded;
    } cases[] = {
        {SymbolKind::J, "LMg", 5, 5},      // below the spinner's range: loaded unchanged
        {SymbolKind::J, "LMg", 255, 255},  // the largest byte
        {SymbolKind::J, "LMg", 300, 11},   // no byte: factory value
        {SymbolKind::J, "LMg", -1, 11},    //
        {SymbolKind::S, "LMg", 300, 7},    // the factory value of its own kind
        {SymbolKind::I, "CopyRate", 1, 1},     {SymbolKind::I, "CopyRate", 500, 500},
        {SymbolKind::I, "CopyRate", 0, 100},   {SymbolKind::I, "CopyRate", -5, 100},
        {SymbolKind::I, "CopyRate", 501, 100}, {SymbolKind::E, "Fr", 0, 0},
        {SymbolKind::E, "Fr", 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadableOptionValue(c.kind, OptionOf(c.kind, c.field), c.stored), c.loaded)
            << Kind(c.kind).letter << c.field << " " << c.stored;
    }
}

TEST(OptionValues, FiftySixNamedByKindLetterAndField) {
    std::vector<QString> names;
    for (SymbolKind kind : kAllKinds) {
        for (const OptionDescription& option : OptionsOf(kind)) {
            names.push_back(ValueNameOf(kind, option));
        }
    }
    EXPECT_EQ(names, OptionNamesInCloseOrder());
}

}  // namespace
}  // namespace zelba
