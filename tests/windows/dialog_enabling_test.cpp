// The settings dialog's enabling rules.
#include "windows/dialog_fixture.h"

namespace zelba {
namespace {

// --- enabling rules ---------------------------------------------------------------------

struct JanLook {
    bool noTextTicked;
    bool noTextEnabled;
    bool headEnabled;
    bool textSizeGreyed;
    bool gapGreyed;
};

TEST_F(SettingsDialog, JanEnablingRulesFollowLayoutAndNoText) {
    dialog->show();
    for (const char* k : {"J", "S"}) {
        const QString p = QString::fromLatin1(k);
        const auto look = [&] {
            return JanLook{button(p + "Check1")->isChecked(), button(p + "Check1")->isEnabled(),
                           button(p + "Check2")->isEnabled(), edit(p + "Edit7")->isGreyed(),
                           edit(p + "Edit8")->isGreyed()};
        };
        const auto expect = [&](JanLook want, const char* step) {
            const JanLook got = look();
            EXPECT_EQ(got.noTextTicked, want.noTextTicked) << k << " " << step;
            EXPECT_EQ(got.noTextEnabled, want.noTextEnabled) << k << " " << step;
            EXPECT_EQ(got.headEnabled, want.headEnabled) << k << " " << step;
            EXPECT_EQ(got.textSizeGreyed, want.textSizeGreyed) << k << " " << step;
            EXPECT_EQ(got.gapGreyed, want.gapGreyed) << k << " " << step;
            // A greyed edit's spinner is disabled with it.
            EXPECT_EQ(in(p + "UpDown5")->isEnabled(), !want.textSizeGreyed) << k << " " << step;
            EXPECT_EQ(in(p + "UpDown6")->isEnabled(), !want.gapGreyed) << k << " " << step;
        };
        expect({false, false, false, true, true}, "standard");
        button(p + "Radio2")->click();
        expect({false, true, true, false, false}, "aligned");
        button(p + "Check1")->click();
        expect({true, true, false, true, true}, "aligned, no text");
        button(p + "Radio1")->click();
        expect({false, false, false, true, true}, "back to standard clears no text");
    }
}

TEST_F(SettingsDialog, ItfEnablingRulesFollowFrameAndNoText) {
    dialog->show();
    for (const char* k : {"I", "E"}) {
        const QString p = QString::fromLatin1(k);
        EXPECT_FALSE(edit(p + "Edit4")->isGreyed()) << k;
        button(p + "Check1")->click();  // frame off
        EXPECT_TRUE(edit(p + "Edit4")->isGreyed()) << k;
        EXPECT_FALSE(in(p + "UpDown1")->isEnabled()) << k;
        EXPECT_FALSE(edit(p + "Edit5")->isGreyed()) << k << ": the inner margin stays open";
        button(p + "Check2")->click();  // no text
        EXPECT_TRUE(edit(p + "Edit7")->isGreyed()) << k;
        EXPECT_TRUE(edit(p + "Edit8")->isGreyed()) << k;
        button(p + "Check2")->click();
        button(p + "Check1")->click();
        EXPECT_FALSE(edit(p + "Edit4")->isGreyed()) << k;
        EXPECT_FALSE(edit(p + "Edit7")->isGreyed()) << k;
        EXPECT_FALSE(edit(p + "Edit8")->isGreyed()) << k;
    }
}

}  // namespace
}  // namespace zelba
