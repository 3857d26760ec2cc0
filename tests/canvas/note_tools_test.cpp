// The palette tools on a pressed note: accidentals, values, dots, numerals,
// slurs, the Eraser, and the gap an erased note leaves.
#include "canvas/adding_symbols.h"
#include "canvas/note_canvas_fixture.h"
#include "canvas/note_tools.h"
#include "common/values.h"
#include "symbols/beam_music.h"

namespace note_tools_test {

using namespace tq;
using tqtest::NoteCanvas;

namespace {

using P = PaletteId;

// These tests call ApplyPaletteToNote directly, without the mouse handlers, so a test chooses the
// options itself instead of taking what a press in the lesson would pass.
class NoteTools : public NoteCanvas {
protected:
    NoteTools() { g.nLesson = 13; }
    void Apply(int i, const NoteToolOptions& o = {}) {
        // The point given is the centre of the note's head, in the note's own coordinates, as a
        // press on the head would report it.
        ApplyPaletteToNote(frm, i, HeadX(frm.NoteSymbol(i)), kHeadY, frm.StaffLines, frm.NoteSymbol, o);
    }
    // Quarters on staff 2 from Left 2000, 450 apart, ending 2048 apart.
    std::vector<int> Quarters(int n, int staff = 2) {
        std::vector<int> r;
        // RhythmicOffset holds the end of a note, not its start. The quarters therefore end at
        // 2048, 4096, 6144 and so on.
        for (int k = 0; k < n; ++k) r.push_back(PutNote(staff, 2000 + 450 * k, 4, 2, 2048 * (k + 1)));
        return r;
    }
    // A control belongs to a staff by its Tag, which is text, so the staff number is turned into a
    // string before the search.
    template <class T>
    static int CountOn(const ControlArray<T>& arr, int column, int staff) {
        return static_cast<int>(OnStaff(arr, column, QString::number(staff)).size());
    }
};

TEST_F(NoteTools, AnAccidentalToolWritesItsCodeAndNothingElse) {
    const std::pair<const char*, int> tools[] = {{"Sharp", 1},        {"Flat", 2},          {"Natural", 5},
                                                 {"Double Sharp", 4}, {"Double Flat", 3},   {"Natural Sharp", 6},
                                                 {"Natural Flat", 7}};
    // The second quarter is used because its end, 4096, is not the length of one note; a tool that
    // reset the end to the note's own value would be noticed.
    const int i = Quarters(2)[1];
    Note& n = frm.NoteSymbol(i);
    for (const auto& [key, code] : tools) {
        SCOPED_TRACE(key);
        Tool(P::Accidentals, key);
        Apply(i);
        // The seven tools follow each other on one note, so each code has to overwrite the last,
        // while value, end, dots, stem and place keep their first values.
        EXPECT_EQ(n.AccidentalName, code);
        EXPECT_EQ(n.Note, 2);
        EXPECT_EQ(n.RhythmicOffset, 4096);
        EXPECT_EQ(n.DotsNumberOf, 0);
        EXPECT_EQ(n.StemDirection, -1);
        EXPECT_EQ(n.Left, 2450);
        EXPECT_FALSE(g.fMouseIsDown) << "an accidental starts no drag";
    }
}

TEST_F(NoteTools, AValueChangeMovesOnlyTheNotesOwnEnd) {
    const std::vector<int> q = Quarters(4);
    Tool(P::Notes, "Half");
    Apply(q[2]);  // the quarter ending at 6144
    EXPECT_EQ(frm.NoteSymbol(q[2]).Note, 1);
    // The note begins at 4096, and a half is 4096 long, so its end moves to 8192. That is also
    // where the next quarter ends: the change lets the two overlap and does not push later notes
    // on.
    EXPECT_EQ(frm.NoteSymbol(q[2]).RhythmicOffset, 8192);
    EXPECT_EQ(frm.NoteSymbol(q[1]).RhythmicOffset, 4096);
    EXPECT_EQ(frm.NoteSymbol(q[3]).RhythmicOffset, 8192) << "later notes keep their ends";
    EXPECT_TRUE(g.fMouseIsDown) << "the note is picked up";
}

TEST_F(NoteTools, ADotAddsHalfTheValueOnceAndOnlyWhereDotsCount) {
    const int i = Quarters(2)[1];
    Tool(P::Notes, "Dot");
    Apply(i);
    // The quarter's 2048 gives a dot worth 1024, so the end goes from 4096 to 5120. The second
    // press must leave both the end and the count of dots alone.
    EXPECT_EQ(frm.NoteSymbol(i).RhythmicOffset, 5120);
    EXPECT_EQ(frm.NoteSymbol(i).DotsNumberOf, 1);
    Apply(i);
    EXPECT_EQ(frm.NoteSymbol(i).RhythmicOffset, 5120) << "a second dot changes nothing";
    EXPECT_EQ(frm.NoteSymbol(i).DotsNumberOf, 1);

    const int j = PutNote(3, 2000, 4, 2, 4096);
    // Without fDotShift the dot is still written on the note, but its end stays where it was.
    Apply(j, {.fDotShift = false});
    EXPECT_EQ(frm.NoteSymbol(j).RhythmicOffset, 4096);
    EXPECT_EQ(frm.NoteSymbol(j).DotsNumberOf, 1);
}

TEST_F(NoteTools, StemToolsLeaveABeamedNotesStemToItsBeam) {
    const int free = PutNote(2, 2000, 4);
    const int beamed = PutNote(2, 2450, 4);
    // HideFlags stands for a beam here, though no beam is loaded: the flag alone must keep the
    // stem tools off the note.
    frm.NoteSymbol(beamed).HideFlags = true;
    Tool(P::Notes, "DownNote");
    Apply(free);
    Apply(beamed);
    // A StemDirection of 0 is down and -1 is up. Both notes started at -1, so only the free one
    // has changed.
    EXPECT_EQ(frm.NoteSymbol(free).StemDirection, 0);
    EXPECT_EQ(frm.NoteSymbol(beamed).StemDirection, -1);
    Tool(P::Notes, "UpNote");
    Apply(free);
    EXPECT_EQ(frm.NoteSymbol(free).StemDirection, -1);
}

TEST_F(NoteTools, WithNeitherNotesNorAccidentalsShownOnlyAnyPaletteApplies) {
    const int i = Quarters(1)[0];
    // PressButton presses the button but does not show its palette, unlike Tool in the other
    // tests. A pressed button on a hidden palette must count for nothing by default.
    PressButton(frm, P::Accidentals, 3);  // Sharp pressed on the hidden palette
    Apply(i);
    EXPECT_EQ(frm.NoteSymbol(i).AccidentalName, 0);
    EXPECT_FALSE(g.fMouseIsDown);
    // The template is tried with fAnyPalette set, so that its refusal comes from index 0 and not
    // from the hidden palette.
    ApplyPaletteToNote(frm, 0, 0, 0, frm.StaffLines, frm.NoteSymbol, {.fAnyPalette = true});
    EXPECT_EQ(frm.NoteSymbol(0).AccidentalName, 0) << "the template takes no tool";
    Apply(i, {.fAnyPalette = true});
    EXPECT_EQ(frm.NoteSymbol(i).AccidentalName, 1);
}

TEST_F(NoteTools, TheEraserTakesTheAccidentalFirstThenTheNoteAndTheGapCloses) {
    const std::vector<int> q = Quarters(3);
    // This note has the same Left and the same end as the third quarter on staff 2. If the gap
    // were closed without regard to the staff, it would move too.
    const int other = PutNote(3, 2900, 4, 2, 6144);
    frm.NoteSymbol(q[1]).AccidentalName = 1;
    Tool(P::Notes, "Eraser");
    ASSERT_TRUE(frm.EraserMode());
    const NoteToolOptions closing{.fCloseGap = true};
    Apply(q[1], closing);
    ASSERT_TRUE(frm.NoteSymbol.IsLoaded(q[1]));
    EXPECT_EQ(frm.NoteSymbol(q[1]).AccidentalName, 0);
    Apply(q[1], closing);
    EXPECT_FALSE(frm.NoteSymbol.IsLoaded(q[1]));
    // Unloading the control and freeing its slot are separate steps. A slot still marked as used
    // would keep the index from being given out again.
    EXPECT_FALSE(g.SymbolInUse(q[1], kNoteColumn));
    // The third quarter takes over the place and the end of the erased one: 2900 becomes 2450 and
    // 6144 becomes 4096.
    EXPECT_EQ(frm.NoteSymbol(q[2]).Left, 2450);
    EXPECT_EQ(frm.NoteSymbol(q[2]).RhythmicOffset, 4096);
    EXPECT_EQ(frm.NoteSymbol(q[0]).Left, 2000);
    EXPECT_EQ(frm.NoteSymbol(other).Left, 2900) << "another staff stays";
    EXPECT_EQ(frm.FramePointer(), frmTonquill::kPointerEraser);

    // With no note after it there is no distance to close by, and the first quarter must keep both
    // its place and its end.
    Apply(q[2], closing);  // the last note: nothing follows it
    EXPECT_EQ(frm.NoteSymbol(q[0]).Left, 2000);
    EXPECT_EQ(frm.NoteSymbol(q[0]).RhythmicOffset, 2048);
}

TEST_F(NoteTools, TheGapIsRoundedUpTo15TwipsAndClosesOnAStaffOfMoreThan120Notes) {
    // 130 sixteenths whose indexes run right to left, 100 twips apart.
    constexpr int kNotes = 130;
    std::vector<int> idx(kNotes);
    // Position p from the left is kNotes - 1 - k, so the leftmost note has the last index. The
    // notes that must move have lower indexes than the erased one, and code that took index order
    // for reading order would fail. The note at p = 2 stands 7 twips off the grid.
    for (int k = 0; k < kNotes; ++k) idx[k] = PutNote(2, 2000 + 100.0 * (kNotes - 1 - k) + (k == kNotes - 3 ? 7 : 0), 4, 4);
    // The note at position p from the left ends at 512 (p + 1).
    for (int k = 0; k < kNotes; ++k) frm.NoteSymbol(idx[k]).RhythmicOffset = 512 * (kNotes - k);
    const int erased = idx[kNotes - 2];  // the second from the left, at 2100
    Tool(P::Notes, "Eraser");
    Apply(erased, {.fCloseGap = true});
    ASSERT_FALSE(frm.NoteSymbol.IsLoaded(erased));
    // The next note stands at 2207: 107 twips, rounded up to 120.
    for (int k = 0; k < kNotes - 2; ++k) {
        const Note& n = frm.NoteSymbol(idx[k]);
        const int p = kNotes - 1 - k;
        SCOPED_TRACE(p);
        // Each later note moves by the same 120, not by its own distance: the one at 2207 goes to
        // 2087 and the one at 2300 to 2180.
        EXPECT_EQ(n.Left, 2000 + 100.0 * p + (k == kNotes - 3 ? 7 : 0) - 120);
        // The ends come down by the erased sixteenth's 512, from 512 (p + 1) to 512 p.
        EXPECT_EQ(n.RhythmicOffset, 512 * p);
    }
    EXPECT_EQ(frm.NoteSymbol(idx[kNotes - 1]).Left, 2000);
}

TEST_F(NoteTools, NumeralsUnderNotesKeepToTheirLimitPerStaff) {
    struct Case {
        int lesson;
        int limit;
        // Below the template's Top: as far as the first staff of the row
        // below staff 1 (the fixture's staves stand 2000 apart).
        double rowOfStaff3;
        double rowOfStaff4;
    };
    // Staves stand 2000 apart, so 4000 means a row that begins at staff 3 and 6000 one that begins
    // at staff 4. In lesson 17 both staves share a row, while in lesson 18 staff 4 begins its own.
    for (const Case& c : {Case{17, 3, 4000, 4000}, Case{18, 5, 4000, 6000}}) {
        SCOPED_TRACE(c.lesson);
        ClearAdded();
        for (int i = frm.ChordRoman.UBound(); i >= 1; --i) frm.ChordRoman.Unload(i);
        // The numerals were unloaded above, and their slots are now cleared to match, so that the
        // second case starts with an empty column and its counts are its own.
        g.SymbolInUse.ClearColumn(kRomanColumn);
        g.nLesson = c.lesson;
        // The numerals' rows stand below the notes, which keep clear of them.
        frm.ChordRoman(0).Top = 6000;
        ShowOnly(P::Notes);
        PressTool(P::Roman, 7);  // V
        const NoteToolOptions o = NoteToolOptionsFor(frm, c.lesson);
        // The numeral on staff 4 is made first, so it comes first in the list of used indexes. The
        // checks below find it at [0] and the first one of staff 3 at [1].
        const int other = PutNote(4, 2000, 4);
        Apply(other, o);
        // The loop runs once more than the limit allows, so the last numeral has to be refused.
        // The one already on staff 4 must not count towards staff 3.
        for (int k = 0; k <= c.limit; ++k) Apply(PutNote(3, 2000 + 450 * k, 4), o);
        EXPECT_EQ(CountOn(frm.ChordRoman, kRomanColumn, 3), c.limit);
        EXPECT_EQ(CountOn(frm.ChordRoman, kRomanColumn, 4), 1);
        const int first = InUseIndexes(frm.ChordRoman, kRomanColumn)[1];
        EXPECT_EQ(frm.ChordRoman(first).RomanNumber, 5);
        EXPECT_EQ(frm.ChordRoman(first).Left, 2000 + 140);
        EXPECT_EQ(frm.ChordRoman(first).Top, 6000 + c.rowOfStaff3);
        EXPECT_EQ(frm.ChordRoman(InUseIndexes(frm.ChordRoman, kRomanColumn)[0]).Top, 6000 + c.rowOfStaff4);
        EXPECT_FALSE(g.fMouseIsDown) << "a numeral starts no drag";
    }
    // Numerals other than I and V add nothing: the press picks the note up.
    ReleaseButton(frm, P::Roman, 7);
    // With II pressed the press falls through to the usual handling of a note, which picks it up,
    // whereas an added numeral ends the press without a drag.
    PressTool(P::Roman, 4);  // II
    const int n = PutNote(5, 2000, 4);
    Apply(n, NoteToolOptionsFor(frm, 18));
    EXPECT_EQ(CountOn(frm.ChordRoman, kRomanColumn, 5), 0);
    EXPECT_TRUE(g.fMouseIsDown);
}

TEST_F(NoteTools, ANumeralBesideAClosedNotePaletteIsTheTemplates) {
    // The template gets a number that differs from the pressed button I, so the 4 found at the end
    // can only have been copied from the template.
    frm.ChordRoman(0).RomanNumber = 4;
    ShowOnly(P::Accidentals);
    PressTool(P::Roman, 3);  // I
    const int i = PutNote(2, 2000, 4);
    Apply(i, NoteToolOptionsFor(frm, 24));
    ASSERT_EQ(CountOn(frm.ChordRoman, kRomanColumn, 2), 1);
    EXPECT_EQ(frm.ChordRoman(InUseIndexes(frm.ChordRoman, kRomanColumn)[0]).RomanNumber, 4);
}

TEST_F(NoteTools, ASlurFromALateNoteLies75TwipsLower) {
    // A new slur's Top is the template's Top plus the note's Top and a fixed offset. A template
    // Top other than zero makes sure that this part is added.
    frm.PhraseMark(0).Top = 100;
    // Equal Tops: the first ends at 7 quarters, the second at 8.
    const int early = PutNote(2, 2000, 4, 2, 7 * 2048);
    const int late = PutNote(2, 5000, 4, 2, 8 * 2048);
    const double top = frm.NoteSymbol(early).Top;
    struct Case {
        bool above;
        double early, late;
    };
    // The pairs differ by 75 twips, one step: 855 against 780 above the note, and 495 against 420
    // below it.
    for (const Case& c : {Case{true, 100 + top - 855, 100 + top - 780}, Case{false, 100 + top - 495, 100 + top - 420}}) {
        const int a = AddSlur(frm, c.above, 2, frm.StaffLines, frm.NoteSymbol(early), frm.PhraseMark, 9);
        const int b = AddSlur(frm, c.above, 2, frm.StaffLines, frm.NoteSymbol(late), frm.PhraseMark, 9);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(frm.PhraseMark(a).Top, c.early);
        EXPECT_EQ(frm.PhraseMark(b).Top, c.late);
        EXPECT_EQ(frm.PhraseMark(a).CurveDirection, c.above ? -1 : 0);
        // NoteLeft counts in units of 15 twips. A head at 17 gives 2000 + 255 + 55 = 2310.
        EXPECT_EQ(frm.PhraseMark(a).Left, 2000 + 15 * 17 + 55);
        EXPECT_EQ(frm.PhraseMark(a).Tag.v(), "2");
    }
    // Two passes with two slurs each have put four on staff 2, so a limit of 4 refuses the fifth
    // and the call returns 0.
    EXPECT_EQ(AddSlur(frm, true, 2, frm.StaffLines, frm.NoteSymbol(late), frm.PhraseMark, 4), 0) << "the limit";
}

// A slur from a note to the next one, whose sign its end comes onto, moves
// away from the heads until it clears the sign's ink; a slur clear of every
// sign stays where it was put. Where it starts, which grading reads, stays.
TEST_F(NoteTools, ASlurKeepsClearOfTheAccidentalsItReaches) {
    frm.PhraseMark(0).Top = 100;
    frm.PhraseMark(0).Width = 450;  // one note to the next, as the scale lessons space them
    struct Case {
        bool above;
        int from, to;  // steps
        int accidental;
    };
    int staff = 1;
    for (const Case c : {Case{true, 8, 7, accSharp}, Case{true, 6, 5, accFlat}, Case{false, 2, 3, accSharp},
                         Case{false, 4, 3, accNatural}, Case{true, 8, 7, accNone}, Case{false, 2, 3, accNone}}) {
        SCOPED_TRACE(testing::Message() << (c.above ? "above" : "below") << " from step " << c.from << " to "
                                        << c.to << ", sign " << c.accidental);
        // Each case gets a staff of its own, from 2 to 7, so the slurs and signs of earlier cases
        // cannot push this one aside or use up its limit.
        ++staff;
        const int a = PutNote(staff, 2000, c.from, 0);
        const int b = PutNote(staff, 2450, c.to, 0);
        frm.NoteSymbol(b).AccidentalName = c.accidental;
        const int s = AddSlur(frm, c.above, staff, frm.StaffLines, frm.NoteSymbol(a), frm.PhraseMark, 9);
        ASSERT_NE(s, 0);
        const Phrase& slur = frm.PhraseMark(s);
        // This is where the slur would lie if nothing were in its way: the template's 100, the
        // note's Top and the offset for its side.
        const double put = 100 + frm.NoteSymbol(a).Top + (c.above ? -855 : -495);
        for (const QRectF& sign : frm.NoteSymbol(b).AccidentalRects()) EXPECT_FALSE(slur.Ink().intersects(sign));
        if (c.accidental == accNone) {
            EXPECT_EQ(slur.Top, put);
        } else {
            // Equality is allowed, because a slur that already clears the sign need not move. What
            // is ruled out is a move towards the heads.
            EXPECT_TRUE(c.above ? slur.Top <= put : slur.Top >= put) << "away from the heads";
        }
        // The slur gives way up or down only, so its left end and its width are the same with a
        // sign as without one.
        EXPECT_EQ(slur.Left, 2000 + 15 * frm.NoteSymbol(a).NoteLeft + 55);
        EXPECT_EQ(slur.Width, 450);
    }
}

TEST_F(NoteTools, APhraseMarkBecomesTheCurrentOneUntilTheLimit) {
    // A whole note: no stem for the marks to arch over.
    const int i = PutNote(1, 2000, 4, 0);
    const Note& n = frm.NoteSymbol(i);
    const int a = AddPhraseMark(frm, true, 1, frm.StaffLines, n, frm.PhraseMark, 2);
    ASSERT_NE(a, 0);
    EXPECT_EQ(g.nCurrentCtl, a);
    EXPECT_EQ(frm.PhraseMark(a).Left, n.Left + 15 * n.NoteLeft + 150);
    EXPECT_EQ(frm.PhraseMark(a).Top, n.Top + 400);
    const int b = AddPhraseMark(frm, false, 1, frm.StaffLines, n, frm.PhraseMark, 2);
    // The mark below uses an offset of 850 where the one above uses 400, and a CurveDirection of 0
    // where that of a mark above is -1.
    EXPECT_EQ(frm.PhraseMark(b).Top, n.Top + 850);
    EXPECT_EQ(frm.PhraseMark(b).CurveDirection, 0);
    // Two marks already stand on the staff, so the third call returns 0, which is the template's
    // index and so cannot be mistaken for a new mark.
    EXPECT_EQ(AddPhraseMark(frm, true, 1, frm.StaffLines, n, frm.PhraseMark, 2), 0);
    EXPECT_EQ(g.nCurrentCtl, b) << "at the limit the current mark stays";
}

}  // namespace

}  // namespace note_tools_test
