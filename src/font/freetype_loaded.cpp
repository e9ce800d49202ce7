// FreeType loaded at run time, on first use, by its soname (the ABI the headers
// describe): a program that draws no text maps it not. The window and the tests take this
// one; zelba-cli links FreeType in (freetype_linked.cpp).
#include "font/freetype_library.h"
#include "font/loaded_library.h"

namespace zelba {

const FreeTypeLibrary* FreeType() {
    static const FreeTypeLibrary* const library = [] {
        static FreeTypeLibrary f{};
        LoadedSymbols s("libfreetype.so.6");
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

std::string_view LinkedFreeType() {
    return {};
}

}  // namespace zelba
