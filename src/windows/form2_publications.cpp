// The settings dialog's magazine and book pages: the two pages' options shown, filled,
// reset, stored and applied to the main window as the kinds' options are.
#include <QCheckBox>

#include "base/window_fonts.h"
#include "widgets/controls.h"
#include "windows/SetDlgU.h"
#include "windows/publication_sheet.h"

namespace zelba {

namespace {

const char* const kCaptions[] = {"雑誌", "書籍"};

}  // namespace

void TForm2::buildPublicationPages() {
    for (PublicationPage page : kPublicationPages) {
        auto* sheet = new PublicationSheet(page, PublicationSheet::Window::Dialog);
        const int index = static_cast<int>(kAllKinds.size()) + static_cast<int>(page);
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(index + 1));
        sheet->setFont(PixelFont(window_fonts::kGothic, 12));
        sheet->showOptions(FactoryPublicationOptions(page));
        publicationPages_[static_cast<std::size_t>(page)] = sheet;
        PageControl1->addTab(sheet, QString::fromUtf8(kCaptions[static_cast<std::size_t>(page)]));
    }
}

void TForm2::copyPublicationsFromMainWindow() {
    for (PublicationPage page : kPublicationPages) {
        publicationSheet(page).showOptions(host_.PublicationControls(page).shownOptions());
    }
}

void TForm2::readPublicationsFromStore(OptionStore& store) {
    // Shown as the main window would load them; a value of the wrong type shows its
    // factory value, as the kinds' reads in the dialog do.
    std::optional<PlatformError> ignored;
    const PublicationSettings stored = ReadPublicationSettings(store, ignored);
    for (PublicationPage page : kPublicationPages) {
        publicationSheet(page).showOptions(stored.of(page));
    }
}

void TForm2::setPublicationDefaults() {
    for (PublicationPage page : kPublicationPages) {
        publicationSheet(page).showOptions(FactoryPublicationOptions(page));
    }
}

std::array<PublicationOptions, 2> TForm2::publicationValues() const {
    return {publicationSheet(PublicationPage::Magazine).shownOptions(),
            publicationSheet(PublicationPage::Book).shownOptions()};
}

void TForm2::copyPublicationsToForm1() {
    for (PublicationPage page : kPublicationPages) {
        // Each change through the main window's own handler, which redraws a drawn code.
        const PublicationOptions values = publicationSheet(page).shownOptions();
        PublicationSheet& main = host_.PublicationControls(page);
        for (const PublicationOptionField& field : PublicationOptionFields(page)) {
            main.setOption(field, field.get(values));
        }
    }
}

}  // namespace zelba
