// The label-sheet dialog's choices and the printers' offsets in the store.
#include "store/label_sheet_settings.h"

#include <algorithm>

#include "options/option_description.h"

namespace zelba {

namespace {

// Every value of the dialog; each name is new, so an older store reads as the defaults.
namespace names {
const QString Template = QStringLiteral("LabelTemplate");
const QString Filter = QStringLiteral("LabelFilter");
const QString ListFile = QStringLiteral("LabelList");
const QString Encoding = QStringLiteral("LabelEncoding");
const QString Columns = QStringLiteral("LabelColumns");
const QString LineCount = QStringLiteral("LabelLines");
const QString PriceLine = QStringLiteral("LabelPriceLine");
const QString PriceForm = QStringLiteral("LabelPriceForm");
const QString Start = QStringLiteral("LabelStart");
const QString Down = QStringLiteral("LabelDown");
const QString Copies = QStringLiteral("LabelCopies");
const QString Rate = QStringLiteral("LabelRate");
const QString Printer = QStringLiteral("LabelPrinter");
const QString PdfFolder = QStringLiteral("LabelPdfFolder");
QString LinePoints(int line) {
    return QStringLiteral("LabelLine%1Size").arg(line + 1);
}
QString LineAlignment(int line) {
    return QStringLiteral("LabelLine%1Align").arg(line + 1);
}
QString LineAbove(int line) {
    return QStringLiteral("LabelLine%1Above").arg(line + 1);
}
}  // namespace names

// The ranges the dialog's controls give: a line from 4 to 36 pt, a start within the largest
// sheet a template may have, copies as a list row may ask for them.
struct Range {
    std::int32_t least, most;
};
constexpr Range kTenthsOfPoint{40, 360};
constexpr Range kAlignment{0, 2};
constexpr Range kLineCount{0, kLabelLineChoices};
constexpr Range kPriceLine{0, kLabelLineChoices};
constexpr Range kPriceForm{0, 2};
constexpr Range kEncoding{0, 2};
constexpr Range kStart{1, 10'000};
constexpr Range kCopies{1, 1000};
constexpr Range kOffset{-kLargestPrinterOffset, kLargestPrinterOffset};

std::int32_t ReadWithin(OptionStore& store, const QString& name, Range range,
                        std::int32_t defaultValue) {
    const std::int32_t value = store.ReadInteger(name, defaultValue);
    return value < range.least || value > range.most ? defaultValue : value;
}

}  // namespace

LabelSheetChoices ReadLabelSheetChoices(OptionStore& store) {
    const LabelSheetChoices defaults;
    LabelSheetChoices c;
    c.templateId = store.ReadString(names::Template, defaults.templateId);
    c.filter = store.ReadString(names::Filter, defaults.filter);
    c.listFile = store.ReadString(names::ListFile, defaults.listFile);
    c.encoding = ReadWithin(store, names::Encoding, kEncoding, defaults.encoding);
    c.columns = store.ReadString(names::Columns, defaults.columns);
    for (int line = 0; line < kLabelLineChoices; ++line) {
        const LabelLineChoice& d = defaults.lines[std::size_t(line)];
        LabelLineChoice& l = c.lines[std::size_t(line)];
        l.tenthsOfPoint =
            ReadWithin(store, names::LinePoints(line), kTenthsOfPoint, d.tenthsOfPoint);
        l.alignment = ReadWithin(store, names::LineAlignment(line), kAlignment, d.alignment);
        l.above = store.ReadBool(names::LineAbove(line), d.above);
    }
    c.lineCount = ReadWithin(store, names::LineCount, kLineCount, defaults.lineCount);
    c.priceLine = ReadWithin(store, names::PriceLine, kPriceLine, defaults.priceLine);
    c.priceForm = ReadWithin(store, names::PriceForm, kPriceForm, defaults.priceForm);
    c.start = ReadWithin(store, names::Start, kStart, defaults.start);
    c.down = store.ReadBool(names::Down, defaults.down);
    c.copies = ReadWithin(store, names::Copies, kCopies, defaults.copies);
    // The magnification spinners' range, or 0 for the pages' own.
    const RateRange rates = MagnificationRange();
    c.rate = store.ReadInteger(names::Rate, defaults.rate);
    if (c.rate != 0 && (c.rate < rates.lowest || c.rate > rates.highest)) {
        c.rate = defaults.rate;
    }
    c.printer = store.ReadString(names::Printer, defaults.printer);
    c.pdfFolder = store.ReadString(names::PdfFolder, defaults.pdfFolder);
    return c;
}

void WriteLabelSheetChoices(OptionStore& store, const LabelSheetChoices& c) {
    store.WriteString(names::Template, c.templateId);
    store.WriteString(names::Filter, c.filter);
    store.WriteString(names::ListFile, c.listFile);
    store.WriteInteger(names::Encoding, c.encoding);
    store.WriteString(names::Columns, c.columns);
    for (int line = 0; line < kLabelLineChoices; ++line) {
        const LabelLineChoice& l = c.lines[std::size_t(line)];
        store.WriteInteger(names::LinePoints(line), l.tenthsOfPoint);
        store.WriteInteger(names::LineAlignment(line), l.alignment);
        store.WriteBool(names::LineAbove(line), l.above);
    }
    store.WriteInteger(names::LineCount, c.lineCount);
    store.WriteInteger(names::PriceLine, c.priceLine);
    store.WriteInteger(names::PriceForm, c.priceForm);
    store.WriteInteger(names::Start, c.start);
    store.WriteBool(names::Down, c.down);
    store.WriteInteger(names::Copies, c.copies);
    store.WriteInteger(names::Rate, c.rate);
    store.WriteString(names::Printer, c.printer);
    store.WriteString(names::PdfFolder, c.pdfFolder);
}

QString PrinterOffsetName(const QString& printer, char axis) {
    QString name = QStringLiteral("LabelOffset") + QLatin1Char(axis) + QLatin1Char(':');
    static const char kHex[] = "0123456789ABCDEF";
    for (const char byte : printer.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (plain) {
            name += QLatin1Char(char(c));
        } else {
            name += QLatin1Char('%');
            name += QLatin1Char(kHex[c >> 4]);
            name += QLatin1Char(kHex[c & 0xF]);
        }
    }
    return name;
}

PrinterOffset ReadPrinterOffset(OptionStore& store, const QString& printer) {
    return {ReadWithin(store, PrinterOffsetName(printer, 'X'), kOffset, 0),
            ReadWithin(store, PrinterOffsetName(printer, 'Y'), kOffset, 0)};
}

void WritePrinterOffset(OptionStore& store, const QString& printer, PrinterOffset offset) {
    store.WriteInteger(PrinterOffsetName(printer, 'X'),
                       std::clamp(offset.x, kOffset.least, kOffset.most));
    store.WriteInteger(PrinterOffsetName(printer, 'Y'),
                       std::clamp(offset.y, kOffset.least, kOffset.most));
}

}  // namespace zelba
