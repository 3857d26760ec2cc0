// Where a press puts what the student writes: on the line or space nearest
// the pointer, leger lines included, whichever way the pointer is off; the
// previews that follow the pointer show that place and never take the press;
// a symbol that does not take a press lets it reach the staff under it.
#include <QImage>
#include <QStatusBar>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "canvas/press_plan.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "palettes/frm_time.h"
#include "palettes/palette_tools.h"
#include "platform/numeric.h"
#include "platform/twips.h"
#include "support/lesson_fixture.h"
#include "theory/rhythm.h"

namespace press_placement_test {

using namespace tq;

namespace {

using P = PaletteId;
using tqtest::LoadedInUse;
using tqtest::StepY;

constexpr double kStep = 75;  // one line or space, in twips
constexpr double kPixel = 15;

// Leger lines of a note on step s (0 the bottom line, 8 the top line).
int LegerLinesOf(int s) { return s < 0 ? -s / 2 : s > 8 ? (s - 8) / 2 : 0; }

class PressPlacement : public tqtest::LessonTest {
protected:
    std::vector<int> NotesInUse() { return LoadedInUse(frm.NoteSymbol, kNoteColumn); }
    // Every note off the board, the lesson's given ones too.
    void EraseNotes() {
        for (int i : NotesInUse()) {
            frm.NoteSymbol.Unload(i);
            g.SymbolInUse(i, kNoteColumn) = false;
        }
        for (int i = frm.NoteSymbol2.UBound(); i >= 1; --i) frm.NoteSymbol2.Unload(i);
    }
    int PreviewsShown() {
        int n = 0;
        for (int e = 1; e <= frm.lnLeger.UBound(); ++e)
            if (frm.lnLeger.IsLoaded(e) && frm.lnLeger(e).isVisibleTo(frm.fraLesson0)) ++n;
        return n;
    }
    // The tool with this key in force: clicked unless it is already (a
    // second click would release it).
    void Choose(P id, const QString& key) {
        if (!KeyPressed(frm, id, key)) ClickPaletteButton(id, key);
    }
    // The notes in use whose accidental is `code`.
    std::vector<int> NotesWithSign(int code) {
        std::vector<int> r;
        for (int i : NotesInUse())
            if (frm.NoteSymbol(i).AccidentalName == code) r.push_back(i);
        return r;
    }
    // The chord of the staff's first note (written by a press on the staff),
    // then a note at each further step pressed on that note's head column:
    // the notes, in the order of `steps`.
    std::vector<int> WriteChordAt(const Staff& staff, const std::vector<int>& steps) {
        Choose(P::Notes, "Whole");
        std::vector<int> notes;
        for (int s : steps) {
            const std::vector<int> before = NotesInUse();
            const double x = notes.empty() ? staff.Left + 600 : frm.NoteSymbol(notes[0]).HeadRect().center().x();
            ClickAt(x, StepY(staff, s));
            for (int i : NotesInUse())
                if (std::find(before.begin(), before.end(), i) == before.end()) notes.push_back(i);
        }
        return notes;
    }
    // The student's notes off the board; the given ones stay.
    void EraseStudentNotes() {
        for (int i : NotesInUse()) {
            frm.NoteSymbol.Unload(i);
            g.SymbolInUse(i, kNoteColumn) = false;
        }
    }
    // The accidentals whose tools the student can choose in the open lesson.
    std::vector<int> ChoosableSigns() {
        std::vector<int> r;
        for (int code : {accSharp, accFlat, accNatural, accDoubleSharp, accDoubleFlat})
            if (StudentCanChoose(P::Accidentals, tqtest::AccidentalKey(code))) r.push_back(code);
        return r;
    }
    // The sign `code` pressed on the middle of note i's head.
    void SignOnHead(int i, int code) {
        Choose(P::Accidentals, tqtest::AccidentalKey(code));
        const QPointF c = frm.NoteSymbol(i).HeadRect().center();
        ClickAt(c.x(), c.y());
    }
    // The notes a press added.
    std::vector<int> AddedBy(double x, double y) {
        const std::vector<int> before = NotesInUse();
        ClickAt(x, y);
        std::vector<int> added;
        for (int i : NotesInUse())
            if (std::find(before.begin(), before.end(), i) == before.end()) added.push_back(i);
        return added;
    }
    // A unison written whole by the student, on `step` of the staff: a note
    // pressed on the staff, the second pressed on its head. Both notes, the
    // first one first; none where a press wrote no note.
    std::vector<int> WriteUnison(const Staff& staff, int step) {
        Choose(P::Notes, "Whole");
        std::vector<int> notes = AddedBy(staff.Left + 500, StepY(staff, step));
        if (notes.size() != 1) return {};
        const QPointF c = frm.NoteSymbol(notes[0]).HeadRect().center();
        const std::vector<int> second = AddedBy(c.x(), c.y());
        if (second.size() != 1) return {};
        notes.push_back(second[0]);
        return notes;
    }
    QRectF HeadOf(int i) { return frm.NoteSymbol(i).HeadRect(); }
    // The copy of `note` the preview of a press at (x, y), twips of the
    // frame, shows: the note as the press leaves it; null where the press
    // leaves it as it is.
    const Note* PreviewOf(const Note& note, double x, double y) {
        preview_ = PlanPressAt(frm, QPointF(x / kPixel, y / kPixel));
        ShowPressPlan(frm, preview_);
        for (const PressPlan::Symbol& s : preview_.symbols)
            if (s.original.data() == static_cast<const Control*>(&note) && s.preview)
                return static_cast<const Note*>(s.preview.data());
        return nullptr;
    }

private:
    PressPlan preview_;
};

// The lessons whose student writes both notes of a unison, the second
// pressed on the first's head, and a staff of each that takes them: the
// intervals changed or inverted on the answer staves, lesson 41's
// inversions, 50's intervals of a key.
struct UnisonLesson {
    int lesson;
    int staff;
};
const UnisonLesson kUnisonLessons[] = {{46, 16}, {40, 16}, {41, 16}, {44, 16}, {47, 16}, {50, 2}};

// Whether head l, drawn at 1x, ends in a column of pixels left of every
// column of head r: the two share none.
bool SideBySide(const QRectF& l, const QRectF& r) { return PixelEdgeAtOrAfter(l.right()) <= PixelEdgeAtOrBefore(r.left()); }

// Where a press stands beside a head: on its middle, or this far left of
// its drawn left edge.
struct BesideHead {
    const char* what;
    double before;
};
const BesideHead kBesideHead[] = {{"on the head", -1},
                                  {"a pixel before the head", kPixel},
                                  {"where its sign stands", 150},
                                  {"at the far end of its sign's room", 270}};

// Where a press stands across a unison's heads, left head l, right head r.
enum class UnisonPress { LeftSignPlace, BeforeLeft, OnLeft, Between, BeforeRight, OnRight, RightEdge };
double UnisonPressX(UnisonPress at, const QRectF& l, const QRectF& r) {
    switch (at) {
        case UnisonPress::LeftSignPlace: return l.left() - 150;
        case UnisonPress::BeforeLeft: return l.left() - kPixel;
        case UnisonPress::OnLeft: return l.center().x();
        case UnisonPress::Between: return (l.right() + r.left()) / 2;
        case UnisonPress::BeforeRight: return r.left() - kPixel;
        case UnisonPress::OnRight: return r.center().x();
        case UnisonPress::RightEdge: return r.right();
    }
    return r.center().x();
}

}  // namespace

// Every line and space from two leger lines below the staff to two above,
// pressed exactly and up to two pixels high or low: the note lands on that
// step with its leger lines. Where the lesson shows previews, the pointer was
// over them when it pressed and they showed the note's leger lines.
TEST_F(PressPlacement, NotesLandOnTheStepNearestThePointer) {
    struct LessonCase {
        int lesson;
        int staff;
        bool ownStaves;  // a test layout of three staves, else the lesson's own exercise
        bool previews;
        double x;  // from the staff's Left, clear of other symbols
    };
    // 2: a whole note over the letter tiles; 17: the router with even
    // spacing; 40: the router beside given notes.
    for (const LessonCase lc : {LessonCase{2, 0, false, true, 4000}, LessonCase{17, 2, true, false, 4000},
                                LessonCase{40, 2, false, false, 600}}) {
        if (lc.ownStaves) {
            OpenStaves(lc.lesson);
        } else {
            Open(lc.lesson, Mode::Practice);
        }
        if (!ButtonPressed(frm, P::Notes, kNoteWholeButton)) ClickPaletteButton(P::Notes, "Whole");
        const Staff& staff = frm.StaffLines(lc.staff);
        const double x = staff.Left + lc.x;
        for (int s = -5; s <= 12; ++s) {
            for (const double off : {-2 * kPixel, -kPixel, 0.0, kPixel, 2 * kPixel}) {
                SCOPED_TRACE(testing::Message() << "lesson " << lc.lesson << " step " << s << " off " << off);
                EraseNotes();
                const double y = StepY(staff, s) + off;
                HoverAt(x, y);
                if (lc.previews) {
                    EXPECT_EQ(PreviewsShown(), LegerLinesOf(s)) << "the previews show the note's place";
                }
                const QWidget* took = ClickAt(x, y);
                EXPECT_EQ(took, &staff) << "the press reaches the staff, not " << took->objectName().toStdString();
                const std::vector<int> notes = NotesInUse();
                ASSERT_EQ(notes.size(), 1u);
                EXPECT_EQ(NoteMouseMove(frm, notes[0], 0, 0, frm.NoteSymbol, staff), s);
                // A count below zero draws none.
                EXPECT_EQ(std::max(0, frm.NoteSymbol(notes[0]).LegerLines.v()), LegerLinesOf(s));
            }
        }
    }
}

// Lesson 53: right of the given clef, on the clef's own control and on the
// clef's staff segment, a sharp goes into the key signature of the bar the
// clef opens, at the pressed height.
TEST_F(PressPlacement, SignaturePressedBesideTheClefReachesTheStaff) {
    Open(53, Mode::Practice);
    ClickPaletteButton(P::Accidentals, "Sharp");
    const tq::Clef& clef = frm.ClefSymbol(1);
    const Staff& segment = frm.StaffLines(1);
    const Staff& bar = frm.StaffLines(2);
    const double right = clef.Left + clef.Width;
    struct Case {
        double x;
        const QWidget* takes;
        int step;
    };
    const Case cases[] = {{right - 2 * kPixel, &clef, 8}, {right + 4 * kPixel, &segment, 5},
                          {right + 12 * kPixel, &segment, 7}};
    int signs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x);
        EXPECT_EQ(ClickAt(c.x, StepY(bar, c.step) + kPixel), c.takes) << "the press is taken where the student aims";
        const std::vector<int> added = LoadedInUse(frm.KeySign, kKeySignColumn, "2");
        ASSERT_EQ(added.size(), static_cast<size_t>(++signs)) << "a sign on the bar's key signature";
        const Accidental& sign = frm.KeySign(added.back());
        EXPECT_EQ(sign.Top, bar.Top + 15 * bar.LineTop + (8 - c.step) * kStep - 290) << "on the pressed step";
    }
    EXPECT_TRUE(LoadedInUse(frm.KeySign, kKeySignColumn, "1").empty());
}

// 91 and 95: with the clef written on an answer row's clef segment, a
// sharp or a flat pressed anywhere from the clef's ink to the bar beside it,
// on the step of a key signature's first sign, writes that sign into the
// bar's key signature on that step (the clef segment right of the clef took
// every such press and wrote nothing).
TEST_F(PressPlacement, ASignPressedRightOfAWrittenClefStartsTheKeySignature) {
    for (const int lesson : {91, 95}) {
        SCOPED_TRACE(testing::Message() << "lesson " << lesson);
        Open(lesson, Mode::Practice);
        int segment = lesson == 91 ? 6 : 0;
        for (int s = 5 * frm.nGivenStaves + 1; segment == 0 && s <= frm.StaffLines.UBound(); ++s)
            if (frm.StaffLines.IsLoaded(s) && s % 5 == 1) segment = s;
        ASSERT_NE(segment, 0);
        const Staff& clefStaff = frm.StaffLines(segment);
        const Staff& bar = frm.StaffLines(segment + 1);
        const QString barTag = QString::number(segment + 1);
        Choose(P::Clef, "Treble");
        ClickAt(clefStaff.Left + 300, StepY(clefStaff, 2));
        const std::vector<int> clefs = LoadedInUse(frm.ClefSymbol, kClefColumn, QString::number(segment));
        ASSERT_EQ(clefs.size(), 1u);
        // The clef's ink ends on the last column its control paints.
        tq::Clef& clef = frm.ClefSymbol(clefs[0]);
        QImage drawn(clef.size(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        clef.render(&drawn);
        int inkRight = -1;
        for (int py = 0; py < drawn.height(); ++py)
            for (int px = 0; px < drawn.width(); ++px)
                if (qGray(drawn.pixel(px, py)) < 250) inkRight = std::max(inkRight, px);
        ASSERT_GE(inkRight, 0);
        const int from = clef.x() + inkRight + 1;
        const int to = static_cast<int>(bar.Left / kPixel) + 10;
        // Sharps start on the F line, flats on the B line.
        for (const auto& [sign, step] : {std::pair<int, int>{accSharp, 8}, std::pair<int, int>{accFlat, 4}}) {
            Choose(P::Accidentals, tqtest::AccidentalKey(sign));
            int written = 0;
            for (int px = from; px <= to; ++px) {
                SCOPED_TRACE(testing::Message() << "sign " << sign << " pressed at pixel " << px << " (clef ink ends at "
                                                << from - 1 << ")");
                ClickAt(kPixel * px + kPixel / 2, StepY(bar, step));
                const std::vector<int> signs = LoadedInUse(frm.KeySign, kKeySignColumn, barTag);
                ASSERT_EQ(signs.size(), 1u) << "the key signature's first sign";
                const Accidental& a = frm.KeySign(signs[0]);
                EXPECT_EQ(a.Top, bar.Top + 15 * bar.LineTop + (8 - step) * kStep - 290) << "on the pressed step";
                ++written;
                frm.KeySign.Unload(signs[0]);
                g.SymbolInUse(signs[0], kKeySignColumn) = false;
            }
            EXPECT_GE(written, 10);
        }
    }
}

// A clef tool pressed on the clef already written, at the clef's left, middle
// and right, on every line and space of its staff, top to bottom: the
// pressing tool's clef takes the written one's place, exactly where the same
// press on the bare staff writes it, whichever clef is written and whichever
// tool presses. Lessons 30 and 34 write the clef on an item's staff; 91, 94
// and 95 on an answer row's clef segment, whose lines do not lie on the
// frame's 75-twip grid, with a note written at the start of the row's first
// bar whose box lies over the clef (in 95 over all of it): a press there
// writes the clef too, and the note stays as it was.
TEST_F(PressPlacement, AClefPressedOnTheWrittenClefTakesItsPlaceWhereABareStaffPressPutsIt) {
    struct Tool {
        const char* key;
        int kind;
        int home;  // the step its reference line stands on as usually written
    };
    const Tool tools[] = {{"Treble", clefTreble, 2}, {"Bass", clefBass, 6}, {"C_Clef", clefC, 4}};
    struct Where {
        const char* name;
        double fraction;  // across the clef's box
        double inset;     // twips in from that point
    };
    const Where wheres[] = {{"left", 0, 2 * kPixel}, {"middle", 0.5, 0}, {"right", 1, -2 * kPixel}};
    struct Case {
        int lesson;
        int staff;  // 0: the clef segment of the lesson's first answer row
        bool noteOverClef;
    };
    for (const Case c : {Case{30, 1, false}, Case{34, 4, false}, Case{91, 6, true}, Case{94, 6, true},
                         Case{95, 0, true}}) {
        Open(c.lesson, Mode::Practice);
        int segment = c.staff;
        for (int s = 5 * frm.nGivenStaves + 1; segment == 0 && s <= frm.StaffLines.UBound(); ++s)
            if (frm.StaffLines.IsLoaded(s) && s % 5 == 1) segment = s;
        ASSERT_NE(segment, 0);
        const Staff& staff = frm.StaffLines(segment);
        const QString tag = QString::number(segment);
        const QString barTag = QString::number(segment + 1);  // the row's first bar (91, 95)
        const auto clefsOn = [&] { return LoadedInUse(frm.ClefSymbol, kClefColumn, tag); };
        const auto eraseClefs = [&] {
            for (int i : clefsOn()) {
                frm.ClefSymbol.Unload(i);
                g.SymbolInUse(i, kClefColumn) = false;
            }
        };
        // Where a press on the bare staff writes each tool's clef, step by step.
        std::map<std::pair<std::string, int>, QPointF> bare;
        for (const Tool& t : tools) {
            Choose(P::Clef, t.key);
            for (int s = 0; s <= 8; ++s) {
                eraseClefs();
                ClickAt(staff.Left + 300, StepY(staff, s));
                ASSERT_EQ(clefsOn().size(), 1u) << "lesson " << c.lesson << " " << t.key << " step " << s;
                const tq::Clef& clef = frm.ClefSymbol(clefsOn()[0]);
                bare[{t.key, s}] = {clef.Left, clef.Top};
            }
        }
        for (const Tool& written : tools) {
            for (const Tool& pressing : tools) {
                eraseClefs();
                for (int i : LoadedInUse(frm.NoteSymbol, kNoteColumn, barTag)) {
                    frm.NoteSymbol.Unload(i);
                    g.SymbolInUse(i, kNoteColumn) = false;
                }
                Choose(P::Clef, written.key);
                ClickAt(staff.Left + 300, StepY(staff, written.home));
                ASSERT_EQ(clefsOn().size(), 1u);
                tq::Clef& clef = frm.ClefSymbol(clefsOn()[0]);
                const Note* note = nullptr;
                if (c.noteOverClef) {
                    Choose(P::Notes, "Quarter");
                    const Staff& bar = frm.StaffLines(segment + 1);
                    ClickAt(bar.Left + 2 * kPixel, StepY(bar, 4));
                    ClickPaletteButton(P::Notes, "Quarter");  // the value up again
                    const std::vector<int> notes = LoadedInUse(frm.NoteSymbol, kNoteColumn, barTag);
                    ASSERT_EQ(notes.size(), 1u);
                    note = &frm.NoteSymbol(notes[0]);
                }
                const QRectF noteBox = note ? QRectF(note->Left, note->Top, note->Width, note->Height) : QRectF();
                Choose(P::Clef, pressing.key);
                int throughNote = 0, onClef = 0;
                for (int s = 8; s >= 0; --s) {
                    for (const Where& w : wheres) {
                        SCOPED_TRACE(testing::Message() << "lesson " << c.lesson << ", " << pressing.key
                                                        << " pressed on a written " << written.key << " at its "
                                                        << w.name << ", step " << s);
                        const double x = clef.Left + w.fraction * clef.Width + w.inset;
                        // A clef that stands on its own lines (90-95) stays
                        // there: a press beyond its box is no press on it.
                        if (c.lesson >= 90 && !QRectF(clef.Left, clef.Top, clef.Width, clef.Height)
                                                   .contains(x, StepY(staff, s)) &&
                            !(note && noteBox.contains(x, StepY(staff, s))))
                            continue;
                        ++onClef;
                        const QWidget* took = ClickAt(x, StepY(staff, s));
                        if (took != &clef && (!note || took != note)) {
                            ADD_FAILURE() << "the press lands neither on the written clef nor on a note over it";
                            continue;
                        }
                        if (took == note) ++throughNote;
                        ASSERT_EQ(clefsOn().size(), 1u);
                        // The pressing tool's clef, where a press with it
                        // puts it (in 90-95 on the nearest line of its kind).
                        const QPointF expected = bare[{pressing.key, s}];
                        EXPECT_EQ(clef.Left, expected.x());
                        EXPECT_EQ(clef.Top, expected.y());
                        EXPECT_EQ(clef.Clef, pressing.kind) << "the written " << written.key << " clef stays";
                    }
                }
                EXPECT_GT(onClef, 9) << "lesson " << c.lesson << ": presses on the written clef";
                if (note) {
                    EXPECT_GT(throughNote, 0) << "lesson " << c.lesson << ": some presses land on the note's box";
                    EXPECT_EQ(QRectF(note->Left, note->Top, note->Width, note->Height), noteBox);
                    EXPECT_EQ(LoadedInUse(frm.NoteSymbol, kNoteColumn, barTag).size(), 1u)
                        << "the clef presses wrote no note";
                }
            }
        }
    }
}

// Scale lessons: a note control reaches well right of its head. With a note
// value chosen, a press there adds the next note at the pointer's height; a
// press on the head itself gives that note the tool and adds none.
TEST_F(PressPlacement, NotePressedJustRightOfTheLastNoteIsAdded) {
    OpenStaves(20);
    ClickPaletteButton(P::Notes, "Whole");
    const Staff& staff = frm.StaffLines(2);
    ClickAt(staff.Left + 4000, StepY(staff, 2));
    ASSERT_EQ(NotesInUse().size(), 1u);
    const Note& last = frm.NoteSymbol(NotesInUse()[0]);

    const double besideX = last.Left + 15 * last.NoteLeft + 170 + 2 * kPixel;
    ASSERT_LT(besideX, last.Left + last.Width);
    EXPECT_EQ(ClickAt(besideX, StepY(staff, 4)), &last) << "the fixture presses the note's own control";
    const std::vector<int> notes = NotesInUse();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(NoteMouseMove(frm, notes[1], 0, 0, frm.NoteSymbol, staff), 4);
    EXPECT_GT(frm.NoteSymbol(notes[1]).Left, last.Left);

    EXPECT_EQ(ClickAt(last.Left + 15 * last.NoteLeft + 95, StepY(staff, 2)), &last);
    EXPECT_EQ(NotesInUse().size(), 2u) << "a press on the head gives the note the tool and adds none";
}

// Where notes go to the staff's next place, the places run out at the
// staff's end: a whole scale up and down still fits, and once the next
// place would stand past the lines no preview shows and a press adds nothing,
// where it used to draw a note off the staff.
TEST_F(PressPlacement, EvenlySpacedNotesStopAtTheStaffsEnd) {
    struct Case {
        int lesson;
        size_t fit;        // notes the answer needs, and no more
        int exercise = 0;  // 0: the first the lesson opens with
    };
    // 22: a scale up and down; 36: a chromatic scale up and down, over the
    // bar line in the middle of the staff, also where no signature is asked
    // and the notes start nearer the clef (a melodic exercise): the room
    // that leaves on the lines is for the signs, not for more notes.
    for (const Case c : {Case{22, 15}, Case{36, 25}, Case{36, 25, 3}}) {
        SCOPED_TRACE(c.lesson);
        SCOPED_TRACE(c.exercise);
        Open(c.lesson, Mode::Practice);
        if (c.exercise) {
            frm.nExerciseCounter = c.exercise;
            tq::Lessons()[tq::g.nLesson].generate(frm);
        }
        if (!ButtonPressed(frm, P::Notes, kNoteWholeButton)) ClickPaletteButton(P::Notes, "Whole");
        const Staff& staff = frm.StaffLines(1);
        // The lines' right end as drawn, read on the bottom line.
        const QImage shot = FrameShot();
        const int lineRow = static_cast<int>((staff.Top + 15.0 * staff.LineTop) / kPixel) + 4 * staff.LineSpace;
        int lastInk = 0;
        for (int px = 0; px < shot.width(); ++px)
            if (qGray(shot.pixel(px, lineRow)) < 128) lastInk = px;
        const double end = (lastInk + 1) * kPixel;
        // Left of where the notes start, on the middle line: clear of every
        // head and stem, so each press goes to the staff's next place.
        const double x = staff.Left + 300, y = StepY(staff, 4);
        size_t written = 0;
        for (int press = 0; press < 40; ++press) {
            HoverAt(x, y);
            const bool previewed = frm.NotePreview->isVisibleTo(frm.fraLesson0);
            ClickAt(x, y);
            const std::vector<int> notes = NotesInUse();
            if (notes.size() == written) {
                EXPECT_FALSE(previewed) << "no preview where a press adds nothing";
                break;
            }
            ASSERT_EQ(notes.size(), written + 1);
            written = notes.size();
            const QRectF head = frm.NoteSymbol(notes.back()).HeadRect();
            EXPECT_LE(head.right(), end) << "note " << written << " stands past the staff's end";
            EXPECT_TRUE(previewed) << "note " << written;
        }
        EXPECT_EQ(written, c.fit);
    }
}

// A written note takes a press only on its head or its stem. The rest of its
// control, the column above and below the head where a scale's next note is
// aimed, belongs to the staff: with a note value chosen a press there adds the
// next note on the step under the pointer, and the preview shows it first.
TEST_F(PressPlacement, OverAWrittenNoteOnlyItsHeadOrStemTakesThePress) {
    OpenStaves(17);
    const Staff& staff = frm.StaffLines(2);
    const Note& preview = *frm.NotePreview;
    enum class At { ColumnAbove, ColumnBelow, Stem, Head };
    struct Case {
        const char* value;
        At at;
        int step;  // the press's height; for the head, the written note's own
    };
    // The written note stands on step 2, below the middle line: a half note's
    // stem goes up from it.
    for (const Case c : {Case{"Half", At::ColumnAbove, 6}, Case{"Half", At::ColumnBelow, -1},
                         Case{"Whole", At::ColumnAbove, 5}, Case{"Half", At::Stem, 6}, Case{"Half", At::Head, 2}}) {
        SCOPED_TRACE(testing::Message() << c.value << ", case " << static_cast<int>(c.at));
        EraseNotes();
        ClickPaletteButton(P::Notes, c.value);
        ClickAt(staff.Left + 4000, StepY(staff, 2));
        ASSERT_EQ(NotesInUse().size(), 1u);
        const Note& written = frm.NoteSymbol(NotesInUse()[0]);
        const QRectF head = written.HeadRect();
        const double x = c.at == At::Stem ? written.StemPosition() : head.center().x();
        const double y = c.at == At::Head ? head.center().y() : StepY(staff, c.step);
        if (c.at == At::Stem) {
            ASSERT_TRUE(written.StemTipY().has_value());
            ASSERT_LT(*written.StemTipY(), y) << "the press is on the stem";
        }

        HoverAt(x, y);
        const bool onNote = c.at == At::Stem || c.at == At::Head;
        EXPECT_EQ(preview.isVisibleTo(frm.fraLesson0), !onNote);
        const double left = preview.Left, top = preview.Top;
        EXPECT_EQ(ClickAt(x, y), &written) << "the press lands on the note's own control";
        const std::vector<int> notes = NotesInUse();
        if (onNote) {
            EXPECT_EQ(notes.size(), 1u) << "the note takes the tool; nothing is added";
            continue;
        }
        ASSERT_EQ(notes.size(), 2u);
        const Note& added = frm.NoteSymbol(notes[1]);
        EXPECT_EQ(NoteMouseMove(frm, notes[1], 0, 0, frm.NoteSymbol, staff), c.step);
        EXPECT_GT(added.Left, written.Left);
        EXPECT_EQ(added.Left, left);
        EXPECT_EQ(added.Top, top);
    }
}

// Lessons 79 and 87: where a bar's notes stand close, two white pixels
// after an eighth's or sixteenth's flag lie within the flagged note's box or
// the next one's, well left of that note's head. With a note value chosen, a press there, where
// the note draws nothing, writes a new note as a press on the bare staff
// does, and the preview shows it first; a press on the note's head gives it
// the value.
TEST_F(PressPlacement, APressJustPastAFlagWritesTheNextNote) {
    struct Case {
        int lesson;
        int kind;  // the metre
        std::vector<const char*> bar;
        int dx;  // pixels right of the first note's flag tip; 0: on the next note's head
        int dy;  // pixels below the tip
    };
    const std::vector<const char*> eighths = {"Eighth", "Eighth", "Eighth"};
    const std::vector<const char*> mixed = {"Eighth", "Sixteenth", "Sixteenth", "Eighth", "Eighth"};
    const Case cases[] = {{79, 6, eighths, 3, 0}, {79, 6, eighths, 3, 10}, {87, 5, mixed, 3, 5},
                          {87, 5, mixed, 3, 0},   {79, 6, eighths, 0, 0}};
    const QStringList values = {"Whole", "Half", "Quarter", "Eighth", "Sixteenth"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lesson " << c.lesson << " metre " << c.kind << ", " << c.dx
                                        << " px right, " << c.dy << " px down");
        Open(c.lesson, Mode::Practice);
        constexpr int kStaff = 2;
        const QString tag = QString::number(kStaff);
        frm.tmMeter(1).Pulses = c.kind;
        for (const char* value : c.bar) {
            Choose(P::Notes, value);
            Click(frm.StaffLines(kStaff), 2900, 900);
        }
        std::vector<Note*> notes;
        for (int i : LoadedInUse(frm.NoteSymbol, kNoteColumn, tag)) notes.push_back(&frm.NoteSymbol(i));
        ASSERT_EQ(notes.size(), c.bar.size());
        std::sort(notes.begin(), notes.end(), [](const Note* a, const Note* b) { return a->Left < b->Left; });
        Note& flagged = *notes[0];
        Note& next = *notes[1];
        ASSERT_FALSE(flagged.HideFlags);
        // The flag's tip: the rightmost column the note draws.
        QImage drawn(flagged.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        flagged.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        int tipX = -1, tipY = -1;
        for (int x = 0; x < drawn.width(); ++x)
            for (int y = 0; y < drawn.height(); ++y)
                if (qAlpha(drawn.pixel(x, y)) >= 128 && x > tipX) {
                    tipX = x;
                    tipY = y;
                }
        ASSERT_GE(tipX, 0);
        const bool onHead = c.dx == 0;
        const double x = onHead ? next.HeadRect().center().x() : (flagged.x() + tipX + c.dx + 0.5) * kPixel;
        const double y = onHead ? next.HeadRect().center().y() : (flagged.y() + tipY + c.dy + 0.5) * kPixel;

        Choose(P::Notes, "Quarter");
        const Note& preview = *frm.NotePreview;
        // Past the tip, the flagged note's box or the next one's holds the
        // pointer, not the staff.
        const auto overANote = [&](const QWidget* w) { return onHead ? w == &next : w == &next || w == &flagged; };
        EXPECT_TRUE(overANote(HoverAt(x, y))) << "the pointer is over a note's box";
        EXPECT_EQ(preview.isVisibleTo(frm.fraLesson0), !onHead) << "a preview exactly where a note is added";
        const double left = preview.Left, top = preview.Top;
        EXPECT_TRUE(overANote(ClickAt(x, y)));
        std::vector<int> after = LoadedInUse(frm.NoteSymbol, kNoteColumn, tag);
        if (onHead) {
            EXPECT_EQ(after.size(), c.bar.size()) << "the note takes the value; nothing is added";
            EXPECT_EQ(next.Note, 2) << "a quarter now";
            continue;
        }
        ASSERT_EQ(after.size(), c.bar.size() + 1) << "a note is written";
        EXPECT_EQ(next.Note, values.indexOf(c.bar[1])) << "the next note keeps its value";
        const Note& added = frm.NoteSymbol(after.back());
        EXPECT_EQ(added.Note, 2);
        EXPECT_EQ(added.Left, left);
        EXPECT_EQ(added.Top, top);
    }
}

// Lesson 68: the time signature pressed at the start of a staff that already
// holds a rest, on the staff and over the rest, is written there.
TEST_F(PressPlacement, TimeSignatureGoesOnAStaffThatHoldsARest) {
    for (const bool overRest : {false, true}) {
        SCOPED_TRACE(overRest ? "over the rest" : "at the staff's start");
        Open(68, Mode::Practice);
        const Staff& staff = frm.StaffLines(9);
        ClickPaletteButton(P::Rests, "Quarter");
        Click(frm.StaffLines(9), 700, 15 * staff.LineTop + 150);
        const std::vector<int> rests = NotesInUse();
        ASSERT_EQ(rests.size(), 1u);
        const Note& rest = frm.NoteSymbol(rests[0]);
        frmTime& time = TimePalette(frm);
        time.cmdBeat_Click(1);
        time.cmdValue_Click(1);
        time.Metre1_MouseDown();
        time.Metre1_MouseUp();
        ASSERT_TRUE(TimeToolPressed(frm));
        const double x = overRest ? rest.Left + 2 * kPixel : staff.Left + 300;
        const QWidget* took = ClickAt(x, StepY(staff, 6));
        if (overRest) {
            EXPECT_EQ(took, &rest);
        }
        EXPECT_EQ(LoadedInUse(frm.tmMeter, kMetreColumn, "9").size(), 1u);
        EXPECT_EQ(NotesInUse().size(), 1u);
    }
}

// Lesson 15 takes whole notes only: the Whole tool, the one button that
// looks ready, is in force from the start, and the first press writes.
TEST_F(PressPlacement, Lesson15WritesItsWholeNoteAtOnce) {
    Open(15, Mode::Practice);
    EXPECT_TRUE(ButtonPressed(frm, P::Notes, kNoteWholeButton));
    const Staff& first = frm.StaffLines(1);
    ClickAt(first.Left + 1800, StepY(first, 4));
    const std::vector<int> notes = LoadedInUse(frm.NoteSymbol, kNoteColumn, "1");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(frm.NoteSymbol(notes[0]).Note, 0) << "a whole note";
}

// Lesson 72: the bass bar under the melody's last beats takes rests up to its
// last beat and the chord there; a note pressed once the bar is full joins
// that chord instead of standing past the bar line, and a rest is refused.
TEST_F(PressPlacement, Lesson72BassBarTakesItsRestsAndItsClosingChord) {
    // An exercise whose bar holds at least four quarters.
    double bar = 0;
    for (unsigned seed = 1; seed <= 40 && bar < 4 * kTicksPerQuarter; ++seed) {
        Open(72, Mode::Practice, seed);
        ASSERT_TRUE(frm.tmMeter.IsLoaded(1));
        bar = BarLengthInQuarters(frm.tmMeter(1).Pulses, frm.tmMeter(1).noteValue) * kTicksPerQuarter;
    }
    ASSERT_GE(bar, 4 * kTicksPerQuarter);
    Staff& staff = frm.StaffLines(9);
    const double middle = 15.0 * staff.LineTop + 300;
    ClickPaletteButton(P::Rests, "Quarter");
    for (int k = 1; k < bar / kTicksPerQuarter; ++k) Click(staff, 300, middle);
    ClickPaletteButton(P::Notes, "Quarter");
    Click(staff, 300, middle + 150);
    const std::vector<int> written = LoadedInUse(frm.NoteSymbol, kNoteColumn, "9");
    ASSERT_EQ(written.size(), static_cast<size_t>(bar / kTicksPerQuarter)) << "every beat takes its rest or note";
    const Note& bass = frm.NoteSymbol(written.back());
    EXPECT_FALSE(bass.rest);
    EXPECT_EQ(bass.RhythmicOffset, bar);

    Click(staff, 300, middle - 150);
    const std::vector<int> after = LoadedInUse(frm.NoteSymbol, kNoteColumn, "9");
    ASSERT_EQ(after.size(), written.size() + 1);
    const Note& tenor = frm.NoteSymbol(after.back());
    EXPECT_EQ(tenor.Left, bass.Left) << "in the closing chord";
    EXPECT_EQ(tenor.RhythmicOffset, bar);
    EXPECT_LT(tenor.Top, bass.Top);

    ClickPaletteButton(P::Rests, "Quarter");
    Click(staff, 300, middle);
    EXPECT_EQ(LoadedInUse(frm.NoteSymbol, kNoteColumn, "9").size(), after.size()) << "no rest past the bar line";
}

// Where a lesson spaces its notes evenly, a press adds the staff's next note
// wherever the pointer is along the staff. The preview that follows the
// pointer shows that note, on the step under the pointer, and the press puts
// it exactly there: in bar 2 of a chromatic scale, on the bar line, off the
// staff, beside the last note's head and on the preview itself.
TEST_F(PressPlacement, NotePreviewShowsWhereAPressPutsTheNextNote) {
    Open(36, Mode::Practice);
    ClickPaletteButton(P::Notes, "Whole");
    const Staff& staff = frm.StaffLines(1);
    const BarLine& bar = frm.Bar(1);
    const Note& preview = *frm.NotePreview;
    auto previewShown = [&] { return preview.isVisibleTo(frm.fraLesson0); };
    ASSERT_GT(bar.Left, staff.Left + 4000) << "the bar line stands mid-staff";
    ClickAt(staff.Left + 1500, StepY(staff, 0));
    ASSERT_EQ(NotesInUse().size(), 1u);

    enum class At { Bar2, BarLine, BelowTheStaff, BesideTheLastHead, OnThePreview };
    struct Case {
        At at;
        int step;
    };
    for (const Case c : {Case{At::Bar2, 4}, Case{At::BarLine, 6}, Case{At::BelowTheStaff, -3},
                         Case{At::BesideTheLastHead, 10}, Case{At::OnThePreview, 2}}) {
        SCOPED_TRACE(testing::Message() << "case " << static_cast<int>(c.at) << ", step " << c.step);
        const std::vector<int> before = NotesInUse();
        const Note& last = frm.NoteSymbol(before.back());
        const double y = StepY(staff, c.step) + kPixel;
        double x = 0;
        switch (c.at) {
            case At::Bar2: x = bar.Left + 1500; break;
            case At::BarLine: x = bar.Left + kPixel; break;
            case At::BelowTheStaff: x = bar.Left - 600; break;
            case At::BesideTheLastHead: x = last.Left + 15 * last.NoteLeft + 170 + 2 * kPixel; break;
            case At::OnThePreview:
                HoverAt(bar.Left + 1500, y);
                x = preview.Left + 15 * preview.NoteLeft + 95;
                break;
        }
        HoverAt(x, y);
        ASSERT_TRUE(previewShown());
        const double left = preview.Left, top = preview.Top;
        const int legers = preview.LegerLines, stem = preview.StemDirection;
        EXPECT_GT(left, last.Left) << "the next place, right of the last note";

        const QWidget* took = ClickAt(x, y);
        EXPECT_NE(took, static_cast<const QWidget*>(&preview)) << "the preview never takes the press";
        const std::vector<int> after = NotesInUse();
        ASSERT_EQ(after.size(), before.size() + 1);
        const Note& added = frm.NoteSymbol(after.back());
        EXPECT_EQ(added.Left, left);
        EXPECT_EQ(added.Top, top);
        EXPECT_EQ(added.LegerLines, legers);
        EXPECT_EQ(added.StemDirection, stem);
        EXPECT_EQ(NoteMouseMove(frm, after.back(), 0, 0, frm.NoteSymbol, staff), c.step);
        EXPECT_FALSE(previewShown()) << "the note stands where the preview was";
    }

    // Where a press would add no note, no preview shows: over a head (the
    // press gives that note the tool), in the erase mode, off the staves, and
    // on a full staff.
    const Note& last = frm.NoteSymbol(NotesInUse().back());
    HoverAt(last.Left + 15 * last.NoteLeft + 95, last.Top + 15 * last.NoteTop + 720);
    EXPECT_FALSE(previewShown()) << "over a head";
    ClickPaletteButton(P::Notes, "Eraser");
    HoverAt(bar.Left + 1500, StepY(staff, 4));
    EXPECT_FALSE(previewShown()) << "erasing";
    ClickPaletteButton(P::Notes, "Eraser");
    ClickPaletteButton(P::Notes, "Whole");
    HoverAt(bar.Left + 1500, StepY(staff, 4));
    ASSERT_TRUE(previewShown());
    EXPECT_EQ(HoverAt(staff.Left + 1500, staff.Top - 300), frm.fraLesson0);
    EXPECT_FALSE(previewShown()) << "off the staves";
    // The lines hold 25 places: a 26th press finds none.
    for (size_t n = NotesInUse().size(); n < 27; ++n) Click(frm.StaffLines(1), 5000, 15 * staff.LineTop + 300);
    ASSERT_EQ(LoadedInUse(frm.NoteSymbol, kNoteColumn, "1").size(), 25u);
    HoverAt(bar.Left + 1500, StepY(staff, 4));
    EXPECT_FALSE(previewShown()) << "a full staff takes no more notes";

    // A lesson that places notes by the press shows none.
    Open(40, Mode::Practice);
    ClickPaletteButton(P::Notes, "Whole");
    HoverAt(frm.StaffLines(2).Left + 600, StepY(frm.StaffLines(2), 4));
    EXPECT_FALSE(previewShown());
}

// An accidental tool pressed where the note's sign stands (just left of the
// head, at its height: a sharp's place, a double sign's far end) or a pixel
// before the head puts that sign on the note and writes no key-signature
// sign, on lines, spaces and leger lines, under the treble and the bass
// clef. Only a press clear of every note writes a key-signature sign.
TEST_F(PressPlacement, AnAccidentalPressedBeforeAHeadGoesOnThatNote) {
    struct Tool {
        const char* key;
        int code;
    };
    const Tool tools[] = {{"Sharp", accSharp}, {"Flat", accFlat}, {"Natural", accNatural},
                          {"Double Flat", accDoubleFlat}};
    // How far left of the head's drawn left edge the press is.
    const double before[] = {kPixel, 150, 280};
    struct LessonCase {
        int lesson;
        int staff;
        int exercises;  // tried from the first, for their clefs
    };
    std::set<int> clefs;
    for (const LessonCase lc : {LessonCase{60, 2, 8}, LessonCase{15, 2, 1}}) {
        Open(lc.lesson, Mode::Practice);
        for (int e = 1; e <= lc.exercises; ++e) {
            frm.nExerciseCounter = e;
            Lessons()[lc.lesson].generate(frm);
            const Staff& staff = frm.StaffLines(lc.staff);
            if (lc.lesson == 60 && !clefs.insert(frm.ClefSymbol(1).Clef).second) continue;
            for (const int step : {-2, 1, 4, 9}) {
                EraseNotes();
                Choose(P::Notes, "Whole");
                ClickAt(staff.Left + 600, StepY(staff, step));
                const std::vector<int> notes = NotesInUse();
                ASSERT_EQ(notes.size(), 1u) << "lesson " << lc.lesson << " step " << step;
                Note& note = frm.NoteSymbol(notes[0]);
                for (const Tool& tool : tools) {
                    if (!StudentCanChoose(P::Accidentals, tool.key)) continue;
                    Choose(P::Accidentals, tool.key);
                    for (const double x : before) {
                        SCOPED_TRACE(testing::Message() << "lesson " << lc.lesson << " clef " << frm.ClefSymbol(1).Clef
                                                        << " step " << step << " " << tool.key << " " << x
                                                        << " twips before the head");
                        note.AccidentalName = accNone;
                        const size_t signs = LoadedInUse(frm.KeySign, kKeySignColumn).size();
                        const QRectF head = note.HeadRect();
                        ClickAt(head.left() - x, head.center().y() + 2 * kPixel);
                        EXPECT_EQ(note.AccidentalName, tool.code) << "the sign goes on the note";
                        EXPECT_EQ(LoadedInUse(frm.KeySign, kKeySignColumn).size(), signs) << "no key-signature sign";
                    }
                }
            }
            // Clear of the note, at the bar's start, a flat is the staff's
            // where the lesson takes a key signature; 60 is written with
            // accidentals alone, and says where a sign goes.
            Choose(P::Accidentals, "Flat");
            Note& note = frm.NoteSymbol(NotesInUse()[0]);
            note.AccidentalName = accNone;
            const size_t signs = LoadedInUse(frm.KeySign, kKeySignColumn).size();
            frm.ClearStatusMessage();
            ClickAt(staff.Left + 250, note.HeadRect().center().y());
            const bool takesSignatures = lc.lesson != 60;
            EXPECT_EQ(LoadedInUse(frm.KeySign, kKeySignColumn).size(), signs + (takesSignatures ? 1 : 0))
                << "lesson " << lc.lesson;
            if (!takesSignatures) {
                EXPECT_EQ(frm.statusBar()->currentMessage(),
                          "A sign is written on a note: press the sign on the note's head.");
            }
            EXPECT_EQ(note.AccidentalName, accNone);
        }
    }
    EXPECT_EQ(clefs, (std::set<int>{clefTreble, clefBass})) << "the clefs tried";
}

// In a chord the sign goes to the head the pointer is on, bottom, middle or
// top, pressed on its right edge, a pixel inside it, its middle, or where
// its sign stands; the chord's other notes keep theirs.
TEST_F(PressPlacement, AnAccidentalPressedInAChordGoesToTheHeadUnderThePointer) {
    struct LessonCase {
        int lesson;
        std::initializer_list<int> steps;  // lowest first
    };
    for (const LessonCase lc : {LessonCase{60, {-1, 1, 3}}, LessonCase{66, {1, 3, 5}}, LessonCase{75, {0, 2, 4, 6}}}) {
        Open(lc.lesson, Mode::Practice);
        const Staff& staff = frm.StaffLines(2);
        const std::vector<int> chord = WriteChordAt(staff, lc.steps);
        ASSERT_EQ(chord.size(), lc.steps.size()) << "lesson " << lc.lesson;
        Choose(P::Accidentals, "Sharp");
        enum class At { RightEdge, PixelInside, Middle, SignPlace };
        for (const int target : chord) {
            for (const At at : {At::RightEdge, At::PixelInside, At::Middle, At::SignPlace}) {
                SCOPED_TRACE(testing::Message() << "lesson " << lc.lesson << " note " << target << " case "
                                                << static_cast<int>(at));
                for (int i : chord) frm.NoteSymbol(i).AccidentalName = accNone;
                const QRectF head = frm.NoteSymbol(target).HeadRect();
                double x = head.center().x();
                if (at == At::RightEdge) x = head.right();
                if (at == At::PixelInside) x = head.right() - kPixel;
                if (at == At::SignPlace) x = head.left() - 150;
                ClickAt(x, head.center().y());
                EXPECT_EQ(NotesWithSign(accSharp), std::vector<int>{target});
            }
        }
    }
}

// Chords whose other notes carry signs (written first, by presses on their
// heads, so the chord staggers them before the heads): an accidental pressed
// on a note's head, a pixel before it, where its sign stands or at the far
// end of its sign's room, at the head's height or two pixels off, goes on
// that note, even where another note's sign is drawn there, and the others
// keep theirs. Chords of three (60) and four notes (75) from three leger
// lines below the staff to three above; lesson 63's triads written on each
// given note, in its four exercises.
TEST_F(PressPlacement, AnAccidentalPressedBesideAChordNoteGoesToTheNoteNearestInHeight) {
    // Presses beside target note t of `chord` (the notes the tools reach),
    // the others signed in turn from `signs` (beginning at `next`).
    const auto pressBeside = [this](const std::vector<int>& chord, size_t t, const std::vector<int>& signs,
                                    size_t next) {
        for (int i : chord) frm.NoteSymbol(i).AccidentalName = accNone;
        std::map<int, int> others;
        for (int i : chord) {
            if (i == chord[t]) continue;
            const int code = signs[next++ % signs.size()];
            SignOnHead(i, code);
            ASSERT_EQ(frm.NoteSymbol(i).AccidentalName, code) << "the sign pressed on its head";
            others[i] = code;
        }
        Note& target = frm.NoteSymbol(chord[t]);
        for (const BesideHead& b : kBesideHead) {
            for (const double off : {0.0, -2 * kPixel, 2 * kPixel}) {
                const int code = signs[next++ % signs.size()];
                SCOPED_TRACE(testing::Message() << "note " << chord[t] << " " << b.what << " " << off
                                                << " twips down, sign " << code);
                target.AccidentalName = accNone;
                Choose(P::Accidentals, tqtest::AccidentalKey(code));
                const QRectF head = target.HeadRect();
                ClickAt(b.before < 0 ? head.center().x() : head.left() - b.before, head.center().y() + off);
                EXPECT_EQ(target.AccidentalName, code) << "the sign goes on the note nearest in height";
                for (const auto& [i, c] : others) EXPECT_EQ(frm.NoteSymbol(i).AccidentalName, c) << "note " << i;
            }
        }
    };
    for (const auto& [lesson, size] : {std::pair{60, 3}, std::pair{75, 4}}) {
        Open(lesson, Mode::Practice);
        const std::vector<int> signs = ChoosableSigns();
        ASSERT_GE(signs.size(), 3u) << "lesson " << lesson;
        const Staff& staff = frm.StaffLines(2);
        for (int low = -6; low + 2 * (size - 1) <= 14; ++low) {
            SCOPED_TRACE(testing::Message() << "lesson " << lesson << " chord from step " << low);
            EraseNotes();
            std::vector<int> steps;
            for (int n = 0; n < size; ++n) steps.push_back(low + 2 * n);
            const std::vector<int> chord = WriteChordAt(staff, steps);
            ASSERT_EQ(chord.size(), static_cast<size_t>(size));
            for (size_t t = 0; t < chord.size(); ++t) pressBeside(chord, t, signs, static_cast<size_t>(low + 6) + t);
        }
    }

    // Lesson 63's given notes are the roots in exercises 1 (treble clef)
    // and 2 (bass clef), the fifths in 3 (treble) and 4 (bass), with the
    // triad written below them.
    Open(63, Mode::Practice);
    const std::vector<int> signs = ChoosableSigns();
    for (int e = 1; e <= 4; ++e) {
        EraseNotes();
        frm.nExerciseCounter = e + 1;
        Lessons()[63].generate(frm);
        const int way = e <= 2 ? 1 : -1;
        for (int given = 1; given <= 16; ++given) {
            SCOPED_TRACE(testing::Message() << "lesson 63 exercise " << e << " given note " << given);
            const Note& note = frm.NoteSymbol(given);
            const Staff& staff = frm.StaffLines(note.Tag.v().toInt());
            const int step = NoteMouseMove(frm, given, 0, 0, frm.NoteSymbol, staff);
            Choose(P::Notes, "Whole");
            std::vector<int> written;
            for (const int n : {1, 2})
                for (int i : AddedBy(note.HeadRect().center().x(), StepY(staff, step + 2 * n * way)))
                    written.push_back(i);
            ASSERT_EQ(written.size(), 2u);
            const int givenSign = note.AccidentalName;
            for (size_t t = 0; t < written.size(); ++t) pressBeside(written, t, signs, given + t);
            EXPECT_EQ(note.AccidentalName, givenSign) << "the given note keeps its sign";
        }
    }
}

// Unisons the student writes (lesson 46, and lesson 41's inversions): a
// note pressed on the staff, the second pressed on its head, the two heads
// side by side on one step, from three leger lines below the staff to three
// above. With the other note plain or signed, a sign pressed on a head goes
// on that head's note; pressed before the left head, on the left note;
// pressed between the heads or on the right head's right edge, on the right
// note. The other note keeps its sign and the heads keep their order.
TEST_F(PressPlacement, AnAccidentalPressedOnAUnisonGoesToTheHeadPointedAt) {
    struct Press {
        const char* what;
        UnisonPress at;
        bool right;  // aimed at the right head's note
    };
    // Beside a plain right head the left one stands close, and so it does
    // where the staff's leger lines leave no room between the heads for
    // their signs (both heads' signs then stand before the left one): the
    // presses between the heads are made where the heads stand apart.
    const Press presses[] = {{"on the right head", UnisonPress::OnRight, true},
                             {"between the heads", UnisonPress::Between, true},
                             {"a pixel before the right head", UnisonPress::BeforeRight, true},
                             {"on the right head's right edge", UnisonPress::RightEdge, true},
                             {"where the left head's sign stands", UnisonPress::LeftSignPlace, false},
                             {"a pixel before the left head", UnisonPress::BeforeLeft, false},
                             {"on the left head", UnisonPress::OnLeft, false}};
    for (const int lesson : {46, 41}) {
        Open(lesson, Mode::Practice);
        const std::vector<int> signs = ChoosableSigns();
        ASSERT_GE(signs.size(), 3u) << "lesson " << lesson;
        std::vector<int> othersSigns{accNone};
        othersSigns.insert(othersSigns.end(), signs.begin(), signs.end());
        size_t next = 0;
        int between = 0;
        for (int step = -6; step <= 14; ++step) {
            for (const int otherSign : othersSigns) {
                for (const bool right : {true, false}) {
                    SCOPED_TRACE(testing::Message() << "lesson " << lesson << " step " << step << " other note's sign "
                                                    << otherSign << (right ? " right" : " left") << " head");
                    EraseStudentNotes();
                    const Staff& staff = frm.StaffLines(16 + (step + 6) % 13);
                    Choose(P::Notes, "Whole");
                    const std::vector<int> first = AddedBy(staff.Left + 500, StepY(staff, step));
                    ASSERT_EQ(first.size(), 1u);
                    const QPointF c = frm.NoteSymbol(first[0]).HeadRect().center();
                    const std::vector<int> second = AddedBy(c.x(), c.y());
                    ASSERT_EQ(second.size(), 1u);
                    ASSERT_EQ(frm.NoteSymbol(first[0]).Top.v(), frm.NoteSymbol(second[0]).Top.v()) << "a unison";
                    const auto headOf = [this](int i) { return frm.NoteSymbol(i).HeadRect(); };
                    const bool firstRight = headOf(first[0]).left() > headOf(second[0]).left();
                    const int R = firstRight ? first[0] : second[0];
                    const int L = firstRight ? second[0] : first[0];
                    const int target = right ? R : L;
                    const int other = right ? L : R;
                    if (otherSign != accNone) {
                        SignOnHead(other, otherSign);
                        ASSERT_EQ(frm.NoteSymbol(other).AccidentalName, otherSign) << "the sign pressed on its head";
                    }
                    for (const Press& p : presses) {
                        if (p.right != right) continue;
                        const bool apart = headOf(R).left() - headOf(L).right() >= 3 * kPixel;
                        if (p.at == UnisonPress::Between || p.at == UnisonPress::BeforeRight) {
                            if (!apart) continue;
                            ++between;
                        }
                        int code = signs[next++ % signs.size()];
                        if (code == frm.NoteSymbol(target).AccidentalName) code = signs[next++ % signs.size()];
                        SCOPED_TRACE(testing::Message() << p.what << ", sign " << code);
                        Choose(P::Accidentals, tqtest::AccidentalKey(code));
                        ClickAt(UnisonPressX(p.at, headOf(L), headOf(R)), headOf(L).center().y());
                        EXPECT_EQ(frm.NoteSymbol(target).AccidentalName, code) << "on the note pointed at";
                        EXPECT_EQ(frm.NoteSymbol(other).AccidentalName, otherSign) << "the other keeps its sign";
                        EXPECT_GT(headOf(R).left(), headOf(L).left()) << "the heads keep their order";
                    }
                }
            }
        }
        EXPECT_GT(between, 200) << "lesson " << lesson << ": presses between the heads";
    }
}

// Lesson 41: a note written on a given note's head stands beside it, right
// of it. A sign pressed on the student's head or between the heads goes on
// the student's note; one pressed on the given head or where its sign
// stands is the given note's, which keeps its own: nothing is written.
TEST_F(PressPlacement, AnAccidentalPressedOnAGivenUnisonHeadWritesNothing) {
    Open(41, Mode::Practice);
    int tried = 0;
    for (int j = 1; j <= frm.NoteSymbol2.UBound(); ++j) {
        if (!frm.NoteSymbol2.IsLoaded(j)) continue;
        const Note& given = frm.NoteSymbol2(j);
        SCOPED_TRACE(testing::Message() << "given note " << j);
        Choose(P::Notes, "Whole");
        const QPointF c = given.HeadRect().center();
        const std::vector<int> added = AddedBy(c.x(), c.y());
        ASSERT_EQ(added.size(), 1u);
        Note& mine = frm.NoteSymbol(added[0]);
        ASSERT_EQ(mine.HeadRect().center().y(), c.y()) << "a unison";
        ++tried;
        const int givenSign = given.AccidentalName;
        struct Case {
            const char* what;
            UnisonPress at;
            int sign;
            bool mine;
        };
        const Case cases[] = {{"on the student's head", UnisonPress::OnRight, accSharp, true},
                              {"between the heads", UnisonPress::Between, accFlat, true},
                              {"on the given head", UnisonPress::OnLeft, accNatural, false},
                              {"where the given head's sign stands", UnisonPress::LeftSignPlace, accSharp, false}};
        for (const Case& k : cases) {
            SCOPED_TRACE(k.what);
            const int before = mine.AccidentalName;
            Choose(P::Accidentals, tqtest::AccidentalKey(k.sign));
            ClickAt(UnisonPressX(k.at, given.HeadRect(), mine.HeadRect()), c.y());
            EXPECT_EQ(mine.AccidentalName, k.mine ? k.sign : before);
            EXPECT_EQ(given.AccidentalName, givenSign) << "a given note keeps its sign";
            EXPECT_GT(mine.HeadRect().left(), given.HeadRect().left()) << "the student's head stands right";
        }
    }
    EXPECT_EQ(tried, 13);
}

// Lesson 38: a second written above a given note stands beside it, its
// head shifted right. A sign pressed in that column at the written head's
// height, where the column's heads stand or just before the written head,
// goes on the written note, and the preview shows it there first, as the
// press then writes it. A sign pressed on the given head writes nothing
// and says why. Every column of the first row.
TEST_F(PressPlacement, Lesson38ASignPressedInASecondsColumnGoesToTheWrittenHead) {
    Open(38, Mode::Practice);
    for (int j = 1; j <= 13; ++j) {
        SCOPED_TRACE(testing::Message() << "given note " << j);
        const Note& given = frm.NoteSymbol2(j);
        const int givenSign = given.AccidentalName;
        Choose(P::Notes, "Whole");
        const std::vector<int> added = AddedBy(given.HeadRect().center().x(), given.HeadRect().center().y() - kStep);
        ASSERT_EQ(added.size(), 1u);
        const Note& mine = frm.NoteSymbol(added[0]);
        ASSERT_GT(mine.HeadRect().left(), given.HeadRect().center().x()) << "a second: the upper head stands right";
        enum class At { ColumnCentre, BeforeTheHead };
        struct Case {
            const char* what;
            At at;
            int code;
        };
        const Case cases[] = {{"at the given head's centre", At::ColumnCentre, accFlat},
                              {"a pixel before the written head", At::BeforeTheHead, accSharp},
                              {"at the given head's centre again", At::ColumnCentre, accNatural}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Choose(P::Accidentals, tqtest::AccidentalKey(c.code));
            const double x = c.at == At::ColumnCentre ? given.HeadRect().center().x() : mine.HeadRect().left() - kPixel;
            const double y = mine.HeadRect().center().y();
            HoverAt(x, y);
            const Note* preview = PreviewOf(mine, x, y);
            ASSERT_NE(preview, nullptr) << "no preview of the written note";
            EXPECT_EQ(preview->AccidentalName, c.code);
            const std::vector<QRectF> previewed = preview->AccidentalRects();
            ClickAt(x, y);
            EXPECT_EQ(mine.AccidentalName, c.code) << "on the written note";
            EXPECT_EQ(given.AccidentalName, givenSign);
            EXPECT_EQ(mine.AccidentalRects(), previewed) << "the sign stands where the preview showed it";
        }
        const int before = mine.AccidentalName;
        Choose(P::Accidentals, "Sharp");
        const QPointF head = given.HeadRect().center();
        const QString said = WordsDuring([&] { ClickAt(head.x(), head.y()); });
        EXPECT_EQ(mine.AccidentalName, before);
        EXPECT_EQ(given.AccidentalName, givenSign);
        EXPECT_FALSE(said.isEmpty()) << "a sign on the given head says why it writes nothing";
    }
}

// Lesson 38: a unison written on a given note stands right of it. A sign
// pressed on the written head, or between the heads, is previewed where
// the press then writes it: before the written head, clear of the given
// one's place.
TEST_F(PressPlacement, Lesson38AUnisonsSignIsPreviewedWhereItIsWritten) {
    Open(38, Mode::Practice);
    for (int j = 1; j <= 13; ++j) {
        SCOPED_TRACE(testing::Message() << "given note " << j);
        const Note& given = frm.NoteSymbol2(j);
        Choose(P::Notes, "Whole");
        const std::vector<int> added = AddedBy(given.HeadRect().center().x(), given.HeadRect().center().y());
        ASSERT_EQ(added.size(), 1u);
        const Note& mine = frm.NoteSymbol(added[0]);
        ASSERT_EQ(mine.HeadRect().center().y(), given.HeadRect().center().y()) << "a unison";
        for (const int code : {accSharp, accFlat}) {
            SCOPED_TRACE(testing::Message() << "sign " << code);
            Choose(P::Accidentals, tqtest::AccidentalKey(code));
            const QPointF at = mine.HeadRect().center();
            HoverAt(at.x(), at.y());
            const Note* preview = PreviewOf(mine, at.x(), at.y());
            ASSERT_NE(preview, nullptr) << "no preview of the written note";
            const std::vector<QRectF> previewed = preview->AccidentalRects();
            ClickAt(at.x(), at.y());
            ASSERT_EQ(mine.AccidentalName, code);
            const std::vector<QRectF> written = mine.AccidentalRects();
            EXPECT_EQ(written, previewed) << "the sign stands where the preview showed it";
            ASSERT_FALSE(written.empty());
            EXPECT_GT(written.front().left(), given.HeadRect().left()) << "the sign stands after the given head";
        }
    }
}

// A unison the student writes whole stands side by side from its second
// note on: the note written right of the one it was written on, the heads
// sharing no column of pixels, on every line and space from three leger
// lines below the staff to three above; and still once the left note, then
// the right one, has a sign.
TEST_F(PressPlacement, AUnisonTheStudentWritesStandsSideBySide) {
    for (const UnisonLesson& u : kUnisonLessons) {
        Open(u.lesson, Mode::Practice);
        const std::vector<int> signs = ChoosableSigns();
        ASSERT_FALSE(signs.empty()) << "lesson " << u.lesson;
        for (int step = -6; step <= 14; ++step) {
            SCOPED_TRACE(testing::Message() << "lesson " << u.lesson << " step " << step);
            EraseStudentNotes();
            const std::vector<int> notes = WriteUnison(frm.StaffLines(u.staff), step);
            ASSERT_EQ(notes.size(), 2u);
            const int first = notes[0], second = notes[1];
            ASSERT_EQ(HeadOf(first).center().y(), HeadOf(second).center().y()) << "a unison";
            EXPECT_TRUE(SideBySide(HeadOf(first), HeadOf(second)))
                << "no sign: the heads overlap, " << HeadOf(first).left() << ".." << HeadOf(first).right() << " and "
                << HeadOf(second).left() << ".." << HeadOf(second).right();
            const int sign = signs[static_cast<size_t>(step + 6) % signs.size()];
            SignOnHead(first, sign);
            EXPECT_EQ(frm.NoteSymbol(first).AccidentalName, sign);
            EXPECT_TRUE(SideBySide(HeadOf(first), HeadOf(second))) << "the left note signed";
            SignOnHead(second, sign);
            EXPECT_EQ(frm.NoteSymbol(second).AccidentalName, sign);
            EXPECT_TRUE(SideBySide(HeadOf(first), HeadOf(second))) << "both notes signed";
        }
    }
}

// A sign pressed on a unison the student wrote, at every pixel along the
// heads' middle row from the left head's left edge to the right head's
// centre: on the left head, its right half too, it goes on the left note;
// past it (between the heads, the right head) on the right note, at every
// pixel. Every sign the palette offers, with neither note
// signed yet and with a sign on either; on the staff and on leger lines.
// The other note keeps its sign, the heads their order.
TEST_F(PressPlacement, ASignPressedAcrossAUnisonGoesToTheHeadUnderThePointer) {
    enum class Signed { Neither, Left, Right };
    for (const UnisonLesson& u : kUnisonLessons) {
        Open(u.lesson, Mode::Practice);
        const std::vector<int> signs = ChoosableSigns();
        ASSERT_GE(signs.size(), 3u) << "lesson " << u.lesson;
        const Staff& staff = frm.StaffLines(u.staff);
        int presses = 0;
        std::vector<std::string> astray;
        for (const int step : {-3, 4, 5, 11}) {
            for (const Signed already : {Signed::Neither, Signed::Left, Signed::Right}) {
                const int before = signs[static_cast<size_t>(step + 3) % signs.size()];
                // The unison as it stands, written afresh for each press (a
                // sign lays the heads out anew): its left and right notes.
                const auto written = [&]() -> std::pair<int, int> {
                    EraseStudentNotes();
                    tqtest::FlushDeletes();
                    const std::vector<int> notes = WriteUnison(staff, step);
                    if (notes.size() != 2) return {0, 0};
                    if (already == Signed::Left) SignOnHead(notes[0], before);
                    if (already == Signed::Right) SignOnHead(notes[1], before);
                    const bool firstLeft = HeadOf(notes[0]).center().x() < HeadOf(notes[1]).center().x();
                    return firstLeft ? std::pair{notes[0], notes[1]} : std::pair{notes[1], notes[0]};
                };
                const auto [L0, R0] = written();
                ASSERT_NE(L0, 0) << "lesson " << u.lesson << " step " << step;
                const double from = PixelEdgeAtOrAfter(HeadOf(L0).left());
                const double to = HeadOf(R0).center().x();
                const double y = PixelEdgeAtOrBefore(HeadOf(L0).center().y());
                for (double x = from; x <= to; x += kPixel) {
                    for (const int code : signs) {
                        const auto [L, R] = written();
                        ASSERT_NE(L, 0);
                        const double middle = HeadOf(L).center().x();
                        const int target = x < HeadOf(L).right() ? L : R;
                        const int other = target == R ? L : R;
                        const int otherSign = frm.NoteSymbol(other).AccidentalName;
                        if (frm.NoteSymbol(target).AccidentalName == code) continue;
                        Choose(P::Accidentals, tqtest::AccidentalKey(code));
                        ClickAt(x, y);
                        ++presses;
                        if (frm.NoteSymbol(target).AccidentalName != code ||
                            frm.NoteSymbol(other).AccidentalName != otherSign || HeadOf(R).left() <= HeadOf(L).left())
                            astray.push_back("step " + std::to_string(step) + " signed " +
                                             std::to_string(static_cast<int>(already)) + " pixel " +
                                             std::to_string(static_cast<int>(x / kPixel)) + " (" +
                                             std::to_string(x - middle) + " twips right of the left centre) sign " +
                                             std::to_string(code));
                    }
                }
            }
        }
        EXPECT_GT(presses, 500) << "lesson " << u.lesson;
        std::string some;
        for (size_t k = 0; k < astray.size() && k < 8; ++k) some += "\n  " + astray[k];
        EXPECT_TRUE(astray.empty()) << "lesson " << u.lesson << ": " << astray.size() << " of " << presses
                                    << " presses went to the wrong note, among them:" << some;
    }
}

// A chord written by presses on its notes takes, with the Whole note, a
// note pressed over its heads (left, middle or right) on any line or space
// from three leger lines below its staff to three above: the note joins
// that chord at the pressed step, without a word in the status line. In
// lesson 63 the rows of chords stand closer than that (three leger lines
// below one row are as near to the row below), and the chord the student is
// writing takes the press; once it is full, it takes no further note. Every
// exercise of 63, each given note with the triad's next note written on it,
// the rows from the top; then the other lessons that grow a chord by presses
// on its notes.
TEST_F(PressPlacement, ANotePressedWithinThreeLegerLinesOfAChordJoinsIt) {
    const auto pressAround = [this](const std::vector<int>& column, const Staff& staff) {
        const Note& first = frm.NoteSymbol(column[0]);
        std::set<int> held;
        for (int i : column) held.insert(NoteMouseMove(frm, i, 0, 0, frm.NoteSymbol, staff));
        const QRectF head = first.HeadRect();
        for (int step = -6; step <= 14; ++step) {
            if (held.count(step)) continue;  // a press on a step the chord holds takes its note away
            for (const double x : {head.left() + kPixel, head.center().x(), head.right() - kPixel}) {
                SCOPED_TRACE(testing::Message() << "step " << step << " x " << x - head.center().x());
                frm.ClearStatusMessage();
                const std::vector<int> added = AddedBy(x, StepY(staff, step));
                ASSERT_EQ(added.size(), 1u);
                const Note& note = frm.NoteSymbol(added[0]);
                EXPECT_EQ(note.Tag.v().toStdString(), first.Tag.v().toStdString()) << "on the chord's staff";
                EXPECT_EQ(RoundHalfEven(note.Left), RoundHalfEven(first.Left)) << "in the chord";
                EXPECT_EQ(NoteMouseMove(frm, added[0], 0, 0, frm.NoteSymbol, staff), step);
                EXPECT_EQ(frm.statusBar()->currentMessage(), "");
                frm.NoteSymbol.Unload(added[0]);
                g.SymbolInUse(added[0], kNoteColumn) = false;
            }
        }
    };

    Open(63, Mode::Practice);
    for (int exercise = 1; exercise <= 4; ++exercise) {
        frm.nExerciseCounter = exercise + 1;
        Lessons()[63].generate(frm);
        // Exercises 1 and 2 give the roots, 3 and 4 the fifths, the triad
        // written below them.
        const int way = exercise <= 2 ? 1 : -1;
        Choose(P::Notes, "Whole");
        for (int given = 1; given <= 16; ++given) {
            SCOPED_TRACE(testing::Message() << "lesson 63 exercise " << exercise << " given note " << given);
            const Note& note = frm.NoteSymbol(given);
            const Staff& staff = frm.StaffLines(note.Tag.v().toInt());
            const int step = NoteMouseMove(frm, given, 0, 0, frm.NoteSymbol, staff);
            const double x = note.HeadRect().center().x();
            const std::vector<int> third = AddedBy(x, StepY(staff, step + 2 * way));
            ASSERT_EQ(third.size(), 1u);
            pressAround({given, third[0]}, staff);
            // Full, the chord takes no fourth note, next to its notes or
            // three leger lines out: the press is refused with the reason,
            // or, where the next row's staff is nearer, written in the chord
            // of that row.
            ASSERT_EQ(AddedBy(x, StepY(staff, step + 4 * way)).size(), 1u);
            for (const int fourth : {step + 6 * way, way > 0 ? 14 : -6}) {
                SCOPED_TRACE(testing::Message() << "a fourth note on step " << fourth);
                frm.ClearStatusMessage();
                const std::vector<int> added = AddedBy(x, StepY(staff, fourth));
                if (added.empty()) {
                    EXPECT_EQ(frm.statusBar()->currentMessage(),
                              "This chord already has 3 notes: erase one to write another.");
                    continue;
                }
                ASSERT_EQ(added.size(), 1u);
                EXPECT_NE(frm.NoteSymbol(added[0]).Tag.v(), note.Tag.v()) << "a fourth note in the full chord";
                frm.NoteSymbol.Unload(added[0]);
                g.SymbolInUse(added[0], kNoteColumn) = false;
            }
        }
    }

    // Where the chord being written is elsewhere, a press that two rows'
    // chords reach goes to the one with room: the second row's first chord
    // full, the third row's written last, three leger lines below the first
    // row's first chord.
    frm.nExerciseCounter = 2;
    Lessons()[63].generate(frm);
    const auto chordFrom = [this](int given, int steps) {
        const Note& note = frm.NoteSymbol(given);
        const Staff& staff = frm.StaffLines(note.Tag.v().toInt());
        const int step = NoteMouseMove(frm, given, 0, 0, frm.NoteSymbol, staff);
        for (int n = 1; n <= steps; ++n) AddedBy(note.HeadRect().center().x(), StepY(staff, step + 2 * n));
        return LoadedInUse(frm.NoteSymbol, kNoteColumn, note.Tag.v()).size();
    };
    ASSERT_EQ(chordFrom(5, 2), 3u);
    ASSERT_EQ(chordFrom(9, 1), 2u);
    const Note& first = frm.NoteSymbol(1);
    const std::vector<int> added = AddedBy(first.HeadRect().center().x(), StepY(frm.StaffLines(first.Tag.v().toInt()), -6));
    ASSERT_EQ(added.size(), 1u) << frm.statusBar()->currentMessage().toStdString();
    EXPECT_EQ(frm.NoteSymbol(added[0]).Tag.v().toStdString(), first.Tag.v().toStdString());

    for (const int lesson : {53, 55, 56, 60, 62, 64, 66, 73, 75, 76}) {
        Open(lesson, Mode::Practice);
        int tried = 0;
        for (int s = 1; s <= frm.StaffLines.UBound() && tried < 2; ++s) {
            if (!frm.StaffLines.IsLoaded(s) || frm.StaffLines(s).PressReach <= 0 ||
                !LoadedInUse(frm.NoteSymbol, kNoteColumn, QString::number(s)).empty())
                continue;
            SCOPED_TRACE(testing::Message() << "lesson " << lesson << " staff " << s);
            const Staff& staff = frm.StaffLines(s);
            const std::vector<int> chord = WriteChordAt(staff, {2, 4});
            ASSERT_EQ(chord.size(), 2u);
            pressAround(chord, staff);
            ++tried;
        }
        EXPECT_EQ(tried, 2) << "lesson " << lesson;
    }
}

// Lesson 63: a chord has at most three notes. A fourth pressed on it adds
// nothing, and the status line says why; a note the chord has room for is
// written without a word.
TEST_F(PressPlacement, AFourthNotePressedOnAFullChordIsRefusedWithAReason) {
    Open(63, Mode::Practice);
    Choose(P::Notes, "Whole");
    const Note& given = frm.NoteSymbol(1);
    const Staff& staff = frm.StaffLines(given.Tag.v().toInt());
    const int givenStep = NoteMouseMove(frm, 1, 0, 0, frm.NoteSymbol, staff);
    const double x = given.HeadRect().center().x();
    for (const int above : {2, 4}) {
        const size_t before = NotesInUse().size();
        ClickAt(x, StepY(staff, givenStep + above));
        EXPECT_EQ(NotesInUse().size(), before + 1);
        EXPECT_EQ(frm.statusBar()->currentMessage(), "");
    }
    const size_t full = NotesInUse().size();
    ClickAt(x, StepY(staff, givenStep + 6));
    EXPECT_EQ(NotesInUse().size(), full) << "no fourth note";
    EXPECT_EQ(frm.statusBar()->currentMessage(), "This chord already has 3 notes: erase one to write another.");
}

// Lessons 38, 42 and 45: a given note of the row below stands tall over the
// row above and in front of its note. The Whole tool pressed on the head of
// the upper row's given note, where the lower row's note takes the press,
// writes the unison on the upper row beside the head under the pointer, not
// over it.
TEST_F(PressPlacement, AUnisonPressedOnAGivenHeadStandsBesideIt) {
    for (const int lesson : {38, 42, 45}) {
        int tried = 0;
        for (unsigned seed = 1; seed <= 6; ++seed) {
            Open(lesson, Mode::Practice, seed);
            Choose(P::Notes, "Whole");
            for (int j = 1; j <= frm.NoteSymbol2.UBound(); ++j) {
                if (!frm.NoteSymbol2.IsLoaded(j)) continue;
                const Note& given = frm.NoteSymbol2(j);
                const QPointF head = given.HeadRect().center();
                const QWidget* took = HoverAt(head.x(), head.y());
                bool otherGiven = false;
                for (int k = 1; k <= frm.NoteSymbol2.UBound(); ++k)
                    otherGiven = otherGiven || (k != j && frm.NoteSymbol2.IsLoaded(k) && took == &frm.NoteSymbol2(k));
                if (!otherGiven) continue;
                SCOPED_TRACE(testing::Message() << "lesson " << lesson << " seed " << seed << " given " << j);
                ++tried;
                const std::vector<int> before = NotesInUse();
                ClickAt(head.x(), head.y());
                const std::vector<int> after = NotesInUse();
                ASSERT_EQ(after.size(), before.size() + 1);
                const Note& unison = frm.NoteSymbol(after.back());
                EXPECT_EQ(unison.Tag.v(), given.Tag.v()) << "on the given note's staff";
                EXPECT_EQ(unison.HeadRect().center().y(), head.y()) << "a unison";
                EXPECT_GE(std::abs(unison.HeadRect().center().x() - given.HeadRect().center().x()), 150)
                    << "the heads stand side by side";
            }
        }
        EXPECT_GT(tried, 0) << "lesson " << lesson << ": no given head under another given note's control";
    }
}

// Lesson 63: the staves stand close, and the staff above (and its given
// notes) reach down over the top of the staff below. A note pressed on a
// staff's top line or just above it, over a given note, joins that note's
// chord on that staff at the pressed step; once the chord is full the
// press adds nothing anywhere and the status line says why.
TEST_F(PressPlacement, AChordPressGoesToTheStaffNearestThePointer) {
    Open(63, Mode::Practice);
    Choose(P::Notes, "Whole");
    // The given notes of each staff, the staves from the top.
    std::map<double, std::vector<int>> byStaffTop;
    for (int i : NotesInUse()) byStaffTop[frm.StaffLines(frm.NoteSymbol(i).Tag.v().toInt()).Top].push_back(i);
    ASSERT_GE(byStaffTop.size(), 2u);
    byStaffTop.erase(byStaffTop.begin());  // no staff above the first
    struct Case {
        int step;
        double off;
    };
    const Case cases[] = {{8, 0}, {8, -kPixel}, {8, kPixel}, {9, 0}, {9, -kPixel}, {10, 0}, {10, kPixel}};
    for (const auto& [top, given] : byStaffTop) {
        const Note& root = frm.NoteSymbol(given[0]);
        const QString tag = root.Tag.v();
        const Staff& staff = frm.StaffLines(tag.toInt());
        const double x = root.HeadRect().center().x();
        const int rootStep = NoteMouseMove(frm, given[0], 0, 0, frm.NoteSymbol, staff);
        for (const Case& c : cases) {
            if (c.step == rootStep) continue;  // a press on a step the chord holds takes its note away
            SCOPED_TRACE(testing::Message() << "staff " << tag.toStdString() << " step " << c.step << " off " << c.off);
            const std::vector<int> before = NotesInUse();
            ClickAt(x, StepY(staff, c.step) + c.off);
            std::vector<int> added;
            for (int i : NotesInUse())
                if (std::find(before.begin(), before.end(), i) == before.end()) added.push_back(i);
            ASSERT_EQ(added.size(), 1u);
            const Note& note = frm.NoteSymbol(added[0]);
            EXPECT_EQ(note.Tag.v(), tag) << "on the staff the pointer is nearest";
            EXPECT_EQ(RoundHalfEven(note.Left), RoundHalfEven(root.Left)) << "in the given note's chord";
            EXPECT_EQ(NoteMouseMove(frm, added[0], 0, 0, frm.NoteSymbol, staff), c.step);
            frm.NoteSymbol.Unload(added[0]);
            g.SymbolInUse(added[0], kNoteColumn) = false;
        }
        // The chord filled inside the staff, a press above its top line is
        // refused with the reason.
        ClickAt(x, StepY(staff, rootStep + 2));
        ClickAt(x, StepY(staff, rootStep + 4));
        const size_t full = NotesInUse().size();
        ClickAt(x, StepY(staff, std::max(9, rootStep + 5)));
        EXPECT_EQ(NotesInUse().size(), full) << "no note on this staff or the one above";
        EXPECT_EQ(frm.statusBar()->currentMessage(), "This chord already has 3 notes: erase one to write another.");
    }
}

// 94's answer bar spaces its notes by time, so a note pressed above the
// staff stands aside of the pointer: the leger-line previews that follow the
// pointer stand on the previewed note's own leger lines, and once the press
// has written it, nothing beside the written note's leger lines draws them
// again (they showed a second set of lines reaching past the note's).
TEST_F(PressPlacement, LegerLinesOfANotePressedAsideOfThePointerAreDrawnOnce) {
    Open(94, Mode::Practice);
    Choose(P::Clef, "Treble");
    ClickAt(frm.StaffLines(6).Left + 20 * kPixel, StepY(frm.StaffLines(6), 2));
    Choose(P::Notes, "Quarter");
    const Staff& staff = frm.StaffLines(8);
    for (const int step : {13, 15, -6}) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        EraseStudentNotes();
        const double x = staff.Left + 1200, y = StepY(staff, step);
        HoverAt(x, y);
        ASSERT_TRUE(frm.NotePreview && frm.NotePreview->isVisibleTo(frm.fraLesson0));
        const std::vector<QRectF> previewed = frm.NotePreview->LegerRects();
        ASSERT_EQ(static_cast<int>(previewed.size()), LegerLinesOf(step));
        EXPECT_EQ(PreviewsShown(), LegerLinesOf(step)) << "a preview for each of the note's leger lines";
        const std::vector<int> added = AddedBy(x, y);
        ASSERT_EQ(added.size(), 1u);
        const tq::Note& n = frm.NoteSymbol(added[0]);
        // The written note's leger lines are its preview's; beside them, left
        // and right of the note's ink, the frame draws nothing on their rows
        // or the rows next to them.
        ASSERT_EQ(n.LegerRects().size(), previewed.size());
        const QImage shot = FrameShot();
        const QRectF ink = n.InkRect();
        const int left = static_cast<int>(std::floor(ink.left() / kPixel)) - 1;
        const int right = static_cast<int>(std::ceil(ink.right() / kPixel));
        for (const QRectF& leger : n.LegerRects()) {
            const int line = static_cast<int>(std::floor(leger.center().y() / kPixel));
            for (int row = line - 1; row <= line + 1; ++row)
                for (int col = 0; col < 8; ++col)
                    for (int px : {left - col, right + col})
                        EXPECT_GT(qGray(shot.pixel(px, row)), 200)
                            << "ink beside the note near its leger line: row " << row << ", column " << px;
        }
    }
}

}  // namespace press_placement_test
