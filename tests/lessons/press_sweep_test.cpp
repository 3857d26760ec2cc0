// No press ends the tutor. In every lesson in which presses write notes, on
// staves or on given notes, notes are written at every height from the one
// hanging below the third leger line under a staff to the one standing
// above the third leger line over it, alone and stacked three to a column
// (chords where the column takes them), each with a sign of the Accidentals
// palette; then every tool of the shown palettes (the time signature's too)
// is pressed on the ink of the written notes (head, signs, stem, flag, dots,
// leger lines) and on the staff just beside them, and the notes are erased
// with the Eraser, a chord beginning with each of its notes. After every
// press the frame must still hold together, and the Eraser pressed on a
// written note's head takes it. Where a scene's previews are compared (one
// scene in four, every scene in the long form), each sign and Eraser press
// on the notes is hovered first: the preview shows grey exactly what the
// press takes (a note, or a note's sign alone), and the notes that stay in
// their own colours where they will stand, and the press hovered over
// does what the one made without a hover does.
//
// The lessons, their staves and their tools come from the program: the
// lesson rows name the staves that take notes, and the tools are the
// buttons the student can choose on the palettes the lesson shows. Each
// lesson is a test of its own, so that the shards share them.
// TONQUILL_SMOKE_SEEDS=n sweeps n exercises of each lesson, every sign on
// every height, every tool on every piece of ink, every order of erasing
// and every Eraser.
//
// In the chord lessons a note pressed into a chord, written or given, takes
// the chord's value and dots whatever value is chosen, and the preview
// shows it so (ChordValueSweep); the long form writes the chord on every
// step of the staff.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/press_rules.h"
#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "palettes/frm_time.h"
#include "palettes/palette_toolbar.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/random.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"
#include "support/fakes.h"
#include "support/lesson_fixture.h"
#include "support/preview_ink.h"
#include "support/sweep_tally.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace press_sweep_test {

using namespace tq;

namespace {

// Steps of a staff, 0 its bottom line and 8 its top line: from the note
// hanging below the third leger line under it to the one standing above the
// third leger line over it.
constexpr int kLowestStep = -7;
constexpr int kHighestStep = 15;

// Chords written on each step: a triad in root position and in second
// inversion (the second leaves a fourth at the bottom, where signs and
// leger lines of neighbouring heads crowd each other most).
const std::vector<int> kChordShapes[] = {{0, 2, 4}, {0, 3, 5}};

// The orders a chord of three is erased in: the first three begin with
// each note in turn; the long form takes all six.
const std::vector<size_t> kErasingOrders[] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};

// The Eraser presses on a head after which a written note must be gone:
// its sign, the slurs from it, the note.
constexpr int kMostEraserPresses = 10;

// How far beside a note's ink the staff is pressed: four pixels.
constexpr double kBeside = 4 * kTwipsPerPixel;

// In the short form, the scenes whose sign and Eraser presses are hovered
// first and their previews compared: one in so many.
constexpr size_t kPreviewsComparedEvery = 4;

// How many exercises of each lesson the long form sweeps; 0 for the short
// form.
int LongFormSeeds() {
    const QByteArray asked = qgetenv("TONQUILL_SMOKE_SEEDS");
    return asked.isEmpty() ? 0 : std::clamp(asked.toInt(), 1, 1000);
}

// Whether a staff-press row writes notes.
bool WritesNotes(const StaffPressRow& row) {
    return row.call == StaffCall::WholeNote || (row.call == StaffCall::Router && (row.mask & kMaskNotes));
}

// Whether the lesson's View menu offers the Notes palette: without it a
// staff whose row takes notes gets no value to write one with.
bool OffersNoteValues(const LessonRow& row) {
    for (char c : row.palettes.viewEntries)
        if (const PaletteInfo* p = PaletteOfLetter(QChar(c)); p && p->id == PaletteId::Notes) return true;
    return false;
}

// Whether a press on a given note writes a note beside it: an interval on
// a given note, or a note of a given chord's column.
bool WritesOnGivenNotes(const CanvasRules& rules) {
    return rules.secondNotes == SecondNoteKind::GivenNotes ||
           (rules.notePress.press == NotePressKind::ChordNote && !rules.notePress.chord.accidentalsOnly);
}

// The lessons in which presses write notes, on staves or on given notes,
// from the program's rows, filled here: the test cases are listed before
// any test fills the table.
std::vector<int> NoteWritingLessons() {
    LessonDispatch rows;
    RegisterLessons(rows);
    std::vector<int> lessons;
    for (int l = 1; l <= kLessonCount; ++l) {
        const CanvasRules& rules = rows[l].canvas;
        const bool onStaves = std::ranges::any_of(rules.staffPresses, [&](const StaffPressRow& row) {
            return row.call == StaffCall::WholeNote || (WritesNotes(row) && OffersNoteValues(rows[l]));
        });
        if (onStaves || (WritesOnGivenNotes(rules) && OffersNoteValues(rows[l]))) lessons.push_back(l);
    }
    return lessons;
}

struct Tool {
    PaletteId palette;
    QString key;
};

bool IsEraser(const Tool& t) { return t.key == QLatin1String("Eraser") || t.key == QLatin1String("Erase"); }

// The time-signature palette's one tool, its preview, pressed as a button.
const QString kTimeTool = QStringLiteral("Metre1");

// Every button the student can choose on the palettes shown now.
std::vector<Tool> ShownTools() {
    std::vector<Tool> tools;
    if (const PaletteWindow* time = ExistingPalette(PaletteId::Time); time && time->isVisible())
        tools.push_back({PaletteId::Time, kTimeTool});
    for (const PaletteInfo& info : Palettes()) {
        const PaletteWindow* p = ExistingPalette(info.id);
        if (!p || !p->isVisible() || !p->Toolbar()) continue;
        const PaletteToolbar& bar = *p->Toolbar();
        for (int n = 1; n <= bar.Count(); ++n) {
            const ToolbarButton& b = bar.Button(n);
            if (b.Style != tbrSeparator && b.Visible && b.Enabled) tools.push_back({info.id, b.Key});
        }
    }
    return tools;
}

// A note of either note array.
struct Written {
    ControlArray<Note>* array;
    int index;
    bool operator==(const Written&) const = default;
};

// One exercise laid out afresh and played: notes pressed on a staff, a sign
// on each, the tools on their ink, then the Eraser on their heads.
struct Scene {
    int staff;
    double x;                     // where the first note is pressed
    std::vector<int> steps;       // the notes pressed, lowest first
    QString value;                // the note value chosen ("" none)
    size_t turn;                  // which sign, tool and piece of ink come first
    std::vector<size_t> erasing;  // the notes in the order they are erased
    bool tools;                   // the tools are pressed on the notes' ink
};

class PressSweep : public tqtest::LessonTest, public testing::WithParamInterface<int> {
protected:
    int lesson() const { return GetParam(); }

    // The exercise of `seed_` laid out afresh, as Go lays it out.
    void FreshExercise() {
        Randomize(seed_);
        CurrentLesson().generate(frm);
        tqtest::DeliverPostedEvents();
        given_ = LoadedNotes();
    }

    std::vector<Written> LoadedNotes() {
        std::vector<Written> r;
        for (ControlArray<Note>* a : {&frm.NoteSymbol, &frm.NoteSymbol2})
            for (int i = 1; i <= a->UBound(); ++i)
                if (a->IsLoaded(i)) r.push_back({a, i});
        return r;
    }
    // The shown notes that are not among `before`.
    std::vector<Written> NotesSince(const std::vector<Written>& before) {
        std::vector<Written> r;
        for (const Written& w : LoadedNotes())
            if (std::ranges::find(before, w) == before.end() && NoteOf(w).Visible) r.push_back(w);
        return r;
    }
    static bool Loaded(const Written& w) { return w.array->IsLoaded(w.index); }
    static Note& NoteOf(const Written& w) { return (*w.array)(w.index); }

    // Chooses a tool as the student does: a tool already chosen, which a
    // click releases, is clicked again; so is an Eraser that left the erase
    // mode off (it toggles the mode, and the pointer shows it).
    bool Choose(const Tool& t) {
        if (t.palette == PaletteId::Time) {
            frmTime& time = TimePalette(frm);
            if (!time.isVisible()) return false;
            for (int click = 0; click < 2 && !time.IsButtonDown(); ++click)
                QTest::mouseClick(time.Metre1, Qt::LeftButton, {}, time.Metre1->rect().center());
            tqtest::DeliverPostedEvents();
            return true;
        }
        if (!StudentCanChoose(t.palette, t.key)) return false;
        ClickPaletteButton(t.palette, t.key);
        const PaletteToolbar& bar = *ExistingPalette(t.palette)->Toolbar();
        const bool chosen = IsEraser(t) ? frm.EraserMode() : bar.Button(bar.IndexOf(t.key)).Value == tbrPressed;
        if (!chosen && StudentCanChoose(t.palette, t.key)) ClickPaletteButton(t.palette, t.key);
        tqtest::DeliverPostedEvents();
        return true;
    }

    // A press and release at a point of the lesson frame, what the event
    // loop does before the next one, and the frame checked.
    void PressAt(const QPointF& p, const char* what) {
        took_ = ClickAt(p.x(), p.y())->objectName();
        tqtest::DeliverPostedEvents();
        ExpectSound(what, p);
    }

    // A press at `p` as PressAt makes it, hovered first: the preview showed
    // grey what the press took from `chord` (a note, or a note's sign
    // alone), and the notes that stay, with their signs, in their own
    // colours where they stand after the press; all but `target`, the note
    // a sign is written on, which is shown grey as it will stand.
    void PressComparingPreview(const QPointF& p, const char* what, const std::vector<Written>& chord,
                               std::optional<Written> target);

    // What the frame keeps after any press: each note in use is loaded and
    // shown, no two stand at one place, none the student wrote stands on a
    // staff that takes no notes, and every note is drawn at a place on the
    // frame's scale.
    void ExpectSound(const char* what, const QPointF& p) {
        const std::vector<int> inUse = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        std::vector<QRectF> heads;
        for (int i : inUse) {
            if (!frm.NoteSymbol.IsLoaded(i) || !frm.NoteSymbol(i).Visible) {
                ADD_FAILURE() << what << " at " << p.x() << ", " << p.y() << ": NoteSymbol(" << i
                              << ") is in use but " << (frm.NoteSymbol.IsLoaded(i) ? "hidden" : "not loaded");
                continue;
            }
            const Note& n = frm.NoteSymbol(i);
            bool numbered = false;
            const int staff = n.Tag.v().toInt(&numbered);
            const StaffPressRow* row = numbered ? StaffPressRowFor(frm, staff) : nullptr;
            const bool given = std::ranges::find(given_, Written{&frm.NoteSymbol, i}) != given_.end();
            EXPECT_FALSE(row && !WritesNotes(*row) && !given)
                << what << " at " << p.x() << ", " << p.y() << ": NoteSymbol(" << i << ") was written on staff "
                << staff << ", which takes no notes";
            if (n.rest) continue;
            EXPECT_EQ(std::ranges::count(heads, n.HeadRect()), 0)
                << what << " at " << p.x() << ", " << p.y() << ": NoteSymbol(" << i
                << ") stands where another note stands";
            heads.push_back(n.HeadRect());
        }
        for (const Written& w : LoadedNotes()) {
            const QRectF ink = NoteOf(w).InkRect();
            EXPECT_TRUE(std::isfinite(ink.left()) && std::isfinite(ink.top()) && std::isfinite(ink.right()) &&
                        std::isfinite(ink.bottom()) && std::abs(ink.left()) < 1e6 && std::abs(ink.top()) < 1e6 &&
                        ink.width() < 1e5 && ink.height() < 1e5)
                << what << " at " << p.x() << ", " << p.y() << ": " << w.array->Name().toStdString() << "("
                << w.index << ") is drawn at " << ink.left() << ", " << ink.top() << " size " << ink.width() << " x "
                << ink.height();
        }
    }

    // Where the sweep writes: for each of the lesson's rows that write
    // notes, the first shown staff on which a press on the middle line
    // writes one (a staff that holds a given interval takes none); where
    // presses write notes on given notes, the first given note on whose
    // column one does. Each with the values it takes and the point pressed.
    struct Place {
        int staff;
        double x;
        std::vector<QString> values;
        int given = 0;  // the given note of NoteSymbol whose column takes the presses; 0 a staff's place
    };
    std::vector<Place> Places();
    // The values staff s takes a note with ("" where a press writes one
    // with no value chosen), and the first point of its middle line over
    // which the preview of the first shows a note; where no preview shows
    // one (the whole notes placed over letter tiles), the first point where
    // the staff itself is under the pointer.
    Place FindPlace(int s);

    // Points on the ink of a note, in lesson-frame twips: for each piece
    // (head, each leger line, the stem with its flag, the flag, the stem's
    // middle, each sign, the dots) the drawn pixel nearest its middle; then
    // the staff just beside it on either side.
    static std::vector<QPointF> InkPoints(Note& n);

    // The scene's notes written on a fresh exercise, a sign on each.
    std::vector<Written> Write(const Scene& sc);
    // The Eraser pressed on the heads of the scene's notes in its order.
    void Erase(const Scene& sc, const std::vector<Written>& mine);
    void Play(const Scene& sc);

    // The tools of the shown palettes, sorted into Erasers, signs and the
    // others.
    void SortTools() {
        erasers_.clear();
        signs_.clear();
        others_.clear();
        for (const Tool& t : ShownTools()) {
            if (IsEraser(t))
                erasers_.push_back(t);
            else if (t.palette == PaletteId::Accidentals)
                signs_.push_back(t);
            else
                others_.push_back(t);
        }
    }

    unsigned seed_ = 20261212u;
    std::vector<Written> given_;  // the notes of the exercise as laid out
    QString took_;  // the widget that took the last press
    bool longForm_ = false;
    bool comparePreviews_ = false;  // the scene played now compares its previews
    std::vector<Tool> signs_, erasers_, others_;
    std::set<std::vector<int>> seen_;  // where the notes of the scenes played landed
    tqtest::SweepTally tally_{"press sweep"};
};

PressSweep::Place PressSweep::FindPlace(int s) {
    const Staff& staff = frm.StaffLines(s);
    const double start = staff.Left + kTwipsPerPixel * staff.LineLeft;
    const double end = staff.Left + std::min<double>(staff.Width, kTwipsPerPixel * (staff.LineLeft + staff.LineWidth));
    const double middle = tqtest::StepY(staff, 4);
    Place place{s, start, {}};
    for (const char* v : {"Whole", "Half", "Quarter", "Eighth", "Sixteenth", "ThirtySecondth"})
        if (StudentCanChoose(PaletteId::Notes, v)) place.values.push_back(v);
    if (place.values.empty()) place.values.push_back(QString());
    for (size_t k = 0; k < place.values.size(); ++k) {
        if (!place.values[k].isEmpty()) Choose({PaletteId::Notes, place.values[k]});
        for (double x = start; x < end; x += kTwipsPerPixel) {
            HoverAt(x, middle);
            if (frm.NotePreview && frm.NotePreview->Visible) {
                // The longer values may not fit the staff's first place.
                place.values.erase(place.values.begin(), place.values.begin() + static_cast<long>(k));
                place.x = x;
                return place;
            }
        }
    }
    for (double x = start; x < end; x += kTwipsPerPixel)
        if (ExactlyA<Staff>(HoverAt(x, middle))) {
            place.x = x;
            break;
        }
    return place;
}

std::vector<PressSweep::Place> PressSweep::Places() {
    std::vector<Place> places;
    std::set<const StaffPressRow*> rows;
    for (int s = 0; s <= frm.StaffLines.UBound(); ++s) {
        FreshExercise();
        if (!frm.StaffLines.IsLoaded(s) || !frm.StaffLines(s).Visible) continue;
        const StaffPressRow* row = StaffPressRowFor(frm, s);
        if (!row || !WritesNotes(*row) || rows.contains(row)) continue;
        const Place place = FindPlace(s);
        const std::vector<Written> given = LoadedNotes();
        if (!place.values.front().isEmpty()) Choose({PaletteId::Notes, place.values.front()});
        PressAt({place.x, tqtest::StepY(frm.StaffLines(s), 4)}, "a note pressed");
        if (NotesSince(given).empty()) continue;
        rows.insert(row);
        places.push_back(place);
    }
    // The first given note on whose column a press writes a note.
    if (!WritesOnGivenNotes(CurrentCanvasRules())) return places;
    FreshExercise();
    ControlArray<Note>& given =
        CurrentCanvasRules().secondNotes == SecondNoteKind::GivenNotes ? frm.NoteSymbol2 : frm.NoteSymbol;
    std::vector<Written> notes;
    for (int i = 1; i <= given.UBound(); ++i)
        if (given.IsLoaded(i) && given(i).Visible) notes.push_back({&given, i});
    for (const Written& w : notes) {
        FreshExercise();
        const int s = NoteOf(w).Tag.v().toInt();
        if (!Loaded(w) || s < 1 || s > frm.StaffLines.UBound() || !frm.StaffLines.IsLoaded(s)) continue;
        Place place = FindPlace(s);
        place.x = NoteOf(w).HeadRect().center().x();
        const std::vector<Written> before = LoadedNotes();
        if (!place.values.front().isEmpty()) Choose({PaletteId::Notes, place.values.front()});
        PressAt({place.x, NoteOf(w).HeadRect().center().y() - kTwipsPerPixel * frm.StaffLines(s).LineSpace},
                "a note pressed on a given note's column");
        if (NotesSince(before).empty()) continue;
        if (w.array == &frm.NoteSymbol) place.given = w.index;
        places.push_back(place);
        break;
    }
    return places;
}

std::vector<QPointF> PressSweep::InkPoints(Note& n) {
    std::vector<QRectF> pieces = n.InkRects();
    if (const QRectF flag = n.FlagRect(); !flag.isNull()) pieces.push_back(flag);
    if (const std::optional<double> tip = n.StemTipY()) {
        const double head = n.HeadRect().center().y();
        const QPointF middle(n.StemPosition(), (head + *tip) / 2);
        const QPointF pixel(kTwipsPerPixel, kTwipsPerPixel);
        pieces.push_back(QRectF(middle - pixel, middle + pixel));
    }
    QImage ink(n.size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    n.render(&ink, QPoint(), QRegion(), QWidget::DrawChildren);
    const QPoint origin = n.pos();
    std::vector<QPointF> points;
    for (const QRectF& piece : pieces) {
        const QPointF middle = piece.center() / kTwipsPerPixel - QPointF(origin);
        const QRect px = QRectF(piece.topLeft() / kTwipsPerPixel, piece.bottomRight() / kTwipsPerPixel)
                             .toAlignedRect()
                             .translated(-origin);
        double best = 1e9;
        std::optional<QPoint> at;
        for (int y = std::max(0, px.top()); y <= std::min(ink.height() - 1, px.bottom()); ++y)
            for (int x = std::max(0, px.left()); x <= std::min(ink.width() - 1, px.right()); ++x)
                if (qAlpha(ink.pixel(x, y)) >= 128 && std::hypot(x + 0.5 - middle.x(), y + 0.5 - middle.y()) < best) {
                    best = std::hypot(x + 0.5 - middle.x(), y + 0.5 - middle.y());
                    at = QPoint(x, y);
                }
        if (at) points.push_back((QPointF(*at + origin) + QPointF(0.5, 0.5)) * kTwipsPerPixel);
    }
    const QRectF all = n.InkRect();
    const double y = n.rest ? all.center().y() : n.HeadRect().center().y();
    points.push_back({all.left() - kBeside, y});
    points.push_back({all.right() + kBeside, y});
    return points;
}

void PressSweep::PressComparingPreview(const QPointF& p, const char* what, const std::vector<Written>& chord,
                                       std::optional<Written> target) {
    struct State {
        Written w;
        bool loaded;
        int sign;
        QRectF head;
        QRectF signInk;
        QRectF ink;
    };
    const auto stateOf = [](const Written& w) {
        if (!Loaded(w) || !NoteOf(w).Visible || NoteOf(w).rest) return State{w, false, 0, {}, {}, {}};
        const Note& n = NoteOf(w);
        const std::vector<QRectF> signs = n.AccidentalRects();
        return State{w, true, n.AccidentalName, n.HeadRect(), signs.empty() ? QRectF() : signs.front(), n.InkRect()};
    };
    std::vector<State> was;
    QRectF all;
    for (const Written& w : chord)
        if (const State s = stateOf(w); s.loaded) {
            was.push_back(s);
            all = all.united(NoteOf(w).InkRect());
        }
    if (was.empty()) return PressAt(p, what);
    // The notes and the length of their staves: a note that stays may move
    // along its staff as another goes (a scale row's notes close up to the
    // first places, a bar's notes after a note taken close its gap).
    QRectF reach = all;
    for (const State& s : was) {
        bool numbered = false;
        const int staff = NoteOf(s.w).Tag.v().toInt(&numbered);
        if (!numbered || staff < 0 || staff > frm.StaffLines.UBound() || !frm.StaffLines.IsLoaded(staff)) continue;
        const Staff& on = frm.StaffLines(staff);
        reach = reach.united(QRectF(on.Left, all.top(), on.Width, all.height()));
    }
    const QRect region = QRectF(reach.topLeft() / kTwipsPerPixel, reach.bottomRight() / kTwipsPerPixel)
                             .toAlignedRect()
                             .adjusted(-20, -20, 20, 20);
    const QPointF away(2 * kTwipsPerPixel, 2 * kTwipsPerPixel);
    HoverAt(away.x(), away.y());
    const tqtest::FrameRegion before = tqtest::DrawnRegion(frm, region);
    HoverAt(p.x(), p.y());
    const tqtest::FrameRegion previewed = tqtest::DrawnRegion(frm, region);
    PressAt(p, what);
    HoverAt(away.x(), away.y());
    const tqtest::FrameRegion after = tqtest::DrawnRegion(frm, region);
    // The sign a press writes, grey in the preview, may reach into the box
    // of a neighbour's sign or head in its column (a second's signs stand
    // one over the other): those pixels are the written note's.
    std::vector<QRectF> written;
    if (target && Loaded(*target)) {
        written = NoteOf(*target).AccidentalRects();
        written.push_back(NoteOf(*target).HeadRect());
    }
    for (const State& w : was) {
        const State now = stateOf(w.w);
        const std::string which = what + std::string(" at ") + std::to_string(static_cast<int>(p.x())) + ", " +
                                  std::to_string(static_cast<int>(p.y())) + ": " + w.w.array->Name().toStdString() +
                                  "(" + std::to_string(w.w.index) + ")";
        if (!now.loaded) {
            // Read where the frame is bare after the press: where the notes
            // after it close up, the next one may stand on the head taken
            // (a bar's notes spaced by time), and then the rest of the
            // note's ink tells. A note wholly covered by one that moves
            // onto it shows nothing of itself, grey or not.
            const tqtest::InkShown head = tqtest::HowInkShows(before, previewed, w.head, &after);
            const tqtest::InkShown shown = head.ink > 0 ? head : tqtest::HowInkShows(before, previewed, w.ink, &after);
            EXPECT_TRUE(shown.ink == 0 || shown.Grey())
                << which << " was taken, but its " << (head.ink > 0 ? "head" : "ink") << " showed " << shown.Describe();
            continue;
        }
        const bool aimed = target && *target == w.w;
        if (!aimed) {
            const tqtest::InkShown head = tqtest::HowInkShows(after, previewed, now.head, nullptr, written);
            EXPECT_TRUE(head.Standing()) << which << " stays, but its head showed " << head.Describe();
        }
        if (w.sign != 0 && now.sign == 0) {
            const tqtest::InkShown sign = tqtest::HowInkShows(before, previewed, w.signInk, &after);
            EXPECT_TRUE(sign.Grey()) << which << " lost its sign, which showed " << sign.Describe();
        } else if (w.sign != 0 && now.sign == w.sign && !aimed) {
            const tqtest::InkShown sign = tqtest::HowInkShows(after, previewed, now.signInk, nullptr, written);
            EXPECT_TRUE(sign.Standing()) << which << " keeps its sign, which showed " << sign.Describe();
        }
    }
}

std::vector<Written> PressSweep::Write(const Scene& sc) {
    FreshExercise();
    const std::vector<Written> given = LoadedNotes();
    if (!sc.value.isEmpty()) Choose({PaletteId::Notes, sc.value});
    // The first note pressed on the staff, the others on its column.
    std::vector<Written> mine;
    for (int step : sc.steps) {
        const double x = mine.empty() ? sc.x : NoteOf(mine.front()).HeadRect().center().x();
        PressAt({x, tqtest::StepY(frm.StaffLines(sc.staff), step)}, "a note pressed");
        for (const Written& w : NotesSince(given))
            if (std::ranges::find(mine, w) == mine.end()) mine.push_back(w);
    }
    // A sign on each note, pressed on its head.
    for (size_t k = 0; k < mine.size() && !signs_.empty(); ++k)
        if (Loaded(mine[k]) && Choose(signs_[(sc.turn + k) % signs_.size()])) {
            if (comparePreviews_)
                PressComparingPreview(NoteOf(mine[k]).HeadRect().center(), "a sign pressed on a head", mine, mine[k]);
            else
                PressAt(NoteOf(mine[k]).HeadRect().center(), "a sign pressed on a head");
        }
    return mine;
}

void PressSweep::Erase(const Scene& sc, const std::vector<Written>& mine) {
    const Tool* eraser = nullptr;
    for (const Tool& t : erasers_)
        if (t.palette == PaletteId::Notes) eraser = &t;
    if (longForm_ && !erasers_.empty()) eraser = &erasers_[sc.turn % erasers_.size()];
    if (!eraser || !Choose(*eraser)) return;
    // What an Eraser press may take: a sign of the note, or a control.
    const auto taken = [this](const Note& n) {
        int shown = 0;
        for (const Control* c : frm.fraLesson0->findChildren<Control*>())
            shown += c->isVisibleTo(frm.fraLesson0) ? 1 : 0;
        return std::pair(shown, n.AccidentalName.v());
    };
    // The Notes palette's Eraser pressed on a head takes something each
    // time until the note is gone: the note's sign, an item drawn over the
    // head (the slurs from it), the note. A note under a beam only gives up
    // its sign.
    const bool judged = eraser->palette == PaletteId::Notes;
    for (size_t e : sc.erasing) {
        if (e >= mine.size()) continue;
        for (int press = 0; press < kMostEraserPresses && Loaded(mine[e]); ++press) {
            // Erasing the last of a kind (a slur) ends the erase mode: the
            // pointer shows it, and the student chooses the Eraser again.
            if (!frm.EraserMode() && !Choose(*eraser)) break;
            const Note& n = NoteOf(mine[e]);
            const std::pair before = taken(n);
            const QPointF head = n.HeadRect().center();
            if (comparePreviews_)
                PressComparingPreview(head, "the Eraser pressed on a head", mine, std::nullopt);
            else
                PressAt(head, "the Eraser pressed on a head");
            if (!Loaded(mine[e]) || taken(n) != before) continue;
            if (judged && !n.HideFlags) {
                ADD_FAILURE() << "the Eraser pressed on the head of " << mine[e].array->Name().toStdString() << "("
                              << mine[e].index << ") at " << head.x() << ", " << head.y()
                              << " took nothing (the press went to " << took_.toStdString() << ")";
            }
            break;
        }
        if (judged && Loaded(mine[e]) && !NoteOf(mine[e]).HideFlags) {
            ADD_FAILURE() << "the Eraser pressed on the head of " << mine[e].array->Name().toStdString() << "("
                          << mine[e].index << ") left it there";
        }
    }
}

void PressSweep::Play(const Scene& sc) {
    comparePreviews_ = longForm_ || sc.turn % kPreviewsComparedEvery == 0;
    std::vector<Written> mine = Write(sc);
    // A scene whose notes landed where those of a scene played before did
    // (a staff that writes every note at one height, a column that takes
    // no chord) is not played again.
    std::vector<int> landed = {sc.staff, static_cast<int>(sc.x), sc.tools,
                               static_cast<int>(sc.turn % std::max<size_t>(1, signs_.size()))};
    for (const Written& w : mine)
        if (Loaded(w)) landed.push_back(static_cast<int>(std::lround(NoteOf(w).HeadRect().center().y())));
    for (size_t e : sc.erasing) landed.push_back(static_cast<int>(e));
    if (mine.empty() || !seen_.insert(landed).second) return;
    const auto exercise = tally_.Play();
    SCOPED_TRACE(testing::Message() << mine.size() << " note(s) written");
    if (!sc.tools) {
        Erase(sc, mine);
        return;
    }

    // Every tool on the notes' ink, the Eraser last. In the short form the
    // tools follow one another on the notes, each on one piece of one note
    // in turn; in the long form each tool is pressed on every piece of
    // every note of the scene written afresh.
    std::vector<Tool> tools = others_;
    tools.insert(tools.end(), erasers_.begin(), erasers_.end());
    for (size_t t = 0; t < tools.size(); ++t) {
        if (longForm_ && t > 0) {
            Erase(sc, mine);
            mine = Write(sc);
        }
        if (!Choose(tools[t])) continue;
        SCOPED_TRACE(testing::Message() << "the tool " << tools[t].key.toStdString());
        if (longForm_) {
            for (const Written& w : mine)
                for (size_t p = 0; Loaded(w); ++p) {
                    const std::vector<QPointF> points = InkPoints(NoteOf(w));
                    if (p >= points.size()) break;
                    PressAt(points[p], "a tool pressed on a note's ink");
                }
        } else if (const Written& w = mine[(sc.turn + t) % mine.size()]; Loaded(w)) {
            const std::vector<QPointF> points = InkPoints(NoteOf(w));
            PressAt(points[(sc.turn + t) % points.size()], "a tool pressed on a note's ink");
        }
    }
    Erase(sc, mine);
}

}  // namespace

using PressSweepLessons = tqtest::LessonTest;
using PressSweepScenes = PressSweep;

// Scenes of the sweep that found previews showing grey a note the Eraser
// leaves, each played again as the sweep plays it. In a scale row a note's
// place follows its signs, and the Eraser that took a sign moved the note
// to its new place: the preview showed the note grey and its sign bare, as
// if the press changed the note and left the sign. In a chord on a given
// note (55) the note taken was the one the chord's stem was laid out from:
// the stem passed to a note that stays, and the notes that stay showed
// grey; so did a note whose stem grew to meet the chord's new far head
// (72, a scene the long form compares).
TEST_F(PressSweepScenes, TheEraserShowsGreyOnlyWhatItTakes) {
    struct Case {
        int lesson;
        int staff;
        std::vector<int> steps;
        size_t turn;
        std::vector<size_t> erasing;
        bool everyScene;  // compared as the long form compares every scene
    };
    const Case cases[] = {
        {20, 1, {9, 12, 14}, 16, {2, 0, 1}, false},
        {55, 2, {9, 11, 13}, 16, {1, 2, 0}, false},
        {72, 4, {7, 9, 11}, 15, {1, 2, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lesson " << c.lesson);
        Open(c.lesson, Mode::Practice);
        SortTools();
        longForm_ = c.everyScene;
        const std::vector<Place> places = Places();
        const auto place = std::ranges::find(places, c.staff, &Place::staff);
        ASSERT_NE(place, places.end());
        const int played = tally_.Played();
        Play({c.staff, place->x, c.steps, place->values.front(), c.turn, c.erasing, true});
        EXPECT_EQ(tally_.Played(), played + 1) << "the scene was not played";
    }
}

// The Eraser hovered over the only note the student wrote, then pressed
// there: trying the press for its preview erased the note, which ends the
// erase mode and releases the Eraser's button; the try was taken back but
// the button stayed released, and the lessons whose presses read the
// button (87) took nothing.
TEST_F(PressSweepScenes, TheEraserHoveredOverTheLastNoteTakesIt) {
    for (int lesson : {79, 87}) {
        SCOPED_TRACE(testing::Message() << "lesson " << lesson);
        Open(lesson, Mode::Practice);
        SortTools();
        const std::vector<Place> places = Places();
        ASSERT_FALSE(places.empty());
        const Place& place = places.front();
        const std::vector<Written> mine = Write({place.staff, place.x, {4}, place.values.front(), 0, {}, false});
        ASSERT_EQ(mine.size(), 1u);
        ClickPaletteButton(PaletteId::Notes, "Eraser");
        const QPointF head = NoteOf(mine[0]).HeadRect().center();
        HoverAt(head.x(), head.y());
        EXPECT_TRUE(KeyPressed(frm, PaletteId::Notes, "Eraser")) << "the preview released the Eraser";
        ClickAt(head.x(), head.y());
        EXPECT_FALSE(Loaded(mine[0])) << "the note stays";
    }
}

namespace {

// The first staff that takes clefs alone and is followed by one that takes
// notes: the clef segment before an answer row's first bar; 0 if none.
int ClefSegmentBeforeNotes(const frmTonquill& frm) {
    for (int s = 1; s < frm.StaffLines.UBound(); ++s) {
        const StaffPressRow* row = StaffPressRowFor(frm, s);
        const StaffPressRow* next = StaffPressRowFor(frm, s + 1);
        if (row && row->mask == kMaskClefs && next && WritesNotes(*next)) return s;
    }
    return 0;
}

}  // namespace

// The derivation finds the lessons it is meant for: a renamed row part that
// emptied it would pass the sweep without a press.
TEST_F(PressSweepLessons, TheRowsNameEveryFamilyThatWritesNotes) {
    const std::vector<int> lessons = NoteWritingLessons();
    for (int l : {2, 6, 17, 36, 38, 41, 50, 56, 63, 64, 68, 72, 73, 79, 88, 90, 95})
        EXPECT_NE(std::ranges::find(lessons, l), lessons.end()) << l;
    // No notes written: given notes take signs alone (58, 77), rests (82, 89).
    for (int l : {1, 8, 9, 37, 58, 77, 82, 89, 96}) EXPECT_EQ(std::ranges::find(lessons, l), lessons.end()) << l;
}

// Cases the sweep found. The Eraser pressed on the middle of a whole note's
// hollow head, where another item behind the note draws within reach of the
// pointer (a degree name's tile under a low note, the bar line a copy's note
// was pressed on), gave the press to that item, which did nothing with it:
// the note could not be erased by its head at all.
TEST_F(PressSweepLessons, TheEraserOnAHollowHeadTakesTheNote) {
    // A whole note pressed where the staff's lines start.
    struct Case {
        int lesson;
        int staff;
        int step;
    };
    const Case cases[] = {
        {14, 1, -7},  // on the third leger line below, over the degree name
        {90, 8, 0},   // on the bar line before the copy's second bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lesson " << c.lesson);
        Open(c.lesson, Mode::Practice);
        const Staff& staff = frm.StaffLines(c.staff);
        ClickPaletteButton(PaletteId::Notes, "Whole");
        const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        ClickAt(staff.Left + kTwipsPerPixel * staff.LineLeft, tqtest::StepY(staff, c.step));
        std::vector<int> added;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (std::ranges::find(before, i) == before.end()) added.push_back(i);
        ASSERT_EQ(added.size(), 1u);
        Note& n = frm.NoteSymbol(added[0]);
        const QPointF head = n.HeadRect().center();
        const Control* behind = ControlDrawnAt(n, head.x() - n.Left, head.y() - n.Top, 2);
        ASSERT_TRUE(behind && behind != &n) << "no other item draws by the head's middle";
        ClickPaletteButton(PaletteId::Notes, "Eraser");
        ClickAt(head.x(), head.y());
        EXPECT_FALSE(g.SymbolInUse(added[0], kNoteColumn) || frm.NoteSymbol.IsLoaded(added[0]))
            << "the note stays; the press went to " << behind->objectName().toStdString();
    }
}

// A note pressed at the start of the first bar of an answer row reaches
// with its box over the clef segment before the bar. A value pressed there,
// off the note's head, passed through the note onto the clef segment and
// wrote a note on it, where no note belongs (lesson 95 pushed such notes
// past the frame's left edge); the segment takes clefs alone.
TEST_F(PressSweepLessons, AValuePressedThroughANoteWritesNoNoteOnAClefSegment) {
    for (int lesson : {90, 95}) {
        SCOPED_TRACE(testing::Message() << "lesson " << lesson);
        Open(lesson, Mode::Practice);
        const int clef = ClefSegmentBeforeNotes(frm);
        ASSERT_NE(clef, 0);
        const Staff& bar = frm.StaffLines(clef + 1);
        const Staff& segment = frm.StaffLines(clef);
        ClickPaletteButton(PaletteId::Notes, "Quarter");
        const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        ClickAt(bar.Left + kTwipsPerPixel * bar.LineLeft, tqtest::StepY(bar, 4));
        std::vector<int> added;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (std::ranges::find(before, i) == before.end()) added.push_back(i);
        ASSERT_EQ(added.size(), 1u);
        Note& n = frm.NoteSymbol(added[0]);
        // Over the segment, inside the note's box, three pixels left of its
        // head.
        const double x = std::max<double>(n.Left, segment.Left) + kTwipsPerPixel;
        ASSERT_LT(x, std::min(segment.Left + segment.Width, n.HeadRect().left() - 3 * kTwipsPerPixel));
        ASSERT_EQ(ClickAt(x, n.HeadRect().center().y()), &n) << "the note's box is on top there";
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            EXPECT_NE(frm.NoteSymbol(i).Tag.v().toInt(), clef) << "NoteSymbol(" << i << ") on the clef segment";
    }
}

// Lesson 95: the same value pressed on a note's head writes the other
// voice's note in unison, and the first note's head stands a head's breadth
// to the left. Where the note stands at the very start of the answer's
// first bar, that head stands over the clef segment before it, and the
// Eraser pressed on it took nothing: the press was measured against the
// segment under the pointer, not the head's own staff.
TEST_F(PressSweepLessons, Lesson95TheEraserTakesAUnisonHeadOverTheClefSegment) {
    Open(95, Mode::Practice);
    const int clef = ClefSegmentBeforeNotes(frm);
    ASSERT_NE(clef, 0);
    const int bar = clef + 1;
    const Staff& staff = frm.StaffLines(bar);
    ClickPaletteButton(PaletteId::Notes, "Half");
    const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
    ClickAt(staff.Left + kTwipsPerPixel * staff.LineLeft, tqtest::StepY(staff, 4));
    const std::vector<int> one = InUseIndexes(frm.NoteSymbol, kNoteColumn);
    ASSERT_EQ(one.size(), before.size() + 1);
    const QPointF head = frm.NoteSymbol(one.back()).HeadRect().center();
    ClickAt(head.x(), head.y());
    std::vector<int> voices;
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
        if (std::ranges::find(before, i) == before.end()) voices.push_back(i);
    ASSERT_EQ(voices.size(), 2u) << "no unison";
    const int left = frm.NoteSymbol(voices[0]).HeadRect().left() < frm.NoteSymbol(voices[1]).HeadRect().left()
                         ? voices[0]
                         : voices[1];
    const QPointF leftHead = frm.NoteSymbol(left).HeadRect().center();
    ASSERT_LT(leftHead.x(), staff.Left) << "the head stands inside the bar";
    ClickPaletteButton(PaletteId::Notes, "Eraser");
    ClickAt(leftHead.x(), leftHead.y());
    EXPECT_FALSE(g.SymbolInUse(left, kNoteColumn) || frm.NoteSymbol.IsLoaded(left));
}

TEST_P(PressSweep, NoPressOnWrittenNotesBreaksTheFrame) {
    Open(lesson(), Mode::Practice);
    longForm_ = LongFormSeeds() > 0;
    SortTools();
    ASSERT_FALSE(erasers_.empty()) << "no Eraser to choose";
    for (int round = 0; round < std::max(1, LongFormSeeds()); ++round) {
        seed_ = 20261212u + 7919u * static_cast<unsigned>(round);
        const std::vector<Place> places = Places();
        ASSERT_FALSE(places.empty()) << "no press on a staff wrote a note";
        for (const Place& place : places) {
            const int before = tally_.Played();
            size_t turn = static_cast<size_t>(round);
            for (int step = kLowestStep; step <= kHighestStep; ++step, ++turn) {
                SCOPED_TRACE(testing::Message() << "seed " << seed_ << ", staff " << place.staff << ", step " << step);
                // Alone: with each value in turn, and in the long form with
                // every sign.
                const size_t signs = longForm_ ? std::max<size_t>(1, signs_.size()) : 1;
                for (size_t k = 0; k < signs; ++k) {
                    Play({place.staff, place.x, {step}, place.values[turn % place.values.size()], turn + k, {0}, true});
                    if (HasFatalFailure()) return;
                }
                // Stacked three to a column, erased in each order; the short
                // form erases each chord in one of the orders that begin
                // with each note, in turn from step to step.
                for (size_t k = 0; k < std::size(kChordShapes); ++k) {
                    const std::vector<int>& shape = kChordShapes[k];
                    if (step + shape.back() > kHighestStep) continue;
                    std::vector<int> steps;
                    for (int d : shape) steps.push_back(step + d);
                    const size_t orders = longForm_ ? std::size(kErasingOrders) : 1;
                    for (size_t o = 0; o < orders; ++o) {
                        const std::vector<size_t>& order = kErasingOrders[longForm_ ? o : (turn + k) % 3];
                        SCOPED_TRACE(testing::Message() << "steps " << steps[0] << ", " << steps[1] << ", " << steps[2]
                                                        << " erased in the order " << order[0] << order[1] << order[2]);
                        Play({place.staff, place.x, steps, place.values.front(), turn + o, order, o == 0});
                        if (HasFatalFailure()) return;
                    }
                }
            }
            EXPECT_GT(tally_.Played(), before) << "staff " << place.staff << " took no note";
        }
    }
    tally_.Report();
}

INSTANTIATE_TEST_SUITE_P(Lessons, PressSweep, testing::ValuesIn(NoteWritingLessons()),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

namespace {

// The chord lessons, whose columns of notes are chords.
constexpr int kFirstChordLesson = 53;
constexpr int kLastChordLesson = 78;

std::vector<int> ChordWritingLessons() {
    std::vector<int> lessons;
    for (int l : NoteWritingLessons())
        if (l >= kFirstChordLesson && l <= kLastChordLesson) lessons.push_back(l);
    return lessons;
}

// A value and dots.
using Value = std::pair<int, int>;

class ChordValueSweep : public PressSweep {
protected:
    // The notes in use in note n's column: its staff and Left.
    std::vector<int> ColumnOf(int n) {
        std::vector<int> r;
        const Note& at = frm.NoteSymbol(n);
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Tag.v() == at.Tag.v() &&
                std::lround(frm.NoteSymbol(i).Left) == std::lround(at.Left))
                r.push_back(i);
        return r;
    }
    // The value and dots of each note the press preview shows.
    std::vector<Value> Previewed() {
        std::vector<Value> r;
        for (QObject* o : frm.fraLesson0->children()) {
            const auto* n = dynamic_cast<const Note*>(o);
            if (n && n->isVisibleTo(frm.fraLesson0) && (n == frm.NotePreview || n->objectName() == "PressPreview"))
                r.emplace_back(n->Note, n->DotsNumberOf);
        }
        return r;
    }
    static Value ValueOf(const Note& n) { return {n.Note, n.DotsNumberOf}; }

    // A chord begun on the place (at `step` of its staff with the value
    // `first`, dotted where asked; a given note's column as it stands), then
    // a note pressed into it with each value in turn, the others before the
    // chord's own, a third apart away from the staff's nearer edge, until it
    // is full.
    void PlayChord(const Place& place, int step, const QString& first, bool dotted);

    tqtest::SweepTally chords_{"chord value sweep"};
};

void ChordValueSweep::PlayChord(const Place& place, int step, const QString& first, bool dotted) {
    FreshExercise();
    int chord = place.given;
    if (chord == 0) {
        if (!first.isEmpty()) Choose({PaletteId::Notes, first});
        const std::vector<Written> before = LoadedNotes();
        PressAt({place.x, tqtest::StepY(frm.StaffLines(place.staff), step)}, "a chord's first note pressed");
        for (const Written& w : NotesSince(before))
            if (w.array == &frm.NoteSymbol && !frm.NoteSymbol(w.index).rest) chord = w.index;
        if (chord == 0) return;
        // A note that joined a given chord (a melody's) is played with the
        // given columns; the Dot would part it from the melody's note.
        if (dotted && ColumnOf(chord).size() > 1) return;
        if (dotted) {
            Choose({PaletteId::Notes, QStringLiteral("Dot")});
            PressAt(frm.NoteSymbol(chord).HeadRect().center(), "the Dot pressed on the chord's note");
        }
    }
    const auto exercise = chords_.Play();
    const Value value = ValueOf(frm.NoteSymbol(chord));
    for (int i : ColumnOf(chord)) ASSERT_EQ(ValueOf(frm.NoteSymbol(i)), value) << "the chord's notes differ";
    std::vector<QString> pressed;
    for (const QString& v : place.values)
        if (v != first) pressed.push_back(v);
    if (!first.isEmpty()) pressed.push_back(first);
    const Note& begun = frm.NoteSymbol(chord);
    const double down = begun.HeadRect().center().y() <= tqtest::StepY(frm.StaffLines(begun.Tag.v().toInt()), 4) ? 1 : -1;
    int added = 0;
    for (size_t k = 1; k <= pressed.size(); ++k) {
        const QString& v = pressed[k - 1];
        SCOPED_TRACE(testing::Message() << v.toStdString() << " pressed into a chord of value " << value.first
                                        << " with " << value.second << " dot(s)");
        const QPointF head = frm.NoteSymbol(chord).HeadRect().center();
        const QPointF at(head.x(), head.y() + down * 150.0 * static_cast<double>(k));
        Choose({PaletteId::Notes, v});
        const std::vector<int> before = ColumnOf(chord);
        HoverAt(at.x(), at.y());
        const std::vector<Value> previewed = Previewed();
        PressAt(at, "a note pressed into a chord");
        const std::vector<int> after = ColumnOf(chord);
        // None written: the column is full, or holds that step already.
        if (after.size() == before.size()) continue;
        ++added;
        // The note written, and the chord's notes laid out again with it.
        EXPECT_FALSE(previewed.empty()) << "no preview of the note";
        for (const Value& v : previewed) EXPECT_EQ(v, value) << "a note of the preview";
        EXPECT_EQ(after.size(), before.size() + 1);
        for (int i : after) EXPECT_EQ(ValueOf(frm.NoteSymbol(i)), value) << "NoteSymbol(" << i << ")";
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(added, 0) << "no note pressed into the chord of NoteSymbol(" << chord << ")";
}

}  // namespace

// Every value the lesson offers begins a chord, plain and dotted where the
// Dot is offered, and every value is pressed into it; in the long form on
// every step from below the staff to its top, over several exercises.
TEST_P(ChordValueSweep, ANotePressedIntoAChordKeepsItsValueAndDots) {
    Open(lesson(), Mode::Practice);
    const bool dots = StudentCanChoose(PaletteId::Notes, QStringLiteral("Dot"));
    const int seeds = std::max(1, LongFormSeeds());
    for (int round = 0; round < seeds; ++round) {
        seed_ = 20261212u + 7919u * static_cast<unsigned>(round);
        const std::vector<Place> places = Places();
        ASSERT_FALSE(places.empty()) << "no press on a staff wrote a note";
        for (const Place& place : places) {
            // A given note's column: the chord stands, each value pressed
            // into it.
            if (place.given) {
                SCOPED_TRACE(testing::Message() << "seed " << seed_ << ", the column of given NoteSymbol("
                                                << place.given << ")");
                PlayChord(place, 0, QString(), false);
                continue;
            }
            const int lowest = LongFormSeeds() > 0 ? -2 : 4, highest = LongFormSeeds() > 0 ? 8 : 4;
            for (int step = lowest; step <= highest; ++step)
                for (const QString& first : place.values)
                    for (bool dotted : {false, true}) {
                        if (dotted && (!dots || first.isEmpty())) continue;
                        SCOPED_TRACE(testing::Message() << "seed " << seed_ << ", staff " << place.staff << ", step "
                                                        << step << ", " << first.toStdString()
                                                        << (dotted ? " dotted" : ""));
                        PlayChord(place, step, first, dotted);
                        if (HasFatalFailure()) return;
                    }
        }
    }
    EXPECT_GT(chords_.Played(), 0) << "no chord written";
    chords_.Report();
}

INSTANTIATE_TEST_SUITE_P(Lessons, ChordValueSweep, testing::ValuesIn(ChordWritingLessons()),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

}  // namespace press_sweep_test
