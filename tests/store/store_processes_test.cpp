// Other programs sharing the store: a writer killed at any moment, and copies
// that write at the same time. The writer is tests/store/store_writer.cpp.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include "store/settings_store.h"
#include "store/store_sandbox.h"
#include "store/store_value_names.h"

extern char** environ;

namespace zelba {
namespace {

using testing::GenerationValue;
using testing::kStoreValueNames;
using testing::StoreSandbox;

constexpr int kValueCount = static_cast<int>(kStoreValueNames.size());

// A store_writer run with its standard output on a pipe.
class Writer {
  public:
    explicit Writer(const std::vector<std::string>& args) {
        int pipeEnds[2];
        EXPECT_EQ(pipe(pipeEnds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        std::vector<char*> argv{const_cast<char*>(ZELBA_STORE_WRITER_PATH)};
        for (const auto& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        EXPECT_EQ(
            posix_spawn(&pid_, ZELBA_STORE_WRITER_PATH, &actions, nullptr, argv.data(), environ),
            0);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        output_ = pipeEnds[0];
    }
    ~Writer() {
        if (pid_ > 0) {
            Kill();
        }
        close(output_);
    }

    // Waits for the line the writer prints after its first complete write.
    bool WaitUntilReady() const {
        pollfd ready{output_, POLLIN, 0};
        char byte;
        return poll(&ready, 1, 10'000) == 1 && read(output_, &byte, 1) == 1;
    }

    void Kill() {
        kill(pid_, SIGKILL);
        Wait();
    }

    // The exit status, or nothing when the writer did not exit by itself.
    std::optional<int> Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
    }

    // As Wait, but a writer still running after `limit` counts as stuck: it is
    // killed and gives nothing.
    std::optional<int> WaitAtMost(std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Kill();
        return std::nullopt;
    }

  private:
    pid_t pid_ = 0;
    int output_ = -1;
};

// The section file as it lies on disk, checked line by line: the group line,
// then "Name=integer" lines. Fails the test on anything else.
std::map<QByteArray, int> ParseSectionFile(const QByteArray& content) {
    std::map<QByteArray, int> values;
    EXPECT_TRUE(content.isEmpty() || content.endsWith('\n')) << "cut-off file:\n" << content.data();
    QList<QByteArray> lines = content.split('\n');
    lines.removeLast();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == 0) {
            EXPECT_EQ(lines[i], "[General]");
            continue;
        }
        const auto equals = lines[i].indexOf('=');
        bool isNumber = false;
        const int value = lines[i].mid(equals + 1).toInt(&isNumber);
        EXPECT_TRUE(equals > 0 && isNumber) << "bad line: " << lines[i].data();
        values[lines[i].left(equals)] = value;
    }
    return values;
}

// Each file of a folder with its size and content, to show what a writer left.
std::string FolderListing(const QString& folder) {
    std::string listing;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile content(file.absoluteFilePath());
        const QByteArray head = content.open(QIODevice::ReadOnly) ? content.read(80) : "?";
        listing += QString("%1 (%2 bytes): ").arg(file.fileName()).arg(file.size()).toStdString() +
                   head.simplified().toStdString() + "\n";
    }
    return listing;
}

using SharedStore = StoreSandbox;

TEST_F(SharedStore, AWriterKilledAtAnyMomentLeavesEveryValueOldOrNew) {
    constexpr int kKills = 70;
    std::vector<int> current(kValueCount);
    {
        SettingsStore store;
        for (int i = 0; i < kValueCount; ++i) {
            current[i] = GenerationValue(0, i);
            store.WriteInteger(kStoreSection, kStoreValueNames[i], current[i]);
        }
        store.Close();
    }

    std::mt19937 random(20240601);
    int replaced = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        // This run writes generation a, b, a, b … over the values of the last run.
        const int a = 2 * kill - 1;
        const int b = 2 * kill;
        // QSettings keeps what it last read of a file for as long as the
        // file's size and modification time stay the same, and the file
        // system stamps times on a clock that ticks every few milliseconds.
        // A writer started at once could replace the file with one of the
        // same size within the tick of the file last read here, and this
        // process would read back its old copy; let the tick pass first.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Writer writer({"cycle", std::to_string(a), std::to_string(b)});
        // Half the kills may land while the writer starts or writes for the
        // first time, half in a later write.
        const bool afterFirstWrite = kill % 2 == 0;
        if (afterFirstWrite) {
            ASSERT_TRUE(writer.WaitUntilReady()) << "the writer is stuck; the key folder holds\n"
                                                 << FolderListing(KeyFolder());
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 8000));
        writer.Kill();

        const auto values = ParseSectionFile(ReadSectionFile());
        ASSERT_EQ(static_cast<int>(values.size()), kValueCount) << "after kill " << kill;
        std::optional<int> generation;  // of the first value: the rest must match it
        SettingsStore store;
        for (int i = 0; i < kValueCount; ++i) {
            const int value = values.at(kStoreValueNames[i]);
            EXPECT_EQ(store.ReadInteger(kStoreSection, kStoreValueNames[i], -1), value);
            const bool isOld = value == current[i];
            const bool isNew = value == GenerationValue(a, i) || value == GenerationValue(b, i);
            ASSERT_TRUE(isOld || isNew) << kStoreValueNames[i] << " = " << value;
            if (!generation) {
                generation = value / 100;
            }
            EXPECT_EQ(value / 100, *generation) << "the file mixes two writes";
            current[i] = value;
        }
        if (*generation >= a) {
            ++replaced;
        }
        if (afterFirstWrite) {
            EXPECT_GE(*generation, a) << "a completed write was lost";
        }
    }
    // Every kill after a first write found new values; the rest may or may not.
    EXPECT_GE(replaced, kKills / 2);
}

TEST_F(SharedStore, EmptyLocksLeftByAKilledWriterDoNotHoldUpTheNextOne) {
    // A writer killed between creating a lock file and filling it in leaves it
    // empty; QSettings alone would wait half a minute for it. The second lock
    // guards the removal of a lock left behind.
    const std::vector<std::vector<QString>> leftBehind{
        {".lock"},
        {".lock", ".lock.rmlock"},
    };
    for (const auto& suffixes : leftBehind) {
        WriteSectionFile("[General]\nMode=1\n");
        for (const QString& suffix : suffixes) {
            QFile lock(SectionFile() + suffix);
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            // Left a few seconds ago: long before any writer would hold a
            // lock, well within the half minute QSettings waits.
            ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-5),
                                         QFileDevice::FileModificationTime));
        }

        Writer next({"write", "1", "Mode=2"});
        EXPECT_EQ(next.WaitAtMost(std::chrono::seconds(15)), 0)
            << "the writer is stuck behind " << suffixes.size() << " lock(s)";
        EXPECT_EQ(ParseSectionFile(ReadSectionFile()), (std::map<QByteArray, int>{{"Mode", 2}}));
    }
}

TEST_F(SharedStore, AWriteAtCloseKeepsWhatAnotherCopyStoredMeanwhile) {
    {
        SettingsStore store;
        store.WriteInteger(kStoreSection, "Mode", 1);
        store.Close();
    }
    SettingsStore store;  // this copy has read the store ...
    EXPECT_EQ(store.ReadInteger(kStoreSection, "Mode", 0), 1);
    // ... when another copy, finding it through XDG_CONFIG_HOME, writes its values,
    Writer other({"write", "1", "SBh=11", "SLMg=12", "Mode=2"});
    ASSERT_EQ(other.Wait(), 0);
    // ... and then it writes its own at its close.
    store.WriteInteger(kStoreSection, "JBh", 5);
    store.Close();

    const auto values = ParseSectionFile(ReadSectionFile());
    EXPECT_EQ(values,
              (std::map<QByteArray, int>{{"Mode", 2}, {"SBh", 11}, {"SLMg", 12}, {"JBh", 5}}));
}

TEST_F(SharedStore, CopiesWritingAtTheSameTimeKeepEachOthersValues) {
    constexpr int kRounds = 25;
    Writer jan({"write", std::to_string(kRounds), "JBh=1", "JLMg=2", "JRMg=3"});
    Writer itf({"write", std::to_string(kRounds), "IBh=4", "ILMg=5", "IRMg=6"});
    EXPECT_EQ(jan.Wait(), 0);
    EXPECT_EQ(itf.Wait(), 0);

    const auto values = ParseSectionFile(ReadSectionFile());
    EXPECT_EQ(values,
              (std::map<QByteArray, int>{
                  {"JBh", 1}, {"JLMg", 2}, {"JRMg", 3}, {"IBh", 4}, {"ILMg", 5}, {"IRMg", 6}}));
    EXPECT_FALSE(QFileInfo::exists(SectionFile() + ".lock"));
}

}  // namespace
}  // namespace zelba
