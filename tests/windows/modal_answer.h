#pragma once

#include <functional>

#include <QApplication>
#include <QTimer>

namespace zelba::testing_support {

// Answers the next modal dialog of type Dialog as a user would, once it shows: the test
// starts the command that opens it and this acts on it inside the dialog's own loop.
template <typename Dialog>
class ModalAnswer {
  public:
    explicit ModalAnswer(std::function<void(Dialog&)> answer) : answer_(std::move(answer)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                return;
            }
            timer_.stop();
            ++shown;
            answer_(*dialog);
        });
        timer_.start();
    }
    int shown = 0;

  private:
    std::function<void(Dialog&)> answer_;
    QTimer timer_;
};

}  // namespace zelba::testing_support
