// fontconfig loaded at run time, on first use, by its soname (the ABI the headers
// describe): only a call that finds no font file in the cache maps it.
#include "font/font_libraries.h"
#include "font/loaded_library.h"

namespace zelba {

const FontconfigLibrary* Fontconfig() {
    static const FontconfigLibrary* const library = [] {
        static FontconfigLibrary f{};
        LoadedSymbols s("libfontconfig.so.1");
        s.Take(f.initLoadConfigAndFonts, "FcInitLoadConfigAndFonts");
        s.Take(f.configDestroy, "FcConfigDestroy");
        s.Take(f.patternCreate, "FcPatternCreate");
        s.Take(f.patternDestroy, "FcPatternDestroy");
        s.Take(f.patternAddString, "FcPatternAddString");
        s.Take(f.patternAddInteger, "FcPatternAddInteger");
        s.Take(f.patternAddBool, "FcPatternAddBool");
        s.Take(f.patternGetString, "FcPatternGetString");
        s.Take(f.patternGetInteger, "FcPatternGetInteger");
        s.Take(f.configSubstitute, "FcConfigSubstitute");
        s.Take(f.defaultSubstitute, "FcDefaultSubstitute");
        s.Take(f.fontMatch, "FcFontMatch");
        s.Take(f.configGetConfigFiles, "FcConfigGetConfigFiles");
        s.Take(f.configGetFontDirs, "FcConfigGetFontDirs");
        s.Take(f.strListNext, "FcStrListNext");
        s.Take(f.strListDone, "FcStrListDone");
        return s.Complete() ? &f : nullptr;
    }();
    return library;
}

}  // namespace zelba
