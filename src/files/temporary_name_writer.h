#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "files/atomic_file.h"

// The process that made a temporary name, for the sweeps of leftovers on each platform
// (temporary_names_posix.cpp, atomic_file_windows.cpp). Not for use outside src/files.
namespace zelba::temporary_names {

// A decimal number as the writers write one: digits only, no sign, no leading zero.
inline bool IsWrittenNumber(std::string_view text) {
    return !text.empty() && text.size() <= 20 && (text == "0" || text.front() != '0') &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id in a name exactly as the writers make it ("PID-N" after the prefix), in
// the platform's type of process id; nothing for any other name, which is a user's, and
// for 0 or a number beyond the type.
template <typename ProcessId>
std::optional<ProcessId> WriterOf(std::string_view entry) {
    if (!IsTemporaryFileName(entry))
        return std::nullopt;
    const std::string_view rest = entry.substr(std::string_view(kTemporaryFilePrefix).size());
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || !IsWrittenNumber(rest.substr(0, dash)) ||
        !IsWrittenNumber(rest.substr(dash + 1)))
        return std::nullopt;
    ProcessId pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (error != std::errc() || end != rest.data() + dash || pid <= 0)
        return std::nullopt;
    return pid;
}

}  // namespace zelba::temporary_names
