#pragma once

#include <ft2build.h>
#include <string_view>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace zelba {

// The FreeType functions the symbol font uses.
struct FreeTypeLibrary {
    decltype(&FT_Init_FreeType) initFreeType;
    decltype(&FT_Done_FreeType) doneFreeType;
    decltype(&FT_New_Memory_Face) newMemoryFace;
    decltype(&FT_Done_Face) doneFace;
    decltype(&FT_Get_Char_Index) getCharIndex;
    decltype(&FT_Get_Advance) getAdvance;
    decltype(&FT_Get_Sfnt_Table) getSfntTable;
    decltype(&FT_Set_Char_Size) setCharSize;
    decltype(&FT_Set_Transform) setTransform;
    decltype(&FT_Load_Glyph) loadGlyph;
    decltype(&FT_Outline_Decompose) outlineDecompose;
};

// FreeType, loaded on the first call (by whichever thread asks first) where the system
// loads libraries by name (freetype_loaded.cpp), else linked (freetype_linked.cpp);
// nullptr when it cannot be loaded.
const FreeTypeLibrary* FreeType();

// The FreeType linked into the program, by name and version ("FreeType 2.12.1"), known
// without starting it; "" where FreeType is loaded at run time, whose version only
// loading it would tell. The glyph rasters are remembered only for a renderer so known.
std::string_view LinkedFreeType();

}  // namespace zelba
