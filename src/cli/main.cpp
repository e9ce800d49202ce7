#include <iostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "base/platform_error.h"
#include "cli/cli_commands.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    // Output is collected first so that a failing command prints nothing on stdout.
    std::ostringstream out;
    try {
        const int status = zelba::cli::Run(args, out);
        std::cout << out.str();
        return status;
    } catch (const zelba::cli::UsageError& e) {
        std::cerr << "zelba-cli: " << e.what() << '\n';
        return zelba::cli::kExitUsage;
    } catch (const std::exception& e) {
        std::cerr << "zelba-cli: " << e.what() << '\n';
        return zelba::cli::kExitUsage;
    }
}
