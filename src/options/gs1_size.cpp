#include "options/gs1_size.h"

#include <cstdio>

namespace zelba {

namespace {

constexpr Gs1SizeRange kJanRange{330'000, 264'000, 660'000};
constexpr Gs1SizeRange kItfRange{1'016'000, 495'000, 1'016'000};

// Digits with at most `decimals` after one point, as a whole number of those places.
std::optional<std::int64_t> ParseDecimal(std::string_view text, int decimals) {
    std::int64_t whole = 0;
    int digits = 0;
    int places = -1;  // -1 until the point
    for (const char c : text) {
        if (c == '.' && places < 0 && digits > 0) {
            places = 0;
            continue;
        }
        if (c < '0' || c > '9' || places == decimals || digits == 9) {
            return std::nullopt;
        }
        whole = whole * 10 + (c - '0');
        ++digits;
        if (places >= 0) {
            ++places;
        }
    }
    if (digits == 0 || places == 0) {
        return std::nullopt;  // nothing, or a point with nothing after it
    }
    for (int p = places < 0 ? 0 : places; p < decimals; ++p) {
        whole *= 10;
    }
    return whole;
}

// The fewest and most tenths of a percent whose module lies in the range.
std::int32_t LeastTenths(const Gs1SizeRange& r) {
    return (r.least * 1000 + r.nominal - 1) / r.nominal;
}
std::int32_t MostTenths(const Gs1SizeRange& r) {
    return r.most * 1000 / r.nominal;
}

std::string Tenths(std::int32_t tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

const Gs1SizeRange& Gs1SizeRangeOf(SymbolKind kind) {
    return Kind(kind).isJan() ? kJanRange : kItfRange;
}

std::int32_t ModuleOfGs1Tenths(SymbolKind kind, std::int32_t tenths) {
    return std::int32_t(std::int64_t(tenths) * Gs1SizeRangeOf(kind).nominal / 1000);
}

double Gs1PercentOf(SymbolKind kind, std::int32_t moduleNanometres) {
    return 100.0 * moduleNanometres / Gs1SizeRangeOf(kind).nominal;
}

bool InGs1Range(SymbolKind kind, std::int32_t moduleNanometres) {
    const Gs1SizeRange& r = Gs1SizeRangeOf(kind);
    return moduleNanometres >= r.least && moduleNanometres <= r.most;
}

std::optional<std::int32_t> ParseGs1Tenths(std::string_view text) {
    const auto tenths = ParseDecimal(text, 1);
    if (!tenths || *tenths > 100'000) {
        return std::nullopt;
    }
    return std::int32_t(*tenths);
}

std::optional<std::int32_t> ParseModuleNanometres(std::string_view text) {
    const auto micrometres = ParseDecimal(text, 3);
    if (!micrometres || *micrometres > 1'000'000) {
        return std::nullopt;
    }
    return std::int32_t(*micrometres * 1000);
}

std::string Gs1PercentRangeText(SymbolKind kind, std::string_view separator) {
    const Gs1SizeRange& r = Gs1SizeRangeOf(kind);
    return Tenths(LeastTenths(r)) + std::string(separator) + Tenths(MostTenths(r)) + " %";
}

std::string Gs1ModuleRangeText(SymbolKind kind, std::string_view separator) {
    const Gs1SizeRange& r = Gs1SizeRangeOf(kind);
    return ModuleMillimetresText(r.least) + std::string(separator) + ModuleMillimetresText(r.most) +
           " mm";
}

std::string Gs1PercentText(SymbolKind kind, std::int32_t moduleNanometres) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", Gs1PercentOf(kind, moduleNanometres));
    return text;
}

std::string ModuleMillimetresText(std::int32_t moduleNanometres) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", moduleNanometres / 1e6);
    return text;
}

}  // namespace zelba
