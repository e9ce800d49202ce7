// FreeType and fontconfig linked with the program, where libraries are not loaded at run
// time by name.
#include "render/font_libraries.h"

namespace zelba {

const FreeTypeLibrary* FreeType() {
    static const FreeTypeLibrary library{
        &FT_Init_FreeType,  &FT_Done_FreeType, &FT_New_Memory_Face,  &FT_Done_Face,
        &FT_Get_Char_Index, &FT_Get_Advance,   &FT_Get_Sfnt_Table,   &FT_Set_Char_Size,
        &FT_Set_Transform,  &FT_Load_Glyph,    &FT_Outline_Decompose};
    return &library;
}

const FontconfigLibrary* Fontconfig() {
    static const FontconfigLibrary library{
        &FcInitLoadConfigAndFonts, &FcConfigDestroy,     &FcPatternCreate,     &FcPatternDestroy,
        &FcPatternAddString,       &FcPatternAddInteger, &FcPatternAddBool,    &FcPatternGetString,
        &FcPatternGetInteger,      &FcConfigSubstitute,  &FcDefaultSubstitute, &FcFontMatch};
    return &library;
}

}  // namespace zelba
