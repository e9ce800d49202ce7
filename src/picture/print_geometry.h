#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "encoding/symbol_kind.h"
#include "options/symbol_options.h"
#include "picture/layout.h"
#include "picture/picture.h"
#include "picture/reference_device.h"

namespace zelba {

// How a picture meets the print it is made for. With a target resolution (Dpi) the output
// picture's pixels are the printer's dots and every module is a whole number of them: the
// module at the chosen magnification rounded to whole dots (at least one), to an even
// number for ITF, whose wide bars are 2.5 modules. With a bar width reduction (Bwr) each
// bar loses it about its centre: the base picture is recorded in units fine enough to hold
// each edge's move exactly (half the reduction; at a target resolution the reduction is
// whole dots, and an odd dot comes off the bar's right edge, so that edges stay on dots).
// A GS1 size (Gs1Module) takes the rate's place as the module: rounded to whole dots at a
// target resolution; without one, exact on paper (unitMillimetres), while the output
// picture, the 96 dpi raster, stays at the rate.
struct PrintGeometry {
    ReferenceDevice device;
    int moduleDots = 0;                       // at a target resolution, else 0
    int fineness = 1;                         // recorded units per drawing unit
    int leftEdgeMove = 0, rightEdgeMove = 0;  // recorded units each bar edge moves inward
    double moduleMicrometres = 0;
    double reductionMicrometres = 0;  // as drawn (whole dots at a target resolution)
    // A GS1 size without a target resolution: a drawing unit's exact size on paper.
    double unitMillimetres = 0;

    bool Plain() const { return fineness == 1 && leftEdgeMove == 0 && rightEdgeMove == 0; }
    // The output picture of a base picture of width × height drawing units.
    OutputSize Output(int width, int height, std::int32_t copyRate) const;
};

PrintGeometry GeometryOf(SymbolKind kind, const SymbolOptions& options);

// A reduction that leaves the narrowest bar under half a module: the reduction and the
// module. Nothing when the options are drawable.
struct ExcessReduction {
    std::int32_t micrometres;
    double moduleMillimetres;
};
std::optional<ExcessReduction> FindExcessReduction(SymbolKind kind, const SymbolOptions& options);

// The Japanese message that refuses it.
std::string ExcessReductionMessage(const ExcessReduction& excess);

// Draws on a surface in the geometry's recorded units: coordinates times the fineness,
// each bar narrowed by the edges' moves. Texts are measured at the finer size and given
// back in drawing units, rounded.
class PrintSurface : public Surface {
  public:
    PrintSurface(Surface& target, const PrintGeometry& geometry)
        : target_(target), geometry_(geometry) {}

    void FillRect(const Rect& rect, Colour colour) override;
    void FillBar(const Rect& rect) override;
    void TextOut(int x, int y, std::string_view text, int cellHeight) override;
    void MarkYenSigns(std::uint32_t places) override { target_.MarkYenSigns(places); }
    int TextWidth(std::string_view text, int cellHeight) override;

  private:
    Rect Finer(const Rect& rect) const;

    Surface& target_;
    const PrintGeometry& geometry_;
};

// Readies a picture of width × height drawing units for recording as the options ask: its
// recorded size, output size, device and fineness. A picture too large to create or a
// reduction beyond half a module raises a PlatformError.
PrintGeometry SizePicture(SymbolPicture& picture, SymbolKind kind, const SymbolOptions& options,
                          int width, int height);

}  // namespace zelba
