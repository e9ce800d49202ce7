#include <ZXing/ReadBarcode.h>

#include <bit>

#include "reader/symbol_reader.h"

namespace zelba {

SymbolReading ReadSymbolsWithZXing(const std::uint8_t* pixels, int width, int height, int channels,
                                   std::size_t stride, ReadRequest request) {
    SymbolReading reading;
    reading.looked = true;
    if (width <= 0 || height <= 0) {
        return reading;
    }
    ZXing::DecodeHints hints;
    switch (request.symbology) {
        case Symbology::Ean13:
            hints.setFormats(ZXing::BarcodeFormat::EAN13);
            break;
        case Symbology::Ean8:
            hints.setFormats(ZXing::BarcodeFormat::EAN8);
            break;
        case Symbology::Itf:
            hints.setFormats(ZXing::BarcodeFormat::ITF);
            break;
    }
    hints.setTryRotate(false);
    // The picture is drawn at the size it is used at; a scaled-down pass adds nothing
    // (and trips an assertion of ZXing 1.4 when it finds the symbol a second time).
    hints.setTryDownscale(false);
    // A 4-byte pixel is the word 0xffRRGGBB in the machine's byte order.
    const ZXing::ImageFormat format = channels == 1 ? ZXing::ImageFormat::Lum
                                      : std::endian::native == std::endian::little
                                          ? ZXing::ImageFormat::BGRX
                                          : ZXing::ImageFormat::XRGB;
    const ZXing::ImageView image{pixels, width, height, format, int(stride)};
    if (!request.everyEan13WithAddOns) {
        const ZXing::Result result = ZXing::ReadBarcode(image, hints);
        if (result.isValid()) {
            reading.texts.push_back(result.text());
        }
        return reading;
    }
    hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
    for (const ZXing::Result& result : ZXing::ReadBarcodes(image, hints)) {
        if (result.isValid()) {
            reading.texts.push_back(result.text());
        }
    }
    return reading;
}

}  // namespace zelba
