#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grade/reference_decode.h"

namespace zelba {

// A grey raster, row by row, one byte per pixel: 0 is black (0 % reflectance), 255 white
// (100 %).
struct GreyRaster {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A grey raster kept as bands of equal rows, as a picture of fills is: every row of a band
// is the band's one row. starts holds each band's first row, rising from 0; rows holds
// each band's row of width pixels in turn. It grades as the whole raster would.
struct GreyBands {
    int width = 0;
    int height = 0;
    std::vector<int> starts;
    std::vector<std::uint8_t> rows;
    // The pixels of raster row y (0 <= y < height).
    const std::uint8_t* Row(int y) const;
};

// The parameters of a scan reflectance profile that ISO/IEC 15416 grades, in the order a
// verifier reports them.
enum class Parameter {
    Decode,
    Rmin,
    SymbolContrast,
    MinimumEdgeContrast,
    Modulation,
    Defects,
    Decodability,
    QuietZones,
};
inline constexpr std::size_t kParameterCount = 8;
std::string_view ParameterName(Parameter parameter);
// The unit a parameter's value is given in: "%" for reflectances, "X" for quiet zones in
// modules, "" for ratios and the decode (1 decoded, 0 not).
std::string_view ParameterUnit(Parameter parameter);
// True when a larger value is worse (Rmin, defects).
bool LargerIsWorse(Parameter parameter);

struct ParameterGrade {
    double value = 0;
    int grade = 0;
};

// One scan line: the raster row it crosses, what the reference decode read ("" and no
// symbology when nothing) with the module in pixels, each parameter and the line's grade
// (its lowest parameter).
struct ScanLineGrade {
    int row = 0;
    std::string decoded;
    std::optional<Symbology> symbology;
    double modulePixels = 0;
    std::array<ParameterGrade, kParameterCount> parameters{};
    int grade = 0;
    const ParameterGrade& operator[](Parameter p) const { return parameters[std::size_t(p)]; }
};

// The grade of a symbol: found is false when the raster holds no band of bars at all.
// The symbol's grade is the mean of its lines' grades; its module is in pixels.
struct PrintGrade {
    bool found = false;
    std::optional<Symbology> symbology;
    std::string digits;
    double modulePixels = 0;
    std::vector<ScanLineGrade> lines;
    double grade = 0;
    char letter = 'F';
    // The worst value and lowest grade of a parameter over the lines.
    ParameterGrade Worst(Parameter parameter) const;
};

// ISO/IEC 15416: finds the symbol's bars, takes 10 scan lines evenly over the central 80 %
// of their height and grades each line's scan reflectance profile.
PrintGrade GradePrint(const GreyRaster& raster);
// The same over scanLines lines (two or more), spread alike: a quicker look.
PrintGrade GradePrint(const GreyRaster& raster, int scanLines);
PrintGrade GradePrint(const GreyBands& raster, int scanLines);

// The letter of a numeric grade: A from 3.5, B from 2.5, C from 1.5, D from 0.5, else F.
char GradeLetter(double grade);

}  // namespace zelba
