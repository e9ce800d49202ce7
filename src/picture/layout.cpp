#include "picture/layout.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>

#include "base/platform_error.h"
#include "encoding/code_digits.h"
#include "encoding/drawing_units.h"

namespace zelba {

namespace {

// Cell height of the digits in the JAN standard layout, where each digit group stands
// under its half of the symbol (ISO/IEC 15420 human-readable interpretation).
constexpr int kStandardTextHeight = 20;

// Left edges of the two bars of the start, centre and end guards, in units from the
// bar start. JAN-13: start guard at modules 0 and 2; centre guard after the guard (3)
// and six characters (6 × 7) at modules 46 and 48; end guard after another
// 5 + 6 × 7 modules at 92 and 94. JAN-8 the same with four characters per half.
constexpr std::array<int, 6> kJan13GuardOffsets{0, 4, 92, 96, 184, 188};
constexpr std::array<int, 6> kJan8GuardOffsets{0, 4, 64, 68, 128, 132};

// Where the digit groups of the JAN standard layout stand, from the bar start: the
// JAN-13 first digit 11 modules left of it, in the quiet zone; each half's digits
// start 7 units in (the guard's 3 modules and half a module).
struct DigitGroup {
    int firstPosition;  // 1-based position in CodeDigits
    int lastPosition;   // the check digit follows when this is 15
    int offset;
};
constexpr std::array<DigitGroup, 3> kJan13Groups{{{4, 4, -22}, {5, 10, 7}, {11, 15, 99}}};
constexpr std::array<DigitGroup, 2> kJan8Groups{{{9, 12, 7}, {13, 15, 71}}};

bool HasFrame(SymbolKind kind, const SymbolOptions& o) {
    return !Kind(kind).isJan() && o.Fr;
}

bool DrawsCentredText(SymbolKind kind, const SymbolOptions& o) {
    return !o.Char && !(Kind(kind).isJan() && o.RBtn);
}

// The single centred text of the aligned JAN layout and of the ITF kinds: the JAN
// digits with the optional prefix letter, the ITF digits in groups parted by spaces.
std::string CentredText(SymbolKind kind, const SymbolOptions& o, std::string_view code,
                        char check) {
    std::string text;
    const auto add = [&](int from, int to) { text.append(code.substr(from - 1, to - from + 1)); };
    switch (kind) {
        case SymbolKind::J:
            text.append(o.Head ? "T" : "");
            add(4, 15);
            break;
        case SymbolKind::S:
            text.append(o.Head ? "F" : "");
            add(9, 15);
            break;
        case SymbolKind::I:
        case SymbolKind::E:
            add(kind == SymbolKind::I ? 3 : 1, 5);
            text.push_back(' ');
            add(6, 10);
            text.push_back(' ');
            add(11, 15);
            text.push_back(' ');
            break;
    }
    text.push_back(check);
    return text;
}

void RequireDrawable(SymbolKind kind, std::string_view pattern, std::string_view codeDigits) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto count = static_cast<std::size_t>(Kind(kind).patternLength);
    if (pattern.size() < count) {
        throw PlatformError(FormatMessage("バーパターン '%s' が短すぎます", pattern));
    }
    const std::string_view elements = pattern.substr(0, count);
    // Checked all at once, written so that the compiler checks sixteen at a time (a test of
    // both bounds joined by && is not); the first offender is looked for only when there is
    // one.
    unsigned char outside = 0;
    for (char c : elements) {
        outside |= static_cast<unsigned char>(c - '0') > 9;
    }
    if (outside != 0) {
        ThrowNotAnInteger(
            std::string(1, *std::find_if_not(elements.begin(), elements.end(), isDigit)));
    }
    if (codeDigits.size() != static_cast<std::size_t>(kCodeDigitsLength)) {
        throw PlatformError(FormatMessage("コード '%s' は 15 桁ではありません", codeDigits));
    }
    // The digits themselves are checked by the check-digit routine.
}

}  // namespace

void Surface::FillBarRun(int left, int top, int bottom, std::string_view widths) {
    int x = left;
    for (std::size_t i = 0; i < widths.size(); i += 2) {
        const int width = widths[i] - '0';
        FillBar({x, top, x + width, bottom});
        x += width + (i + 1 < widths.size() ? widths[i + 1] - '0' : 0);
    }
}

void DrawQuietZoneMarks(Surface& surface, SymbolKind kind, int barsLeft, int row, int cellHeight) {
    // The quiet zone indicators of the GS1 General Specifications stand in the text line
    // with their outer edges at the outer edges of the quiet zones, 7 modules from the
    // guards for JAN-8 and on the right of JAN-13 (whose first digit stands in its left
    // quiet zone).
    constexpr int kMarkedQuietZone = 7 * kUnitsPerModule;
    const int right = barsLeft + Kind(kind).symbolWidth + kMarkedQuietZone;
    surface.TextOut(right - surface.TextWidth(">", cellHeight), row, ">", cellHeight);
    if (kind == SymbolKind::S) {
        surface.TextOut(barsLeft - kMarkedQuietZone, row, "<", cellHeight);
    }
}

int PictureWidth(SymbolKind kind, const SymbolOptions& o) {
    const int margins = kUnitsPerModule * o.LMg + kUnitsPerModule * o.RMg;
    if (Kind(kind).isJan()) {
        return margins + Kind(kind).symbolWidth;
    }
    const int frame = o.Fr ? 2 * kUnitsPerModule * o.FrW : 0;
    return margins + 2 * kUnitsPerModule * o.Mg + Kind(kind).symbolWidth + frame;
}

int PictureHeight(SymbolKind kind, const SymbolOptions& o) {
    int height = kUnitsPerModule * o.TMg + kUnitsPerModule * o.Bh + kUnitsPerModule * o.BMg;
    if (HasFrame(kind, o)) {
        height += 2 * kUnitsPerModule * o.FrW;
    }
    if (Kind(kind).isJan() && o.RBtn) {
        height += o.Gp + kStandardTextHeight;
    } else if (!o.Char) {
        height += o.Gp + o.Fh;
    }
    return height;
}

void DrawSymbol(Surface& surface, SymbolKind kind, const SymbolOptions& o, std::string_view pattern,
                std::string_view codeDigits) {
    RequireDrawable(kind, pattern, codeDigits);
    const char check = static_cast<char>('0' + CalcCheckDigit(codeDigits));
    const KindInfo& info = Kind(kind);
    const int W = PictureWidth(kind, o);
    const int H = PictureHeight(kind, o);

    surface.FillRect({0, 0, W, H}, kWhite);

    int X = kUnitsPerModule * o.LMg;
    int Yt = kUnitsPerModule * o.TMg;
    if (HasFrame(kind, o)) {
        const int frame = kUnitsPerModule * o.FrW;
        const int bottom = Yt + 2 * frame + kUnitsPerModule * o.Bh;
        surface.FillRect({X, Yt, W - kUnitsPerModule * o.RMg, bottom}, kBlack);
        surface.FillRect(
            {X + frame, Yt + frame, W - kUnitsPerModule * o.RMg - frame, bottom - frame}, kWhite);
        X += frame;
        Yt += frame;
    }
    if (!info.isJan()) {
        X += kUnitsPerModule * o.Mg;
    }
    const int Yb = Yt + kUnitsPerModule * o.Bh;

    surface.FillBarRun(X, Yt, Yb, pattern.substr(0, std::size_t(info.patternLength)));

    if (info.isJan() && o.RBtn) {
        const int guardBottom = Yb + (o.Gp + kStandardTextHeight) / 2;
        const auto guard = [&](int d) {
            return Rect{X + d, Yt, X + d + kUnitsPerModule, guardBottom};
        };
        const auto& offsets = kind == SymbolKind::J ? kJan13GuardOffsets : kJan8GuardOffsets;
        surface.FillBars(std::apply([&](auto... d) { return std::array{guard(d)...}; }, offsets));
        const int row = H - kUnitsPerModule * o.BMg - kStandardTextHeight;
        if (o.Marks) {
            DrawQuietZoneMarks(surface, kind, X, row, kStandardTextHeight);
        }
        const auto draw = [&](const DigitGroup& g) {
            std::string text(
                codeDigits.substr(g.firstPosition - 1, g.lastPosition - g.firstPosition + 1));
            if (g.lastPosition == kCodeDigitsLength) {
                text += check;
            }
            surface.TextOut(X + g.offset, row, text, kStandardTextHeight);
        };
        if (kind == SymbolKind::J) {
            for (const auto& g : kJan13Groups)
                draw(g);
        } else {
            for (const auto& g : kJan8Groups)
                draw(g);
        }
    } else if (DrawsCentredText(kind, o)) {
        const std::string text = CentredText(kind, o, codeDigits, check);
        const int left = (W - surface.TextWidth(text, o.Fh)) / 2;
        surface.TextOut(left, H - o.Fh - kUnitsPerModule * o.BMg, text, o.Fh);
        if (info.isJan() && o.Marks) {
            DrawQuietZoneMarks(surface, kind, X, H - o.Fh - kUnitsPerModule * o.BMg, o.Fh);
        }
    }
}

}  // namespace zelba
