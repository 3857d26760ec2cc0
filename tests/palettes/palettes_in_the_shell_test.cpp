// What the shell asks of the palettes: Go resets the note tools and the
// letter palette's mode; the terminology menu and the lesson list give the
// intervals palette its pictures.
#include "palettes/letter_palette.h"
#include "palettes/palette_fixture.h"
#include "players/player_file.h"
#include "shell/settings_menu.h"
#include "shell/exercise_cycle.h"
#include "shell/lesson_list.h"
#include "theory/data_files.h"

namespace palettes_in_the_shell_test {

using namespace tq;
using tqtest::PaletteFixture;

namespace {

struct ShellPalettes : PaletteFixture {
    void Go() {
        tqtest::Fakes().modal.AnswerMessage(vbYes);  // practice mode: skip ahead
        cmdGo_Click(frm);
    }
};

std::vector<int> QualityImages(PaletteToolbar& t) {
    std::vector<int> r;
    for (int n = 3; n <= 7; ++n) r.push_back(t.Button(n).Image);
    return r;
}

// The letter palette left in minor, as its Minor button leaves it.
void LeaveInMinor(frmTonquill& frm) {
    frmFloatingToolbar& letters = LetterPalette(frm);
    letters.Toolbar()->SetValue(frmFloatingToolbar::kMajorButton, tbrUnpressed);
    letters.Toolbar()->SetValue(frmFloatingToolbar::kMinorButton, tbrPressed);
    letters.SetfMajor(false);
    frm.ChordSymbol(0).ScaleMode = 1;
}

}  // namespace

TEST_F(ShellPalettes, GoStartsWithTheNoteToolsReleasedAndAShownLetterPaletteInMajor) {
    Enter(9);  // letter names and accidentals
    ASSERT_TRUE(PaletteShown(frm, PaletteId::LetterNames));
    LeaveInMinor(frm);
    PressButton(frm, PaletteId::Notes, 5);
    PressButton(frm, PaletteId::Notes, 13);
    Go();
    EXPECT_EQ(Pressed(PaletteId::LetterNames), std::vector<int>{11});
    EXPECT_TRUE(LetterPalette(frm).Major());
    EXPECT_EQ(frm.ChordSymbol(0).ScaleMode, 0);
    EXPECT_TRUE(Pressed(PaletteId::Notes).empty());
    EXPECT_FALSE(PaletteShown(frm, PaletteId::Notes));  // released, not shown

    // A letter palette that is not shown keeps its mode.
    Enter(5);
    LeaveInMinor(frm);
    Go();
    EXPECT_FALSE(LetterPalette(frm).Major());
    EXPECT_EQ(frm.ChordSymbol(0).ScaleMode, 1);
    // Nor one whose mode buttons the lesson hides.
    Enter(1);
    ASSERT_TRUE(PaletteShown(frm, PaletteId::LetterNames));
    LeaveInMinor(frm);
    Go();
    EXPECT_FALSE(LetterPalette(frm).Major());
    tqtest::FlushDeletes();
}

TEST_F(ShellPalettes, ATerminologyChangeRepaintsTheIntervalsPalette) {
    ASSERT_TRUE(WriteEncodedFile(PlayerFilePath(), "begin\r\nname=Ann\r\nend\r\n"));
    Enter(37);
    ASSERT_TRUE(PaletteShown(frm, PaletteId::Intervals));
    EXPECT_EQ(QualityImages(Tbr(PaletteId::Intervals)), (std::vector<int>{10, 11, 12, 13, 14}));
    mnuIntervalTerm_Click(frm, 2);
    EXPECT_EQ(QualityImages(Tbr(PaletteId::Intervals)), (std::vector<int>{15, 16, 17, 18, 14}));
    EXPECT_TRUE(PaletteShown(frm, PaletteId::Intervals));
    mnuIntervalTerm_Click(frm, 3);
    EXPECT_EQ(QualityImages(Tbr(PaletteId::Intervals)), (std::vector<int>{19, 20, 21, 22, 23}));
    tqtest::FlushDeletes();
}

TEST_F(ShellPalettes, TheLessonListGivesTheIntervalsPaletteThePlayersTerminology) {
    ASSERT_TRUE(WriteEncodedFile(PlayerFilePath(), "begin\r\nname=Ann\r\ninterval=3\r\nend\r\n"));
    Enter(0);
    ASSERT_EQ(g.nIntervalTerm, 3);
    const PaletteWindow* p = ExistingPalette(PaletteId::Intervals);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(QualityImages(*p->Toolbar()), (std::vector<int>{19, 20, 21, 22, 23}));
    tqtest::FlushDeletes();
}

}  // namespace palettes_in_the_shell_test
