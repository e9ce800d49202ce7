#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelba {

// CP932 (Shift_JIS as Windows writes it) into UTF-8 by the system's own tables: the C
// library's iconv on POSIX (cp932_converter_posix.cpp), Windows' code page 932
// (cp932_converter_windows.cpp). CP932 keeps no state between characters, so a text may
// be converted in pieces.
class Cp932Converter {
  public:
    // Raises a PlatformError when the system has no CP932.
    Cp932Converter();
    ~Cp932Converter();
    Cp932Converter(const Cp932Converter&) = delete;
    Cp932Converter& operator=(const Cp932Converter&) = delete;

    // Where a conversion stopped: at the end of the bytes, before a character the end cuts
    // (a lead byte last), or before a sequence CP932 does not define.
    enum class Stop { End, Cut, Bad };
    struct Step {
        std::size_t taken = 0;  // the bytes converted, whole characters
        Stop stop = Stop::End;
    };

    // Converts whole characters from the start of bytes, their UTF-8 appended to out.
    Step Convert(std::string_view bytes, std::string& out);

  private:
    void* converter_ = nullptr;
};

}  // namespace zelba
