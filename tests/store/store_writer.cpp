// A second program sharing the store, for the tests of killed and concurrent
// writers. It finds the store through $XDG_CONFIG_HOME like the real program.
//
//   store_writer cycle A B         writes the 52 values of generation A, then of
//                                  B, then A … until killed; a line "ready" on
//                                  stdout after the first complete write
//   store_writer write N NAME=INT… writes the given values, N times over

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform_error.h"
#include "store/settings_store.h"
#include "store/store_value_names.h"

namespace {

using zelba::kStoreSection;
using zelba::SettingsStore;

void WriteGeneration(int generation) {
    SettingsStore store;
    for (int i = 0; i < static_cast<int>(zelba::testing::kStoreValueNames.size()); ++i) {
        store.WriteInteger(kStoreSection, zelba::testing::kStoreValueNames[i],
                           zelba::testing::GenerationValue(generation, i));
    }
    store.Close();
}

int Cycle(int first, int second) {
    WriteGeneration(first);
    std::puts("ready");
    std::fflush(stdout);
    for (bool atFirst = false;; atFirst = !atFirst) {
        WriteGeneration(atFirst ? first : second);
    }
}

int WriteRounds(int rounds, const std::vector<std::string>& assignments) {
    for (int round = 0; round < rounds; ++round) {
        SettingsStore store;
        for (const std::string& assignment : assignments) {
            const auto equals = assignment.find('=');
            store.WriteInteger(kStoreSection, std::string_view(assignment).substr(0, equals),
                               std::atoi(assignment.c_str() + equals + 1));
        }
        store.Close();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "cycle") {
            return Cycle(std::atoi(args[1].c_str()), std::atoi(args[2].c_str()));
        }
        if (args.size() >= 2 && args[0] == "write") {
            return WriteRounds(std::atoi(args[1].c_str()), {args.begin() + 2, args.end()});
        }
    } catch (const zelba::PlatformError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::fputs("usage: store_writer cycle A B | store_writer write N NAME=INT...\n", stderr);
    return 2;
}
