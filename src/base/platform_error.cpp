#include "base/platform_error.h"

namespace zelba {

std::string FormatMessage(std::string_view pattern, std::string_view argument) {
    std::string result(pattern);
    if (const auto at = result.find("%s"); at != std::string::npos) {
        result.replace(at, 2, argument);
    }
    return result;
}

void ThrowNotAnInteger(std::string_view text) {
    throw PlatformError(FormatMessage("'%s' は整数ではありません", text));
}

}  // namespace zelba
