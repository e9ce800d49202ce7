#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "encoding/symbology.h"
#include "render/raster.h"

namespace zelba {

// What the decoder is asked to look for in a raster: the first symbol of a symbology, or
// every EAN-13, each with the add-on after it ("4910123450667 00580").
struct ReadRequest {
    Symbology symbology = Symbology::Ean13;
    bool everyEan13WithAddOns = false;

    static ReadRequest EveryEan13WithAddOns() { return {Symbology::Ean13, true}; }
};

// What a decoder read in a raster, or why it could not look.
struct SymbolReading {
    bool looked = false;             // false when the decoder is not at hand
    std::vector<std::string> texts;  // what it read, in the order it found them
    std::string whyNotLooked;        // the loader's reason, when it did not look
};

// Reads the raster with ZXing-C++. The window and the tests link ZXing
// (symbol_reader_linked.cpp). zelba-cli on POSIX loads it only when a picture is checked,
// from the module zelba-reader beside the program (symbol_reader_loaded.cpp): a call that
// checks nothing (check, pattern, grade) then links neither ZXing nor the shared C++
// runtime, which together are most of such a call's start.
SymbolReading ReadSymbols(const Raster& raster, ReadRequest request);

// Whether ReadSymbols costs no more than the read itself: ZXing is linked, or its module
// has been loaded already.
bool SymbolReaderAtHand();

// Loads the reader now, where it is loaded at run time (a run that reads every picture
// back: loading ZXing once costs less than reading thousands by the reference decode).
void PrepareSymbolReader();

// The same in this process, with ZXing linked, for the raster's pixels wherever they are
// (rows of stride bytes, as Raster lays them): what both ways end in.
SymbolReading ReadSymbolsWithZXing(const std::uint8_t* pixels, int width, int height, int channels,
                                   std::size_t stride, ReadRequest request);

}  // namespace zelba
