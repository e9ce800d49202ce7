/*
 * Turns one product row into the contents of a label: the code is read and its kind settled, the
 * text lines are fitted to the safe area's width, and the symbol is measured against the height
 * they leave. A line too wide shrinks and is then cut, with a warning; a symbol too large refuses
 * the label, and the message names the largest size that would fit. Placing comes last, since it
 * needs the final height of text and symbol. Places are in millimetres from the label's top left
 * corner, type sizes in points, and glyph widths in ems until multiplied by a size.
 */
#include "label_design.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/platform_error.h"
#include "encoding/code_digits.h"
#include "encoding/encoders.h"
#include "encoding/whole_code.h"
#include "labels/label_font.h"
#include "options/gs1_size.h"
#include "options/option_description.h"
#include "render/pdf_writer.h"
#include "render/picture_making.h"

namespace zelba {

namespace {

// A point is 1/72 inch, so 10 points are about 3.53 mm.
constexpr double kMillimetresPerPoint = 25.4 / 72;
// A line too wide shrinks by this step, in points, until it fits or reaches the floor.
constexpr double kShrinkStep = 0.25;
constexpr char32_t kEllipsis = U'\u2026';

// For messages only: the fit is tested on the unrounded sizes, so a symbol of 30.04 mm and a room
// of 30 mm both print as 30.0.
std::string Mm(double mm) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", mm);
    return text;
}

// Drops trailing zeros, so the quarter-point steps print as 8, 7.75 or 7.5.
std::string Points(double points) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", points);
    return text;
}

// The kind a code's count of digits tells.
std::optional<SymbolKind> KindOfDigitCount(std::size_t digits) {
    // No count belongs to two kinds, so the count alone settles it: 8 digits give S, 10 give
    // nothing. The message in ReadLabelCode lists the same counts and has to change with them.
    switch (digits) {
        case 12:
        case 13:
            return SymbolKind::J;
        case 7:
        case 8:
            return SymbolKind::S;
        case 14:
            return SymbolKind::I;
        case 16:
            return SymbolKind::E;
        default:
            return std::nullopt;
    }
}

// The glyphs and advances run in parallel, one entry per code point, and the width is the plain
// sum of the advances. Being in ems, a measure holds at every type size and is only multiplied by
// it.
struct MeasuredText {
    std::vector<std::uint32_t> glyphs;
    std::vector<double> advances;  // in ems
    double width = 0;              // in ems
};

MeasuredText Measure(const std::u32string& text) {
    const LabelFont& font = LabelTextFont();
    MeasuredText measured;
    for (char32_t c : text) {
        const std::uint32_t glyph = font.GlyphOf(c);
        measured.glyphs.push_back(glyph);
        measured.advances.push_back(font.Advance(glyph));
        measured.width += measured.advances.back();
    }
    return measured;
}

// Ascent plus descent with nothing added between lines, in the unit of the em given. LayOutLabel
// uses it both to add up the text's height and to step down the label; the two must agree or the
// block is no longer centred.
double LineHeight(double em) {
    const LabelFont& font = LabelTextFont();
    return (font.AscentPerEm() + font.DescentPerEm()) * em;
}

// A line fitted to the width: its text, size and what was done to it.
struct FittedLine {
    // A line left at its defaults has an empty text, which LayOutLabel takes to mean that it needs
    // no room and is not placed.
    std::u32string text;
    double points = 0;
    bool shrunk = false, cut = false;
};

// Shrinks first, and cuts only at the floor. A text 10 ems wide at 10 points is 35.3 mm; for a
// width of 30 mm it steps down to 8.5 points, where it is 29.99 mm.
FittedLine FitLine(const std::u32string& text, double points, double floorPoints, double width) {
    FittedLine fitted{text, points};
    const double ems = Measure(text).width;
    while (ems * fitted.points * kMillimetresPerPoint > width && fitted.points > floorPoints) {
        // The floor also bounds the last step when it is no whole number of steps away: from 6.25
        // points with a floor of 6.1 the line stops at 6.1, not 6.
        fitted.points = std::max(floorPoints, fitted.points - kShrinkStep);
        fitted.shrunk = true;
    }
    if (ems * fitted.points * kMillimetresPerPoint <= width)
        return fitted;
    fitted.cut = true;
    // Each round drops one code point and measures the rest with the ellipsis, whose own width has
    // to fit too. If nothing of the text is left, the loop ends with the ellipsis alone, whatever
    // its width, so a cut line is never empty.
    while (!fitted.text.empty()) {
        fitted.text.pop_back();
        if (Measure(fitted.text + kEllipsis).width * fitted.points * kMillimetresPerPoint <= width)
            break;
    }
    fitted.text += kEllipsis;
    return fitted;
}

// The first byte carries the length mark and the top bits, each later byte six bits more: U+5186
// becomes E5 86 86.
std::string Utf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xc0 | (c >> 6));
            out += char(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            out += char(0xe0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3f));
            out += char(0x80 | (c & 0x3f));
        } else {
            out += char(0xf0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3f));
            out += char(0x80 | ((c >> 6) & 0x3f));
            out += char(0x80 | (c & 0x3f));
        }
    }
    return out;
}

// Computes the size from kind and rate without encoding digits or making a picture, which keeps
// trying many rates cheap. The options are a copy, so the rate set here does not reach the
// caller's.
Millimetres SymbolSizeAt(SymbolKind kind, SymbolOptions options, std::int32_t rate) {
    options.CopyRate = rate;
    const OutputSize size =
        ScaledSize(PictureWidth(kind, options), PictureHeight(kind, options), rate);
    const ReferenceDevice device;
    return {size.width * device.MillimetresPerPixelX(),
            size.height * device.MillimetresPerPixelY()};
}

// The symbol's size on paper: at its GS1 module when one is set (the vector picture's
// exact size, or whole printer dots with a resolution), else at its magnification.
Millimetres SymbolSizeOf(SymbolKind kind, const SymbolOptions& options,
                         const std::string& codeDigits) {
    // A GS1 size is taken from a picture made with the same arguments as the final one in
    // LayOutLabel, so each call encodes the digits anew.
    if (options.Gs1Module == kGs1NotSet)
        return SymbolSizeAt(kind, options, options.CopyRate);
    const SymbolPicture picture =
        MakeSymbolPicture(kind, options, EncodeSymbol(kind, codeDigits), codeDigits);
    return PhysicalSizeMillimetres(picture, picture.device);
}

// The largest GS1 magnification, in tenths of a percent, below the one in force whose
// symbol fits the room and the use allows; 0 when none does.
std::int32_t LargestFittingGs1Tenths(SymbolKind kind, SymbolOptions options,
                                     const std::string& codeDigits, double width, double height) {
    const Gs1SizeRange& range = Gs1SizeRangeOf(kind);
    // The millionth taken off before rounding down keeps the search strictly below the size in
    // force: 100 % starts at 999 tenths, 85.05 % at 850.
    for (std::int32_t tenths = static_cast<std::int32_t>(
             std::floor(Gs1PercentOf(kind, options.Gs1Module) * 10 - 1e-6));
         tenths > 0; --tenths) {
        options.Gs1Module = ModuleOfGs1Tenths(kind, tenths);
        // Ending here rather than skipping relies on the module falling as the tenths do.
        if (options.Gs1Module < range.least)
            break;
        const Millimetres size = SymbolSizeOf(kind, options, codeDigits);
        // The search runs downwards, so the first size that fits is the largest.
        if (size.width <= width && size.height <= height)
            return tenths;
    }
    return 0;
}

// The largest magnification below the one in force whose symbol fits the room; 0 when
// none does.
std::int32_t LargestFittingRate(SymbolKind kind, const SymbolOptions& options, double width,
                                double height) {
    // Tries whole percents, the lowest of the range included; from 100 the first tried is 99.
    for (std::int32_t rate = options.CopyRate - 1; rate >= MagnificationRange().lowest; --rate) {
        const Millimetres size = SymbolSizeAt(kind, options, rate);
        if (size.width <= width && size.height <= height)
            return rate;
    }
    return 0;
}

}  // namespace

std::optional<LabelCode> ReadLabelCode(const std::string& text, std::optional<SymbolKind> kind,
                                       std::string& message, Language language) {
    // With no kind given, the text is first read as J merely to get at its digits. Faults other
    // than NotACode are passed over here, since a code of another kind may well be faulty as a J;
    // the reading below, under the kind its count gives, is the one that judges it.
    if (!kind) {
        const WholeCode probe = ReadWholeCode(SymbolKind::J, text);
        if (probe.fault == CodeFault::NotACode || probe.digits.empty()) {
            message = WholeCodeMessage(SymbolKind::J, text, probe, language);
            return std::nullopt;
        }
        kind = KindOfDigitCount(probe.digits.size());
        if (!kind) {
            message = Say(language,
                          "code '" + text + "' has " + std::to_string(probe.digits.size()) +
                              " digits: no kind takes that many (12 or 13 JAN-13, 7 or 8 "
                              "JAN-8, 14 ITF-14, 16 ITF-16)",
                          "コード '" + text + "' は " + std::to_string(probe.digits.size()) +
                              " 桁です: その桁数の種類はありません（JAN-13 は 12 か 13、JAN-8 "
                              "は 7 か 8、ITF-14 は 14、ITF-16 は 16 桁）");
            return std::nullopt;
        }
    }
    const WholeCode reading = ReadWholeCode(*kind, text);
    if (!reading) {
        message = WholeCodeMessage(*kind, text, reading, language);
        return std::nullopt;
    }
    return LabelCode{*kind, reading.codeDigits};
}

// Takes a price apart and writes it anew: full-width １２８０円 becomes 1280, then 1,280 with the sign
// or the character the form asks for. Any character that is neither a digit nor one of the listed
// separators and yen marks, such as a decimal point, returns the whole text as it was written.
std::string FormatPrice(const std::string& text, PriceForm form) {
    if (form == PriceForm::AsWritten)
        return text;
    std::string digits;
    for (char32_t c : CodePoints(text)) {
        if (c >= U'0' && c <= U'9')
            digits += char(c);
        else if (c >= U'０' && c <= U'９')
            digits += char('0' + (c - U'０'));
        else if (c != U',' && c != U'，' && c != U'¥' && c != U'￥' && c != U'円' && c != U' ')
            return text;
    }
    if (digits.empty())
        return text;
    // Strips leading zeros but leaves the last digit, so 0120 becomes 120 and 000 becomes 0. With
    // zeros alone the search finds nothing and returns the largest size_t, which the minimum
    // brings back to size minus one.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets
        // one with six left and one with three left, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return form == PriceForm::YenSign ? "\u00a5" + grouped : grouped + "\u5186";
}

SafeArea SafeAreaOf(const LabelTemplate& sheet) {
    // Most templates give no margin (glabels' Hisago sheets give none); a sheet fed through
    // a printer lands up to about a millimetre off, so nothing is placed nearer the die-cut.
    constexpr double kLeastMargin = 1.0;
    // One margin serves all four sides. A 40 × 20 mm label with no margin of its own keeps 38 × 18
    // mm, and a label smaller than two margins gets a room of zero, not a negative one.
    const double margin = std::max(kLeastMargin, sheet.margin);
    return {margin, margin, std::max(0.0, sheet.labelWidth - 2 * margin),
            std::max(0.0, sheet.labelHeight - 2 * margin)};
}

std::optional<LabelArt> LayOutLabel(const LabelDesign& design, const LabelTemplate& sheet,
                                    const ProductRow& row, LabelRefusal& refusal,
                                    Language language) {
    std::string message;
    // The design's kind may be unset, in which case each row's code chooses its own and rows of
    // one design can differ in kind.
    const std::optional<LabelCode> code = ReadLabelCode(row.code, design.kind, message, language);
    if (!code) {
        refusal.message = message;
        return std::nullopt;
    }
    const SafeArea safe = SafeAreaOf(sheet);
    LabelArt art;
    art.kind = code->kind;
    art.codeDigits = code->codeDigits;
    art.symbolDigits = SymbolDigits(art.kind, art.codeDigits);

    // The text lines fitted to the safe area's width; an empty text takes no room.
    std::vector<FittedLine> fitted(design.lines.size());
    double textHeight = 0;
    // A design line for which the row has no text stays empty, and texts beyond the design's lines
    // are ignored.
    for (std::size_t i = 0; i < design.lines.size() && i < row.texts.size(); ++i) {
        const LabelTextLine& line = design.lines[i];
        const std::string text =
            line.price ? FormatPrice(row.texts[i], design.priceForm) : row.texts[i];
        if (text.empty())
            continue;
        // A line set smaller than the floor has its own size as the floor: at 5 points under a
        // floor of 6 it is not shrunk, only cut if too wide.
        fitted[i] = FitLine(CodePoints(text), line.points,
                            std::min(design.floorPoints, line.points), safe.width);
        // The fitted size counts, not the one asked, so a line that shrank leaves the symbol more
        // height.
        textHeight += LineHeight(fitted[i].points * kMillimetresPerPoint);
        // Tested before shrunk because a cut line has often been shrunk as well; it gets this one
        // warning, which names the size too.
        if (fitted[i].cut) {
            art.warnings.push_back(
                Say(language,
                    "text line " + std::to_string(i + 1) + " cut to fit at " +
                        Points(fitted[i].points) + " pt: '" + Utf8(fitted[i].text) + "'",
                    std::to_string(i + 1) + " 行目の文字を " + Points(fitted[i].points) +
                        " pt で切り詰めました: '" + Utf8(fitted[i].text) + "'"));
        } else if (fitted[i].shrunk) {
            art.warnings.push_back(Say(language,
                                       "text line " + std::to_string(i + 1) + " shrunk to " +
                                           Points(fitted[i].points) + " pt to fit",
                                       std::to_string(i + 1) + " 行目の文字を " +
                                           Points(fitted[i].points) + " pt に縮めました"));
        }
    }

    // Indexed by the kind's enum value, so the options must keep the order of SymbolKind.
    const SymbolOptions& options = design.options[static_cast<std::size_t>(art.kind)];
    const Millimetres size = SymbolSizeOf(art.kind, options, art.codeDigits);
    // Negative when the text alone is taller than the safe area. The symbol is then refused, and
    // the searches and messages below take the room as 0.
    const double roomHeight = safe.height - textHeight;
    if ((size.width > safe.width || size.height > roomHeight) && options.Gs1Module != kGs1NotSet) {
        // A GS1 size is named back as a GS1 size, never as a magnification of the screen.
        const std::int32_t fits = LargestFittingGs1Tenths(art.kind, options, art.codeDigits,
                                                          safe.width, std::max(0.0, roomHeight));
        const std::string asked = Gs1PercentText(art.kind, options.Gs1Module);
        const std::string drawn = "(" + Mm(size.width) + " × " + Mm(size.height) + " mm)";
        const std::string room = Mm(safe.width) + " × " + Mm(std::max(0.0, roomHeight)) + " mm";
        // Tenths back to a percentage with one decimal: 853 gives 85.3 and 800 gives 80.0.
        const std::string fitting =
            fits > 0 ? std::to_string(fits / 10) + "." + std::to_string(fits % 10) : "";
        refusal.message =
            fits > 0
                ? Say(language,
                      "the symbol at --gs1 " + asked + " " + drawn +
                          " does not fit the label's room of " + room +
                          "; the largest that fits is --gs1 " + fitting,
                      "GS1 倍率 " + asked + " % のシンボル " + drawn + " はラベルの余白内 " + room +
                          " に収まりません。収まる最大の GS1 倍率は " + fitting + " % です")
                : Say(language,
                      "the symbol at --gs1 " + asked + " " + drawn +
                          " does not fit the label's room of " + room +
                          " at any size GS1 allows (" + Gs1PercentRangeText(art.kind, "-") + ")",
                      "GS1 倍率 " + asked + " % のシンボル " + drawn +
                          " は GS1 が認めるどの大きさ（" + Gs1PercentRangeText(art.kind, "〜") +
                          "）でもラベルの余白内 " + room + " に収まりません");
        return std::nullopt;
    }
    // Only a symbol sized by its magnification can still be too large here, as the GS1 sizes that
    // failed have returned above.
    if (size.width > safe.width || size.height > roomHeight) {
        const std::int32_t fits =
            LargestFittingRate(art.kind, options, safe.width, std::max(0.0, roomHeight));
        const std::string drawn = "(" + Mm(size.width) + " × " + Mm(size.height) + " mm)";
        const std::string room = Mm(safe.width) + " × " + Mm(std::max(0.0, roomHeight)) + " mm";
        refusal.message =
            fits > 0
                ? Say(language,
                      "the symbol at --rate " + std::to_string(options.CopyRate) + " " + drawn +
                          " does not fit the label's room of " + room +
                          "; the largest that fits is --rate " + std::to_string(fits),
                      "倍率 " + std::to_string(options.CopyRate) + " % のシンボル " + drawn +
                          " はラベルの余白内 " + room + " に収まりません。収まる最大の倍率は " +
                          std::to_string(fits) + " % です")
                : Say(language,
                      "the symbol " + drawn + " does not fit the label's room of " + room +
                          " at any magnification",
                      "シンボル " + drawn + " はどの倍率でもラベルの余白内 " + room +
                          " に収まりません");
        return std::nullopt;
    }

    art.picture = MakeSymbolPicture(art.kind, options, EncodeSymbol(art.kind, art.codeDigits),
                                    art.codeDigits);
    art.copyRate = options.CopyRate;
    // Placing goes by the size of the picture itself, whichever way the size tested above was
    // found.
    const Millimetres exact = PhysicalSizeMillimetres(art.picture, art.picture.device);
    art.symbolWidth = exact.width;
    art.symbolHeight = exact.height;
    // The symbol is centred across the safe area whatever the alignment of the lines: 30 mm in a
    // 38 mm room starting at 1 mm stands at 5 mm.
    art.symbolLeft = safe.left + (safe.width - art.symbolWidth) / 2;

    // The block of lines above, the symbol and the lines below, centred down the room.
    double y = safe.top + (safe.height - textHeight - art.symbolHeight) / 2;
    // Places a line with its top at y and moves y down past it, so the order of the calls is the
    // order down the label.
    const auto placeLine = [&](const FittedLine& line, TextAlignment alignment) {
        const LabelFont& font = LabelTextFont();
        const double em = line.points * kMillimetresPerPoint;
        const MeasuredText measured = Measure(line.text);
        PlacedLine placed;
        placed.em = em;
        // Glyphs stand on the baseline, which lies one ascent below the line's top.
        placed.baseline = y + font.AscentPerEm() * em;
        const double width = measured.width * em;
        double x = alignment == TextAlignment::Left    ? safe.left
                   : alignment == TextAlignment::Right ? safe.left + safe.width - width
                                                       : safe.left + (safe.width - width) / 2;
        // Each glyph's left position is stored before the pen moves on by its advance.
        for (std::size_t i = 0; i < measured.glyphs.size(); ++i) {
            placed.glyphs.push_back(measured.glyphs[i]);
            placed.x.push_back(x);
            x += measured.advances[i] * em;
        }
        art.lines.push_back(std::move(placed));
        y += LineHeight(em);
    };
    // Two passes over the lines with the symbol between them, y running through both; within a
    // pass the lines keep the design's order. With 4 mm of text and a 10 mm symbol in a room of 18
    // mm, y starts 2 mm down and ends 2 mm above the room's bottom.
    for (TextPlace place : {TextPlace::Above, TextPlace::Below}) {
        if (place == TextPlace::Below) {
            art.symbolTop = y;
            y += art.symbolHeight;
        }
        // The fitted lines and the design's lines share one index, which is why the empty ones
        // were kept in the vector and are passed over here.
        for (std::size_t i = 0; i < fitted.size(); ++i) {
            if (design.lines[i].place == place && !fitted[i].text.empty())
                placeLine(fitted[i], design.lines[i].alignment);
        }
    }
    return art;
}

}  // namespace zelba
