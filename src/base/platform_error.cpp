#include "base/platform_error.h"

namespace zelba {

std::string FormatMessage(std::string_view pattern, std::string_view argument) {
    const auto at = pattern.find("%s");
    if (at == std::string_view::npos) {
        return std::string(pattern);
    }
    std::string result(pattern.substr(0, at));
    result.append(argument).append(pattern.substr(at + 2));
    return result;
}

void ThrowNotAnInteger(std::string_view text) {
    throw PlatformError(FormatMessage("'%s' は整数ではありません", text));
}

}  // namespace zelba
