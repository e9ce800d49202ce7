#include "grade/print_grade.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <span>

#include "grade/bar_rows.h"
#include "grade/symbol_search.h"

namespace zelba {

namespace {

// ISO/IEC 15416: 10 scan lines evenly spread over the central 80 % of the bars' height.
constexpr int kScanLines = 10;
constexpr double kScanMargin = 0.1;

// ISO/IEC 15416 grade thresholds, from grade 4 down to grade 1; a value beyond the last is 0.
constexpr std::array<double, 4> kSymbolContrastGrades{70, 55, 40, 20};        // per cent, at least
constexpr std::array<double, 4> kModulationGrades{0.70, 0.60, 0.50, 0.40};    // at least
constexpr std::array<double, 4> kDefectsGrades{0.15, 0.20, 0.25, 0.30};       // at most
constexpr std::array<double, 4> kDecodabilityGrades{0.62, 0.50, 0.37, 0.25};  // at least
// ISO/IEC 15416: the minimum edge contrast passes from 15 %, Rmin from half of Rmax.
constexpr double kMinimumEdgeContrast = 15;
constexpr double kRminOfRmax = 0.5;

int GradeAtLeast(double value, const std::array<double, 4>& thresholds) {
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        if (value >= thresholds[i]) {
            return 4 - static_cast<int>(i);
        }
    }
    return 0;
}

int GradeAtMost(double value, const std::array<double, 4>& thresholds) {
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        if (value <= thresholds[i]) {
            return 4 - static_cast<int>(i);
        }
    }
    return 0;
}

int PassFail(bool pass) {
    return pass ? 4 : 0;
}

// A run of pixels on one side of a threshold: [begin, end), dark (a bar) or light.
struct Run {
    int begin;
    int end;
    bool bar;
};

std::vector<Run> RunsOf(std::span<const double> profile, double threshold) {
    // Counted first, so that the runs take one allocation.
    std::size_t count = profile.empty() ? 0 : 1;
    for (std::size_t x = 1; x < profile.size(); ++x) {
        count += (profile[x] < threshold) != (profile[x - 1] < threshold);
    }
    std::vector<Run> runs;
    runs.reserve(count);
    for (int x = 0; x < static_cast<int>(profile.size()); ++x) {
        const bool bar = profile[x] < threshold;
        if (runs.empty() || runs.back().bar != bar) {
            runs.push_back({x, x + 1, bar});
        } else {
            runs.back().end = x + 1;
        }
    }
    return runs;
}

// The darkest pixel of a bar or the lightest of a space.
double Extreme(std::span<const double> profile, const Run& run) {
    const auto first = profile.begin() + run.begin;
    const auto last = profile.begin() + run.end;
    return run.bar ? *std::min_element(first, last) : *std::max_element(first, last);
}

// ISO/IEC 15416: an element edge lies where the profile crosses the level midway between
// the space's and the bar's reflectance; pixel centres stand at x + 0.5.
double EdgePosition(std::span<const double> profile, int boundary, double level) {
    // The crossing nearest the boundary first: with elements one pixel wide, the next
    // pair of pixels out already holds the neighbouring edge.
    const int last = static_cast<int>(profile.size()) - 1;
    for (const int x : {boundary - 1, boundary - 2, boundary}) {
        if (x < 0 || x >= last) {
            continue;
        }
        const double a = profile[x] - level;
        const double b = profile[x + 1] - level;
        if ((a >= 0) != (b >= 0)) {
            return x + 0.5 + a / (a - b);
        }
    }
    return boundary;
}

// Each run's Extreme, in order: every one is needed on both of its sides.
std::vector<double> Extremes(std::span<const double> profile, const std::vector<Run>& runs) {
    std::vector<double> extremes;
    extremes.reserve(runs.size());
    for (const Run& run : runs) {
        extremes.push_back(Extreme(profile, run));
    }
    return extremes;
}

std::vector<double> Edges(std::span<const double> profile, const std::vector<Run>& runs,
                          const std::vector<double>& extremes) {
    std::vector<double> edges;
    edges.reserve(runs.size());
    for (std::size_t k = 0; k + 1 < runs.size(); ++k) {
        const double level = (extremes[k] + extremes[k + 1]) / 2;
        edges.push_back(EdgePosition(profile, runs[k + 1].begin, level));
    }
    return edges;
}

// The widths of the elements from run first to run last (both included) between their edges.
std::vector<double> Widths(const std::vector<double>& edges, std::size_t first, std::size_t last) {
    std::vector<double> widths;
    widths.reserve(last + 1 - first);
    for (std::size_t k = first; k <= last; ++k) {
        widths.push_back(edges[k] - edges[k - 1]);
    }
    return widths;
}

// Element reflectance non-uniformity: in a space the deepest valley between two higher
// points (a spot), in a bar the highest peak between two lower ones (a void). The slopes
// of an element's own edges are neither.
double NonUniformity(std::span<const double> profile, const Run& run) {
    const auto element = profile.subspan(run.begin, run.end - run.begin);
    const std::size_t n = element.size();
    // An element of one level, or too short to hold a point between two others, has none.
    const auto [lowest, highest] = std::minmax_element(element.begin(), element.end());
    if (n <= 2 || *lowest == *highest) {
        return 0;
    }
    thread_local std::vector<double> bounds;
    bounds.resize(4 * n);
    const std::span<double> maxBefore(bounds.data(), n), maxAfter(bounds.data() + n, n),
        minBefore(bounds.data() + 2 * n, n), minAfter(bounds.data() + 3 * n, n);
    for (std::size_t i = 0; i < n; ++i) {
        maxBefore[i] = i == 0 ? element[i] : std::max(maxBefore[i - 1], element[i]);
        minBefore[i] = i == 0 ? element[i] : std::min(minBefore[i - 1], element[i]);
    }
    for (std::size_t i = n; i-- > 0;) {
        maxAfter[i] = i == n - 1 ? element[i] : std::max(maxAfter[i + 1], element[i]);
        minAfter[i] = i == n - 1 ? element[i] : std::min(minAfter[i + 1], element[i]);
    }
    double ern = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ern = std::max(ern, run.bar ? element[i] - std::max(minBefore[i], minAfter[i])
                                    : std::min(maxBefore[i], maxAfter[i]) - element[i]);
    }
    return ern;
}

// Where a symbol stands in a row: its first and last bar (run indices), the decode when
// one succeeded, and its module in pixels.
struct SymbolSpan {
    std::size_t firstBar = 0;
    std::size_t lastBar = 0;
    ReferenceDecode decode;
    double module = 0;
};

// The first run of bars, from the left, that the reference decode reads; the longest
// run the longest allowed. Without one, the longest stretch of elements between spaces
// wider than a quiet zone could be, so that a symbol that does not decode is still graded.
// edges are the runs' Edges.
std::optional<SymbolSpan> LocateSymbol(const std::vector<Run>& runs,
                                       const std::vector<double>& edges) {
    if (runs.size() >= 3) {
        // The row's first and last runs have an edge on one side only: no symbol's elements.
        const std::vector<double> elements = Widths(edges, 1, runs.size() - 2);
        if (const auto found = FirstDecodedSpan(elements, runs[1].bar ? 0 : 1)) {
            return SymbolSpan{found->first + 1, found->last + 1, found->decode,
                              found->decode.module};
        }
    }
    std::vector<int> widths;
    for (const Run& run : runs) {
        widths.push_back(run.end - run.begin);
    }
    std::vector<int> sorted = widths;
    std::sort(sorted.begin(), sorted.end());
    const int wide = 6 * sorted[sorted.size() / 2];
    std::optional<SymbolSpan> best;
    std::size_t k = 0;
    while (k < runs.size()) {
        std::size_t end = k;
        while (end < runs.size() && !(!runs[end].bar && widths[end] > wide)) {
            ++end;
        }
        // The stretch [k, end) of elements; trimmed to its bars.
        std::size_t first = k;
        std::size_t last = end;
        while (first < end && !runs[first].bar) {
            ++first;
        }
        while (last > first && !runs[last - 1].bar) {
            --last;
        }
        if (last > first && (!best || last - first > best->lastBar - best->firstBar + 1)) {
            std::vector<int> stretch(widths.begin() + first, widths.begin() + last);
            std::sort(stretch.begin(), stretch.end());
            best = SymbolSpan{first, last - 1, {}, double(stretch[stretch.size() / 4])};
        }
        k = end + 1;
    }
    return best;
}

// Grades one row of the raster as a scan reflectance profile.
ScanLineGrade GradeLine(std::span<const double> row, int y) {
    ScanLineGrade line;
    line.row = y;
    const auto [lo, hi] = std::minmax_element(row.begin(), row.end());
    const std::vector<Run> rowRuns = RunsOf(row, (*lo + *hi) / 2);
    // The symbol's and its neighbours' edges where ISO/IEC 15416 places them.
    const std::vector<double> rowEdges = Edges(row, rowRuns, Extremes(row, rowRuns));
    const std::optional<SymbolSpan> span = LocateSymbol(rowRuns, rowEdges);
    if (!span) {
        return line;  // every parameter graded 0
    }
    const double width = static_cast<double>(row.size());
    const double symbolStart = span->firstBar > 0 ? rowEdges[span->firstBar - 1] : 0;
    const double symbolEnd = span->lastBar < rowEdges.size() ? rowEdges[span->lastBar] : width;
    // Without a decode, the quiet zone asked is the widest any of the symbologies asks.
    const double leftAsked = span->decode.decoded ? span->decode.leftQuietModules : 11;
    const double rightAsked = span->decode.decoded ? span->decode.rightQuietModules : 10;
    const double leftQuiet = symbolStart - (span->firstBar >= 2 ? rowEdges[span->firstBar - 2] : 0);
    const double rightQuiet =
        (span->lastBar + 2 < rowRuns.size() ? rowEdges[span->lastBar + 1] : width) - symbolEnd;

    // The profile graded is the symbol with the quiet zones it asks for, as far as the
    // neighbouring marks (an ITF bearer bar) leave them.
    const double leftLimit = symbolStart - leftQuiet;
    const double rightLimit = symbolEnd + rightQuiet;
    const int from =
        static_cast<int>(std::ceil(std::max(leftLimit, symbolStart - leftAsked * span->module)));
    const int to =
        static_cast<int>(std::floor(std::min(rightLimit, symbolEnd + rightAsked * span->module)));
    if (to - from < 3) {
        return line;  // a mark thinner than a pixel is no symbol to grade
    }
    const auto profile = row.subspan(from, to - from);
    const auto [rminIt, rmaxIt] = std::minmax_element(profile.begin(), profile.end());
    const double rmin = *rminIt;
    const double rmax = *rmaxIt;
    const double contrast = rmax - rmin;
    const std::vector<Run> runs = RunsOf(profile, (rmax + rmin) / 2);
    const std::vector<double> extremes = Extremes(profile, runs);

    double edgeContrast = contrast;
    double ern = 0;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        ern = std::max(ern, NonUniformity(profile, runs[k]));
        if (k + 1 < runs.size()) {
            edgeContrast = std::min(edgeContrast, std::abs(extremes[k] - extremes[k + 1]));
        }
    }
    // Decoded again from the graded profile's own elements and edges.
    ReferenceDecode decode;
    if (runs.size() >= 3) {
        const std::size_t first = runs.front().bar ? 0 : 1;
        const std::size_t last = runs.back().bar ? runs.size() - 1 : runs.size() - 2;
        if (first >= 1 && last + 1 < runs.size() && last > first) {
            decode = DecodeElements(Widths(Edges(profile, runs, extremes), first, last));
        }
    }
    // A raster ends on a whole pixel: half a pixel short of the zone asked is its rounding,
    // not a fault of the print.
    const double quietRatio = std::min((leftQuiet + 0.5) / (leftAsked * span->module),
                                       (rightQuiet + 0.5) / (rightAsked * span->module));

    auto set = [&](Parameter p, double value, int grade) {
        line.parameters[std::size_t(p)] = {value, grade};
    };
    set(Parameter::Decode, decode.decoded ? 1 : 0, PassFail(decode.decoded));
    set(Parameter::Rmin, rmin, PassFail(rmin <= kRminOfRmax * rmax));
    set(Parameter::SymbolContrast, contrast, GradeAtLeast(contrast, kSymbolContrastGrades));
    set(Parameter::MinimumEdgeContrast, edgeContrast,
        PassFail(edgeContrast >= kMinimumEdgeContrast));
    const double modulation = contrast > 0 ? edgeContrast / contrast : 0;
    set(Parameter::Modulation, modulation, GradeAtLeast(modulation, kModulationGrades));
    const double defects = contrast > 0 ? ern / contrast : 1;
    set(Parameter::Defects, defects, GradeAtMost(defects, kDefectsGrades));
    set(Parameter::Decodability, decode.decodability,
        decode.decoded ? GradeAtLeast(decode.decodability, kDecodabilityGrades) : 0);
    set(Parameter::QuietZones, quietRatio, PassFail(quietRatio >= 1));
    line.grade = 4;
    for (const ParameterGrade& g : line.parameters) {
        line.grade = std::min(line.grade, g.grade);
    }
    if (decode.decoded) {
        line.decoded = decode.digits;
        line.symbology = decode.symbology;
        line.modulePixels = decode.module;
    }
    return line;
}

// ISO/IEC 15416's grade over scanLines lines spread over the bars. A line whose pixels are
// those of a line graded before grades alike: its grade is copied, with its own row.
template <typename Rows>
PrintGrade GradeRows(const Rows& raster, int scanLines) {
    PrintGrade result;
    const auto bars = bar_rows::FindBars(raster);
    if (!bars) {
        return result;
    }
    result.found = true;
    const int width = raster.Width();
    const int top = bars->first;
    const int height = bars->second - bars->first;
    std::vector<double> row(static_cast<std::size_t>(width));
    double gradeSum = 0;
    double moduleSum = 0;
    int decodedLines = 0;
    for (int i = 0; i < scanLines; ++i) {
        const double fraction = kScanMargin + (1 - 2 * kScanMargin) * i / (scanLines - 1);
        const int y = std::min(top + height - 1, top + static_cast<int>(fraction * height));
        const std::uint8_t* pixels = raster.Row(y);
        const auto same = std::find_if(
            result.lines.begin(), result.lines.end(), [&](const ScanLineGrade& graded) {
                const std::uint8_t* other = raster.Row(graded.row);
                return other == pixels || std::memcmp(other, pixels, std::size_t(width)) == 0;
            });
        ScanLineGrade line;
        if (same != result.lines.end()) {
            line = *same;
            line.row = y;
        } else {
            for (int x = 0; x < width; ++x) {
                row[std::size_t(x)] = pixels[x] * 100.0 / 255.0;
            }
            line = GradeLine(row, y);
        }
        gradeSum += line.grade;
        if (line.symbology) {
            moduleSum += line.modulePixels;
            ++decodedLines;
            if (!result.symbology) {
                result.symbology = line.symbology;
                result.digits = line.decoded;
            }
        }
        result.lines.push_back(std::move(line));
    }
    result.modulePixels = decodedLines > 0 ? moduleSum / decodedLines : 0;
    result.grade = gradeSum / scanLines;
    result.letter = GradeLetter(result.grade);
    return result;
}

}  // namespace

std::string_view ParameterName(Parameter parameter) {
    static constexpr std::array<std::string_view, kParameterCount> names{
        "Decode",     "Rmin",    "Symbol contrast", "Minimum edge contrast",
        "Modulation", "Defects", "Decodability",    "Quiet zones"};
    return names[std::size_t(parameter)];
}

std::string_view ParameterUnit(Parameter parameter) {
    switch (parameter) {
        case Parameter::Rmin:
        case Parameter::SymbolContrast:
        case Parameter::MinimumEdgeContrast:
            return "%";
        default:
            return "";
    }
}

bool LargerIsWorse(Parameter parameter) {
    return parameter == Parameter::Rmin || parameter == Parameter::Defects;
}

ParameterGrade PrintGrade::Worst(Parameter parameter) const {
    ParameterGrade worst;
    bool first = true;
    for (const ScanLineGrade& line : lines) {
        const ParameterGrade& g = line[parameter];
        const bool worse = LargerIsWorse(parameter) ? g.value > worst.value : g.value < worst.value;
        if (first || worse) {
            worst.value = g.value;
        }
        worst.grade = first ? g.grade : std::min(worst.grade, g.grade);
        first = false;
    }
    return worst;
}

char GradeLetter(double grade) {
    // ISO/IEC 15416: A from 3.5, B from 2.5, C from 1.5, D from 0.5.
    if (grade >= 3.5)
        return 'A';
    if (grade >= 2.5)
        return 'B';
    if (grade >= 1.5)
        return 'C';
    if (grade >= 0.5)
        return 'D';
    return 'F';
}

PrintGrade GradePrint(const GreyRaster& raster) {
    return GradePrint(raster, kScanLines);
}

PrintGrade GradePrint(const GreyRaster& raster, int scanLines) {
    return GradeRows(bar_rows::RasterRows(raster), scanLines);
}

PrintGrade GradePrint(const GreyBands& raster, int scanLines) {
    return GradeRows(bar_rows::BandRows(raster), scanLines);
}

const std::uint8_t* GreyBands::Row(int y) const {
    const auto band = std::upper_bound(starts.begin(), starts.end(), y) - starts.begin() - 1;
    return rows.data() + std::size_t(band) * std::size_t(width);
}

}  // namespace zelba
