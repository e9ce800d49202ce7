#pragma once

#include <string>
#include <vector>

#include "encoding/symbol_kind.h"
#include "options/symbol_options.h"
#include "picture/picture.h"
#include "picture/reference_device.h"

namespace zelba {

// What the rules of a symbol's use look at: its narrow module and its bar height on paper.
struct SymbolMeasure {
    double moduleMillimetres = 0;
    double barHeightMillimetres = 0;
};

// A drawn output picture measured on the reference device that gives the files their size.
SymbolMeasure MeasureSymbol(const SymbolOptions& options, const SymbolPicture& picture,
                            const ReferenceDevice& device);

// One rule of the intended use that the symbol breaks, said in either language. A warning,
// never a refusal: the picture is drawn all the same.
struct RuleWarning {
    std::string japanese;
    std::string english;
};

// The rules of the kind's use: JAN at the retail point of sale; ITF-14 (and ITF-16, held
// to it) in general distribution and in Japan's. Empty when the symbol keeps them all.
std::vector<RuleWarning> CheckUseRules(SymbolKind kind, const SymbolOptions& options,
                                       const SymbolMeasure& measure);

// The warnings joined for one line: "; " between them, in Japanese or in English.
std::string JoinWarnings(const std::vector<RuleWarning>& warnings, bool japanese);

}  // namespace zelba
