// The picture saved as a file: the format by the file type or the name, the bytes written
// whole through the atomic writer.
#include "windows/picture_files.h"

#include <QDir>
#include <QFileInfo>

#include "base/platform_error.h"
#include "files/atomic_file.h"

namespace zelba {

QString FileTypeOf(SaveFormat format) {
    return QString::fromUtf8(FactsOf(format).fileType);
}

QString ExtensionOf(SaveFormat format) {
    return QString::fromUtf8(FactsOf(format).extension);
}

QStringList FileTypes() {
    QStringList types;
    for (const PictureFormatFacts& facts : PictureFormats()) {
        types << QString::fromUtf8(facts.fileType);
    }
    return types;
}

std::optional<SaveFormat> FormatOfFileType(const QString& fileType) {
    for (const PictureFormatFacts& facts : PictureFormats()) {
        if (fileType == QString::fromUtf8(facts.fileType)) {
            return facts.format;
        }
    }
    return std::nullopt;
}

std::optional<SaveFormat> FormatOfFileName(const QString& path) {
    return FormatOfExtension(QFileInfo(path).suffix().toStdString());
}

SaveTarget SaveTargetOf(const QString& typedPath, SaveFormat chosen) {
    if (const auto named = FormatOfFileName(typedPath)) {
        return {typedPath, *named};
    }
    return {typedPath + u'.' + ExtensionOf(chosen), chosen};
}

void SavePicture(const SymbolPicture& picture, const SaveTarget& target) {
    const std::string bytes = PictureBytes(picture, target.format);
    try {
        WriteFileAtomically(target.path.toStdString(), bytes);
    } catch (const FileWriteError& e) {
        throw PlatformError(FormatMessage("ファイル '%s' を保存できません",
                                          QDir::toNativeSeparators(target.path).toStdString()) +
                            "（" + e.reason() + "）");
    }
}

}  // namespace zelba
