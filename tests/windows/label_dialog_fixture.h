#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "files_fixture.h"
#include "labels/printed_labels.h"
#include "support/temporary_folder.h"
#include "windows/label_design_panel.h"
#include "windows/label_list_panel.h"
#include "windows/label_sheet_dialog.h"
#include "windows/label_template_search.h"

namespace zelba::testing_support {

// The main window on a store in memory, with "ラベル印刷..." opening its dialog for the test
// to drive as a user would; the symbols small enough for the sheets' labels.
class LabelDialogTest : public FilesTest {
  protected:
    TemporaryFolder files;

    void SetUp() override {
        FilesTest::SetUp();
        // After the first showing, which loads the stored options.
        SymbolOptions& jan13 = form->KindOptions(SymbolKind::J);
        jan13.CopyRate = 50;
        jan13.Bh = 40;
    }

    std::string writeList(const std::string& name, const std::string& bytes) {
        const std::string path = files / name;
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
        return path;
    }

    // Opens the dialog by its command and acts in it; the dialog is closed afterwards.
    void inDialog(const std::function<void(LabelSheetDialog&)>& act) {
        int shown = 0;
        ModalAnswer<LabelSheetDialog> answer([&](LabelSheetDialog& dialog) {
            ++shown;
            act(dialog);
            QTest::mouseClick(dialog.CloseButton, Qt::LeftButton);
        });
        trigger("LabelSheet1");
        EXPECT_EQ(shown, 1);
    }

    static void search(LabelSheetDialog& dialog, const QString& filter) {
        dialog.Search->FilterEdit->setText(filter);
    }
    static void chooseTemplate(LabelSheetDialog& dialog, const QString& filter) {
        search(dialog, filter);
        ASSERT_GE(dialog.Search->TemplateList->rowCount(), 1) << filter.toStdString();
        dialog.Search->TemplateList->selectRow(0);
    }
    static void chooseList(LabelSheetDialog& dialog, const std::string& path) {
        QLineEdit* edit = dialog.List->ListFileEdit;
        edit->setFocus();
        edit->setText(QString::fromStdString(path));
        QTest::keyClick(edit, Qt::Key_Return);
    }
    static void chooseIndex(QComboBox* combo, int index) { combo->setCurrentIndex(index); }
    static void chooseText(QComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
    }

    // Saves the PDF through the dialog's button and its file dialog, the path typed in.
    void savePdf(LabelSheetDialog& dialog, const std::string& path) {
        ModalAnswer<QFileDialog> answer([&](QFileDialog& files) {
            auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->selectAll();
            name->insert(QString::fromStdString(path));
            static_cast<QDialog&>(files).accept();
        });
        QTest::mouseClick(dialog.SavePdfButton, Qt::LeftButton);
        EXPECT_EQ(answer.shown, 1);
    }

    testing::PrintedRun runOf(const LabelSheetDialog& dialog) const {
        return {*dialog.chosenTemplate(), dialog.design(), dialog.plan(), Language::Japanese};
    }
};

// A row of a list as the labels take it.
inline ProductRow Row(const std::string& code, std::vector<std::string> texts) {
    ProductRow row;
    row.code = code;
    row.texts = std::move(texts);
    return row;
}

}  // namespace zelba::testing_support
