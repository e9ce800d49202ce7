#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QFont>

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

// Small widgets that behave as the controls the program was designed around: an edit
// with a spinner beside it, tool buttons that never take the focus, a draw button that
// Enter presses, a page control that asks before the user changes the page.
namespace zelba {

// A face at a size in pixels, as the windows' controls are set (window_fonts names the faces).
QFont PixelFont(const char* family, int pixels, bool bold = false);

// The family a face is asked for by: its own name, but the stand-in's (window_fonts) where
// the Windows face is missing and the substitution table finds the stand-in for it. A name
// Qt's font database does not hold costs a fontconfig fallback sort for every size, style
// and script it is first drawn in, and a face reached by substitution sorts its fallbacks
// at once, where a face asked for by its name sorts them only for a character it lacks:
// fourteen of the twenty sorts of the window's start, about a tenth of it. Whether the
// stand-in is drawn is looked up in the font database by name, which sorts nothing (two
// sorts more). The face drawn, and with it every text's size, stays the same.
QString WindowFaceFamily(const char* family);

// The digit a typed character stands for: an ASCII digit, or the full-width one a Japanese
// input method types ("４", U+FF14); a null QChar for anything else.
QChar TypedDigit(QChar c);

class UpDown;

// Code edit: digits and backspace only come through the keyboard, full-width digits as
// the digits they are. A paste (Ctrl+V,
// Shift+Insert, the context menu's paste, X11's middle click) does not reach the edit:
// its text goes to pasteRequested, which puts a whole code across the page's edits.
class CodeEdit : public QLineEdit {
    Q_OBJECT
  public:
    CodeEdit(int maxLength, QWidget* parent);

    // The key filter of every code edit: true when the typed text may reach the edit.
    static bool AcceptsTypedText(const QString& text);

  signals:
    void pasteRequested(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Value edit: read-only text stepped by its spinner; the gap edits also take typing.
class ValueEdit : public QLineEdit {
    Q_OBJECT
  public:
    ValueEdit(bool typingAllowed, QWidget* parent);

    void setUpDown(UpDown* upDown) { upDown_ = upDown; }
    UpDown* upDown() const { return upDown_; }

    // Greyed: disabled with the button-face background; open: enabled on the window colour.
    void setGreyed(bool greyed);
    bool isGreyed() const { return greyed_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    UpDown* upDown_ = nullptr;
    bool greyed_ = false;
};

// The step of a held arrow after heldMs milliseconds: 1 at first, then growing with the
// time held so that a range of rangeWidth is crossed in about 2 s whatever its width
// (as QAbstractSpinBox's acceleration speeds up a held arrow).
int AcceleratedStep(qint64 heldMs, int rangeWidth);

// Spinner bound to a value edit: steps its number within a range, without wrapping, and
// writes plain decimal text back into the edit. The arrows step by 1 and speed up while
// held; the wheel steps by 1 a notch, PageUp and PageDown in the edit by 10.
class UpDown : public QWidget {
    Q_OBJECT
  public:
    UpDown(ValueEdit* edit, int minimum, int maximum, QWidget* parent);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    ValueEdit* edit() const { return edit_; }

    // delta steps up (positive) or down (negative) from the edit's number, held within
    // the range.
    void step(int delta);

    // An arrow, clicked or held (a button's or a key's repeat): the held steps speed up.
    void arrowStep(int direction, bool repeat);

    // The wheel: one step a notch (120 eighths of a degree), fine wheels summed up.
    void wheelStep(int angleDelta);

    static constexpr int kPageStep = 10;

  protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ValueEdit* edit_;
    int minimum_;
    int maximum_;
    int position_;
    QElapsedTimer held_;
    bool repeated_ = false;  // the held arrow has stepped by its repeats
    int wheelRest_ = 0;
};

// The look of a value edit together with its spinner.
void SetGreyed(ValueEdit* edit, bool greyed);

// Flat button that never takes the keyboard focus.
class ToolButton : public QToolButton {
    Q_OBJECT
  public:
    explicit ToolButton(QWidget* parent);
};

// Push button that Enter and Space press while it has the focus.
class DrawButton : public QPushButton {
    Q_OBJECT
  public:
    explicit DrawButton(QWidget* parent);
};

// Tab bar whose user-driven changes go through the page control's question first.
class PageTabBar : public QTabBar {
    Q_OBJECT
  public:
    using QTabBar::QTabBar;
    std::function<void(int)> userSelects;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

// Page control: a click on a tab, Ctrl+Tab and Ctrl+Shift+Tab first ask `changing`,
// which may refuse; after the change `changed` runs. A page selected from the program
// with selectPage raises neither.
class PageControl : public QTabWidget {
    Q_OBJECT
  public:
    explicit PageControl(QWidget* parent);

    std::function<bool()> changing;
    std::function<void()> changed;

    void selectPage(int index);

    // A change the user asks for: tab click or keyboard.
    void userSelect(int index);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zelba
