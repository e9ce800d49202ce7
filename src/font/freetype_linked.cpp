// FreeType linked with the program: zelba-cli takes it from the static library, where
// loading the shared one (with the libraries it needs) cost about a third of a call that
// draws text; and every program where libraries are not loaded by name at run time.
#include "font/freetype_library.h"

#include <string>

namespace zelba {

const FreeTypeLibrary* FreeType() {
    static const FreeTypeLibrary library{
        &FT_Init_FreeType,  &FT_Done_FreeType, &FT_New_Memory_Face,  &FT_Done_Face,
        &FT_Get_Char_Index, &FT_Get_Advance,   &FT_Get_Sfnt_Table,   &FT_Set_Char_Size,
        &FT_Set_Transform,  &FT_Load_Glyph,    &FT_Outline_Decompose};
    return &library;
}

std::string_view LinkedFreeType() {
    static const std::string name = "FreeType " + std::to_string(FREETYPE_MAJOR) + "." +
                                    std::to_string(FREETYPE_MINOR) + "." +
                                    std::to_string(FREETYPE_PATCH);
    return name;
}

}  // namespace zelba
