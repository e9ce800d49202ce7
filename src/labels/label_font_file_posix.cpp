// IPA Gothic found as the window's Qt and the symbol font find their faces: through
// fontconfig, so that the label's text face is the one the system's configuration gives,
// wherever its package put the file.
#include "font/font_file.h"
#include "font/font_libraries.h"
#include "labels/label_font.h"

namespace zelba {

namespace {

// The family as fonts-ipafont-gothic names it (its Japanese name, IPAゴシック, is the same face).
constexpr char kFamily[] = "IPAGothic";

}  // namespace

std::string LabelFontPath() {
    const FontconfigLibrary* library = Fontconfig();
    if (library == nullptr)
        return {};
    FcConfig* config = library->initLoadConfigAndFonts();
    if (config == nullptr)
        return {};
    // Only IPA Gothic itself: for a family it lacks, fontconfig answers with some other face,
    // which would print the text in a face of another width than the PDF's on every other
    // machine.
    std::string path = MatchFontconfigFamily(*library, config, kFamily, false).path;
    library->configDestroy(config);
    return path;
}

}  // namespace zelba
