// The status line below the preview: what the drawn picture measures on paper and
// whether its raster reads back as the drawn digits.
#include <QLabel>

#include <string>
#include <vector>

#include "check/physical_size.h"
#include "check/scan_check.h"
#include "encoding/code_digits.h"
#include "render/qt_picture.h"
#include "windows/Zelba02U.h"

namespace zelba {

namespace {

void ShowLine(QLabel* label, const std::string& text, bool warning) {
    label->setText(QString::fromStdString(text));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, warning ? QColor(Qt::red) : QColor(Qt::black));
    label->setPalette(palette);
}

}  // namespace

void TForm1::createStatusLine() {
    QWidget* client = centralWidget();
    const auto makeLine = [client](const char* name, const QRect& place) {
        auto* label = new QLabel(client);
        label->setObjectName(QString::fromUtf8(name));
        label->setGeometry(place);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setFocusPolicy(Qt::NoFocus);
        return label;
    };
    SizeStatus = makeLine("SizeStatus", kSizeStatusPlace);
    ScanStatus = makeLine("ScanStatus", kScanStatusPlace);
}

void TForm1::showPictureStatus(SymbolKind kind, const SymbolPicture& picture,
                               const Raster& raster) {
    if (picture.outputWidth <= 0 || picture.outputHeight <= 0) {
        clearPictureStatus();
        return;
    }
    const PhysicalSize size = MeasurePhysicalSize(kind, picture, ReferenceDevice{});
    ShowLine(SizeStatus, DescribePhysicalSize(kind, size), !size.inRange);
    const std::int32_t rate = KindOptions(kind).CopyRate;
    ScanCheck scan;
    if (hasAddOn()) {
        // The symbol and its add-on must both be read.
        const std::vector<std::string> expected{SymbolDigits(kind, CodeDigits) + " " + AddOn};
        scan = CheckScanOfAll(raster, expected, picture.width, rate);
    } else {
        scan = CheckScan(raster, kind, CodeDigits, picture.width, rate);
    }
    ShowLine(ScanStatus, scan.message, !scan.readsBack);
}

void TForm1::clearPictureStatus() {
    SizeStatus->clear();
    ScanStatus->clear();
}

}  // namespace zelba
