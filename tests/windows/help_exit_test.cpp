#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "window_fixture.h"

namespace zelba::testing_support {
namespace {

TEST(HelpFile, IsNamedAfterTheProgramFile) {
    EXPECT_EQ(TForm1::HelpFileOf("/opt/zelba/bin/zelba"), "/opt/zelba/bin/zelba.hlp");
    EXPECT_EQ(TForm1::HelpFileOf("/home/u/tools/barcodes"), "/home/u/tools/barcodes.hlp");
    EXPECT_EQ(TForm1::HelpFileOf("/x.y/Zelba02.exe"), "/x.y/Zelba02.hlp");
    EXPECT_EQ(TForm1::HelpFileOf("/x/zelba.old.bin"), "/x/zelba.old.hlp");
}

using Help = WindowTest;

TEST_F(Help, OpensTheHelpFileAtItsContents) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile help(dir.filePath("moved.hlp"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.write("<html><body><h1><a name=\"contents\">目次</a></h1><p>本文</p></body></html>");
    help.close();
    form->setProgramFile(dir.filePath("moved"));
    trigger("T1");
    EXPECT_TRUE(questions.errors.empty());
    ASSERT_NE(form->helpWindow(), nullptr);
    EXPECT_TRUE(form->helpWindow()->isVisible());
    EXPECT_EQ(form->helpWindow()->browser()->source().fragment(), "contents");
    EXPECT_TRUE(form->helpWindow()->browser()->toPlainText().contains("目次"));
}

TEST_F(Help, AMissingHelpFileIsReported) {
    QTemporaryDir dir;
    form->setProgramFile(dir.filePath("nowhere"));
    trigger("T1");
    ASSERT_EQ(questions.errors.size(), 1U);
    EXPECT_TRUE(questions.errors[0].contains("nowhere.hlp"));
    EXPECT_TRUE(questions.errors[0].contains("見つかりません"));
}

TEST_F(Help, TheBuiltHelpFileHasASectionForEveryPage) {
    QFile help(TForm1::HelpFileOf(QCoreApplication::applicationDirPath() + "/zelba"));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly)) << help.fileName().toStdString();
    const QString html = QString::fromUtf8(help.readAll());
    for (const char* heading : {"name=\"contents\"", "JAN(13桁)", "JAN(8桁)", "ITF(14桁)",
                                "ITF(16桁)", "移植", "設定", "レジストリの消去"}) {
        EXPECT_TRUE(html.contains(heading)) << heading;
    }
}

TEST_F(Help, ExitClosesTheWindow) {
    trigger("Exit1");
    EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace zelba::testing_support
