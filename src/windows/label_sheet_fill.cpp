// The sheets of a run for the window's preview and print.
#include "windows/label_sheet_fill.h"

#include <algorithm>

namespace zelba {

// Turns a stream of product rows into finished sheets, one sheet at a time. next() draws a
// laid-out row from takeRow() whenever no copies are left, asks the cursor for each label's place,
// and holds back the first label that falls on another sheet. Counts and row messages gather as
// rows are taken, so they are complete only once next() has returned nothing. CountSheets and
// SheetOfRun each drive a fill of their own over the rows handed to them. The cursor is built from
// the sheet_ and plan_ members, which must therefore stay declared before it.
SheetFill::SheetFill(const LabelTemplate& sheet, const LabelDesign& design, const SheetPlan& plan,
                     LabelRowSource rows)
    : sheet_(sheet), design_(design), plan_(plan), rows_(std::move(rows)), cursor_(sheet_, plan_) {}

// Reads rows until one lays out; false at the end of the list.
bool SheetFill::takeRow() {
    ProductList::Entry entry;
    while (rows_(entry)) {
        const int runCopies = std::max(1, plan_.copies);
        if (auto* bad = std::get_if<ProductRowError>(&entry)) {
            // Copies below 1 count as one, for the row and for the run: a refused row of 3 copies
            // in a run of 2 skips 6 labels. The count is read before the entry is moved from.
            labelsSkipped_ += std::size_t(std::max(1, bad->copies)) * std::size_t(runCopies);
            refused_.push_back(std::move(*bad));
            continue;
        }
        const ProductRow& row = std::get<ProductRow>(entry);
        LabelRefusal refusal;
        std::optional<LabelArt> art =
            LayOutLabel(design_, sheet_, row, refusal, Language::Japanese);
        const int copies = std::max(1, row.copies) * runCopies;
        if (!art) {
            labelsSkipped_ += std::size_t(copies);
            refused_.push_back({row.line, refusal.message, row.copies});
            continue;
        }
        ++rowsPrinted_;
        for (const std::string& warning : art->warnings) {
            warnings_.push_back({row.line, warning, row.copies});
        }
        art_ = std::make_shared<const LabelArt>(std::move(*art));
        copiesLeft_ = copies;
        return true;
    }
    return false;
}

std::optional<FilledSheet> SheetFill::next() {
    if (ended_ && !pending_) {
        return std::nullopt;
    }
    FilledSheet filled;
    if (pending_) {
        filled.number = pending_->first;
        filled.labels.push_back(std::move(pending_->second));
        pending_.reset();
    }
    while (!ended_) {
        if (copiesLeft_ == 0 && !takeRow()) {
            ended_ = true;
            break;
        }
        const SheetCursor::Position at = cursor_.Next();
        if (at.place == nullptr) {
            // The template has no labels at all: nothing can be placed.
            ended_ = true;
            break;
        }
        --copiesLeft_;
        SheetLabel label{*at.place, art_};
        if (filled.number == 0) {
            filled.number = at.sheet;
        }
        if (at.sheet != filled.number) {
            // The cursor has moved past this place and the copy is counted off, so the label must
            // be kept for the next call. With 10 labels a sheet and a row of 12 copies from the
            // first place, sheet 1 returns with 10, the 11th waits here and opens sheet 2.
            pending_.emplace(at.sheet, std::move(label));
            return filled;
        }
        filled.labels.push_back(std::move(label));
    }
    if (filled.labels.empty()) {
        return std::nullopt;
    }
    return filled;
}

SheetCount CountSheets(const LabelTemplate& sheet, const LabelDesign& design, const SheetPlan& plan,
                       LabelRowSource rows) {
    SheetFill fill(sheet, design, plan, std::move(rows));
    SheetCount count;
    while (const std::optional<FilledSheet> filled = fill.next()) {
        count.sheets = filled->number;
        count.labels += filled->labels.size();
    }
    count.rowsPrinted = fill.rowsPrinted();
    count.refused = fill.refused();
    count.labelsSkipped = fill.labelsSkipped();
    count.warnings = fill.warnings();
    return count;
}

std::optional<FilledSheet> SheetOfRun(const LabelTemplate& sheet, const LabelDesign& design,
                                      const SheetPlan& plan, LabelRowSource rows, int number) {
    SheetFill fill(sheet, design, plan, std::move(rows));
    while (std::optional<FilledSheet> filled = fill.next()) {
        if (filled->number == number) {
            return filled;
        }
        // Numbers rise through a run, so the sheet asked for can no longer come and the remaining
        // rows need no layout.
        if (filled->number > number) {
            break;
        }
    }
    return std::nullopt;
}

}  // namespace zelba
