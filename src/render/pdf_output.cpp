#include "render/pdf_output.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

#include "render/fonts.h"
#include "render/picture_output.h"

namespace zelba {

namespace {

constexpr double kPointsPerMillimetre = 72 / 25.4;

// The outline of a placed text in drawing units: each glyph at its own advance from the
// first cell's left edge, on the baseline the cell's top and the font's ascent give.
QPainterPath TextOutline(const PlacedText& text, const FontFace& face, QRawFont& raw) {
    raw.setPixelSize(text.emHeight);
    const QString string = QString::fromLatin1(text.text.data(), qsizetype(text.text.size()));
    const QList<quint32> glyphs = raw.glyphIndexesForString(string);
    QPainterPath outline;
    // Font outlines are filled by the non-zero rule (TrueType and CFF alike).
    outline.setFillRule(Qt::WindingFill);
    double x = text.x;
    const double baseline = text.y + face.Ascent(text.emHeight);
    for (qsizetype i = 0; i < glyphs.size() && std::size_t(i) < text.advances.size(); ++i) {
        outline.addPath(raw.pathForGlyph(glyphs[i]).translated(x, baseline));
        x += text.advances[std::size_t(i)];
    }
    return outline;
}

// Calls fill for every filled rectangle and text for the outline of every text, in the
// order they were drawn.
template <typename Fill, typename Text>
void ForEachShape(const SymbolPicture& picture, Fill fill, Text text) {
    QRawFont raw;
    bool haveFont = false;
    for (const auto& primitive : picture.primitives) {
        if (const auto* filled = std::get_if<FilledRect>(&primitive)) {
            fill(*filled);
            continue;
        }
        if (!haveFont) {
            raw = QRawFont::fromFont(SymbolTextFont());
            haveFont = true;
        }
        const auto& placed = std::get<PlacedText>(primitive);
        text(placed, TextOutline(placed, picture.font, raw));
    }
}

// A number as PDF writes it: fixed notation, at most four decimals, no trailing zeros,
// whatever the locale.
std::string Number(double value) {
    std::array<char, 32> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 4);
    std::string text(buffer.data(), end);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

std::string ColourOperator(Colour c) {
    return Number(c.red / 255.0) + ' ' + Number(c.green / 255.0) + ' ' + Number(c.blue / 255.0) +
           " rg\n";
}

std::string PathOperators(const QPainterPath& path) {
    std::string ops;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
            case QPainterPath::MoveToElement:
                if (i > 0)
                    ops += "h\n";
                ops += Number(e.x) + ' ' + Number(e.y) + " m\n";
                break;
            case QPainterPath::LineToElement:
                ops += Number(e.x) + ' ' + Number(e.y) + " l\n";
                break;
            case QPainterPath::CurveToElement: {
                const QPainterPath::Element c2 = path.elementAt(i + 1);
                const QPainterPath::Element to = path.elementAt(i + 2);
                ops += Number(e.x) + ' ' + Number(e.y) + ' ' + Number(c2.x) + ' ' + Number(c2.y) +
                       ' ' + Number(to.x) + ' ' + Number(to.y) + " c\n";
                i += 2;
                break;
            }
            case QPainterPath::CurveToDataElement:
                break;
        }
    }
    if (!ops.empty())
        ops += "h\nf\n";
    return ops;
}

// The page's drawing: the base picture in drawing units, y downward, mapped onto the page
// by one transformation, so that every fill keeps its exact edges.
std::string ContentStream(const SymbolPicture& picture, QSizeF pagePoints) {
    const double sx = picture.width > 0 ? pagePoints.width() / picture.width : 0;
    const double sy = picture.height > 0 ? pagePoints.height() / picture.height : 0;
    std::string content =
        "q\n" + Number(sx) + " 0 0 " + Number(-sy) + " 0 " + Number(pagePoints.height()) + " cm\n";
    std::optional<Colour> current;
    const auto useColour = [&](Colour colour) {
        if (current != colour) {
            content += ColourOperator(colour);
            current = colour;
        }
    };
    ForEachShape(
        picture,
        [&](const FilledRect& fill) {
            const Rect& r = fill.rect;
            useColour(fill.colour);
            content += std::to_string(r.left) + ' ' + std::to_string(r.top) + ' ' +
                       std::to_string(r.right - r.left) + ' ' + std::to_string(r.bottom - r.top) +
                       " re\nf\n";
        },
        [&](const PlacedText& text, const QPainterPath& outline) {
            useColour(text.colour);
            content += PathOperators(outline);
        });
    return content + "Q\n";
}

}  // namespace

QSizeF PhysicalSizeMillimetres(const SymbolPicture& picture, const ReferenceDevice& device) {
    return {picture.outputWidth * device.MillimetresPerPixelX(),
            picture.outputHeight * device.MillimetresPerPixelY()};
}

void PaintAtPhysicalSize(QPainter& painter, const SymbolPicture& picture,
                         const ReferenceDevice& device, QPointF topLeft) {
    if (picture.width <= 0 || picture.height <= 0 || painter.device() == nullptr) {
        return;
    }
    const QSizeF size = PhysicalSizeMillimetres(picture, device);
    const double dotsPerMillimetreX = painter.device()->logicalDpiX() / 25.4;
    const double dotsPerMillimetreY = painter.device()->logicalDpiY() / 25.4;
    painter.save();
    painter.translate(topLeft.x() * dotsPerMillimetreX, topLeft.y() * dotsPerMillimetreY);
    painter.scale(size.width() * dotsPerMillimetreX / picture.width,
                  size.height() * dotsPerMillimetreY / picture.height);
    painter.setPen(Qt::NoPen);
    const auto colour = [](Colour c) { return QColor(c.red, c.green, c.blue); };
    ForEachShape(
        picture,
        [&](const FilledRect& fill) {
            const Rect& r = fill.rect;
            painter.fillRect(QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top),
                             colour(fill.colour));
        },
        [&](const PlacedText& text, const QPainterPath& outline) {
            painter.fillPath(outline, colour(text.colour));
        });
    painter.restore();
}

std::string PdfDocument(const SymbolPicture& picture, const ReferenceDevice& device) {
    const QSizeF page = PhysicalSizeMillimetres(picture, device) * kPointsPerMillimetre;
    const std::string content = ContentStream(picture, page);
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(page.width()) + ' ' +
            Number(page.height()) + "] /Resources << >> /Contents 4 0 R >>",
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

QByteArray WritePdf(const SymbolPicture& picture) {
    return QByteArray::fromStdString(PdfDocument(picture, ScreenReferenceDevice()));
}

}  // namespace zelba
