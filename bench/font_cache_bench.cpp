// What the symbol font's caches save a call, and what taking them back costs: the font
// file found through a cache that holds (its checks: some fifty stats of fontconfig's
// files and folders) against asking fontconfig, and the metrics taken back against
// measuring the font through FreeType.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <optional>
#include <string>

#include "font/font_file.h"
#include "font/symbol_font.h"

namespace {

using namespace zelba;

// A cache folder of the benchmark's own, filled by a first call.
class CacheFolder {
  public:
    CacheFolder() {
        char pattern[] = "/tmp/zelba-font-cache-bench-XXXXXX";
        root_ = mkdtemp(pattern);
        folder_ = PrivateFolder::Open(root_ + "/zelba");
        file_ = FindSymbolFontFile(&*folder_);
        const SymbolFont remembered(file_, &*folder_);
    }
    ~CacheFolder() { std::system(("rm -rf '" + root_ + "'").c_str()); }
    const PrivateFolder* folder() const { return &*folder_; }
    const FontFile& file() const { return file_; }

  private:
    std::string root_;
    std::optional<PrivateFolder> folder_;
    FontFile file_;
};

void FontFileFromTheCache(benchmark::State& state) {
    const CacheFolder cache;
    for (auto _ : state)
        benchmark::DoNotOptimize(FindSymbolFontFile(cache.folder()));
}

void FontFileFromFontconfig(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(AskFontconfigForSymbolFont());
}

void MetricsFromTheCache(benchmark::State& state) {
    const CacheFolder cache;
    for (auto _ : state) {
        const SymbolFont font(cache.file(), cache.folder());
        benchmark::DoNotOptimize(font.Face());
    }
}

void MetricsFromTheFont(benchmark::State& state) {
    const CacheFolder cache;
    for (auto _ : state) {
        const SymbolFont font(cache.file());
        benchmark::DoNotOptimize(font.Face());
    }
}

}  // namespace

BENCHMARK(FontFileFromTheCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(FontFileFromFontconfig)->Unit(benchmark::kMicrosecond);
BENCHMARK(MetricsFromTheCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(MetricsFromTheFont)->Unit(benchmark::kMicrosecond);
