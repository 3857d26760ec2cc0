// The student writing on staves: palette tools clicked, staves pressed and
// hovered with real mouse events, in test lessons that lay out their own
// staves.
#include "canvas/adding_symbols.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "palettes/frm_time.h"
#include "palettes/palette_tools.h"
#include "platform/twips.h"
#include "support/lesson_fixture.h"
#include "symbols/accidental.h"
#include "support/note_ink.h"
#include "symbols/metre.h"

namespace staff_clicks_test {

using namespace tq;

namespace {

using P = PaletteId;

class StaffClicks : public tqtest::LessonTest {
protected:
    // A click on the button of a palette the lesson shows.
    void Tool(P id, const char* key) { ClickPaletteButton(id, key); }
    std::vector<int> InUse(const ControlArrayBase& arr, int column) {
        std::vector<int> r;
        for (int i : InUseIndexes(arr, column))
            if (arr.IsLoaded(i)) r.push_back(i);
        return r;
    }
};

}  // namespace

TEST_F(StaffClicks, Lesson17NotesClefAndKeySignatureByClicks) {
    OpenStaves(17);
    Staff& staff = frm.StaffLines(2);
    Tool(P::Notes, "Quarter");
    Click(staff, 3000, 600);
    Click(staff, 5000, 600);
    const std::vector<int> notes = InUse(frm.NoteSymbol, kNoteColumn);
    ASSERT_EQ(notes.size(), 2u);
    // The bottom line of staff 2 holds a note at Top d; the press at 600
    // lands five steps above it.
    const double d = staff.Top + 375 + 600 - 720;
    for (int k = 0; k < 2; ++k) {
        const tq::Note& n = frm.NoteSymbol(notes[k]);
        EXPECT_EQ(n.Left, staff.Left + 1025 + 570 * k);
        EXPECT_EQ(n.RhythmicOffset, 2048 * (k + 1));
        EXPECT_EQ(n.Tag.v(), "2");
        EXPECT_EQ(n.Top, d - 5 * 75) << "snapped onto its step";
        EXPECT_TRUE(n.isVisibleTo(frm.fraLesson0));
    }

    Tool(P::Clef, "Bass");
    Click(staff, 200, 370);
    Click(staff, 200, 900);
    const std::vector<int> clefs = InUse(frm.ClefSymbol, kClefColumn);
    ASSERT_EQ(clefs.size(), 1u) << "a second clef is refused";
    const tq::Clef& clef = frm.ClefSymbol(clefs[0]);
    EXPECT_EQ(clef.Clef, 1);
    EXPECT_EQ(clef.Left, staff.Left + 60);
    EXPECT_EQ(clef.Top, staff.Top + 375 - 720);

    Tool(P::Accidentals, "Flat");
    Click(staff, 900, 375 + 37);
    Click(staff, 900, 375 + 38);
    const std::vector<int> signs = InUse(frm.KeySign, kKeySignColumn);
    ASSERT_EQ(signs.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        const Accidental& s = frm.KeySign(signs[k]);
        EXPECT_EQ(s.Left, staff.Left + 510 + kKeySignatureStep * k);
        EXPECT_EQ(s.AccidentalSign, 2);
        EXPECT_EQ(s.Top, staff.Top + 375 + 75 * k - 290)
            << "heights 37 and 38 under the top line: the nearest rows, the top line and the space under it";
    }
}

TEST_F(StaffClicks, Lesson70AFlatAfterTheTimeSignatureMovesIt) {
    OpenStaves(70);
    Staff& staff = frm.StaffLines(2);
    frmTime* builder = static_cast<frmTime*>(ShownPalette(P::Time));
    ASSERT_NE(builder, nullptr);
    builder->Metre1_MouseDown();
    builder->Metre1_MouseUp();
    Click(staff, 900, 600);
    ASSERT_EQ(InUse(frm.tmMeter, kMetreColumn).size(), 1u);
    Metre& metre = frm.tmMeter(InUse(frm.tmMeter, kMetreColumn)[0]);
    // One clearance after the start of the staff's lines, then after the flat.
    const QRectF start(staff.Left - 1, metre.InkRect().top(), 1, 1);
    EXPECT_EQ(tqtest::WhiteColumnsBetween(start, metre.InkRect()), kWhiteBeforeFigures);
    Tool(P::Accidentals, "Flat");
    Click(staff, 900, 600);
    const std::vector<int> signs = InUse(frm.KeySign, kKeySignColumn);
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(tqtest::WhiteColumnsBetween(frm.KeySign(signs[0]).InkRect(), metre.InkRect()), kWhiteBeforeFigures);
}

namespace {

// Lesson 2 as its layout has it: the template staff is the lesson's staff,
// with a bass clef and four letter tiles under it.
class LetterStaff : public StaffClicks {
protected:
    void OpenLetterStaff() {
        UseTestLesson(
            2,
            [](frmTonquill& f) {
                Staff& s = f.StaffLines(0);
                s.Left = 120;
                s.Top = 465;
                s.Width = 12600;
                s.Height = 3090;
                s.Visible = true;
                f.ClefSymbol(0).Clef = 1;
                for (int i = 1; i <= 4; ++i) {
                    Label& tile = f.lblLetter.Load(i);
                    tile.Left = 1000 + 2000 * i;
                    tile.Top = 3300;
                    tile.Visible = true;
                }
                for (int e = 1; e <= 4; ++e) f.lnLeger.Load(e);
            },
            [](frmTonquill&) {});
        Open(2, Mode::Practice);
    }
    Staff& staff() { return frm.StaffLines(0); }
    // A press whose note, before it is lined up and snapped, stands 100
    // twips right of tile t with its Top at `top`.
    void PressAt(int tile, double top) { Click(staff(), 1000 + 2000 * tile + 60, top + 570); }
    // The note placed last; the template when there is none.
    tq::Note& Last() {
        const std::vector<int> notes = InUse(frm.NoteSymbol, kNoteColumn);
        EXPECT_FALSE(notes.empty()) << "no note placed";
        return frm.NoteSymbol(notes.empty() ? 0 : notes.back());
    }
};

}  // namespace

TEST_F(LetterStaff, WholeNotesSnapToTheirTileAndStepAndTakeTheirLetter) {
    OpenLetterStaff();
    ASSERT_NE(ShownPalette(P::Notes), nullptr);
    ASSERT_TRUE(ButtonPressed(frm, P::Notes, 3)) << "the lesson arms the whole note";
    PressAt(1, 1100);
    EXPECT_EQ(Last().Top, 1125);
    EXPECT_EQ(Last().Left, 3000 + 80);
    EXPECT_EQ(Last().Tag.v(), "G") << "bass clef, step 0";
    PressAt(2, 1150);
    EXPECT_EQ(Last().Top, 1200);
    PressAt(3, 1050);
    EXPECT_EQ(Last().Tag.v(), "A") << "bass clef, step 1";

    // On top of another note: 150 right, once.
    PressAt(1, 1100);
    EXPECT_EQ(Last().Left, 3000 + 80 + 150);
    PressAt(1, 1100);
    EXPECT_EQ(Last().Left, 3000 + 80 + 150);
}

TEST_F(LetterStaff, NoNoteOnceEveryTileHoldsOne) {
    OpenLetterStaff();
    for (int t = 1; t <= 4; ++t) PressAt(t, 1125);
    ASSERT_EQ(InUse(frm.NoteSymbol, kNoteColumn).size(), 4u);
    tq::Note& model = frm.NoteSymbol(0);
    const double left = model.Left, top = model.Top;
    const QString tag = model.Tag;
    PressAt(2, 600);
    EXPECT_EQ(InUse(frm.NoteSymbol, kNoteColumn).size(), 4u);
    EXPECT_EQ(frm.NoteSymbol.UBound(), 4);
    EXPECT_EQ(model.Left, left) << "the template stays where it was";
    EXPECT_EQ(model.Top, top);
    EXPECT_EQ(model.Tag.v(), tag);
}

TEST_F(LetterStaff, PreviewsShowAboveTheStaffAndLeaveOverTheFrame) {
    OpenLetterStaff();
    auto shown = [&] {
        int n = 0;
        for (int e = 1; e <= 4; ++e) n += frm.lnLeger(e).isVisibleTo(frm.fraLesson0);
        return n;
    };
    MoveTo(staff(), 3000, 15.0 * staff().LineTop - 325);  // two lines above the top line
    EXPECT_EQ(shown(), 2);
    frm.SetMousePointer(frmTonquill::kPointerEraser);
    MoveTo(*frm.fraLesson0, 200, 200);
    EXPECT_EQ(shown(), 2) << "erasing: the previews stay";
    frm.SetMousePointer(frmTonquill::kPointerDefault);
    MoveTo(*frm.fraLesson0, 200, 200);
    EXPECT_EQ(shown(), 0);
}

namespace {

// A point inside a note's head, in the note's own twips.
double NoteHeadX(const tq::Note& n) { return 15.0 * n.NoteLeft + 95; }

}  // namespace

// The written scales' places, as each lesson spaces them: a sign leaves a
// note on its place, a note dragged in front of the first takes the first
// place and the others move up one, and an erased note leaves its place
// empty, the later note keeping its own.
TEST_F(StaffClicks, WrittenScalesKeepTheirPlacesThroughSignsDragsAndErases) {
    // A row spaced by its signs (28) stands its notes on whole pixels.
    const struct {
        int lesson;
        const char* value;
        double first, step;
        bool onPixels;
    } cases[] = {{17, "Quarter", 1025, 570, false}, {19, "Eighth", 1430, 570, false}, {21, "Whole", 1400, 540, false},
                 {25, "Whole", 995, 540, false},    {28, "Whole", 1415, 555, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lesson);
        OpenStaves(c.lesson);
        Staff& staff = frm.StaffLines(2);
        const auto place = [&](int k) {
            const double at = staff.Left + c.first + k * c.step;
            return c.onPixels ? tq::NearestPixelEdge(at) : at;
        };
        Tool(P::Notes, c.value);
        for (double x : {3000, 5000, 7000}) Click(staff, x, 600);
        std::vector<tq::Note*> notes = OnStaff(frm.NoteSymbol, kNoteColumn, "2");
        ASSERT_EQ(notes.size(), 3u);
        tq::Note& second = *notes[1];
        tq::Note& third = *notes[2];

        Tool(P::Accidentals, "Sharp");
        Click(second, NoteHeadX(second), 720);
        EXPECT_EQ(second.AccidentalName, 1);
        EXPECT_EQ(second.Left, place(1)) << "the release re-spaced the staff as it stood";

        // Dragged in front of the first note, the third becomes the first.
        Tool(P::Notes, c.value);
        Drag(third, staff.Left + 500, third.Top + 720, NoteHeadX(third), 720);
        const int value = third.noteValue();
        EXPECT_EQ(third.Left, place(0));
        EXPECT_EQ(third.RhythmicOffset, value);
        EXPECT_EQ(notes[0]->Left, place(1));
        EXPECT_EQ(second.Left, place(2));
        EXPECT_EQ(second.RhythmicOffset, 3 * value);
        EXPECT_FALSE(g.fMouseIsDown);

        // The Eraser takes the sharp, then the note, and the later note
        // stays in its place.
        Tool(P::Notes, "Eraser");
        Click(second, NoteHeadX(second), 720);
        EXPECT_EQ(second.AccidentalName, 0);
        Press(*notes[0], NoteHeadX(*notes[0]), 720);  // the note is gone before the button comes up
        EXPECT_EQ(OnStaff(frm.NoteSymbol, kNoteColumn, "2").size(), 2u);
        EXPECT_EQ(second.Left, place(2));
        EXPECT_EQ(second.RhythmicOffset, 3 * value);
    }
}

}  // namespace staff_clicks_test
