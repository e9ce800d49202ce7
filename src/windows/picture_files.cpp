// The picture saved as a file: the format by the file type or the name, the bytes written
// whole through the atomic writer.
#include "windows/picture_files.h"

#include <QDir>
#include <QFileInfo>

#include "base/platform_error.h"
#include "files/atomic_file.h"

namespace zelba {

QString FileTypeOf(SaveFormat format, TextForm textForm) {
    if (format == SaveFormat::Svg && textForm == TextForm::Outline)
        return QString::fromUtf8(kOutlineSvgFileType);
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
    // Last, so that the lines the users know keep their places.
    types << QString::fromUtf8(kOutlineSvgFileType);
    return types;
}

std::optional<SaveFormat> FormatOfFileType(const QString& fileType) {
    if (fileType == QString::fromUtf8(kOutlineSvgFileType))
        return SaveFormat::Svg;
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

TextForm TextFormOfFileType(const QString& fileType) {
    return fileType == QString::fromUtf8(kOutlineSvgFileType) ? TextForm::Outline : TextForm::Font;
}

SaveTarget SaveTargetOf(const QString& typedPath, SaveFormat chosen, TextForm textForm) {
    SaveTarget target{typedPath + u'.' + ExtensionOf(chosen), chosen, TextForm::Font};
    if (const auto named = FormatOfFileName(typedPath))
        target = {typedPath, *named, TextForm::Font};
    if (target.format == SaveFormat::Svg)
        target.textForm = textForm;
    return target;
}

void SavePicture(const SymbolPicture& picture, const SaveTarget& target) {
    const std::string bytes = PictureBytes(picture, target.format, target.textForm);
    try {
        WriteFileAtomically(target.path.toStdString(), bytes);
    } catch (const FileWriteError& e) {
        throw PlatformError(FormatMessage("ファイル '%s' を保存できません",
                                          QDir::toNativeSeparators(target.path).toStdString()) +
                            "（" + e.reason() + "）");
    }
}

}  // namespace zelba
