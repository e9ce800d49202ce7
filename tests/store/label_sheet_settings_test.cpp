#include <gtest/gtest.h>

#include <set>
#include <string>

#include "store/fake_option_store.h"
#include "store/label_sheet_settings.h"
#include "store/store_sandbox.h"
#include "store/user_option_store.h"

namespace zelba {
namespace {

using testing::StoreSandbox;
using testing_support::FakeOptionStore;
using testing_support::FakeStoreData;
using LabelSheetStore = StoreSandbox;

LabelSheetChoices SomeChoices() {
    LabelSheetChoices c;
    c.templateId = QStringLiteral("A-ONE:28315");
    c.filter = QStringLiteral("a-one");
    c.listFile = QStringLiteral("/home/店/商品リスト.csv");
    c.encoding = 2;
    c.columns = QStringLiteral("code=JAN,text=商品名,text=価格,copies=枚数");
    c.lines[0] = {95, 0, true};
    c.lines[1] = {120, 2, false};
    c.lineCount = 2;
    c.priceLine = 2;
    c.priceForm = 2;
    c.start = 17;
    c.down = true;
    c.copies = 3;
    c.rate = 55;
    c.printer = QStringLiteral("EPSON PX-S505");
    c.pdfFolder = QStringLiteral("/home/店/PDF");
    return c;
}

TEST_F(LabelSheetStore, TheDialogsChoicesGoIntoTheFileAndComeBack) {
    {
        auto store = OpenUserStore();
        WriteLabelSheetChoices(*store, SomeChoices());
        store->Close();
    }
    const std::set<std::string> lines = SectionLines();
    EXPECT_EQ(lines.count("LabelStart=17"), 1u);
    EXPECT_EQ(lines.count("LabelLine1Size=95"), 1u);
    auto store = OpenUserStore();
    EXPECT_EQ(ReadLabelSheetChoices(*store), SomeChoices());
}

TEST(LabelSheetChoices, AnOlderStoreReadsAsTheDefaults) {
    FakeStoreData data;
    FakeOptionStore store(data);
    EXPECT_EQ(ReadLabelSheetChoices(store), LabelSheetChoices{});
}

TEST(LabelSheetChoices, ANumberOutsideItsRangeReadsAsItsDefault) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"LabelStart", "0"},       {"LabelStart", "10001"},  {"LabelCopies", "1001"},
        {"LabelEncoding", "3"},    {"LabelPriceForm", "-1"}, {"LabelLines", "5"},
        {"LabelPriceLine", "9"},   {"LabelLine1Size", "39"}, {"LabelLine2Align", "3"},
        {"LabelLine3Size", "abc"}, {"LabelRate", "9"},       {"LabelRate", "501"},
    };
    for (const Case& c : cases) {
        FakeStoreData data;
        data.values[QString::fromUtf8(c.name).toLower()] = QString::fromUtf8(c.text);
        FakeOptionStore store(data);
        EXPECT_EQ(ReadLabelSheetChoices(store), LabelSheetChoices{}) << c.name << "=" << c.text;
    }
}

TEST(LabelSheetChoices, AValueOfTheWrongTypeIsTheStoresError) {
    FakeStoreData data;
    data.wrongType.insert(QStringLiteral("labellist"));
    FakeOptionStore store(data);
    EXPECT_EQ(testing::ErrorOf([&] { ReadLabelSheetChoices(store); }),
              "'LabelList' のデータ型が不正です");
}

// Names a system may give its printers: a Windows share, CUPS's, spaces, Japanese, the
// characters the INI file and the registry give a meaning of their own.
TEST_F(LabelSheetStore, EachPrintersOffsetIsKeptUnderItsOwnName) {
    const QString printers[] = {
        QStringLiteral("EPSON PX-S505"), QStringLiteral("\\\\server\\Label"),
        QStringLiteral("Canon_G3310"),   QStringLiteral("事務所のプリンター"),
        QStringLiteral("a/b=c;d[e]%41"), QString(),
    };
    {
        auto store = OpenUserStore();
        int n = 0;
        for (const QString& printer : printers) {
            ++n;
            WritePrinterOffset(*store, printer, {n * 100, -n * 250});
        }
        store->Close();
    }
    auto store = OpenUserStore();
    int n = 0;
    for (const QString& printer : printers) {
        ++n;
        EXPECT_EQ(ReadPrinterOffset(*store, printer), (PrinterOffset{n * 100, -n * 250}))
            << printer.toStdString();
    }
    EXPECT_EQ(ReadPrinterOffset(*store, QStringLiteral("another")), PrinterOffset{});
}

TEST(PrinterOffsetName, IsPlainAsciiWhateverThePrintersName) {
    EXPECT_EQ(PrinterOffsetName(QStringLiteral("EPSON PX-S505"), 'X'),
              QStringLiteral("LabelOffsetX:EPSON%20PX-S505"));
    EXPECT_EQ(PrinterOffsetName(QStringLiteral("\\\\srv\\ラベル"), 'Y'),
              QStringLiteral("LabelOffsetY:%5C%5Csrv%5C%E3%83%A9%E3%83%99%E3%83%AB"));
    // A name that looks escaped is escaped again, so no two printers share a name.
    EXPECT_NE(PrinterOffsetName(QStringLiteral("%41"), 'X'),
              PrinterOffsetName(QStringLiteral("A"), 'X'));
}

TEST(PrinterOffset, AnOffsetBeyondTenMillimetresIsNotKept) {
    FakeStoreData data;
    FakeOptionStore store(data);
    WritePrinterOffset(store, QStringLiteral("P"), {25'000, -25'000});
    EXPECT_EQ(ReadPrinterOffset(store, QStringLiteral("P")), (PrinterOffset{10'000, -10'000}));
    data.values[QStringLiteral("labeloffsetx:p")] = QStringLiteral("10001");
    EXPECT_EQ(ReadPrinterOffset(store, QStringLiteral("P")).x, 0);
}

}  // namespace
}  // namespace zelba
