#pragma once

// Windows' side of the program's strings: the program keeps every name and text in UTF-8,
// and the system's calls take UTF-16 (the *W functions), so that a Japanese file name
// means the same file whatever the console's or the system's code page.
#include <windows.h>

#include <string>
#include <string_view>

namespace zelba {

// UTF-8 to UTF-16 and back; a byte that is no UTF-8 becomes U+FFFD.
std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);

// A path as the wide calls take it, '/' turned into '\'.
std::wstring WidePath(std::string_view utf8);

// The errno value that stands for a system error (ERROR_FILE_NOT_FOUND is ENOENT …), so
// that a caller says it in the run's language as it says the POSIX reasons; 0 when there
// is none.
int ErrnoOfSystemError(DWORD error);

// A FileWriteError of the system's error: errno where there is one, else its number.
[[noreturn]] void ThrowSystemWriteError(const std::string& path, DWORD error);

}  // namespace zelba
