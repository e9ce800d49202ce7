#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_commands.h"
#include "cli/cli_language.h"
#include "cli/error_messages.h"
#include "cli/program_arguments.h"
#include "files/atomic_file.h"
#include "files/termination_signals.h"

namespace {

int RunCommand(const std::vector<std::string_view>& args) {
    // Output is collected first so that a failing command prints nothing on stdout.
    std::string out;
    try {
        const int status = zelba::cli::Run(args, out);
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
        return status;
    } catch (const zelba::FileWriteError& e) {
        zelba::cli::WriteErrorLine("zelba-cli: " + zelba::cli::ErrorMessage(e));
        return zelba::cli::kExitFailure;
    } catch (const std::exception& e) {
        zelba::cli::WriteErrorLine("zelba-cli: " + zelba::cli::ErrorMessage(e));
        return zelba::cli::kExitUsage;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = zelba::cli::ProgramArguments(argc, argv);
    // Before any library opens a file or starts a thread (see termination_signals.h): a
    // closed standard input reads as an empty list, and one thread takes the ending
    // signals for every command, so that a command waiting on its input or in a long
    // computation ends at once, and one writing once its files are in place.
    zelba::OpenClosedStandardStreams();
    zelba::BlockTerminationSignals();
    zelba::EndOnTerminationSignals();
    zelba::cli::SetRunLanguage(zelba::cli::LanguageOfEnvironment());
    const int status =
        RunCommand(std::vector<std::string_view>(arguments.begin(), arguments.end()));
    // A broken pipe met by a write of this thread (EPIPE, its SIGPIPE held here) ends the
    // program now, with that signal's status.
    zelba::ReleaseTerminationSignals();
    return status;
}
