// The store on its Linux backing: the file <config home>/Quorvik/Zelba.conf,
// crafted by hand where a test needs content the program would never write.

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <set>
#include <string>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/platform_error.h"
#include "store/settings_store.h"
#include "store/store_sandbox.h"
#include "store/store_value_names.h"

namespace zelba {
namespace {

using testing::ErrorOf;
using testing::kStoreValueNames;
using testing::StoreSandbox;

constexpr std::string_view kZelba = kStoreSection;

using StoreLayout = StoreSandbox;

TEST_F(StoreLayout, OpeningCreatesTheKeyFolderButNoSection) {
    SettingsStore store;
    EXPECT_TRUE(QFileInfo(KeyFolder()).isDir());
    EXPECT_FALSE(QFileInfo::exists(SectionFile()));
    EXPECT_FALSE(store.KeyExists(kZelba));
    EXPECT_EQ(store.ReadInteger(kZelba, "F1Left", -454), -454);
    EXPECT_TRUE(store.ReadBool(kZelba, "JRBtn", true));
    store.Close();
    EXPECT_FALSE(QFileInfo::exists(SectionFile())) << "a store only read is not created";
}

TEST_F(StoreLayout, IntegersAreStoredAsDecimalTextAndBooleansAsOneAndZero) {
    {
        SettingsStore store;
        store.WriteInteger(kZelba, "JBh", 42);
        store.WriteInteger(kZelba, "F1Left", -454);
        store.WriteInteger(kZelba, "JCopyRate", INT_MAX);
        store.WriteInteger(kZelba, "SCopyRate", INT_MIN);
        store.WriteBool(kZelba, "JRBtn", true);
        store.WriteBool(kZelba, "JChar", false);
        store.Close();
    }
    EXPECT_TRUE(ReadSectionFile().startsWith("[General]\n") && ReadSectionFile().endsWith('\n'));
    EXPECT_EQ(SectionLines(),
              (std::set<std::string>{"[General]", "JBh=42", "F1Left=-454", "JCopyRate=2147483647",
                                     "SCopyRate=-2147483648", "JRBtn=1", "JChar=0", ""}));

    SettingsStore store;
    EXPECT_TRUE(store.KeyExists(kZelba));
    EXPECT_EQ(store.ReadInteger(kZelba, "JBh", 0), 42);
    EXPECT_EQ(store.ReadInteger(kZelba, "F1Left", 0), -454);
    EXPECT_EQ(store.ReadInteger(kZelba, "JCopyRate", 0), INT_MAX);
    EXPECT_EQ(store.ReadInteger(kZelba, "SCopyRate", 0), INT_MIN);
    EXPECT_TRUE(store.ReadBool(kZelba, "JRBtn", false));
    EXPECT_FALSE(store.ReadBool(kZelba, "JChar", true));
}

TEST_F(StoreLayout, ReadsSeeTheWritesOfTheSameOpening) {
    SettingsStore store;
    store.WriteInteger(kZelba, "Mode", 3);
    EXPECT_EQ(store.ReadInteger(kZelba, "Mode", 0), 3);
    EXPECT_TRUE(store.KeyExists(kZelba));
}

struct TextCase {
    const char* line;  // the value line as the file holds it
    std::int32_t integer;
    bool boolean;
};

TEST_F(StoreLayout, StoredTextsReadAsTheirWholeNumberOrTheDefault) {
    // Integer read with the default 77, boolean read with the default true.
    const TextCase cases[] = {
        {"JBh=42", 42, true},         {"JBh=0", 0, false},
        {"JBh=2", 2, true},           {"JBh=-1", -1, true},
        {"JBh=\"  $ff\"", 255, true}, {"JBh=0x10", 16, true},
        {"JBh=$FFFFFFFF", -1, true},  {"JBh=257", 257, true},
        {"JBh=42\\0junk", 42, true},  // the text ends at its first zero character
        {"JBh=\\0", 77, true},        {"JBh=", 77, true},
        {"JBh=true", 77, true},       {"JBh=1.5", 77, true},
        {"JBh=\"5 \"", 77, true},     {"JBh=2147483648", 77, true},
        {"JBh=-$10", 77, true},       {"JBh=\xef\xbc\x95", 77, true},
        {"OtherName=5", 77, true},
    };
    for (const auto& c : cases) {
        WriteSectionFile(QByteArray("[General]\n") + c.line + "\n");
        SettingsStore store;
        EXPECT_EQ(store.ReadInteger(kZelba, "JBh", 77), c.integer) << c.line;
        EXPECT_EQ(store.ReadBool(kZelba, "JBh", true), c.boolean) << c.line;
    }
}

TEST_F(StoreLayout, ValueNamesAreReadWithoutRegardToCase) {
    WriteSectionFile("[General]\njbh=5\nMODE=2\n");
    SettingsStore store;
    EXPECT_EQ(store.ReadInteger(kZelba, "JBh", 0), 5);
    EXPECT_EQ(store.ReadInteger(kZelba, "JBH", 0), 5);
    EXPECT_EQ(store.ReadInteger(kZelba, "Mode", 0), 2);
    EXPECT_TRUE(store.KeyExists("zelba"));
}

TEST_F(StoreLayout, AWriteReplacesTheValueWhateverItsCaseOrType) {
    WriteSectionFile("[General]\njbh=5\nJBH=6\nJBh=@ByteArray(7)\nMode=1, 2\nSBh=9\n");
    {
        SettingsStore store;
        store.WriteInteger(kZelba, "JBh", 8);
        store.WriteBool(kZelba, "mode", true);
        EXPECT_EQ(store.ReadInteger(kZelba, "jBh", 0), 8);
        store.Close();
    }
    EXPECT_EQ(SectionLines(), (std::set<std::string>{"[General]", "SBh=9", "JBh=8", "mode=1", ""}));

    SettingsStore store;
    EXPECT_EQ(store.ReadInteger(kZelba, "JBH", 0), 8);
    EXPECT_EQ(store.ReadInteger(kZelba, "Mode", 0), 1);
}

TEST_F(StoreLayout, AValueHeldAsAnythingButTextFailsTheRead) {
    const char* const lines[] = {
        "JBh=@ByteArray(42)",  // a byte array
        "JBh=4, 2",            // a list
        "JBh=@Point(4 2)",     // another typed value
        "JBh=@Invalid()",      //
    };
    for (const char* line : lines) {
        WriteSectionFile(QByteArray("[General]\nSBh=3\n") + line + "\n");
        SettingsStore store;
        EXPECT_EQ(ErrorOf([&] { store.ReadInteger(kZelba, "JBh", 0); }),
                  "'JBh' のデータ型が不正です")
            << line;
        EXPECT_EQ(ErrorOf([&] { store.ReadBool(kZelba, "jbh", false); }),
                  "'jbh' のデータ型が不正です")
            << line;
        EXPECT_EQ(store.ReadInteger(kZelba, "SBh", 0), 3) << "other values stay readable";
    }
}

struct DamagedCase {
    const char* name;
    QByteArray content;
};

QByteArray BinaryGarbage() {
    // Every byte but '=', so no line can be taken for a value.
    QByteArray bytes;
    for (int round = 0; round < 8; ++round) {
        for (int b = 0; b < 256; ++b) {
            if (b != '=') {
                bytes.append(static_cast<char>((b * 37 + round * 11) & 0xFF));
            }
        }
    }
    return bytes.replace('=', '#');
}

TEST_F(StoreLayout, DamagedContentGivesDefaultsAndIsReplacedByTheNextWrite) {
    const DamagedCase cases[] = {
        {"binary garbage", BinaryGarbage()},
        {"zero bytes", QByteArray(4096, '\0')},
        {"section header cut off", "[Gene"},
        {"value name cut off", "[General]\nJB"},
        {"UTF-16 text", QByteArray("\xff\xfe[\0G\0e\0n\0]\0\n\0J\0B\0h\0", 20)},
        {"a PNG picture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01", 21)},
    };
    for (const auto& c : cases) {
        WriteSectionFile(c.content);
        {
            SettingsStore store;
            EXPECT_TRUE(store.KeyExists(kZelba)) << c.name;
            for (const char* name : kStoreValueNames) {
                EXPECT_EQ(store.ReadInteger(kZelba, name, -7), -7) << c.name << ": " << name;
            }
            store.WriteInteger(kZelba, "Mode", 2);
            EXPECT_EQ(ErrorOf([&] { store.Close(); }), "") << c.name;
        }
        SettingsStore store;
        EXPECT_EQ(store.ReadInteger(kZelba, "Mode", 0), 2) << c.name;
        EXPECT_TRUE(ReadSectionFile().contains("Mode=2\n")) << c.name;
    }
}

TEST_F(StoreLayout, ACutOffFileKeepsTheValuesBeforeTheCut) {
    WriteSectionFile("[General]\nJBh=40\nSBh=5");
    SettingsStore store;
    EXPECT_EQ(store.ReadInteger(kZelba, "JBh", 0), 40);
    EXPECT_EQ(store.ReadInteger(kZelba, "SBh", 0), 5);
    EXPECT_EQ(store.ReadInteger(kZelba, "IBh", 30), 30);
}

TEST_F(StoreLayout, EraseRemovesTheSectionAndLeavesTheKeyFolder) {
    WriteSectionFile("[General]\nJBh=40\nMode=1\n\n[Subsection]\nValue=3\n");
    {
        SettingsStore store;
        store.WriteInteger(kZelba, "SBh", 12);  // written by this opening, erased too
        ASSERT_TRUE(store.KeyExists(kZelba));
        store.EraseSection(kZelba);
        EXPECT_FALSE(store.KeyExists(kZelba));
        EXPECT_EQ(store.ReadInteger(kZelba, "JBh", 60), 60);
        EXPECT_EQ(ErrorOf([&] { store.Close(); }), "");
    }
    EXPECT_FALSE(QFileInfo::exists(SectionFile())) << "closing must not bring the file back";
    EXPECT_TRUE(QFileInfo(KeyFolder()).isDir());
    EXPECT_TRUE(
        QDir(KeyFolder())
            .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

    SettingsStore store;
    EXPECT_FALSE(store.KeyExists(kZelba));
    EXPECT_EQ(store.ReadInteger(kZelba, "Mode", 0), 0);
}

TEST_F(StoreLayout, AnEmptySectionStillExists) {
    WriteSectionFile("");
    SettingsStore store;
    EXPECT_TRUE(store.KeyExists(kZelba));
    EXPECT_EQ(store.ReadInteger(kZelba, "Mode", 0), 0);
}

TEST_F(StoreLayout, TwoOpeningsKeepEachOthersValues) {
    SettingsStore first;
    EXPECT_EQ(first.ReadInteger(kZelba, "Mode", 0), 0);
    {
        SettingsStore second;
        second.WriteInteger(kZelba, "SBh", 61);
        second.Close();
    }
    first.WriteInteger(kZelba, "JBh", 62);
    first.Close();

    SettingsStore store;
    EXPECT_EQ(store.ReadInteger(kZelba, "SBh", 0), 61);
    EXPECT_EQ(store.ReadInteger(kZelba, "JBh", 0), 62);
}

// How many times the file is opened while `action` runs, as inotify sees it.
template <typename Action>
int OpeningsOf(const QString& file, Action action) {
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    EXPECT_GE(inotify_add_watch(watch, QFile::encodeName(file).constData(), IN_OPEN), 0);
    action();
    int openings = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = read(watch, events, sizeof events)) > 0;)
        openings += int(got / ssize_t(sizeof(inotify_event)));
    close(watch);
    return openings;
}

// The window opens the store several times at start: a large file is read once for all
// of them, yet every change to it, by this program or another, is seen by the next one.
TEST_F(StoreLayout, AnUnchangedFileIsReadOnceForManyOpenings) {
    QByteArray large = "[General]\nMode=1\n";
    for (int i = 0; i < 5000; ++i)
        large += "Other" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    WriteSectionFile(large);
    EXPECT_EQ(OpeningsOf(SectionFile(),
                         [] {
                             for (int opening = 0; opening < 3; ++opening) {
                                 SettingsStore store;
                                 EXPECT_EQ(store.ReadInteger(kZelba, "Mode", 0), 1);
                             }
                         }),
              1);
    QByteArray content = "[General]\nMode=1\nOther=1\n";
    WriteSectionFile(content);
    EXPECT_EQ(SettingsStore().ReadInteger(kZelba, "Mode", 0), 1);
    // Changed by another program in place, to the same size.
    content.replace("Mode=1", "Mode=2");
    WriteSectionFile(content);
    EXPECT_EQ(SettingsStore().ReadInteger(kZelba, "Mode", 0), 2);
    // Changed by this program.
    {
        SettingsStore store;
        store.WriteInteger(kZelba, "Mode", 3);
        store.Close();
    }
    EXPECT_EQ(SettingsStore().ReadInteger(kZelba, "Mode", 0), 3);
    // Removed.
    QFile::remove(SectionFile());
    EXPECT_EQ(SettingsStore().ReadInteger(kZelba, "Mode", 0), 0);
}

using StoreWriteFailure = StoreSandbox;

TEST_F(StoreWriteFailure, AFileWhereTheKeyFolderBelongsStopsTheFirstWrite) {
    BlockKeyFolder();
    SettingsStore store;  // opening stays silent
    EXPECT_EQ(store.ReadInteger(kZelba, "JBh", 60), 60);
    EXPECT_FALSE(store.KeyExists(kZelba));
    EXPECT_EQ(ErrorOf([&] { store.WriteInteger(kZelba, "PosWrite", 1); }),
              "キー Zelba の作成に失敗しました");
    EXPECT_EQ(ErrorOf([&] { store.WriteBool(kZelba, "PosWrite", true); }),
              "キー Zelba の作成に失敗しました");
    EXPECT_EQ(ErrorOf([&] { store.Close(); }), "");
    EXPECT_TRUE(QFileInfo(KeyFolder()).isFile());
}

TEST_F(StoreWriteFailure, AFolderWhereTheSectionFileBelongsStopsTheFirstWrite) {
    ASSERT_TRUE(QDir().mkpath(SectionFile()));
    SettingsStore store;
    EXPECT_EQ(store.ReadInteger(kZelba, "JBh", 60), 60);
    EXPECT_EQ(ErrorOf([&] { store.WriteInteger(kZelba, "JBh", 1); }), "'JBh' の設定に失敗しました");
}

TEST_F(StoreWriteFailure, AStoreThatCannotBeWrittenAtCloseNamesTheFirstValue) {
    // The failure hides behind an earlier one when the file read at the
    // opening was malformed; it must be reported all the same.
    const QByteArray contents[] = {"[General]\nJBh=1\n", "[General\nJBh=1\n"};
    for (const auto& content : contents) {
        WriteSectionFile(content);
        SettingsStore store;
        store.WriteInteger(kZelba, "Mode", 1);
        store.WriteInteger(kZelba, "JBh", 2);
        BlockKeyFolder();
        EXPECT_EQ(ErrorOf([&] { store.Close(); }), "'Mode' の設定に失敗しました") << content.data();
        QFile::remove(KeyFolder());
    }
}

TEST_F(StoreWriteFailure, AMalformedFileIsNoWriteFailure) {
    WriteSectionFile("[General\nJBh=1\n");
    SettingsStore store;
    store.WriteInteger(kZelba, "Mode", 1);
    EXPECT_EQ(ErrorOf([&] { store.Close(); }), "");
    EXPECT_TRUE(ReadSectionFile().contains("Mode=1\n"));
}

TEST_F(StoreWriteFailure, ClosingByTheDestructorReportsNothing) {
    SettingsStore store;
    store.WriteInteger(kZelba, "Mode", 1);
    BlockKeyFolder();
    // Leaving the scope runs the destructor, which must not throw.
}

}  // namespace
}  // namespace zelba
