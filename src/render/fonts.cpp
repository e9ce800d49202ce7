#include "render/fonts.h"

#include <QByteArray>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <array>
#include <cmath>

namespace zelba {

namespace {

// The symbol text family, as the pictures name it.
constexpr char kSymbolFamily[] = "OCRB";

// Where OCR-B is missing, any fixed-pitch face keeps the digits evenly spaced.
const QStringList& SymbolFamilySubstitutes() {
    static const QStringList families{
        "OCR B",           "OCR-B",       "OCR-B 10 BT", "DejaVu Sans Mono",
        "Liberation Mono", "Courier New", "monospace"};
    return families;
}

quint16 BigEndian16(const QByteArray& table, int at) {
    return quint16((quint8(table[at]) << 8) | quint8(table[at + 1]));
}

// Windows sizes a font by its cell, usWinAscent + usWinDescent of the OpenType OS/2
// table; other faces fall back to the ascent and descent the font engine reports.
FontFace FaceOf(const QRawFont& raw) {
    FontFace face;
    face.family = kSymbolFamily;
    const double unitsPerEm = raw.unitsPerEm();
    const QByteArray os2 = raw.fontTable("OS/2");
    constexpr int kWinAscent = 74, kWinDescent = 76;  // byte offsets in the OS/2 table
    if (unitsPerEm > 0 && os2.size() >= kWinDescent + 2) {
        const double ascent = BigEndian16(os2, kWinAscent);
        const double descent = BigEndian16(os2, kWinDescent);
        if (ascent + descent > 0) {
            face.ascentPerEm = ascent / unitsPerEm;
            face.cellPerEm = (ascent + descent) / unitsPerEm;
            return face;
        }
    }
    const double pixelSize = raw.pixelSize();
    if (pixelSize > 0 && raw.ascent() + raw.descent() > 0) {
        face.ascentPerEm = raw.ascent() / pixelSize;
        face.cellPerEm = (raw.ascent() + raw.descent()) / pixelSize;
    }
    return face;
}

// The face's proportions and the advance of every single-byte character in font
// units, read from the font once; measuring a text is then arithmetic alone.
class MeasuredSymbolFont final : public TextMetrics {
  public:
    MeasuredSymbolFont() {
        QRawFont raw = QRawFont::fromFont(SymbolTextFont());
        // At one pixel per font unit the advances come out in font units.
        unitsPerEm_ = raw.unitsPerEm() > 0 ? raw.unitsPerEm() : 1000.0;
        raw.setPixelSize(unitsPerEm_);
        face_ = FaceOf(raw);
        for (std::size_t c = 0; c < advances_.size(); ++c) {
            const QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(char16_t(c))));
            const QList<QPointF> advances =
                raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
            advances_[c] = advances.isEmpty() ? 0.0 : advances.front().x();
        }
    }

    const FontFace& Face() const override { return face_; }

    // Each advance is rounded to a whole unit, as a font rendered at that size
    // advances by whole pixels.
    std::vector<int> Advances(std::string_view text, int emHeight) const override {
        std::vector<int> result;
        result.reserve(text.size());
        for (char c : text) {
            const double advance = advances_[static_cast<unsigned char>(c)];
            result.push_back(int(std::lround(advance * emHeight / unitsPerEm_)));
        }
        return result;
    }

  private:
    double unitsPerEm_ = 1000.0;
    FontFace face_;
    std::array<double, 256> advances_{};
};

}  // namespace

void InstallFontSubstitutions() {
    QFont::insertSubstitutions(kSymbolFamily, SymbolFamilySubstitutes());
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
}

QFont SymbolTextFont() {
    QFont font(kSymbolFamily);
    font.setStyleHint(QFont::Monospace);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

const TextMetrics& SymbolTextMetrics() {
    // Made once, by whichever thread asks first; the others wait for it.
    static const MeasuredSymbolFont metrics;
    return metrics;
}

}  // namespace zelba
