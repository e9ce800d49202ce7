// FreeType and fontconfig loaded at run time, on first use, by their sonames (the ABI
// the headers describe).
#include <dlfcn.h>

#include "render/font_libraries.h"

namespace zelba {

namespace {

// Takes every named function of an open library; false when one is missing.
class Symbols {
  public:
    explicit Symbols(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}

    template <typename Function>
    void Take(Function& function, const char* name) {
        function = handle_ != nullptr ? reinterpret_cast<Function>(dlsym(handle_, name)) : nullptr;
        complete_ = complete_ && function != nullptr;
    }
    bool Complete() const { return handle_ != nullptr && complete_; }

  private:
    void* handle_;  // kept open for the life of the process
    bool complete_ = true;
};

}  // namespace

const FreeTypeLibrary* FreeType() {
    static const FreeTypeLibrary* const library = [] {
        static FreeTypeLibrary f{};
        Symbols s("libfreetype.so.6");
        s.Take(f.initFreeType, "FT_Init_FreeType");
        s.Take(f.doneFreeType, "FT_Done_FreeType");
        s.Take(f.newMemoryFace, "FT_New_Memory_Face");
        s.Take(f.doneFace, "FT_Done_Face");
        s.Take(f.getCharIndex, "FT_Get_Char_Index");
        s.Take(f.getAdvance, "FT_Get_Advance");
        s.Take(f.getSfntTable, "FT_Get_Sfnt_Table");
        s.Take(f.setCharSize, "FT_Set_Char_Size");
        s.Take(f.setTransform, "FT_Set_Transform");
        s.Take(f.loadGlyph, "FT_Load_Glyph");
        s.Take(f.outlineDecompose, "FT_Outline_Decompose");
        return s.Complete() ? &f : nullptr;
    }();
    return library;
}

const FontconfigLibrary* Fontconfig() {
    static const FontconfigLibrary* const library = [] {
        static FontconfigLibrary f{};
        Symbols s("libfontconfig.so.1");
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
        return s.Complete() ? &f : nullptr;
    }();
    return library;
}

}  // namespace zelba
