#include <iostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "base/platform_error.h"
#include "cli/cli_commands.h"
#include "files/atomic_file.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    // Output is collected first so that a failing command prints nothing on stdout.
    std::ostringstream out;
    try {
        const int status = zelba::cli::Run(args, out);
        std::cout << out.str() << std::flush;
        return status;
    } catch (const zelba::FileWriteError& e) {
        zelba::cli::WriteErrorLine(std::string("zelba-cli: ") + e.what());
        return zelba::cli::kExitFailure;
    } catch (const std::exception& e) {
        zelba::cli::WriteErrorLine(std::string("zelba-cli: ") + e.what());
        return zelba::cli::kExitUsage;
    }
}
