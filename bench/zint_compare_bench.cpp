// One JAN-13 from its digits to a vector picture, ours and libzint's, on the same random
// codes in the same run: ours encodes, lays out and writes the SVG text; libzint encodes
// into its vector model (ZBarcode_Encode_and_Buffer_Vector), which its SVG writer would
// then print.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <QGuiApplication>
#include <random>
#include <string>
#include <vector>

#include "encoding/encoders.h"
#include "render/fonts.h"
#include "render/svg_writer.h"
#include "render/picture_output.h"

namespace {

using namespace zelba;

// 1,024 random twelve-digit JAN-13 data, the same for both sides.
const std::vector<std::string>& Codes() {
    static const std::vector<std::string> codes = [] {
        std::mt19937 random(13);
        std::vector<std::string> result;
        for (int i = 0; i < 1024; ++i) {
            std::string digits;
            for (int d = 0; d < 12; ++d)
                digits += char('0' + random() % 10);
            result.push_back(digits);
        }
        return result;
    }();
    return codes;
}

void ZelbaSvg(benchmark::State& state) {
    const SymbolOptions options = FactoryOptions(SymbolKind::J);
    const auto& codes = Codes();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string codeDigits = "000" + codes[i++ % codes.size()];
        const SymbolPicture picture =
            MakeSymbolPicture(SymbolKind::J, options, EncodeJan13(codeDigits), codeDigits);
        benchmark::DoNotOptimize(SvgDocument(picture));
    }
}

void ZintVector(benchmark::State& state) {
    const auto& codes = Codes();
    std::size_t i = 0;
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = BARCODE_EANX;
        const std::string& digits = codes[i++ % codes.size()];
        const int error = ZBarcode_Encode_and_Buffer_Vector(
            symbol, reinterpret_cast<const unsigned char*>(digits.data()), int(digits.size()), 0);
        if (error >= ZINT_ERROR)
            state.SkipWithError(symbol->errtxt);
        benchmark::DoNotOptimize(symbol->vector);
        ZBarcode_Delete(symbol);
    }
}

BENCHMARK(ZelbaSvg)->Unit(benchmark::kMicrosecond);
BENCHMARK(ZintVector)->Unit(benchmark::kMicrosecond);

}  // namespace
