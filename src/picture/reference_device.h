#pragma once

namespace zelba {

// The device a picture's physical size is taken from: its size in pixels and in
// millimetres. The program uses one, the default: 96 dots per inch, a drawing pixel
// 25.4/96 mm, as Windows' logical resolution gives it, so that a magnification is one
// size on paper in the window, the clipboard, files, print and the command line alike,
// whatever the screen reports.
struct ReferenceDevice {
    int widthPixels = 1920, heightPixels = 1080;
    double widthMillimetres = 1920 * 25.4 / 96, heightMillimetres = 1080 * 25.4 / 96;

    double MillimetresPerPixelX() const { return widthMillimetres / widthPixels; }
    double MillimetresPerPixelY() const { return heightMillimetres / heightPixels; }

    friend bool operator==(const ReferenceDevice&, const ReferenceDevice&) = default;
};

// A device of the same size at another resolution: a printer's, whose pixels are its dots.
inline ReferenceDevice DeviceAtResolution(int dotsPerInch) {
    ReferenceDevice device;
    device.widthPixels = 20 * dotsPerInch;  // 1920 pixels at 96 dpi are 20 inches
    device.heightPixels = 11 * dotsPerInch + dotsPerInch / 4;
    device.widthMillimetres = device.widthPixels * 25.4 / dotsPerInch;
    device.heightMillimetres = device.heightPixels * 25.4 / dotsPerInch;
    return device;
}

// The output picture's physical size in millimetres: its pixels on the reference device.
struct Millimetres {
    double width = 0, height = 0;
};

}  // namespace zelba
