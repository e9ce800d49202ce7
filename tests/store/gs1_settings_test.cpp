#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "store/fake_option_store.h"
#include "store/gs1_settings.h"
#include "store/store_sandbox.h"
#include "store/user_option_store.h"

namespace zelba {
namespace {

using testing::StoreSandbox;
using testing_support::FakeOptionStore;
using testing_support::FakeStoreData;
using Gs1Store = StoreSandbox;

constexpr std::size_t J = 0, S = 1, I = 2, E = 3;
constexpr std::size_t M = 0, B = 1;

TEST_F(Gs1Store, EveryPagesSizeGoesIntoTheFileAndComesBack) {
    Gs1Sizes sizes;
    sizes.kinds[J] = 330'000;
    sizes.kinds[S] = 305'250;  // 92.5 %
    sizes.kinds[I] = 495'000;
    sizes.pages[B] = 660'000;
    {
        auto store = OpenUserStore();
        WriteGs1Sizes(*store, sizes);
        store->Close();
    }
    const std::set<std::string> lines = SectionLines();
    for (const char* line : {"JGs1Module=330000", "SGs1Module=305250", "IGs1Module=495000",
                             "EGs1Module=0", "MGs1Module=0", "BGs1Module=660000"}) {
        EXPECT_EQ(lines.count(line), 1u) << line;
    }
    std::optional<PlatformError> failure;
    auto store = OpenUserStore();
    EXPECT_EQ(ReadGs1Sizes(*store, failure), sizes);
    EXPECT_FALSE(failure);
}

// A store of an older version has none of the names: every size reads as not set, and
// the options beside them read as before.
TEST_F(Gs1Store, AnOlderStoreReadsAsNotSet) {
    WriteSectionFile("[General]\nJBh=50\nJCopyRate=62\nMode=2\n");
    std::optional<PlatformError> failure;
    auto store = OpenUserStore();
    EXPECT_EQ(ReadGs1Sizes(*store, failure), Gs1Sizes{});
    EXPECT_FALSE(failure);
    EXPECT_EQ(store->ReadInteger(QStringLiteral("JBh"), 0), 50);
    EXPECT_EQ(store->ReadInteger(QStringLiteral("JCopyRate"), 0), 62);
}

// A size the use does not allow, or no whole number, reads as not set: every picture can
// be made with what is read.
TEST_F(Gs1Store, AStoredSizeOutsideTheUsesRangeReadsAsNotSet) {
    WriteSectionFile(
        "[General]\nJGs1Module=263999\nSGs1Module=660000\nIGs1Module=330000\n"
        "EGs1Module=x\nMGs1Module=-1\nBGs1Module=264000\n");
    std::optional<PlatformError> failure;
    auto store = OpenUserStore();
    const Gs1Sizes sizes = ReadGs1Sizes(*store, failure);
    EXPECT_EQ(sizes.kinds[J], 0);
    EXPECT_EQ(sizes.kinds[S], 660'000);
    EXPECT_EQ(sizes.kinds[I], 0);  // a JAN module, below ITF-14's least
    EXPECT_EQ(sizes.kinds[E], 0);
    EXPECT_EQ(sizes.pages[M], 0);
    EXPECT_EQ(sizes.pages[B], 264'000);
}

TEST(Gs1Sizes, AValueOfTheWrongTypeIsKeptAsTheFirstFailureWhileTheReadGoesOn) {
    FakeStoreData data;
    data.values["igs1module"] = "1016000";
    data.wrongType = {"jgs1module", "bgs1module"};
    FakeOptionStore store(data);
    std::optional<PlatformError> failure;
    const Gs1Sizes sizes = ReadGs1Sizes(store, failure);
    EXPECT_EQ(sizes.kinds[I], 1'016'000);
    EXPECT_EQ(sizes.kinds[J], 0);
    ASSERT_TRUE(failure);
    EXPECT_STREQ(failure->what(), "'JGs1Module' のデータ型が不正です");
}

TEST(Gs1Sizes, TheCloseWritesAsTheStartUpModeAsks) {
    Gs1Sizes current;
    current.kinds[J] = 330'000;
    current.pages[M] = 297'000;
    struct Case {
        StartupFlags flags;
        bool written;
        std::int32_t jan13;
    };
    const Case cases[] = {
        {{.PosWrite = false, .RegWrite = false, .LastWrite = true}, true, 330'000},
        {{.PosWrite = false, .RegWrite = true, .LastWrite = false}, false, 0},
        {{.PosWrite = false, .RegWrite = false, .LastWrite = false}, true, 0},
    };
    for (const Case& c : cases) {
        FakeStoreData data;
        FakeOptionStore store(data);
        WriteCloseGs1Sizes(store, c.flags, current);
        EXPECT_EQ(data.writes.size(), c.written ? 6u : 0u);
        EXPECT_EQ(data.text("JGs1Module"), c.written ? QString::number(c.jan13) : QString());
    }
}

}  // namespace
}  // namespace zelba
