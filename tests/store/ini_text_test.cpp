// Values put into an INI text read back through QSettings exactly as written, and every
// other value of the text reads as before.

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>

#include "store/ini_text.h"

namespace zelba {
namespace {

// What QSettings reads from the text: every key with its value.
QVariantMap ReadBack(const QByteArray& text) {
    static int count = 0;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("text%1.conf").arg(++count));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QSettings settings(path, QSettings::IniFormat);
    QVariantMap map;
    for (const QString& key : settings.allKeys())
        map.insert(key, settings.value(key));
    return map;
}

TEST(IniText, WrittenValuesReplaceEverySpellingAndTheRestReadsAsBefore) {
    const QByteArray texts[] = {
        "",
        "[General]\nJBh=72\nMode=1\n",
        "[General]\njbh=5\nJBH=6\nJBh=@ByteArray(7)\nMode=1, 2\nSBh=9\n",
        "JBh=1\nOther=2\n",                                    // no header at all
        "[Other]\nJBh=1\n\n[General]\nX=1\n",                  // JBh of another section
        "[Other]\nJBh=1\n",                                    // no general section
        "\xef\xbb\xbf[General]\nJBh=1\n",                      // a byte order mark
        "[General]\nLong=\"a\\\nb\"\nJBh=1 ;note\n; JBh=2\n",  // continued and commented
        "[General]\nQuoted=\"x;y=z, w\"\nList=a, b\n[%General]\nJBh=3\n",
        "[General]\nSpaced = 12 \nPath%2FName=1\nJ%42h=4\n",  // %42 is 'B'
        "[General]\nLast=1",                                  // no final line break
        "[Gene",                                              // cut off
        "A=\"open\n[General]\nB=1\n",                         // a quote left open
        "[General] \"\nJBh=1\n",                              // in the header, too
        "[General];note\nA=1\n",                              // a comment after the header
    };
    const IniValue values[] = {{"JBh", "8"}, {"Mode", "2"}, {"mode", "3"}, {"@At", "@x, ;"}};
    for (const QByteArray& text : texts) {
        const QVariantMap before = ReadBack(text);
        const QByteArray result = WithGeneralValues(text, values);
        QVariantMap after = ReadBack(result);
        EXPECT_EQ(after.take("JBh"), QVariant("8")) << text.data() << "\n→\n" << result.data();
        EXPECT_EQ(after.take("mode"), QVariant("3")) << result.data();
        EXPECT_EQ(after.take("@At"), QVariant("@x, ;")) << result.data();
        QVariantMap expected = before;
        for (const QString& key : before.keys()) {
            if (!key.contains(u'/') && (key.compare("JBh", Qt::CaseInsensitive) == 0 ||
                                        key.compare("Mode", Qt::CaseInsensitive) == 0))
                expected.remove(key);
        }
        EXPECT_EQ(after, expected) << text.data() << "\n→\n" << result.data();
    }
}

TEST(IniText, AStoreAsQSettingsWritesItKeepsItsLinesAndOrder) {
    EXPECT_EQ(WithGeneralValues("[General]\nA=1\nB=2\nC=3\n", std::array{IniValue{"b", "5"}}),
              "[General]\nA=1\nb=5\nC=3\n");
    EXPECT_EQ(WithGeneralValues("[General]\nA=1\n\n[Sub]\nB=2\n", std::array{IniValue{"N", "5"}}),
              "[General]\nN=5\nA=1\n\n[Sub]\nB=2\n")
        << "a new name comes first, as QSettings writes it";
    EXPECT_EQ(WithGeneralValues("[Sub]\nB=2\n", std::array{IniValue{"N", "5"}}),
              "[General]\nN=5\n\n[Sub]\nB=2\n");
    EXPECT_EQ(WithGeneralValues("", std::array{IniValue{"N", "-5"}}), "[General]\nN=-5\n");
}

}  // namespace
}  // namespace zelba
