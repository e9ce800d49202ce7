#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "render/picture.h"

namespace zelba {

// The formats the main window saves a picture in, in the order its file types are offered.
enum class SaveFormat { Svg, Emf, Png, Pdf };
inline constexpr SaveFormat kSaveFormats[] = {SaveFormat::Svg, SaveFormat::Emf, SaveFormat::Png,
                                              SaveFormat::Pdf};

// The file type's line in the save dialog ("SVG 画像 (*.svg)") and its extension ("svg").
QString FileTypeOf(SaveFormat format);
QString ExtensionOf(SaveFormat format);
QStringList FileTypes();

// The format a file type line names, or the one a file name's extension names (in any case).
std::optional<SaveFormat> FormatOfFileType(const QString& fileType);
std::optional<SaveFormat> FormatOfFileName(const QString& path);

// The path the picture is written to: a name that ends in one of the four extensions keeps
// it and its format; any other name gets the chosen type's extension appended.
struct SaveTarget {
    QString path;
    SaveFormat format = SaveFormat::Svg;
};
SaveTarget SaveTargetOf(const QString& typedPath, SaveFormat chosen);

// The output picture in a format: the same bytes the clipboard (EMF, SVG, PNG) and
// zelba-cli (PDF) give.
QByteArray PictureBytes(const SymbolPicture& picture, SaveFormat format);

// Writes the picture whole, or raises a PlatformError naming the file and the reason and
// leaves any old file as it was.
void SavePicture(const SymbolPicture& picture, const SaveTarget& target);

}  // namespace zelba
