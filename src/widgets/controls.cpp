#include "widgets/controls.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "base/whole_number.h"
#include "base/window_fonts.h"

namespace zelba {

namespace {

// Whether a window face is drawn in its stand-in: the face is missing from the font
// database, which holds the stand-in that the substitution table names for it. Looked up
// by name, as a probe of the face drawn (QFontInfo) would cost a fontconfig fallback sort
// of every installed font for each face missing.
bool DrawnInStandIn(const QString& face, const QString& standIn) {
    const QStringList families = QFontDatabase::families();
    return !families.contains(face, Qt::CaseInsensitive) &&
           QFont::substitutes(face).contains(standIn, Qt::CaseInsensitive) &&
           families.contains(standIn, Qt::CaseInsensitive);
}

}  // namespace

QString WindowFaceFamily(const char* family) {
    using namespace window_fonts;
    struct StandIn {
        const char* face;
        const char* standIn;
        std::optional<QString> askedFor;  // found at the first asking; the fonts stay
    };
    static StandIn standIns[] = {{kGothic, kGothicStandIn, {}}, {kPGothic, kPGothicStandIn, {}}};
    for (StandIn& s : standIns) {
        if (std::strcmp(s.face, family) != 0) {
            continue;
        }
        if (!s.askedFor) {
            const QString face = QString::fromUtf8(family);
            const QString standIn = QString::fromUtf8(s.standIn);
            s.askedFor = DrawnInStandIn(face, standIn) ? standIn : face;
        }
        return *s.askedFor;
    }
    return QString::fromUtf8(family);
}

QFont PixelFont(const char* family, int pixels, bool bold) {
    QFont font(WindowFaceFamily(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

namespace {

// A held spinner arrow repeats 20 times a second, after Qt's delay of 300 ms.
constexpr int kArrowRepeatMs = 50;

}  // namespace

// --- CodeEdit ---------------------------------------------------------------------------

CodeEdit::CodeEdit(int maxLength, QWidget* parent) : QLineEdit(parent) {
    setMaxLength(maxLength);
    // An input method (a Japanese one composes full-width digits) would pass the key
    // filter by; the keys come to the edit as they are typed instead.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

QChar TypedDigit(QChar c) {
    if (c >= u'0' && c <= u'9') {
        return c;
    }
    if (c >= u'\uFF10' && c <= u'\uFF19') {
        return QChar(u'0' + (c.unicode() - 0xFF10));
    }
    return {};
}

bool CodeEdit::AcceptsTypedText(const QString& text) {
    if (text.size() != 1) {
        return text.isEmpty();  // keys that type nothing (arrows, Delete, Home, End)
    }
    const QChar c = text.front();
    return !TypedDigit(c).isNull() || c == QChar(8);
}

void CodeEdit::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Tab and Ctrl+Shift+Tab belong to the page control, which changes the page.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        emit pasteRequested(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    // Control characters (Ctrl+C, Ctrl+V, Ctrl+X, Enter) and everything but digits
    // and backspace is dropped before the edit sees it.
    const bool backspace = event->key() == Qt::Key_Backspace;
    // X11 gives Delete the text DEL, yet the key types no character: it edits.
    const bool del = event->key() == Qt::Key_Delete;
    const QString text = event->text();
    if (!backspace && !del && !AcceptsTypedText(text)) {
        event->accept();
        return;
    }
    if (const QChar digit = text.size() == 1 ? TypedDigit(text.front()) : QChar();
        !digit.isNull() && digit != text.front()) {
        // A full-width digit goes in as the digit it is, as a pasted one does.
        insert(digit);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CodeEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Text an input method still commits is typed text: only its digits get through,
    // full-width ones as the digits they are.
    QString digits;
    for (const QChar c : event->commitString()) {
        if (const QChar digit = TypedDigit(c); !digit.isNull()) {
            digits += digit;
        }
    }
    if (!digits.isEmpty()) {
        insert(digits);
    }
    event->accept();
}

void CodeEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's paste (Qt's own text, as translated, before the shortcut) pastes the
    // whole code instead.
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == pasteText) {
            action->setObjectName(QStringLiteral("edit-paste"));
            disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this,
                    [this] { emit pasteRequested(QGuiApplication::clipboard()->text()); });
        }
    }
    menu->popup(event->globalPos());
    event->accept();
}

void CodeEdit::mouseReleaseEvent(QMouseEvent* event) {
    // X11's middle click pastes the selection.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        emit pasteRequested(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// --- ValueEdit and UpDown ---------------------------------------------------------------

ValueEdit::ValueEdit(bool typingAllowed, QWidget* parent) : QLineEdit(parent) {
    setReadOnly(!typingAllowed);
    setGreyed(false);
}

void ValueEdit::setGreyed(bool greyed) {
    greyed_ = greyed;
    setEnabled(!greyed);
    QPalette p = palette();
    // The system's colours: the button face, or the background of an edit of the system's
    // palette (this widget's own may hold the greyed look already).
    const QColor base = greyed
                            ? p.color(QPalette::Active, QPalette::Button)
                            : QApplication::palette(this).color(QPalette::Active, QPalette::Base);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, base);
    }
    setPalette(p);
}

void ValueEdit::keyPressEvent(QKeyEvent* event) {
    if (upDown_ != nullptr) {
        const int key = event->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            if (upDown_->isEnabled()) {
                upDown_->arrowStep(key == Qt::Key_Up ? 1 : -1, event->isAutoRepeat());
            }
            event->accept();
            return;
        }
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            if (upDown_->isEnabled()) {
                upDown_->step(key == Qt::Key_PageUp ? UpDown::kPageStep : -UpDown::kPageStep);
            }
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void ValueEdit::wheelEvent(QWheelEvent* event) {
    if (upDown_ != nullptr && upDown_->isEnabled()) {
        upDown_->wheelStep(event->angleDelta().y());
        event->accept();
        return;
    }
    QLineEdit::wheelEvent(event);
}

namespace {

// A number in an edit as the spinner steps on from it: blanks around it, a sign, decimal
// digits, within an int.
constexpr WholeNumberForm kStepForm{.plusSign = true,
                                    .minimum = std::numeric_limits<int>::min(),
                                    .maximum = std::numeric_limits<int>::max()};

// One half of a spinner: a small arrow button.
QToolButton* MakeArrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRepeatInterval(kArrowRepeatMs);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

}  // namespace

UpDown::UpDown(ValueEdit* edit, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), edit_(edit), minimum_(minimum), maximum_(maximum), position_(minimum) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = MakeArrow(Qt::UpArrow, this);
    auto* down = MakeArrow(Qt::DownArrow, this);
    layout->addWidget(up);
    layout->addWidget(down);
    for (QToolButton* arrow : {up, down}) {
        arrow->installEventFilter(this);
    }
    // A click steps on release; a held button first after the delay, then at each repeat,
    // and Qt's one more click on its release is no step.
    for (auto [arrow, direction] : {std::pair{up, 1}, std::pair{down, -1}}) {
        connect(arrow, &QToolButton::clicked, this, [this, arrow, direction] {
            if (arrow->isDown()) {
                repeated_ = true;
                arrowStep(direction, true);
            } else if (!std::exchange(repeated_, false)) {
                arrowStep(direction, false);
            }
        });
    }
    edit_->setUpDown(this);
    setFocusPolicy(Qt::NoFocus);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        held_.start();
        repeated_ = false;
    }
    return QWidget::eventFilter(watched, event);
}

int AcceleratedStep(qint64 heldMs, int rangeWidth) {
    // Half a second of single steps, so that a short hold still lands on a value; then
    // a step growing in proportion to the time and the range: over the next 1.5 s of
    // repeats (every kArrowRepeatMs) the steps add up to about the whole range.
    constexpr qint64 kSingleStepsMs = 500;
    constexpr double kAcceleratingMs = 1500.0;
    constexpr double kRepeats = kAcceleratingMs / kArrowRepeatMs;
    if (heldMs <= kSingleStepsMs) {
        return 1;
    }
    const double share = static_cast<double>(heldMs - kSingleStepsMs) / kAcceleratingMs;
    // Steps growing linearly from 0 to a over kRepeats repeats add up to a * kRepeats / 2.
    const double last = 2.0 * rangeWidth / kRepeats;
    return std::max(1, static_cast<int>(std::lround(share * last)));
}

void UpDown::arrowStep(int direction, bool repeat) {
    if (!repeat || !held_.isValid()) {
        held_.start();
    }
    const int size = repeat ? AcceleratedStep(held_.elapsed(), maximum_ - minimum_) : 1;
    step(direction * size);
}

void UpDown::wheelStep(int angleDelta) {
    // 120 is one notch of a common wheel; a fine wheel sends parts of it.
    constexpr int kNotch = 120;
    wheelRest_ += angleDelta;
    const int notches = wheelRest_ / kNotch;
    wheelRest_ -= notches * kNotch;
    if (notches != 0) {
        step(notches);
    }
}

void UpDown::wheelEvent(QWheelEvent* event) {
    if (isEnabled()) {
        wheelStep(event->angleDelta().y());
    }
    event->accept();
}

void UpDown::step(int delta) {
    // The step goes on from the number the edit shows, typed or stepped; from the last
    // position where the edit shows none.
    if (const auto typed = ParseWholeNumber(edit_->text().trimmed().toStdString(), kStepForm)) {
        position_ = static_cast<int>(*typed);
    }
    const int next = std::clamp(position_ + delta, minimum_, maximum_);
    position_ = next;
    edit_->setText(QString::number(next));
}

void SetGreyed(ValueEdit* edit, bool greyed) {
    edit->setGreyed(greyed);
    if (edit->upDown() != nullptr) {
        edit->upDown()->setEnabled(!greyed);
    }
}

// --- buttons ----------------------------------------------------------------------------

ToolButton::ToolButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
}

DrawButton::DrawButton(QWidget* parent) : QPushButton(parent) {
    // A focused auto-default button is pressed by Enter as well as by Space.
    setAutoDefault(true);
}

// --- page control -----------------------------------------------------------------------

void PageTabBar::mousePressEvent(QMouseEvent* event) {
    const int index = tabAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0 && index != currentIndex()) {
        if (userSelects) {
            userSelects(index);
        }
        event->accept();
        return;
    }
    event->accept();
}

void PageTabBar::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void PageTabBar::keyPressEvent(QKeyEvent* event) {
    const int count = this->count();
    if (count > 0 && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        const int delta = event->key() == Qt::Key_Right ? 1 : -1;
        const int next = currentIndex() + delta;
        if (next >= 0 && next < count && userSelects) {
            userSelects(next);
        }
        event->accept();
        return;
    }
    QTabBar::keyPressEvent(event);
}

void PageTabBar::wheelEvent(QWheelEvent* event) {
    event->accept();
}

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    auto* bar = new PageTabBar(this);
    bar->userSelects = [this](int index) { userSelect(index); };
    setTabBar(bar);
}

void PageControl::selectPage(int index) {
    // Selecting from the program raises none of the page events.
    setCurrentIndex(index);
}

void PageControl::userSelect(int index) {
    if (index == currentIndex() || index < 0 || index >= count()) {
        return;
    }
    if (changing && !changing()) {
        return;
    }
    setCurrentIndex(index);
    if (changed) {
        changed();
    }
}

void PageControl::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && count() > 0) {
        const bool back =
            event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        userSelect((currentIndex() + (back ? count() - 1 : 1)) % count());
        event->accept();
        return;
    }
    QTabWidget::keyPressEvent(event);
}

}  // namespace zelba
