#pragma once

#include <array>
#include <cstdint>

#include <QString>

#include "store/option_store.h"

namespace zelba {

// What the label-sheet dialog ("ラベル印刷...") keeps between its openings, in values of its
// own beside the pages' ("Label…"): none of them is read or written by any other moment,
// so an older store reads as the defaults below and an older version passes over them.
// Numbers are stored whole: sizes in tenths of a point, lengths in micrometres.
struct LabelLineChoice {
    std::int32_t tenthsOfPoint = 80;  // 8 pt
    std::int32_t alignment = 1;       // 0 left, 1 centre, 2 right
    bool above = false;               // above the symbol, else below it
    friend bool operator==(const LabelLineChoice&, const LabelLineChoice&) = default;
};

inline constexpr int kLabelLineChoices = 4;

struct LabelSheetChoices {
    QString templateId;         // "Hisago:ELM022", or "" for none chosen yet
    QString filter;             // the template search's text
    QString listFile;           // the product list's path
    std::int32_t encoding = 0;  // 0 told by the bytes, 1 UTF-8, 2 Shift_JIS (CP932)
    QString columns;  // the column mapping as zelba-cli's --columns writes it, "" for none
    std::array<LabelLineChoice, kLabelLineChoices> lines{};
    std::int32_t lineCount = 2;  // how many of the list's text lines are printed
    std::int32_t priceLine = 0;  // the line (from 1) shown as a price, 0 for none
    std::int32_t priceForm = 1;  // 0 as written, 1 "¥1,280", 2 "1,280円"
    std::int32_t start = 1;      // the first label of the first sheet
    bool down = false;           // filled down the columns, else across the rows
    std::int32_t copies = 1;     // labels per row
    std::int32_t rate = 0;       // the symbols' magnification in percent, 0 for the pages'
    QString printer;             // the printer chosen last, "" for the default
    QString pdfFolder;           // the folder of the last PDF saved

    friend bool operator==(const LabelSheetChoices&, const LabelSheetChoices&) = default;
};

// Reads the dialog's choices; a number outside its range reads as its default. A value of
// the wrong type raises the store's error.
LabelSheetChoices ReadLabelSheetChoices(OptionStore& store);
void WriteLabelSheetChoices(OptionStore& store, const LabelSheetChoices& choices);

// A printer's offset in micrometres (right and down), which makes up for its paper feed;
// kept per printer under the printer's name, (0, 0) for one never given.
struct PrinterOffset {
    std::int32_t x = 0, y = 0;
    friend bool operator==(const PrinterOffset&, const PrinterOffset&) = default;
};

// The largest offset kept either way: a printer's feed is off by a few millimetres at most.
inline constexpr std::int32_t kLargestPrinterOffset = 10'000;

PrinterOffset ReadPrinterOffset(OptionStore& store, const QString& printer);
void WritePrinterOffset(OptionStore& store, const QString& printer, PrinterOffset offset);

// The value names of a printer's offset: the printer's name with every character but ASCII
// letters, digits, '-', '_' and '.' written as %XX of its UTF-8 bytes, so that any name a
// system gives (a Windows share "\\server\Label", CUPS's, spaces and Japanese included)
// makes one plain value name. Like every value name, it compares without regard to case.
QString PrinterOffsetName(const QString& printer, char axis);

}  // namespace zelba
