// Lesson 8's answers placed at once by the note and rest palettes, and
// CreateWholeNote's choice of anchor and element.
#include "palettes/note_palettes.h"
#include "palettes/palette_fixture.h"

namespace note_palettes_test {

using namespace tq;
using tqtest::PaletteFixture;

namespace {

constexpr int kColumn = 2;

// A test lesson at lesson 8: three answer boxes, the second holding a note.
struct Lesson8 : PaletteFixture {
    Lesson8() {
        g.nLesson = 8;
        const double lefts[] = {0, 1000, 3000, 5000};
        for (int i = 1; i <= 3; ++i) {
            Shape& box = frm.shpRect.Load(i);
            box.Left = lefts[i];
            box.Top = 900 + 15 * i;
        }
        Note& given = frm.NoteSymbol2.Load(1);
        given.Left = 3000 + 180;
        given.Top = frm.shpRect(2).Top;
        g.SymbolInUse(1, kColumn) = true;
    }
    ~Lesson8() override { tqtest::FlushDeletes(); }
};

}  // namespace

TEST_F(Lesson8, RestAndNoteValuesFillTheFreeBoxesAndPressNothing) {
    Click(PaletteId::Rests, "Quarter");
    ASSERT_TRUE(frm.NoteSymbol2.IsLoaded(2));
    const Note& rest = frm.NoteSymbol2(2);
    EXPECT_DOUBLE_EQ(rest.Left, 1000 + 180);
    EXPECT_DOUBLE_EQ(rest.Top, frm.shpRect(1).Top);
    EXPECT_TRUE(rest.rest);
    EXPECT_EQ(rest.Note, 2);
    EXPECT_EQ(rest.NoteTop, -22);
    EXPECT_TRUE(rest.Visible);
    EXPECT_TRUE(g.SymbolInUse(2, kColumn));
    EXPECT_TRUE(Pressed(PaletteId::Rests).empty());

    Click(PaletteId::Notes, "Eighth");  // the next click takes box 3
    ASSERT_TRUE(frm.NoteSymbol2.IsLoaded(3));
    const Note& note = frm.NoteSymbol2(3);
    EXPECT_DOUBLE_EQ(note.Left, 5000 + 180);
    EXPECT_DOUBLE_EQ(note.Top, frm.shpRect(3).Top);
    EXPECT_FALSE(note.rest);
    EXPECT_EQ(note.Note, 3);
    EXPECT_EQ(note.StemLength, -15);
    EXPECT_TRUE(Pressed(PaletteId::Notes).empty());

    // Every box holds an answer: nothing more is added.
    Click(PaletteId::Notes, "Half");
    Click(PaletteId::Rests, "Whole");
    EXPECT_EQ(frm.NoteSymbol2.UBound(), 3);
    EXPECT_FALSE(g.SymbolInUse(4, kColumn));

    // Erasing an answer frees its box for the next click.
    frm.NoteSymbol2.Unload(2);
    g.SymbolInUse(2, kColumn) = false;
    Click(PaletteId::Rests, "SixtyFourth");
    ASSERT_TRUE(frm.NoteSymbol2.IsLoaded(2));
    EXPECT_EQ(frm.NoteSymbol2(2).Note, 6);
    EXPECT_DOUBLE_EQ(frm.NoteSymbol2(2).Left, 1000 + 180);
}

TEST_F(Lesson8, ThirtySecondsAndDotsAreToolsEvenHere) {
    Click(PaletteId::Notes, "ThirtySecondth");
    EXPECT_EQ(Pressed(PaletteId::Notes), std::vector<int>{8});
    Click(PaletteId::Rests, "Dot");
    EXPECT_EQ(Pressed(PaletteId::Rests), std::vector<int>{11});
    EXPECT_EQ(frm.NoteSymbol2.UBound(), 1);  // nothing created
}

TEST_F(Lesson8, EveryAnchorTakenCreatesNothing) {
    Note& second = frm.NoteSymbol2.Load(2);
    second.Left = 1000 + 180;
    second.Top = frm.shpRect(1).Top;
    Note& third = frm.NoteSymbol2.Load(3);
    third.Left = 5000 + 180;
    third.Top = frm.shpRect(3).Top;
    g.SymbolInUse(2, kColumn) = true;
    g.SymbolInUse(3, kColumn) = true;
    frm.NoteSymbol2(0).Note = 1;
    const double templateLeft = frm.NoteSymbol2(0).Left;
    int index = 5;
    EXPECT_EQ(CreateWholeNote(index, frm.shpRect, frm.NoteSymbol2, 10, 180), nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(frm.NoteSymbol2.UBound(), 3);
    EXPECT_FALSE(g.SymbolInUse(4, kColumn));
    EXPECT_DOUBLE_EQ(frm.NoteSymbol2(0).Left, templateLeft);  // the template is left alone
    EXPECT_FALSE(frm.NoteSymbol2(0).Visible);
}

TEST_F(PaletteFixture, CreateWholeNoteChoosesItsAnchorByLesson) {
    frm.lblLetter.Load(1).Left = 500;
    frm.lblLetter.Load(2).Left = 900;
    frm.lblLetter(2).Top = 40;
    Note& there = frm.NoteSymbol.Load(1);
    there.Left = 680;
    there.Top = 999;
    g.SymbolInUse(1, kColumn) = true;
    frm.NoteSymbol.Load(2);  // loaded but not in use: no free index

    // Above lesson 8 every note goes to the first anchor.
    g.nLesson = 50;
    int index = 0;
    Note* n = CreateWholeNote(index, frm.lblLetter, frm.NoteSymbol, 10, 180);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(index, 3);
    EXPECT_DOUBLE_EQ(n->Left, 680);
    EXPECT_TRUE(g.SymbolInUse(3, kColumn));
    EXPECT_TRUE(n->Enabled);

    // Below lesson 8 a note at the anchor's Left takes it, whatever its Top.
    g.nLesson = 2;
    n = CreateWholeNote(index, frm.lblLetter, frm.NoteSymbol, 10, 180);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(index, 4);
    EXPECT_DOUBLE_EQ(n->Left, 1080);
    EXPECT_DOUBLE_EQ(n->Top, frm.NoteSymbol(0).Top);  // only lesson 8 takes the anchor's Top

    // With the note array at its bound and both anchor indexes in use,
    // nothing is added.
    g.SymbolInUse(2, kColumn) = true;
    EXPECT_EQ(CreateWholeNote(index, frm.lblLetter, frm.NoteSymbol, 4, 180), nullptr);
    EXPECT_EQ(index, 0);

    // Without anchors nothing is created and the index is left as it was.
    frm.lblLetter.UnloadAll();
    index = 7;
    EXPECT_EQ(CreateWholeNote(index, frm.lblLetter, frm.NoteSymbol, 10, 180), nullptr);
    EXPECT_EQ(index, 7);
    tqtest::FlushDeletes();
}

}  // namespace note_palettes_test
