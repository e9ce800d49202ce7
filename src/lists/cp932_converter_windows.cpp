// CP932 through Windows' code page 932, which is where its definition comes from; the C
// library here has no iconv.
#include <windows.h>

#include "files/windows_names.h"
#include "lists/cp932_converter.h"

namespace zelba {

namespace {

constexpr UINT kCodePage = 932;

// The length of the character a CP932 byte begins: one byte for ASCII and the half-width
// katakana (0xA1–0xDF), two for a lead byte (0x81–0x9F, 0xE0–0xFC); 0 for a byte that
// begins none (0x80, 0xA0, 0xFD–0xFF).
std::size_t CharacterLength(unsigned char lead) {
    if (lead < 0x80 || (lead >= 0xA1 && lead <= 0xDF))
        return 1;
    if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC))
        return 2;
    return 0;
}

// The UTF-16 of bytes, or false when code page 932 defines not all of them.
bool Widen(std::string_view bytes, std::wstring& wide) {
    wide.resize(bytes.size());
    const int length = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                           int(bytes.size()), wide.data(), int(wide.size()));
    wide.resize(std::size_t(length > 0 ? length : 0));
    return length > 0;
}

}  // namespace

Cp932Converter::Cp932Converter() = default;
Cp932Converter::~Cp932Converter() = default;

Cp932Converter::Step Cp932Converter::Convert(std::string_view bytes, std::string& out) {
    // The run of bytes that form characters, then the reason it ends.
    std::size_t end = 0;
    Stop stop = Stop::End;
    while (end < bytes.size()) {
        const std::size_t length = CharacterLength(static_cast<unsigned char>(bytes[end]));
        if (length == 0) {
            stop = Stop::Bad;
            break;
        }
        if (end + length > bytes.size()) {
            stop = Stop::Cut;
            break;
        }
        end += length;
    }
    std::wstring wide;
    if (end == 0 || Widen(bytes.substr(0, end), wide)) {
        out += Utf8Text(wide);
        return {end, stop};
    }
    // A pair the code page leaves undefined: converted a character at a time up to it.
    std::size_t at = 0;
    while (at < end) {
        const std::size_t length = CharacterLength(static_cast<unsigned char>(bytes[at]));
        if (!Widen(bytes.substr(at, length), wide))
            return {at, Stop::Bad};
        out += Utf8Text(wide);
        at += length;
    }
    return {end, stop};
}

}  // namespace zelba
