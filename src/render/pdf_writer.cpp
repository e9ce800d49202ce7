#include "render/pdf_writer.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

namespace zelba {

namespace {

constexpr double kPointsPerMillimetre = 72 / 25.4;

std::string Number(double value, int decimals = 4) {
    std::string text;
    AppendPdfNumber(text, value, decimals);
    return text;
}

std::string ColourOperator(Colour c) {
    return Number(c.red / 255.0) + ' ' + Number(c.green / 255.0) + ' ' + Number(c.blue / 255.0) +
           " rg\n";
}

// The page's drawing: the base picture in drawing units, y downward, mapped onto the page
// by one transformation, so that every fill keeps its exact edges.
std::string ContentStream(const SymbolPicture& picture, double pageWidth, double pageHeight) {
    const double sx = picture.width > 0 ? pageWidth / picture.width : 0;
    const double sy = picture.height > 0 ? pageHeight / picture.height : 0;
    // Finer units or a printer's dots ask for a finer scale than four decimals give.
    const int decimals = picture.fineness == 1 && picture.device == ReferenceDevice{} ? 4 : 10;
    std::string content = "q\n" + Number(sx, decimals) + " 0 0 " + Number(-sy, decimals) + " 0 " +
                          Number(pageHeight) + " cm\n";
    std::optional<Colour> current;
    const auto useColour = [&](Colour colour) {
        if (current != colour) {
            content += ColourOperator(colour);
            current = colour;
        }
    };
    for (const auto& primitive : picture.primitives) {
        if (const auto* fill = std::get_if<FilledRect>(&primitive)) {
            const Rect& r = fill->rect;
            useColour(fill->colour);
            content += std::to_string(r.left) + ' ' + std::to_string(r.top) + ' ' +
                       std::to_string(r.right - r.left) + ' ' + std::to_string(r.bottom - r.top) +
                       " re\nf\n";
            continue;
        }
        const auto& text = std::get<PlacedText>(primitive);
        useColour(text.colour);
        content += PdfPathOperators(PlacedTextOutline(text, picture.font));
    }
    return content + "Q\n";
}

}  // namespace

void AppendPdfNumber(std::string& out, double value, int decimals) {
    std::array<char, 48> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    std::string_view text(buffer.data(), std::size_t(end - buffer.data()));
    if (text.find('.') != std::string_view::npos) {
        while (text.back() == '0')
            text.remove_suffix(1);
        if (text.back() == '.')
            text.remove_suffix(1);
    }
    out += text == "-0" ? "0" : text;
}

std::string PdfPathOperators(const std::vector<OutlineStep>& outline, int decimals) {
    std::string ops;
    const auto point = [&](double x, double y) {
        AppendPdfNumber(ops, x, decimals);
        ops += ' ';
        AppendPdfNumber(ops, y, decimals);
        ops += ' ';
    };
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const OutlineStep& s = outline[i];
        switch (s.kind) {
            case OutlineStep::Move:
                if (i > 0)
                    ops += "h\n";
                point(s.x1, s.y1);
                ops += "m\n";
                break;
            case OutlineStep::Line:
                point(s.x1, s.y1);
                ops += "l\n";
                break;
            case OutlineStep::Curve:
                point(s.x1, s.y1);
                point(s.x2, s.y2);
                point(s.x3, s.y3);
                ops += "c\n";
                break;
        }
    }
    if (!ops.empty())
        ops += "h\nf\n";
    return ops;
}

Millimetres PhysicalSizeMillimetres(const SymbolPicture& picture, const ReferenceDevice& device) {
    return PaperSize(picture, device);
}

std::vector<OutlineStep> PlacedTextOutline(const PlacedText& text, const FontFace& face) {
    return SymbolTextFont().TextOutline(text.text, text.advances.data(), text.emHeight, text.x,
                                        text.y + face.Ascent(text.emHeight));
}

std::string PdfDocument(const SymbolPicture& picture, const ReferenceDevice& device) {
    const Millimetres size = PhysicalSizeMillimetres(picture, device);
    const double width = size.width * kPointsPerMillimetre;
    const double height = size.height * kPointsPerMillimetre;
    const std::string content = ContentStream(picture, width, height);
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(width) + ' ' + Number(height) +
            "] /Resources << >> /Contents 4 0 R >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    // The second line's high bytes mark the file as binary for programs that transfer it.
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < std::size(objects); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        std::array<char, 24> entry{};
        std::snprintf(entry.data(), entry.size(), "%010zu 00000 n \n", offset);
        pdf += entry.data();
    }
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace zelba
