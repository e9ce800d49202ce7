// IPA Gothic is no Windows font: the portable zip ships ipag.ttf beside zelba-cli.exe, with
// its licence, as it ships OCR-B.
#include "files/program_folder.h"
#include "labels/label_font.h"

namespace zelba {

std::string LabelFontPath() {
    return ProgramFolder() + "ipag.ttf";
}

}  // namespace zelba
