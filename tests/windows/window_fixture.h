#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "render_qt/symbol_preview.h"
#include "widgets/questions.h"
#include "windows/Zelba02U.h"

namespace zelba::testing_support {

// Answers every question as told and records what was asked.
class RecordingQuestions : public Questions {
  public:
    std::vector<Question> asked;
    std::vector<Refusal> refused;
    std::vector<QString> errors;
    bool answer = true;

    bool confirm(QWidget*, const Question& q) override {
        asked.push_back(q);
        return answer;
    }
    void refuse(QWidget*, const Refusal& r) override { refused.push_back(r); }
    void showError(QWidget*, const QString& message) override { errors.push_back(message); }
};

// A shown main window, driven through its controls as a user would.
class WindowTest : public ::testing::Test {
  protected:
    RecordingQuestions questions;
    std::unique_ptr<TForm1> form;

    void SetUp() override {
        Questions::install(&questions);
        form = std::make_unique<TForm1>(opener());
        beforeShow();
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override {
        form.reset();
        Questions::install(nullptr);
    }
    virtual TForm1::StoreOpener opener() { return {}; }
    virtual void beforeShow() {}

    template <typename T = QWidget>
    T* get(const char* name) {
        T* widget = form->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit* edit(const char* name) { return get<QLineEdit>(name); }
    QString text(const char* name) { return edit(name)->text(); }
    QString caption(const char* name) { return get<QAbstractButton>(name)->text(); }
    QWidget* focus() const { return QApplication::focusWidget(); }
    QString focusName() const { return focus() != nullptr ? focus()->objectName() : QString(); }

    // Types into whatever has the focus, one key at a time.
    void typeKeys(const QString& keys) {
        for (QChar c : keys) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
    }
    void typeInto(const char* name, const QString& keys) {
        edit(name)->setFocus();
        typeKeys(keys);
    }
    void click(const char* name) { QTest::mouseClick(get(name), Qt::LeftButton); }
    void trigger(const char* action) { get<QAction>(action)->trigger(); }
    void clickTab(int index) {
        QTabBar* bar = form->PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    bool previewShows() const { return form->Image1->hasPicture(); }

    // The JAN-13 example code typed and drawn.
    void drawJan13() {
        typeInto("JEdit1", "49");
        typeKeys("0123456789");
        pressKey(Qt::Key_Return);
    }
};

}  // namespace zelba::testing_support
