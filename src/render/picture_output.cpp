#include "render/picture_output.h"

#include "render/emf_writer.h"
#include "render/pdf_writer.h"
#include "render/png_writer.h"
#include "render/raster.h"
#include "render/svg_writer.h"

namespace zelba {

namespace {

constexpr const char* kEmfMimeTypes[] = {kEmfOfficeMime, kEmfMime};
constexpr const char* kSvgMimeTypes[] = {kSvgMime, kSvgWindowsMime};
constexpr const char* kPngMimeTypes[] = {kPngMime};

std::string WriteSvgDocument(const SymbolPicture& picture, const ReferenceDevice&) {
    return SvgDocument(picture);
}

const PictureFormatFacts kFormats[] = {
    {PictureFormat::Svg, "svg", "SVG 画像 (*.svg)", kSvgMimeTypes, &WriteSvgDocument},
    {PictureFormat::Emf, "emf", "EMF 画像 (*.emf)", kEmfMimeTypes, &EmfDocument},
    {PictureFormat::Png, "png", "PNG 画像 (*.png)", kPngMimeTypes, &PngDocument},
    {PictureFormat::Pdf, "pdf", "PDF 文書 (*.pdf)", {}, &PdfDocument},
};

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

}  // namespace

std::span<const PictureFormatFacts> PictureFormats() {
    return kFormats;
}

const PictureFormatFacts& FactsOf(PictureFormat format) {
    for (const PictureFormatFacts& facts : kFormats) {
        if (facts.format == format)
            return facts;
    }
    return kFormats[0];
}

std::optional<PictureFormat> FormatOfExtension(std::string_view extension) {
    for (const PictureFormatFacts& facts : kFormats) {
        const std::string_view known = facts.extension;
        if (known.size() == extension.size() &&
            std::equal(known.begin(), known.end(), extension.begin(),
                       [](char a, char b) { return a == Lower(b); })) {
            return facts.format;
        }
    }
    return std::nullopt;
}

std::string PictureBytes(const SymbolPicture& picture, PictureFormat format,
                         const ReferenceDevice& device, TextForm textForm) {
    if (picture.unitMillimetres > 0 && format != PictureFormat::Png) {
        // A GS1 size: the vector formats at the exact size, the raster at the rate.
        const SymbolPicture paper = OnPaper(picture);
        return PictureBytes(paper, format, paper.device, textForm);
    }
    if (format == PictureFormat::Svg && textForm == TextForm::Outline)
        return SvgDocument(picture, TextForm::Outline);
    return FactsOf(format).write(picture, device);
}

std::string PictureBytes(const SymbolPicture& picture, PictureFormat format, TextForm textForm) {
    return PictureBytes(picture, format, picture.device, textForm);
}

}  // namespace zelba
