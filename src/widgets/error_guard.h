#pragma once

#include <exception>
#include <utility>

#include <QString>

#include "base/platform_error.h"
#include "widgets/questions.h"

namespace zelba {

// Runs one event handler. A platform error ends the handler where it arose and is shown
// in the application's error box; what the handler did before stays done and the window
// stays in use. Any other exception is a fault of ours: it is reported the same way
// rather than taking the program down.
template <typename Handler>
void Guarded(QWidget* parent, Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const PlatformError& e) {
        Questions::current().showError(parent, QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        Questions::current().showError(parent, QString::fromUtf8(e.what()));
    }
}

}  // namespace zelba
