// A press that changes nothing says why, and a press on words writes
// nothing: the status line names what is missing (a note for a sign, room in
// a chord, a tool), the Eraser takes a written sign wherever its ink is
// pressed, and a caption or sentence near a staff is no place for a note or
// a clef.
#include <QStatusBar>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "canvas/hit_tests.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "palettes/palette_tools.h"
#include "palettes/frm_time.h"
#include "support/lesson_fixture.h"

namespace press_words_test {

using namespace tq;

namespace {

using P = PaletteId;
using tqtest::LoadedInUse;
using tqtest::StepY;

constexpr double kPixel = 15;
const QString kWordsTakeNoSymbol = QStringLiteral("Press on the staff, not on the words.");

class PressWords : public tqtest::LessonTest {
protected:
    std::vector<int> NotesInUse() { return LoadedInUse(frm.NoteSymbol, kNoteColumn); }
    size_t Written() {
        return NotesInUse().size() + LoadedInUse(frm.ClefSymbol, kClefColumn).size() +
               LoadedInUse(frm.AccidentalSymbol, kKeySignColumn).size();
    }
    void Choose(P id, const QString& key) {
        if (!KeyPressed(frm, id, key)) ClickPaletteButton(id, key);
    }
    QString Said() { return frm.statusBar()->currentMessage(); }
    // The first staff that takes notes and holds none yet; 0 when none.
    int EmptyAnswerStaff() {
        for (int s = 1; s <= frm.StaffLines.UBound(); ++s)
            if (frm.StaffLines.IsLoaded(s) && frm.StaffLines(s).PressReach > 0 &&
                LoadedInUse(frm.NoteSymbol, kNoteColumn, QString::number(s)).empty())
                return s;
        return 0;
    }
    std::vector<int> NotesOn(int s) { return LoadedInUse(frm.NoteSymbol, kNoteColumn, QString::number(s)); }
};

}  // namespace

// 56 and 60 are written with accidentals alone. A sign pressed where no note
// stands writes nothing (no key-signature sign at the bar's start) and says
// where a sign goes; a fourth note pressed into a full chord, on the staff
// beside the column, is refused with the chord's words.
TEST_F(PressWords, SignsWithoutANoteAndAFourthNoteSayWhy) {
    for (const int lesson : {56, 60}) {
        SCOPED_TRACE(testing::Message() << "lesson " << lesson);
        Open(lesson, Mode::Practice);
        const int s = EmptyAnswerStaff();
        ASSERT_NE(s, 0);
        const Staff* staff = &frm.StaffLines(s);
        Choose(P::Accidentals, "Sharp");
        const size_t before = Written();
        frm.ClearStatusMessage();
        ClickAt(staff->Left + 900, StepY(*staff, 4));
        EXPECT_EQ(Written(), before) << "a sign with no note to stand on";
        EXPECT_EQ(Said(), "A sign is written on a note: press the sign on the note's head.");

        Choose(P::Notes, "Whole");
        const double x = staff->Left + 900;
        for (const int step : {0, 2, 4}) ClickAt(x, StepY(*staff, step));
        const std::vector<int> chord = NotesOn(s);
        ASSERT_EQ(chord.size(), 3u);
        const double head = frm.NoteSymbol(chord[0]).HeadRect().center().x();
        for (const double at : {head, head + 20 * kPixel}) {
            frm.ClearStatusMessage();
            const size_t full = Written();
            ClickAt(at, StepY(*staff, 7));
            EXPECT_EQ(Written(), full) << "no fourth note";
            EXPECT_EQ(Said(), "This chord already has 3 notes: erase one to write another.");
        }
    }
}

// 56: the Eraser pressed on a written sign's ink, away from the head, takes
// the sign; the note stays.
TEST_F(PressWords, TheEraserTakesASignPressedOnItsInk) {
    Open(56, Mode::Practice);
    const int s = EmptyAnswerStaff();
    ASSERT_NE(s, 0);
    const Staff& staff = frm.StaffLines(s);
    Choose(P::Notes, "Whole");
    ClickAt(staff.Left + 900, StepY(staff, 3));
    ASSERT_EQ(NotesOn(s).size(), 1u);
    const int note = NotesOn(s)[0];
    for (const int code : {accFlat, accSharp}) {
        SCOPED_TRACE(testing::Message() << "sign " << code);
        Choose(P::Accidentals, tqtest::AccidentalKey(code));
        const QPointF head = frm.NoteSymbol(note).HeadRect().center();
        ClickAt(head.x(), head.y());
        ASSERT_EQ(frm.NoteSymbol(note).AccidentalName, code);
        const std::vector<QRectF> signs = frm.NoteSymbol(note).AccidentalRects();
        ASSERT_FALSE(signs.empty());
        ClickPaletteButton(P::Notes, "Eraser");
        // The upper part of the sign: a flat's stem, a sharp's upper bars,
        // clear of the head's zone.
        const QRectF sign = signs[0];
        ClickAt(sign.center().x(), sign.top() + 2 * kPixel);
        EXPECT_EQ(frm.NoteSymbol(note).AccidentalName, 0) << "the sign pressed is erased";
        EXPECT_TRUE(frm.NoteSymbol.IsLoaded(note) && g.SymbolInUse(note, kNoteColumn)) << "the note stays";
        ClickPaletteButton(P::Notes, "Eraser");
    }
}

// A press on the words of a sentence or caption under or over a staff takes
// no note and no clef, beyond the staff's third leger line or within the
// reach of the next: 20's sentences under its staves, 34's sentences with a
// clef tool (each stands within the third leger line over the next row), 27's.
TEST_F(PressWords, APressOnWordsWritesNothing) {
    struct Case {
        int lesson;
        P palette;
        const char* tool;
    };
    for (const Case c : {Case{20, P::Notes, "Whole"}, Case{34, P::Clef, "Treble"}, Case{27, P::Notes, "Whole"}}) {
        SCOPED_TRACE(testing::Message() << "lesson " << c.lesson);
        Open(c.lesson, Mode::Practice);
        Choose(c.palette, c.tool);
        int pressed = 0, withinReach = 0;
        for (ControlArray<Label>* labels : {&frm.lblMusic, &frm.lblAs, &frm.lblLetter, &frm.lblPunc}) {
            for (int i = 1; i <= labels->UBound(); ++i) {
                if (!labels->IsLoaded(i) || !(*labels)(i).isVisibleTo(frm.fraLesson0)) continue;
                const Label& words = (*labels)(i);
                const QRect ink = words.WordsRect();
                if (ink.isEmpty()) continue;
                const QPointF at(words.Left + kPixel * (ink.center().x() + 0.5),
                                 words.Top + kPixel * (ink.center().y() + 0.5));
                bool near = false;
                for (int s = 1; s <= frm.StaffLines.UBound(); ++s)
                    near = near || (frm.StaffLines.IsLoaded(s) && WithinLegerLinesOf(frm.StaffLines(s), at.y(), 3));
                withinReach += near;
                frm.ClearStatusMessage();
                const size_t before = Written();
                ClickAt(at.x(), at.y());
                ++pressed;
                const std::string caption = words.Caption.v().toStdString();
                EXPECT_EQ(Written(), before) << "a press on \"" << caption << "\"";
                const QString said = Said();
                EXPECT_TRUE((said.isEmpty() && !near) || said == kWordsTakeNoSymbol ||
                            said == "Symbols are written on the staff and up to three leger lines above or below it.")
                    << "\"" << caption << "\": " << said.toStdString();
            }
        }
        EXPECT_GT(pressed, 0);
        if (c.lesson == 34) {
            EXPECT_GT(withinReach, 0) << "34's sentences stand over the next row's leger lines";
        }
    }
}

// 34's clefs stand where they are pressed, so that a clef on the wrong line
// can be marked; one pressed on the leger lines over or under the staff would
// stand over the sentence or the staff beside it, and writes nothing.
TEST_F(PressWords, AClefPressedOffTheStaffsLinesWritesNothingAndSaysWhy) {
    Open(34, Mode::Practice);
    Choose(P::Clef, "Treble");
    const Staff& staff = frm.StaffLines(1);
    const double x = staff.Left + 20 * kPixel;
    for (const int step : {-6, -3, -1, 9, 11, 14}) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        frm.ClearStatusMessage();
        ClickAt(x, StepY(staff, step));
        EXPECT_TRUE(LoadedInUse(frm.ClefSymbol, kClefColumn, "1").empty());
        EXPECT_EQ(Said(), "A clef is written on the staff: press between its top and bottom lines.");
    }
    for (const int step : {0, 2, 8}) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        ClickAt(x, StepY(staff, step));
        EXPECT_EQ(LoadedInUse(frm.ClefSymbol, kClefColumn, "1").size(), 1u) << "a clef on the staff's lines";
    }
}

// Every pixel row from past the fourth leger line above a staff to its third,
// and the same below: a press nearest a line or space up to the space past
// the third leger line writes a note there; one nearest the fourth leger
// line writes nothing and says where symbols are written, whether it lands
// on the staff's box or on the bare frame beside its edge. 94's answer bar
// (its clef written first) and the first row of 17's scales.
TEST_F(PressWords, APressOnTheFourthLegerLineWritesNothingAndSaysWhy) {
    struct Case {
        int lesson;
        int staff;
        double x;  // from the staff's Left, clear of other symbols
        const char* value;
    };
    for (const Case c : {Case{94, 8, 300, "Quarter"}, Case{17, 1, 3000, "Whole"}}) {
        SCOPED_TRACE(testing::Message() << "lesson " << c.lesson);
        Open(c.lesson, Mode::Practice);
        if (c.lesson == 94) {
            // The answer row's treble clef, on its G line.
            Choose(P::Clef, "Treble");
            ClickAt(frm.StaffLines(6).Left + 20 * kPixel, StepY(frm.StaffLines(6), 2));
            ASSERT_EQ(LoadedInUse(frm.ClefSymbol, kClefColumn, "6").size(), 1u);
        }
        Choose(P::Notes, c.value);
        const Staff& staff = frm.StaffLines(c.staff);
        const double x = staff.Left + c.x;
        int refused = 0;
        for (const int side : {1, -1}) {
            // From the space past the fourth leger line to the third.
            const int first = side > 0 ? 17 : -9, last = side > 0 ? 14 : -6;
            const int fromRow = static_cast<int>(std::floor(std::min(StepY(staff, first), StepY(staff, last)) / kPixel));
            const int toRow = static_cast<int>(std::floor(std::max(StepY(staff, first), StepY(staff, last)) / kPixel));
            for (int row = fromRow; row <= toRow; ++row) {
                const double y = kPixel * row + kPixel / 2;
                const int step = static_cast<int>(std::lround((StepY(staff, 0) - y) / 75));
                if (step == first) continue;  // past the fourth leger line: no staff's
                SCOPED_TRACE(testing::Message() << "pixel row " << row << ", nearest step " << step);
                frm.ClearStatusMessage();
                const std::vector<int> before = NotesInUse();
                ClickAt(x, y);
                std::vector<int> added;
                for (int i : NotesInUse())
                    if (std::find(before.begin(), before.end(), i) == before.end()) added.push_back(i);
                if (step == 16 || step == -8) {
                    ++refused;
                    EXPECT_TRUE(added.empty()) << "a note on the fourth leger line";
                    EXPECT_EQ(Said(), "Symbols are written on the staff and up to three leger lines above or below it.");
                    continue;
                }
                ASSERT_EQ(added.size(), 1u);
                const Note& n = frm.NoteSymbol(added[0]);
                EXPECT_LT(std::abs(n.HeadRect().center().y() - StepY(staff, step)), 37.5) << "on the step pressed";
                EXPECT_EQ(Said(), "");
                frm.NoteSymbol.Unload(added[0]);
                g.SymbolInUse(added[0], kNoteColumn) = false;
            }
        }
        EXPECT_GE(refused, 8) << "five rows or so each way lie nearest the fourth leger line";
    }
}

}  // namespace press_words_test

namespace press_words_test {

// 81 and 85 write only time signatures: the time signature pressed a second
// time in the Time palette is put down again, and a press on the staff
// then says what to choose instead of writing nothing without a word.
TEST_F(PressWords, AStaffPressWithTheTimeSignaturePutDownSaysWhatToChoose) {
    for (const int lesson : {81, 85}) {
        SCOPED_TRACE(testing::Message() << "lesson " << lesson);
        Open(lesson, Mode::Practice);
        auto* builder = static_cast<frmTime*>(ShownPalette(P::Time));
        ASSERT_NE(builder, nullptr);
        for (int press = 0; press < 2; ++press) {
            builder->Metre1_MouseDown();
            builder->Metre1_MouseUp();
        }
        int s = 1;
        while (s <= frm.StaffLines.UBound() && !(frm.StaffLines.IsLoaded(s) && frm.StaffLines(s).Visible)) ++s;
        ASSERT_LE(s, frm.StaffLines.UBound());
        const Staff& staff = frm.StaffLines(s);
        const size_t before = LoadedInUse(frm.tmMeter, kMetreColumn).size();
        frm.ClearStatusMessage();
        ClickAt(staff.Left + 300, StepY(staff, 4));
        EXPECT_EQ(LoadedInUse(frm.tmMeter, kMetreColumn).size(), before);
        EXPECT_EQ(Said(), "Press the time signature in the Time palette to choose it, then press on the staff.");
    }
}

}  // namespace press_words_test
