#include "render/fonts.h"

#include <QByteArray>
#include <QRawFont>
#include <QString>
#include <QStringList>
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

class SymbolTextMetrics : public TextMetrics {
  public:
    SymbolTextMetrics() : raw_(QRawFont::fromFont(SymbolTextFont())) {
        // At one pixel per font unit the advances come out in font units.
        unitsPerEm_ = raw_.unitsPerEm() > 0 ? raw_.unitsPerEm() : 1000.0;
        raw_.setPixelSize(unitsPerEm_);
        face_ = FaceOf(raw_);
    }

    const FontFace& Face() const override { return face_; }

    // Each advance is rounded to a whole unit, as a font rendered at that size
    // advances by whole pixels.
    std::vector<int> Advances(std::string_view text, int emHeight) const override {
        const QString string = QString::fromLatin1(text.data(), qsizetype(text.size()));
        const QList<quint32> glyphs = raw_.glyphIndexesForString(string);
        const QList<QPointF> advances =
            raw_.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
        std::vector<int> result;
        result.reserve(text.size());
        for (const QPointF& advance : advances) {
            result.push_back(int(std::lround(advance.x() * emHeight / unitsPerEm_)));
        }
        result.resize(text.size(), 0);
        return result;
    }

  private:
    QRawFont raw_;
    double unitsPerEm_ = 1000.0;
    FontFace face_;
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

std::unique_ptr<TextMetrics> MakeSymbolTextMetrics() {
    return std::make_unique<SymbolTextMetrics>();
}

}  // namespace zelba
