/*
 * Copies the entries after argv[0]; argc has to be at least 1.
 */
#include "cli/program_arguments.h"

namespace zelba::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace zelba::cli
