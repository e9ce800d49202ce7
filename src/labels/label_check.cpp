/*
 * Reads a laid-out label's symbol back at a printer's resolution: its picture becomes one raster
 * in printer dots, and that same raster feeds both the scan check and the print grade.
 */
#include "label_check.h"

#include <cmath>

#include "check/scan_check.h"
#include "render/raster.h"

namespace zelba {

LabelReading ReadBackLabel(const LabelArt& art, int dotsPerInch) {
    LabelReading reading;
    SymbolPicture printed = art.picture;
    // A picture made for a printer is in its dots already; any other is put into them.
    if (printed.device == ReferenceDevice{}) {
        printed.device = DeviceAtResolution(dotsPerInch);
        // Millimetres to whole dots, rounded to the nearest: 25.4 mm at 600 dots per inch is 600
        // dots.
        printed.outputWidth = int(std::lround(art.symbolWidth / 25.4 * dotsPerInch));
        printed.outputHeight = int(std::lround(art.symbolHeight / 25.4 * dotsPerInch));
    }
    const Raster raster = RenderRaster(printed, printed.device);
    const ScanCheck scan =
        CheckScan(raster, art.kind, art.codeDigits, printed.DrawingWidth(), art.copyRate);
    reading.checked = scan.checked;
    reading.readsBack = scan.readsBack;
    reading.decoded = scan.decoded;
    const PrintGrade grade = GradeRaster(raster);
    reading.graded = grade.found;
    reading.grade = grade.grade;
    reading.letter = grade.letter;
    return reading;
}

}  // namespace zelba
