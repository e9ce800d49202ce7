#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include "base/platform_error.h"

namespace zelba::testing {

// The message of the PlatformError that `action` throws, or "" when it throws none.
template <typename Action>
std::string ErrorOf(Action action) {
    try {
        action();
    } catch (const PlatformError& error) {
        return error.what();
    }
    return "";
}

// A private configuration home for one test, so that no test touches the
// user's own store or another test's: the store's file is
// <home>/Quorvik/Zelba.conf. Programs started by the test find it through
// XDG_CONFIG_HOME.
class StoreSandbox : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home_.path());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path()));
    }

    QString KeyFolder() const { return home_.path() + "/Quorvik"; }
    QString SectionFile() const { return KeyFolder() + "/Zelba.conf"; }

    void WriteSectionFile(const QByteArray& content) const {
        ASSERT_TRUE(QDir().mkpath(KeyFolder()));
        QFile file(SectionFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
        // The time is set after the data reached the file, or the write would renew it.
        ASSERT_TRUE(file.flush());
        // QSettings trusts a file whose size and time are unchanged since it last
        // read it; files crafted in quick succession get distinct times.
        ++craftedFiles_;
        ASSERT_TRUE(
            file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)).addSecs(craftedFiles_),
                             QFileDevice::FileModificationTime));
    }

    QByteArray ReadSectionFile() const {
        QFile file(SectionFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The lines of the section file in sorted order: QSettings keeps its own
    // order of values.
    std::set<std::string> SectionLines() const {
        std::set<std::string> lines;
        for (const QByteArray& line : ReadSectionFile().split('\n')) {
            lines.insert(line.toStdString());
        }
        return lines;
    }

    // Puts a plain file where the key folder should be.
    void BlockKeyFolder() const {
        QDir(KeyFolder()).removeRecursively();
        QFile blocker(KeyFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }

  private:
    QTemporaryDir home_;
    mutable int craftedFiles_ = 0;
};

}  // namespace zelba::testing
