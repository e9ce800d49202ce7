// ZXing linked into the program: the window, the tests, and zelba-cli where libraries are
// not loaded at run time.
#include "reader/symbol_reader.h"

namespace zelba {

bool SymbolReaderAtHand() {
    return true;
}

void PrepareSymbolReader() {}

SymbolReading ReadSymbols(const Raster& raster, ReadRequest request) {
    return ReadSymbolsWithZXing(raster.pixels.data(), raster.width, raster.height, raster.channels,
                                raster.stride, request);
}

}  // namespace zelba
