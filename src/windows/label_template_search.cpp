// The label-sheet dialog's template search over the catalogue.
#include "windows/label_template_search.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "sheets/template_folders.h"
#include "windows/label_fault_colour.h"

namespace zelba {

namespace {

// The list's columns, in their order.
const char* const kColumnCaptions[] = {"メーカー", "品番", "ラベルの大きさ", "面数", "用紙"};

// Cuts trailing zeros and then a bare point: 40.00 becomes 40, 25.40 becomes 25.4 and 63.49 stays.
// The point stops the loop, so 100.00 ends as 100 and not as 1.
QString Millimetres(double value) {
    // One decimal as the makers give them; an inch sheet's 0.01 mm where it has them.
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(u'0')) {
        text.chop(1);
    }
    if (text.endsWith(u'.')) {
        text.chop(1);
    }
    return text;
}

// The caller must hand the item to a table, which then owns it. Leaving out the editable flag
// makes the cell read-only.
QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// The faults of glabels' own files (a few of its templates put labels off the paper) are
// no user's to mend; those of our file and of the user's folder are said.
std::vector<std::string> FaultsToSay(const TemplateCatalogue& catalogue) {
    // The slash at the end keeps a folder whose name merely starts the same from matching. The
    // test relies on a fault's text beginning with the path of its file.
    const std::string glabels = GlabelsTemplateFolder() + '/';
    std::vector<std::string> faults;
    for (const std::string& fault : catalogue.Faults()) {
        if (!fault.starts_with(glabels)) {
            faults.push_back(fault);
        }
    }
    return faults;
}

}  // namespace

QString LabelSizeText(const LabelTemplate& sheet) {
    return QStringLiteral("%1 × %2 mm")
        .arg(Millimetres(sheet.labelWidth), Millimetres(sheet.labelHeight));
}

// Builds the widgets, states the catalogue's faults once, and then fills the list with the empty
// filter. The faults are not read again later, so the note stays as it was at the start.
LabelTemplateSearch::LabelTemplateSearch(const TemplateCatalogue& catalogue, QWidget* parent)
    : QWidget(parent), catalogue_(catalogue) {
    FilterEdit = new QLineEdit(this);
    FilterEdit->setObjectName(QStringLiteral("TemplateFilterEdit"));
    FilterEdit->setPlaceholderText(
        QStringLiteral("メーカー・品番・大きさ（例: hisago、ELM022、40x20）"));
    FilterEdit->setClearButtonEnabled(true);

    TemplateList = new QTableWidget(0, int(std::size(kColumnCaptions)), this);
    TemplateList->setObjectName(QStringLiteral("TemplateList"));
    QStringList captions;
    for (const char* caption : kColumnCaptions) {
        captions << QString::fromUtf8(caption);
    }
    TemplateList->setHorizontalHeaderLabels(captions);
    TemplateList->setSelectionBehavior(QAbstractItemView::SelectRows);
    TemplateList->setSelectionMode(QAbstractItemView::SingleSelection);
    TemplateList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TemplateList->verticalHeader()->hide();
    TemplateList->verticalHeader()->setDefaultSectionSize(20);
    TemplateList->horizontalHeader()->setStretchLastSection(true);
    TemplateList->setWordWrap(false);

    MatchNote = new QLabel(this);
    MatchNote->setObjectName(QStringLiteral("TemplateMatchNote"));
    FaultNote = new QLabel(this);
    FaultNote->setObjectName(QStringLiteral("TemplateFaultNote"));
    FaultNote->setWordWrap(true);
    FaultNote->setStyleSheet(LabelFaultStyle());
    const std::vector<std::string> faults = FaultsToSay(catalogue_);
    if (faults.empty()) {
        FaultNote->hide();
    } else {
        // One line has to do: the first fault is shown in full and the others are counted, so
        // three faults give the first and a count of 2.
        QString note = QString::fromStdString(faults.front());
        if (faults.size() > 1) {
            note += QStringLiteral("（ほか %1 件）").arg(faults.size() - 1);
        }
        FaultNote->setText(note);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FilterEdit);
    layout->addWidget(TemplateList, 1);
    layout->addWidget(MatchNote);
    layout->addWidget(FaultNote);

    // Setting the text from code also sends textChanged, which is how setFilter() refills the list
    // without calling fill() itself.
    connect(FilterEdit, &QLineEdit::textChanged, this, [this] { fill(); });
    connect(TemplateList, &QTableWidget::itemSelectionChanged, this,
            &LabelTemplateSearch::chosenChanged);
    // Comes last because fill() uses the edit, the table and the note made above.
    fill();
}

void LabelTemplateSearch::setFilter(const QString& filter) {
    FilterEdit->setText(filter);
}

QString LabelTemplateSearch::filter() const {
    return FilterEdit->text();
}

// Refills the table for the current filter while keeping the chosen template if it still matches.
// Templates are compared by address, which works as long as the catalogue hands out pointers to
// the same objects on each search.
void LabelTemplateSearch::fill() {
    // Must be read before shown_ is replaced, since chosen() looks the selected row up in shown_.
    const LabelTemplate* before = chosen();
    shown_ = catalogue_.Matching(FilterEdit->text().trimmed().toStdString());
    {
        // The list is refilled whole; the choice is told once, below, if it changed.
        const QSignalBlocker quiet(TemplateList);
        // Clearing the contents also drops the selection. If the template chosen before no longer
        // matches, no row is selected again and the choice becomes none.
        TemplateList->clearContents();
        TemplateList->setRowCount(int(shown_.size()));
        for (int row = 0; row < int(shown_.size()); ++row) {
            const LabelTemplate& sheet = *shown_[std::size_t(row)];
            TemplateList->setItem(row, 0, Cell(QString::fromStdString(sheet.brand)));
            TemplateList->setItem(row, 1, Cell(QString::fromStdString(sheet.part)));
            TemplateList->setItem(row, 2, Cell(LabelSizeText(sheet), Qt::AlignRight));
            TemplateList->setItem(row, 3,
                                  Cell(QString::number(sheet.LabelCount()), Qt::AlignRight));
            TemplateList->setItem(row, 4, Cell(QString::fromStdString(sheet.paper)));
            // The template may now stand in another row, so it is selected anew where it is found.
            if (&sheet == before) {
                TemplateList->selectRow(row);
            }
        }
    }
    TemplateList->resizeColumnsToContents();
    MatchNote->setText(
        shown_.empty()
            ? QStringLiteral("「%1」に合うテンプレートはありません。").arg(FilterEdit->text())
            : QStringLiteral("%1 件").arg(shown_.size()));
    // Selection signals were blocked during the refill, so a lost choice has to be told here. A
    // template that merely moved from row 7 to row 2 is the same choice and sends nothing.
    if (chosen() != before) {
        emit chosenChanged();
    }
}

// Looks only among the rows the filter lets through. A template that is filtered out gives false
// and leaves the selection as it was.
bool LabelTemplateSearch::choose(const QString& id) {
    const LabelTemplate* wanted = catalogue_.Find(id.toStdString());
    for (std::size_t row = 0; row < shown_.size(); ++row) {
        if (shown_[row] == wanted) {
            TemplateList->selectRow(int(row));
            TemplateList->scrollToItem(TemplateList->item(int(row), 0));
            return true;
        }
    }
    return false;
}

const LabelTemplate* LabelTemplateSearch::chosen() const {
    const QList<QTableWidgetSelectionRange> ranges = TemplateList->selectedRanges();
    if (ranges.isEmpty()) {
        return nullptr;
    }
    const std::size_t row = std::size_t(ranges.constFirst().topRow());
    // Row numbers in the table and indexes in shown_ run in step, so the table must not be sorted
    // or changed apart from fill(). A row past the end gives no choice.
    return row < shown_.size() ? shown_[row] : nullptr;
}

}  // namespace zelba
