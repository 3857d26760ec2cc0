// The previews that follow the pointer over the staves show what the next
// press adds, where it will stand: the clef a clef tool writes, on the line
// or space the press snaps to.
#include <QCoreApplication>
#include <QEvent>
#include <QStatusBar>
#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "canvas/adding_symbols.h"
#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "palettes/frm_time.h"
#include "palettes/palette_tools.h"
#include "symbols/accidental.h"
#include "support/lesson_fixture.h"

namespace press_previews_test {

using namespace tq;

namespace {

using P = PaletteId;
using tqtest::LoadedInUse;
using tqtest::StepY;

constexpr double kStep = 75;  // one line or space, in twips
constexpr double kPixel = 15;

class PressPreviews : public tqtest::LessonTest {
protected:
    std::vector<int> ClefsOn(int staff) { return LoadedInUse(frm.ClefSymbol, kClefColumn, QString::number(staff)); }
    void EraseClefsOn(int staff) {
        for (int i : ClefsOn(staff)) {
            frm.ClefSymbol.Unload(i);
            g.SymbolInUse(i, kClefColumn) = false;
        }
    }
    bool Shown(const QWidget& w) { return w.isVisibleTo(frm.fraLesson0); }
    // The step of a staff on which a clef's reference line stands (the line
    // a press at that height puts it on).
    static int ReferenceStep(const tq::Clef& clef, const Staff& staff) {
        return 8 - static_cast<int>(std::lround((clef.Top + 720 - staff.Top - 15.0 * staff.LineTop) / kStep));
    }
};

}  // namespace

// Each clef pressed a little off its own line, and on a line or space where
// it does not belong (a bass clef in the middle of the staff): before the
// press the clef preview shows that clef exactly where the press then writes
// it, and the preview never takes the press. The clef snaps as the router
// places it, to the line or space nearest the press, so a treble clef
// pressed two pixels off the G line stands on the G line; in the
// transposition lessons a clef stands on the nearest line of its kind.
TEST_F(PressPreviews, ClefPreviewShowsWhereThePressPutsTheClef) {
    struct Case {
        int lesson;
        int staff;
        const char* tool;
        int kind;
        int step;     // the line or space aimed at
        double off;   // the pointer off it, twips
        int lands;    // the step the clef's own line stands on
    };
    const Case cases[] = {
        // 18: the scale's treble clef, off the G line either way.
        {18, 1, "Treble", clefTreble, 2, 2 * kPixel, 2},
        {18, 2, "Treble", clefTreble, 2, -2 * kPixel, 2},
        // 91: the copy's clef segment takes each kind, on the nearest line
        // the kind stands on: a C clef on the middle line (alto) or the
        // fourth (tenor), never on a space.
        {91, 6, "Bass", clefBass, 6, 2 * kPixel, 6},
        {91, 6, "Bass", clefBass, 4, -kPixel, 6},
        {91, 6, "Treble", clefTreble, 3, 2 * kPixel, 2},
        {91, 6, "C_Clef", clefC, 4, -2 * kPixel, 4},
        {91, 6, "C_Clef", clefC, 6, kPixel, 6},
        {91, 6, "C_Clef", clefC, 5, 2 * kPixel, 4},
        {91, 6, "C_Clef", clefC, 5, -2 * kPixel, 6},
        {91, 6, "C_Clef", clefC, 7, 0, 6},
        {91, 6, "C_Clef", clefC, 1, 0, 4},
    };
    int open = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lesson " << c.lesson << " " << c.tool << " step " << c.step << " off "
                                        << c.off);
        if (open != c.lesson) {
            Open(c.lesson, Mode::Practice);
            open = c.lesson;
        }
        EraseClefsOn(c.staff);
        ClickPaletteButton(P::Clef, c.tool);
        const Staff& staff = frm.StaffLines(c.staff);
        const tq::Clef& preview = *frm.ClefPreview;
        const double x = staff.Left + 300, y = StepY(staff, c.step) + c.off;

        HoverAt(x, y);
        ASSERT_TRUE(Shown(preview)) << "a clef tool over a staff that takes a clef shows where it goes";
        const double left = preview.Left, top = preview.Top;
        const int kind = preview.Clef;
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(ReferenceStep(preview, staff), c.lands) << "on the nearest line of its kind";

        EXPECT_NE(ClickAt(x, y), static_cast<const QWidget*>(&preview)) << "the preview never takes the press";
        const std::vector<int> clefs = ClefsOn(c.staff);
        ASSERT_EQ(clefs.size(), 1u);
        const tq::Clef& written = frm.ClefSymbol(clefs[0]);
        EXPECT_EQ(written.Left, left);
        EXPECT_EQ(written.Top, top);
        EXPECT_EQ(written.Clef, kind);
        EXPECT_FALSE(Shown(preview)) << "the staff has its clef: a second press adds none";
        HoverAt(x, y);
        EXPECT_FALSE(Shown(preview));
        ClickPaletteButton(P::Clef, c.tool);  // the tool up again
    }
}

// Lessons 91, 92 and 95: nothing marks an answer row's clef segment, so
// with a clef tool the whole first bar of the row takes the clef too. A
// press at its left, middle or right, on a line or a space, writes the clef
// on the row's clef segment on the nearest line its kind stands on, and the
// preview shows it there first; a written note's box there, clear of its
// ink, does not stop it.
TEST_F(PressPreviews, AClefPressedOnAnAnswerRowsFirstBarGoesOnItsClefSegment) {
    struct Tool {
        const char* key;
        int kind;
        int step;    // the line or space aimed at
        double off;  // the pointer off it, twips
        int lands;   // the step the clef's own line stands on
    };
    const Tool tools[] = {{"Bass", clefBass, 6, kPixel, 6},      {"Treble", clefTreble, 2, -2 * kPixel, 2},
                          {"C_Clef", clefC, 4, 0, 4},            {"C_Clef", clefC, 5, -2 * kPixel, 6},
                          {"Bass", clefBass, 3, -kPixel, 6}};
    for (const int lesson : {91, 92, 95}) {
        Open(lesson, Mode::Practice);
        // The answer rows' first bars: 7 under a melody; past the given
        // score, the second segment of each row.
        std::vector<int> bars;
        for (int s = 1; s <= frm.StaffLines.UBound(); ++s)
            if (frm.StaffLines.IsLoaded(s) && (lesson == 95 ? s > 5 * frm.nGivenStaves && s % 5 == 2 : s == 7))
                bars.push_back(s);
        ASSERT_FALSE(bars.empty());
        // A note written on the first bar: its box reaches over the bar.
        ClickPaletteButton(P::Notes, "Quarter");
        const Staff& first = frm.StaffLines(bars.front());
        ClickAt(first.Left + first.Width / 2, StepY(first, 4));
        const std::vector<int> notes = LoadedInUse(frm.NoteSymbol, kNoteColumn, QString::number(bars.front()));
        ASSERT_EQ(notes.size(), 1u) << "lesson " << lesson;
        const Note& note = frm.NoteSymbol(notes[0]);
        ClickPaletteButton(P::Notes, "Quarter");  // the value up again
        for (const int b : bars) {
            const Staff& bar = frm.StaffLines(b);
            const Staff& segment = frm.StaffLines(b - 1);
            const tq::Clef& preview = *frm.ClefPreview;
            for (const Tool& t : tools) {
                struct At {
                    double x;
                    const QWidget* over;  // what the pointer is over, where it matters
                };
                const At places[] = {{bar.Left + 150, &bar},
                                     {bar.Left + bar.Width / 2, nullptr},
                                     {bar.Left + bar.Width - 300, &bar},
                                     {note.HeadRect().right() + 4 * kPixel, b == bars.front() ? &note : nullptr}};
                for (const At& at : places) {
                    const double x = at.x;
                    SCOPED_TRACE(testing::Message() << "lesson " << lesson << " bar " << b << " " << t.key
                                                    << " step " << t.step << " at " << x - bar.Left);
                    EraseClefsOn(b - 1);
                    if (!KeyPressed(frm, P::Clef, t.key)) ClickPaletteButton(P::Clef, t.key);
                    const double y = StepY(bar, t.step) + t.off;
                    const QWidget* over = HoverAt(x, y);
                    if (at.over) {
                        EXPECT_EQ(over, at.over);
                    }
                    ASSERT_TRUE(Shown(preview)) << "the clef the press writes";
                    EXPECT_EQ(preview.Clef, t.kind);
                    EXPECT_EQ(preview.Left, segment.Left + 60) << "on the clef segment";
                    EXPECT_EQ(ReferenceStep(preview, segment), t.lands) << "on the nearest line of its kind";
                    const double left = preview.Left, top = preview.Top;

                    EXPECT_NE(ClickAt(x, y), static_cast<const QWidget*>(&preview));
                    const std::vector<int> clefs = ClefsOn(b - 1);
                    ASSERT_EQ(clefs.size(), 1u) << "the clef is written";
                    EXPECT_EQ(frm.ClefSymbol(clefs[0]).Clef, t.kind);
                    EXPECT_EQ(frm.ClefSymbol(clefs[0]).Left, left);
                    EXPECT_EQ(frm.ClefSymbol(clefs[0]).Top, top);
                    EXPECT_TRUE(ClefsOn(b).empty()) << "the bar itself holds no clef";
                    HoverAt(x, y);
                    EXPECT_FALSE(Shown(preview)) << "the row has its clef: no second one";
                }
            }
        }
        EXPECT_EQ(LoadedInUse(frm.NoteSymbol, kNoteColumn, QString::number(bars.front())).size(), 1u)
            << "lesson " << lesson << ": the clef presses wrote no note";
    }
}

// Lesson 95: the given notes' boxes reach down over the answer row's first
// bar where a score's lowest staff goes low. A key-signature sign or a time
// signature pressed on the bar where such a box lies over it goes on the
// bar, as it does beside the note; the given note stays as it was. (In
// 90-94 the answer row stands below the given melody's reach, clear of
// every given note's box.)
TEST_F(PressPreviews, ASignaturePressedThroughAGivenNoteGoesOnTheFirstBar) {
    for (const int lesson : {95}) {
        SCOPED_TRACE(testing::Message() << "lesson " << lesson);
        // An exercise whose given music goes low, and a point of the first
        // bar's top line that a given note's box covers, under its head.
        const Note* over = nullptr;
        double x = 0;
        int first = 0;
        for (unsigned seed = 1; seed <= 80 && !over; ++seed) {
            Open(lesson, Mode::Practice, seed);
            const int lastGiven = lesson == 95 ? 5 * frm.nGivenStaves : 5;
            first = lastGiven + 2;
            const double top = StepY(frm.StaffLines(first), 8);
            for (int i : LoadedInUse(frm.NoteSymbol, kNoteColumn)) {
                const Note& n = frm.NoteSymbol(i);
                x = n.HeadRect().center().x();
                const Staff& bar = frm.StaffLines(first);
                if (n.Tag.v().toInt() > lastGiven || x < bar.Left + 300 || x > bar.Left + bar.Width - 300 ||
                    !n.geometry().contains(static_cast<int>(x / kPixel), static_cast<int>(top / kPixel)))
                    continue;
                over = &n;
                break;
            }
        }
        ASSERT_NE(over, nullptr) << "a given note reaches over the answer row";
        const Staff& bar = frm.StaffLines(first);
        const QString tag = QString::number(first);
        const double left = over->Left, top = over->Top;

        ClickPaletteButton(P::Accidentals, "Flat");
        EXPECT_EQ(ClickAt(x, StepY(bar, 8)), over) << "the press lands on the given note's box";
        const std::vector<int> signs = LoadedInUse(frm.KeySign, kKeySignColumn, tag);
        ASSERT_EQ(signs.size(), 1u) << "the sign is written on the bar";
        EXPECT_EQ(frm.KeySign(signs[0]).AccidentalSign, 2);
        ClickPaletteButton(P::Accidentals, "Flat");

        frmTime& time = TimePalette(frm);
        time.cmdBeat_Click(0);
        time.cmdValue_Click(1);
        time.Metre1_MouseDown();
        time.Metre1_MouseUp();
        ASSERT_TRUE(TimeToolPressed(frm));
        ClickAt(x, StepY(bar, 8));
        EXPECT_EQ(LoadedInUse(frm.tmMeter, kMetreColumn, tag).size(), 1u) << "the time signature is written";
        EXPECT_EQ(over->Left, left);
        EXPECT_EQ(over->Top, top);
    }
}

// No clef preview where a press writes no clef: off the staves, in the erase
// mode, with a note value chosen, and on a staff that takes no clef.
TEST_F(PressPreviews, NoClefPreviewWhereAPressWritesNoClef) {
    Open(91, Mode::Practice);
    const tq::Clef& preview = *frm.ClefPreview;
    const Staff& segment = frm.StaffLines(6);
    const double x = segment.Left + 300, y = StepY(segment, 2);
    ClickPaletteButton(P::Clef, "Treble");
    HoverAt(x, y);
    ASSERT_TRUE(Shown(preview));
    EXPECT_EQ(HoverAt(x, segment.Top + segment.Height + 600), frm.fraLesson0);
    EXPECT_FALSE(Shown(preview)) << "off the staves";
    HoverAt(frm.StaffLines(8).Left + 600, StepY(frm.StaffLines(8), 2));
    EXPECT_FALSE(Shown(preview)) << "a staff of notes";
    ClickPaletteButton(P::Notes, "Quarter");
    HoverAt(x, y);
    EXPECT_FALSE(Shown(preview)) << "a note value in force";
    ClickPaletteButton(P::Notes, "Eraser");
    HoverAt(x, y);
    EXPECT_FALSE(Shown(preview)) << "erasing";
}

// Every lesson whose rows let a press on a staff add a note, each found from
// its rows: with a note value chosen, the preview follows the pointer over a
// staff that takes notes. Along the staff's middle, wherever the press
// reaches the staff, the preview shows exactly when the press adds a note,
// and shows that note where the press puts it.
TEST_F(PressPreviews, EveryStaffThatTakesNotesShowsWhereThePressPutsTheNote) {
    struct Value {
        const char* key;
        int button;
    };
    constexpr Value kValues[] = {{"Quarter", kNoteWholeButton + 2}, {"Whole", kNoteWholeButton},
                                 {"Half", kNoteWholeButton + 1}, {"Eighth", kNoteWholeButton + 3}};
    auto takesNotes = [](const StaffPressRow& row) {
        return row.call == StaffCall::Router && (row.mask & kMaskNotes) != 0;
    };
    int lessons = 0;
    for (int lesson = 1; lesson <= kLessonCount; ++lesson) {
        const std::vector<StaffPressRow>& rows = Lessons()[lesson].canvas.staffPresses;
        if (std::none_of(rows.begin(), rows.end(), takesNotes)) continue;
        SCOPED_TRACE(testing::Message() << "lesson " << lesson);
        Open(lesson, Mode::Practice);
        const Value* value = nullptr;
        for (const Value& v : kValues)
            if (!value && StudentCanChoose(P::Notes, v.key)) value = &v;
        // Palettes that offer no note value write no notes.
        if (!value) continue;
        ++lessons;
        if (!ButtonPressed(frm, P::Notes, value->button)) ClickPaletteButton(P::Notes, value->key);
        const Note& preview = *frm.NotePreview;

        bool added = false;
        for (int s = 1; s <= frm.StaffLines.UBound() && !added; ++s) {
            if (!frm.StaffLines.IsLoaded(s) || !Shown(frm.StaffLines(s))) continue;
            const StaffPressRow* row = StaffPressRowFor(frm, s);
            if (!row || !takesNotes(*row)) continue;
            const Staff& staff = frm.StaffLines(s);
            const double y = StepY(staff, 4) + kPixel;
            for (double x = staff.Left + 150; x < staff.Left + staff.Width && !added; x += 300) {
                if (HoverAt(x, y) != &staff) continue;
                SCOPED_TRACE(testing::Message() << "staff " << s << " at " << x - staff.Left);
                const bool previewed = Shown(preview);
                const double left = preview.Left, top = preview.Top;
                const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
                ClickAt(x, y);
                int k = 0;
                for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
                    if (std::find(before.begin(), before.end(), i) == before.end()) k = i;
                added = k != 0;
                ASSERT_EQ(previewed, added) << "a preview exactly where a press adds a note";
                if (!added) continue;
                const Note& note = frm.NoteSymbol(k);
                EXPECT_EQ(note.Left, left);
                EXPECT_EQ(note.Top, top);
            }
        }
        EXPECT_TRUE(added) << "a press along a staff that takes notes adds one";
    }
    EXPECT_GE(lessons, 20) << "the lessons that write notes on their staves";
}

// Where a press writes nothing, no preview stands. The pointer rests on
// the staff, where the previews show the next note; it then moves onto a
// written note's head or stem, its box above the head (lesson 4, where a
// press there picks the note up), a tile, a numeral, a slur, the clef, a time
// signature or the final bar line, and the previews go; beside a head and
// past a flag's tip a press passes to the staff, and the preview shows what
// it writes. Each place is then pressed: a note is written exactly where a
// preview stood, and nowhere else. Last the pointer leaves the frame.
TEST_F(PressPreviews, PreviewsGoWhereAPressWritesNothing) {
    struct Scene {
        QPointF onStaff;                              // where the previews show
        std::map<std::string, QPointF> places;        // what the pointer moves onto
    };
    // The previews of lesson 4 are its leger-line previews; the others' the
    // grey note.
    auto previewShown = [this] {
        if (Shown(*frm.NotePreview)) return true;
        for (int e = 1; e <= frm.lnLeger.UBound(); ++e)
            if (frm.lnLeger.IsLoaded(e) && Shown(frm.lnLeger(e))) return true;
        return false;
    };
    auto centre = [](const QWidget& w) {
        return QPointF((w.x() + w.width() / 2.0) * kPixel, (w.y() + w.height() / 2.0) * kPixel);
    };
    auto written = [this](const Staff& staff, double x, int step) {
        const std::vector<int> before = LoadedInUse(frm.NoteSymbol, kNoteColumn);
        ClickAt(x, StepY(staff, step));
        const std::vector<int> after = LoadedInUse(frm.NoteSymbol, kNoteColumn);
        EXPECT_EQ(after.size(), before.size() + 1) << "the note is written";
        return after.size() > before.size() ? &frm.NoteSymbol(after.back()) : nullptr;
    };
    // Each lesson as the student finds it after writing a note, and more.
    const std::map<int, std::function<Scene()>> scenes = {
        {4,
         [&] {
             const Staff& staff = frm.StaffLines(0);
             const Note* note = written(staff, frm.lblLetter(1).Left + 200, -2);
             if (!note) return Scene{};
             const QPointF head = note->HeadRect().center();
             return Scene{{frm.lblLetter(3).Left + 200, StepY(staff, -4)},
                          {{"head", head},
                           {"box above the head", head - QPointF(0, 5 * kStep)},
                           {"tile", centre(frm.lblLetter(2))},
                           {"clef", centre(frm.ClefSymbol(0))},
                           {"final bar line", centre(*frm.BarFine)}}};
         }},
        {18,
         [&] {
             const Staff& staff = frm.StaffLines(1);
             ClickPaletteButton(P::Notes, "Eighth");
             // Low on the staff: its stem up, its flag hanging down.
             const Note* note = written(staff, staff.Left + 3000, 1);
             if (!note) return Scene{};
             const QPointF head = note->HeadRect().center();
             ClickPaletteButton(P::Roman, "I");
             ClickAt(head.x(), head.y());
             ClickPaletteButton(P::Roman, "I");
             ClickPaletteButton(P::Misc, "UpSlur");
             ClickAt(head.x(), head.y());
             ClickPaletteButton(P::Misc, "UpSlur");
             if (!KeyPressed(frm, P::Notes, "Eighth")) ClickPaletteButton(P::Notes, "Eighth");
             const std::vector<int> numerals = LoadedInUse(frm.ChordRoman, kRomanColumn);
             const std::vector<int> slurs = LoadedInUse(frm.PhraseMark, kPhraseColumn);
             EXPECT_EQ(numerals.size(), 1u);
             EXPECT_EQ(slurs.size(), 1u);
             if (numerals.empty() || slurs.empty()) return Scene{};
             // Two pixels under the flag's tip.
             EXPECT_EQ(note->StemDirection, -1);
             const QRectF flag = note->FlagRect();
             const double tip = flag.bottom() + 2 * kPixel;
             const double stemMiddle = (head.y() + *note->StemTipY()) / 2;
             const Phrase& slur = frm.PhraseMark(slurs[0]);
             return Scene{{staff.Left + staff.Width - 1500, StepY(staff, 2)},
                          {{"head", head},
                           {"stem", {note->StemPosition() + 0.5 * kPixel, stemMiddle}},
                           {"beside the head", {note->HeadRect().right() + 3 * kPixel, head.y()}},
                           {"past the flag's tip", {flag.right() - kPixel, tip}},
                           {"numeral", centre(frm.ChordRoman(numerals[0]))},
                           {"slur", slur.Ink().pointAtPercent(0.5)}}};
         }},
        {79,
         [&] {
             ClickPaletteButton(P::Notes, "Quarter");
             const Staff& bar = frm.StaffLines(3);
             // The time signature that opens the second example, right
             // after this bar.
             const Metre* metre = nullptr;
             for (int i = 1; i <= frm.tmMeter.UBound(); ++i)
                 if (frm.tmMeter.IsLoaded(i) && Shown(frm.tmMeter(i)) && frm.tmMeter(i).Left > bar.Left + bar.Width)
                     metre = &frm.tmMeter(i);
             EXPECT_NE(metre, nullptr);
             if (!metre) return Scene{};
             return Scene{{bar.Left + bar.Width - 600, StepY(bar, 4)}, {{"time signature", centre(*metre)}}};
         }},
    };
    struct Case {
        int lesson;
        const char* place;
        bool shown;  // a press there writes a note
        bool press;  // pressed (the final bar line grades)
    };
    const Case cases[] = {
        {4, "head", false, true},          {4, "box above the head", false, true}, {4, "tile", false, true},
        {4, "clef", false, true},          {4, "final bar line", false, false},
        {18, "head", false, true},         {18, "stem", false, true},              {18, "beside the head", true, true},
        {18, "past the flag's tip", true, true}, {18, "numeral", false, true},     {18, "slur", false, true},
        {79, "time signature", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lesson " << c.lesson << ", onto the " << c.place);
        Open(c.lesson, Mode::Practice);
        const Scene scene = scenes.at(c.lesson)();
        ASSERT_TRUE(scene.places.count(c.place));
        const QPointF at = scene.places.at(c.place);

        HoverAt(scene.onStaff.x(), scene.onStaff.y());
        ASSERT_TRUE(previewShown()) << "on the staff";
        const QWidget* over = HoverAt(at.x(), at.y());
        EXPECT_EQ(previewShown(), c.shown) << "over " << over->objectName().toStdString();
        const double left = frm.NotePreview->Left, top = frm.NotePreview->Top;

        if (c.press) {
            const std::vector<int> before = LoadedInUse(frm.NoteSymbol, kNoteColumn);
            ClickAt(at.x(), at.y());
            const std::vector<int> after = LoadedInUse(frm.NoteSymbol, kNoteColumn);
            EXPECT_EQ(after.size() > before.size(), c.shown) << "a note is written where a preview stood";
            if (after.size() > before.size() && c.shown) {
                EXPECT_EQ(frm.NoteSymbol(after.back()).Left, left);
                EXPECT_EQ(frm.NoteSymbol(after.back()).Top, top);
            }
        }

        // Off the frame, onto a palette or out of the window: the window
        // system tells the frame the pointer left it.
        HoverAt(scene.onStaff.x(), scene.onStaff.y());
        ASSERT_TRUE(previewShown());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(frm.fraLesson0, &leave);
        EXPECT_FALSE(previewShown()) << "the pointer left the frame";
    }
}

// Every lesson whose student writes chord notes by presses, its chord
// column as the exercise opens (empty, or the notes it gives), then with one
// note and two more, the newest with a sign before it (so that its box
// reaches back over the bar before): over the bar before (the clef's, or a
// chord's), the column's own bar, its notes' boxes and heads included, and
// the start of the next, from three leger lines below the staff to three
// above, the preview shows exactly where a press writes a note and where it
// stands; a press where none shows writes nothing. The pointer goes every 4
// px across and on every other step, alternately lines and spaces (every
// step where TONQUILL_SMOKE_SEEDS is set).
TEST_F(PressPreviews, AChordsNextNotesShowWhereThePressWritesThem) {
    constexpr double kColumnStep = 4 * kPixel;
    const int stepsApart = qgetenv("TONQUILL_SMOKE_SEEDS").isEmpty() ? 2 : 1;
    struct Case {
        int lesson;
        int step;  // the chord's next note, steps from the column's first
    };
    const Case cases[] = {{53, 4}, {55, 4}, {56, 4}, {60, 4}, {61, 4}, {62, 4}, {63, 4}, {64, 4},
                          {66, 4}, {68, 4}, {70, 4}, {71, 4},
                          // The chord under the melody's last note.
                          {72, -4}, {73, 4}, {75, 4}, {76, 4}};
    auto takesNotes = [this](int s) {
        const StaffPressRow* row = StaffPressRowFor(frm, s);
        return row && row->call == StaffCall::Router && (row->mask & kMaskNotes) != 0;
    };
    for (const Case& c : cases) {
        const int lesson = c.lesson;
        Open(lesson, Mode::Practice);
        const Note& preview = *frm.NotePreview;
        // The column: the given melody's last note, else the first given
        // note, one on a staff that takes notes first; with none given, the
        // student's first press on the bar's middle writes it.
        const std::vector<int> given = LoadedInUse(frm.NoteSymbol, kNoteColumn);
        int column = given.empty() ? 0 : given.front();
        for (auto i = given.rbegin(); i != given.rend(); ++i)
            if (takesNotes(frm.NoteSymbol(*i).Tag.v().toInt())) column = *i;
        if (Lessons()[lesson].canvas.notePress.keepsGivenMelody) column = g.nMelodyNotes;
        int bar = column ? frm.NoteSymbol(column).Tag.v().toInt() : 0;
        for (int s = 1; bar == 0 && s <= frm.StaffLines.UBound(); ++s)
            if (frm.StaffLines.IsLoaded(s) && takesNotes(s)) bar = s;
        ASSERT_NE(bar, 0) << "lesson " << lesson;
        const Staff& staff = frm.StaffLines(bar);
        for (int written = 0; written <= 2; ++written) {
            ClickPaletteButton(P::Notes, "Whole");
            if (written > 0) {
                const std::vector<int> before = LoadedInUse(frm.NoteSymbol, kNoteColumn);
                const QPointF head = column ? frm.NoteSymbol(column).HeadRect().center()
                                            : QPointF(staff.Left + staff.Width / 2, StepY(staff, 2));
                ClickAt(head.x(), head.y() - (column == 0 ? 0 : written == 1 ? c.step : c.step / 2) * kStep);
                const std::vector<int> after = LoadedInUse(frm.NoteSymbol, kNoteColumn);
                ASSERT_EQ(after.size(), before.size() + 1) << "lesson " << lesson << ": the chord's note " << written;
                if (column == 0) column = after.back();
                ClickPaletteButton(P::Accidentals, written == 1 ? "Sharp" : "Flat");
                const QPointF signed_ = frm.NoteSymbol(after.back()).HeadRect().center();
                ClickAt(signed_.x(), signed_.y());
                ASSERT_NE(frm.NoteSymbol(after.back()).AccidentalName, 0) << "lesson " << lesson;
                ClickPaletteButton(P::Notes, "Whole");
            }
            const std::vector<int> notes = LoadedInUse(frm.NoteSymbol, kNoteColumn);
            int shown = 0, across = 0;
            for (double x = staff.Left - 900; x < staff.Left + staff.Width + 600; x += kColumnStep, ++across) {
                for (int step = -6 + across % stepsApart; step <= 14; step += stepsApart) {
                    const double y = StepY(staff, step) + kPixel;
                    SCOPED_TRACE(testing::Message() << "lesson " << lesson << ", " << written << " written, at "
                                                    << x << ", step " << step);
                    const QWidget* over = HoverAt(x, y);
                    const bool previewed = Shown(preview);
                    const double left = preview.Left, top = preview.Top;
                    const int headLeft = preview.NoteLeft;
                    ClickAt(x, y);
                    std::vector<int> added;
                    for (int i : LoadedInUse(frm.NoteSymbol, kNoteColumn))
                        if (std::find(notes.begin(), notes.end(), i) == notes.end()) added.push_back(i);
                    ASSERT_EQ(previewed, !added.empty())
                        << "a preview exactly where a press writes a note; the pointer over "
                        << over->objectName().toStdString() << ", the column's staff from " << staff.Left << ", "
                        << (added.empty() ? std::string("nothing written")
                                          : "written on staff " + frm.NoteSymbol(added[0]).Tag.v().toStdString() +
                                                " at " + std::to_string(frm.NoteSymbol(added[0]).Left.v()));
                    if (added.empty()) continue;
                    ++shown;
                    EXPECT_EQ(frm.NoteSymbol(added[0]).Left, left);
                    EXPECT_EQ(frm.NoteSymbol(added[0]).Top, top);
                    EXPECT_EQ(frm.NoteSymbol(added[0]).NoteLeft, headLeft) << "the head where the preview's stands";
                    for (int i : added) {
                        frm.NoteSymbol.Unload(i);
                        g.SymbolInUse(i, kNoteColumn) = false;
                    }
                }
            }
            EXPECT_GT(shown, 0) << "lesson " << lesson << ": no press wrote the chord's next note";
        }
    }
}

// A note value pressed on a head of a full chord adds no note. The press
// ends with its release: over the next bar, which holds a note, the preview
// still shows the chord's next note there, in each kind of chord press.
TEST_F(PressPreviews, AFullChordsHeadPressedLeavesTheNextChordsPreview) {
    struct Case {
        int lesson;
        int most;  // notes a chord holds
    };
    for (const Case& c : {Case{53, 3}, Case{55, 3}, Case{68, 3}, Case{73, 4}}) {
        SCOPED_TRACE(testing::Message() << "lesson " << c.lesson);
        Open(c.lesson, Mode::Practice);
        ClickPaletteButton(P::Notes, "Whole");
        const Staff& full = frm.StaffLines(2);
        const Staff& next = frm.StaffLines(4);
        ClickAt(next.Left + next.Width / 2, StepY(next, 2));
        for (int k = 0; k < c.most; ++k) ClickAt(full.Left + full.Width / 2, StepY(full, 2 * k));
        const std::vector<int> chord = LoadedInUse(frm.NoteSymbol, kNoteColumn, "2");
        const std::vector<int> begun = LoadedInUse(frm.NoteSymbol, kNoteColumn, "4");
        ASSERT_EQ(chord.size(), static_cast<size_t>(c.most));
        ASSERT_EQ(begun.size(), 1u);
        const QPointF head = frm.NoteSymbol(chord.back()).HeadRect().center();
        ClickAt(head.x(), head.y());
        ASSERT_EQ(LoadedInUse(frm.NoteSymbol, kNoteColumn, "2").size(), static_cast<size_t>(c.most));

        const QPointF above = frm.NoteSymbol(begun[0]).HeadRect().center() - QPointF(0, 4 * kStep);
        EXPECT_EQ(HoverAt(above.x(), above.y()), &frm.NoteSymbol(begun[0])) << "over the written note's box";
        ASSERT_TRUE(Shown(*frm.NotePreview)) << "the chord's next note";
        const double left = frm.NotePreview->Left, top = frm.NotePreview->Top;
        ClickAt(above.x(), above.y());
        const std::vector<int> now = LoadedInUse(frm.NoteSymbol, kNoteColumn, "4");
        ASSERT_EQ(now.size(), 2u);
        EXPECT_EQ(frm.NoteSymbol(now.back()).Left, left);
        EXPECT_EQ(frm.NoteSymbol(now.back()).Top, top);
    }
}

// 27: a key signature's sign pressed two leger lines over staff 1 or three
// under it is written nowhere, previewed nowhere, and the press says why;
// signs pressed on the staff are written, and the Eraser taking them one
// by one leaves the others where they stood. Four signs stood off the
// staff, and erasing one moved another onto it.
TEST_F(PressPreviews, KeySignatureSignsStandOnTheStaffAndStayWhereTheyStand) {
    Open(27, Mode::Practice);
    const Staff& staff = frm.StaffLines(1);
    const double x = staff.Left + staff.Width / 3;
    const auto signs = [&] { return LoadedInUse(frm.KeySign, kKeySignColumn, "1"); };
    const auto previewedSign = [&] {
        for (QObject* o : frm.fraLesson0->children())
            if (auto* a = dynamic_cast<Accidental*>(o); a && a->objectName() == "PressPreview" && Shown(*a))
                return true;
        return false;
    };
    for (const char* tool : {"Sharp", "Flat"})
        for (const int step : {12, 11, -5, -6}) {
            SCOPED_TRACE(testing::Message() << tool << " on step " << step);
            if (!KeyPressed(frm, P::Accidentals, tool)) ClickPaletteButton(P::Accidentals, tool);
            HoverAt(x, StepY(staff, step));
            EXPECT_FALSE(previewedSign()) << "no sign previewed off the staff";
            QString said;
            const QMetaObject::Connection shown = QObject::connect(
                frm.statusBar(), &QStatusBar::messageChanged, [&said](const QString& m) {
                    if (!m.isEmpty()) said = m;
                });
            ClickAt(x, StepY(staff, step));
            QObject::disconnect(shown);
            EXPECT_TRUE(signs().empty()) << "no sign written off the staff";
            EXPECT_TRUE(said.contains("key signature's sign is written on the staff")) << said.toStdString();
        }

    // B-flat, E-flat, A-flat on the staff; the space over the top line and
    // the one under the bottom line take a sign too.
    if (!KeyPressed(frm, P::Accidentals, "Flat")) ClickPaletteButton(P::Accidentals, "Flat");
    for (const int step : {4, 7, 3, 9, -1}) {
        HoverAt(x, StepY(staff, step));
        EXPECT_TRUE(previewedSign()) << "step " << step;
        ClickAt(x, StepY(staff, step));
    }
    ASSERT_EQ(signs().size(), 5u);
    ClickPaletteButton(P::Notes, "Eraser");
    while (!signs().empty()) {
        std::map<int, std::pair<double, double>> stood;
        for (int i : signs()) stood[i] = {frm.KeySign(i).Left, frm.KeySign(i).Top};
        const Accidental& pressed = frm.KeySign(signs().front());
        const QPointF at = pressed.InkRect().center();
        ClickAt(at.x(), at.y());
        ASSERT_EQ(signs().size() + 1, stood.size()) << "each press erases one sign";
        for (int i : signs()) {
            EXPECT_EQ(frm.KeySign(i).Left, stood[i].first) << "KeySign(" << i << ")";
            EXPECT_EQ(frm.KeySign(i).Top, stood[i].second) << "KeySign(" << i << ")";
        }
        if (!frm.EraserMode() && !signs().empty()) ClickPaletteButton(P::Notes, "Eraser");
    }
}

// 91: the leger lines that follow the pointer below and above the answer
// staff show only with a note the press writes, and grey as its preview:
// the Dot, which writes nothing there, showed black leger lines and no note.
TEST_F(PressPreviews, LegerLineGuidesShowOnlyWithANoteAndGrey) {
    Open(91, Mode::Practice);
    const Staff& staff = frm.StaffLines(7);
    const auto guides = [&] {
        std::vector<const Line*> shown;
        for (int e = 1; e <= frm.lnLeger.UBound(); ++e)
            if (frm.lnLeger.IsLoaded(e) && Shown(frm.lnLeger(e))) shown.push_back(&frm.lnLeger(e));
        return shown;
    };
    for (const char* tool : {"Dot", "Quarter"})
        for (const int step : {-6, -3, 11, 14})
            for (const double x : {staff.Left + staff.Width / 3, staff.Left + 2 * staff.Width / 3}) {
                SCOPED_TRACE(testing::Message() << tool << " over step " << step << " at " << x);
                if (!KeyPressed(frm, P::Notes, tool)) ClickPaletteButton(P::Notes, tool);
                HoverAt(x, StepY(staff, step));
                const bool note = Shown(*frm.NotePreview);
                EXPECT_EQ(note, std::string(tool) == "Quarter");
                EXPECT_EQ(!guides().empty(), note) << "leger lines with a note, and none without";
                for (const Line* l : guides()) EXPECT_EQ(l->BorderColor.v(), PreviewColor);
            }
}

}  // namespace press_previews_test
