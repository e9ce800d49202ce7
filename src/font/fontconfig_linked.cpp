// fontconfig linked with the program, where libraries are not loaded at run time by name.
#include "font/font_libraries.h"

namespace zelba {

const FontconfigLibrary* Fontconfig() {
    static const FontconfigLibrary library{
        &FcInitLoadConfigAndFonts, &FcConfigDestroy,     &FcPatternCreate,     &FcPatternDestroy,
        &FcPatternAddString,       &FcPatternAddInteger, &FcPatternAddBool,    &FcPatternGetString,
        &FcPatternGetInteger,      &FcConfigSubstitute,  &FcDefaultSubstitute, &FcFontMatch,
        &FcConfigGetConfigFiles,   &FcConfigGetFontDirs, &FcStrListNext,       &FcStrListDone};
    return &library;
}

}  // namespace zelba
