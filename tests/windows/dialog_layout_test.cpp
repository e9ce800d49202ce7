// The settings dialog's window: caption, fonts, pages, places, labels, ranges, placing.
#include "windows/dialog_fixture.h"

#include <QFontInfo>

#include "base/window_fonts.h"

namespace zelba {
namespace {

// The face a window face's Windows name draws in (where it is missing, its stand-in).
QString FaceOf(const char* windowsName) {
    return QFontInfo(QFont(QString::fromUtf8(windowsName))).family();
}

// --- the window -------------------------------------------------------------------------

TEST_F(SettingsDialog, IsAFixedDialogWithItsCaptionFontsAndPages) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("設定"));
    EXPECT_EQ(dialog->minimumSize(), QSize(330, 282));
    EXPECT_EQ(dialog->maximumSize(), QSize(330, 282));
    EXPECT_EQ(dialog->font().family(), WindowFaceFamily(window_fonts::kPGothic));
    EXPECT_EQ(QFontInfo(dialog->font()).family(), FaceOf("ＭＳ Ｐゴシック"));
    EXPECT_EQ(dialog->font().pixelSize(), 12);
    EXPECT_EQ(pages()->geometry(), QRect(2, 8, 327, 161));
    const QStringList captions{"JAN(13桁)", "JAN(8桁)", "ITF(14桁)", "ITF(16桁)"};
    ASSERT_EQ(pages()->count(), 6);  // the four kinds, the magazine and the book
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pages()->tabText(i), captions[i]);
        EXPECT_EQ(pages()->widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
        EXPECT_EQ(pages()->widget(i)->font().family(), WindowFaceFamily(window_fonts::kGothic));
        EXPECT_EQ(QFontInfo(pages()->widget(i)->font()).family(), FaceOf("ＭＳ ゴシック"));
    }
}

// Each page's print button, which opens the page's print options, stands where no other
// control does.
TEST_F(SettingsDialog, EachPageHasAPrintButtonOverlappingNoOtherControl) {
    for (int i = 0; i < 4; ++i) {
        QWidget* sheet = pages()->widget(i);
        const QString letter(QChar("JSIE"[i]));
        auto* button = sheet->findChild<QPushButton*>(letter + "PrintBtn");
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->text(), "印刷...");
        for (QWidget* other : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != button && !other->isWindow()) {
                EXPECT_FALSE(other->geometry().intersects(button->geometry()))
                    << i << ": " << other->objectName().toStdString();
            }
        }
    }
}

// The option controls of each page, '%' standing for the page's kind letter.
const std::vector<QString> kJanControls{"%Radio1", "%Radio2", "%Check1", "%Check2",
                                        "%Edit4",  "%Edit5",  "%Edit6",  "Copy%Edit",
                                        "%Edit7",  "%Edit8",  "%Edit9",  "%Edit10"};
const std::vector<QString> kItfControls{"%Check1", "%Check2",   "%Edit4",  "%Edit5",
                                        "%Edit6",  "Copy%Edit", "%Edit7",  "%Edit8",
                                        "%Edit9",  "%Edit10",   "%Edit11", "%Edit12"};

QString Named(QString pattern, SymbolKind kind) {
    return pattern.replace('%', QChar(Kind(kind).letter));
}

TEST_F(SettingsDialog, EveryOptionHasItsControlOnItsKindsPage) {
    for (SymbolKind kind : kAllKinds) {
        for (const QString& pattern : Kind(kind).isJan() ? kJanControls : kItfControls) {
            const QString name = Named(pattern, kind);
            EXPECT_EQ(in(name)->parentWidget(), pages()->widget(static_cast<int>(kind)))
                << name.toStdString();
        }
    }
}

struct PlaceCase {
    const char* name;
    QRect geometry;
    const char* caption;  // buttons only
};

TEST_F(SettingsDialog, ControlsStandWhereTheLayoutPutsThem) {
    const PlaceCase cases[] = {
        {"JRadio1", {8, 8, 49, 17}, "標準"},
        {"SRadio2", {8, 24, 97, 17}, "バーを揃える"},
        {"JCheck2", {16, 60, 113, 17}, "頭に\"T\"をつける"},
        {"SCheck2", {16, 60, 113, 17}, "頭に\"F\"をつける"},
        {"ICheck1", {8, 10, 57, 17}, "枠あり"},
        {"ECheck2", {8, 28, 73, 17}, "文字なし"},
        {"CopyJEdit", {224, 4, 25, 20}, nullptr},
        {"JUpDown4", {249, 4, 15, 20}, nullptr},
        {"SEdit6", {72, 80, 33, 20}, nullptr},
        {"JEdit8", {248, 104, 25, 20}, nullptr},
        {"IEdit11", {151, 64, 25, 20}, nullptr},
        {"EUpDown10", {291, 64, 15, 20}, nullptr},
        {"IEdit8", {136, 96, 25, 20}, nullptr},
        {"RadioButton1", {48, 176, 177, 17}, "起動時に上記設定を適用する"},
        {"RadioButton2", {48, 192, 153, 17}, "終了時の設定で起動する"},
        {"RadioButton3", {48, 208, 137, 17}, "常に初期値で起動する"},
        {"CheckBox1", {48, 224, 209, 17}, "終了時のフォームの位置を保存する"},
        {"OKBtn", {16, 248, 89, 25}, "OK(&O)"},
        {"CanBtn", {120, 248, 89, 25}, "キャンセル(&C)"},
        {"DefBtn", {224, 248, 89, 25}, "初期値(&B)"},
    };
    for (const PlaceCase& c : cases) {
        QWidget* control = in(c.name);
        EXPECT_EQ(control->geometry(), c.geometry) << c.name;
        if (c.caption != nullptr) {
            EXPECT_EQ(qobject_cast<QAbstractButton*>(control)->text(), QString::fromUtf8(c.caption))
                << c.name;
        }
    }
    EXPECT_TRUE(in<QPushButton>("OKBtn")->isDefault());
}

TEST_F(SettingsDialog, LabelsNameTheEdits) {
    QStringList texts;
    for (QLabel* label : pages()->widget(2)->findChildren<QLabel*>()) {
        texts << label->text();
    }
    for (const char* text : {"枠幅", "倍率", "％", "上", "左", "内", "右", "下", "バーの高さ",
                             "文字サイズ", "バーとテキストの間隔", "マージン"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }
}

struct RangeCase {
    const char* spinner;
    int minimum;
    int maximum;
};

TEST_F(SettingsDialog, StartupButtonsAndLayoutButtonsDoNotExcludeEachOther) {
    dialog->show();
    for (const char* mode : {"RadioButton1", "RadioButton2", "RadioButton3"}) {
        button(mode)->click();
        EXPECT_TRUE(button(mode)->isChecked()) << mode;
        EXPECT_TRUE(button("JRadio1")->isChecked()) << mode;
        EXPECT_TRUE(button("SRadio1")->isChecked()) << mode;
    }
    button("SRadio2")->click();
    EXPECT_TRUE(button("RadioButton3")->isChecked());
    EXPECT_TRUE(button("JRadio1")->isChecked()) << "each page's pair excludes within its page";
}

TEST_F(SettingsDialog, SpinnersHaveTheirRangesAndOnlyGapEditsTakeTyping) {
    const RangeCase cases[] = {{"JUpDown1", 11, 30},  {"SUpDown1", 7, 30},   {"JUpDown3", 10, 100},
                               {"SUpDown4", 10, 500}, {"JUpDown5", 10, 28},  {"SUpDown6", 0, 20},
                               {"IUpDown1", 2, 15},   {"EUpDown2", 10, 100}, {"IUpDown10", 0, 20}};
    for (const RangeCase& c : cases) {
        auto* upDown = in<UpDown>(c.spinner);
        EXPECT_EQ(upDown->minimum(), c.minimum) << c.spinner;
        EXPECT_EQ(upDown->maximum(), c.maximum) << c.spinner;
    }
    for (SymbolKind kind : kAllKinds) {
        for (const QString& pattern : Kind(kind).isJan() ? kJanControls : kItfControls) {
            if (pattern.contains("Edit")) {
                const QString name = Named(pattern, kind);
                EXPECT_EQ(edit(name)->isReadOnly(), pattern != "%Edit8") << name.toStdString();
            }
        }
    }
}

TEST_F(SettingsDialog, FirstShowingIsCentredOverTheMainWindowLaterOnesKeepTheirPlace) {
    dialog->show();
    const QRect owner = host.frameGeometry();
    const QRect own = dialog->frameGeometry();
    EXPECT_EQ(own.x(), owner.x() + (owner.width() - own.width()) / 2);
    EXPECT_EQ(own.y(), owner.y() + (owner.height() - own.height()) / 2);
    dialog->hide();
    dialog->move(20, 30);
    dialog->show();
    EXPECT_EQ(dialog->frameGeometry().topLeft(), QPoint(20, 30));
}

TEST_F(SettingsDialog, CentringNeverPutsTheDialogAboveOrLeftOfTheScreen) {
    host.setGeometry(0, 0, 100, 80);
    TForm2 other(host, &host);
    other.show();
    EXPECT_EQ(other.frameGeometry().topLeft(), QPoint(0, 0));
}

}  // namespace
}  // namespace zelba
