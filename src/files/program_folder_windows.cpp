/*
 * Asks the wide Windows calls with a buffer that grows until the answer fits, then converts it to
 * UTF-8; a zero length gives an empty string.
 */
#include "files/program_folder.h"

#include <windows.h>

#include "files/windows_names.h"

namespace zelba {

std::string ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        // A cut path returns the buffer's own size, so only a smaller length is whole: 260 grows
        // to 520, then 1040.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return Utf8Text(path.substr(0, path.find_last_of(L"\\/") + 1));
}

std::string EnvironmentText(const char* name) {
    const std::wstring wideName = WideText(name);
    std::wstring value(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetEnvironmentVariableW(wideName.c_str(), value.data(), DWORD(value.size()));
        if (length == 0)
            return {};
        if (length < value.size()) {
            value.resize(length);
            return Utf8Text(value);
        }
        // Here a short buffer returns the size needed, terminating null included; the loop asks
        // again in case the value grew meanwhile.
        value.resize(length);
    }
}

}  // namespace zelba
