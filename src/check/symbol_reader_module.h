#pragma once

// The one entry of the module zelba-reader (ZXing-C++ behind a C interface), which
// zelba-cli loads on POSIX when it checks a picture. C types only: the module links the
// shared C++ runtime, zelba-cli its own copy, so no C++ object crosses between them.

#include <cstddef>

extern "C" {

// A raster as zelba's Raster holds it.
struct ZelbaReaderRaster {
    const unsigned char* pixels;
    int width, height, channels;
    std::size_t stride;
};

// Called once for each text read; returns 0 to go on, anything else to stop.
typedef int (*ZelbaReaderTake)(void* context, const char* text, std::size_t size);

// Reads the raster for the symbology (the value of zelba::ReadSymbology) and hands each
// text to take. 0 when it looked, -1 when it could not (no memory, an unknown symbology,
// or take stopped it).
typedef int (*ZelbaReadSymbolsFunction)(const ZelbaReaderRaster* raster, int symbology,
                                        ZelbaReaderTake take, void* context);
}

// The entry's name and version: a changed interface takes a new name.
inline constexpr const char* kZelbaReaderEntry = "zelba_read_symbols_1";
