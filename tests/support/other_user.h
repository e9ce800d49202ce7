#pragma once

// A second, unprivileged user of the machine, for the tests where what another user can
// do matters (a shared folder): the tests run as root, act as that user in a child
// process, and skip where they cannot.

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>

namespace zelba::testing {

// The user the tests act as, made by scripts/setup.sh where it runs as root.
inline constexpr char kOtherUserName[] = "zelba-test";

struct OtherUser {
    uid_t uid;
    gid_t gid;
};

// The other user, made here when missing and the test runs as root; nothing when the
// test is not root (then it cannot act as anyone else) or the user cannot be made.
inline std::optional<OtherUser> FindOtherUser() {
    if (geteuid() != 0) {
        return std::nullopt;
    }
    if (getpwnam(kOtherUserName) == nullptr) {
        // Two tests at once may both try: the loser finds the winner's user below.
        std::system(
            "useradd --system --no-create-home --shell /usr/sbin/nologin zelba-test "
            ">/dev/null 2>&1");
    }
    const passwd* entry = getpwnam(kOtherUserName);
    if (entry == nullptr || entry->pw_uid == 0) {
        return std::nullopt;
    }
    return OtherUser{entry->pw_uid, entry->pw_gid};
}

// Runs act in a child process as the user (no supplementary groups, no privilege left):
// true when it returned true.
inline bool ActAs(const OtherUser& user, const std::function<bool()>& act) {
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped = setgroups(0, nullptr) == 0 &&
                             setresgid(user.gid, user.gid, user.gid) == 0 &&
                             setresuid(user.uid, user.uid, user.uid) == 0;
        _exit(dropped && act() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

}  // namespace zelba::testing
