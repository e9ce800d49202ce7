#include "sheets/template_lengths.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zelba {

namespace {

struct Unit {
    std::string_view name;
    double millimetres;
};

// glabels' units: 1 in = 25.4 mm, 72 points to the inch, a pica 12 points.
constexpr double kPoint = 25.4 / 72.0;
constexpr std::array<Unit, 5> kUnits{{
    {"mm", 1.0},
    {"cm", 10.0},
    {"in", 25.4},
    {"pt", kPoint},
    {"pc", 12 * kPoint},
}};

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

struct NamedPaper {
    std::string_view name;
    PaperSize size;
};

// The papers of glabels' paper-sizes.xml that label sheets are sold on: ISO 216's A and B
// series, ISO 217's untrimmed RA and SRA sizes, and the North American sizes (8.5 × 11 in,
// 8.5 × 14 in, 7.25 × 10.5 in).
constexpr std::array<NamedPaper, 18> kPapers{{
    {"A3", {297, 420}},
    {"A4", {210, 297}},
    {"A5", {148, 210}},
    {"A6", {105, 148}},
    {"B4", {250, 353}},
    {"B5", {176, 250}},
    {"B6", {125, 176}},
    {"US-Letter", {215.9, 279.4}},
    {"US-Legal", {215.9, 355.6}},
    {"US-Executive", {184.15, 266.7}},
    {"A7", {74, 105}},
    {"A8", {52, 74}},
    {"A2", {420, 594}},
    {"B3", {353, 500}},
    {"RA3", {305, 430}},
    {"RA4", {215, 305}},
    {"SRA3", {320, 450}},
    {"SRA4", {225, 320}},
}};

}  // namespace

std::optional<double> TemplateLength(std::string_view text) {
    text = Trimmed(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() || !std::isfinite(value))
        return std::nullopt;
    const std::string_view unit = Trimmed(std::string_view(end, text.data() + text.size() - end));
    double millimetres = 0;
    if (unit.empty()) {
        millimetres = kPoint;
    } else {
        for (const Unit& known : kUnits) {
            if (unit == known.name)
                millimetres = known.millimetres;
        }
    }
    const double length = value * millimetres;
    if (millimetres == 0 || !std::isfinite(length))
        return std::nullopt;
    return length;
}

std::optional<int> TemplateCount(std::string_view text) {
    text = Trimmed(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<PaperSize> NamedPaperSize(std::string_view name) {
    for (const NamedPaper& paper : kPapers) {
        if (paper.name == name)
            return paper.size;
    }
    return std::nullopt;
}

}  // namespace zelba
