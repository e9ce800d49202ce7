#pragma once

#include <string>

#include "picture/picture.h"
#include "picture/reference_device.h"

namespace zelba {

// The output picture as an enhanced metafile (MS-EMF): bounds of outputWidth ×
// outputHeight pixels, the frame in 0.01 mm on the reference device, and the base
// picture's records in drawing units mapped onto the output size.
std::string EmfDocument(const SymbolPicture& picture, const ReferenceDevice& device);

}  // namespace zelba
