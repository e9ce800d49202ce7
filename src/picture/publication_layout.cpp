#include "picture/publication_layout.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/platform_error.h"
#include "encoding/addon.h"
#include "encoding/drawing_units.h"
#include "encoding/encoders.h"

namespace zelba {

namespace {

// JAN-13: 95 modules from the left guard's first bar to the right guard's last.
constexpr int kJan13Width = 95 * kUnitsPerModule;

// The standard layout's digit cell, as the JAN-13's own digits (layout.cpp).
constexpr int kStandardTextHeight = 20;

// The JAN-13's first digit stands 11 modules left of its bars (layout.cpp); the book's
// text lines begin there.
constexpr int kFirstDigitOffset = -22;

// GS1 General Specifications 5.2.3.4: at least 5 modules of quiet zone after an add-on.
constexpr int kAddOnQuietZone = 5;

bool HasAddOn(const PublicationPicture& p) {
    return SymbolsOf(p.form).takesAddOn();
}

// The cell height of the texts the add-on and the code lines take: the JAN-13's digits'.
int TextHeight(const SymbolOptions& o) {
    return o.RBtn ? kStandardTextHeight : o.Fh;
}

// A JAN-13 without a right margin: the add-on's gap takes its place, and its ">".
SymbolOptions MainOptions(const PublicationPicture& p, const SymbolOptions& o) {
    SymbolOptions main = o;
    if (HasAddOn(p)) {
        main.RMg = 0;
        main.Marks = false;  // the add-on carries the ">"
    }
    return main;
}

// The row above a magazine's symbol that holds its code text, and a book tier's line.
int TextRow(const SymbolOptions& o) {
    return o.Char ? 0 : TextHeight(o) + o.Gp;
}

int TierHeight(const SymbolOptions& o) {
    return TextRow(o) + PictureHeight(SymbolKind::J, o);
}

// Moves every call by (dx, dy): each symbol is drawn as if alone.
class ShiftedSurface : public Surface {
  public:
    ShiftedSurface(Surface& target, int dx, int dy) : target_(target), dx_(dx), dy_(dy) {}
    void FillRect(const Rect& r, Colour colour) override {
        target_.FillRect({r.left + dx_, r.top + dy_, r.right + dx_, r.bottom + dy_}, colour);
    }
    void FillBar(const Rect& r) override {
        target_.FillBar({r.left + dx_, r.top + dy_, r.right + dx_, r.bottom + dy_});
    }
    void FillBarRun(int left, int top, int bottom, std::string_view widths) override {
        target_.FillBarRun(left + dx_, top + dy_, bottom + dy_, widths);
    }
    void TextOut(int x, int y, std::string_view text, int cellHeight) override {
        target_.TextOut(x + dx_, y + dy_, text, cellHeight);
    }
    void MarkYenSigns(std::uint32_t places) override { target_.MarkYenSigns(places); }
    int TextWidth(std::string_view text, int cellHeight) override {
        return target_.TextWidth(text, cellHeight);
    }

  private:
    Surface& target_;
    int dx_, dy_;
};

// The add-on after a JAN-13 drawn at (0, 0) with MainOptions.
void DrawAddOn(Surface& surface, const PublicationPicture& p, const SymbolOptions& o,
               const std::string& widths) {
    const int left = kUnitsPerModule * o.LMg + kJan13Width + kUnitsPerModule * p.addOnGap;
    const int barTop = kUnitsPerModule * o.TMg;
    const int barBottom = barTop + kUnitsPerModule * o.Bh;
    // The guard bars reach half the text's room below the bars in the standard layout.
    const int guardBottom = o.RBtn ? barBottom + (o.Gp + kStandardTextHeight) / 2 : barBottom;
    const int top = barTop + TextRow(o);
    surface.FillBarRun(left, top, guardBottom, widths);
    if (!o.Char) {
        const int addOnWidth = kUnitsPerModule * AddOnModules(int(p.addOn.size()));
        const int textLeft = left + (addOnWidth - surface.TextWidth(p.addOn, TextHeight(o))) / 2;
        surface.TextOut(textLeft, barTop, p.addOn, TextHeight(o));
        if (o.Marks) {
            // The GS1 General Specifications' quiet zone indicator: with an add-on the ">"
            // follows the add-on, in its text line, its outer edge at the add-on's quiet
            // zone's.
            const int right = left + addOnWidth + kUnitsPerModule * kAddOnQuietZone;
            surface.TextOut(right - surface.TextWidth(">", TextHeight(o)), barTop, ">",
                            TextHeight(o));
        }
    }
}

// The largest cell height up to the JAN-13's own at which text fits into width: the
// ISBN line is longer than the symbol is wide at the digits' size.
int FittingHeight(Surface& surface, std::string_view text, int width, int height) {
    // Measured with the Y that stands for a yen sign: one character as wide.
    std::string measured(text);
    for (std::size_t at; (at = measured.find("\u00A5")) != std::string::npos;) {
        measured.replace(at, 2, "Y");
    }
    while (height > 1 && surface.TextWidth(measured, height) > width) {
        --height;
    }
    return height;
}

// A text line in the symbol font, whose cell has no yen sign: each "¥" is drawn as a Y
// crossed by two strokes below its fork, as the sign is written.
void LineOut(Surface& surface, int x, int y, std::string_view line, int height) {
    static constexpr std::string_view kYen = "\u00A5";
    std::string text;
    std::vector<std::size_t> yens;  // their places in text
    for (std::size_t i = 0; i < line.size();) {
        if (line.substr(i, kYen.size()) == kYen) {
            yens.push_back(text.size());
            text += 'Y';
            i += kYen.size();
        } else {
            text += line[i++];
        }
    }
    surface.TextOut(x, y, text, height);
    std::uint32_t places = 0;
    for (std::size_t at : yens) {
        if (at < 32) {
            places |= std::uint32_t(1) << at;
        }
    }
    if (places != 0) {
        surface.MarkYenSigns(places);
    }
    const int stroke = std::max(1, height / 14);
    for (std::size_t at : yens) {
        const int left = x + surface.TextWidth(text.substr(0, at), height);
        const int advance = surface.TextWidth("Y", height);
        for (int row : {height * 11 / 20, height * 27 / 40}) {
            surface.FillRect(
                {left + advance / 5, y + row, left + advance * 4 / 5, y + row + stroke}, kBlack);
        }
    }
}

}  // namespace

int PublicationWidth(const PublicationPicture& p, const SymbolOptions& o) {
    const int main = PictureWidth(SymbolKind::J, MainOptions(p, o));
    if (!HasAddOn(p)) {
        return main;
    }
    return main + kUnitsPerModule * p.addOnGap +
           kUnitsPerModule * AddOnModules(int(p.addOn.size())) +
           kUnitsPerModule * std::max<int>(o.RMg, kAddOnQuietZone);
}

std::optional<PublicationPage> PageOf(PublicationForm form) {
    switch (form) {
        case PublicationForm::Magazine:
            return PublicationPage::Magazine;
        case PublicationForm::Book:
            return PublicationPage::Book;
        case PublicationForm::Jan13AddOn:
            break;
    }
    return std::nullopt;
}

PageSymbols SymbolsOf(PublicationForm form) {
    const std::optional<PublicationPage> page = PageOf(form);
    return page ? SymbolsOf(*page) : SymbolsOf(SymbolKind::J);
}

int PublicationHeight(const PublicationPicture& p, const SymbolOptions& o) {
    switch (p.form) {
        case PublicationForm::Jan13AddOn:
            return PictureHeight(SymbolKind::J, o);
        case PublicationForm::Magazine:
            return TierHeight(o);
        case PublicationForm::Book:
            return 2 * TierHeight(o) + kUnitsPerModule * p.tierGap;
    }
    return 0;
}

void DrawPublication(Surface& surface, const PublicationPicture& p, const SymbolOptions& o) {
    const std::string upper = EncodeJan13(p.codeDigits);
    const std::string lower = SymbolsOf(p.form).stacked() ? EncodeJan13(p.lowerCodeDigits) : "";
    if (HasAddOn(p) && !IsAddOn(p.addOn)) {
        throw PlatformError(FormatMessage("アドオン '%s' は 2 桁か 5 桁ではありません", p.addOn));
    }
    if (HasAddOn(p) && (p.addOnGap < kMinAddOnGap || p.addOnGap > kMaxAddOnGap)) {
        throw PlatformError(FormatMessage("アドオンの間隔 '%s' は 7〜12 ではありません",
                                          std::to_string(p.addOnGap)));
    }
    const std::string addOnWidths = HasAddOn(p) ? EncodeAddOn(p.addOn) : "";
    const SymbolOptions main = MainOptions(p, o);
    const int width = PublicationWidth(p, o);
    surface.FillRect({0, 0, width, PublicationHeight(p, o)}, kWhite);

    const auto drawTier = [&](int top, const std::string& pattern, const std::string& code,
                              const std::string& line, bool fitLine) {
        const int symbolTop =
            top + (line.empty() && p.form == PublicationForm::Jan13AddOn ? 0 : TextRow(o));
        ShiftedSurface tier(surface, 0, symbolTop);
        DrawSymbol(tier, SymbolKind::J, main, pattern, code);
        if (HasAddOn(p)) {
            DrawAddOn(tier, p, o, addOnWidths);
        }
        if (o.Char || line.empty()) {
            return;
        }
        // A magazine's code text stands over the left of the bars; a book's line begins
        // where the JAN-13's first digit does, at most as wide as the picture.
        const int bars = kUnitsPerModule * o.LMg;
        const int left = fitLine ? std::max(0, bars + kFirstDigitOffset) : bars;
        const int height =
            fitLine ? FittingHeight(surface, line, width - left, TextHeight(o)) : TextHeight(o);
        LineOut(surface, left, symbolTop + kUnitsPerModule * o.TMg - o.Gp - height, line, height);
    };
    switch (p.form) {
        case PublicationForm::Jan13AddOn:
            drawTier(0, upper, p.codeDigits, "", false);
            break;
        case PublicationForm::Magazine:
            drawTier(0, upper, p.codeDigits, p.upperText, false);
            break;
        case PublicationForm::Book:
            drawTier(0, upper, p.codeDigits, p.upperText, true);
            drawTier(TierHeight(o) + kUnitsPerModule * p.tierGap, lower, p.lowerCodeDigits,
                     p.lowerText, true);
            break;
    }
}

}  // namespace zelba
