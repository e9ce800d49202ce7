#pragma once

#include <vector>

#include <QWidget>

#include "sheets/template_catalogue.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace zelba {

// The label-sheet dialog's search for a sheet: a filter ("hisago", "ELM022", "a-one:28315",
// a label size "40x20") and the templates it matches, one line each with the maker, the
// part, the label's size, the labels to a sheet and the paper. A template file of the
// user's or of ours that was refused is said below it: its other templates are missing.
class LabelTemplateSearch : public QWidget {
    Q_OBJECT

  public:
    explicit LabelTemplateSearch(const TemplateCatalogue& catalogue, QWidget* parent = nullptr);

    // Shows what the filter matches, keeping the template chosen when it is among them.
    void setFilter(const QString& filter);
    QString filter() const;
    // Chooses the template of that id ("Hisago:ELM022", any case) when the list shows it;
    // false when it does not.
    bool choose(const QString& id);
    // The template chosen, or none.
    const LabelTemplate* chosen() const;

    QLineEdit* FilterEdit = nullptr;
    QTableWidget* TemplateList = nullptr;
    QLabel* MatchNote = nullptr;
    // The template files of ours and of the user's that were refused, or hidden.
    QLabel* FaultNote = nullptr;

  signals:
    void chosenChanged();

  private:
    void fill();

    const TemplateCatalogue& catalogue_;
    std::vector<const LabelTemplate*> shown_;
};

// A template's label size as the dialog shows it: "48.3 × 25.4 mm".
QString LabelSizeText(const LabelTemplate& sheet);

}  // namespace zelba
