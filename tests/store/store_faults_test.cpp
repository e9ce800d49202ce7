// The store on a failing machine: a full file system, a section path that is no regular
// file, and a store with very many names.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include <QDir>
#include <QFile>
#include <QStringList>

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

// Every value name written with the value of its index plus `base`, then closed.
std::string WriteAll(int base) {
    return ErrorOf([&] {
        SettingsStore store;
        int index = 0;
        for (const char* name : kStoreValueNames) {
            store.WriteInteger(kZelba, name, base + index++);
        }
        store.Close();
    });
}

// The store's folder on a small tmpfs of its own, filled to leave exactly the asked room.
class FullDisk : public StoreSandbox {
  protected:
    void SetUp() override {
        StoreSandbox::SetUp();
        if (geteuid() != 0)
            GTEST_SKIP() << "skipped: mounting a small tmpfs needs root (CI runs the tests as "
                            "root); not run as an ordinary user";
        ASSERT_TRUE(QDir().mkpath(KeyFolder()));
        folder_ = QFile::encodeName(KeyFolder()).toStdString();
        if (mount("zelba-test", folder_.c_str(), "tmpfs", 0, "size=256k,mode=0755") != 0)
            GTEST_SKIP() << "skipped: this machine refuses to mount a tmpfs here ("
                         << std::strerror(errno) << ")";
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_)
            umount2(folder_.c_str(), MNT_DETACH);
    }

    void LeaveFree(long free) {
        const std::string filler = folder_ + "/filler";
        FILE* file = std::fopen(filler.c_str(), "w");
        ASSERT_NE(file, nullptr);
        const std::string block(4096, 'x');
        long size = 0;
        while (std::fwrite(block.data(), 1, block.size(), file) == block.size() &&
               std::fflush(file) == 0)
            size += long(block.size());
        std::fclose(file);
        ASSERT_EQ(truncate(filler.c_str(), size - free), 0);
        struct statvfs status {};
        ASSERT_EQ(statvfs(folder_.c_str(), &status), 0);
        ASSERT_EQ(long(status.f_bavail * status.f_bsize), free);
    }

    QStringList Files() const {
        QStringList names =
            QDir(KeyFolder())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("filler"));
        return names;
    }

    std::string folder_;
    bool mounted_ = false;
};

TEST_F(FullDisk, TheCloseKeepsTheOldFileByteForByteAndReportsTheFailure) {
    for (const long free : {0L, 4096L}) {
        QFile::remove(KeyFolder() + "/filler");
        ASSERT_EQ(WriteAll(100), "");
        const QByteArray before = ReadSectionFile();
        ASSERT_TRUE(before.contains("Mode=146\n"));
        LeaveFree(free);

        EXPECT_EQ(WriteAll(200), "'JBh' の設定に失敗しました") << free << " bytes free";
        EXPECT_EQ(ReadSectionFile(), before) << free << " bytes free";
        EXPECT_EQ(Files(), QStringList{"Zelba.conf"}) << "no temporary or lock file is left";
        SettingsStore store;
        EXPECT_EQ(store.ReadInteger(kZelba, "SBh", 0), 111);
    }
}

TEST_F(FullDisk, TheFirstSaveOnAFullDiskLeavesNoFileBehind) {
    LeaveFree(0);
    EXPECT_EQ(WriteAll(100), "'JBh' の設定に失敗しました");
    EXPECT_TRUE(Files().isEmpty()) << Files().join(' ').toStdString();
}

TEST_F(FullDisk, EraseNeedsNoRoom) {
    ASSERT_EQ(WriteAll(100), "");
    LeaveFree(0);
    {
        SettingsStore store;
        ASSERT_TRUE(store.KeyExists(kZelba));
        store.EraseSection(kZelba);
        EXPECT_EQ(ErrorOf([&] { store.Close(); }), "");
    }
    EXPECT_TRUE(Files().isEmpty()) << Files().join(' ').toStdString();
}

// Runs `action` in a child process and tells whether it ended within the time; a child
// that blocks is killed.
bool EndsInTime(const std::function<int()>& action, int& status) {
    const pid_t child = fork();
    if (child == 0)
        _exit(action());
    for (int waited = 0; waited < 100; ++waited) {
        if (waitpid(child, &status, WNOHANG) == child)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return false;
}

using NotARegularFile = StoreSandbox;

TEST_F(NotARegularFile, AFifoNeverBlocksReadsAsEmptyAndFailsTheSave) {
    ASSERT_TRUE(QDir().mkpath(KeyFolder()));
    ASSERT_EQ(mkfifo(QFile::encodeName(SectionFile()).constData(), 0644), 0);
    int status = 0;
    ASSERT_TRUE(EndsInTime(
        [] {
            SettingsStore store;
            if (store.ReadInteger(kZelba, "JBh", 60) != 60 || store.KeyExists(kZelba))
                return 1;
            if (ErrorOf([&] { store.WriteInteger(kZelba, "JBh", 1); }) !=
                "'JBh' の設定に失敗しました")
                return 2;
            return 0;
        },
        status))
        << "the store blocked on the FIFO";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(SectionFile()).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO stays as it was";
}

TEST_F(NotARegularFile, AFifoPutInPlaceAfterTheOpeningFailsTheClose) {
    SettingsStore store;
    store.WriteInteger(kZelba, "Mode", 1);
    ASSERT_TRUE(QDir().mkpath(KeyFolder()));
    ASSERT_EQ(mkfifo(QFile::encodeName(SectionFile()).constData(), 0644), 0);
    int status = 0;
    ASSERT_TRUE(EndsInTime(
        [&] { return ErrorOf([&] { store.Close(); }) == "'Mode' の設定に失敗しました" ? 0 : 1; },
        status))
        << "the close blocked on the FIFO";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(NotARegularFile, AFolderReadsAsEmpty) {
    ASSERT_TRUE(QDir().mkpath(SectionFile()));
    SettingsStore store;
    EXPECT_FALSE(store.KeyExists(kZelba));
    EXPECT_EQ(store.ReadInteger(kZelba, "Mode", 3), 3);
}

using ManyNames = StoreSandbox;

TEST_F(ManyNames, AStoreWithManyOtherNamesReadsAndWritesRight) {
    constexpr int kExtra = 200000;
    QByteArray content = "[General]\n";
    content.reserve(kExtra * 16);
    for (int i = 0; i < kExtra; ++i)
        content += "Extra" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    content += "jbh=40\nSBH=41\nMode=2\n";
    WriteSectionFile(content);
    {
        SettingsStore store;
        EXPECT_EQ(store.ReadInteger(kZelba, "JBh", 0), 40);
        EXPECT_EQ(store.ReadInteger(kZelba, "SBh", 0), 41);
        EXPECT_EQ(store.ReadInteger(kZelba, "EXTRA123456", 0), 123456);
        for (const char* name : kStoreValueNames)
            store.WriteInteger(kZelba, name, 7);
        store.WriteInteger(kZelba, "Mode", 3);
        EXPECT_EQ(ErrorOf([&] { store.Close(); }), "");
    }
    SettingsStore store;
    EXPECT_EQ(store.ReadInteger(kZelba, "jbh", 0), 7);
    EXPECT_EQ(store.ReadInteger(kZelba, "Mode", 0), 3);
    EXPECT_EQ(store.ReadInteger(kZelba, "Extra0", -1), 0);
    EXPECT_EQ(store.ReadInteger(kZelba, "Extra199999", -1), 199999);
    EXPECT_EQ(ReadSectionFile().count("\n"), kExtra + qsizetype(kStoreValueNames.size()) + 1);
}

}  // namespace
}  // namespace zelba
