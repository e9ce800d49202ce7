#pragma once

#include <cstdint>
#include <functional>

#include <QDoubleSpinBox>
#include <QObject>
#include <QPoint>

#include "encoding/symbol_kind.h"
#include "options/gs1_size.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace zelba {

// The GS1 size's edit: a number with the decimals of its form, typed or stepped. Its arrows,
// the wheel and PageUp/PageDown step within the range GS1 allows for the use and stop at its
// ends; typing may go beyond it, so that a typed size outside is refused with its message
// rather than quietly put back.
class Gs1SizeBox : public QDoubleSpinBox {
    Q_OBJECT
  public:
    Gs1SizeBox(double least, double most, int decimals, QWidget* parent);

    void stepBy(int steps) override;

  protected:
    StepEnabled stepEnabled() const override;

  private:
    double least_;
    double most_;
};

// One page's GS1 size, as both windows show it: the check box "GS1 サイズ" that sets it
// (off: not set, 倍率 alone sizing every output), the edit in the form its use states sizes
// in — a GS1 magnification with one decimal for the JAN kinds, magazines and books, the
// module in millimetres with three for ITF — its unit, and the button "GS1 標準". The
// range is the use's own (options/gs1_size.h). Controls are named after the page letter:
// "JGs1Check", "JGs1Edit", "JGs1Btn".
class Gs1SizeEntry : public QObject {
    Q_OBJECT
  public:
    // The controls on `parent`, their row's top left at `at`.
    Gs1SizeEntry(QWidget* parent, QChar letter, SymbolKind use, QPoint at);

    // The row's size: where the controls after it may stand.
    static constexpr int kWidth = 240, kHeight = 20;

    QCheckBox* check() const { return check_; }
    Gs1SizeBox* edit() const { return edit_; }
    QPushButton* presetButton() const { return preset_; }

    // The size in use: the module in nanometres, kGs1NotSet when none is set.
    std::int32_t module() const { return inUse_; }
    // Shows a size as the one in use, raising nothing.
    void show(std::int32_t module);
    // Sets a size as the user would, through `changed` when it is another.
    void set(std::int32_t module);

    // The user set, changed or cleared the size. A handler that refuses the new size throws
    // its PlatformError; the entry then shows the size in use again, and the error box says
    // why. Unset, every size in the use's range is taken.
    std::function<void(std::int32_t module)> changed;
    // "GS1 標準" pressed.
    std::function<void()> presetClicked;

  private:
    // The check box or the edit changed: the size they show taken, or refused.
    void commit();
    std::int32_t typedModule() const;
    double shownValue(std::int32_t module) const;

    SymbolKind use_;
    bool percent_;
    std::int32_t inUse_ = 0;
    QCheckBox* check_;
    Gs1SizeBox* edit_;
    QLabel* unit_;
    QPushButton* preset_;
};

}  // namespace zelba
