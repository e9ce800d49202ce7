#pragma once

// Programs nobody here wrote, run as a shell runs them: their output, and what ZXing and
// zbar read back from a PNG as their users would.

#include <array>
#include <cstdio>
#include <string>

namespace zelba::testing {

// A word the shell takes as it is.
inline std::string ShellQuote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Runs a shell command and returns its standard output.
inline std::string Output(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        out.append(buffer.data(), n);
    }
    pclose(pipe);
    return out;
}

// The text ZXing reads from a PNG, or "" when it reads nothing. ZXing 1.4 trips an
// assertion when its downscaled pass finds a symbol a second time, so that pass is left
// out.
inline std::string ZXingRead(const std::string& png) {
    const std::string line = Output("ZXingReader -noscale -1 " + ShellQuote(png) + " 2>&1");
    const auto open = line.find('"'), close = line.rfind('"');
    if (open == std::string::npos || close == open) {
        return "";
    }
    return line.substr(open + 1, close - open - 1);
}

// What zbar reads from a PNG, "TYPE:DIGITS", with Interleaved 2 of 5 turned on.
inline std::string ZbarRead(const std::string& png) {
    std::string out = Output("zbarimg -q -Si25.enable " + ShellQuote(png) + " 2>/dev/null");
    while (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
}

}  // namespace zelba::testing
