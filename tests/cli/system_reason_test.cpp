// The system's reasons a file most often fails for have a Japanese text of our own; the
// rarer ones, and every one in English, are the system's text.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/cli_language.h"
#include "cli/error_messages.h"
#include "files/atomic_file.h"

namespace zelba::cli {
namespace {

class SystemReasons : public ::testing::Test {
  protected:
    void TearDown() override { SetRunLanguage(Language::English); }
};

// Japanese text is no ASCII: a reason that still holds a Latin letter fell back to the
// system's English.
bool HasLatinLetter(const std::string& text) {
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return true;
    }
    return false;
}

TEST_F(SystemReasons, TheCommonOnesAreJapaneseUnderAJapaneseRun) {
    const struct {
        const char* name;
        int error;
    } common[] = {{"ENOENT", ENOENT}, {"EACCES", EACCES},   {"ENOSPC", ENOSPC},
                  {"EROFS", EROFS},   {"ENOTDIR", ENOTDIR}, {"EISDIR", EISDIR},
                  {"ELOOP", ELOOP},   {"EMFILE", EMFILE},   {"ENAMETOOLONG", ENAMETOOLONG},
                  {"EEXIST", EEXIST}, {"ENFILE", ENFILE},   {"EPERM", EPERM},
                  {"EDQUOT", EDQUOT}, {"EIO", EIO},         {"ENOMEM", ENOMEM}};
    for (const auto& c : common) {
        SetRunLanguage(Language::English);
        EXPECT_EQ(SystemReason(c.error), std::strerror(c.error)) << c.name;
        SetRunLanguage(Language::Japanese);
        const std::string japanese = SystemReason(c.error);
        EXPECT_FALSE(japanese.empty()) << c.name;
        EXPECT_FALSE(HasLatinLetter(japanese)) << c.name << ": " << japanese;
        // The failed write says the same reason.
        const std::string message = ErrorMessage(FileWriteError("a.svg", c.error));
        EXPECT_EQ(message, "'a.svg' を書けません: " + japanese) << c.name;
    }
}

TEST_F(SystemReasons, ARareOneKeepsTheSystemsText) {
    SetRunLanguage(Language::Japanese);
    EXPECT_EQ(SystemReason(EXDEV), std::strerror(EXDEV));
}

}  // namespace
}  // namespace zelba::cli
