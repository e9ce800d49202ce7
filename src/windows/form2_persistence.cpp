// The settings dialog's OK: the start-up mode's values stored, the flags set, then the
// options applied to the main window.
#include <algorithm>
#include <array>
#include <string_view>

#include <QCheckBox>
#include <QRadioButton>

#include "store/gs1_settings.h"
#include "store/window_settings.h"
#include "widgets/controls.h"
#include "widgets/error_guard.h"
#include "windows/SetDlgU.h"
#include "windows/gs1_size_entry.h"
#include "windows/publication_sheet.h"

namespace zelba {

namespace {

// The order OK writes a kind's options in: the flags first, then the edits.
constexpr std::array<std::string_view, 11> kJanWriteOrder{
    "RBtn", "Char", "Head", "LMg", "RMg", "Bh", "CopyRate", "Fh", "Gp", "TMg", "BMg"};
constexpr std::array<std::string_view, 12> kItfWriteOrder{
    "Fr", "Char", "FrW", "Mg", "Bh", "CopyRate", "Fh", "Gp", "TMg", "BMg", "LMg", "RMg"};

std::span<const std::string_view> WriteOrder(SymbolKind kind) {
    if (Kind(kind).isJan()) {
        return kJanWriteOrder;
    }
    return kItfWriteOrder;
}

}  // namespace

void TForm2::onOk() {
    // Once the values have been found storable the dialog closes whatever happens next,
    // a failed store write included.
    bool close = true;
    Guarded(this, [this, &close] { close = OKBtnClick(); });
    if (close) {
        accept();
    }
}

void TForm2::writeOptions(OptionStore& store, const OptionValues& values) {
    const auto write = [&](SymbolKind kind, const OptionDescription& option) {
        WriteOptionValue(store, kind, option,
                         values[static_cast<std::size_t>(kind)][OptionIndex(kind, option)]);
    };
    for (SymbolKind kind : kAllKinds) {
        for (std::string_view field : WriteOrder(kind)) {
            write(kind, OptionOf(kind, field));
        }
    }
    // Then the print options of the panel "印刷..." (bar width reduction, resolution, the
    // quiet-zone marks), which the order above lacks: stored as every other option is,
    // so that the next start applies them.
    for (SymbolKind kind : kAllKinds) {
        const auto order = WriteOrder(kind);
        for (const OptionDescription& option : OptionsOf(kind)) {
            if (std::find(order.begin(), order.end(), option.field.name) == order.end()) {
                write(kind, option);
            }
        }
    }
}

void TForm2::writeGs1Sizes(OptionStore& store) {
    for (SymbolKind kind : kAllKinds) {
        WriteGs1Size(store, kind, options(kind).gs1Size->module());
    }
    // The magazine's and book's sizes are set on the main window's pages alone: stored as
    // they stand there, so that the next start does not lose them.
    for (PublicationPage page : kPublicationPages) {
        const Gs1SizeEntry* size = host_.PublicationControls(page).gs1Size;
        WriteGs1Size(store, page, size != nullptr ? size->module() : kGs1NotSet);
    }
}

bool TForm2::OKBtnClick() {
    const std::optional<OptionValues> values = readOptionValues();
    if (!values) {
        return false;
    }
    StartupFlags& flags = host_.Flags();
    flags.PosWrite = CheckBox1->isChecked();  // stored by the main window's close
    if (RadioButton1->isChecked()) {
        const std::unique_ptr<OptionStore> store = host_.OpenStore();
        writeOptions(*store, *values);
        WritePublicationOptions(*store, publicationValues());
        writeGs1Sizes(*store);
        // Mode names one of the four kinds' pages only; the magazine and book pages open
        // the first.
        const int page = PageControl1->currentIndex();
        store->WriteInteger(value_names::Mode, page < int(kAllKinds.size()) ? page : 0);
        flags.RegWrite = true;
        store->WriteBool(value_names::RegWrite, true);
        flags.LastWrite = false;
        store->WriteBool(value_names::LastWrite, false);
        store->Close();
    } else {
        // The options themselves are stored by the main window's close.
        const std::unique_ptr<OptionStore> store = host_.OpenStore();
        const bool atExit = RadioButton2->isChecked();
        flags.RegWrite = atExit;
        store->WriteBool(value_names::RegWrite, atExit);
        flags.LastWrite = atExit;
        store->WriteBool(value_names::LastWrite, atExit);
        store->Close();
    }
    CopyToForm1(*values);
    return true;
}

}  // namespace zelba
