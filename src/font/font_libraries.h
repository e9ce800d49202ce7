#pragma once

#include <fontconfig/fontconfig.h>

#include "font/freetype_library.h"

namespace zelba {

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

// fontconfig, loaded on the first call (by whichever thread asks first), or nullptr when
// it cannot be loaded. Where the system loads libraries at run time (POSIX), a call of
// zelba-cli that draws no text (check, pattern) maps neither, and one that finds the font
// in the cache maps no fontconfig: together they cost about 2 ms a call to map and link
// (freetype_loaded.cpp, fontconfig_loaded.cpp). zelba-cli links FreeType in from its
// static library (freetype_linked.cpp); elsewhere both are linked (*_linked.cpp).
const FontconfigLibrary* Fontconfig();

// The family's regular scalable face in fontconfig's configuration: its file and the face
// in it. Empty path when fontconfig's best match is some other family (its answer for a
// family it lacks), unless anyFamily takes whatever it matched.
struct FontFile;
FontFile MatchFontconfigFamily(const FontconfigLibrary& fc, FcConfig* config, const char* family,
                               bool anyFamily);

}  // namespace zelba
