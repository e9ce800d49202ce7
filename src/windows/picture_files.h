#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "picture/picture.h"
#include "render/picture_output.h"

namespace zelba {

// The main window saves a picture in every format of the picture-output table, offered in
// the table's order.
using SaveFormat = PictureFormat;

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

// Writes the picture whole (PictureBytes on the program's reference device: the same
// bytes the clipboard and zelba-cli give), or raises a PlatformError naming the file and
// the reason and leaves any old file as it was.
void SavePicture(const SymbolPicture& picture, const SaveTarget& target);

}  // namespace zelba
