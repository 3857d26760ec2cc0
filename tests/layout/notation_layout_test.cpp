// The templates of lessons 1-8 after selection, against the groups' tables
// written out here as they are to be read. Before each lesson every member a
// group writes is given a value no group writes, so a member that is not
// written, written wrong or written to another template shows; a member a
// group leaves alone holds what the window was built with.
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

#include "common/state.h"
#include "layout/template_layout.h"
#include "support/lesson_fixture.h"

namespace notation_layout_test {

using namespace tq;

namespace {

using Values = std::vector<std::pair<const char*, double>>;

// One row of the table: what a template should hold after SetupControls has run for the given
// lessons. Members not named in values are not compared, so a row without Width says nothing about
// the width.
struct Expected {
    // A row serves several lessons only where each listed value agrees. ClefSymbol has separate
    // rows for lessons 2 and 4 because their places and clefs differ, while StaffLines shares one.
    std::vector<int> lessons;
    // Must be a key of the map in TemplateNamed, for both Spoil and the test look the control up
    // by it.
    const char* tpl;
    // Each name must be one that Read knows for that type of control. Flags are written as 1 or 0.
    Values values;
    // Null leaves the caption unchecked. A row may set it only when its template is a Label, since
    // the test casts to Label without checking.
    const char* caption = nullptr;
};

// Nine values for a staff of five visible lines, of which the caller gives the six that vary. The
// rows for lessons 1 to 4 use it; those from lesson 5 on are spelled out, and lesson 8 differs
// with a LineCount of 0.
Values StaffValues(double left, double top, double width, double height, double lineWidth, double lineTop) {
    return {{"Left", left},     {"Top", top},         {"Width", width},       {"Height", height}, {"LineWidth", lineWidth},
            {"LineTop", lineTop}, {"LineLeft", 10}, {"LineCount", 5}, {"Visible", 1}};
}

// Built on the first call and shared after that, so the returned reference stays valid for the
// whole run. Spoil walks the same rows as the test, so a template given its first row here is
// spoilt without further work, provided TemplateNamed knows it.
const std::vector<Expected>& Table() {
    static const std::vector<Expected> t = {
        // 1
        {{1}, "StaffLines", StaffValues(120, 135, 12570, 2325, 815, 72)},
        {{1}, "StaffLines2", StaffValues(120, 2175, 12570, 2250, 815, 25)},
        {{1}, "NoteSymbol", {{"Left", 1095}, {"Top", 795}, {"Width", 300}, {"Height", 2355}, {"NoteTop", 20}, {"NoteLeft", 5}, {"Note", 2}}},
        {{1, 3}, "lblLetter", {{"Width", 450}, {"Height", 450}, {"FontSize", 18}, {"FontBold", 1}}},
        {{1}, "BarFine", {{"Left", 12345}, {"Top", 1215}, {"Height", 2145}, {"Visible", 1}}},
        {{1}, "ClefSymbol", {{"Left", 465}, {"Top", 915}, {"Visible", 1}, {"Clef", 0}}},
        {{1}, "ClefSymbol2", {{"Left", 465}, {"Top", 1980}, {"Visible", 1}, {"Clef", 1}}},
        {{1}, "Bar", {{"Left", 240}, {"Top", 1215}, {"Height", 2055}, {"Visible", 1}}},
        {{1}, "LineBase", {{"X1", 1095}, {"X2", 1515}, {"Y1", 4200}, {"Y2", 4200}}},
        // 2 and 4
        {{2, 4}, "StaffLines", StaffValues(120, 465, 12600, 3090, 815, 72)},
        {{2, 4}, "NoteSymbol", {{"Left", 1125}, {"Top", 1125}, {"Width", 300}, {"Height", 1980}, {"NoteTop", 20}, {"NoteLeft", 3}, {"Note", 0}}},
        {{2, 4}, "lblLetter", {{"Left", 1050}, {"Top", 2715}, {"Width", 450}, {"Height", 450}, {"FontSize", 18}, {"FontBold", 1}}},
        {{2, 4}, "BarFine", {{"Left", 12345}, {"Top", 1545}, {"Height", 615}, {"Visible", 1}}},
        {{2}, "ClefSymbol", {{"Left", 315}, {"Top", 975}, {"Visible", 1}, {"Clef", 1}}},
        {{4}, "ClefSymbol", {{"Left", 270}, {"Top", 1125}, {"Visible", 1}, {"Clef", 2}}},
        {{2, 4}, "lnLeger", {{"X1", 2940}, {"X2", 3240}, {"Y1", 2310}, {"Y2", 2310}}},
        {{2, 4}, "lblMusic", {{"Left", 1050}, {"Top", 3210}, {"Width", 450}, {"Height", 405}, {"AutoSize", 0}, {"FontSize", 8}, {"FontBold", 0}, {"Alignment", 2}}, "on a Space"},
        // 3
        {{3}, "StaffLines", StaffValues(120, 375, 12570, 2820, 815, 72)},
        {{3}, "NoteSymbol", {{"Left", 1035}, {"Top", 720}, {"Width", 300}, {"Height", 1770}, {"NoteTop", 20}, {"NoteLeft", 5}, {"Note", 2}}},
        {{3}, "BarFine", {{"Left", 12345}, {"Top", 1455}, {"Height", 615}, {"Visible", 1}}},
        {{3}, "ClefSymbol", {{"Left", 270}, {"Top", 885}, {"Visible", 1}, {"Clef", 2}}},
        {{3}, "LineBase", {{"X1", 1020}, {"X2", 1515}, {"Y1", 3150}, {"Y2", 3150}}},
        // 5
        {{5}, "StaffLines", {{"Left", 120}, {"Top", 465}, {"Width", 13860}, {"Height", 1995}, {"LineWidth", 925}, {"LineTop", 30}, {"LineLeft", 10}, {"LineCount", 5}, {"Visible", 1}}},
        {{5}, "NoteSymbol", {{"Left", 720}, {"Top", 495}, {"Width", 615}, {"Height", 1500}, {"NoteTop", 20}, {"NoteLeft", 20}, {"Note", 0}}},
        {{5}, "lblLetter", {{"Left", 1020}, {"Top", 2070}, {"Width", 660}, {"Height", 330}, {"FontSize", 12}, {"FontBold", 0}}},
        {{5}, "Bar", {{"Left", 1935}, {"Top", 930}, {"Visible", 0}}},
        {{5}, "BarFine", {{"Left", 13815}, {"Top", 915}, {"Visible", 1}}},
        // The clef kind is the generator's: the treble clef of every selection.
        {{5}, "ClefSymbol", {{"Left", 285}, {"Top", 345}, {"Visible", 1}, {"Clef", 0}}},
        {{5}, "LineBase", {{"X1", 870}, {"X2", 1845}, {"Y1", 2430}, {"Y2", 2430}}},
        // 6 and 7
        {{6, 7}, "StaffLines", {{"Left", 120}, {"Top", 465}, {"Width", 13860}, {"Height", 3090}, {"LineWidth", 925}, {"LineTop", 72}, {"LineLeft", 10}, {"LineCount", 5}, {"Visible", 1}}},
        {{6, 7}, "NoteSymbol", {{"Left", 780}, {"Top", 1125}, {"Width", 600}, {"Height", 1500}, {"NoteTop", 20}, {"NoteLeft", 20}, {"Note", 0}}},
        // NoteSymbol2(0) keeps the height it was built with.
        {{6, 7}, "NoteSymbol2", {{"Left", 1305}, {"Top", 1125}, {"Width", 600}, {"Height", 1500}, {"NoteTop", 20}, {"NoteLeft", 20}, {"Note", 0}}},
        {{6, 7}, "lblLetter", {{"Left", 1110}, {"Top", 2910}, {"Width", 660}, {"Height", 420}, {"FontSize", 8}, {"FontBold", 0}}},
        {{6, 7}, "Bar", {{"Left", 1950}, {"Top", 1560}, {"Visible", 0}}},
        {{6, 7}, "BarFine", {{"Left", 13815}, {"Top", 1560}, {"Visible", 1}}},
        {{6, 7}, "ClefSymbol", {{"Left", 315}, {"Top", 270}, {"Visible", 1}, {"Clef", 0}}},
        {{6, 7}, "lnLeger", {{"X1", 2430}, {"X2", 2730}, {"Y1", 2295}, {"Y2", 2295}}},
        // 8: no clef, no final bar line, a staff without lines; the note
        // value is the generator's (the layout leaves the one built).
        {{8}, "StaffLines", {{"Left", 150}, {"Top", 225}, {"Width", 13890}, {"Height", 3450}, {"LineWidth", 94}, {"LineTop", 10}, {"LineLeft", 10}, {"LineCount", 0}, {"Visible", 1}}},
        {{8}, "NoteSymbol", {{"Left", 150}, {"Top", 30}, {"Width", 465}, {"Height", 1500}, {"NoteTop", 20}, {"NoteLeft", 5}, {"Note", 4}}},
        {{8}, "NoteSymbol2", {{"Left", 2475}, {"Top", 1275}, {"Width", 450}, {"NoteTop", -7}, {"NoteLeft", 5}}},
        {{8}, "lblMusic", {{"Left", 1095}, {"Top", 720}, {"FontSize", 14}}, "="},
        {{8}, "shpRect", {{"Left", 1350}, {"Top", 435}, {"BorderStyle", 0}}},
        {{8}, "BeamFlag", {{"Left", 390}, {"Top", 480}}},
        {{8}, "ClefSymbol", {{"Visible", 0}}},
        {{8}, "BarFine", {{"Visible", 0}}},
    };
    return t;
}

// Returns the live control of the form, not a copy: what Spoil writes through the reference is
// what SetupControls finds. Array templates are taken at index 0, while BarFine is a single
// control held by pointer.
Control& TemplateNamed(frmTonquill& frm, const std::string& name) {
    // The lambdas capture nothing and get the form as an argument, so a map built once works for
    // whichever form is passed. The written return type matters: without it a lambda would return
    // by value instead of referring to the control itself.
    static const std::map<std::string, std::function<Control&(frmTonquill&)>> templates = {
        {"StaffLines", [](frmTonquill& f) -> Control& { return f.StaffLines(0); }},
        {"StaffLines2", [](frmTonquill& f) -> Control& { return f.StaffLines2(0); }},
        {"NoteSymbol", [](frmTonquill& f) -> Control& { return f.NoteSymbol(0); }},
        {"NoteSymbol2", [](frmTonquill& f) -> Control& { return f.NoteSymbol2(0); }},
        {"lblLetter", [](frmTonquill& f) -> Control& { return f.lblLetter(0); }},
        {"lblMusic", [](frmTonquill& f) -> Control& { return f.lblMusic(0); }},
        {"BarFine", [](frmTonquill& f) -> Control& { return *f.BarFine; }},
        {"ClefSymbol", [](frmTonquill& f) -> Control& { return f.ClefSymbol(0); }},
        {"ClefSymbol2", [](frmTonquill& f) -> Control& { return f.ClefSymbol2(0); }},
        {"Bar", [](frmTonquill& f) -> Control& { return f.Bar(0); }},
        {"LineBase", [](frmTonquill& f) -> Control& { return f.LineBase(0); }},
        {"lnLeger", [](frmTonquill& f) -> Control& { return f.lnLeger(0); }},
        {"shpRect", [](frmTonquill& f) -> Control& { return f.shpRect(0); }},
        {"BeamFlag", [](frmTonquill& f) -> Control& { return f.BeamFlag(0); }},
    };
    // A name missing from the map throws std::out_of_range here, so a misspelt template cannot
    // pass unnoticed.
    return templates.at(name)(frm);
}

// A member read back as a number; NaN for a member the control does not have.
double Read(const Control& c, const std::string& member) {
    // These five are read from the base class, so they need no cast and work for any type of
    // template.
    if (member == "Left") return c.Left;
    if (member == "Top") return c.Top;
    if (member == "Width") return c.Width;
    if (member == "Height") return c.Height;
    if (member == "Visible") return c.Visible ? 1 : 0;
    // The cast gives null for a control of another type, and the search then falls through to the
    // next block.
    if (auto* s = dynamic_cast<const Staff*>(&c)) {
        if (member == "LineWidth") return s->LineWidth;
        if (member == "LineTop") return s->LineTop;
        if (member == "LineLeft") return s->LineLeft;
        if (member == "LineCount") return s->LineCount;
    }
    if (auto* n = dynamic_cast<const tq::Note*>(&c)) {
        if (member == "Note") return n->Note;
        if (member == "NoteTop") return n->NoteTop;
        if (member == "NoteLeft") return n->NoteLeft;
    }
    if (auto* l = dynamic_cast<const Label*>(&c)) {
        if (member == "FontSize") return l->FontSize;
        if (member == "FontBold") return l->FontBold ? 1 : 0;
        if (member == "AutoSize") return l->AutoSize ? 1 : 0;
        if (member == "Alignment") return l->Alignment;
    }
    // The type and the name are tested together; if either does not match, reading goes on to the
    // types below.
    if (auto* k = dynamic_cast<const tq::Clef*>(&c); k && member == "Clef") return k->Clef;
    if (auto* s = dynamic_cast<const Shape*>(&c); s && member == "BorderStyle") return s->BorderStyle;
    if (auto* l = dynamic_cast<const Line*>(&c)) {
        if (member == "X1") return l->X1;
        if (member == "X2") return l->X2;
        if (member == "Y1") return l->Y1;
        if (member == "Y2") return l->Y2;
    }
    // NaN equals nothing, itself included, so a misspelt member or one on the wrong type fails its
    // comparison. Returning 0 would let a row such as {"Note", 0} pass by accident.
    return std::nan("");
}

// Gives every member the table names a value no group writes (the note
// value 7, the C clef, everything else 9999 or its opposite).
void Spoil(frmTonquill& frm) {
    // Takes the rows of all lessons, not just the next one. StaffLines is expected at Left 120 and
    // Top 465 in both lesson 4 and lesson 5; without new values in between, a write left out in
    // lesson 5 would go unseen.
    for (const Expected& e : Table()) {
        Control& c = TemplateNamed(frm, e.tpl);
        c.Left = 9999;
        c.Top = 9999;
        c.Width = 9999;
        c.Height = 9999;
        c.Visible = !c.Visible;
        // These casts mirror those in Read. A member newly added to Read and the table needs a
        // spoilt value here as well, or a leftover from the lesson before could satisfy its row.
        if (auto* s = dynamic_cast<Staff*>(&c)) {
            s->LineWidth = 9999;
            s->LineTop = 9999;
            s->LineLeft = 9999;
            s->LineCount = 9999;
        }
        if (auto* n = dynamic_cast<tq::Note*>(&c)) {
            // The rows expect the note values 0, 2 and 4, so 7 cannot be mistaken for one of them.
            n->Note = 7;
            n->NoteTop = 9999;
            n->NoteLeft = 9999;
        }
        if (auto* l = dynamic_cast<Label*>(&c)) {
            l->AutoSize = false;
            l->FontSize = 99;
            l->FontBold = !l->FontBold;
            l->Alignment = vbRightJustify;
            // Differs from both captions in the table, so a label whose text is not written fails.
            // Captions are compared apart from Read, which returns numbers.
            l->Caption = "spoilt";
        }
        if (auto* k = dynamic_cast<tq::Clef*>(&c)) k->Clef = 2;
        if (auto* s = dynamic_cast<Shape*>(&c)) s->BorderStyle = 3;
        if (auto* l = dynamic_cast<Line*>(&c)) l->SetEnds(9999, 9999, 9999, 9999);
    }
}

using NotationLayoutTest = tqtest::LessonTest;

}  // namespace

// Runs the eight lessons in order on one form, so each starts from what the one before left, with
// the spoilt values on top.
TEST_F(NotationLayoutTest, EachLessonWritesItsGroupWhateverWasWrittenBefore) {
    for (int lesson = 1; lesson <= 8; ++lesson) {
        // Adds the lesson number to a failure message, which otherwise names just the template and
        // the member.
        SCOPED_TRACE(lesson);
        // Has to come before SetupControls; afterwards it would overwrite the values about to be
        // checked.
        Spoil(frm);
        // SetupControls is handed just the form, so the lesson has to be set here first.
        g.nLesson = lesson;
        // Members a group leaves alone must come back too: NoteSymbol2 is expected at Height 1500
        // in lessons 6 and 7, right after Spoil made it 9999.
        SetupControls(frm);
        for (const Expected& e : Table()) {
            // Skips rows for other lessons: in lesson 3 the {2, 4} rows are passed over, while the
            // {1, 3} row for lblLetter is checked.
            if (std::find(e.lessons.begin(), e.lessons.end(), lesson) == e.lessons.end()) continue;
            const Control& c = TemplateNamed(frm, e.tpl);
            for (const auto& [member, value] : e.values)
                EXPECT_EQ(Read(c, member), value) << e.tpl << "." << member;
            if (e.caption) {
                EXPECT_EQ(static_cast<const Label&>(c).Caption.v(), e.caption) << e.tpl;
            }
        }
    }
}

// Lesson 1's bar lines run through both staves: one segment at the top line
// of each, however often the lesson is selected; the other lessons give
// them none.
TEST_F(NotationLayoutTest, OnlyLessonOnesBarLinesHaveSegmentsAtBothStaves) {
    // The second 1 shows that segments do not pile up to four, the 2 that they are cleared, the
    // next 1 that they return, and the 3 that they are cleared again.
    for (int lesson : {1, 1, 2, 1, 3}) {
        g.nLesson = lesson;
        SetupControls(frm);
        for (BarLine* bar : {&frm.Bar(0), frm.BarFine}) {
            if (lesson != 1) {
                EXPECT_EQ(bar->SegmentCount(), 0) << lesson;
                continue;
            }
            // Stops the test when the count is wrong, so that the lines below do not ask for
            // segments that are not there.
            ASSERT_EQ(bar->SegmentCount(), 2);
            // Segments count from 1. The value is in pixels at 15 twips each: StaffLines has Top
            // 135, which is 9 pixels, and its LineTop of 72 makes 81.
            EXPECT_EQ(bar->Segment(1), 81);
            // The same sum for StaffLines2: Top 2175 is 145 pixels, and LineTop 25 makes 170.
            // Changing either staff's place in the table means working these two numbers out
            // again.
            EXPECT_EQ(bar->Segment(2), 170);
        }
    }
}

}  // namespace notation_layout_test
