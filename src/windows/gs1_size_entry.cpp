#include "windows/gs1_size_entry.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>

#include "options/gs1_size.h"
#include "options/option_text.h"
#include "widgets/error_guard.h"

namespace zelba {

namespace {

// What can be typed beyond the use's range before the edit itself stops the typing: any
// three digits of percent, any module under 10 mm.
constexpr double kMostTypedPercent = 999.9, kMostTypedMillimetres = 9.999;

// The ends of the use's range in the form's decimals, inside the range.
double Inside(double value, int decimals, bool up) {
    const double scale = std::pow(10.0, decimals);
    // A tenth of a percent off by rounding (80.0000001) stays 80.0.
    return (up ? std::ceil(value * scale - 1e-6) : std::floor(value * scale + 1e-6)) / scale;
}

}  // namespace

Gs1SizeBox::Gs1SizeBox(double least, double most, int decimals, QWidget* parent)
    : QDoubleSpinBox(parent), least_(least), most_(most) {
    // The decimal point whatever the locale, as the sizes are written everywhere else.
    setLocale(QLocale::c());
    setDecimals(decimals);
    setRange(0.0, decimals == 1 ? kMostTypedPercent : kMostTypedMillimetres);
    setSingleStep(std::pow(10.0, -decimals));
    setAccelerated(true);
    // A typed size counts once it is complete: Enter or the focus leaving.
    setKeyboardTracking(false);
}

void Gs1SizeBox::stepBy(int steps) {
    const double next = std::clamp(value() + steps * singleStep(), least_, most_);
    setValue(Inside(next, decimals(), steps > 0));
    selectAll();
}

QAbstractSpinBox::StepEnabled Gs1SizeBox::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (isReadOnly() || !isEnabled()) {
        return enabled;
    }
    if (value() < most_) {
        enabled |= StepUpEnabled;
    }
    if (value() > least_) {
        enabled |= StepDownEnabled;
    }
    return enabled;
}

Gs1SizeEntry::Gs1SizeEntry(QWidget* parent, QChar letter, SymbolKind use, QPoint at)
    : QObject(parent), use_(use), percent_(Kind(use).isJan()) {
    const Gs1SizeRange& range = Gs1SizeRangeOf(use);
    const int decimals = percent_ ? 1 : 3;
    const double least = Inside(shownValue(range.least), decimals, true);
    const double most = Inside(shownValue(range.most), decimals, false);
    const QString name(letter);

    check_ = new QCheckBox(QStringLiteral("GS1 サイズ"), parent);
    check_->setObjectName(name + QStringLiteral("Gs1Check"));
    check_->setGeometry(at.x(), at.y() + 1, 88, 17);
    const QString rangeText = QString::fromStdString(percent_ ? Gs1PercentRangeText(use, "～")
                                                              : Gs1ModuleRangeText(use, "～"));
    const QString form =
        percent_ ? QStringLiteral("GS1 倍率（公称モジュール %1 mm に対する %、%2）")
                       .arg(QString::fromStdString(ModuleMillimetresText(range.nominal)), rangeText)
                 : QStringLiteral("モジュール幅（mm、%1）").arg(rangeText);
    check_->setToolTip(form +
                       QStringLiteral("。SVG・EMF・PDF・印刷はこの大きさになり、倍率は画面と "
                                      "96 dpi の画像だけを拡大縮小します。オフなら倍率で"
                                      "決まります"));

    edit_ = new Gs1SizeBox(least, most, decimals, parent);
    edit_->setObjectName(name + QStringLiteral("Gs1Edit"));
    edit_->setGeometry(at.x() + 88, at.y(), 58, kHeight);
    edit_->setToolTip(rangeText);
    edit_->setEnabled(false);
    edit_->setValue(shownValue(range.nominal));

    unit_ = new QLabel(percent_ ? QStringLiteral("%") : QStringLiteral("mm"), parent);
    unit_->move(at.x() + 148, at.y() + 4);
    unit_->adjustSize();

    preset_ = new QPushButton(QStringLiteral("GS1 標準"), parent);
    preset_->setObjectName(name + QStringLiteral("Gs1Btn"));
    preset_->setGeometry(at.x() + 172, at.y(), 68, kHeight);
    preset_->setToolTip(
        QStringLiteral("GS1 の公称のシンボル（バーの高さ、クワイエットゾーン、文字）に"
                       "設定します。GS1 サイズがなければ 100 %"));

    QObject::connect(check_, &QCheckBox::toggled, this, [this] { commit(); });
    QObject::connect(edit_, &QDoubleSpinBox::valueChanged, this, [this] { commit(); });
    QObject::connect(preset_, &QPushButton::clicked, this, [this, parent] {
        if (presetClicked) {
            Guarded(parent->window(), presetClicked);
        }
    });
}

double Gs1SizeEntry::shownValue(std::int32_t module) const {
    return percent_ ? std::round(Gs1PercentOf(use_, module) * 10.0) / 10.0 : module / 1e6;
}

std::int32_t Gs1SizeEntry::typedModule() const {
    const std::string text = QString::number(edit_->value(), 'f', edit_->decimals()).toStdString();
    return percent_ ? Gs1ModuleOfPercentText(use_, text) : Gs1ModuleOfMillimetreText(use_, text);
}

void Gs1SizeEntry::show(std::int32_t module) {
    inUse_ = module;
    const QSignalBlocker quietCheck(check_);
    const QSignalBlocker quietEdit(edit_);
    check_->setChecked(module != kGs1NotSet);
    edit_->setEnabled(module != kGs1NotSet);
    if (module != kGs1NotSet) {
        edit_->setValue(shownValue(module));
    }
}

void Gs1SizeEntry::set(std::int32_t module) {
    if (module == inUse_) {
        return;
    }
    Guarded(check_->window(), [&] {
        if (changed) {
            changed(module);
        }
        show(module);
    });
}

void Gs1SizeEntry::commit() {
    const std::int32_t before = inUse_;
    Guarded(check_->window(), [&] {
        try {
            const std::int32_t module = check_->isChecked() ? typedModule() : kGs1NotSet;
            if (module != before && changed) {
                changed(module);
            }
            show(module);
        } catch (...) {
            // The refused size gives way to the one in use, which the picture still has.
            show(before);
            throw;
        }
    });
}

}  // namespace zelba
