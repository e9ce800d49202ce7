#pragma once

#include <string>
#include <string_view>

namespace zelba {

// Writes the file NAME (a plain file name) whole into FOLDER (a wide path ending in '\'),
// as every writer of atomic_file_windows.cpp does, without a sync: a name that is a
// reparse point is refused, and the move over it replaces a link rather than following
// it. PATH names the file in errors. Raises FileWriteError.
void WriteIntoFolder(const std::wstring& folder, const std::string& name, std::string_view bytes,
                     const std::string& path);

}  // namespace zelba
