#pragma once

#include <string>

#include "render/picture.h"

namespace zelba {

// The device a picture's physical size is taken from: its size in pixels and in
// millimetres (the screen, as Windows uses it for a metafile with no other reference).
struct ReferenceDevice {
    int widthPixels = 1920, heightPixels = 1080;
    double widthMillimetres = 1920 * 25.4 / 96, heightMillimetres = 1080 * 25.4 / 96;

    double MillimetresPerPixelX() const { return widthMillimetres / widthPixels; }
    double MillimetresPerPixelY() const { return heightMillimetres / heightPixels; }
};

// The output picture as an enhanced metafile (MS-EMF): bounds of outputWidth ×
// outputHeight pixels, the frame in 0.01 mm on the reference device, and the base
// picture's records in drawing units mapped onto the output size.
std::string EmfDocument(const SymbolPicture& picture, const ReferenceDevice& device);

}  // namespace zelba
