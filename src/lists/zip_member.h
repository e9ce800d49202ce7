#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/language.h"

namespace zelba {

// A zip archive (a workbook) opened with minizip, its members read in bounded pieces.
class ZipArchive {
  public:
    // Raises a PlatformError naming the file when it is no zip archive.
    ZipArchive(const std::string& path, Language language);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Has(const std::string& member);

    // Hands the member's bytes to `take` a piece at a time, until it ends or `take`
    // returns false. A member that declares more than `limit` bytes is refused before it
    // is read; one that inflates past what it declares (a zip bomb), or whose bytes do
    // not match its check sum, is refused as soon as that shows. Raises a PlatformError
    // naming the workbook and the member.
    void Read(const std::string& member, std::uint64_t limit,
              const std::function<bool(std::string_view)>& take);

    // The same a piece at a time, for one member open at once: Open, then NextPiece
    // until it returns false (the member's end, its check sum compared).
    void Open(const std::string& member, std::uint64_t limit);
    bool NextPiece(std::string_view& piece);

  private:
    [[noreturn]] void Refuse(const std::string& member, std::string_view english,
                             std::string_view japanese) const;

    void* zip_;
    std::string member_;
    std::uint64_t declared_ = 0, produced_ = 0;
    bool open_ = false;
    std::string buffer_;
    std::string path_;
    Language language_;
};

}  // namespace zelba
