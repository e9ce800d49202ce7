#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/language.h"
#include "check/physical_size.h"
#include "encoding/symbol_kind.h"
#include "grade/print_grade.h"
#include "picture/picture.h"
#include "render/raster.h"

namespace zelba {

// What a decoder makes of a drawn raster: whether it reads back as exactly the symbol's
// digits in the kind's symbology, what it read ("" when nothing), and one Japanese line
// for the user, a confirmation or a warning that names a remedy.
// checked is false when the decoder could not be loaded (zelba-cli without its module
// zelba-reader): then nothing was read, readsBack is false, whyNotChecked says why and the
// message says that the check was skipped.
struct ScanCheck {
    bool readsBack = false;
    std::string decoded;
    std::string message;
    bool checked = true;
    std::string whyNotChecked;
};

// Reads the raster (the clipboard's image, RenderRaster of the picture) back with ZXing
// (ReadSymbols): EAN-13 for JAN-13, EAN-8 for JAN-8, Interleaved 2 of 5 for the ITF kinds.
// Where ZXing is not at hand yet (zelba-cli, whose loading of it was most of a draw), a
// raster that ReadsByReferenceDecode vouches for is taken as read without it: ZXing reads
// every such raster as the same digits, so the answer is the same either way.
// codeDigits is the drawn CodeDigits; baseWidth and copyRate, the base picture's width in
// drawing units and the magnification, give the remedy: the nearest rate at which the
// modules are whole pixels and inside the range GS1 permits for the kind's use.
ScanCheck CheckScan(const Raster& raster, SymbolKind kind, std::string_view codeDigits,
                    int baseWidth, std::int32_t copyRate);

// CheckScan of the picture's raster on its device, made only as far as the check needs:
// where ZXing is not at hand yet, the fills alone when the reference decode vouches for
// them on scan lines that no text touches (the glyphs would change none of the pixels
// read); else the whole raster.
ScanCheck CheckScanOfPicture(const SymbolPicture& picture, SymbolKind kind,
                             std::string_view codeDigits, int baseWidth, std::int32_t copyRate);

// What CheckScanOfPicture answers without ZXing: that the picture reads back, when the
// reference decode vouches for its fills on scan lines that no text touches; else nothing.
std::optional<ScanCheck> CheckScanByReference(const SymbolPicture& picture, SymbolKind kind,
                                              std::string_view codeDigits);

// Whether ISO/IEC 15416's reference decode reads the raster as exactly symbolDigits (the
// check digit included) in the kind's symbology on three scan lines across its bars, each
// line all black and white pixels and every parameter of it passing, the quiet zones among
// them: a sharp symbol that scanners read (at a magnification whose modules are whole
// pixels, as 100 %, or at a printer's resolution).
bool ReadsByReferenceDecode(const Raster& raster, SymbolKind kind, std::string_view symbolDigits);

// Whether the reference decode reads the raster as exactly symbolDigits in the kind's
// symbology on the same three scan lines, the pixels its edges cut grey or not: for a
// raster much finer than the module, where those pixels are a thin seam of each edge and
// a scanner's spot would see the same bars.
bool DecodesByReference(const Raster& raster, SymbolKind kind, std::string_view symbolDigits);

// CheckScan for a picture of several JAN-13 (a book's two tiers) or of one with an add-on
// (a magazine): every EAN-13 in the raster is decoded with the add-on after it, and the
// picture reads back when each expected text ("4910123450667 00580", "9784061234567")
// is among them. The message names what is missing.
ScanCheck CheckScanOfAll(const Raster& raster, std::span<const std::string> expected, int baseWidth,
                         std::int32_t copyRate);

// The scan check's warnings, said once for the status line and zelba-cli alike: the reader
// could not be loaded (why), the picture reads as nothing, or as another text.
std::string ReaderNotLoadedWarning(std::string_view why, Language language);
std::string NotReadWarning(Language language);
std::string ReadAsWarning(std::string_view decoded, Language language);

// The module in whole pixels of a picture baseWidth drawing units wide at a rate, or 0
// when it is not whole.
std::int64_t WholeModulePixels(int baseWidth, std::int32_t rate);

// The magnification of MagnificationRange(), other than copyRate and nearest to it, at which a
// picture baseWidth drawing units wide has modules of a whole number of pixels (one or
// more); of two as near, the larger. 0 when there is none.
std::int32_t NearestWholePixelRate(int baseWidth, std::int32_t copyRate);
// The same among the rates whose module, on the 96 dpi reference device, lies inside the
// range GS1 permits for the use: the remedy named to the user.
std::int32_t NearestWholePixelRate(int baseWidth, std::int32_t copyRate,
                                   const ModuleLimits& permitted);

// The ISO/IEC 15416 grade of a drawn raster, its colours read as grey.
PrintGrade GradeRaster(const Raster& raster);

// One Japanese line for the status line: "印刷品質（ISO/IEC 15416）: 4.0（A）", or that no
// bars were found.
std::string DescribeGrade(const PrintGrade& grade);

}  // namespace zelba
