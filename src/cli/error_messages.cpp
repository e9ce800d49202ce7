/*
 * Puts exceptions and errno values into words for the user, in the run's language. ErrorMessage
 * picks the wording by the exception's dynamic type; a FileWriteError said in Japanese goes on to
 * JapaneseReason, which hands errno values to SystemReason. The language is read afresh at each
 * call, so it has to be set before the first message is made.
 */
#include "cli/error_messages.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include "base/platform_error.h"
#include "cli/cli_language.h"
#include "files/atomic_file.h"

namespace zelba::cli {

namespace {

// The system's reasons a file most often cannot be read or written for, in Japanese; the
// others keep the system's own text.
constexpr std::pair<int, std::string_view> kJapaneseErrors[] = {
    {ENOENT, "ファイルまたはフォルダがありません"},
    {ENOTDIR, "途中の名前がフォルダではありません"},
    {EISDIR, "フォルダです"},
    {EACCES, "アクセスが許可されていません"},
    {EPERM, "操作が許可されていません"},
    {EROFS, "読み取り専用のファイルシステムです"},
    {ENOSPC, "ディスクに空きがありません"},
    {EDQUOT, "ディスクの割り当てを超えています"},
    {EIO, "入出力エラーです"},
    {ELOOP, "シンボリックリンクが多すぎます"},
    {ENAMETOOLONG, "名前が長すぎます"},
    {EEXIST, "すでにあります"},
    {EMFILE, "開いているファイルが多すぎます"},
    {ENFILE, "開いているファイルが多すぎます"},
    {ENOMEM, "メモリが足りません"},
    {ETXTBSY, "実行中のプログラムのファイルです"},
    {EFBIG, "ファイルが大きすぎます"},
};

std::string JapaneseReason(const FileWriteError& error) {
    if (const auto& refusal = error.refusal()) {
        switch (*refusal) {
            case FileRefusal::SymbolicLink:
                return "シンボリックリンクです（たどりません）";
            case FileRefusal::NotRegularFile:
                return "通常のファイルではありません";
            case FileRefusal::NotPlainName:
                return "ファイル名ではありません";
            case FileRefusal::TemporaryName:
                return std::string(kTemporaryFilePrefix) +
                       " で始まる名前は一時ファイルのためのものです";
        }
    }
    // A refusal has been dealt with above; 0 here means that no errno came with the error, and its
    // own reason is all there is to say.
    if (error.error() != 0)
        return SystemReason(error.error());
    return error.reason();
}

}  // namespace

std::string SystemReason(int error) {
    if (RunLanguage() == Language::Japanese) {
        for (const auto& [number, text] : kJapaneseErrors) {
            if (number == error)
                return std::string(text);
        }
    }
    // Reached in English, and in Japanese for a number the table lacks. The std::string copies the
    // text at once, since a later strerror call may overwrite it.
    return std::strerror(error);
}

std::string ErrorMessage(const std::exception& error) {
    const bool japanese = RunLanguage() == Language::Japanese;
    if (const auto* file = dynamic_cast<const FileWriteError*>(&error)) {
        if (japanese)
            return "'" + file->path() + "' を書けません: " + JapaneseReason(*file);
        return file->what();
    }
    if (const auto* size = dynamic_cast<const PictureSizeError*>(&error)) {
        if (japanese)
            return size->what();
        // The English is built from the two sides rather than taken from what(), which serves as
        // the Japanese text above.
        return "a picture of " + std::to_string(size->width()) + " x " +
               std::to_string(size->height()) + " pixels is too large to make";
    }
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
        return Say("out of memory", "メモリが足りません");
    return error.what();
}

}  // namespace zelba::cli
