#include "grade/png_reader.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <utility>
#include <vector>

#include "files/native_files.h"

// Windows' C library knows no socket among the files it opens.
#ifndef S_ISSOCK
#define S_ISSOCK(mode) false
#endif

namespace zelba {

namespace {

// libpng's limits, set before it reads a byte: no chunk it keeps may hold more than 1 MiB
// (the chunks a grey reading uses, PLTE, tRNS, gAMA, cHRM, sRGB, iCCP, are far smaller),
// and it keeps at most 100 of them.
constexpr png_alloc_size_t kLargestChunkBytes = 1 << 20;
constexpr png_uint_32 kMostKeptChunks = 100;

// The chunks that tell nothing of the pixels, skipped unread: texts, times, offsets,
// calibrations, suggested palettes, histograms and Exif.
constexpr png_byte kSkippedChunks[] = {
    't', 'E', 'X', 't', 0,   'z', 'T', 'X', 't', 0,   'i', 'T', 'X', 't', 0,   't', 'I',
    'M', 'E', 0,   'o', 'F', 'F', 's', 0,   'p', 'C', 'A', 'L', 0,   's', 'C', 'A', 'L',
    0,   's', 'P', 'L', 'T', 0,   'h', 'I', 'S', 'T', 0,   'e', 'X', 'I', 'f', 0};

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// What libpng's callbacks share with the reader: the file, and the message of the error
// that ended the reading. The first bytes are kept as they pass, so that a picture whose
// size libpng's own limits refuse is still named by that size.
struct Reading {
    int fd = -1;
    std::uint64_t offset = 0;
    unsigned char header[24] = {};
    std::string error;
    int systemError = 0;  // errno when the system, not the file, stopped the reading
};

void ReadFromFile(png_structp png, png_bytep data, std::size_t length) {
    auto* reading = static_cast<Reading*>(png_get_io_ptr(png));
    while (length > 0) {
        const ssize_t got = ::read(reading->fd, data, length);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            // libpng's own words for a file that ends too soon.
            if (got < 0) {
                reading->systemError = errno;
            }
            png_error(png, got == 0 ? "Read Error" : std::strerror(errno));
        }
        for (std::size_t i = 0;
             i < std::size_t(got) && reading->offset + i < sizeof reading->header; ++i) {
            reading->header[reading->offset + i] = data[i];
        }
        reading->offset += static_cast<std::uint64_t>(got);
        data += got;
        length -= static_cast<std::size_t>(got);
    }
}

[[noreturn]] void StopReading(png_structp png, png_const_charp message) {
    static_cast<Reading*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

// libpng's warnings (a chunk skipped, a benign error) change nothing in what is read.
void IgnoreWarning(png_structp, png_const_charp) {}

// The size the header declares: the signature, then the IHDR's length, name, width and
// height; 0 × 0 when the bytes are not those.
std::pair<png_uint_32, png_uint_32> DeclaredSize(const Reading& reading) {
    const unsigned char* h = reading.header;
    if (reading.offset < sizeof reading.header || png_sig_cmp(h, 0, 8) != 0 ||
        std::memcmp(h + 12, "IHDR", 4) != 0) {
        return {0, 0};
    }
    return {png_get_uint_32(h + 16), png_get_uint_32(h + 20)};
}

bool OverTheLimits(png_uint_32 width, png_uint_32 height) {
    return width > kWidestGradedPicture ||
           std::int64_t(width) * std::int64_t(height) > kLargestGradedPixels;
}

// sRGB's transfer curve (IEC 61966-2-1), levels of 0 to 255 against linear light of 0 to 1.
double ToLinear(int level) {
    const double v = level / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double FromLinear(double v) {
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

// Grey and alpha, two bytes a pixel, laid on white in linear light.
void ComposeOnWhite(const std::uint8_t* greyAlpha, std::uint8_t* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const int grey = greyAlpha[2 * i];
        const int alpha = greyAlpha[2 * i + 1];
        if (alpha == 255) {
            out[i] = static_cast<std::uint8_t>(grey);
        } else if (alpha == 0) {
            out[i] = 255;
        } else {
            const double linear = (ToLinear(grey) * alpha + (255 - alpha)) / 255;
            out[i] = static_cast<std::uint8_t>(std::lround(255 * FromLinear(linear)));
        }
    }
}

// libpng's classic interface, so that its limits can be set. The rows are made as the
// simplified reader makes them for an 8-bit grey picture on white: the same
// transformations in the same order. Every call into libpng that may fail is under a
// setjmp of its own, and nothing between a setjmp and libpng's longjmp holds more than
// plain values.
class PngFile {
  public:
    explicit PngFile(Reading& reading)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, StopReading, IgnoreWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {
        if (info_ == nullptr) {
            reading.error = "out of memory";
            reading.systemError = ENOMEM;
            return;
        }
        png_set_read_fn(png_, &reading, ReadFromFile);
        png_set_user_limits(png_, png_uint_32(kWidestGradedPicture),
                            png_uint_32(kLargestGradedPixels));
        png_set_chunk_malloc_max(png_, kLargestChunkBytes);
        png_set_chunk_cache_max(png_, kMostKeptChunks);
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks,
                                    sizeof kSkippedChunks / 5);
        png_set_benign_errors(png_, 1);
    }
    ~PngFile() {
        png_destroy_read_struct(png_ ? &png_ : nullptr, info_ ? &info_ : nullptr, nullptr);
    }
    PngFile(const PngFile&) = delete;
    PngFile& operator=(const PngFile&) = delete;

    bool ok() const { return info_ != nullptr; }

    // The chunks up to the first IDAT; false when libpng stopped.
    bool ReadInfo() {
        if (setjmp(png_jmpbuf(png_)) != 0) {
            return false;
        }
        png_read_info(png_, info_);
        return true;
    }

    png_uint_32 Width() const { return png_get_image_width(png_, info_); }
    png_uint_32 Height() const { return png_get_image_height(png_, info_); }

    // The pHYs chunk in dots per inch; 0 when it is absent or its unit is unknown.
    double DotsPerInch() const {
        png_uint_32 x = 0;
        png_uint_32 y = 0;
        int unit = 0;
        if (png_get_pHYs(png_, info_, &x, &y, &unit) != 0 && unit == PNG_RESOLUTION_METER) {
            return x * 0.0254;
        }
        return 0;
    }

    // Whether the rows keep their alpha for the caller to lay on white (see SetGreyOnWhite),
    // two bytes a pixel; false when libpng stopped.
    bool Prepare(bool& keepsAlpha) {
        if (setjmp(png_jmpbuf(png_)) != 0) {
            return false;
        }
        keepsAlpha = SetGreyOnWhite();
        passes_ = png_set_interlace_handling(png_);
        png_read_update_info(png_, info_);
        return true;
    }

    // Every row, each pass of an interlaced file over the last, into rows of stride bytes;
    // false when libpng stopped.
    bool ReadRows(std::uint8_t* rows, std::size_t stride) {
        if (setjmp(png_jmpbuf(png_)) != 0) {
            return false;
        }
        for (int pass = 0; pass < passes_; ++pass) {
            for (png_uint_32 y = 0; y < Height(); ++y) {
                png_read_row(png_, rows + y * stride, nullptr);
            }
        }
        return true;
    }

  private:
    // The simplified reader's transformations; true when the alpha is left in the rows,
    // as the simplified reader leaves it for a colour picture with transparency (libpng
    // cannot turn colour to grey and compose in one pass without correcting the gamma
    // twice).
    bool SetGreyOnWhite() {
        const png_byte type = png_get_color_type(png_, info_);
        png_bytep trans = nullptr;
        int transCount = 0;
        png_color_16p transColour = nullptr;
        png_get_tRNS(png_, info_, &trans, &transCount, &transColour);
        const bool colour = (type & PNG_COLOR_MASK_COLOR) != 0;
        const bool alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || transCount > 0;
        const bool linear = png_get_bit_depth(png_, info_) == 16;
        png_set_expand(png_);
        if (colour) {
            png_set_rgb_to_gray_fixed(png_, PNG_ERROR_ACTION_NONE, PNG_RGB_TO_GRAY_DEFAULT,
                                      PNG_RGB_TO_GRAY_DEFAULT);
        }
        // 16-bit samples are taken as linear unless the file states its gamma; 8-bit ones
        // as sRGB.
        png_set_alpha_mode_fixed(png_, PNG_ALPHA_PNG, linear ? PNG_GAMMA_LINEAR : PNG_DEFAULT_sRGB);
        if (linear) {
            png_set_scale_16(png_);
        }
        const bool keepsAlpha = colour && alpha;
        if (alpha && !keepsAlpha) {
            png_color_16 white{};
            white.red = white.green = white.blue = white.gray = 255;
            png_set_background_fixed(png_, &white, PNG_BACKGROUND_GAMMA_SCREEN, 0, 0);
        }
        png_set_alpha_mode_fixed(png_, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
        return keepsAlpha;
    }

    png_structp png_;
    png_infop info_;
    int passes_ = 1;
};

const char* KindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "folder";
    }
    if (S_ISFIFO(mode)) {
        return "FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "socket";
    }
    return "device";
}

std::string EnglishText(PngReadError::Cause cause, const std::string& path,
                        const std::string& reason, std::int64_t size, std::uint32_t width,
                        std::uint32_t height) {
    const std::string start = "cannot read '" + path + "': ";
    switch (cause) {
        case PngReadError::Cause::NotRegularFile:
            return start + "it is a " + reason + ", not a regular file";
        case PngReadError::Cause::TooLargeFile:
            return start + "the file is " + std::to_string(size) + " bytes, more than the " +
                   std::to_string(kLargestPngFileBytes) + " a picture the grade reads can take";
        case PngReadError::Cause::TooLargePicture:
            return start + "its picture is " + std::to_string(width) + " × " +
                   std::to_string(height) + " pixels, more than the grade reads (" +
                   std::to_string(kLargestGradedPixels) + " pixels, " +
                   std::to_string(kWidestGradedPicture) + " a row)";
        default:
            return start + reason;
    }
}

}  // namespace

PngReadError::PngReadError(Cause cause, std::string path, std::string reason, std::int64_t size,
                           std::uint32_t width, std::uint32_t height, int error)
    : std::runtime_error(EnglishText(cause, path, reason, size, width, height)),
      cause(cause),
      path(std::move(path)),
      reason(std::move(reason)),
      size(size),
      width(width),
      height(height),
      error(error) {}

GreyPicture ReadGreyPng(const std::string& path) {
    using Cause = PngReadError::Cause;
    const auto fail = [&](Cause cause, std::string reason, std::int64_t size = 0,
                          std::uint32_t width = 0, std::uint32_t height = 0) {
        return PngReadError(cause, path, std::move(reason), size, width, height);
    };
    const auto failBySystem = [&](int error) {
        return PngReadError(Cause::Unreadable, path, std::strerror(error), 0, 0, 0, error);
    };
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const Descriptor file(OpenToReadAtOnce(path));
    if (file.get() < 0 && errno == EISDIR) {
        throw fail(Cause::NotRegularFile, KindOfFile(S_IFDIR));
    }
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0) {
        throw failBySystem(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        throw fail(Cause::NotRegularFile, KindOfFile(status.st_mode));
    }
    if (status.st_size > kLargestPngFileBytes) {
        throw fail(Cause::TooLargeFile, "", status.st_size);
    }
    if (!WaitOnReads(file.get())) {
        throw failBySystem(errno);
    }

    Reading reading;
    reading.fd = file.get();
    // libpng stopped: on the system's error, or on the file's bytes.
    const auto stopped = [&] {
        return reading.systemError != 0 ? failBySystem(reading.systemError)
                                        : fail(Cause::NotPng, reading.error);
    };
    PngFile png(reading);
    if (!png.ok()) {
        throw stopped();
    }
    if (!png.ReadInfo()) {
        const auto [width, height] = DeclaredSize(reading);
        if (OverTheLimits(width, height)) {
            throw fail(Cause::TooLargePicture, "", 0, width, height);
        }
        throw stopped();
    }
    const png_uint_32 width = png.Width();
    const png_uint_32 height = png.Height();
    if (OverTheLimits(width, height)) {
        throw fail(Cause::TooLargePicture, "", 0, width, height);
    }
    GreyPicture picture;
    picture.dotsPerInch = png.DotsPerInch();
    picture.raster.width = static_cast<int>(width);
    picture.raster.height = static_cast<int>(height);
    const std::size_t pixels = std::size_t(width) * height;
    bool keepsAlpha = false;
    if (!png.Prepare(keepsAlpha)) {
        throw stopped();
    }
    picture.raster.pixels.resize(pixels);
    if (!keepsAlpha) {
        if (!png.ReadRows(picture.raster.pixels.data(), width)) {
            throw stopped();
        }
        return picture;
    }
    std::vector<std::uint8_t> greyAlpha(2 * pixels);
    if (!png.ReadRows(greyAlpha.data(), 2 * std::size_t(width))) {
        throw stopped();
    }
    ComposeOnWhite(greyAlpha.data(), picture.raster.pixels.data(), pixels);
    return picture;
}

}  // namespace zelba
