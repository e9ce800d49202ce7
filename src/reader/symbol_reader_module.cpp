// The module zelba-reader: ZXing-C++ for zelba-cli, loaded when a picture is checked.
#include "reader/symbol_reader_module.h"

#include <exception>

#include "reader/symbol_reader.h"

// Decodes the caller's raster and hands each text to take in the order found; the strings die on
// return, so take must copy what it keeps.
extern "C" __attribute__((visibility("default"))) int zelba_read_symbols_1(
    const ZelbaReaderRaster* in, int symbology, ZelbaReaderTake take, void* context) {
    if (in == nullptr || symbology < 0 || symbology > kZelbaReaderEveryEan13WithAddOns) {
        return -1;
    }
    // No exception may cross the C interface, as each side has its own C++ runtime.
    try {
        const zelba::SymbolReading reading =
            zelba::ReadSymbolsWithZXing(in->pixels, in->width, in->height, in->channels, in->stride,
                                        zelba::RequestOfModuleValue(symbology));
        for (const std::string& text : reading.texts) {
            // Stopping at the second text still yields -1, though the first was delivered.
            if (take(context, text.data(), text.size()) != 0) {
                return -1;
            }
        }
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}
