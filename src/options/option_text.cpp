#include "options/option_text.h"

#include <limits>
#include <string>

#include "base/platform_error.h"
#include "base/whole_number.h"
#include "options/gs1_size.h"

namespace zelba {

namespace {

constexpr WholeNumberForm kStoredForm{.leadingSpaces = true,
                                      .plusSign = true,
                                      .hexPatterns = true,
                                      .minimum = std::numeric_limits<std::int32_t>::min(),
                                      .maximum = std::numeric_limits<std::int32_t>::max()};

std::int32_t InGs1RangeOrRefused(SymbolKind kind, std::int32_t module, std::string_view text,
                                 const std::string& range) {
    if (!InGs1Range(kind, module)) {
        throw PlatformError(FormatMessage("'%s' は " + range + " の範囲にありません", text));
    }
    return module;
}

}  // namespace

std::optional<std::int32_t> ParseStoredInteger(std::string_view text) {
    const auto value = ParseWholeNumber(text, kStoredForm);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

std::int32_t OptionValueOfText(const OptionField& field, std::string_view text) {
    const std::optional<std::int32_t> value = ParseStoredInteger(text);
    if (!value) {
        ThrowNotAnInteger(text);
    }
    if (!field.fits(*value)) {
        const std::string range =
            std::to_string(kByteMinimum) + "～" + std::to_string(kByteMaximum);
        throw PlatformError(FormatMessage("'%s' は " + range + " の範囲にありません", text));
    }
    return *value;
}

std::int32_t OptionValueOfText(const OptionDescription& option, SymbolKind kind,
                               std::string_view text) {
    const std::int32_t value = OptionValueOfText(option.field, text);
    const std::int32_t least = option.typedMinimumOf(kind), most = option.typedMaximum();
    if (value < least || value > most) {
        const std::string range = std::to_string(least) + "～" + std::to_string(most);
        throw PlatformError(FormatMessage("'%s' は " + range + " の範囲にありません", text));
    }
    return value;
}

std::int32_t Gs1ModuleOfPercentText(SymbolKind kind, std::string_view text) {
    const std::optional<std::int32_t> tenths = ParseGs1Tenths(text);
    if (!tenths) {
        throw PlatformError(FormatMessage("'%s' は GS1 倍率（小数 1 桁まで）ではありません", text));
    }
    return InGs1RangeOrRefused(kind, ModuleOfGs1Tenths(kind, *tenths), text,
                               Gs1PercentRangeText(kind, "～"));
}

std::int32_t Gs1ModuleOfMillimetreText(SymbolKind kind, std::string_view text) {
    const std::optional<std::int32_t> module = ParseModuleNanometres(text);
    if (!module) {
        throw PlatformError(
            FormatMessage("'%s' はモジュールの mm（小数 3 桁まで）ではありません", text));
    }
    return InGs1RangeOrRefused(kind, *module, text, Gs1ModuleRangeText(kind, "～"));
}

}  // namespace zelba
