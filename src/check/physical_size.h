#pragma once

#include <string>

#include "encoding/symbol_kind.h"
#include "picture/picture.h"
#include "render/emf_writer.h"

namespace zelba {

// The narrow module (X-dimension) a kind is measured against, and the range it may take.
struct ModuleLimits {
    double nominalMillimetres;
    double minimumMillimetres;
    double maximumMillimetres;
};
const ModuleLimits& PermittedModule(SymbolKind kind);

// A drawn output picture in millimetres on the reference device that gives the metafile
// its frame: its size, its narrow module, that module as a percentage of the kind's
// nominal module, and whether the module is inside the permitted range (with a short
// Japanese reason when it is not).
struct PhysicalSize {
    double widthMillimetres = 0;
    double heightMillimetres = 0;
    double moduleMillimetres = 0;
    double magnificationPercent = 0;
    bool inRange = false;
    std::string reason;
    // Made for a printer's resolution: its dots per inch and the module in its dots.
    int dotsPerInch = 0;
    int moduleDots = 0;
};
PhysicalSize MeasurePhysicalSize(SymbolKind kind, const SymbolPicture& picture,
                                 const ReferenceDevice& device);

// One Japanese line for the window's status line, e.g.
// "59.80 × 47.10 mm　モジュール 0.529 mm（GS1 標準の 160.4 %）", for a printer's
// resolution with the module's dots: "モジュール 0.508 mm = 6 ドット（300 dpi、GS1 標準の 153.9
// %）".
std::string DescribePhysicalSize(SymbolKind kind, const PhysicalSize& size);

}  // namespace zelba
