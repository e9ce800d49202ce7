#pragma once

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "modal_answer.h"
#include "store/fake_option_store.h"
#include "window_fixture.h"

namespace zelba::testing_support {

// A shown main window on a store in memory, with a folder of the test's own for files.
class FilesTest : public WindowTest {
  protected:
    FakeStoreData store;
    QTemporaryDir folder;

    TForm1::StoreOpener opener() override { return FakeOptionStore::Opener(store); }

    QString inFolder(const QString& name) const { return folder.filePath(name); }

    // Opens the save dialog by the command and types the path into its name field, after
    // choosing a file type when one is given; returns what the dialog showed at first.
    struct SaveDialogSeen {
        QString directory;
        QString name;
        QString fileType;
        int shown = 0;
    };
    SaveDialogSeen saveAs(const QString& typed, const QString& fileType = {},
                          const std::function<void()>& command = {}) {
        SaveDialogSeen seen;
        ModalAnswer<QFileDialog> answer([&](QFileDialog& dialog) {
            seen.directory = dialog.directory().absolutePath();
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            seen.name = name != nullptr ? name->text() : QString();
            seen.fileType = dialog.selectedNameFilter();
            if (!fileType.isEmpty()) {
                auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                const int index = types->findText(fileType);
                types->setCurrentIndex(index);
                // What a choice in the list sends.
                emit types->activated(index);
                emit types->textActivated(fileType);
            }
            if (typed.isEmpty()) {
                dialog.reject();
                return;
            }
            // The path goes in as if pasted: typed key by key, the name completer's popup
            // would take the keys of the offscreen platform.
            name->selectAll();
            name->insert(typed);
            static_cast<QDialog&>(dialog).accept();
        });
        if (command) {
            command();
        } else {
            trigger("Save1");
        }
        seen.shown = answer.shown;
        return seen;
    }
};

}  // namespace zelba::testing_support
