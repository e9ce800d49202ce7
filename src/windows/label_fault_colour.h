#pragma once

#include <QColor>
#include <QString>

namespace zelba {

// The red the label-sheet dialog says what cannot print in: bad rows, refused template
// files, a list that cannot be read.
inline constexpr QRgb kLabelFaultRgb = 0xC00000;

inline QString LabelFaultStyle() {
    return QStringLiteral("color: %1").arg(QColor(kLabelFaultRgb).name());
}

}  // namespace zelba
