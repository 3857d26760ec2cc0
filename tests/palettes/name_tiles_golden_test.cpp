// What the name palettes put on the lesson frame, as the student sees it:
// the seven letter tiles on their lines, key names in major and minor with
// sharps and flats made on the canvas, and degree numerals.
#include <QImage>
#include <initializer_list>
#include <gtest/gtest.h>

#include "canvas/key_name_tiles.h"
#include "common/state.h"
#include "palettes/answer_keys.h"
#include "palettes/palette_fixture.h"
#include "support/golden.h"

namespace name_tiles_golden_test {

using namespace tq;

namespace {

using NameTilesPicture = tqtest::PaletteFixture;

void ShowLine(ControlArray<Line>& lines, int i, double x1, double x2, double y) {
    Line& l = lines.Load(i);
    l.SetEnds(x1, y, x2, y);
    l.Visible = true;
}

TEST_F(NameTilesPicture, LettersKeyNamesAndNumeralsOnTheirLines) {
    // Letters, lesson 3: one line under each of seven notes.
    g.nLesson = 3;
    Label& letter = frm.lblLetter(0);
    letter.AutoSize = false;
    letter.Width = 450;
    letter.Height = 450;
    letter.BorderStyle = 1;
    letter.Alignment = vbCenter;
    for (int i = 1; i <= 7; ++i) {
        frm.NoteSymbol.Load(i);
        ShowLine(frm.LineBase, i, 300 + 600 * (i - 1), 750 + 600 * (i - 1), 900);
    }
    for (const char* key : {"LetterC", "LetterD", "LetterE", "LetterF", "LetterG", "LetterA", "LetterB"})
        Click(PaletteId::LetterNames, key);

    // Key names, lesson 67: C major, A minor, then F and B major and C and E
    // minor made sharp or flat with the accidental palette.
    g.nLesson = 67;
    MusicKey& name = frm.ChordSymbol(0);
    name.Width = 1300;
    name.Height = 285;
    name.KeyOption = true;
    for (int i = 1; i <= 6; ++i) ShowLine(frm.lnLeger, i, 300 + 1400 * (i - 1), 1500 + 1400 * (i - 1), 1700);
    const struct {
        const char* mode;
        const char* letter;
        int tool;  // accidental palette button; 0 none
    } names[] = {{"Major", "LetterC", 0}, {"Minor", "LetterA", 0}, {"Major", "LetterF", 3},
                 {"Major", "LetterB", 4}, {"Minor", "LetterC", 3}, {"Minor", "LetterE", 4}};
    int k = 0;
    for (const auto& n : names) {
        Click(PaletteId::LetterNames, n.mode);
        Click(PaletteId::LetterNames, n.letter);
        ++k;
        if (!n.tool) continue;
        PressButton(frm, PaletteId::Accidentals, n.tool);
        ChordSymbol_MouseDown(frm, k, 10, 10);
        ChordSymbol_MouseUp(frm, k, 10, 10);
        ReleaseAllButtons(frm, PaletteId::Accidentals);
    }

    // Degree numerals.
    frm.ChordRoman(0).DisplayStyle = 1;
    frm.ChordRoman(0).Width = 600;
    frm.ChordRoman(0).Height = 315;
    for (int i = 1; i <= 7; ++i) ShowLine(frm.lnThird, i, 300 + 700 * (i - 1), 800 + 700 * (i - 1), 2400);
    for (int degree = 1; degree <= 7; ++degree) AddDegreeNumeral(frm.ChordRoman, frm.lnThird, degree, 4);

    ASSERT_EQ(frm.lblLetter.UBound(), 7);
    ASSERT_EQ(frm.ChordSymbol.UBound(), 6);
    ASSERT_EQ(frm.ChordRoman.UBound(), 7);
    // The lesson list screen shares the frame; a lesson hides it.
    for (Control* c : std::initializer_list<Control*>{frm.lvwLesson, frm.lblPlayer, frm.lblPlayerName, frm.cmdStart,
                                                      frm.cmdHelp, frm.fraLevels})
        c->Visible = false;
    QImage img(8700 / 15, 2700 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    tqtest::ExpectMatchesGolden(img, "palettes/golden", "name_tiles");
}

}  // namespace

}  // namespace name_tiles_golden_test
