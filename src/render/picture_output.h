#pragma once

#include <cstdint>
#include <string_view>

#include <QByteArray>
#include <QImage>

#include "render/emf_writer.h"
#include "render/layout.h"
#include "render/picture.h"

namespace zelba {

// Lays the symbol out at 100 % into a base picture of PictureWidth × PictureHeight
// drawing units and sizes the output picture by the options' CopyRate. The text is
// measured in the symbol text font and takes the window text colour. A picture too
// large to create raises a PlatformError; a rate that leaves nothing gives an output
// picture of zero width or height.
SymbolPicture MakeSymbolPicture(SymbolKind kind, const SymbolOptions& options,
                                std::string_view pattern, std::string_view codeDigits);

// The same with the text colour given: what a thread other than the window's uses,
// with the colour read once by SymbolTextColour on the application's thread. The text
// metrics are shared (SymbolTextMetrics), so after the first picture no call touches
// the font system.
SymbolPicture MakeSymbolPicture(SymbolKind kind, const SymbolOptions& options,
                                std::string_view pattern, std::string_view codeDigits,
                                Colour textColour);

// The colour the symbol text takes: the system's window text colour, or black where
// that would be light. Reads the application's palette: call it on its thread.
Colour SymbolTextColour();

// The screen as reference device: its size in pixels and millimetres, or a screen of
// 96 dots per inch when it reports nothing usable.
ReferenceDevice ScreenReferenceDevice();

// The output picture as an enhanced metafile, an SVG document, a raster image of
// outputWidth × outputHeight pixels (null when either is 0) and a PNG file of it. A
// raster of more than kLargestRasterPixels pixels is refused with a PlatformError
// naming its size before any of it is made. A redraw that needs the raster more than
// once (the clipboard and the preview) renders it once and hands the image on.
//
// The raster's fills follow the rule of the common vector renderers (picture_output.cpp
// says which): a pixel an edge cuts is as dark as the share of it the bar covers, so the
// raster reads wherever a rendering of the vector picture does. Where every edge falls
// on a whole pixel the edges are sharp: JAN at the rates that are multiples of 50 %
// (every module a whole number of pixels), ITF, whose wide bars are 2.5 modules, at
// multiples of 100 %. The texts are Qt's antialiased glyphs. The image is RGB32; WritePng
// paints a picture in greys straight into grey samples, the same pixels.
QByteArray WriteEmf(const SymbolPicture& picture);
QByteArray WriteSvg(const SymbolPicture& picture);
QImage RenderImage(const SymbolPicture& picture);
QByteArray WritePng(const SymbolPicture& picture);
QByteArray EncodePng(const QImage& image);

// The most pixels a raster may have: 2^25, 128 MiB at 4 bytes a pixel, so that the
// image, its PNG and the clipboard's hand-over of it stay well under 512 MB. The
// vector formats are bound only by the side limit of MakeSymbolPicture.
inline constexpr std::int64_t kLargestRasterPixels = std::int64_t(1) << 25;

// Raises that PlatformError when the picture's raster would be larger.
void RequireRasterSize(const SymbolPicture& picture);

}  // namespace zelba
