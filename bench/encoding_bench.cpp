#include <benchmark/benchmark.h>

#include "encoding/code_digits.h"
#include "encoding/encoders.h"

namespace {

void BM_CalcCheckDigit(benchmark::State& state) {
    // Read through an opaque view, so the compiler cannot work the digit out beforehand.
    std::string_view code = "000123456789012";
    for (auto _ : state) {
        benchmark::DoNotOptimize(code);
        benchmark::DoNotOptimize(zelba::CalcCheckDigit(code));
    }
}
BENCHMARK(BM_CalcCheckDigit);

void BM_Encode(benchmark::State& state, std::string (*encode)(std::string_view),
               const char* codeDigits) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(encode(codeDigits));
    }
}
BENCHMARK_CAPTURE(BM_Encode, Jan13, zelba::EncodeJan13, "000123456789012");
BENCHMARK_CAPTURE(BM_Encode, Jan8, zelba::EncodeJan8, "000000001234567");
BENCHMARK_CAPTURE(BM_Encode, Itf14, zelba::EncodeItf14, "001123456789012");
BENCHMARK_CAPTURE(BM_Encode, Itf16, zelba::EncodeItf16, "012123456789012");

}  // namespace
