// The preview is the press: over a grid of points on and round the answer
// staves of lessons of every family, with the tools a student writes with,
// the notes and clefs the preview shows are exactly those the press at that
// point then writes or changes (kind, place, value, dots, sign); where no
// preview shows, the press writes and changes none.
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "palettes/palette_tools.h"
#include "support/lesson_fixture.h"

namespace preview_is_the_press_test {

using namespace tq;

namespace {

using P = PaletteId;
using tqtest::StepY;

// One written symbol as the student sees it: its kind, place (twips,
// rounded) and what it says.
using Look = std::tuple<std::string, int, int, int, int, int>;

Look LookOf(const Control& c) {
    if (const auto* n = dynamic_cast<const Note*>(&c))
        return {"note", static_cast<int>(n->Left.v()), static_cast<int>(n->Top.v()), n->Note, n->DotsNumberOf,
                n->AccidentalName};
    if (const auto* k = dynamic_cast<const tq::Clef*>(&c))
        return {"clef", static_cast<int>(k->Left.v()), static_cast<int>(k->Top.v()), k->Clef, 0, 0};
    return {"other", static_cast<int>(c.Left.v()), static_cast<int>(c.Top.v()), 0, 0, 0};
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
            if (std::get<0>(look) != "other") r.insert(look);
        }
        return r;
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
    std::vector<std::string> faults;
    int presses = 0, written = 0;
    for (const Case& c : cases) {
        Open(c.lesson, Mode::Practice);
        if (!StudentCanChoose(c.palette, c.tool)) {
            faults.push_back("lesson " + std::to_string(c.lesson) + ": no " + c.tool + " tool");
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
        int staves = 0;
        for (int s = 1; s <= frm.StaffLines.UBound() && staves < 2; ++s) {
            if (!frm.StaffLines.IsLoaded(s) || frm.StaffLines(s).PressReach <= 0 ||
                !frm.StaffLines(s).isVisibleTo(frm.fraLesson0))
                continue;
            ++staves;
            const Staff& staff = frm.StaffLines(s);
            for (double x = staff.Left + 150; x < staff.Left + staff.Width; x += 645)
                for (int step = -7; step <= 15; step += 3) {
                    const double y = StepY(staff, step);
                    const std::string at = "lesson " + std::to_string(c.lesson) + " " + c.tool + " staff " +
                                           std::to_string(s) + " x " + std::to_string(static_cast<int>(x - staff.Left)) +
                                           " step " + std::to_string(step) + ": ";
                    const std::map<const QWidget*, Look> before = Written();
                    HoverAt(x, y);
                    const std::multiset<Look> shown = Previewed();
                    frm.ClearStatusMessage();
                    ClickAt(x, y);
                    ++presses;
                    const std::map<const QWidget*, Look> after = Written();
                    std::multiset<Look> made;
                    for (const auto& [w, look] : after) {
                        const auto was = before.find(w);
                        if (was == before.end() || was->second != look) made.insert(look);
                    }
                    bool erased = false;
                    for (const auto& [w, look] : before) erased = erased || !after.count(w);
                    if (!made.empty()) ++written;
                    // A symbol the press changes but leaves in place with its
                    // value and sign (a stem turned, a head put beside its
                    // column) is previewed as it will stand: it is among
                    // the symbols after the press.
                    std::multiset<Look> unexplained;
                    for (const Look& look : shown)
                        if (!made.count(look)) unexplained.insert(look);
                    for (const auto& [w, look] : after) unexplained.erase(look);
                    bool madeShown = true;
                    for (const Look& look : made) madeShown = madeShown && shown.count(look) >= made.count(look);
                    if (!madeShown || !unexplained.empty())
                        faults.push_back(at + std::to_string(shown.size()) + " previewed, " +
                                         std::to_string(made.size()) + " written or changed");
                    if (erased && shown.empty() && made.empty()) faults.push_back(at + "erased with no preview");
                }
        }
    }
    EXPECT_GT(presses, 500);
    EXPECT_GT(written, 100);
    std::string some;
    for (size_t k = 0; k < faults.size() && k < 12; ++k) some += "\n  " + faults[k];
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << presses << " presses:" << some;
}

}  // namespace preview_is_the_press_test
