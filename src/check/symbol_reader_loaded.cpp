// ZXing loaded at run time from the module zelba-reader, on the first picture checked
// (POSIX). The module lies at a fixed place relative to the program: in the build tree and
// once installed alike (ZELBA_READER_FROM_PROGRAM, set by the build).
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "reader/symbol_reader.h"
#include "reader/symbol_reader_module.h"

namespace zelba {

namespace {

struct LoadedReader {
    ZelbaReadSymbolsFunction read = nullptr;
    std::string whyNot;  // when read is nullptr
};

// The folder of the running program, from the kernel's own link to it.
std::string ProgramFolder() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || std::size_t(length) >= path.size()) {
        return {};
    }
    path.resize(std::size_t(length));
    return path.substr(0, path.rfind('/') + 1);
}

LoadedReader Load() {
    LoadedReader loaded;
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        loaded.whyNot = std::string("/proc/self/exe: ") + std::strerror(errno);
        return loaded;
    }
    const std::string path = folder + ZELBA_READER_FROM_PROGRAM;
    // Kept open for the life of the process.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* error = dlerror();
        loaded.whyNot = error != nullptr ? error : path;
        return loaded;
    }
    loaded.read = reinterpret_cast<ZelbaReadSymbolsFunction>(dlsym(module, kZelbaReaderEntry));
    if (loaded.read == nullptr) {
        loaded.whyNot = path + ": " + kZelbaReaderEntry + " is missing";
    }
    return loaded;
}

// Set once the module is loaded and its entry found.
std::atomic<bool> readerLoaded{false};

const LoadedReader& Reader() {
    static const LoadedReader reader = [] {  // once, by whichever thread asks first
        LoadedReader loaded = Load();
        readerLoaded = loaded.read != nullptr;
        return loaded;
    }();
    return reader;
}

int TakeText(void* context, const char* text, std::size_t size) {
    try {
        static_cast<std::vector<std::string>*>(context)->emplace_back(text, size);
        return 0;
    } catch (...) {
        return 1;
    }
}

}  // namespace

bool SymbolReaderAtHand() {
    return readerLoaded;
}

void PrepareSymbolReader() {
    Reader();
}

SymbolReading ReadSymbols(const Raster& raster, ReadRequest request) {
    const LoadedReader& reader = Reader();
    SymbolReading reading;
    if (reader.read == nullptr) {
        reading.whyNotLooked = reader.whyNot;
        return reading;
    }
    const ZelbaReaderRaster view{raster.pixels.data(), raster.width, raster.height, raster.channels,
                                 raster.stride};
    if (reader.read(&view, ModuleValueOf(request), TakeText, &reading.texts) != 0) {
        reading.texts.clear();
        reading.whyNotLooked = "the reader failed";
        return reading;
    }
    reading.looked = true;
    return reading;
}

}  // namespace zelba
