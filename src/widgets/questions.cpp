#include "widgets/questions.h"

#include <QApplication>
#include <QMessageBox>

#include "base/product_names.h"

namespace zelba {

namespace {

class MessageBoxQuestions final : public Questions {
  public:
    bool confirm(QWidget* parent, const Question& q) override {
        QMessageBox box(QMessageBox::Question, q.caption, q.text,
                        QMessageBox::Ok | QMessageBox::Cancel, parent);
        box.setDefaultButton(q.okIsDefault ? QMessageBox::Ok : QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok;
    }

    void refuse(QWidget* parent, const Refusal& r) override {
        QMessageBox box(QMessageBox::Critical, r.caption, r.text, QMessageBox::Ok, parent);
        box.exec();
    }

    void showError(QWidget* parent, const QString& message) override {
        QMessageBox box(QMessageBox::Critical, QString::fromUtf8(product::kTitle),
                        ErrorBoxText(message), QMessageBox::Ok, parent);
        box.exec();
    }
};

Questions* installed = nullptr;

}  // namespace

Questions& Questions::current() {
    static MessageBoxQuestions messageBoxes;
    return installed != nullptr ? *installed : messageBoxes;
}

void Questions::install(Questions* questions) {
    installed = questions;
}

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar(u'.')) {
        return message + u'.';
    }
    return message;
}

}  // namespace zelba
