#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "widgets/help_window.h"
#include "window_fixture.h"

namespace zelba::testing_support {
namespace {

// Points the user's and the system's data folders at an empty folder of the test's own for
// its lifetime, so that a help file installed on the machine is never found by chance.
class DataFolders {
  public:
    DataFolders() : oldHome_(qgetenv("XDG_DATA_HOME")), oldDirs_(qgetenv("XDG_DATA_DIRS")) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(home()));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(system()));
    }
    ~DataFolders() {
        qputenv("XDG_DATA_HOME", oldHome_);
        qputenv("XDG_DATA_DIRS", oldDirs_);
    }
    QString home() const { return root_.filePath("home"); }
    QString system() const { return root_.filePath("system"); }

  private:
    QTemporaryDir root_;
    QByteArray oldHome_;
    QByteArray oldDirs_;
};

// Writes a small help file at path, making its folders; gives back the path.
QString PlaceHelpFile(const QString& path, const char* heading = "目次") {
    QDir().mkpath(QFileInfo(path).path());
    QFile help(path);
    EXPECT_TRUE(help.open(QIODevice::WriteOnly)) << path.toStdString();
    help.write(QByteArray("<html><body><h1><a name=\"contents\">") + heading +
               "</a></h1><p>本文</p></body></html>");
    return path;
}

TEST(HelpFile, IsLookedForBesideTheProgramThenInTheInstalledShareFolders) {
    struct Case {
        const char* name;
        std::vector<const char*> present;  // help files that exist, under the test's folder
        const char* program;
        const char* expected;  // under the test's folder
    };
    const std::vector<Case> cases = {
        {"beside the program wins over the share folder",
         {"prefix/bin/zelba.hlp", "prefix/share/zelba/zelba.hlp", "home/zelba/zelba.hlp"},
         "prefix/bin/zelba",
         "prefix/bin/zelba.hlp"},
        {"an installed program finds <prefix>/share/zelba",
         {"prefix/share/zelba/zelba.hlp", "home/zelba/zelba.hlp"},
         "prefix/bin/zelba",
         "prefix/share/zelba/zelba.hlp"},
        {"a renamed installed program still finds the installed help",
         {"prefix/share/zelba/zelba.hlp"},
         "prefix/bin/barcodes",
         "prefix/share/zelba/zelba.hlp"},
        {"the user's data folder comes before the system's",
         {"home/zelba/zelba.hlp", "system/zelba/zelba.hlp"},
         "elsewhere/bin/zelba",
         "home/zelba/zelba.hlp"},
        {"the system's data folder",
         {"system/zelba/zelba.hlp"},
         "elsewhere/bin/zelba",
         "system/zelba/zelba.hlp"},
        {"a help file under another name in the share folder is not taken",
         {"prefix/share/zelba/other.hlp", "prefix/share/zelba.hlp"},
         "prefix/bin/zelba",
         "prefix/bin/zelba.hlp"},
        {"nothing anywhere names the place beside the program",
         {},
         "prefix/bin/zelba",
         "prefix/bin/zelba.hlp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolders folders;
        const QDir root(QFileInfo(folders.home()).path());
        for (const char* file : c.present) {
            PlaceHelpFile(root.filePath(file));
        }
        const QString program = root.filePath(c.program);
        QDir().mkpath(QFileInfo(program).path());
        EXPECT_EQ(FindHelpFile(TForm1::HelpFileOf(program)), root.filePath(c.expected));
    }
}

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

TEST_F(Help, AnInstalledProgramOpensTheHelpInItsShareFolder) {
    DataFolders folders;
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    QDir().mkpath(prefix.filePath("bin"));
    const QString installed = PlaceHelpFile(prefix.filePath("share/zelba/zelba.hlp"), "導入済み");
    form->setProgramFile(prefix.filePath("bin/zelba"));
    trigger("T1");
    EXPECT_TRUE(questions.errors.empty());
    ASSERT_NE(form->helpWindow(), nullptr);
    EXPECT_EQ(form->helpWindow()->browser()->source().toLocalFile(), installed);
    EXPECT_EQ(form->helpWindow()->browser()->source().fragment(), "contents");
    EXPECT_TRUE(form->helpWindow()->browser()->toPlainText().contains("導入済み"));
}

TEST_F(Help, AMissingHelpFileIsReported) {
    DataFolders folders;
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
