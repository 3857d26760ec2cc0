// The preview is the press: over a grid of points on and round the answer
// staves of lessons of every family, with the tools a student writes with,
// the notes, clefs and key-signature signs the preview shows are exactly
// those the press at that point then writes, changes or erases (kind, place,
// value, dots, sign); where no preview shows, the press writes and changes none, and a press within a
// staff's reach that writes nothing says why.
#include <QImage>
#include <QStatusBar>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <utility>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "palettes/palette_tools.h"
#include "platform/twips.h"
#include "support/lesson_fixture.h"

namespace preview_is_the_press_test {

using namespace tq;

namespace {

using P = PaletteId;
using tqtest::StepY;

// One written symbol as the student sees it: its kind, place (twips,
// rounded; a note's head, wherever its box reaches) and what it says
// (value, dots, sign, and whether a note shows its own flag or stands under
// a beam).
using Look = std::tuple<std::string, int, int, int, int, int, bool>;

Look LookOf(const Control& c) {
    if (const auto* n = dynamic_cast<const Note*>(&c)) {
        const QPointF head = n->rest ? QPointF(n->Left, n->Top) : n->HeadRect().center();
        return {"note", static_cast<int>(head.x()), static_cast<int>(head.y()), n->Note, n->DotsNumberOf,
                n->AccidentalName, n->HideFlags};
    }
    if (const auto* a = dynamic_cast<const Accidental*>(&c))
        return {"sign", static_cast<int>(a->Left.v()), static_cast<int>(a->Top.v()), a->AccidentalSign, 0, 0, false};
    if (const auto* k = dynamic_cast<const tq::Clef*>(&c))
        return {"clef", static_cast<int>(k->Left.v()), static_cast<int>(k->Top.v()), k->Clef, 0, 0, false};
    if (const auto* b = dynamic_cast<const BarLine*>(&c))
        return {"bar line", static_cast<int>(b->Left.v()), static_cast<int>(b->Top.v()), 0, 0, 0, false};
    return {"other", static_cast<int>(c.Left.v()), static_cast<int>(c.Top.v()), 0, 0, 0, false};
}

class PreviewIsThePress : public tqtest::LessonTest {
protected:
    // The notes and clefs shown in the frame, by widget.
    std::map<const QWidget*, Look> Written() {
        std::map<const QWidget*, Look> r;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Visible) r[&frm.NoteSymbol(i)] = LookOf(frm.NoteSymbol(i));
        for (int i : InUseIndexes(frm.ClefSymbol, kClefColumn))
            if (frm.ClefSymbol.IsLoaded(i) && frm.ClefSymbol(i).Visible) r[&frm.ClefSymbol(i)] = LookOf(frm.ClefSymbol(i));
        for (int i : InUseIndexes(frm.KeySign, kKeySignColumn))
            if (frm.KeySign.IsLoaded(i) && frm.KeySign(i).Visible) r[&frm.KeySign(i)] = LookOf(frm.KeySign(i));
        if (withBarLines_)
            for (int i : InUseIndexes(frm.Bar, kBarColumn))
                if (frm.Bar.IsLoaded(i) && frm.Bar(i).Visible) r[&frm.Bar(i)] = LookOf(frm.Bar(i));
        return r;
    }
    // The ink of each note shown, piece by piece, in the frame.
    std::map<const QWidget*, std::vector<QRectF>> NoteInks() {
        std::map<const QWidget*, std::vector<QRectF>> r;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Visible)
                r[&frm.NoteSymbol(i)] = frm.NoteSymbol(i).InkRects();
        return r;
    }
    // The notes and clefs the preview shows now.
    std::multiset<Look> Previewed() {
        std::multiset<Look> r;
        for (QObject* o : frm.fraLesson0->children()) {
            auto* c = dynamic_cast<Control*>(o);
            if (!c || !c->isVisibleTo(frm.fraLesson0)) continue;
            const bool preview = c == frm.NotePreview || c == frm.ClefPreview || c->objectName() == "PressPreview";
            if (!preview) continue;
            const Look look = LookOf(*c);
            if (std::get<0>(look) != "other" && (withBarLines_ || std::get<0>(look) != "bar line")) r.insert(look);
        }
        return r;
    }
    // The first of `values` the lesson's Notes palette offers; null when none.
    const char* FirstNoteValue(std::initializer_list<const char*> values) {
        for (const char* value : values)
            if (StudentCanChoose(P::Notes, value)) return value;
        return nullptr;
    }
    static std::string Describe(const std::multiset<Look>& looks) {
        std::string d;
        for (const auto& [kind, left, top, value, dots, sign, beamed] : looks)
            d += " [" + kind + " at " + std::to_string(left) + "," + std::to_string(top) + " value " +
                 std::to_string(value) + "]";
        return looks.empty() ? " nothing" : d;
    }
    struct Tally {
        std::vector<std::string> faults;
        int presses = 0, written = 0;
    };
    // Hovers and presses a grid over the first `most` answer staves shown,
    // `xStep` twips apart along each and every `stepBy`th line or space from
    // above its third leger line to below its lower third: each preview must
    // be what its press writes. With `words`, a press within a staff's reach
    // that changes nothing must say why in the status line.
    void Sweep(int lesson, const char* tool, int most, double xStep, int stepBy, bool words, Tally& t) {
        int staves = 0;
        for (int s = 1; s <= frm.StaffLines.UBound() && staves < most; ++s) {
            if (!frm.StaffLines.IsLoaded(s) || frm.StaffLines(s).PressReach <= 0 ||
                !frm.StaffLines(s).isVisibleTo(frm.fraLesson0))
                continue;
            ++staves;
            const Staff& staff = frm.StaffLines(s);
            for (double x = staff.Left + 150; x < staff.Left + staff.Width; x += xStep)
                for (int step = -7; step <= 15; step += stepBy) {
                    const std::string at = "lesson " + std::to_string(lesson) + " " + tool + " staff " +
                                           std::to_string(s) + " x " + std::to_string(static_cast<int>(x - staff.Left)) +
                                           " step " + std::to_string(step) + ": ";
                    const bool inReach = step >= -6 && step <= 14;
                    PressAndCompare(x, StepY(staff, step), at, words && inReach, t);
                }
        }
    }
    // Hovers the point (x, y) of the frame, then presses there: the preview
    // must be what the press writes, changes or erases; with `words`, a
    // press that changes nothing must say why in the status line.
    void PressAndCompare(double x, double y, const std::string& at, bool words, Tally& t) {
        const std::map<const QWidget*, Look> before = Written();
        const std::map<const QWidget*, std::vector<QRectF>> inkBefore = NoteInks();
        HoverAt(x, y);
        const std::multiset<Look> shown = Previewed();
        frm.ClearStatusMessage();
        const QString said = WordsDuring([&] { ClickAt(x, y); });
        ++t.presses;
        const std::map<const QWidget*, Look> after = Written();
        std::multiset<Look> made;
        // A note whose ink stands as it stood (a member that draws nothing
        // changed) is not previewed.
        const std::map<const QWidget*, std::vector<QRectF>> inkAfter = NoteInks();
        for (const auto& [w, look] : after) {
            const auto was = before.find(w);
            const auto ink = inkBefore.find(w);
            if (was != before.end() && was->second != look && ink != inkBefore.end() && inkAfter.count(w) &&
                inkAfter.at(w) == ink->second)
                continue;
            if (was == before.end() || was->second != look) made.insert(look);
        }
        // An erased symbol is previewed as it stood.
        std::multiset<Look> gone;
        for (const auto& [w, look] : before)
            if (!after.count(w)) gone.insert(look);
        const bool erased = !gone.empty();
        if (!made.empty()) ++t.written;
        // A symbol the press changes but leaves in place with its
        // value and sign (a stem turned, a head put beside its
        // column) is previewed as it will stand: it is among
        // the symbols after the press.
        std::multiset<Look> unexplained;
        for (const Look& look : shown)
            if (!made.count(look)) unexplained.insert(look);
        for (const auto& [w, look] : after) unexplained.erase(look);
        for (const Look& look : gone) unexplained.erase(look);
        bool madeShown = true;
        for (const Look& look : made) madeShown = madeShown && shown.count(look) >= made.count(look);
        if (!madeShown || !unexplained.empty())
            t.faults.push_back(at + "previewed" + Describe(shown) + ", written or changed" + Describe(made));
        if (erased && shown.empty() && made.empty()) t.faults.push_back(at + "erased with no preview");
        if (words && made.empty() && !erased && said.isEmpty())
            t.faults.push_back(at + "nothing written, no words");
    }
    // Whether the bar lines the student writes count among the symbols
    // compared (the bar-line tool's presses).
    bool withBarLines_ = false;
    static void ExpectNoFaults(const Tally& t) {
        std::string some;
        for (size_t k = 0; k < t.faults.size() && k < 12; ++k) some += "\n  " + t.faults[k];
        EXPECT_TRUE(t.faults.empty()) << t.faults.size() << " of " << t.presses << " presses:" << some;
    }
};

}  // namespace

TEST_F(PreviewIsThePress, OverAGridOfPointsThePreviewShowsWhatThePressWrites) {
    struct Case {
        int lesson;
        P palette;
        const char* tool;
    };
    const Case cases[] = {
        {20, P::Notes, "Whole"},   {27, P::Notes, "Whole"},
        {34, P::Clef, "Treble"},     {40, P::Notes, "Whole"},   {56, P::Notes, "Whole"},
        {56, P::Accidentals, "Sharp"}, {61, P::Notes, "Whole"}, {66, P::Notes, "Whole"},
        {72, P::Notes, "Quarter"},   {76, P::Notes, "Whole"},   {79, P::Notes, "Eighth"},
        {87, P::Notes, "Quarter"},   {90, P::Notes, "Quarter"}, {95, P::Notes, "Quarter"},
    };
    Tally t;
    for (const Case& c : cases) {
        Open(c.lesson, Mode::Practice);
        if (!StudentCanChoose(c.palette, c.tool)) {
            t.faults.push_back("lesson " + std::to_string(c.lesson) + ": no " + c.tool + " tool");
            continue;
        }
        if (c.palette == P::Accidentals) {
            // Signs go on notes: a few notes first.
            ClickPaletteButton(P::Notes, "Whole");
            for (int s = 1; s <= frm.StaffLines.UBound(); ++s)
                if (frm.StaffLines.IsLoaded(s) && frm.StaffLines(s).PressReach > 0)
                    ClickAt(frm.StaffLines(s).Left + 900, StepY(frm.StaffLines(s), 3));
        }
        if (!KeyPressed(frm, c.palette, c.tool)) ClickPaletteButton(c.palette, c.tool);
        Sweep(c.lesson, c.tool, 2, 645, 3, false, t);
    }
    EXPECT_GT(t.presses, 500);
    EXPECT_GT(t.written, 100);
    ExpectNoFaults(t);
}

// Every lesson a student writes notes in, on its first answer staff with a
// coarser grid: the preview is the press, and a press within the staff's
// reach that writes nothing says why.
TEST_F(PreviewIsThePress, InEveryLessonWithNotesAPressWritesItsPreviewOrSaysWhy) {
    Tally t;
    int lessons = 0;
    for (int lesson = 1; lesson <= 98; ++lesson) {
        Open(lesson, Mode::Practice);
        const char* tool = FirstNoteValue({"Whole", "Quarter", "Half", "Eighth"});
        if (!tool) continue;
        ++lessons;
        // The notes written first give the signs something to stand on and
        // the Eraser something to take.
        const std::pair<P, const char*> tools[] = {
            {P::Notes, tool}, {P::Accidentals, "Sharp"}, {P::Clef, "Treble"}, {P::Notes, "Eraser"}};
        for (const auto& [palette, key] : tools) {
            if (!StudentCanChoose(palette, key)) continue;
            if (!KeyPressed(frm, palette, key)) ClickPaletteButton(palette, key);
            Sweep(lesson, key, 1, 1100, 4, true, t);
        }
    }
    EXPECT_GT(lessons, 40);
    EXPECT_GT(t.written, lessons);
    ExpectNoFaults(t);
}

// Level with every staff that takes presses, a head's width and a few
// pixels left of its start and right of its end, with each note value,
// sign, clef, Eraser and the bar-line tool the lesson offers: the press
// writes what the preview shows, or says why. Such presses wrote nothing
// and said nothing in 20, 27, 30, 33 and 34, and 80's bar-line tool wrote
// no closing bar line just past the staff's end. The long form takes every
// lesson.
TEST_F(PreviewIsThePress, BesideEitherEndOfAStaffAPressWritesItsPreviewOrSaysWhy) {
    const bool longForm = !qgetenv("TONQUILL_SMOKE_SEEDS").isEmpty();
    std::vector<int> lessons = {20, 27, 30, 33, 34, 56, 80, 88};
    if (longForm) {
        lessons.clear();
        for (int l = 1; l <= 98; ++l) lessons.push_back(l);
    }
    const std::pair<P, const char*> tools[] = {
        {P::Notes, "Whole"},   {P::Notes, "Quarter"},    {P::Notes, "Eighth"},   {P::Notes, "Eraser"},
        {P::Accidentals, "Sharp"}, {P::Accidentals, "Flat"}, {P::Accidentals, "Erase"}, {P::Clef, "Treble"},
        {P::Clef, "Bass"},     {P::Misc, "Eraser"},      {P::Misc, "Barline"},   {P::Rests, "Quarter"}};
    // A head is twelve pixels wide: presses a head's width out and a few
    // pixels out on either side.
    const double outside[] = {-180, -45, 15, 105, 180};
    withBarLines_ = true;
    Tally t;
    int staves = 0;
    for (const int lesson : lessons) {
        Open(lesson, Mode::Practice);
        std::vector<int> taking;
        for (int s = 1; s <= frm.StaffLines.UBound(); ++s)
            if (frm.StaffLines.IsLoaded(s) && frm.StaffLines(s).isVisibleTo(frm.fraLesson0) &&
                (frm.StaffLines(s).PressReach > 0 || StaffPressRowFor(frm, s)))
                taking.push_back(s);
        if (!longForm && taking.size() > 2) taking.resize(2);
        for (const auto& [palette, key] : tools) {
            if (!StudentCanChoose(palette, key)) continue;
            if (!KeyPressed(frm, palette, key)) ClickPaletteButton(palette, key);
            for (const int s : taking) {
                ++staves;
                const Staff& staff = frm.StaffLines(s);
                for (const double out : outside)
                    for (const int step : {-3, 4, 11}) {
                        const double x = out < 0 ? staff.Left + out : staff.Left + staff.Width + out;
                        const std::string at = "lesson " + std::to_string(lesson) + " " + key + " staff " +
                                               std::to_string(s) + (out < 0 ? " before its start by " : " past its end by ") +
                                               std::to_string(static_cast<int>(std::abs(out) / kTwipsPerPixel)) + " px, step " +
                                               std::to_string(step) + ": ";
                        // A point on another staff, a label or a symbol is no
                        // press beside this staff.
                        const QPoint pixel(static_cast<int>(std::floor(x / kTwipsPerPixel)),
                                           static_cast<int>(std::floor(StepY(staff, step) / kTwipsPerPixel)));
                        if (QWidget* w = frm.fraLesson0->childAt(pixel); w && w != frm.fraLesson0) continue;
                        PressAndCompare(x, StepY(staff, step), at, true, t);
                    }
            }
        }
    }
    EXPECT_GT(staves, 20);
    EXPECT_GT(t.presses, 300);
    ExpectNoFaults(t);
}

// Along the middle line of every row a student writes on, the pieces that
// hold the row's clef or time signature and a given melody beside the bars
// included: a press with a note value writes there or says why. 79's and
// 87's time signatures and 90-95's clef pieces took presses in silence.
TEST_F(PreviewIsThePress, AlongEveryAnswerRowAPressWritesOrSaysWhy) {
    Tally t;
    for (const int lesson : {68, 70, 72, 79, 87, 88, 90, 91, 92, 93, 94, 95}) {
        Open(lesson, Mode::Practice);
        const char* tool = FirstNoteValue({"Quarter", "Eighth", "Whole"});
        ASSERT_NE(tool, nullptr) << "lesson " << lesson;
        if (!KeyPressed(frm, P::Notes, tool)) ClickPaletteButton(P::Notes, tool);
        const auto shown = [this](int s) {
            return frm.StaffLines.IsLoaded(s) && frm.StaffLines(s).isVisibleTo(frm.fraLesson0);
        };
        std::set<double> rows;
        for (int s = 1; s <= frm.StaffLines.UBound(); ++s)
            if (shown(s) && frm.StaffLines(s).PressReach > 0) rows.insert(frm.StaffLines(s).Top);
        for (const double top : rows) {
            double left = std::numeric_limits<double>::infinity(), right = -left, y = 0;
            for (int s = 1; s <= frm.StaffLines.UBound(); ++s)
                if (shown(s) && frm.StaffLines(s).Top == top) {
                    left = std::min<double>(left, frm.StaffLines(s).Left);
                    right = std::max<double>(right, frm.StaffLines(s).Left + frm.StaffLines(s).Width);
                    y = StepY(frm.StaffLines(s), 4);
                }
            for (double x = left + 15; x < right; x += 45) {
                const std::map<const QWidget*, Look> before = Written();
                frm.ClearStatusMessage();
                const QString said = WordsDuring([&] { ClickAt(x, y); });
                ++t.presses;
                if (Written() == before && said.isEmpty())
                    t.faults.push_back("lesson " + std::to_string(lesson) + " row at " + std::to_string(int(top)) +
                                       ", " + std::to_string(int((x - left) / 15)) + " px in: nothing written, no words");
            }
        }
    }
    EXPECT_GT(t.presses, 1000);
    ExpectNoFaults(t);
}

// The tools that act on written notes (a stem turned, a flag, a beam, a
// choice, a slur), in every lesson that shows them, over the notes a value
// wrote on the first answer staff and the staff round them: a press changes
// what the student sees there, or says why not. A stem tool on a whole note
// changed nothing to see and said nothing.
TEST_F(PreviewIsThePress, WithTheToolsForWrittenNotesAPressChangesWhatIsSeenOrSaysWhy) {
    Tally t;
    for (int lesson = 1; lesson <= 98; ++lesson) {
        Open(lesson, Mode::Practice);
        const char* value = FirstNoteValue({"Whole", "Quarter", "Half", "Eighth"});
        if (!value) continue;
        int answer = 0;
        for (int s = 1; s <= frm.StaffLines.UBound() && !answer; ++s)
            if (frm.StaffLines.IsLoaded(s) && frm.StaffLines(s).PressReach > 0 &&
                frm.StaffLines(s).isVisibleTo(frm.fraLesson0))
                answer = s;
        if (!answer) continue;
        const Staff& staff = frm.StaffLines(answer);
        const std::pair<P, const char*> tools[] = {{P::Notes, value},    {P::Notes, "UpNote"}, {P::Misc, "Flag"},
                                                   {P::Misc, "Beam"},    {P::Misc, "Arrow"},   {P::Misc, "UpSlur"}};
        for (const auto& [palette, key] : tools) {
            if (!StudentCanChoose(palette, key)) continue;
            if (!KeyPressed(frm, palette, key)) ClickPaletteButton(palette, key);
            const bool writesNotes = key == value;
            for (double x = staff.Left + 150; x < staff.Left + staff.Width; x += 1100)
                for (int step = -6; step <= 14; step += 4) {
                    const QImage before = frm.fraLesson0->grab().toImage();
                    frm.ClearStatusMessage();
                    const QString said = WordsDuring([&] { ClickAt(x, StepY(staff, step)); });
                    // The pointer away, so that no preview is in the picture.
                    HoverAt(1, 1);
                    if (writesNotes) continue;
                    ++t.presses;
                    if (said.isEmpty() && frm.fraLesson0->grab().toImage() == before)
                        t.faults.push_back("lesson " + std::to_string(lesson) + " " + key + " x " +
                                           std::to_string(static_cast<int>(x - staff.Left)) + " step " +
                                           std::to_string(step) + ": nothing seen changed, no words");
                }
        }
    }
    EXPECT_GT(t.presses, 1000);
    ExpectNoFaults(t);
}

}  // namespace preview_is_the_press_test
