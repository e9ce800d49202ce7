// The magazine and book pages: their entry, the check digit on the draw button, the draw
// of the periodical code or the two-tier book code, its status line and the pages' options.
#include <algorithm>

#include "base/window_fonts.h"
#include "encoding/addon.h"
#include "encoding/code_digits.h"
#include "encoding/publication_codes.h"
#include "render/clipboard.h"
#include "render/print_geometry.h"
#include "render/publication_picture.h"
#include "render/qt_picture.h"
#include "render/symbol_preview.h"
#include "widgets/controls.h"
#include "widgets/error_guard.h"
#include "widgets/questions.h"
#include "windows/Zelba02U.h"
#include "windows/publication_sheet.h"

namespace zelba {

namespace {

// The captions of the two pages' tabs, after the four kinds'.
const char* const kPageCaptions[] = {"雑誌", "書籍"};

// The entry edits whose filling passes the focus on to the next edit: every digit edit
// but the last (the price, after which Enter draws).
bool PassesFocusOn(PublicationPage page, int edit) {
    return page == PublicationPage::Magazine ? edit < 3 : edit == 1;
}

}  // namespace

PublicationSheet* TForm1::sheet(PublicationPage page) const {
    return sheets_[static_cast<std::size_t>(page)];
}

std::optional<PublicationPage> TForm1::publicationOnView() const {
    if (Mode < kAllKinds.size()) {
        return std::nullopt;
    }
    return static_cast<PublicationPage>(Mode - kAllKinds.size());
}

int TForm1::PageIndexOf(PublicationPage page) {
    return static_cast<int>(kAllKinds.size()) + static_cast<int>(page);
}

void TForm1::createPublicationPages() {
    for (PublicationPage page : kPublicationPages) {
        auto* s = new PublicationSheet(page);
        s->setObjectName(QStringLiteral("TabSheet%1").arg(PageIndexOf(page) + 1));
        s->setFont(PixelFont(window_fonts::kGothic, 12));
        s->setAutoFillBackground(true);
        s->entryChanged = [this, page](int edit) {
            Guarded(this, [&] { PublicationEntryChange(page, edit); });
        };
        s->entryPasted = [this, page](int edit, const QString& text) {
            Guarded(this, [&] { PublicationEntryPaste(page, edit, text); });
        };
        s->drawClicked = [this, page] { Guarded(this, [&] { PublicationDrawClick(page); }); };
        s->allClearClicked = [this, page] {
            Guarded(this, [&] { PublicationAllClearClick(page); });
        };
        s->optionChanged = [this, page](const PublicationOptionField& field, const QString& text) {
            Guarded(this, [&] { PublicationOptionChange(page, field, text); });
        };
        s->showOptions(Publications.of(page));
        sheets_[static_cast<std::size_t>(page)] = s;
        PageControl1->addTab(s, QString::fromUtf8(kPageCaptions[static_cast<std::size_t>(page)]));
    }
}

void TForm1::PublicationEntryChange(PublicationPage page, int edit) {
    PublicationSheet* s = sheet(page);
    // The last draw no longer belongs to the entry; the next draw takes the new one.
    DrawnPublication.reset();
    BarPattern.clear();
    CodeDigits.clear();
    s->drawButton->setText(QString());
    QLineEdit* changed = s->entryEdits[static_cast<std::size_t>(edit)];
    if (PassesFocusOn(page, edit) && changed->text().size() == changed->maxLength()) {
        s->entryEdits[static_cast<std::size_t>(edit) + 1]->setFocus();
    }

    // The upper JAN-13's 12 digits once its part of the entry is complete; the check
    // digit goes on the draw button as the kinds' pages show theirs.
    const std::vector<std::string> texts = s->entryTexts();
    std::string twelve;
    if (page == PublicationPage::Magazine) {
        if (texts[0].size() == 5 && texts[1].size() == 2 && texts[2].size() == 1) {
            twelve = "4910" + texts[0] + texts[1] + texts[2];
        }
    } else {
        try {
            twelve = ReadIsbn13(texts[0]).substr(0, 12);
        } catch (const PublicationCodeError&) {
            // Not yet an ISBN: the draw says why, if it is drawn so.
        }
        // The thirteenth digit typed at the end completes an ISBN-13: the focus moves on.
        // An ISBN-10 may still be the start of an ISBN-13, and stays.
        if (edit == 0 && !twelve.empty() && changed->cursorPosition() == changed->text().size() &&
            std::count_if(texts[0].begin(), texts[0].end(),
                          [](char c) { return c >= '0' && c <= '9'; }) == 13) {
            s->entryEdits[1]->setFocus();
        }
    }
    if (twelve.empty()) {
        return;
    }
    CodeDigits = "000" + twelve;
    s->drawButton->setText(QString::number(CalcCheckDigit(CodeDigits)));
}

void TForm1::PublicationEntryPaste(PublicationPage page, int edit, const QString& text) {
    // A digit edit takes pasted digits (spaces and separators dropped) as typed ones.
    QString digits;
    for (QChar c : text) {
        if (c.isDigit()) {
            digits += QChar(u'0' + c.digitValue());
        } else if (!c.isSpace() && c != u'-' && c != u',' && c != u'¥' && c != u'円') {
            Questions::current().refuse(
                this, {QStringLiteral("数字ではない文字があります: '%1'").arg(text),
                       QStringLiteral("貼り付けできません")});
            return;
        }
    }
    sheet(page)->entryEdits[static_cast<std::size_t>(edit)]->insert(digits);
}

void TForm1::PublicationDrawClick(PublicationPage page) {
    const std::vector<std::string> texts = sheet(page)->entryTexts();
    PublicationPicture picture;
    try {
        if (page == PublicationPage::Magazine) {
            const MagazineCode code =
                MakeMagazineCode(texts[0], texts[1], texts[2], ReadPriceYen(texts[3]));
            picture.form = PublicationForm::Magazine;
            picture.codeDigits = "000" + code.janDigits.substr(0, 12);
            picture.addOn = code.addOn;
            picture.upperText = code.codeText;
        } else {
            // An empty price is an open price (オープン価格).
            const std::optional<long> price =
                texts[2].empty() ? std::nullopt : std::optional<long>(ReadPriceYen(texts[2]));
            const BookCode code = MakeBookCode(texts[0], texts[1], price);
            picture.form = PublicationForm::Book;
            picture.codeDigits = "000" + code.isbnDigits.substr(0, 12);
            picture.lowerCodeDigits = "000" + code.lowerDigits.substr(0, 12);
            picture.upperText = code.isbnText;
            picture.lowerText = code.priceText;
        }
    } catch (const PublicationCodeError& error) {
        Questions::current().refuse(
            this, {QString::fromStdString(PublicationCodeMessage(error, Language::Japanese)),
                   QStringLiteral("描画できません")});
        return;
    }
    DrawnPublication = picture;
    CodeDigits = picture.codeDigits;
    RenderSymbol();
}

void TForm1::PublicationAllClearClick(PublicationPage page) {
    emptyPublicationEdits(page);
    discardDrawing();
    sheet(page)->entryEdits.front()->setFocus();
    clearPreview();
}

void TForm1::emptyPublicationEdits(PublicationPage page) {
    for (QLineEdit* edit : sheet(page)->entryEdits) {
        edit->setText(QString());
    }
    DrawnPublication.reset();
}

void TForm1::PublicationOptionChange(PublicationPage page, const PublicationOptionField& field,
                                     const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < field.minimum || value > field.maximum) {
        return;  // the spinner keeps its edit within the range
    }
    field.set(Publications.of(page), value);
    if (DrawnPublication && publicationOnView() == page) {
        RenderSymbol();
    }
}

void TForm1::renderPublication() {
    if (!DrawnPublication) {
        return;
    }
    const PublicationOptions& options = Publications.of(*publicationOnView());
    PublicationPicture publication = *DrawnPublication;
    if (publication.form == PublicationForm::Magazine) {
        publication.addOnGap = options.gap;
    } else {
        publication.tierGap = options.gap;
    }
    SymbolOptions symbol = options.symbol;
    // The symbols are JAN-13s, printed as the JAN-13 page's print options say: its bar
    // width reduction, printer resolution and quiet-zone marks.
    const SymbolOptions& jan13 = KindOptions(SymbolKind::J);
    symbol.Bwr = jan13.Bwr;
    symbol.Dpi = jan13.Dpi;
    symbol.Marks = jan13.Marks;
    // At this page's own magnification the reduction may take more than half a module:
    // the symbols are then drawn without it, and the status line says so.
    std::string reductionDropped;
    if (const auto excess = FindExcessReduction(SymbolKind::J, symbol)) {
        reductionDropped = ExcessReductionMessage(*excess) + "（縮小なしで描きました）";
        symbol.Bwr = 0;
    }
    if (symbol.Char) {
        // "文字なし" leaves no text at all: the JAN-13's digits go with the code lines, and
        // the bars, with no digits to stand beside, end on one line.
        symbol.RBtn = false;
    }
    const SymbolPicture picture = MakePublicationPicture(publication, symbol, SymbolTextColour());
    const Raster raster = RenderRaster(picture, picture.device);
    const QImage image = ToQImage(raster);
    PlaceOnClipboard(picture, image);
    Image1->setPicture(picture, image);
    if (picture.outputWidth <= 0 || picture.outputHeight <= 0) {
        drawnPicture_.reset();
        clearPictureStatus();
    } else {
        drawnPicture_ = picture;
        // Named as batch names such files: the upper symbol's digits, a magazine's add-on
        // after a hyphen.
        const std::string upper = SymbolDigits(SymbolKind::J, publication.codeDigits);
        drawnName_ = QString::fromStdString(
            publication.addOn.empty() ? upper : upper + "-" + publication.addOn);
        showPublicationStatus(publication, symbol, picture, raster, reductionDropped);
    }
    updateFileCommands();
    ++renderCount_;
    if (onRender) {
        onRender(picture);
    }
}

}  // namespace zelba
