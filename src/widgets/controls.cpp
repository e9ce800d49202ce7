#include "widgets/controls.h"

#include <limits>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>

#include "base/whole_number.h"

namespace zelba {

// --- CodeEdit ---------------------------------------------------------------------------

CodeEdit::CodeEdit(int maxLength, QWidget* parent) : QLineEdit(parent) {
    setMaxLength(maxLength);
    // An input method (a Japanese one composes full-width digits) would pass the key
    // filter by; the keys come to the edit as they are typed instead.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool CodeEdit::AcceptsTypedText(const QString& text) {
    if (text.size() != 1) {
        return text.isEmpty();  // keys that type nothing (arrows, Delete, Home, End)
    }
    const QChar c = text.front();
    return (c >= u'0' && c <= u'9') || c == QChar(8);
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
    if (!backspace && !del && !AcceptsTypedText(event->text())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CodeEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Text an input method still commits is typed text: only its digits get through.
    QString digits;
    for (const QChar c : event->commitString()) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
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
    if (upDown_ != nullptr && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        if (upDown_->isEnabled()) {
            upDown_->step(event->key() == Qt::Key_Up ? 1 : -1);
        }
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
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
    connect(up, &QToolButton::clicked, this, [this] { step(1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
    edit_->setUpDown(this);
    setFocusPolicy(Qt::NoFocus);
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
