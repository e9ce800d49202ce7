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
// With outlines, the SVG's own line for them.
QString FileTypeOf(SaveFormat format, TextForm textForm = TextForm::Font);
QString ExtensionOf(SaveFormat format);
// The dialog's lines: the table's formats in its order, then the SVG with its texts as
// outlines for print shops (kOutlineSvgFileType).
QStringList FileTypes();
inline constexpr char kOutlineSvgFileType[] = "SVG 画像（文字をアウトライン化） (*.svg)";

// The format a file type line names, or the one a file name's extension names (in any case).
std::optional<SaveFormat> FormatOfFileType(const QString& fileType);
std::optional<SaveFormat> FormatOfFileName(const QString& path);
// How the texts are written for a file type line: outlines for the outline SVG's line.
TextForm TextFormOfFileType(const QString& fileType);

// The path the picture is written to: a name that ends in one of the four extensions keeps
// it and its format; any other name gets the chosen type's extension appended. The chosen
// text form holds for an SVG (the other formats have their own).
struct SaveTarget {
    QString path;
    SaveFormat format = SaveFormat::Svg;
    TextForm textForm = TextForm::Font;
};
SaveTarget SaveTargetOf(const QString& typedPath, SaveFormat chosen,
                        TextForm textForm = TextForm::Font);

// Writes the picture whole (PictureBytes on the program's reference device: the same
// bytes the clipboard and zelba-cli give), or raises a PlatformError naming the file and
// the reason and leaves any old file as it was.
void SavePicture(const SymbolPicture& picture, const SaveTarget& target);

}  // namespace zelba
