// Files written whole into the folder they were asked for, or nowhere: links in a batch
// folder refused, a named link followed, old files replaced whole with the permissions
// their owner gave them, and no temporary file (nor staging folder) outliving its writer.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "files/atomic_file.h"
#include "files/atomic_file_testing.h"
#include "files/termination_signals.h"
#include "support/ended_process.h"
#include "support/file_bytes.h"
#include "support/folder_names.h"
#include "support/temporary_folder.h"

namespace zelba {
namespace {

using testing::EndedPid;
using testing::ReadFile;
using testing::WriteText;

mode_t Mode(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode;
}

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The folder's names that are temporary: files being written or displaced, and a
// writer's staging folders.
std::vector<std::string> TemporaryNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& name : FileNames(folder)) {
        if (name.starts_with(kTemporaryFilePrefix))
            names.push_back(name);
    }
    return names;
}

// How a folder's writer replaces a file: in the folder itself where the writing thread
// lets the ending signals through, or through its staging folders and helper threads
// where it holds them back, as every thread of zelba-cli does (BlockTerminationSignals
// first in main).
enum class Replacing { InPlace, ThroughStaging };

const char* Label(Replacing way) {
    return way == Replacing::InPlace ? "in place" : "through staging folders";
}

// Runs `work` in a thread that replaces as WAY says, and waits for it.
void RunReplacing(Replacing way, const std::function<void()>& work) {
    std::thread([&] {
        if (way == Replacing::ThroughStaging)
            BlockTerminationSignals();
        work();
    }).join();
}

// Lets the writers' helpers remove the old files again when it goes, however the test
// ends.
struct RemovalsHeldBack {
    RemovalsHeldBack() { HoldBackDisplacedFileRemovals(true); }
    ~RemovalsHeldBack() { HoldBackDisplacedFileRemovals(false); }
    RemovalsHeldBack(const RemovalsHeldBack&) = delete;
    RemovalsHeldBack& operator=(const RemovalsHeldBack&) = delete;
};

TEST(AtomicFolderWriter, WritesEachFileWhole) {
    const TemporaryFolder folder;
    const AtomicFolderWriter writer(folder.path());
    const std::string bytes(3000, 'x');
    writer.Write("a.svg", bytes);
    writer.Write("ピクチャ 2.svg", "<svg/>\n");
    EXPECT_EQ(FileNames(folder.path()), (std::vector<std::string>{"a.svg", "ピクチャ 2.svg"}));
    EXPECT_EQ(ReadFile(folder / "a.svg"), bytes);
    EXPECT_EQ(ReadFile(folder / "ピクチャ 2.svg"), "<svg/>\n");
    EXPECT_EQ(Mode(folder / "a.svg") & 07777, NewFileMode());
}

// Each thread writes through a descriptor of its own: opened from the writer's folder, not
// its path, and never one that an earlier writer in the same thread opened.
TEST(AtomicFolderWriter, WritesIntoTheFolderItOpenedFromEveryThreadAfterItsPathIsTaken) {
    const TemporaryFolder root;
    ASSERT_EQ(mkdir((root / "out").c_str(), 0777), 0);
    {
        const AtomicFolderWriter writer(root / "out");
        writer.Write("before.svg", "<svg/>");
        ASSERT_EQ(rename((root / "out").c_str(), (root / "moved").c_str()), 0);
        ASSERT_EQ(mkdir((root / "out").c_str(), 0777), 0);
        writer.Write("after.svg", "<svg/>");
        std::thread([&] { writer.Write("other thread.svg", "<svg/>"); }).join();
    }
    EXPECT_EQ(FileNames(root / "moved"),
              (std::vector<std::string>{"after.svg", "before.svg", "other thread.svg"}));
    EXPECT_EQ(FileNames(root / "out"), std::vector<std::string>{});
    // The next writers of this thread, made where the last one stood, write into their
    // own folders.
    for (const char* folder : {"out", "moved"}) {
        const AtomicFolderWriter writer(root / folder);
        writer.Write(std::string("into ") + folder + ".svg", "<svg/>");
    }
    EXPECT_EQ(FileNames(root / "out"), std::vector<std::string>{"into out.svg"});
    EXPECT_EQ(FileNames(root / "moved"),
              (std::vector<std::string>{"after.svg", "before.svg", "into moved.svg",
                                        "other thread.svg"}));
}

TEST(AtomicFolderWriter, NeverFollowsALinkInItsFolder) {
    const struct {
        const char* label;
        const char* linkTarget;  // relative to the folder
    } cases[] = {
        {"a link to a file", "../outside/victim"},
        {"a dangling link", "../outside/made"},
        {"a link to a folder", "../outside"},
    };
    for (const auto& c : cases) {
        const TemporaryFolder root;
        ASSERT_EQ(mkdir((root / "out").c_str(), 0777), 0);
        ASSERT_EQ(mkdir((root / "outside").c_str(), 0777), 0);
        WriteText(root / "outside/victim", "precious");
        ASSERT_EQ(symlink(c.linkTarget, (root / "out/e.svg").c_str()), 0);
        const AtomicFolderWriter writer(root / "out");
        try {
            writer.Write("e.svg", "<svg/>");
            ADD_FAILURE() << c.label << " was written through";
        } catch (const NotARegularFileError& e) {
            EXPECT_EQ(std::string(e.what()), "cannot write '" + (root / "out/e.svg") +
                                                 "': it is a symbolic link, which is not followed")
                << c.label;
        }
        EXPECT_EQ(FileNames(root / "outside"), std::vector<std::string>{"victim"}) << c.label;
        EXPECT_EQ(ReadFile(root / "outside/victim"), "precious") << c.label;
        EXPECT_TRUE(S_ISLNK(Mode(root / "out/e.svg"))) << c.label;
        EXPECT_EQ(FileNames(root / "out"), std::vector<std::string>{"e.svg"}) << c.label;
    }
}

TEST(AtomicFolderWriter, RefusesAFifoAndAFolderByTheName) {
    const TemporaryFolder folder;
    ASSERT_EQ(mkfifo((folder / "pipe.svg").c_str(), 0666), 0);
    ASSERT_EQ(mkdir((folder / "dir.svg").c_str(), 0777), 0);
    const AtomicFolderWriter writer(folder.path());
    EXPECT_THROW(writer.Write("pipe.svg", "x"), NotARegularFileError);
    EXPECT_TRUE(S_ISFIFO(Mode(folder / "pipe.svg")));
    EXPECT_THROW(writer.Write("dir.svg", "x"), FileWriteError);
    EXPECT_TRUE(S_ISDIR(Mode(folder / "dir.svg")));
    EXPECT_EQ(FileNames(folder.path()), (std::vector<std::string>{"dir.svg", "pipe.svg"}));
}

// A folder's writer guesses from the last name it wrote whether the next one is missing,
// and writes a name it guesses missing before looking at it. Whatever the name stands
// for, the outcome is the same after a new name as after a replaced file: a link, a FIFO
// and a folder stay as they are, a file is replaced and a missing name made.
TEST(AtomicFolderWriter, TreatsEveryEntryAlikeAfterANewNameAndAfterAReplacedFile) {
    enum class Entry { Missing, File, LinkToFile, DanglingLink, Fifo, Folder };
    const struct {
        const char* label;
        Entry entry;
        bool written;  // else refused, the entry left as it was
    } cases[] = {
        {"a missing name", Entry::Missing, true},
        {"a file", Entry::File, true},
        {"a link to a file", Entry::LinkToFile, false},
        {"a dangling link", Entry::DanglingLink, false},
        {"a FIFO", Entry::Fifo, false},
        {"a folder", Entry::Folder, false},
    };
    for (const bool afterNewName : {true, false}) {
        for (const auto& c : cases) {
            const std::string label =
                std::string(c.label) + (afterNewName ? " after a new name" : " after a file");
            const TemporaryFolder root;
            const std::string out = root / "out";
            ASSERT_EQ(mkdir(out.c_str(), 0777), 0);
            WriteText(root / "victim", "precious");
            if (!afterNewName)
                WriteText(out + "/before.svg", "old");
            const std::string target = out + "/e.svg";
            switch (c.entry) {
                case Entry::Missing:
                    break;
                case Entry::File:
                    WriteText(target, "old");
                    break;
                case Entry::LinkToFile:
                    ASSERT_EQ(symlink("../victim", target.c_str()), 0);
                    break;
                case Entry::DanglingLink:
                    ASSERT_EQ(symlink("../made", target.c_str()), 0);
                    break;
                case Entry::Fifo:
                    ASSERT_EQ(mkfifo(target.c_str(), 0666), 0);
                    break;
                case Entry::Folder:
                    ASSERT_EQ(mkdir(target.c_str(), 0777), 0);
                    break;
            }
            const mode_t type = c.entry == Entry::Missing ? 0 : Mode(target) & S_IFMT;
            const AtomicFolderWriter writer(out);
            writer.Write("before.svg", "<svg/>");
            bool written = true;
            try {
                writer.Write("e.svg", "<svg id='e'/>");
            } catch (const FileWriteError&) {
                written = false;
            }
            writer.Finish();
            EXPECT_EQ(written, c.written) << label;
            if (c.written) {
                EXPECT_EQ(ReadFile(target), "<svg id='e'/>") << label;
            } else {
                EXPECT_EQ(Mode(target) & S_IFMT, type) << label;
            }
            EXPECT_EQ(ReadFile(out + "/before.svg"), "<svg/>") << label;
            EXPECT_EQ(FileNames(out), (std::vector<std::string>{"before.svg", "e.svg"})) << label;
            EXPECT_EQ(FileNames(root.path()), (std::vector<std::string>{"out", "victim"})) << label;
            EXPECT_EQ(ReadFile(root / "victim"), "precious") << label;
        }
    }
}

TEST(AtomicFolderWriter, NamesTheFileItCouldNotWrite) {
    const TemporaryFolder folder;
    const AtomicFolderWriter writer(folder.path());
    const std::string name = std::string(300, 'n') + ".svg";
    try {
        writer.Write(name, "bytes");
        ADD_FAILURE() << "a name longer than the file system allows was written";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot write '" + (folder / name) + "': File name too long");
    }
    EXPECT_TRUE(FileNames(folder.path()).empty());
    try {
        const AtomicFolderWriter missing(folder / "missing");
        ADD_FAILURE() << "a folder that does not exist was opened";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot write '" + (folder / "missing") + "': No such file or directory");
    }
}

// A picture's bytes that tell whether they were read whole: the name, the round, and a
// filler whose length and letter the round gives.
std::string Version(const std::string& name, int round) {
    return name + ' ' + std::to_string(round) + ' ' +
           std::string(std::size_t(500 + 1500 * (round % 4)), char('a' + round)) + '\n';
}

// The round whose whole version BYTES are, or -1 for bytes torn, empty or another's.
int RoundOf(const std::string& name, const std::string& bytes) {
    if (!bytes.starts_with(name + ' '))
        return -1;
    const int round = std::atoi(bytes.c_str() + name.size() + 1);
    return bytes == Version(name, round) ? round : -1;
}

// Writers in several threads replace their files again and again through one folder's
// writer while another thread reads them: every read finds a whole version, never none
// or a torn one, and once the writer is finished the folder holds the newest version of
// each file and no temporary name.
TEST(AtomicFolderWriter, ManyThreadsReplacingLeaveTheNewestFilesWholeAndNoTemporaryName) {
    constexpr int kThreads = 6, kFilesEach = 40, kRounds = 6;
    std::vector<std::string> names;
    for (int i = 0; i < kThreads * kFilesEach; ++i)
        names.push_back("p" + std::to_string(1000 + i) + ".svg");
    for (const Replacing way : {Replacing::InPlace, Replacing::ThroughStaging}) {
        const TemporaryFolder folder;
        std::atomic<bool> writing{true};
        std::atomic<int> reads{0}, badReads{0};
        {
            const AtomicFolderWriter writer(folder.path());
            for (const auto& name : names)
                writer.Write(name, Version(name, 0));
            std::thread reader([&] {
                while (writing.load()) {
                    for (const auto& name : names) {
                        ++reads;
                        if (RoundOf(name, ReadFile(folder / name)) < 0)
                            ++badReads;
                    }
                }
            });
            std::vector<std::thread> writers;
            for (int t = 0; t < kThreads; ++t) {
                writers.emplace_back([&, t] {
                    RunReplacing(way, [&] {
                        for (int round = 1; round <= kRounds; ++round) {
                            for (int i = 0; i < kFilesEach; ++i) {
                                const std::string& name = names[std::size_t(t * kFilesEach + i)];
                                writer.Write(name, Version(name, round));
                            }
                        }
                    });
                });
            }
            for (std::thread& thread : writers)
                thread.join();
            writing.store(false);
            reader.join();
            // Through staging folders, they stand until the writer is finished.
            EXPECT_EQ(TemporaryNames(folder.path()).empty(), way == Replacing::InPlace)
                << Label(way);
            writer.Finish();
            EXPECT_EQ(TemporaryNames(folder.path()), std::vector<std::string>{}) << Label(way);
            // A write after Finish makes its staging folders anew; the destructor removes
            // them.
            writer.Write(names[0], Version(names[0], kRounds + 1));
        }
        EXPECT_GT(reads.load(), 0) << Label(way);
        EXPECT_EQ(badReads.load(), 0) << Label(way);
        EXPECT_EQ(FileNames(folder.path()), names) << Label(way);
        for (const auto& name : names)
            EXPECT_EQ(ReadFile(folder / name),
                      Version(name, name == names[0] ? kRounds + 1 : kRounds))
                << name << " " << Label(way);
    }
}

// Old files whose removal is still pending when the writer is finished or destroyed are
// removed before it returns: no staging folder and no displaced file stays.
TEST(AtomicFolderWriter, RemovalsPendingAtItsEndLeaveNoTemporaryName) {
    constexpr int kFiles = 100;
    for (const bool destroyed : {false, true}) {
        const char* const label = destroyed ? "destroyed" : "finished";
        const TemporaryFolder folder;
        std::vector<std::string> names;
        for (int i = 0; i < kFiles; ++i)
            names.push_back("p" + std::to_string(100 + i) + ".svg");
        RunReplacing(Replacing::ThroughStaging, [&] {
            std::optional<AtomicFolderWriter> writer(std::in_place, folder.path());
            for (const auto& name : names)
                writer->Write(name, "old " + name);
            {
                const RemovalsHeldBack heldBack;
                for (const auto& name : names)
                    writer->Write(name, "new " + name);
                // Every old file waits in a staging folder, whole, for its removal.
                std::vector<std::string> displaced;
                for (const auto& staging : TemporaryNames(folder.path())) {
                    for (const auto& name : FileNames(folder / staging))
                        displaced.push_back(ReadFile(folder / (staging + '/' + name)));
                }
                std::sort(displaced.begin(), displaced.end());
                std::vector<std::string> old;
                for (const auto& name : names)
                    old.push_back("old " + name);
                EXPECT_EQ(displaced, old) << label;
                // Let go only while Finish or the destructor waits.
                std::thread letGo([] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    HoldBackDisplacedFileRemovals(false);
                });
                if (destroyed)
                    writer.reset();
                else
                    writer->Finish();
                letGo.join();
            }
            EXPECT_EQ(TemporaryNames(folder.path()), std::vector<std::string>{}) << label;
        });
        EXPECT_EQ(FileNames(folder.path()), names) << label;
        for (const auto& name : names)
            EXPECT_EQ(ReadFile(folder / name), "new " + name) << label;
    }
}

// Whoever writes, a replacement takes over only the permission bits of a file its own
// user owns; another user's file (with set-user-ID and set-group-ID bits, say, in a
// shared folder) gives none of its bits.
TEST(ReplacedFile, TakesTheNewFileModeUnlessTheSameUserOwnsIt) {
    const struct {
        const char* label;
        mode_t oldMode;
        bool otherOwner;
        mode_t expected;  // 0: the mode of a new file
    } cases[] = {
        {"own file 0640", 0640, false, 0640},        {"own file 6755", 06755, false, 0755},
        {"own file 1777", 01777, false, 0777},       {"another user's file 6777", 06777, true, 0},
        {"another user's file 0600", 0600, true, 0},
    };
    const struct {
        const char* label;
        bool single;
        Replacing way;
    } ways[] = {
        {"one file", true, Replacing::InPlace},
        {"a folder's, in place", false, Replacing::InPlace},
        {"a folder's, through its staging folders", false, Replacing::ThroughStaging},
    };
    for (const auto& way : ways) {
        for (const auto& c : cases) {
            if (c.otherOwner && geteuid() != 0)
                continue;  // only root can give a file to another user
            const TemporaryFolder folder;
            const std::string path = folder / "old.svg";
            WriteText(path, "the earlier picture");
            if (c.otherOwner) {
                ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
            }
            ASSERT_EQ(chmod(path.c_str(), c.oldMode), 0);
            RunReplacing(way.way, [&] {
                if (way.single) {
                    WriteFileAtomically(path, "the new picture");
                } else {
                    const AtomicFolderWriter writer(folder.path());
                    writer.Write("old.svg", "the new picture");
                }
            });
            EXPECT_EQ(ReadFile(path), "the new picture") << c.label;
            EXPECT_EQ(Mode(path) & 07777, c.expected != 0 ? c.expected : NewFileMode())
                << c.label << " (" << way.label << ")";
            struct stat status {};
            ASSERT_EQ(stat(path.c_str(), &status), 0);
            EXPECT_EQ(status.st_uid, geteuid()) << c.label;
            EXPECT_EQ(FileNames(folder.path()), std::vector<std::string>{"old.svg"}) << c.label;
        }
    }
}

// A link the caller named is followed as cp follows it: its target is replaced or made.
TEST(WriteFileAtomically, FollowsALinkTheCallerNamed) {
    for (const bool dangling : {false, true}) {
        const TemporaryFolder root;
        ASSERT_EQ(mkdir((root / "elsewhere").c_str(), 0777), 0);
        if (!dangling)
            WriteText(root / "elsewhere/target.svg", "old");
        ASSERT_EQ(symlink("elsewhere/target.svg", (root / "link.svg").c_str()), 0);
        WriteFileAtomically(root / "link.svg", "new");
        EXPECT_TRUE(S_ISLNK(Mode(root / "link.svg")));
        EXPECT_EQ(ReadFile(root / "elsewhere/target.svg"), "new");
        EXPECT_EQ(FileNames(root / "elsewhere"), std::vector<std::string>{"target.svg"});
    }
    const TemporaryFolder root;
    ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0666), 0);
    ASSERT_EQ(symlink("fifo", (root / "to-fifo.svg").c_str()), 0);
    EXPECT_THROW(WriteFileAtomically(root / "to-fifo.svg", "x"), NotARegularFileError);
    EXPECT_TRUE(S_ISFIFO(Mode(root / "fifo")));
}

// The writers give no file a name of theirs, so that none is taken for a leftover.
TEST(WriteFileAtomically, RefusesTheTemporaryFilesNames) {
    const TemporaryFolder folder;
    const std::string name = std::string(kTemporaryFilePrefix) + "99999-0.png";
    EXPECT_THROW(WriteFileAtomically(folder / name, "x"), FileWriteError);
    const AtomicFolderWriter writer(folder.path());
    EXPECT_THROW(writer.Write(name, "x"), FileWriteError);
    // Nor through a link the caller named.
    ASSERT_EQ(symlink(name.c_str(), (folder / "link.png").c_str()), 0);
    EXPECT_THROW(WriteFileAtomically(folder / "link.png", "x"), FileWriteError);
    EXPECT_EQ(FileNames(folder.path()), std::vector<std::string>{"link.png"});
}

TEST(LeftoverTemporaryFiles, OnlyThoseOfEndedProcessesAreRemovedByTheNextWrite) {
    for (const bool single : {false, true}) {
        const TemporaryFolder folder;
        const std::string ended =
            std::string(kTemporaryFilePrefix) + std::to_string(EndedPid()) + "-3";
        const std::string running =
            std::string(kTemporaryFilePrefix) + std::to_string(getppid()) + "-0";
        // Names that begin as the writers' do but are not exactly theirs: a user's files,
        // whatever their numbers say.
        const std::string prefix = kTemporaryFilePrefix, dead = std::to_string(EndedPid());
        const std::string users[] = {prefix + "notes",
                                     prefix + "12x-1",
                                     "keep.svg",
                                     prefix + "1-2-3",
                                     prefix + dead + "-2-3",
                                     prefix + dead + "-0.png",
                                     prefix + dead + "-",
                                     prefix + dead,
                                     prefix + "0" + dead + "-1",
                                     prefix + dead + "-01",
                                     prefix + "+" + dead + "-1",
                                     prefix + "-" + dead + "-1",
                                     prefix + "0-1",
                                     prefix + "99999999999999999999-1",
                                     prefix + dead + "-1 "};
        for (const std::string& name : {ended, running})
            WriteText(folder / name, "partial");
        for (const std::string& name : users)
            WriteText(folder / name, "a user's file");
        // Staging folders, with an old file each that waited for its removal.
        const std::string endedPid = std::to_string(EndedPid());
        const std::string endedStaging = std::string(kTemporaryFilePrefix) + endedPid + "-7";
        const std::string runningStaging =
            std::string(kTemporaryFilePrefix) + std::to_string(getppid()) + "-1";
        for (const std::string& staging : {endedStaging, runningStaging}) {
            ASSERT_EQ(mkdir((folder / staging).c_str(), 0700), 0);
            WriteText(folder / (staging + '/' + kTemporaryFilePrefix + endedPid + "-8"), "old");
        }
        if (single) {
            WriteFileAtomically(folder / "a.svg", "x");
        } else {
            const AtomicFolderWriter writer(folder.path());
        }
        const auto names = FileNames(folder.path());
        EXPECT_EQ(std::count(names.begin(), names.end(), ended), 0) << names.size();
        EXPECT_EQ(std::count(names.begin(), names.end(), running), 1);
        EXPECT_EQ(std::count(names.begin(), names.end(), endedStaging), 0);
        EXPECT_EQ(std::count(names.begin(), names.end(), runningStaging), 1);
        EXPECT_EQ(FileNames(folder / runningStaging).size(), 1u);
        for (const std::string& name : users)
            EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    }
}

// A single file written into a folder of a long listing does not read it for leftovers,
// which cost every call as much as the folder holds; a folder's writer reads it once and
// removes them.
TEST(LeftoverTemporaryFiles, AFolderOfManyFilesIsClearedByAFoldersWriterNotByEveryFile) {
    const TemporaryFolder folder;
    for (int i = 0; i < 1200; ++i)
        WriteText(folder / ("picture-with-a-long-enough-name-" + std::to_string(i) + ".svg"), "x");
    struct stat status {};
    ASSERT_EQ(stat(folder.path().c_str(), &status), 0);
    ASSERT_GT(status.st_size, 16384);  // a long listing on ext4 and tmpfs alike
    const std::string ended = std::string(kTemporaryFilePrefix) + std::to_string(EndedPid()) + "-1";
    WriteText(folder / ended, "partial");
    const auto count = [&] {
        const auto names = FileNames(folder.path());
        return std::count(names.begin(), names.end(), ended);
    };
    WriteFileAtomically(folder / "a.svg", "x");
    EXPECT_EQ(count(), 1);
    { const AtomicFolderWriter writer(folder.path()); }
    EXPECT_EQ(count(), 0);
}

std::string PictureName(int i) {
    return "p" + std::to_string(i) + ".svg";
}

// A child that replaces one file again and again, as the window saves its settings on
// close, until a signal ends it. With PENDING pictures, a folder's writer has first
// replaced that many with their removals held back, and lets them go only a while after
// the child said it is ready: the signal comes while the old files wait in its staging
// folders.
[[noreturn]] void ReplaceUntilEnded(const std::string& folder, int ready, int pending) {
    BlockTerminationSignals();
    EndOnTerminationSignals();
    const std::string bytes(20000, 's');
    WriteFileAtomically(folder + "/Zelba.conf", bytes, FileSync::None);
    WriteFileAtomically(folder + "/picture.svg", bytes, FileSync::None);
    std::optional<AtomicFolderWriter> pictures;
    if (pending > 0) {
        pictures.emplace(folder);
        for (int i = 0; i < pending; ++i)
            pictures->Write(PictureName(i), bytes);
        HoldBackDisplacedFileRemovals(true);
        for (int i = 0; i < pending; ++i)
            pictures->Write(PictureName(i), bytes);
    }
    const char one = '1';
    if (write(ready, &one, 1) != 1)
        std::_Exit(3);
    if (pending > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        HoldBackDisplacedFileRemovals(false);
        pictures.reset();
    }
    for (;;) {
        WriteFileAtomically(folder + "/Zelba.conf", bytes, FileSync::None);
        const AtomicFolderWriter writer(folder);
        writer.Write("picture.svg", bytes);
    }
}

TEST(LeftoverTemporaryFiles, NoneSurvivesASignalOrTheNextRun) {
    const struct {
        int pending;  // pictures whose old files wait for their removal
        int rounds;
    } cases[] = {{0, 5}, {50, 2}};
    for (const auto& c : cases) {
        std::vector<std::string> expected{"Zelba.conf", "picture.svg"};
        for (int i = 0; i < c.pending; ++i)
            expected.push_back(PictureName(i));
        std::sort(expected.begin(), expected.end());
        for (const int signal : {SIGKILL, SIGQUIT, SIGPIPE, SIGHUP, SIGTERM, SIGINT}) {
            for (int round = 0; round < c.rounds; ++round) {
                const TemporaryFolder folder;
                int pipeEnds[2];
                ASSERT_EQ(pipe(pipeEnds), 0);
                const pid_t pid = fork();
                ASSERT_GE(pid, 0);
                if (pid == 0) {
                    close(pipeEnds[0]);
                    ReplaceUntilEnded(folder.path(), pipeEnds[1], c.pending);
                }
                close(pipeEnds[1]);
                char ready = 0;
                ASSERT_EQ(read(pipeEnds[0], &ready, 1), 1);
                close(pipeEnds[0]);
                std::this_thread::sleep_for(std::chrono::milliseconds(1 + round * 3));
                kill(pid, signal);
                int status = 0;
                ASSERT_EQ(waitpid(pid, &status, 0), pid);
                ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
                    << strsignal(signal) << " " << status;
                EXPECT_EQ(ReadFile(folder / "Zelba.conf"), std::string(20000, 's'));
                auto names = FileNames(folder.path());
                if (signal != SIGKILL) {
                    EXPECT_EQ(names, expected)
                        << strsignal(signal) << ", " << c.pending << " pending";
                }
                // What a SIGKILL may leave between a temporary name and the rename, or in a
                // staging folder, the next write into the folder removes.
                WriteFileAtomically(folder / "Zelba.conf", "next run");
                EXPECT_EQ(FileNames(folder.path()), expected)
                    << strsignal(signal) << ", " << c.pending << " pending";
            }
        }
    }
}

}  // namespace
}  // namespace zelba
