// Generated input, from a fixed seed and within a bounded count and time: argument vectors
// for zelba-cli and texts for the store's file. Run in the sanitizer build as well, where
// any overflow or bad memory access ends the program with a report on stderr. Never a
// crash, a hang, or more than one line on stderr.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/platform_error.h"
#include "bounded_run.h"
#include "store/settings_store.h"
#include "store/store_value_names.h"

namespace zelba {
namespace {

using Clock = std::chrono::steady_clock;

// How long each fuzz test may run and how many cases it tries at most.
constexpr auto kTimeBudget = std::chrono::seconds(60);
constexpr int kCliCases = 400;
constexpr int kStoreCases = 600;

template <typename T>
const T& PickFrom(std::mt19937& random, const std::vector<T>& choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

std::string RandomBytes(std::mt19937& random, int most) {
    std::string bytes(std::uniform_int_distribution<int>(0, most)(random), '\0');
    for (char& c : bytes)
        c = char(std::uniform_int_distribution<int>(1, 255)(random));
    return bytes;
}

std::string RandomDigits(std::mt19937& random) {
    std::string digits(std::uniform_int_distribution<int>(0, 18)(random), '0');
    for (char& c : digits)
        c = char('0' + std::uniform_int_distribution<int>(0, 9)(random));
    return digits;
}

std::vector<std::string> CliArguments(std::mt19937& random) {
    static const std::vector<std::string> commands{"check", "pattern", "draw", "batch",
                                                   "help",  "--help",  "",     "drawx"};
    static const std::vector<std::string> kinds{"jan13", "jan8",     "itf14", "itf16",
                                                "JAN13", "magazine", "book",  "x"};
    static const std::vector<std::string> files{"a.svg", "a.png", "a.emf", "a.pdf",    "a.txt",
                                                "",      "dir/",  "-",     "/dev/full"};
    static const std::vector<std::string> rates{"-1",  "0",   "1", "10",          "100", "500",
                                                "501", "abc", "",  "99999999999", "1e3", " 50"};
    static const std::vector<std::string> fields{"Bh",  "LMg",      "RMg",  "TMg",  "BMg",  "Fh",
                                                 "Gp",  "CopyRate", "RBtn", "Char", "Head", "Fr",
                                                 "FrW", "Mg",       "X",    ""};
    static const std::vector<std::string> values{"0",   "1",   "255", "256",        "-1",
                                                 "500", "abc", "",    "2147483648", "9\n9"};
    std::vector<std::string> args;
    args.push_back(PickFrom(random, commands));
    if (random() % 8 != 0)
        args.push_back(PickFrom(random, kinds));
    if (random() % 8 != 0)
        args.push_back(RandomDigits(random));
    const int extra = std::uniform_int_distribution<int>(0, 5)(random);
    for (int i = 0; i < extra; ++i) {
        switch (random() % 6) {
            case 0:
                args.insert(args.end(), {"-o", PickFrom(random, files)});
                break;
            case 1:
                args.insert(args.end(), {"--rate", PickFrom(random, rates)});
                break;
            case 2:
                args.insert(args.end(),
                            {"--set", PickFrom(random, fields) + "=" + PickFrom(random, values)});
                break;
            case 3:
                args.push_back(RandomBytes(random, 12));
                break;
            case 4:
                args.push_back(PickFrom(
                    random, std::vector<std::string>{"--set", "--rate", "-o", "--", "\x1b[2J", "\n",
                                                     "--set=Bh=3", "--addon", "--addon-gap",
                                                     "--tier-gap", "--code", "--issue", "--year",
                                                     "--price", "--isbn", "--c-code", "open"}));
                break;
            default:
                args.push_back(RandomDigits(random));
        }
    }
    return args;
}

std::string Shown(const std::vector<std::string>& args) {
    std::string shown;
    for (const std::string& arg : args) {
        shown += " '";
        for (unsigned char c : arg)
            shown += c < 0x20 || c >= 0x7F ? "\\x" + QByteArray::number(c, 16).toStdString()
                                           : std::string(1, char(c));
        shown += "'";
    }
    return shown;
}

TEST(Fuzz, ZelbaCliNeverCrashesHangsOrWritesMoreThanOneErrorLine) {
    std::mt19937 random(20240917);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QDir(folder.path()).mkdir("dir");
    const auto end = Clock::now() + kTimeBudget;
    int cases = 0;
    for (; cases < kCliCases && Clock::now() < end; ++cases) {
        const std::vector<std::string> args = CliArguments(random);
        const testing::Outcome outcome =
            testing::RunBounded(args, folder.path().toStdString(), std::chrono::seconds(60));
        ASSERT_TRUE(outcome.ended) << "hangs:" << Shown(args);
        ASSERT_TRUE(WIFEXITED(outcome.status))
            << "ended by signal " << WTERMSIG(outcome.status) << ":" << Shown(args);
        const int code = WEXITSTATUS(outcome.status);
        EXPECT_TRUE(code == 0 || code == 1 || code == 2)
            << "exit " << code << ":" << Shown(args) << "\n"
            << outcome.err;
        // A refusal is one line; a picture written may carry two warnings, the scan
        // check's and the rules of its use.
        const auto lines = std::count(outcome.err.begin(), outcome.err.end(), '\n');
        EXPECT_LE(lines, code == 0 ? 2 : 1) << Shown(args) << "\n" << outcome.err;
        if (!outcome.err.empty()) {
            EXPECT_EQ(outcome.err.back(), '\n') << Shown(args);
        }
    }
    EXPECT_GT(cases, 20) << "too few cases ran to mean anything";
}

// A store file of INI pieces, value names in any case, typed values and stray bytes.
QByteArray StoreText(std::mt19937& random) {
    static const std::vector<std::string> pieces{
        "[General]",   "[general]",   "[%General]", "[Other]",    "[",
        "]",           "=",           "\\",         "\"",         ";",
        ",",           "\n",          "\r\n",       "\r",         " ",
        "\t",          "@ByteArray(", "@Variant(",  "@Invalid()", "@@",
        "@Point(1 2)", ")",           "%55",        "%U0041",     "\xef\xbb\xbf",
        "-",           "0",           "2147483647", "99999999999"};
    QByteArray text;
    const int count = std::uniform_int_distribution<int>(0, 60)(random);
    for (int i = 0; i < count; ++i) {
        switch (random() % 5) {
            case 0: {
                std::string name =
                    testing::kStoreValueNames[random() % testing::kStoreValueNames.size()];
                for (char& c : name)
                    if (random() % 4 == 0)
                        c = char(std::islower(c) ? std::toupper(c) : std::tolower(c));
                text += QByteArray::fromStdString(name);
                break;
            }
            case 1:
                text += QByteArray::fromStdString(RandomBytes(random, 4));
                break;
            default:
                text += QByteArray::fromStdString(PickFrom(random, pieces));
        }
    }
    return text;
}

TEST(Fuzz, TheStoreReadsAnyTextAndWritesBackWhatItWasGiven) {
    std::mt19937 random(20240918);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    const QString file = home.path() + "/Quorvik/Zelba.conf";
    ASSERT_TRUE(QDir().mkpath(home.path() + "/Quorvik"));
    const auto end = Clock::now() + kTimeBudget;
    for (int i = 0; i < kStoreCases && Clock::now() < end; ++i) {
        const QByteArray text = StoreText(random);
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(text);
        }
        const std::string shown = text.toPercentEncoding().toStdString();
        std::vector<std::pair<const char*, int>> written;
        {
            SettingsStore store;
            for (const char* name : testing::kStoreValueNames) {
                try {
                    store.ReadInteger(kStoreSection, name, 0);
                } catch (const PlatformError&) {
                    // a value of the wrong type: reported, nothing else
                }
            }
            for (int w = 0; w < 5; ++w) {
                const char* name =
                    testing::kStoreValueNames[random() % testing::kStoreValueNames.size()];
                const int value = int(random() % 2000) - 1000;
                store.WriteInteger(kStoreSection, name, value);
                written.emplace_back(name, value);
            }
            ASSERT_NO_THROW(store.Close()) << shown;
        }
        SettingsStore store;
        std::map<std::string, int> last;
        for (const auto& [name, value] : written)
            last[name] = value;
        for (const auto& [name, value] : last) {
            int read = 0;
            ASSERT_NO_THROW(read = store.ReadInteger(kStoreSection, name, -9999)) << shown;
            ASSERT_EQ(read, value) << name << " in " << shown << "\nbecame\n"
                                   << QFile(file).exists();
        }
    }
}

}  // namespace
}  // namespace zelba
