// Carrying a complete code from a JAN page to an ITF page and back.
#include "encoding/conversion.h"
#include "render_qt/symbol_preview.h"
#include "widgets/questions.h"
#include "windows/Zelba02U.h"
#include "windows/kind_sheet.h"

namespace zelba {

namespace {

QString Name(SymbolKind kind) {
    return QString::fromUtf8(ConversionName(kind));
}

Question ConversionQuestion(Conversion c) {
    const QString source = Name(c.source);
    const QString target = Name(c.target);
    return {QStringLiteral("%1のデータを%2に移植します。移植後%1データは破棄されます。")
                .arg(source, target),
            QStringLiteral("%1に移植してもよろしいですか?").arg(target), true};
}

Refusal Jan8Refusal(SymbolKind source) {
    return {QStringLiteral("この%1コードは、JAN8に移植できません。").arg(Name(source)),
            QStringLiteral("移植できません。")};
}

}  // namespace

void TForm1::ConversionClick(SymbolKind source, SymbolKind target) {
    const Conversion conversion{source, target};
    if (CodeDigits.empty() || !IsConversion(conversion)) {
        return;
    }
    const std::vector<std::string> sourceTexts = page(source).entryTexts();
    if (target == SymbolKind::S && !ConvertibleToJan8(sourceTexts)) {
        Questions::current().refuse(this, Jan8Refusal(source));
        return;
    }
    if (!Questions::current().confirm(this, ConversionQuestion(conversion))) {
        return;
    }
    const auto targetTexts = ConvertFields(conversion, sourceTexts);

    page(source).emptyEdits();
    // The source code is already discarded: the switch asks nothing.
    PageControl1->selectPage(static_cast<int>(target));
    KindSheet& targetPage = page(target);
    targetPage.setEntryTexts({targetTexts.begin(), targetTexts.end()});
    // No option change may redraw the source symbol under the target kind.
    clearPreview();
    BarPattern.clear();
    Mode = static_cast<std::uint8_t>(target);
    if (Kind(target).isJan()) {
        targetPage.drawButton()->setFocus();
    } else {
        targetPage.focusFirstEdit();
    }
}

void TForm1::ConversionMenuClick(SymbolKind target) {
    if (Mode >= kAllKinds.size()) {
        return;
    }
    const SymbolKind source = kindOnView();
    // Each command acts from the pages of the other family only.
    if (IsConversion({source, target})) {
        ConversionClick(source, target);
    }
}

}  // namespace zelba
