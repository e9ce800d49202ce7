// Changing the page on view by its tab or by the kind menu: a complete code is discarded
// only on the user's OK, the page left is emptied, and Mode follows the page on view.
#include "render_qt/symbol_preview.h"
#include "widgets/questions.h"
#include "windows/Zelba02U.h"
#include "windows/kind_sheet.h"
#include "windows/publication_sheet.h"

namespace zelba {

namespace {

Question DiscardQuestion() {
    return {QStringLiteral("データを破棄して、ページを変更してもよろしいですか?"),
            QStringLiteral("ページを変更してもよろしいですか?"), true};
}

}  // namespace

bool TForm1::PageControl1Changing() {
    if (!CodeDigits.empty()) {
        if (!Questions::current().confirm(this, DiscardQuestion())) {
            return false;
        }
        CodeDigits.clear();
    }
    // A partly typed entry is dropped without a question.
    emptyEntryOnView();
    clearPreview();
    return true;
}

void TForm1::PageControl1Change() {
    Mode = static_cast<std::uint8_t>(PageControl1->currentIndex());
    focusFirstEdit();
}

void TForm1::KindMenuClick(SymbolKind target) {
    PageMenuClick(static_cast<int>(target));
}

void TForm1::PageMenuClick(int pageIndex) {
    const auto targetIndex = static_cast<std::uint8_t>(pageIndex);
    if (!CodeDigits.empty()) {
        if (Mode == targetIndex || !Questions::current().confirm(this, DiscardQuestion())) {
            return;
        }
        emptyEntryOnView();
        CodeDigits.clear();
        clearPreview();
    } else if (Mode != targetIndex) {
        // The menu keeps the last picture in the preview when no code is discarded.
        emptyEntryOnView();
    }
    Mode = targetIndex;
    PageControl1->selectPage(targetIndex);
    focusFirstEdit();
}

void TForm1::emptyEntryOnView() {
    if (const auto publication = publicationOnView()) {
        sheet(*publication)->emptyEdits();
    } else if (Mode < kAllKinds.size()) {
        page(kindOnView()).emptyEdits();
    }
}

void TForm1::focusFirstEdit() {
    if (const auto publication = publicationOnView()) {
        sheet(*publication)->focusFirstEdit();
    } else {
        page(kindOnView()).focusFirstEdit();
    }
}

int TForm1::CurrentPage() const {
    return PageControl1->currentIndex();
}

void TForm1::ShowPage(int index) {
    PageControl1->selectPage(index);
    Mode = static_cast<std::uint8_t>(index);
}

}  // namespace zelba
