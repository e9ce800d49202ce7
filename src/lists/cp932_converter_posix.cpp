/*
 * Converts CP932 to UTF-8 through one iconv descriptor, which the constructor opens, each Convert
 * uses and the destructor closes.
 */
#include <iconv.h>

#include <cerrno>

#include "base/platform_error.h"
#include "lists/cp932_converter.h"

namespace zelba {

Cp932Converter::Cp932Converter() {
    const iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == iconv_t(-1))
        throw PlatformError("iconv: CP932 is not available");
    converter_ = converter;
}

Cp932Converter::~Cp932Converter() {
    iconv_close(static_cast<iconv_t>(converter_));
}

Cp932Converter::Step Cp932Converter::Convert(std::string_view bytes, std::string& out) {
    const auto converter = static_cast<iconv_t>(converter_);
    // Back to the initial state, so that nothing of an earlier call carries over.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char* from = const_cast<char*>(bytes.data());
    std::size_t left = bytes.size();
    // Three bytes of UTF-8 at most for each byte of CP932.
    char buffer[16 * 1024];
    while (left > 0) {
        char* to = buffer;
        std::size_t room = sizeof buffer;
        const std::size_t done = iconv(converter, &from, &left, &to, &room);
        out.append(buffer, std::size_t(to - buffer));
        // E2BIG only means that the buffer is full: from and left have moved on, and the next
        // round takes the rest.
        if (done != std::size_t(-1) || errno == E2BIG)
            continue;
        // EINVAL is a character cut by the end: "A" and a lone lead byte give taken 1 and Cut.
        return {std::size_t(from - bytes.data()), errno == EINVAL ? Stop::Cut : Stop::Bad};
    }
    return {bytes.size(), Stop::End};
}

}  // namespace zelba
