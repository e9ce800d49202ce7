/*
 * Builds the errors that file writes raise: an error number or a refusal is turned into words and
 * passed to the constructor taking a reason, which composes the message.
 */
#include <cstring>

#include "files/atomic_file.h"

namespace zelba {

namespace {

std::string Described(const std::string& path, std::string_view reason) {
    return "cannot write '" + path + "': " + std::string(reason);
}

}  // namespace

std::string RefusalReason(FileRefusal refusal) {
    switch (refusal) {
        case FileRefusal::SymbolicLink:
            return "it is a symbolic link, which is not followed";
        case FileRefusal::NotRegularFile:
            return "it is not a regular file";
        case FileRefusal::NotPlainName:
            return "it is no plain file name";
        case FileRefusal::TemporaryName:
            return "names beginning with " + std::string(kTemporaryFilePrefix) +
                   " are kept for temporary files";
    }
    return "refused";
}

FileWriteError::FileWriteError(std::string path, int error)
    : FileWriteError(std::move(path), std::string(std::strerror(error))) {
    // Set in the body, since a delegating constructor can initialize no member itself.
    error_ = error;
}

FileWriteError::FileWriteError(std::string path, FileRefusal refusal)
    : FileWriteError(std::move(path), RefusalReason(refusal)) {
    refusal_ = refusal;
}

// The base is built first, so the message copies both strings before they are moved from.
FileWriteError::FileWriteError(std::string path, std::string reason)
    : std::runtime_error(Described(path, reason)),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

}  // namespace zelba
