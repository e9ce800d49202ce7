#include <gtest/gtest.h>

#include <vector>

#include "encoding/platform_error.h"
#include "render/symbol_options.h"
#include "settings/fake_option_store.h"
#include "settings/window_settings.h"

namespace zelba {
namespace {

using testing_support::FakeOptionStore;
using testing_support::FakeStoreData;

QString Name(const OptionEntry& entry) {
    return QString::fromUtf8(entry.valueName.data(), entry.valueName.size());
}

// Every option's value name in the order the close writes them.
std::vector<QString> OptionNamesInCloseOrder() {
    std::vector<QString> names;
    for (SymbolKind kind : kAllKinds) {
        for (std::string_view field : CloseWriteOrder(kind)) {
            names.push_back(Name(FindOption(kind, field)));
        }
    }
    return names;
}

std::vector<QString> Concat(std::initializer_list<std::vector<QString>> parts) {
    std::vector<QString> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

constexpr QPoint kAnywhere{100, 50};

TEST(CloseWrites, FactoryModeWritesEveryFactoryValueAndNoPosition) {
    FakeStoreData data;
    FakeOptionStore store(data);
    WriteCloseSettings(store, StartupFlags{}, 2, kAnywhere, [](const OptionEntry&) { return 99; });
    EXPECT_EQ(data.writes,
              Concat({{"PosWrite", "Mode"}, OptionNamesInCloseOrder(), {"RegWrite", "LastWrite"}}));
    EXPECT_EQ(data.writes.size(), 50u);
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
    WriteCloseSettings(store, StartupFlags{false, true, false}, 3, kAnywhere,
                       [](const OptionEntry&) { return 99; });
    EXPECT_EQ(data.writes, (std::vector<QString>{"PosWrite", "Mode", "RegWrite", "LastWrite"}));
    EXPECT_EQ(data.text("Mode"), "0");
    EXPECT_EQ(data.text("RegWrite"), "1");
    EXPECT_EQ(data.text("LastWrite"), "0");
}

TEST(CloseWrites, SettingsAtExitModeWritesTheCurrentValuesAndPage) {
    FakeStoreData data;
    FakeOptionStore store(data);
    // RegWrite false with LastWrite true is still the settings-at-exit mode.
    WriteCloseSettings(store, StartupFlags{false, false, true}, 2, kAnywhere,
                       [](const OptionEntry& e) { return e.type == OptionType::Bool ? 0 : 42; });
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
                       [](const OptionEntry&) { return 0; });
    EXPECT_EQ(data.writes.front(), "F1Left");
    EXPECT_EQ(data.text("F1Left"), "0");
    EXPECT_EQ(data.text("F1Top"), "2000") << "past the bottom edge is kept";
    EXPECT_EQ(data.text("PosWrite"), "1");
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

TEST(LoadableValues, OutOfFieldValuesLoadAsFactoryValues) {
    const OptionEntry& lmg = FindOption(SymbolKind::J, "LMg");
    const OptionEntry& rate = FindOption(SymbolKind::I, "CopyRate");
    const OptionEntry& fr = FindOption(SymbolKind::E, "Fr");
    const struct {
        const OptionEntry& entry;
        int stored;
        int loaded;
    } cases[] = {
        {lmg, 5, 5},      // below the spinner's range: loaded unchanged
        {lmg, 255, 255},  // the largest byte
        {lmg, 300, 11},   // no byte: factory value
        {lmg, -1, 11},   {rate, 1, 1},     {rate, 500, 500}, {rate, 0, 100},
        {rate, -5, 100}, {rate, 501, 100}, {fr, 0, 0},       {fr, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadableOptionValue(c.entry, c.stored), c.loaded)
            << c.entry.valueName << " " << c.stored;
    }
}

TEST(OptionTableContents, AgreesWithTheOptionFieldsOnFactoryValueAndType) {
    for (const OptionEntry& entry : OptionTable()) {
        const OptionField* field = FindOptionField(entry.kind, entry.field);
        ASSERT_NE(field, nullptr) << entry.valueName;
        EXPECT_EQ(entry.factory, field->get(FactoryOptions(entry.kind))) << entry.valueName;
        EXPECT_EQ(entry.type, field->type) << entry.valueName;
    }
}

TEST(OptionTableContents, FortySixValuesWithTheirFactoryValues) {
    EXPECT_EQ(OptionTable().size(), 46u);
    EXPECT_EQ(OptionsOf(SymbolKind::J).size(), 11u);
    EXPECT_EQ(OptionsOf(SymbolKind::E).size(), 12u);
    for (SymbolKind kind : kAllKinds) {
        EXPECT_EQ(CloseWriteOrder(kind).size(), OptionsOf(kind).size());
        EXPECT_EQ(DialogWriteOrder(kind).size(), OptionsOf(kind).size());
        for (const auto& entry : OptionsOf(kind)) {
            EXPECT_EQ(entry.valueName,
                      std::string(1, Kind(kind).letter) + std::string(entry.field));
        }
    }
}

}  // namespace
}  // namespace zelba
