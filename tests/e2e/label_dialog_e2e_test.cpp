#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include "labels/printed_labels.h"
#include "support/temporary_folder.h"
#include "windows/label_sheet_dialog.h"

// The real program on a real X display: "ファイル(&F)" → "ラベル印刷(&L)..." and "PDF
// に保存(&S)..." typed by xdotool, the PDF checked label by label as the label sheets' tests check
// theirs.

namespace zelba {
namespace {

using testing::CheckPrintedLabels;
using testing::PdfPage;

QByteArray RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return {};
    }
    return process.readAllStandardOutput();
}

void Key(const QString& keys) {
    RunTool("xdotool", {"key", "--delay", "80", keys});
    QThread::msleep(500);
}

ProductRow Row(const std::string& code, std::vector<std::string> texts) {
    ProductRow row;
    row.code = code;
    row.texts = std::move(texts);
    return row;
}

TEST(LabelDialogEndToEnd, TheDialogsSavedPdfReadsBackLabelByLabel) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        GTEST_SKIP() << "needs an X display (the tests run under xvfb-run)";
    }
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) {
        GTEST_SKIP() << "xdotool is not installed";
    }
    TemporaryFolder home;
    const std::string list = home / "商品.csv";
    {
        QFile file(QString::fromStdString(list));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("JAN,商品名,価格\n4901234567894,りんご,128\n4900000000016,みかん,1280\n");
    }
    // The store as a user left it: a small symbol on the JAN-13 page, the sheet and the list
    // chosen at the last opening, the price in the second line.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(home / "config/Quorvik")));
    {
        QFile store(QString::fromStdString(home / "config/Quorvik/Zelba.conf"));
        ASSERT_TRUE(store.open(QIODevice::WriteOnly));
        store.write(
            ("[General]\nJCopyRate=50\nJBh=40\nLabelTemplate=Hisago:ELM022\nLabelList=" + list +
             "\nLabelPriceLine=2\nLabelStart=3\nLabelPdfFolder=" + home.path() + "\n")
                .c_str());
    }
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(home / "config"));
    env.remove("QT_QPA_PLATFORM");
    program.setProcessEnvironment(env);
    program.start(ZELBA_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted());
    const QString window =
        QString::fromUtf8(
            RunTool("xdotool", {"search", "--sync", "--onlyvisible", "--pid",
                                QString::number(program.processId()), "--name", "ラミスタ"}))
            .split('\n', Qt::SkipEmptyParts)
            .value(0);
    ASSERT_FALSE(window.isEmpty());
    RunTool("xdotool", {"windowfocus", "--sync", window});
    QThread::msleep(300);

    Key("alt+f");
    Key("l");
    QThread::msleep(1000);
    // Save as PDF offers the list's name in the folder of the last PDF.
    Key("alt+s");
    QThread::msleep(1000);
    Key("Return");
    const std::string pdf = home / "商品.pdf";
    for (int i = 0; i < 50 && !QFileInfo::exists(QString::fromStdString(pdf)); ++i) {
        QThread::msleep(100);
    }
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(pdf)));
    Key("Escape");
    program.terminate();
    program.waitForFinished(5000);

    std::array<SymbolOptions, 4> options{
        FactoryOptions(SymbolKind::J), FactoryOptions(SymbolKind::S), FactoryOptions(SymbolKind::I),
        FactoryOptions(SymbolKind::E)};
    options[0].CopyRate = 50;
    options[0].Bh = 40;
    LabelSheetChoices choices;
    choices.priceLine = 2;
    testing::PrintedRun run;
    run.sheet.brand = "Hisago";
    // ELM022 as glabels-data gives it.
    run.sheet.paperWidth = 210;
    run.sheet.paperHeight = 297;
    run.sheet.labelWidth = 48.3;
    run.sheet.labelHeight = 25.4;
    run.sheet.layouts = {{4, 11, 8.4, 8.8, 48.3, 25.4}};
    run.design = DesignOfChoices(choices, options);
    run.plan.start = 3;
    run.language = Language::Japanese;
    CheckPrintedLabels(
        PdfPage(pdf, 1, home), run,
        {Row("4901234567894", {"りんご", "128"}), Row("4900000000016", {"みかん", "1280"})}, {3, 4},
        home);
}

}  // namespace
}  // namespace zelba
