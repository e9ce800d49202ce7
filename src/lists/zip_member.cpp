/*
 * Reads members of a zip archive through minizip, one open at a time, in pieces of up to 64 KiB.
 * Open finds a member, checks its stated size against the caller's limit and resets the counters;
 * NextPiece inflates into buffer_ and holds the output to that stated size. Read runs the two in a
 * loop. Each Open closes the member before it, so a Read or Open in the middle of a NextPiece loop
 * ends that loop's stream.
 */
#include "lists/zip_member.h"

#include <minizip/unzip.h>

#include "base/platform_error.h"
#include "files/native_files.h"

namespace zelba {

namespace {

// minizip's own file functions, but the archive opened by its UTF-8 name (its fopen would
// take the name in Windows' ANSI code page); a workbook is only read.
voidpf ZCALLBACK OpenByUtf8Name(voidpf /*opaque*/, const void* name, int /*mode*/) {
    return name == nullptr ? nullptr : OpenFileStream(static_cast<const char*>(name), "rb");
}

zlib_filefunc64_def Utf8FileFunctions() {
    zlib_filefunc64_def functions{};
    fill_fopen64_filefunc(&functions);
    // Only the opening is replaced: minizip's other stdio functions go on to work on the stream it
    // returns.
    functions.zopen64_file = OpenByUtf8Name;
    return functions;
}

unzFile OpenZip(const std::string& path) {
    zlib_filefunc64_def functions = Utf8FileFunctions();
    return unzOpen2_64(path.c_str(), &functions);
}

}  // namespace

ZipArchive::ZipArchive(const std::string& path, Language language)
    : zip_(OpenZip(path)), path_(path), language_(language) {
    if (zip_ == nullptr) {
        throw PlatformError(Say(language, "'", "'") + EscapeControlCharacters(path) +
                            Say(language, "' is no .xlsx workbook (not a zip archive)",
                                "' は .xlsx のブックではありません（zip ではありません）"));
    }
}

ZipArchive::~ZipArchive() {
    if (open_)
        unzCloseCurrentFile(static_cast<unzFile>(zip_));
    unzClose(static_cast<unzFile>(zip_));
}

void ZipArchive::Refuse(const std::string& member, std::string_view english,
                        std::string_view japanese) const {
    throw PlatformError(Say(language_, "workbook '", "ブック '") + EscapeControlCharacters(path_) +
                        "' (" + EscapeControlCharacters(member) +
                        "): " + Say(language_, english, japanese));
}

// The 1 asks minizip for a case-sensitive match of the member's name.
bool ZipArchive::Has(const std::string& member) {
    return unzLocateFile(static_cast<unzFile>(zip_), member.c_str(), 1) == UNZ_OK;
}

void ZipArchive::Open(const std::string& member, std::uint64_t limit) {
    const auto zip = static_cast<unzFile>(zip_);
    if (open_) {
        unzCloseCurrentFile(zip);
        open_ = false;
    }
    member_ = member;
    if (unzLocateFile(zip, member.c_str(), 1) != UNZ_OK)
        Refuse(member, "missing", "ありません");
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        Refuse(member, "cannot be read", "読めません");
    if (info.uncompressed_size > limit)
        Refuse(member, "larger than a workbook's part may be", "ブックの部分として大きすぎます");
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        Refuse(member, "cannot be read", "読めません");
    // Set only once every check has passed, so after a refusal nothing counts as open and
    // NextPiece returns false.
    open_ = true;
    declared_ = info.uncompressed_size;
    produced_ = 0;
    buffer_.resize(64 * 1024);
}

bool ZipArchive::NextPiece(std::string_view& piece) {
    const auto zip = static_cast<unzFile>(zip_);
    if (!open_)
        return false;
    const int got = unzReadCurrentFile(zip, buffer_.data(), unsigned(buffer_.size()));
    if (got > 0) {
        produced_ += unsigned(got);
        // As declared_ is within the limit, this bounds the whole output too. The piece that goes
        // over is not handed out.
        if (produced_ > declared_) {
            unzCloseCurrentFile(zip);
            open_ = false;
            Refuse(member_, "inflates past its stated size",
                   "記録された大きさを超えて展開されます");
        }
        // The view points into buffer_ and holds only until the next NextPiece or Open.
        piece = std::string_view(buffer_.data(), std::size_t(got));
        return true;
    }
    // Cleared before the refusals below, so that the destructor does not close the member again.
    open_ = false;
    // minizip compares the check sum on closing, so the result of the close has to be kept.
    const int closed = unzCloseCurrentFile(zip);
    if (got < 0)
        Refuse(member_, "damaged", "壊れています");
    // Too few bytes are refused as well: 90 produced of 100 declared is damage, even if minizip
    // reported a normal end.
    if (closed == UNZ_CRCERROR || produced_ != declared_)
        Refuse(member_, "damaged (its size or check sum)", "壊れています（大きさかチェックサム）");
    return false;
}

// Stopping early skips the check sum, which needs the whole member. If take throws, the member
// stays open until the next Open or the destructor closes it.
void ZipArchive::Read(const std::string& member, std::uint64_t limit,
                      const std::function<bool(std::string_view)>& take) {
    Open(member, limit);
    std::string_view piece;
    while (NextPiece(piece)) {
        if (!take(piece)) {
            unzCloseCurrentFile(static_cast<unzFile>(zip_));
            open_ = false;
            return;
        }
    }
}

}  // namespace zelba
