// The menu "ファイル(&F)": its place and entries, its greying, its shortcuts from every
// control, and saving the drawn picture in each format.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QStandardPaths>

#include "encoding/code_digits.h"
#include "files_fixture.h"
#include "picture_readers.h"
#include "store/settings_store.h"
#include "store/store_sandbox.h"
#include "store/user_option_store.h"
#include "windows/picture_files.h"

namespace zelba::testing_support {
namespace {

using FileMenu = FilesTest;

TEST_F(FileMenu, ComesBeforeTheBarcodeMenuWithItsEntries) {
    QStringList menus;
    for (QAction* action : form->menuBar()->actions()) {
        menus << action->text();
    }
    EXPECT_EQ(menus, QStringList({"ファイル(&F)", "バーコード(&B)", "ヘルプ(&H)"}));

    struct Entry {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    };
    const Entry entries[] = {
        {"Save1", "名前を付けて保存(&A)...", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"Print1", "印刷(&P)...", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"Preview1", "印刷プレビュー(&V)...", QKeySequence()},
    };
    for (const Entry& e : entries) {
        QAction* action = get<QAction>(e.name);
        EXPECT_EQ(action->text(), QString::fromUtf8(e.caption)) << e.name;
        EXPECT_EQ(action->shortcut(), e.shortcut) << e.name;
    }
}

TEST_F(FileMenu, IsGreyedWhileThePreviewShowsNoPicture) {
    const auto enabled = [this] {
        return get<QAction>("Save1")->isEnabled() && get<QAction>("Print1")->isEnabled() &&
               get<QAction>("Preview1")->isEnabled();
    };
    const auto greyed = [this] {
        return !get<QAction>("Save1")->isEnabled() && !get<QAction>("Print1")->isEnabled() &&
               !get<QAction>("Preview1")->isEnabled();
    };
    EXPECT_TRUE(greyed()) << "at start";

    struct Step {
        const char* label;
        std::function<void()> act;
        bool drawn;
    };
    const Step steps[] = {
        {"drawn", [this] { drawJan13(); }, true},
        {"an option changed redraws", [this] { click("JCheck1"); }, true},
        {"a digit changed keeps the preview", [this] { typeInto("JEdit3", "\b"); }, true},
        {"ＡＣ empties the preview", [this] { click("JACBtn"); }, false},
        {"drawn again", [this] { drawJan13(); }, true},
        {"コード入力欄のクリア", [this] { trigger("N4"); }, false},
        {"drawn again", [this] { drawJan13(); }, true},
        {"another page by its tab", [this] { clickTab(1); }, false},
        {"back and drawn",
         [this] {
             clickTab(0);
             drawJan13();
         },
         true},
        {"a conversion", [this] { click("JITF14Btn"); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(previewShows(), step.drawn) << step.label;
        EXPECT_TRUE(step.drawn ? enabled() : greyed()) << step.label;
        EXPECT_EQ(form->drawnPicture().has_value(), step.drawn) << step.label;
    }
}

TEST_F(FileMenu, CtrlSOpensTheSaveDialogFromEveryControl) {
    drawJan13();
    for (const char* control : {"JEdit1", "JEdit3", "JBtn", "CopyJEdit", "JEdit8", "JCheck1"}) {
        QWidget* widget = get(control);
        // The dialog before took the window's activation with it.
        QApplication::setActiveWindow(form.get());
        widget->setFocus();
        const SaveDialogSeen seen =
            saveAs({}, {}, [widget] { QTest::keyClick(widget, Qt::Key_S, Qt::ControlModifier); });
        EXPECT_EQ(seen.shown, 1) << control;
    }
    // The code edits keep their text: the key filter never saw an "s".
    EXPECT_EQ(text("JEdit1"), "49");
    EXPECT_TRUE(questions.errors.empty());
}

TEST_F(FileMenu, SavesEachFormatThatTheDecodersRead) {
    drawJan13();
    struct Case {
        const char* typed;
        const char* extension;
        QByteArray magic;  // how the format's files begin
    };
    const Case cases[] = {
        {"code.svg", "svg", "<?xml"},
        {"code.EMF", "emf", QByteArray("\x01\x00\x00\x00", 4)},
        {"code.png", "png", "\x89PNG"},
        {"code.pdf", "pdf", "%PDF"},
    };
    for (const Case& c : cases) {
        const QString path = inFolder(QString::fromUtf8(c.typed));
        const SaveDialogSeen seen = saveAs(path);
        ASSERT_EQ(seen.shown, 1) << c.typed;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.typed;
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith(c.magic)) << c.typed;

        const QString png = RenderedPng(path, QString::fromUtf8(c.extension));
        ASSERT_FALSE(png.isEmpty()) << c.typed;
        EXPECT_EQ(ZXingRead(png), "4901234567894") << c.typed;
        EXPECT_EQ(ZbarRead(png), "EAN-13:4901234567894") << c.typed;
    }
    // A JAN-13 at 100 %: the page is the picture's physical size.
    EXPECT_EQ(PdfPageSize(inFolder("code.pdf")), "169.5 x 133.5 pts");
    EXPECT_TRUE(questions.errors.empty());
}

TEST_F(FileMenu, ANameWithoutItsExtensionTakesTheChosenFileType) {
    clickTab(2);
    typeInto("IEdit1", "1");
    typeKeys("4901234567890");
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(previewShows());

    ASSERT_EQ(saveAs(inFolder("label"), FileTypeOf(SaveFormat::Pdf)).shown, 1);
    EXPECT_TRUE(QFileInfo::exists(inFolder("label.pdf")))
        << QDir(folder.path()).entryList().join(" ").toStdString();
    EXPECT_EQ(ZXingRead(RenderedPng(inFolder("label.pdf"), "pdf")), "14901234567891");

    // The next save offers the type chosen last.
    const SaveDialogSeen seen = saveAs({});
    EXPECT_EQ(seen.fileType, FileTypeOf(SaveFormat::Pdf));
    EXPECT_EQ(seen.name, "14901234567891.pdf");
}

TEST_F(FileMenu, OffersAnSvgWithItsTextsAsOutlinesAfterTheOtherTypes) {
    EXPECT_EQ(FileTypes(),
              QStringList({"SVG 画像 (*.svg)", "EMF 画像 (*.emf)", "PNG 画像 (*.png)",
                           "PDF 文書 (*.pdf)", "SVG 画像（文字をアウトライン化） (*.svg)"}));
    drawJan13();
    const QString outlines = FileTypeOf(SaveFormat::Svg, TextForm::Outline);
    const auto count = [](const QByteArray& bytes, const char* piece) {
        return bytes.count(piece);
    };
    struct Case {
        const char* typed;
        QString fileType;
        const char* written;
        bool outlined;
    };
    const Case cases[] = {
        {"plain", outlines, "plain.svg", true},
        {"named.svg", outlines, "named.svg", true},
        {"again.svg", {}, "again.svg", true},  // the type chosen last is offered again
        {"font.svg", FileTypeOf(SaveFormat::Svg), "font.svg", false},
    };
    for (const Case& c : cases) {
        const QString path = inFolder(QString::fromUtf8(c.written));
        ASSERT_EQ(saveAs(inFolder(QString::fromUtf8(c.typed)), c.fileType).shown, 1) << c.typed;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.written;
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(count(bytes, "<text"), c.outlined ? 0 : 3) << c.typed;
        EXPECT_EQ(count(bytes, "<path d=\"M"), c.outlined ? 3 : 0) << c.typed;
        const QString png = RenderedPng(path, "svg");
        EXPECT_EQ(ZXingRead(png), "4901234567894") << c.typed;
    }
    // A name of another format takes that format, whose texts are its own.
    ASSERT_EQ(saveAs(inFolder("picture.pdf"), outlines).shown, 1);
    EXPECT_EQ(ZXingRead(RenderedPng(inFolder("picture.pdf"), "pdf")), "4901234567894");
    EXPECT_EQ(saveAs({}).fileType, FileTypeOf(SaveFormat::Pdf));
    EXPECT_TRUE(questions.errors.empty());
}

TEST_F(FileMenu, TheOfferedNameCarriesTheAddOn) {
    typeInto("JAddOnEdit", "12345");
    drawJan13();
    EXPECT_EQ(saveAs({}).name, "4901234567894-12345.svg");
}

TEST_F(FileMenu, ABookFromItsPageIsSavedWithBothTiersAndNamedAfterItsIsbn) {
    clickTab(5);
    typeInto("BIsbnEdit", "9784061234567");
    typeInto("BEdit2", "0093");
    typeInto("BPriceEdit", "1500");
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(previewShows());
    EXPECT_EQ(saveAs({}).name, "9784061234567.svg");

    ASSERT_EQ(saveAs(inFolder("book"), FileTypeOf(SaveFormat::Png)).shown, 1);
    const std::string read = Output("zbarimg -q " + ShellQuote(inFolder("book.png")) + " | sort");
    EXPECT_EQ(read, "EAN-13:1920093015004\nEAN-13:9784061234567\n");
}

TEST_F(FileMenu, OffersTheSymbolDigitsInTheLastFolderAndRemembersTheFolder) {
    drawJan13();
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString fallback = QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
    struct Case {
        const char* label;
        std::optional<QString> stored;
        QString expected;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, fallback},
        {"a stored folder", folder.path(), folder.path()},
        {"a folder that is gone", folder.filePath("gone"), fallback},
        {"an empty text", QString(), fallback},
    };
    for (const Case& c : cases) {
        store.values.clear();
        if (c.stored) {
            store.values["savefolder"] = *c.stored;
        }
        const SaveDialogSeen seen = saveAs({});
        EXPECT_EQ(QDir(seen.directory), QDir(c.expected)) << c.label;
        EXPECT_EQ(seen.name, "4901234567894.svg") << c.label;
        EXPECT_EQ(seen.fileType, "SVG 画像 (*.svg)") << c.label;
    }

    store.values.clear();
    store.writes.clear();
    QDir(folder.path()).mkdir("labels");
    saveAs(inFolder("labels/a.png"));
    EXPECT_EQ(store.writes, std::vector<QString>({"SaveFolder"}));
    EXPECT_EQ(store.text("SaveFolder"), inFolder("labels"));
}

TEST_F(FileMenu, AFileThatCannotBeWrittenIsReportedAndNothingIsRemembered) {
    drawJan13();
    QFile blocker(inFolder("plain-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    saveAs(inFolder("plain-file/code.png"));
    ASSERT_EQ(questions.errors.size(), 1u);
    EXPECT_TRUE(questions.errors[0].startsWith("ファイル '" + inFolder("plain-file/code.png") +
                                               "' を保存できません（"))
        << questions.errors[0].toStdString();
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"plain-file"}));
    EXPECT_TRUE(previewShows()) << "the window stays in use";
}

// The folder goes through the real store as text, whatever characters it holds.
class SaveFolderInTheStore : public zelba::testing::StoreSandbox {};

TEST_F(SaveFolderInTheStore, IsATextValueReadBackAsWritten) {
    for (const QString& folder :
         {QStringLiteral("/home/山田/ラベル, 2024"), QStringLiteral("@x; \"y\"")}) {
        {
            const auto store = OpenUserStore();
            store->WriteString("SaveFolder", folder);
            store->Close();
        }
        const auto store = OpenUserStore();
        EXPECT_EQ(store->ReadString("savefolder", "default"), folder);
    }
    const auto store = OpenUserStore();
    EXPECT_EQ(store->ReadString("Missing", "default"), "default");
}

TEST_F(SaveFolderInTheStore, AValueNotHeldAsTextIsAWrongType) {
    WriteSectionFile("[General]\nSaveFolder=@ByteArray(abc)\n");
    const auto store = OpenUserStore();
    try {
        store->ReadString("SaveFolder", {});
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "'SaveFolder' のデータ型が不正です");
    }
}

}  // namespace
}  // namespace zelba::testing_support
