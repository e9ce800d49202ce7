// zelba-cli drawing through font caches it must not trust, or must not read through:
// numbers no font gives, files too large for a cache, a font fontconfig would not give
// now, links, folders others may change, and links another user plants in a shared
// folder. Every picture, SVG and PNG, is byte for byte the one drawn with an empty cache
// folder, and nothing a link points to is read or written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/file_bytes.h"
#include "support/folder_names.h"
#include "support/font_caches.h"
#include "support/other_user.h"
#include "support/temporary_folder.h"

extern char** environ;

namespace zelba::testing {
namespace {

constexpr char kOtherFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* kFormats[] = {"svg", "png"};

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct Drawn {
    int status = -1;
    std::string err;
    std::string picture;
    long peakKilobytes = 0;  // the largest resident size the call reached
};

// The book's picture in the format, drawn by zelba-cli as a user runs it: English, its
// cache under cacheHome (XDG_CACHE_HOME), and the test's environment with the
// assignments given.
Drawn Draw(const std::string& cacheHome, const std::string& format,
           const std::vector<std::string>& assignments = {}) {
    const TemporaryFolder out;
    const std::string picture = out / ("book." + format);
    std::map<std::string, std::string> variables;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view v(*e);
        variables[std::string(v.substr(0, v.find('=')))] = *e;
    }
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE"})
        variables.erase(name);
    variables["LANG"] = "LANG=C.UTF-8";
    variables["XDG_CACHE_HOME"] = "XDG_CACHE_HOME=" + cacheHome;
    for (const std::string& a : assignments)
        variables[a.substr(0, a.find('='))] = a;
    std::vector<std::string> envStrings;
    for (const auto& [name, assignment] : variables)
        envStrings.push_back(assignment);
    std::vector<std::string> args = {ZELBA_CLI_PATH, "draw",     "book", "--isbn",
                                     "4061234560",   "--c-code", "0093", "--price",
                                     "1500",         "-o",       picture};
    std::vector<char*> argv, envp;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int err[2];
    EXPECT_EQ(pipe(err), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(err[1], 2);
        close(err[0]);
        close(err[1]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(err[1]);
    Drawn drawn;
    char buffer[4096];
    for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;)
        drawn.err.append(buffer, std::size_t(n));
    close(err[0]);
    int status = 0;
    rusage usage{};
    EXPECT_EQ(wait4(child, &status, 0, &usage), child);
    drawn.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    drawn.peakKilobytes = usage.ru_maxrss;
    drawn.picture = ReadFile(picture);
    return drawn;
}

// The pictures drawn with an empty cache folder, and the caches that left there.
struct Reference {
    std::map<std::string, std::string> pictures;
    std::string symbolFont, metrics;
};

const Reference& EmptyCacheReference() {
    static const Reference reference = [] {
        Reference r;
        const TemporaryFolder home;
        for (const char* format : kFormats) {
            const TemporaryFolder empty;
            const Drawn drawn = Draw(empty.path(), format);
            EXPECT_EQ(drawn.status, 0) << drawn.err;
            r.pictures[format] = drawn.picture;
            // Its caches, made by the first call and taken by the next.
            EXPECT_EQ(Draw(home.path(), format).picture, drawn.picture);
        }
        r.symbolFont = ReadFile(home / "zelba/symbol-font");
        r.metrics = ReadFile(home / "zelba/symbol-font-metrics");
        EXPECT_TRUE(r.symbolFont.starts_with("zelba symbol font 2\n"));
        EXPECT_TRUE(r.metrics.starts_with("zelba symbol font metrics 2\n"));
        return r;
    }();
    return reference;
}

// Draws in both formats through the cache home and checks each picture against the one
// drawn with an empty cache folder.
void ExpectPicturesAsWithoutACache(const std::string& cacheHome,
                                   const std::vector<std::string>& assignments = {}) {
    for (const char* format : kFormats) {
        const Drawn drawn = Draw(cacheHome, format, assignments);
        EXPECT_EQ(drawn.status, 0) << format << ": " << drawn.err;
        EXPECT_EQ(drawn.err, "") << format;
        EXPECT_TRUE(drawn.picture == EmptyCacheReference().pictures.at(format))
            << format << " differs from the picture drawn without a cache";
    }
}

// One proportion of the remembered metrics (0 units per em, 1 ascent, 2 cell per em)
// replaced.
std::string WithProportion(const std::string& metrics, int which, const std::string& value) {
    std::size_t at = 0;
    for (int skipped = 0; skipped < 3; ++skipped)
        at = metrics.find('\n', at) + 1;
    std::vector<std::string> numbers;
    const std::string line = metrics.substr(at, metrics.find('\n', at) - at);
    for (std::size_t from = 0; from <= line.size();) {
        const auto space = std::min(line.find(' ', from), line.size());
        numbers.push_back(line.substr(from, space - from));
        from = space + 1;
    }
    numbers.at(std::size_t(which)) = value;
    return WithProportions(metrics, numbers[0] + ' ' + numbers[1] + ' ' + numbers[2]);
}

// What each name in a folder stands for, without following a link: a link's target, a
// file's inode and bytes, or a folder.
std::map<std::string, std::string> Entries(const std::string& folder) {
    std::map<std::string, std::string> entries;
    for (const std::string& name : FileNames(folder)) {
        const std::string path = folder + '/' + name;
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0)
            continue;
        if (S_ISLNK(status.st_mode)) {
            char target[PATH_MAX];
            const ssize_t n = readlink(path.c_str(), target, sizeof target);
            entries[name] = "link to " + std::string(target, std::size_t(std::max<ssize_t>(n, 0)));
        } else if (S_ISREG(status.st_mode)) {
            entries[name] = "file " + std::to_string(status.st_ino) + ": " + ReadFile(path);
        } else {
            entries[name] = "other";
        }
    }
    return entries;
}

// A cache folder of the user's own, as the program makes it, holding those files.
std::string PrivateCacheFolder(const TemporaryFolder& home,
                               const std::map<std::string, std::string>& files) {
    const std::string folder = home / "zelba";
    EXPECT_EQ(mkdir(folder.c_str(), 0700), 0);
    for (const auto& [name, bytes] : files)
        WriteFile(folder + '/' + name, bytes);
    return folder;
}

TEST(CliFontCache, ACacheOfWhatNoFontGivesIsMeasuredAgainAndRewritten) {
    const Reference& genuine = EmptyCacheReference();
    const std::string& m = genuine.metrics;
    const struct {
        const char* what;
        std::string metrics;
    } cases[] = {
        {"an infinite ascent", WithProportion(m, 1, "inf")},
        {"no number for an ascent", WithProportion(m, 1, "nan")},
        {"a cell of no height", WithProportion(m, 2, "0p+0")},
        {"no units per em", WithProportion(m, 0, "0p+0")},
        {"advances of 1", WithAdvances(m, "1")},
        {"advances of -9223372036854775807", WithAdvances(m, "-9223372036854775807")},
        {"advances beyond an int", WithAdvances(m, "4294967296")},
        {"advances beyond 16 bits", WithAdvances(m, "65536")},
        {"larger than any font's", m + std::string(8192, '0')},
        {"cut short", m.substr(0, m.size() / 2)},
        {"a wrong heading", LineReplaced(m, 0, "zelba symbol font metrics 9")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TemporaryFolder home;
        const std::string folder = PrivateCacheFolder(
            home, {{"symbol-font", genuine.symbolFont}, {"symbol-font-metrics", c.metrics}});
        ExpectPicturesAsWithoutACache(home.path());
        EXPECT_EQ(ReadFile(folder + "/symbol-font-metrics"), genuine.metrics);
        EXPECT_EQ(ReadFile(folder + "/symbol-font"), genuine.symbolFont);
    }
}

TEST(CliFontCache, AFontFileFontconfigWouldNotGiveNowIsNotTaken) {
    const Reference& genuine = EmptyCacheReference();
    const std::string& s = genuine.symbolFont;
    // Another font in a folder of fontconfig's, its stamp matching, remembered when
    // fontconfig was configured otherwise (FONTCONFIG_FILE, as a user may set it).
    const TemporaryFolder elsewhere;
    WriteFile(elsewhere / "fonts.conf",
              "<?xml version=\"1.0\"?>\n<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
              "<cachedir>" +
                  elsewhere / "fc" + "</cachedir></fontconfig>\n");
    const std::vector<std::string> configuredOtherwise = {"FONTCONFIG_FILE=" +
                                                          elsewhere / "fonts.conf"};
    ASSERT_EQ(Draw(elsewhere.path(), "svg", configuredOtherwise).status, 0);
    const std::string otherwise = ReadFile(elsewhere / "zelba/symbol-font");
    ASSERT_TRUE(otherwise.starts_with("zelba symbol font 2\n" + std::string(kOtherFont) + '\n'))
        << otherwise.substr(0, 100);
    // fontconfig's own state, with one stamp that no longer holds.
    const auto config = s.find("\nconfig ") + 8;
    const std::string staleStamp = s.substr(0, config) + "-" + s.substr(s.find(' ', config));
    // A copy of the other font outside fontconfig's folders.
    const TemporaryFolder home;
    const std::string copy = home / "DejaVuSansMono.ttf";
    WriteFile(copy, ReadFile(kOtherFont));

    // Its last line, of a font folder that holds, again and again: all of it would hold.
    std::string largest = NamingFont(s, kOtherFont);
    const std::string lastLine = s.substr(s.rfind('\n', s.size() - 2) + 1);
    while (largest.size() <= 256 * 1024)
        largest += lastLine;

    const struct {
        const char* what;
        std::string symbolFont;
    } cases[] = {
        {"found by a fontconfig configured otherwise", otherwise},
        {"with a file's stamp that no longer holds", NamingFont(staleStamp, kOtherFont)},
        {"in no folder of fontconfig's", NamingFont(s, copy)},
        {"cut short", NamingFont(s, kOtherFont).substr(0, s.size() / 2)},
        {"without its last newline", NamingFont(s, kOtherFont).substr(0, s.size() - 1)},
        {"a wrong heading", LineReplaced(NamingFont(s, kOtherFont), 0, "zelba symbol font 9")},
        {"larger than any cache's", largest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(home / "zelba");
        const std::string folder = PrivateCacheFolder(home, {{"symbol-font", c.symbolFont}});
        ExpectPicturesAsWithoutACache(home.path());
        EXPECT_EQ(ReadFile(folder + "/symbol-font"), genuine.symbolFont);
    }
}

TEST(CliFontCache, A300MegabyteLineCostsNoMemory) {
    const TemporaryFolder home;
    const std::string folder = PrivateCacheFolder(home, {});
    // A sparse file of one line without its end: nothing of it is on the disk.
    const int fd = open((folder + "/symbol-font").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 300 << 20), 0);
    close(fd);
    const Drawn drawn = Draw(home.path(), "png");
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_TRUE(drawn.picture == EmptyCacheReference().pictures.at("png"));
    // A draw reaches some 8 MB: a line read whole would have taken 300 more.
    EXPECT_LT(drawn.peakKilobytes, 64 * 1024);
    EXPECT_EQ(ReadFile(folder + "/symbol-font"), EmptyCacheReference().symbolFont);
}

// Caches that, read, would change the picture (a font fontconfig lists, with its stamp
// and fontconfig's state as it is; metrics within what a font gives): what only the user
// himself can write into a folder of his own, and which cannot be told from genuine ones
// without asking fontconfig and reading the font. Kept anywhere else, or reached through
// a link, they must not be read.
struct Forged {
    std::string symbolFont, metrics;
};

Forged ForgedCaches() {
    const Reference& genuine = EmptyCacheReference();
    return {NamingFont(genuine.symbolFont, kOtherFont),
            WithProportion(genuine.metrics, 1, "1.cp-1")};
}

TEST(CliFontCache, ForgedCachesWouldChangeThePictureWereTheyRead) {
    // The other cases' control: these caches in a folder of the user's own are taken.
    for (const auto& [name, bytes] : {std::pair{"symbol-font", ForgedCaches().symbolFont},
                                      std::pair{"symbol-font-metrics", ForgedCaches().metrics}}) {
        SCOPED_TRACE(name);
        const TemporaryFolder home;
        PrivateCacheFolder(home, {{name, bytes}});
        EXPECT_FALSE(Draw(home.path(), "svg").picture == EmptyCacheReference().pictures.at("svg"));
    }
}

TEST(CliFontCache, ACacheReachedThroughALinkIsNeitherReadNorWritten) {
    const TemporaryFolder home;
    const std::string folder = PrivateCacheFolder(home, {});
    const std::string outside = home / "outside";
    ASSERT_EQ(mkdir(outside.c_str(), 0700), 0);
    WriteFile(outside + "/font", ForgedCaches().symbolFont);
    WriteFile(outside + "/metrics", ForgedCaches().metrics);
    ASSERT_EQ(symlink((outside + "/font").c_str(), (folder + "/symbol-font").c_str()), 0);
    ASSERT_EQ(symlink((outside + "/metrics").c_str(), (folder + "/symbol-font-metrics").c_str()),
              0);
    const auto before = Entries(outside);
    const auto links = Entries(folder);
    ExpectPicturesAsWithoutACache(home.path());
    EXPECT_EQ(Entries(outside), before);
    EXPECT_EQ(Entries(folder), links);

    // Nor is the cache folder itself taken through a link, though it leads to a private
    // folder of the user's own.
    const TemporaryFolder linked;
    const std::string real = linked / "real";
    ASSERT_EQ(mkdir(real.c_str(), 0700), 0);
    WriteFile(real + "/symbol-font", ForgedCaches().symbolFont);
    WriteFile(real + "/symbol-font-metrics", ForgedCaches().metrics);
    ASSERT_EQ(symlink(real.c_str(), (linked / "zelba").c_str()), 0);
    const auto inReal = Entries(real);
    ExpectPicturesAsWithoutACache(linked.path());
    EXPECT_EQ(Entries(real), inReal);
}

TEST(CliFontCache, AFolderOthersMayChangeIsNotUsed) {
    const auto other = FindOtherUser();
    const struct {
        const char* what;
        mode_t mode;
        bool another;  // owned by another user
    } cases[] = {
        {"writable by its group", 0770, false},
        {"writable by others", 0777, false},
        {"shared as /tmp is", 01777, false},
        {"another user's", 0755, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.another && !other) {
            std::cout << "skipped: needs root, to give the folder to another user\n";
            continue;
        }
        const TemporaryFolder home;
        const std::string folder =
            PrivateCacheFolder(home, {{"symbol-font", ForgedCaches().symbolFont},
                                      {"symbol-font-metrics", ForgedCaches().metrics}});
        ASSERT_EQ(chmod(folder.c_str(), c.mode), 0);
        if (c.another) {
            ASSERT_EQ(chown(folder.c_str(), other->uid, other->gid), 0);
        }
        const auto before = Entries(folder);
        ExpectPicturesAsWithoutACache(home.path());
        EXPECT_EQ(Entries(folder), before) << "nothing read there is written either";
    }
}

TEST(CliFontCache, APrivateFolderIsUsedWrittenAndTakenBack) {
    const TemporaryFolder home;
    ExpectPicturesAsWithoutACache(home.path());
    const std::string folder = home / "zelba";
    struct stat status {};
    ASSERT_EQ(stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    // The PNG's glyph rasters beside them, where FreeType is linked into zelba-cli.
    std::vector<std::string> caches{"symbol-font", "symbol-font-metrics"};
#ifdef ZELBA_CLI_LINKS_FREETYPE
    caches.insert(caches.begin() + 1, "symbol-font-glyphs");
#endif
    EXPECT_EQ(FileNames(folder), caches);
    EXPECT_EQ(ReadFile(folder + "/symbol-font"), EmptyCacheReference().symbolFont);
    EXPECT_EQ(ReadFile(folder + "/symbol-font-metrics"), EmptyCacheReference().metrics);
    // Taken back as they are: the next calls draw the same and rewrite neither file.
    const auto written = Entries(folder);
    ExpectPicturesAsWithoutACache(home.path());
    EXPECT_EQ(Entries(folder), written);
}

TEST(CliFontCache, OurFolderInAFolderSharedWithOthersIsUsed) {
    const auto other = FindOtherUser();
    if (!other) {
        GTEST_SKIP() << "needs root, to act as another user";
    }
    const TemporaryFolder root;
    ASSERT_EQ(chmod(root.path().c_str(), 0711), 0);
    const std::string shared = root / "shared";
    ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(chown(shared.c_str(), other->uid, other->gid), 0);
    ExpectPicturesAsWithoutACache(shared);
    EXPECT_EQ(ReadFile(shared + "/zelba/symbol-font"), EmptyCacheReference().symbolFont);
    EXPECT_EQ(ReadFile(shared + "/zelba/symbol-font-metrics"), EmptyCacheReference().metrics);
}

// The attack on a shared cache folder: another user makes the zelba folder in a folder
// everyone may write to (as /tmp) and plants links in it, under the caches' names, the
// temporary names earlier versions used (CACHE.PID) and the writers' (.zelba-tmp-PID-N),
// for the next process ids, to the victim's files. The victim (root here, whom no
// permission stops) draws with that folder as its cache: nothing is written through a
// link, nothing is read through one, and the pictures are those drawn without a cache.
TEST(CliFontCache, LinksAnotherUserPlantsInASharedFolderAreNeitherFollowedNorRead) {
    const auto attacker = FindOtherUser();
    if (!attacker) {
        GTEST_SKIP() << "needs root, to act as another user";
    }
    const TemporaryFolder root;
    ASSERT_EQ(chmod(root.path().c_str(), 0711), 0);
    const std::string shared = root / "shared", victim = root / "victim";
    ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(mkdir(victim.c_str(), 0755), 0);
    // The victim's files the links lead to: two that the caches would be read from (and
    // would change the picture), and one that a write would land in.
    WriteFile(victim + "/font", ForgedCaches().symbolFont);
    WriteFile(victim + "/metrics", ForgedCaches().metrics);
    WriteFile(victim + "/precious", "the victim's own\n");
    const auto victimsFiles = Entries(victim);

    std::ifstream lastPid("/proc/sys/kernel/ns_last_pid");
    long next = 0;
    lastPid >> next;
    const auto plant = [&](const std::string& folder) {
        bool planted =
            symlink((victim + "/font").c_str(), (folder + "/symbol-font").c_str()) == 0 &&
            symlink((victim + "/metrics").c_str(), (folder + "/symbol-font-metrics").c_str()) == 0;
        for (long pid = next; pid < next + 400 && planted; ++pid) {
            const std::string p = std::to_string(pid);
            for (const std::string& name : {"symbol-font." + p, "symbol-font-metrics." + p,
                                            ".zelba-tmp-" + p + "-0", ".zelba-tmp-" + p + "-1"})
                planted = planted && symlink((victim + "/precious").c_str(),
                                             (folder + '/' + name).c_str()) == 0;
        }
        return planted;
    };
    for (const mode_t mode : {mode_t(0777), mode_t(0755), mode_t(0700)}) {
        SCOPED_TRACE("the other user's folder of mode " + std::to_string(mode));
        const std::string folder = shared + "/zelba";
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(ActAs(*attacker, [&] {
            return mkdir(folder.c_str(), 0700) == 0 && plant(folder) &&
                   chmod(folder.c_str(), mode) == 0;
        }));
        const auto planted = Entries(folder);
        ExpectPicturesAsWithoutACache(shared);
        EXPECT_EQ(Entries(folder), planted);
        EXPECT_EQ(Entries(victim), victimsFiles);
    }

    // The zelba folder itself planted as a link to a private folder of the victim's.
    std::filesystem::remove_all(shared + "/zelba");
    const std::string own = victim + "/cache";
    ASSERT_EQ(mkdir(own.c_str(), 0700), 0);
    ASSERT_TRUE(
        ActAs(*attacker, [&] { return symlink(own.c_str(), (shared + "/zelba").c_str()) == 0; }));
    ExpectPicturesAsWithoutACache(shared);
    EXPECT_EQ(FileNames(own), std::vector<std::string>{});
}

}  // namespace
}  // namespace zelba::testing
