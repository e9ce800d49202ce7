#pragma once

#include <exception>
#include <string>

namespace zelba::cli {

// What an error that reaches zelba-cli says, in the run's language. The command line's
// own errors (UsageError) are written in it already; the engine's say what they are about
// (PictureSizeError its size, FileWriteError its path and its reason), and are said here:
// in English as their what(), in Japanese as the window says them. A reason the system
// gave is said in Japanese where it is a common one, else as the system's text.
std::string ErrorMessage(const std::exception& error);

// The system's reason for an error number (errno) in the run's language: in Japanese our
// own text for the common ones, otherwise the system's text.
std::string SystemReason(int error);

}  // namespace zelba::cli
