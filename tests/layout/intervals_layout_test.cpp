// The template layout of the intervals lessons 37-52 and of lesson 65: each
// lesson writes its group's values, and a member its group leaves alone
// holds what the selection's reset wrote, or else what the window was built
// with, whatever was there before.
#include <map>
#include <optional>
#include <vector>
#include <gtest/gtest.h>

#include "common/state.h"
#include "layout/template_layout.h"
#include "layout/template_writes.h"
#include "support/lesson_fixture.h"

namespace intervals_layout_test {

using namespace tq;

namespace {

using T = Tpl;

// One expected number for one member of one template. Everything is held as a double so that a
// single table serves all types: truth values are 1 or 0, as ReadMember returns them.
struct Value {
    Tpl tpl;
    Mb member;
    double value;
};
using Values = std::vector<Value>;

// The helpers from here to Signature each list the members one kind of template gets. What a
// helper leaves out counts as not written by the group, and the test then expects the reset's or
// the built value for it.
Values Box(Tpl tpl, double left, double top, double width, double height) {
    return {{tpl, Mb::Left, left}, {tpl, Mb::Top, top}, {tpl, Mb::Width, width}, {tpl, Mb::Height, height}};
}
// The place, LineTop and LineCount are the same for each group, so only the four members that vary
// are parameters.
Values StaffValues(double width, double height, double lineWidth, double lineLeft) {
    Values v = Box(T::StaffLines, 120, 465, width, height);
    v.insert(v.end(), {{T::StaffLines, Mb::LineWidth, lineWidth},
                       {T::StaffLines, Mb::LineTop, 30},
                       {T::StaffLines, Mb::LineLeft, lineLeft},
                       {T::StaffLines, Mb::LineCount, 5}});
    return v;
}
// `value` goes to the Note member and `headLeft` to NoteLeft. Lesson 51 is the only one to pass
// its own headLeft, 17 in place of 30.
Values NoteValues(Tpl tpl, double left, double width, double height, double value, double headLeft = 30) {
    Values v = Box(tpl, left, 495, width, height);
    v.insert(v.end(), {{tpl, Mb::NoteTop, 20}, {tpl, Mb::NoteLeft, headLeft}, {tpl, Mb::Note, value}});
    return v;
}
Values Tile(Tpl tpl, double left, double top) {
    Values v = Box(tpl, left, top, 660, 330);
    v.push_back({tpl, Mb::FontSize, 12});
    return v;
}
// Width and Height are left out on purpose. For a Bar placed this way the height is expected to be
// the reset's 615 unless the group adds a Height entry of its own.
Values PlaceValues(Tpl tpl, double left, double top) { return {{tpl, Mb::Left, left}, {tpl, Mb::Top, top}}; }
Values Ends(double x1, double x2, double y) {
    return {{T::LineBase, Mb::X1, x1}, {T::LineBase, Mb::X2, x2}, {T::LineBase, Mb::Y1, y}, {T::LineBase, Mb::Y2, y}};
}
Values Signature() {
    Values v = Box(T::KeySign, 850, 630, 1065, 915);
    v.push_back({T::KeySign, Mb::KeySignatureMode, 1});
    return v;
}
// The parts are appended in order and duplicates are not removed. If a pair of template and member
// came twice, the later value would count, because the test assigns them one after the other.
Values Join(std::initializer_list<Values> parts) {
    Values r;
    for (const Values& p : parts) r.insert(r.end(), p.begin(), p.end());
    return r;
}

// Lessons stand in one group only when all their values agree. One differing member is enough for
// a group of its own, as with 49 and 65, which differ in the numerals' TextTop alone (-7 and -5).
struct LayoutGroup {
    std::vector<int> lessons;
    Values values;
};

// The groups as the lessons' layout gives them.
const std::vector<LayoutGroup>& Groups() {
    // The answer grid of 49 and 65, the numerals' text set `numeralTextTop`
    // pixels from their foot.
    const auto keyColumns = [](int numeralTextTop) {
        // Some entries override the reset: ChordRoman's width of 500 replaces 345, Bar's height of
        // 4500 replaces 615 and KeyOption becomes 1. The cast on numeralTextTop is needed because
        // a braced initialiser does not accept a variable int where a double is wanted.
        return Join({StaffValues(1020, 1995, 100, 0), NoteValues(T::NoteSymbol, 970, 990, 1900, 0), PlaceValues(T::lblAs, 1800, 515),
                     {{T::ChordSymbol, Mb::KeyOption, 1}, {T::ChordSymbol, Mb::DisplayStyle, 0}},
                     Box(T::ChordRoman, 3225, 1515, 500, 315),
                     {{T::ChordRoman, Mb::TextLeft, 3}, {T::ChordRoman, Mb::TextTop, static_cast<double>(numeralTextTop)},
                      {T::ChordRoman, Mb::DisplayStyle, 1}},
                     PlaceValues(T::Bar, 1935, 930), {{T::Bar, Mb::Height, 4500}}, PlaceValues(T::ClefSymbol, 285, 645),
                     PlaceValues(T::lblMusic, 1100, 400), Ends(1170, 3845, 800)});
    };
    // The table is built on the first call and kept for the rest of the run, so the reference
    // returned stays valid in the loops over it. The 17 lessons, 37 to 52 and 65, each appear in
    // exactly one group.
    static const std::vector<LayoutGroup> kGroups = {
        {{37, 43},
         Join({StaffValues(13860, 1995, 925, 10), NoteValues(T::NoteSymbol, 970, 945, 1500, 0), NoteValues(T::NoteSymbol2, 970, 945, 1500, 0),
               Tile(T::lblLetter, 1020, 2070), PlaceValues(T::Bar, 1935, 930), PlaceValues(T::ClefSymbol, 285, 645),
               Ends(1170, 1845, 2430)})},
        {{38, 42, 45},
         Join({StaffValues(13860, 1600, 925, 10), NoteValues(T::NoteSymbol2, 970, 945, 1575, 0), NoteValues(T::NoteSymbol, 970, 990, 1575, 0),
               Tile(T::lblLetter, 1170, 200), PlaceValues(T::Bar, 1935, 930), {{T::Bar, Mb::Height, 5500}},
               PlaceValues(T::ClefSymbol, 285, 645)})},
        {{39, 48},
         Join({StaffValues(13860, 1995, 925, 10), NoteValues(T::NoteSymbol, 1070, 945, 1500, 1),
               NoteValues(T::NoteSymbol2, 1470, 945, 1500, 1), Signature(), Tile(T::lblLetter, 1220, 2070),
               PlaceValues(T::Bar, 2335, 930), PlaceValues(T::ClefSymbol, 285, 645), Ends(1370, 2045, 2490)})},
        {{40, 44, 46, 47, 50},
         Join({StaffValues(1020, 1995, 100, 0), NoteValues(T::NoteSymbol, 970, 990, 1900, 0), NoteValues(T::NoteSymbol2, 970, 990, 1500, 0),
               Tile(T::lblLetter, 1020, 2145), PlaceValues(T::Bar, 1935, 930), {{T::Bar, Mb::Height, 4500}},
               PlaceValues(T::ClefSymbol, 285, 645), PlaceValues(T::ClefSymbol2, 285, 645), Ends(1170, 1845, 2505)})},
        {{41},
         Join({StaffValues(1020, 1995, 100, 0), NoteValues(T::NoteSymbol, 970, 990, 1500, 0), NoteValues(T::NoteSymbol2, 970, 990, 1500, 0),
               Tile(T::lblLetter, 1020, 2145), Tile(T::lblLetter2, 1020, 2160), PlaceValues(T::Bar, 1935, 930),
               {{T::Bar, Mb::Height, 4500}}, PlaceValues(T::ClefSymbol, 285, 645), Ends(1170, 1845, 2505)})},
        // 65 sets its numerals' text on the baseline of the key names beside them.
        {{49}, keyColumns(-7)},
        {{65}, keyColumns(-5)},
        {{51},
         Join({StaffValues(8745, 1995, 400, 10), NoteValues(T::NoteSymbol, 1070, 585, 1500, 0, 17), Signature(),
               PlaceValues(T::ClefSymbol, 285, 645), PlaceValues(T::shpRect, 1350, 435), {{T::shpRect, Mb::BorderStyle, 3}}})},
        {{52},
         Join({StaffValues(8745, 1995, 381, 10), NoteValues(T::NoteSymbol, 970, 945, 1500, 0), NoteValues(T::NoteSymbol2, 970, 945, 1500, 0),
               Tile(T::lblLetter, 1020, 2070), PlaceValues(T::Bar, 1935, 930), PlaceValues(T::ClefSymbol, 285, 645),
               Ends(1170, 1845, 2430), PlaceValues(T::ChordSymbol, 900, 400),
               {{T::ChordSymbol, Mb::DisplayStyle, 0}, {T::ChordSymbol, Mb::ScaleMode, 1}}, PlaceValues(T::lblMusic, 200, 400),
               {{T::lblMusic, Mb::FontSize, 12}, {T::lblMusic, Mb::FontBold, 1}}})},
    };
    return kGroups;
}

// The members among those that a selection's reset writes, with its values.
const std::map<std::pair<Tpl, Mb>, double>& Resets() {
    // These are used only where the lesson's group has no value. ChordRoman's width, for example,
    // is expected to be 345 for lesson 38 but 500 for 49 and 65, which write it themselves.
    static const std::map<std::pair<Tpl, Mb>, double> kResets = {
        {{T::Bar, Mb::Height}, 615},       {{T::ChordSymbol, Mb::KeyOption}, 0}, {{T::ChordRoman, Mb::Width}, 345},
        {{T::ChordRoman, Mb::TextLeft}, 3}, {{T::ChordRoman, Mb::DisplayStyle}, 1}, {{T::lblMusic, Mb::FontBold}, 1},
        {{T::ChordSymbol, Mb::ScaleMode}, 0}, {{T::ChordRoman, Mb::ScaleMode}, 0},
        {{T::ChordSymbol, Mb::DisplayStyle}, 0},
    };
    return kResets;
}

double ReadMember(const Control& c, Mb member) {
    // A pointer cast gives null when the control is of another type, so all casts can be made up
    // front and only the one the member needs is used. The pair must fit: asking a label for X1
    // would go through a null pointer.
    auto* staff = dynamic_cast<const tq::Staff*>(&c);
    auto* sign = dynamic_cast<const Accidental*>(&c);
    auto* key = dynamic_cast<const MusicKey*>(&c);
    auto* note = dynamic_cast<const tq::Note*>(&c);
    auto* label = dynamic_cast<const Label*>(&c);
    auto* line = dynamic_cast<const Line*>(&c);
    auto* shape = dynamic_cast<const Shape*>(&c);
    switch (member) {
    // The four box members belong to the base class and need no cast, so they can be read from
    // each kind of template.
    case Mb::Left: return c.Left;
    case Mb::Top: return c.Top;
    case Mb::Width: return c.Width;
    case Mb::Height: return c.Height;
    case Mb::LineWidth: return staff->LineWidth;
    case Mb::LineTop: return staff->LineTop;
    case Mb::LineLeft: return staff->LineLeft;
    case Mb::LineCount: return staff->LineCount;
    case Mb::KeySignatureMode: return sign->KeySignatureMode;
    case Mb::DisplayStyle: return key->DisplayStyle;
    case Mb::ScaleMode: return key->ScaleMode;
    case Mb::KeyOption: return key->KeyOption ? 1 : 0;
    case Mb::TextLeft: return key->TextLeft;
    case Mb::TextTop: return key->TextTop;
    case Mb::Note: return note->Note;
    case Mb::NoteTop: return note->NoteTop;
    case Mb::NoteLeft: return note->NoteLeft;
    case Mb::FontSize: return label->FontSize;
    case Mb::FontBold: return label->FontBold ? 1 : 0;
    case Mb::X1: return line->X1;
    case Mb::X2: return line->X2;
    case Mb::Y1: return line->Y1;
    case Mb::Y2: return line->Y2;
    case Mb::BorderStyle: return shape->BorderStyle;
    case Mb::Visible:
    case Mb::AutoSize:
    case Mb::Alignment:
    case Mb::Caption:
    case Mb::Clef:  // no intervals layout writes these
    case Mb::TextLeftOfKeyName:
    case Mb::TextTopOfKeyName: break;  // not values of their own
    }
    // Reached only by the members that have no value above. A group that starts to list one of
    // them needs a real case first, or the comparison would be made with 0.
    return 0;
}

// A value no group writes (for the truth values: the one no group writes).
double Sentinel(Mb member) {
    // 7 appears in no group's values and in no reset. A truth value has no third state, and the
    // groups write 1 to these members, so 0 is what shows that the 1 was really written.
    return member == Mb::KeyOption || member == Mb::FontBold || member == Mb::KeySignatureMode ? 0 : 7;
}

using IntervalsLayout = tqtest::LessonTest;

}  // namespace

TEST_F(IntervalsLayout, EachLessonWritesItsGroupOverTheBuiltTemplates) {
    // The map serves as a set of each pair that any group names; the bool carries nothing. A
    // lesson is checked on all these pairs, not just its own, which is how a value left behind by
    // another layout is noticed.
    std::map<std::pair<Tpl, Mb>, bool> probed;
    for (const LayoutGroup& group : Groups())
        for (const Value& v : group.values) probed[{v.tpl, v.member}] = true;
    std::map<std::pair<Tpl, Mb>, double> built;
    // This must come before the first WriteMember and the first selection, since both change the
    // templates and the built values could not be read afterwards.
    for (const auto& [pair, unused] : probed) built[pair] = ReadMember(TemplateOf(frm, pair.first), pair.second);
    for (const LayoutGroup& group : Groups()) {
        for (int lesson : group.lessons) {
            // The sentinels are written before each lesson, also on members its group does not
            // write, so a member that the selection fails to restore keeps its sentinel and is
            // found.
            for (const auto& [pair, unused] : probed) WriteMember(TemplateOf(frm, pair.first), pair.second, Sentinel(pair.second));
            g.nLesson = lesson;
            SetupControls(frm);
            std::map<std::pair<Tpl, Mb>, double> expected;
            for (const auto& [pair, unused] : probed) {
                // The expectation is layered: built value first, the reset's in its place where
                // there is one, then the group's on top in the loop below. For Bar's height this
                // gives 615 for lesson 37, but 615 and then 5500 for lesson 38.
                const auto reset = Resets().find(pair);
                expected[pair] = reset != Resets().end() ? reset->second : built[pair];
            }
            for (const Value& v : group.values) expected[{v.tpl, v.member}] = v.value;
            // EXPECT lets the loop go on after a mismatch, so one run lists each wrong member of
            // each lesson. Template and member appear in the message as the numbers of their
            // enumerators.
            for (const auto& [pair, value] : expected)
                EXPECT_EQ(ReadMember(TemplateOf(frm, pair.first), pair.second), value)
                    << "lesson " << lesson << ", template " << static_cast<int>(pair.first) << ", member "
                    << static_cast<int>(pair.second);
        }
    }
    // Lessons 49 and 65 name the word between their rows.
    g.nLesson = 65;
    // A caption is text and has no place in the table of numbers, so it is checked apart. A
    // different word is set first, so that "of" can only come from the selection.
    frm.lblAs(0).Caption = "as the";
    SetupControls(frm);
    EXPECT_EQ(frm.lblAs(0).Caption.v(), "of");
}

// Selected after a lesson of another group, a lesson holds its own values;
// what the lesson before wrote and it does not write (an answer line, a
// tile, a whole signature) is as the window built it.
TEST_F(IntervalsLayout, ALessonAfterAnotherGroupsLesson) {
    // Nothing is spoiled by hand in this test: the lessons run 49, 38, 51, 43 on the same window,
    // and each one's values are the leftovers the next must replace or undo.
    g.nLesson = 49;
    SetupControls(frm);
    g.nLesson = 38;
    SetupControls(frm);
    // Lesson 49 set this end to 3845 and lesson 38 has no line of its own, so the built 2940 must
    // be back. The bar's height goes straight from 49's 4500 to 38's 5500.
    EXPECT_EQ(frm.LineBase(0).X2, 2940) << "lesson 49's line left behind";
    EXPECT_EQ(frm.Bar(0).Height, 5500);
    EXPECT_EQ(frm.StaffLines(0).Height, 1600);
    g.nLesson = 51;
    SetupControls(frm);
    // Lesson 51 places no bar and no tile. The bar therefore falls back to the reset, while the
    // tile, which has no reset value and which lesson 38 put at 200, returns to its built top of
    // 1605.
    EXPECT_EQ(frm.Bar(0).Height, 615) << "the reset's height";
    EXPECT_EQ(frm.lblLetter(0).Top, 1605) << "lesson 38's tile left behind";
    EXPECT_EQ(frm.NoteSymbol(0).NoteLeft, 17);
    g.nLesson = 43;
    SetupControls(frm);
    // Lesson 43 writes the line, the tile and the note again, so these three show its own values
    // over the built ones and over 51's NoteLeft of 17. It writes no signature, so the mode must
    // drop from 1 to 0.
    EXPECT_EQ(frm.LineBase(0).X2, 1845);
    EXPECT_EQ(frm.lblLetter(0).Top, 2070);
    EXPECT_EQ(frm.NoteSymbol(0).NoteLeft, 30);
    EXPECT_EQ(frm.KeySign(0).KeySignatureMode, 0) << "lesson 51's signature left behind";
}

}  // namespace intervals_layout_test
