// The picture saved as a file: the format by the file type or the name, the bytes written
// whole through the atomic writer.
#include "windows/picture_files.h"

#include <QDir>
#include <QFileInfo>

#include "base/platform_error.h"
#include "files/atomic_file.h"
#include "render/pdf_output.h"
#include "render/picture_output.h"

namespace zelba {

namespace {

struct FormatFacts {
    SaveFormat format;
    const char* extension;
    const char* fileType;
};

constexpr FormatFacts kFacts[] = {
    {SaveFormat::Svg, "svg", "SVG 画像 (*.svg)"},
    {SaveFormat::Emf, "emf", "EMF 画像 (*.emf)"},
    {SaveFormat::Png, "png", "PNG 画像 (*.png)"},
    {SaveFormat::Pdf, "pdf", "PDF 文書 (*.pdf)"},
};

const FormatFacts& FactsOf(SaveFormat format) {
    for (const FormatFacts& facts : kFacts) {
        if (facts.format == format) {
            return facts;
        }
    }
    return kFacts[0];
}

}  // namespace

QString FileTypeOf(SaveFormat format) {
    return QString::fromUtf8(FactsOf(format).fileType);
}

QString ExtensionOf(SaveFormat format) {
    return QString::fromUtf8(FactsOf(format).extension);
}

QStringList FileTypes() {
    QStringList types;
    for (SaveFormat format : kSaveFormats) {
        types << FileTypeOf(format);
    }
    return types;
}

std::optional<SaveFormat> FormatOfFileType(const QString& fileType) {
    for (const FormatFacts& facts : kFacts) {
        if (fileType == QString::fromUtf8(facts.fileType)) {
            return facts.format;
        }
    }
    return std::nullopt;
}

std::optional<SaveFormat> FormatOfFileName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    for (const FormatFacts& facts : kFacts) {
        if (suffix.compare(QString::fromUtf8(facts.extension), Qt::CaseInsensitive) == 0) {
            return facts.format;
        }
    }
    return std::nullopt;
}

SaveTarget SaveTargetOf(const QString& typedPath, SaveFormat chosen) {
    if (const auto named = FormatOfFileName(typedPath)) {
        return {typedPath, *named};
    }
    return {typedPath + u'.' + ExtensionOf(chosen), chosen};
}

QByteArray PictureBytes(const SymbolPicture& picture, SaveFormat format) {
    switch (format) {
        case SaveFormat::Emf:
            return WriteEmf(picture);
        case SaveFormat::Png:
            return WritePng(picture);
        case SaveFormat::Pdf:
            return WritePdf(picture);
        case SaveFormat::Svg:
            break;
    }
    return WriteSvg(picture);
}

void SavePicture(const SymbolPicture& picture, const SaveTarget& target) {
    const QByteArray bytes = PictureBytes(picture, target.format);
    try {
        WriteFileAtomically(target.path.toStdString(),
                            std::string_view(bytes.constData(), std::size_t(bytes.size())));
    } catch (const FileWriteError& e) {
        throw PlatformError(FormatMessage("ファイル '%s' を保存できません",
                                          QDir::toNativeSeparators(target.path).toStdString()) +
                            "（" + e.reason() + "）");
    }
}

}  // namespace zelba
