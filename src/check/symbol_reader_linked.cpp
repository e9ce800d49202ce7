// ZXing linked into the program: the window, the tests, and zelba-cli where libraries are
// not loaded at run time.
#include "check/symbol_reader.h"

namespace zelba {

bool SymbolReaderAtHand() {
    return true;
}

void PrepareSymbolReader() {}

SymbolReading ReadSymbols(const Raster& raster, ReadSymbology symbology) {
    return ReadSymbolsWithZXing(raster.pixels.data(), raster.width, raster.height, raster.channels,
                                raster.stride, symbology);
}

}  // namespace zelba
