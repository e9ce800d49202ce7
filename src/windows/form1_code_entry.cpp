// Code entry: the change handlers of the code edits with their focus advance, the check
// digit on the draw button, the draw buttons, the clear buttons and the menu's clear.
#include "encoding/addon.h"
#include "encoding/code_digits.h"
#include "encoding/encoders.h"
#include "encoding/whole_code.h"
#include "render/symbol_preview.h"
#include "widgets/questions.h"
#include "windows/Zelba02U.h"

namespace zelba {

void TForm1::CodeEditChange(SymbolKind kind, int field) {
    KindPage& controls = page(kind);
    // The pattern of the last draw no longer belongs to the entry.
    BarPattern.clear();

    // The first and second edit of a three-edit page pass the focus on when full.
    const auto& edits = controls.codeEdits;
    CodeEdit* edit = edits[static_cast<std::size_t>(field)];
    if (edits.size() == 3 && field < 2 && edit->text().size() == edit->maxLength()) {
        edits[static_cast<std::size_t>(field) + 1]->setFocus();
    }

    std::vector<std::string> texts;
    for (CodeEdit* e : edits) {
        texts.push_back(e->text().toStdString());
    }
    CodeDigits = BuildCodeDigits(kind, texts);
    // A check digit that cannot be computed (a pasted non-digit) must not leave the one
    // of an earlier entry on the button.
    controls.drawButton->setText(QString());
    if (CodeDigits.empty()) {
        return;
    }
    controls.drawButton->setText(QString::number(CalcCheckDigit(CodeDigits)));
    controls.drawButton->setFocus();
}

void TForm1::CodeEditPaste(SymbolKind kind, const QString& text) {
    const std::string pasted = text.toStdString();
    const WholeCode code = ReadWholeCode(kind, pasted);
    if (!code) {
        Questions::current().refuse(
            this, {QString::fromStdString(WholeCodeMessage(kind, pasted, code, Language::Japanese)),
                   QStringLiteral("貼り付けできません")});
        return;
    }
    // The typed digits across the edits, left to right, as typing them would fill them;
    // each changed edit runs its change handler, the last one completes the entry.
    const KindInfo& info = Kind(kind);
    const std::string typed = code.codeDigits.substr(info.zeroPrefix.size());
    const auto& edits = page(kind).codeEdits;
    std::size_t at = 0;
    bool changed = false;
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const auto length = static_cast<std::size_t>(info.fields()[i].maxLength);
        const QString part = QString::fromStdString(typed.substr(at, length));
        at += length;
        changed |= edits[i]->text() != part;
        edits[i]->setText(part);
    }
    if (!changed) {
        // The same code again: it is completed as if retyped.
        CodeEditChange(kind, static_cast<int>(edits.size()) - 1);
    }
}

void TForm1::DrawButtonClick(SymbolKind kind) {
    if (CodeDigits.empty()) {
        return;
    }
    AddOn.clear();
    if (kind == SymbolKind::J && !JAddOnEdit->text().isEmpty()) {
        const std::string addOn = JAddOnEdit->text().toStdString();
        if (!IsAddOn(addOn)) {
            Questions::current().refuse(
                this, {QStringLiteral("アドオンは 2 桁か 5 桁です: '%1'").arg(JAddOnEdit->text()),
                       QStringLiteral("描画できません")});
            return;
        }
        AddOn = addOn;
    }
    BarPattern = EncodeSymbol(kind, CodeDigits);
    RenderSymbol();
}

void TForm1::AddOnEditChange() {
    // The pattern of the last draw no longer belongs to the entry: the next draw takes
    // the new add-on.
    BarPattern.clear();
    // A full add-on after a complete code passes the focus on, as a full code edit does.
    if (JAddOnEdit->text().size() == JAddOnEdit->maxLength() && !CodeDigits.empty()) {
        page(SymbolKind::J).drawButton->setFocus();
    }
}

void TForm1::discardDrawing() {
    CodeDigits.clear();
    BarPattern.clear();
}

void TForm1::ClearButtonClick(SymbolKind kind, int field) {
    CodeEdit* edit = page(kind).codeEdits.at(static_cast<std::size_t>(field));
    edit->setText(QString());
    discardDrawing();
    edit->setFocus();
    clearPreview();
}

void TForm1::emptyCodeEdits(SymbolKind kind) {
    for (CodeEdit* edit : page(kind).codeEdits) {
        edit->setText(QString());
    }
    if (kind == SymbolKind::J) {
        JAddOnEdit->setText(QString());
    }
}

void TForm1::AllClearButtonClick(SymbolKind kind) {
    emptyCodeEdits(kind);
    discardDrawing();
    page(kind).codeEdits.front()->setFocus();
    clearPreview();
}

void TForm1::N4Click() {
    if (const auto publication = publicationOnView()) {
        PublicationAllClearClick(*publication);
    } else {
        AllClearButtonClick(kindOnView());
    }
}

}  // namespace zelba
