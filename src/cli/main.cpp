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
    const std::vector<std::string_view> words(arguments.begin(), arguments.end());
    // Before any library opens a file or starts a thread (see termination_signals.h): a
    // closed standard input reads as an empty list, and the ending signals end a command
    // at once, one that writes once its files are in place. A command of many threads, or
    // one that waits on its input, has one thread take them; one of a single thread takes
    // them in that thread, by their default actions.
    zelba::OpenClosedStandardStreams();
    if (zelba::cli::RunsOnOneThread(words)) {
        zelba::EndOnTerminationSignalsInOneThread();
    } else {
        zelba::BlockTerminationSignals();
        zelba::EndOnTerminationSignals();
    }
    zelba::cli::SetRunLanguage(zelba::cli::LanguageOfEnvironment());
    const int status = RunCommand(words);
    // A broken pipe met by a write of this thread (EPIPE, its SIGPIPE held here) ends the
    // program now, with that signal's status.
    zelba::ReleaseTerminationSignals();
    return status;
}
