#include "check/png_reader.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace zelba {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The pHYs chunk in dots per inch, read by the classic interface; 0 when it is absent or
// its unit is unknown.
double ResolutionOf(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return 0;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Set after setjmp and read after a longjmp: volatile, as C asks.
    volatile double dpi = 0;
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file.get());
        png_read_info(png, info);
        png_uint_32 x = 0;
        png_uint_32 y = 0;
        int unit = 0;
        if (png_get_pHYs(png, info, &x, &y, &unit) != 0 && unit == PNG_RESOLUTION_METER) {
            dpi = x * 0.0254;
        }
    }
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    return dpi;
}

}  // namespace

GreyPicture ReadGreyPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        throw std::runtime_error("cannot read '" + path + "': " + image.message);
    }
    image.format = PNG_FORMAT_GRAY;
    GreyPicture picture;
    picture.raster.width = static_cast<int>(image.width);
    picture.raster.height = static_cast<int>(image.height);
    picture.raster.pixels.resize(PNG_IMAGE_SIZE(image));
    const png_color white{255, 255, 255};
    if (png_image_finish_read(&image, &white, picture.raster.pixels.data(), 0, nullptr) == 0) {
        const std::string reason = image.message;
        png_image_free(&image);
        throw std::runtime_error("cannot read '" + path + "': " + reason);
    }
    picture.dotsPerInch = ResolutionOf(path);
    return picture;
}

}  // namespace zelba
