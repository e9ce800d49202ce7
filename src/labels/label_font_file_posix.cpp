// IPA Gothic found as the window's Qt and the symbol font find their faces: through
// fontconfig, so that the label's text face is the one the system's configuration gives,
// wherever its package put the file.
#include <strings.h>

#include "font/font_libraries.h"
#include "labels/label_font.h"

namespace zelba {

namespace {

// The family as fonts-ipafont-gothic names it (its Japanese name, IPAゴシック, is the same face).
constexpr char kFamily[] = "IPAGothic";

// The file of fontconfig's best match when that match is IPA Gothic itself: for a family
// it lacks, fontconfig answers with some other face, which would print the text in a face
// of another width than the PDF's on every other machine.
std::string MatchedFile(const FontconfigLibrary& fc, FcConfig* config) {
    FcPattern* pattern = fc.patternCreate();
    fc.patternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
    fc.patternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    fc.patternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    fc.patternAddBool(pattern, FC_SCALABLE, FcTrue);
    fc.configSubstitute(config, pattern, FcMatchPattern);
    fc.defaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.fontMatch(config, pattern, &result);
    fc.patternDestroy(pattern);
    if (match == nullptr)
        return {};
    bool same = false;
    FcChar8* name = nullptr;
    for (int i = 0; !same && fc.patternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        same = ::strcasecmp(reinterpret_cast<const char*>(name), kFamily) == 0;
    FcChar8* file = nullptr;
    std::string path;
    if (same && fc.patternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    fc.patternDestroy(match);
    return path;
}

}  // namespace

std::string LabelFontPath() {
    const FontconfigLibrary* library = Fontconfig();
    if (library == nullptr)
        return {};
    FcConfig* config = library->initLoadConfigAndFonts();
    if (config == nullptr)
        return {};
    std::string path = MatchedFile(*library, config);
    library->configDestroy(config);
    return path;
}

}  // namespace zelba
