#pragma once

#include <string>
#include <vector>

namespace zelba::cli {

// The program's arguments in UTF-8, without the program's own name, and its standard
// streams made ready to carry UTF-8 bytes as they are. POSIX gives both as they are; on
// Windows the arguments are read as UTF-16 (GetCommandLineW) and the console shows
// UTF-8 (program_arguments_windows.cpp). Called first in main.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace zelba::cli
