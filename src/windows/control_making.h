#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>

#include "windows/option_builder.h"

namespace zelba {

// A control given its object name and its place, as the windows build theirs.
template <typename Widget>
Widget* Named(Widget* widget, const QString& name, const QRect& place) {
    widget->setObjectName(name);
    widget->setGeometry(place);
    return widget;
}

inline QRect ToQRect(const Place& p) {
    return {p.x, p.y, p.w, p.h};
}

// A button's or label's text in a colour of its own ("Ｃ" navy, "ＡＣ" red, the
// conversions green).
inline void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

}  // namespace zelba
