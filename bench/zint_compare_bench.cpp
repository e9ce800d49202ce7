// One JAN-13 from its digits to a vector picture, ours and libzint's, on the same random
// codes in the same run: ours encodes, lays out and writes the SVG text; libzint encodes
// into its vector model (ZBarcode_Encode_and_Buffer_Vector), which its SVG writer would
// then print. Both make the whole symbol with its human-readable text. The text colour
// is read once, as `draw` and `batch` read it, and libzint takes its colours from its
// symbol. The steps of ours are measured apart as well, to show where the time goes.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <QGuiApplication>
#include <random>
#include <string>
#include <vector>

#include "encoding/encoders.h"
#include "render/svg_writer.h"
#include "render_qt/qt_picture.h"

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

// The same codes as CodeDigits: the zero prefix before the typed digits.
const std::vector<std::string>& CodeDigitsOfCodes() {
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> result;
        for (const std::string& digits : Codes())
            result.push_back("000" + digits);
        return result;
    }();
    return codes;
}

void ZelbaSvg(benchmark::State& state) {
    const SymbolOptions options = FactoryOptions(SymbolKind::J);
    const Colour colour = SymbolTextColour();
    const auto& codes = CodeDigitsOfCodes();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& codeDigits = codes[i++ % codes.size()];
        const SymbolPicture picture =
            MakeSymbolPicture(SymbolKind::J, options, EncodeJan13(codeDigits), codeDigits, colour);
        benchmark::DoNotOptimize(SvgDocument(picture));
    }
}

// libzint's encode and vector output of one EAN-13 into symbol.
void ZintEncode(benchmark::State& state, zint_symbol* symbol, const std::string& digits) {
    symbol->symbology = BARCODE_EANX;
    const int error = ZBarcode_Encode_and_Buffer_Vector(
        symbol, reinterpret_cast<const unsigned char*>(digits.data()), int(digits.size()), 0);
    if (error >= ZINT_ERROR)
        state.SkipWithError(symbol->errtxt);
    benchmark::DoNotOptimize(symbol->vector);
}

void ZintVector(benchmark::State& state) {
    const auto& codes = Codes();
    std::size_t i = 0;
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        ZintEncode(state, symbol, codes[i++ % codes.size()]);
        ZBarcode_Delete(symbol);
    }
}

// libzint at its quickest: one symbol kept for every code, its output cleared between
// them (ZBarcode_Clear), as a batch of libzint's own might keep it.
void ZintVectorReused(benchmark::State& state) {
    const auto& codes = Codes();
    zint_symbol* symbol = ZBarcode_Create();
    std::size_t i = 0;
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        ZintEncode(state, symbol, codes[i++ % codes.size()]);
    }
    ZBarcode_Delete(symbol);
}

// The steps of ZelbaSvg alone: the encoder; the encoder and the picture; the SVG writer
// of pictures made beforehand.
void StepEncode(benchmark::State& state) {
    const auto& codes = CodeDigitsOfCodes();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeJan13(codes[i++ % codes.size()]));
}

void StepEncodePicture(benchmark::State& state) {
    const SymbolOptions options = FactoryOptions(SymbolKind::J);
    const Colour colour = SymbolTextColour();
    const auto& codes = CodeDigitsOfCodes();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& code = codes[i++ % codes.size()];
        benchmark::DoNotOptimize(
            MakeSymbolPicture(SymbolKind::J, options, EncodeJan13(code), code, colour));
    }
}

void StepSvg(benchmark::State& state) {
    const SymbolOptions options = FactoryOptions(SymbolKind::J);
    const Colour colour = SymbolTextColour();
    std::vector<SymbolPicture> pictures;
    for (const std::string& code : CodeDigitsOfCodes())
        pictures.push_back(
            MakeSymbolPicture(SymbolKind::J, options, EncodeJan13(code), code, colour));
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(SvgDocument(pictures[i++ % pictures.size()]));
}

BENCHMARK(ZelbaSvg)->Unit(benchmark::kMicrosecond);
BENCHMARK(ZintVector)->Unit(benchmark::kMicrosecond);
BENCHMARK(ZintVectorReused)->Unit(benchmark::kMicrosecond);
BENCHMARK(StepEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(StepEncodePicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(StepSvg)->Unit(benchmark::kMicrosecond);

}  // namespace
