// Files written whole into the folder they were asked for, or nowhere: links in a batch
// folder refused, a named link followed, old files replaced whole with the permissions
// their owner gave them, and no temporary file outliving its writer.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "files/atomic_file.h"
#include "files/termination_signals.h"
#include "support/folder_names.h"
#include "support/temporary_folder.h"

namespace zelba {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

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
    for (const bool single : {false, true}) {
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
            if (single) {
                WriteFileAtomically(path, "the new picture");
            } else {
                const AtomicFolderWriter writer(folder.path());
                writer.Write("old.svg", "the new picture");
            }
            EXPECT_EQ(ReadFile(path), "the new picture") << c.label;
            EXPECT_EQ(Mode(path) & 07777, c.expected != 0 ? c.expected : NewFileMode())
                << c.label << (single ? " (one file)" : " (a folder's)");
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

// A pid that no process has: a child that has been reaped.
pid_t EndedPid() {
    const pid_t pid = fork();
    if (pid == 0)
        std::_Exit(0);
    int status = 0;
    waitpid(pid, &status, 0);
    return pid;
}

TEST(LeftoverTemporaryFiles, OnlyThoseOfEndedProcessesAreRemovedByTheNextWrite) {
    for (const bool single : {false, true}) {
        const TemporaryFolder folder;
        const std::string ended =
            std::string(kTemporaryFilePrefix) + std::to_string(EndedPid()) + "-3";
        const std::string running =
            std::string(kTemporaryFilePrefix) + std::to_string(getppid()) + "-0";
        const std::string users[] = {std::string(kTemporaryFilePrefix) + "notes",
                                     std::string(kTemporaryFilePrefix) + "12x-1", "keep.svg"};
        for (const std::string& name : {ended, running})
            WriteText(folder / name, "partial");
        for (const std::string& name : users)
            WriteText(folder / name, "a user's file");
        if (single) {
            WriteFileAtomically(folder / "a.svg", "x");
        } else {
            const AtomicFolderWriter writer(folder.path());
        }
        const auto names = FileNames(folder.path());
        EXPECT_EQ(std::count(names.begin(), names.end(), ended), 0) << names.size();
        EXPECT_EQ(std::count(names.begin(), names.end(), running), 1);
        for (const std::string& name : users)
            EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    }
}

// A child that replaces one file again and again, as the window saves its settings on
// close, until a signal ends it.
[[noreturn]] void ReplaceUntilEnded(const std::string& folder, int ready) {
    BlockTerminationSignals();
    EndOnTerminationSignals();
    const std::string bytes(20000, 's');
    WriteFileAtomically(folder + "/Zelba.conf", bytes, FileSync::None);
    WriteFileAtomically(folder + "/picture.svg", bytes, FileSync::None);
    const char one = '1';
    if (write(ready, &one, 1) != 1)
        std::_Exit(3);
    for (;;) {
        WriteFileAtomically(folder + "/Zelba.conf", bytes, FileSync::None);
        const AtomicFolderWriter writer(folder);
        writer.Write("picture.svg", bytes);
    }
}

TEST(LeftoverTemporaryFiles, NoneSurvivesASignalOrTheNextRun) {
    for (const int signal : {SIGKILL, SIGQUIT, SIGPIPE, SIGHUP, SIGTERM}) {
        for (int round = 0; round < 5; ++round) {
            const TemporaryFolder folder;
            int pipeEnds[2];
            ASSERT_EQ(pipe(pipeEnds), 0);
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                close(pipeEnds[0]);
                ReplaceUntilEnded(folder.path(), pipeEnds[1]);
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
                EXPECT_EQ(names, (std::vector<std::string>{"Zelba.conf", "picture.svg"}))
                    << strsignal(signal);
            }
            // What a SIGKILL may leave between a temporary name and the rename, the next
            // write into the folder removes.
            WriteFileAtomically(folder / "Zelba.conf", "next run");
            names = FileNames(folder.path());
            EXPECT_LE(names.size(), 2u) << strsignal(signal) << ": " << names.back();
            for (const auto& name : names)
                EXPECT_FALSE(name.starts_with(kTemporaryFilePrefix)) << name;
        }
    }
}

}  // namespace
}  // namespace zelba
