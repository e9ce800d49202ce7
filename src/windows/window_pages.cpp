/*
 * Moves the main window from page to page while the shared code, the preview and the mode number
 * stay in step with the page control. A move by tab, menu or carried code first settles what the
 * old page holds, asking before a complete code is dropped; show only selects. The page on view is
 * read from the mode alone, so the old page's edits are emptied before the mode changes and the
 * focus is given after it. The code, pattern and mode are references to the window's own, and each
 * page's sheet must be set before it is used here.
 */
#include "windows/window_pages.h"

#include "encoding/conversion.h"
#include "widgets/controls.h"
#include "widgets/questions.h"
#include "windows/kind_sheet.h"
#include "windows/publication_sheet.h"

namespace zelba {

namespace {

Question DiscardQuestion() {
    return {QStringLiteral("データを破棄して、ページを変更してもよろしいですか?"),
            QStringLiteral("ページを変更してもよろしいですか?"), true};
}

QString Name(SymbolKind kind) {
    return QString::fromUtf8(ConversionName(kind));
}

Question ConversionQuestion(Conversion c) {
    const QString source = Name(c.source);
    const QString target = Name(c.target);
    // Both %1 marks take the source's name: a QString arg call with two values fills a marker
    // wherever it stands.
    return {QStringLiteral("%1のデータを%2に移植します。移植後%1データは破棄されます。")
                .arg(source, target),
            QStringLiteral("%1に移植してもよろしいですか?").arg(target), true};
}

Refusal Jan8Refusal(SymbolKind source) {
    return {QStringLiteral("この%1コードは、JAN8に移植できません。").arg(Name(source)),
            QStringLiteral("移植できません。")};
}

}  // namespace

WindowPages::WindowPages(PageControl& control, WindowPagesState state)
    : control_(control), state_(std::move(state)) {}

void WindowPages::setSheet(SymbolKind kind, KindSheet* sheet) {
    kinds_[static_cast<std::size_t>(kind)] = sheet;
}

void WindowPages::setSheet(PublicationPage page, PublicationSheet* sheet) {
    publications_[static_cast<std::size_t>(page)] = sheet;
}

// The kinds come first, so a publication page of value 1 has index 4 + 1 = 5. Tabs must be added
// in the same order, since this index also selects the page in the control.
int WindowPages::IndexOf(PublicationPage page) {
    return static_cast<int>(kAllKinds.size()) + static_cast<int>(page);
}

// Undoes IndexOf: mode 5 gives 5 - 4 = 1. Modes below 4 are turned away first, because the
// subtraction is unsigned and would wrap.
std::optional<PublicationPage> WindowPages::publicationOnView() const {
    if (state_.mode < kAllKinds.size()) {
        return std::nullopt;
    }
    return static_cast<PublicationPage>(state_.mode - kAllKinds.size());
}

// False leaves the code, the edits and the preview as they were. On true the mode still names the
// old page, until followControl takes the control's new index. Unlike switchTo, this empties the
// preview even when there was no complete code.
bool WindowPages::leaveOnView(QWidget* parent) {
    if (!state_.codeDigits.empty()) {
        if (!Questions::current().confirm(parent, DiscardQuestion())) {
            return false;
        }
        state_.codeDigits.clear();
    }
    // A partly typed entry is dropped without a question.
    emptyEntryOnView();
    state_.clearPreview();
    return true;
}

void WindowPages::followControl() {
    state_.mode = static_cast<std::uint8_t>(control_.currentIndex());
    focusFirstEdit();
}

void WindowPages::switchTo(int index, QWidget* parent) {
    const auto target = static_cast<std::uint8_t>(index);
    if (!state_.codeDigits.empty()) {
        // With a complete code, choosing the page already on view ends here unasked, so its code
        // and picture stay.
        if (state_.mode == target || !Questions::current().confirm(parent, DiscardQuestion())) {
            return;
        }
        emptyEntryOnView();
        state_.codeDigits.clear();
        state_.clearPreview();
    } else if (state_.mode != target) {
        // The menu keeps the last picture in the preview when no code is discarded.
        emptyEntryOnView();
    }
    // With no complete code this is reached for the page already on view too: its partial entry is
    // kept and it only regains the focus.
    state_.mode = target;
    control_.selectPage(target);
    focusFirstEdit();
}

// Asks nothing, empties nothing and leaves the focus alone.
void WindowPages::show(int index) {
    control_.selectPage(index);
    state_.mode = static_cast<std::uint8_t>(index);
}

void WindowPages::clearOnView() {
    if (const auto page = publicationOnView()) {
        publication(*page).clearAll();
    } else {
        kind(kindOnView()).clearAll();
    }
}

void WindowPages::emptyAll() {
    for (KindSheet* sheet : kinds_) {
        sheet->emptyEdits();
    }
    for (PublicationSheet* sheet : publications_) {
        sheet->emptyEdits();
    }
}

void WindowPages::emptyEntryOnView() {
    if (const auto page = publicationOnView()) {
        publication(*page).emptyEdits();
    } else if (state_.mode < kAllKinds.size()) {
        kind(kindOnView()).emptyEdits();
    }
}

void WindowPages::focusFirstEdit() {
    if (const auto page = publicationOnView()) {
        publication(*page).focusFirstEdit();
    } else {
        kind(kindOnView()).focusFirstEdit();
    }
}

void WindowPages::carryCode(SymbolKind source, SymbolKind target, QWidget* parent) {
    const Conversion conversion{source, target};
    if (state_.codeDigits.empty() || !IsConversion(conversion)) {
        return;
    }
    const std::vector<std::string> sourceTexts = kind(source).entryTexts();
    // The refusal comes before the question, so the user is not asked to approve a move that
    // cannot be made. Up to the user's OK nothing has changed, and each return leaves the source
    // page whole.
    if (target == SymbolKind::S && !ConvertibleToJan8(sourceTexts)) {
        Questions::current().refuse(parent, Jan8Refusal(source));
        return;
    }
    if (!Questions::current().confirm(parent, ConversionQuestion(conversion))) {
        return;
    }
    const auto targetTexts = ConvertFields(conversion, sourceTexts);

    kind(source).emptyEdits();
    // The source code is already discarded: the switch asks nothing.
    control_.selectPage(static_cast<int>(target));
    KindSheet& targetPage = kind(target);
    targetPage.setEntryTexts({targetTexts.begin(), targetTexts.end()});
    // No option change may redraw the source symbol under the target kind.
    state_.clearPreview();
    state_.barPattern.clear();
    state_.mode = static_cast<std::uint8_t>(target);
    if (Kind(target).isJan()) {
        targetPage.drawButton()->setFocus();
    } else {
        targetPage.focusFirstEdit();
    }
}

void WindowPages::carryFromView(SymbolKind target, QWidget* parent) {
    // kindOnView is a plain cast, so the publication pages' modes must be turned away before it.
    if (state_.mode >= kAllKinds.size()) {
        return;
    }
    const SymbolKind source = kindOnView();
    // Each command acts from the pages of the other family only.
    if (IsConversion({source, target})) {
        carryCode(source, target, parent);
    }
}

}  // namespace zelba
