#pragma once

#include <QString>

class QWidget;

namespace zelba {

// A question: a statement as its text, a question as its caption, OK and Cancel with
// the question icon; only OK goes on.
struct Question {
    QString text;
    QString caption;
    bool okIsDefault = true;  // false: Cancel is the default button
};

// A refusal: OK alone with the error icon.
struct Refusal {
    QString text;
    QString caption;
};

// The one place where the program asks the user something or reports a failure.
// The windows reach it through Questions::current(); tests install their own answers.
class Questions {
  public:
    virtual ~Questions() = default;

    virtual bool confirm(QWidget* parent, const Question& question) = 0;
    virtual void refuse(QWidget* parent, const Refusal& refusal) = 0;
    // The application's error box: caption the application title, error icon, OK.
    virtual void showError(QWidget* parent, const QString& message) = 0;

    static Questions& current();
    // Installs other answers (tests); nullptr restores the message boxes.
    static void install(Questions* questions);
};

// The text the error box shows: a "." is appended when the last character sorts after ".".
QString ErrorBoxText(const QString& message);

}  // namespace zelba
