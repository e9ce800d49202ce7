#pragma once

#include <optional>

#include <QWidget>

#include "sheets/label_template.h"
#include "windows/label_sheet_fill.h"

namespace zelba {

// The label-sheet dialog's preview of one sheet: the paper scaled to the widget, each
// label's outline, and the labels as they print, offset included.
class LabelSheetPreview : public QWidget {
    Q_OBJECT

  public:
    explicit LabelSheetPreview(QWidget* parent = nullptr);

    // The sheet to show (nothing: the paper alone), kept until the next call.
    void showSheet(const std::optional<LabelTemplate>& sheet, std::optional<FilledSheet> labels,
                   double offsetX, double offsetY);
    // The labels on view, for tests and the dialog's note.
    const std::optional<FilledSheet>& labels() const { return labels_; }

    QSize sizeHint() const override { return {300, 420}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<LabelTemplate> sheet_;
    std::optional<FilledSheet> labels_;
    double offsetX_ = 0, offsetY_ = 0;
};

}  // namespace zelba
