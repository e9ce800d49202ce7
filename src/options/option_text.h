#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "encoding/symbol_kind.h"
#include "options/option_description.h"
#include "options/symbol_options.h"

namespace zelba {

// The whole-number forms a stored text may take: any number of leading spaces,
// then either an optional sign and decimal digits fitting in 32 signed bits, or
// (without a sign) "$", "x" or "0x" and hexadecimal digits fitting in 32 bits,
// taken as a 32-bit pattern ("$FFFFFFFF" is -1). Nothing may follow. Any other
// text, the empty text included, gives nothing.
std::optional<std::int32_t> ParseStoredInteger(std::string_view text);

// The one rule that turns an option edit's text into the option's value, for both
// windows: the stored forms above, refused with "'%s' は整数ではありません" when the
// text holds none; for a byte option a number outside kByteMinimum–kByteMaximum is
// refused by naming it and the range, since the byte would hold another one (300 as 44).
std::int32_t OptionValueOfText(const OptionField& field, std::string_view text);

// The same for a kind's value edit: a number outside the range the option takes typed
// (typedMinimumOf–typedMaximum) is refused by naming it and that range.
std::int32_t OptionValueOfText(const OptionDescription& option, SymbolKind kind,
                               std::string_view text);

// The same rule for a typed GS1 size (options/gs1_size.h), for both windows: a GS1
// magnification with at most one decimal ("92.5"), or a module in millimetres with at
// most three ("0.330"), gives the module in nanometres. A text that holds no such number
// is refused with "'%s' は GS1 倍率（小数 1 桁まで）ではありません" or "'%s' はモジュールの
// mm（小数 3 桁まで）ではありません", a size outside the range GS1 allows for the use with
// "'79.9' は 80.0～200.0 % の範囲にありません" or "… 0.495～1.016 mm の範囲にありません".
std::int32_t Gs1ModuleOfPercentText(SymbolKind kind, std::string_view text);
std::int32_t Gs1ModuleOfMillimetreText(SymbolKind kind, std::string_view text);

}  // namespace zelba
