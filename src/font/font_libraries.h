#pragma once

#include <fontconfig/fontconfig.h>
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

// The fontconfig functions that find the symbol font's file, and the lists of the files
// and folders its answer comes from (fontconfig_state.h).
struct FontconfigLibrary {
    decltype(&FcInitLoadConfigAndFonts) initLoadConfigAndFonts;
    decltype(&FcConfigDestroy) configDestroy;
    decltype(&FcPatternCreate) patternCreate;
    decltype(&FcPatternDestroy) patternDestroy;
    decltype(&FcPatternAddString) patternAddString;
    decltype(&FcPatternAddInteger) patternAddInteger;
    decltype(&FcPatternAddBool) patternAddBool;
    decltype(&FcPatternGetString) patternGetString;
    decltype(&FcPatternGetInteger) patternGetInteger;
    decltype(&FcConfigSubstitute) configSubstitute;
    decltype(&FcDefaultSubstitute) defaultSubstitute;
    decltype(&FcFontMatch) fontMatch;
    decltype(&FcConfigGetConfigFiles) configGetConfigFiles;
    decltype(&FcConfigGetFontDirs) configGetFontDirs;
    decltype(&FcStrListNext) strListNext;
    decltype(&FcStrListDone) strListDone;
};

// The libraries, loaded on the first call (by whichever thread asks first), or nullptr when
// one cannot be loaded. Where the system loads libraries at run time (POSIX), a call of
// zelba-cli that draws no text (check, pattern) maps neither, and one that finds the font
// in the cache maps no fontconfig: together they cost about 2 ms a call to map and link
// (freetype_loaded.cpp, fontconfig_loaded.cpp). zelba-cli links FreeType in from its
// static library (freetype_linked.cpp); elsewhere both are linked (*_linked.cpp).
const FreeTypeLibrary* FreeType();
const FontconfigLibrary* Fontconfig();

// The FreeType linked into the program, by name and version ("FreeType 2.12.1"), known
// without starting it; "" where FreeType is loaded at run time, whose version only
// loading it would tell. The glyph rasters are remembered only for a renderer so known.
std::string_view LinkedFreeType();

}  // namespace zelba
