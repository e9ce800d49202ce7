#pragma once

// The one entry of the module zelba-reader (ZXing-C++ behind a C interface), which
// zelba-cli loads on POSIX when it checks a picture. C types only: the module links the
// shared C++ runtime, zelba-cli its own copy, so no C++ object crosses between them.

#include <cstddef>

#include "reader/symbol_reader.h"

extern "C" {

// A raster as zelba's Raster holds it.
struct ZelbaReaderRaster {
    const unsigned char* pixels;
    int width, height, channels;
    std::size_t stride;
};

// Called once for each text read; returns 0 to go on, anything else to stop.
typedef int (*ZelbaReaderTake)(void* context, const char* text, std::size_t size);

// Reads the raster for the symbology (the value of zelba::Symbology, or
// kZelbaReaderEveryEan13WithAddOns) and hands each text to take. 0 when it looked, -1 when it could
// not (no memory, an unknown symbology, or take stopped it).
typedef int (*ZelbaReadSymbolsFunction)(const ZelbaReaderRaster* raster, int symbology,
                                        ZelbaReaderTake take, void* context);
}

// The symbology value that asks for every EAN-13, each with the add-on after it.
inline constexpr int kZelbaReaderEveryEan13WithAddOns = 3;

// The entry's name and version: a changed interface takes a new name.
inline constexpr const char* kZelbaReaderEntry = "zelba_read_symbols_1";

namespace zelba {

// A request as the entry's symbology value, and back.
inline int ModuleValueOf(ReadRequest request) {
    return request.everyEan13WithAddOns ? kZelbaReaderEveryEan13WithAddOns : int(request.symbology);
}
inline ReadRequest RequestOfModuleValue(int value) {
    if (value == kZelbaReaderEveryEan13WithAddOns) {
        return ReadRequest::EveryEan13WithAddOns();
    }
    return {Symbology(value), false};
}

}  // namespace zelba
