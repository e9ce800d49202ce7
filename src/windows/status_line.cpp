// The status line below the preview: what the drawn picture measures on paper and
// whether its raster reads back as the drawn digits, and the rules of its use it breaks.
#include "windows/status_line.h"

#include <QLabel>

#include <string>
#include <vector>

#include "check/physical_size.h"
#include "check/publication_reads.h"
#include "check/scan_advice.h"
#include "check/scan_check.h"
#include "check/use_rules.h"
#include "encoding/code_digits.h"
#include "render_qt/qt_picture.h"

namespace zelba {

namespace {

void ShowLine(QLabel* label, const std::string& text, bool warning) {
    label->setText(QString::fromStdString(text));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, warning ? QColor(Qt::red) : QColor(Qt::black));
    label->setPalette(palette);
}

// The lowest ISO/IEC 15416 grade GS1 asks (GS1 General Specifications, the
// symbol tables SST): EAN/UPC 1.5/06/670, ITF-14 0.5/20/660 (X of 0.635 mm or more).
constexpr double kLowestJanGrade = 1.5;
constexpr double kLowestItfGrade = 0.5;

// The line when the symbol keeps every rule of its kind's use.
constexpr const char* kRulesKept[] = {"用途の規則: 物流用 ITF の規則を満たす",
                                      "用途の規則: POS 用 JAN の規則を満たす"};

}  // namespace

namespace {

QLabel* MakeLine(QWidget* client, const char* name, const QRect& place) {
    auto* label = new QLabel(client);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

// The bar width reduction the picture is drawn with, after its size: "　バー幅の縮小 20 µm".
std::string ReductionInForce(const SymbolOptions& options) {
    if (options.Bwr <= 0) {
        return {};
    }
    return "　バー幅の縮小 " + std::to_string(options.Bwr) + " µm";
}

}  // namespace

StatusLine::StatusLine(QWidget* client)
    : SizeStatus(MakeLine(client, "SizeStatus", kSizePlace)),
      ScanStatus(MakeLine(client, "ScanStatus", kScanPlace)),
      RuleStatus(MakeLine(client, "RuleStatus", kRulePlace)) {}

void StatusLine::place(int wider, int taller) {
    SizeStatus->setGeometry(kSizePlace.translated(0, taller).adjusted(0, 0, wider, 0));
    ScanStatus->setGeometry(kScanPlace.translated(0, taller).adjusted(0, 0, wider, 0));
    RuleStatus->setGeometry(kRulePlace.translated(0, taller).adjusted(0, 0, wider, 0));
}

void StatusLine::showSymbol(SymbolKind kind, const SymbolOptions& options,
                            const std::string& codeDigits,
                            const std::optional<PublicationPicture>& addOn,
                            const SymbolPicture& picture, const Raster& raster) {
    if (picture.outputWidth <= 0 || picture.outputHeight <= 0) {
        clear();
        return;
    }
    const PhysicalSize size = MeasurePhysicalSize(kind, picture, picture.device);
    ShowLine(SizeStatus, DescribePhysicalSize(kind, size) + ReductionInForce(options),
             !size.inRange);
    const std::int32_t rate = options.CopyRate;
    ScanCheck scan;
    bool onlyRasterFails = false;
    if (addOn) {
        // The symbol and its add-on must both be read.
        scan = CheckScanOfAll(raster, PublicationReads(*addOn), picture.DrawingWidth(), rate);
    } else {
        scan = CheckScan(raster, kind, codeDigits, picture.DrawingWidth(), rate);
        if (!scan.readsBack) {
            // Advice only of what was checked to read back, as zelba-cli gives it.
            const ScanAdvice advice = AdviseOnScan(kind, options, codeDigits, picture,
                                                   SymbolTextColour(), Language::Japanese);
            scan.message = advice.warning;
            onlyRasterFails = advice.onlyRasterFails;
        }
    }
    // The grade a verifier would give the raster, red below the lowest GS1 asks. It stays
    // the 96 dpi raster's, the clipboard's image that a user may paste and print as it is,
    // and says so when the exact picture reads where that raster does not: a grade of the
    // exact picture would depend on a printer's resolution that is not known here.
    const PrintGrade grade = GradeRaster(raster);
    const double lowest = Kind(kind).isJan() ? kLowestJanGrade : kLowestItfGrade;
    ShowLine(
        ScanStatus,
        scan.message + "　" + DescribeGrade(grade) + (onlyRasterFails ? "（96 dpi の画像）" : ""),
        !scan.readsBack || grade.grade < lowest);
    const auto rules =
        CheckUseRules(kind, options, MeasureSymbol(options, picture, picture.device));
    ShowLine(RuleStatus,
             rules.empty() ? std::string(kRulesKept[Kind(kind).isJan()])
                           : "用途の規則: " + JoinWarnings(rules, /*japanese=*/true),
             !rules.empty());
}

void StatusLine::showPublication(const PublicationPicture& publication,
                                 const SymbolOptions& options, const SymbolPicture& picture,
                                 const Raster& raster, const std::string& ruleWarning) {
    const PhysicalSize size = MeasurePhysicalSize(SymbolKind::J, picture, picture.device);
    ShowLine(SizeStatus, DescribePhysicalSize(SymbolKind::J, size) + ReductionInForce(options),
             !size.inRange);
    // Every symbol and the add-on must be read.
    const ScanCheck scan = CheckScanOfAll(raster, PublicationReads(publication),
                                          picture.DrawingWidth(), options.CopyRate);
    const PrintGrade grade = GradeRaster(raster);
    ShowLine(ScanStatus, scan.message + "　" + DescribeGrade(grade),
             !scan.readsBack || grade.grade < kLowestJanGrade);
    ShowLine(RuleStatus, ruleWarning, !ruleWarning.empty());
}

void StatusLine::clear() {
    SizeStatus->clear();
    ScanStatus->clear();
    RuleStatus->clear();
}

}  // namespace zelba
