#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace zelba {

// Writes the file NAME (a plain file name) whole into the folder open as FOLDER, as every
// writer of atomic_file_posix.cpp does, without a sync: made without a name (or under a
// temporary name taken with O_EXCL) and named only when whole, no symbolic link followed
// and a name that stands for one refused. PATH names the file in errors. Raises
// FileWriteError.
void WriteIntoOpenFolder(int folder, const std::string& name, std::string_view bytes,
                         const std::string& path);

// The program's effective user, asked of the system once: the program never changes it,
// and a call compares an owner with it at each cache it reads and each file it replaces.
uid_t EffectiveUser();

}  // namespace zelba
