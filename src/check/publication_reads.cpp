#include "check/publication_reads.h"

#include "encoding/code_digits.h"

namespace zelba {

std::vector<std::string> PublicationReads(const PublicationPicture& picture) {
    std::string upper = SymbolDigits(SymbolKind::J, picture.codeDigits);
    // ZXing looks for an add-on no further than 10 modules after the symbol; zbar and
    // scanners read the wider gaps the rules allow.
    if (!picture.addOn.empty() && picture.addOnGap <= 10) {
        upper += " " + picture.addOn;
    }
    std::vector<std::string> reads{upper};
    if (SymbolsOf(picture.form).stacked()) {
        reads.push_back(SymbolDigits(SymbolKind::J, picture.lowerCodeDigits));
    }
    return reads;
}

}  // namespace zelba
