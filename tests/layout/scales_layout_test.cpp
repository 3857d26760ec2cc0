// The templates of lessons 9-36 after selection, against the groups' tables
// written out here as they are to be read: each lesson is laid out after
// every member the groups write was given a value no group writes, so a
// member that is not written, written wrong or written to another template
// shows.
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

#include "common/state.h"
#include "layout/template_layout.h"
#include "support/lesson_fixture.h"

namespace scales_layout_test {

using namespace tq;

namespace {

// One row of expectations: in each lesson listed, the named template must hold these values after
// selection. A lesson may have several rows for one template, and the test merges them. Lesson 18
// takes its ChordSymbol's Left, Top and DisplayStyle from its own row and ScaleMode from the row
// it shares with 19, 21 and 22.
struct Expected {
    std::vector<int> lessons;
    // The control's name without its index; Access looks up index 0, so StaffLines here means
    // StaffLines(0).
    const char* tpl;
    // A member listed in any row is poisoned and looked at in every lesson from 9 to 36. Adding
    // one here therefore binds the other lessons too: they must list it, bring it back to its
    // built value, or have it named in WrittenByReset.
    std::vector<std::pair<const char*, double>> values;
    // Null where the lesson writes no text of its own; the caption the window was built with is
    // then expected. Only lblMusic and lblAs have their captions compared, so text given for
    // another template has no effect.
    const char* caption = nullptr;
};

// The wide staff of lessons 18, 19, 21, 22, 24-29, 31-33, its lines as long
// as each lesson's places need, and the endings most groups share.
std::vector<std::pair<const char*, double>> Wide(double width, double lineWidth, double top) {
    // The calls in Table keep one relation between the two numbers: width is 15 times lineWidth
    // plus 120, as in 641 * 15 + 120 = 9735 for lesson 18. Change them together.
    return {{"Left", 1815}, {"Top", top}, {"Width", width}, {"Height", 1860},
            {"LineWidth", lineWidth}, {"LineTop", 25}, {"LineLeft", 0}, {"LineCount", 5}};
}
// Top and Note are not listed, though the rows of 16, 30 and 34 list them, so in the lessons that
// take this ending both must read as they did when the window was built.
const std::vector<std::pair<const char*, double>> kNote = {
    {"Left", 2505}, {"Width", 585}, {"Height", 1500}, {"NoteTop", 0}, {"NoteLeft", 17}};
// Mode 0 goes with the small size, while the rows of 9, 11 and 16, which ask for mode 1, give 1065
// by 915. Left and Top are not listed, so with this ending they must read as built.
const std::vector<std::pair<const char*, double>> kSign = {{"KeySignatureMode", 0}, {"Width", 135}, {"Height", 495}};
// No row lists more than these two members of PhraseMark, so its others are neither poisoned nor
// compared.
const std::vector<std::pair<const char*, double>> kSlur = {{"Top", 1305}, {"Width", 450}};

// The rows are built once, on the first call, and handed out by reference, as the test walks them
// again for each lesson. The lambda can add rows with computed lesson lists to the literal ones
// while the finished table stays const.
const std::vector<Expected>& Table() {
    static const std::vector<Expected> t = [] {
        // Within one lesson no member is listed twice for the same template. The test stores
        // values by template and member, so if two rows clashed the later one would win without a
        // word.
        std::vector<Expected> e = {
            // 9 and 11
            {{9, 11}, "StaffLines", {{"Left", 540}, {"Top", 165}, {"Width", 1710}, {"Height", 1575}, {"LineWidth", 108}, {"LineTop", 25}, {"LineLeft", 5}, {"LineCount", 5}}},
            {{9, 11}, "ChordSymbol", {{"Left", 765}, {"Top", 1465}, {"DisplayStyle", 0}, {"ScaleMode", 0}, {"KeyOption", 1}}},
            {{9, 11}, "ClefSymbol", {{"Left", 645}, {"Top", 270}}},
            {{9, 11}, "KeySign", {{"Left", 1080}, {"Top", 270}, {"Width", 1065}, {"Height", 915}, {"KeySignatureMode", 1}}},
            {{9, 11}, "LineBase", {{"X1", 765}, {"X2", 1925}, {"Y1", 1800}, {"Y2", 1800}}},
            // 10 and 12
            {{10, 12}, "StaffLines", {{"Left", 540}, {"Top", 165}, {"Width", 1710}, {"Height", 1575}, {"LineWidth", 108}, {"LineTop", 25}, {"LineLeft", 5}, {"LineCount", 5}}},
            {{10, 12}, "ChordSymbol", {{"Left", 765}, {"Top", 1465}, {"DisplayStyle", 0}, {"ScaleMode", 0}}},
            {{10, 12}, "ClefSymbol", {{"Left", 645}, {"Top", 270}}},
            {{10, 12}, "LineBase", {{"X1", 765}, {"X2", 1925}, {"Y1", 1800}, {"Y2", 1800}}},
            // 13, 14, 15
            {{13, 14, 15}, "StaffLines", {{"Left", 60}, {"Top", 150}, {"Width", 2175}, {"Height", 2100}, {"LineWidth", 135}, {"LineTop", 25}, {"LineLeft", 5}, {"LineCount", 5}}},
            {{13, 14, 15}, "lblMusic", {{"Left", 690}, {"Top", 1875}, {"FontSize", 12}}, "of"},
            {{13, 14, 15}, "ChordSymbol", {{"Left", 930}, {"Top", 1870}, {"DisplayStyle", 0}, {"ScaleMode", 0}}},
            {{13, 14, 15}, "ChordRoman", {{"Left", 615}, {"Top", 1530}, {"Width", 1500}, {"Height", 300}, {"TextLeft", 0}, {"TextTop", -5}, {"DisplayStyle", 2}}},
            {{13, 14, 15}, "ClefSymbol", {{"Left", 165}, {"Top", 255}}},
            // 16
            {{16}, "StaffLines", {{"Left", 60}, {"Top", 150}, {"Width", 2175}, {"Height", 2100}, {"LineWidth", 135}, {"LineTop", 25}, {"LineLeft", 0}, {"LineCount", 5}}},
            {{16}, "lblMusic", {{"Left", 135}, {"Top", 1545}, {"FontSize", 12}}, "Key:"},
            {{16}, "ChordSymbol", {{"Left", 675}, {"Top", 1455}, {"DisplayStyle", 0}, {"ScaleMode", 0}, {"KeyOption", 1}}},
            {{16}, "ChordRoman", {{"Left", 750}, {"Top", 1515}, {"Width", 1500}, {"Height", 300}, {"TextLeft", 0}, {"TextTop", -5}, {"DisplayStyle", 2}}},
            {{16}, "LineBase", {{"X1", 780}, {"X2", 2145}, {"Y1", 1830}, {"Y2", 1830}}},
            {{16}, "lnLeger", {{"X1", 780}, {"X2", 2145}, {"Y1", 2160}, {"Y2", 2160}}},
            {{16}, "lblAs", {{"Left", 135}, {"Top", 1875}}, "Deg:"},
            {{16}, "ClefSymbol", {{"Left", 165}, {"Top", 255}}},
            {{16}, "KeySign", {{"Left", 570}, {"Top", 255}, {"Width", 1065}, {"Height", 915}, {"KeySignatureMode", 1}}},
            {{16}, "NoteSymbol", {{"Left", 1455}, {"Top", 405}, {"Width", 585}, {"Height", 1500}, {"Note", 0}, {"NoteTop", 0}, {"NoteLeft", 17}}},
            // 17 and 18: the sentences stand lower still, clear of a slur
            // under a numbered note, the rows lower and further apart, clear
            // of a slur over a signed note above the staff (as in 19, 21,
            // 22, 25, 26 and 28, whose palettes offer slurs).
            {{17}, "StaffLines", {{"Left", 180}, {"Top", 615}, {"Width", 5670}, {"Height", 1860}, {"LineWidth", 375}, {"LineTop", 25}, {"LineLeft", 0}, {"LineCount", 5}}},
            {{17}, "ChordSymbol", {{"Left", 135}, {"Top", 2505}, {"DisplayStyle", 0}, {"ScaleMode", 0}}},
            {{17}, "lblMusic", {{"Left", 1320}, {"Top", 2505}, {"FontSize", 12}}},
            {{17}, "ChordRoman", {{"Left", 1035}, {"Top", 1890}, {"Width", 345}, {"Height", 315}, {"TextLeft", 3}, {"TextTop", -7}, {"DisplayStyle", 1}}},
            // 18, 19, 21, 22, 24: the sentences a staff lower, clear of the
            // signs above the staff under them.
            {{18}, "ChordSymbol", {{"Left", 1785}, {"Top", 2505}, {"DisplayStyle", 0}}},
            {{19, 21, 22}, "ChordSymbol", {{"Left", 1785}, {"Top", 2325}, {"DisplayStyle", 0}}},
            {{24}, "ChordSymbol", {{"Left", 1785}, {"Top", 2100}, {"DisplayStyle", 0}}},
            {{18, 19, 21, 22}, "ChordSymbol", {{"ScaleMode", 0}}},
            {{24}, "ChordSymbol", {{"ScaleMode", 1}}},
            {{18}, "lblMusic", {{"Left", 2980}, {"Top", 2505}, {"FontSize", 12}}},
            {{19}, "lblMusic", {{"Left", 2980}, {"Top", 2325}, {"FontSize", 12}}},
            {{22}, "lblMusic", {{"Left", 2880}, {"Top", 2325}, {"FontSize", 12}}},
            {{24}, "lblMusic", {{"Left", 2970}, {"Top", 2100}, {"FontSize", 12}}},
            {{18}, "ChordRoman", {{"Left", 3225}, {"Top", 1890}, {"Width", 345}, {"Height", 315}, {"TextLeft", 3}, {"TextTop", -7}, {"DisplayStyle", 1}}},
            {{24}, "ChordRoman", {{"Left", 3225}, {"Top", 1665}, {"Width", 345}, {"Height", 315}, {"TextLeft", 3}, {"TextTop", -7}, {"DisplayStyle", 1}}},
            // 20
            {{20}, "StaffLines", {{"Left", 180}, {"Top", 390}, {"Width", 5670}, {"Height", 1860}, {"LineWidth", 376}, {"LineTop", 25}, {"LineLeft", 0}, {"LineCount", 5}}},
            {{20}, "ChordSymbol", {{"Left", 3540}, {"Top", 2085}, {"DisplayStyle", 2}, {"ScaleMode", 0}}},
            {{20}, "lblMusic", {{"Left", 195}, {"Top", 2085}, {"FontSize", 12}}},
            {{20}, "AccidentalSymbol", {{"Left", 2760}, {"Top", 2025}}},
            {{20}, "lblAs", {{"Left", 2940}, {"Top", 2085}}, "as the"},
            // 23
            {{23}, "ChordSymbol", {{"Left", 345}, {"Top", 435}, {"ScaleMode", 0}, {"DisplayStyle", 0}}},
            {{23}, "LineBase", {{"X1", 1830}, {"X2", 3045}, {"Y1", 810}, {"Y2", 810}}},
            {{23}, "ChordRoman", {{"Left", 1815}, {"Top", 435}, {"Width", 1275}, {"Height", 375}, {"ScaleMode", 0}, {"DisplayStyle", 0}, {"TextLeft", 0}, {"TextTop", -5}}},
            // 25, 26, 28; 27, 33; 31; 32: the lessons that offer double
            // flats stand their rows lower still, clear of the tallest sign.
            {{25}, "ChordSymbol", {{"Left", 1785}, {"Top", 2325}, {"DisplayStyle", 0}, {"ScaleMode", 1}}},
            {{25}, "lblMusic", {{"Left", 2970}, {"Top", 2325}, {"FontSize", 12}}},
            {{26, 28}, "ChordSymbol", {{"Left", 1785}, {"Top", 2400}, {"DisplayStyle", 0}, {"ScaleMode", 1}}},
            {{26, 28}, "lblMusic", {{"Left", 2970}, {"Top", 2400}, {"FontSize", 12}}},
            {{31, 32}, "ChordSymbol", {{"Left", 1785}, {"Top", 2175}, {"DisplayStyle", 0}, {"ScaleMode", 1}}},
            {{31, 32}, "lblMusic", {{"Left", 2970}, {"Top", 2175}, {"FontSize", 12}}},
            {{27, 33}, "ChordSymbol", {{"Left", 1785}, {"Top", 2175}, {"DisplayStyle", 0}, {"ScaleMode", 0}}},
            {{27, 33}, "lblMusic", {{"Left", 1845}, {"Top", 2175}, {"FontSize", 12}}, "Its relative minor, "},
            // 29: the staff and its sentence stand lower, clear of the
            // notes, double flats and slurs the staff takes three leger
            // lines out (36 alike, without slurs).
            {{29}, "ChordSymbol", {{"Left", 6000}, {"Top", 2400}, {"DisplayStyle", 2}, {"ScaleMode", 1}}},
            {{29}, "lblMusic", {{"Left", 1695}, {"Top", 2400}, {"FontSize", 12}}},
            {{29}, "AccidentalSymbol", {{"Left", 5220}, {"Top", 2340}}},
            {{29}, "lblAs", {{"Left", 5400}, {"Top", 2400}}, "as the"},
            // 30 and 34
            {{30, 34}, "NoteSymbol", {{"Left", 1800}, {"Top", 495}, {"Width", 585}, {"Height", 1500}, {"Note", 1}, {"NoteTop", 0}, {"NoteLeft", 17}}},
            {{30, 34}, "StaffLines", {{"Left", 135}, {"Top", 240}, {"Width", 6745}, {"Height", 1860}, {"LineWidth", 450}, {"LineTop", 25}, {"LineLeft", 0}, {"LineCount", 5}}},
            {{30, 34}, "ChordSymbol", {{"Left", 135}, {"Top", 1740}, {"DisplayStyle", 0}, {"ScaleMode", 1}}},
            {{30, 34}, "lblMusic", {{"Left", 1320}, {"Top", 1740}, {"FontSize", 12}}},
            {{30, 34}, "KeySign", kSign},
            // 35
            {{35}, "ChordSymbol", {{"Left", 900}, {"Top", 400}, {"DisplayStyle", 0}, {"ScaleMode", 1}}},
            {{35}, "ChordRoman", {{"Left", 3225}, {"Top", 400}, {"Width", 1275}, {"Height", 400}, {"TextLeft", 0}, {"TextTop", -5}, {"DisplayStyle", 0}}},
            {{35}, "lblMusic", {{"Left", 200}, {"Top", 400}, {"FontSize", 12}, {"FontBold", 1}}},
            {{35}, "lblAs", {{"Left", 2100}, {"Top", 400}, {"FontBold", 1}}},
            {{35}, "lblPunc", {{"Left", 4350}, {"Top", 400}, {"FontBold", 1}}},
            {{35}, "LineBase", {{"X1", 4580}, {"X2", 7000}, {"Y1", 700}, {"Y2", 700}}},
            // 36
            {{36}, "StaffLines", {{"Left", 200}, {"Top", 465}, {"Width", 13860}, {"Height", 1860}, {"LineWidth", 924}, {"LineTop", 25}, {"LineLeft", 0}, {"LineCount", 5}}},
            {{36}, "Bar", {{"Left", 7955}, {"Top", 835}}},
            {{36}, "lblMusic", {{"Left", 1695}, {"Top", 2175}, {"FontSize", 12}}},
            {{36}, "ChordSymbol", {{"Left", 6000}, {"Top", 2175}, {"DisplayStyle", 2}, {"ScaleMode", 0}}},
            {{36}, "AccidentalSymbol", {{"Left", 5180}, {"Top", 2115}}},
            {{36}, "lblAs", {{"Left", 5400}, {"Top", 2175}}, "as the"},
        };
        // Staffs and sentences move together. In 19, 21, 22, 24 to 29, 31 to 33 and 36 ChordSymbol
        // stands 1710 below the staff's Top: 615 + 1710 = 2325 in 19, 390 + 1710 = 2100 in 24. In
        // 17 and 18 the distance is 1890, which gives 2505. A staff moved here needs its sentence
        // rows moved as well.
        e.push_back({{18}, "StaffLines", Wide(9735, 641, 615)});
        e.push_back({{19}, "StaffLines", Wide(10140, 668, 615)});
        e.push_back({{24}, "StaffLines", Wide(9195, 605, 390)});
        e.push_back({{25}, "StaffLines", Wide(9195, 605, 615)});
        // 21 shares the staff of 22 but has no lblMusic row, so in 21 that label's Left, Top and
        // FontSize are expected as built.
        e.push_back({{21, 22}, "StaffLines", Wide(9600, 632, 615)});
        e.push_back({{27, 33}, "StaffLines", Wide(9600, 632, 465)});
        e.push_back({{26, 28}, "StaffLines", Wide(9825, 647, 690)});
        e.push_back({{31, 32}, "StaffLines", Wide(9825, 647, 465)});
        e.push_back({{29}, "StaffLines", Wide(9825, 647, 690)});
        // Every group but 16, 30 and 34, and 35 ends with the note ending;
        // every group from 17 on but 30, 34 and 35 with the single sign
        // before it; 17-19, 21, 22, 25, 26, 28, 29 and 36 with the slur first.
        std::vector<int> notes, signs;
        for (int l = 9; l <= 36; ++l) {
            // 16, 30 and 34 have a NoteSymbol row of their own, which a second row would
            // contradict. 35 has none, so there the template must read as built.
            if (l != 16 && l != 30 && l != 34 && l != 35) notes.push_back(l);
            // 9, 11 and 16 list KeySign in mode 1, and 30 and 34 already list kSign above. 10 and
            // 12 to 15 do take the single sign, along with the lessons from 17 on. 35 has no
            // KeySign row.
            if (l != 9 && l != 11 && l != 16 && l != 35 && l != 30 && l != 34) signs.push_back(l);
        }
        e.push_back({notes, "NoteSymbol", kNote});
        e.push_back({signs, "KeySign", kSign});
        e.push_back({{17, 18, 19, 21, 22, 25, 26, 28, 29, 36}, "PhraseMark", kSlur});
        return e;
    }();
    return t;
}

// Reads and writes one member of a template by the names the tables use.
struct Member {
    // Values pass as double whatever the property's type, so one table and one map can hold them
    // all.
    std::function<double()> get;
    std::function<void(double)> set;
};

// Binds one property of one control to a getter and a setter. Both lambdas refer to the control
// itself, so a Member must not outlive it. The setter casts to the property's own type first: if
// that is bool, 3 turns into true and reads back as 1.
template <class C, class V>
Member Of(C& c, Prop<V> C::*m) {
    return {[&c, m] { return static_cast<double>((c.*m).v()); }, [&c, m](double v) { c.*m = static_cast<V>(v); }};
}

// Finds the template by its object name and picks the property by the table's name for it. The
// position members are tried on Control, the rest after a cast to the class that has them. A new
// member name in Table needs a line here.
Member Access(frmTonquill& frm, const std::string& tpl, const std::string& member) {
    Control* c = frm.findChild<Control*>(QString::fromStdString(tpl + "(0)"));
    EXPECT_NE(c, nullptr) << tpl;
    if (member == "Left") return Of(*c, &Control::Left);
    if (member == "Top") return Of(*c, &Control::Top);
    if (member == "Width") return Of(*c, &Control::Width);
    if (member == "Height") return Of(*c, &Control::Height);
    // A cast that does not fit gives null and skips its block, and a name the block does not know
    // moves on to the next, so a member asked of the wrong kind of control ends at the failure
    // below.
    if (auto* s = dynamic_cast<Staff*>(c)) {
        if (member == "LineWidth") return Of(*s, &Staff::LineWidth);
        if (member == "LineTop") return Of(*s, &Staff::LineTop);
        if (member == "LineLeft") return Of(*s, &Staff::LineLeft);
        if (member == "LineCount") return Of(*s, &Staff::LineCount);
    }
    if (auto* a = dynamic_cast<Accidental*>(c))
        if (member == "KeySignatureMode") return Of(*a, &Accidental::KeySignatureMode);
    if (auto* k = dynamic_cast<MusicKey*>(c)) {
        if (member == "DisplayStyle") return Of(*k, &MusicKey::DisplayStyle);
        if (member == "ScaleMode") return Of(*k, &MusicKey::ScaleMode);
        if (member == "KeyOption") return Of(*k, &MusicKey::KeyOption);
        if (member == "TextLeft") return Of(*k, &MusicKey::TextLeft);
        if (member == "TextTop") return Of(*k, &MusicKey::TextTop);
    }
    if (auto* n = dynamic_cast<tq::Note*>(c)) {
        if (member == "Note") return Of(*n, &tq::Note::Note);
        if (member == "NoteTop") return Of(*n, &tq::Note::NoteTop);
        if (member == "NoteLeft") return Of(*n, &tq::Note::NoteLeft);
    }
    if (auto* l = dynamic_cast<Label*>(c)) {
        if (member == "FontSize") return Of(*l, &Label::FontSize);
        if (member == "FontBold") return Of(*l, &Label::FontBold);
    }
    // LineBase and lnLeger are placed by their two ends, so their rows list X1 to Y2 and not Left
    // and Top.
    if (auto* l = dynamic_cast<Line*>(c)) {
        if (member == "X1") return Of(*l, &Line::X1);
        if (member == "X2") return Of(*l, &Line::X2);
        if (member == "Y1") return Of(*l, &Line::Y1);
        if (member == "Y2") return Of(*l, &Line::Y2);
    }
    ADD_FAILURE() << tpl << "." << member << " is not a member the layout writes";
    // ADD_FAILURE records the failure and goes on, so a Member must still be returned. This one
    // reads 0 and ignores writes, which lets the caller carry on with the other members.
    return {[] { return 0.0; }, [](double) {}};
}

// What the reset written on every selection gives; the groups' values on
// these members are seen through it.
bool WrittenByReset(const std::string& tpl, const std::string& member) {
    // A lesson that does not list one of these has it passed over, since the reset and not the
    // build decides its value. A lesson that lists it is still compared: KeyOption must be 1 in 9,
    // 11 and 16 and is not looked at in 10.
    static const std::set<std::pair<std::string, std::string>> reset = {
        {"ChordSymbol", "Width"}, {"ChordSymbol", "KeyOption"}, {"ChordSymbol", "TextLeft"},
        {"ChordRoman", "Width"},  {"ChordRoman", "TextLeft"},   {"ChordRoman", "DisplayStyle"}, {"ChordRoman", "ScaleMode"},
        {"lblMusic", "FontBold"}, {"lblAs", "FontBold"},        {"lblPunc", "FontBold"},
    };
    return reset.count({tpl, member}) > 0;
}

// A value no group writes to the member: false for the switches the groups
// only turn on, else the first of a few small numbers none of them writes.
double Poison(const std::string& member, const std::set<double>& written) {
    // The rows give these two only the value 1. A larger number would not do for a switch, as it
    // could read back as 1 and pass for a written value.
    if (member == "KeyOption" || member == "FontBold") return 0;
    // ChordRoman's TextLeft is written as 0 and 3, so 3 is skipped and 2 is used; its ScaleMode,
    // written only as 0, gets 3.
    for (double v : {3.0, 2.0, 4.0, 6.0})
        if (!written.count(v)) return v;
    // Reached only if the rows write 3, 2, 4 and 6 to the same member, which none of them do now.
    return 99;
}

using ScalesLayoutTest = tqtest::LessonTest;

}  // namespace

// A member has three possible outcomes. In lesson 18 StaffLines.Left must be the listed 1815,
// ClefSymbol.Left, which no row of 18 lists, must read as built, and ChordSymbol.KeyOption is
// passed over because the reset decides it.
TEST_F(ScalesLayoutTest, EachLessonWritesItsGroupsValuesAndNothingElse) {
    // Every member any group writes, with the values the groups give it.
    std::map<std::pair<std::string, std::string>, std::set<double>> all;
    // The keys settle what is poisoned and compared, and each set tells Poison which values to
    // avoid. The names become std::string here, so they match by text and not by pointer.
    for (const Expected& e : Table())
        for (const auto& [member, value] : e.values) all[{e.tpl, member}].insert(value);
    // What the window was built with, which a member a group leaves alone
    // holds whatever the lesson before wrote.
    std::map<std::pair<std::string, std::string>, double> built;
    // Must come before the first poisoning, or poison would be recorded as the built value.
    for (const auto& [key, values] : all) built[key] = Access(frm, key.first, key.second).get();
    std::map<std::string, QString> builtCaptions;
    for (const char* label : {"lblMusic", "lblAs"})
        builtCaptions[label] = frm.findChild<Label*>(QString(label) + "(0)")->Caption;

    for (int lesson = 9; lesson <= 36; ++lesson) {
        std::map<std::pair<std::string, std::string>, double> want;
        std::map<std::string, QString> captions;
        for (const Expected& e : Table())
            for (int l : e.lessons)
                if (l == lesson) {
                    // Merges the rows of the lesson: for 24 the two ChordSymbol rows together give
                    // Left 1785, Top 2100, DisplayStyle 0 and ScaleMode 1.
                    for (const auto& [member, value] : e.values) want[{e.tpl, member}] = value;
                    if (e.caption) captions[e.tpl] = QString::fromUtf8(e.caption);
                }
        // Done anew for each lesson, because the lesson before often leaves the very values
        // expected now: 10 has the same staff as 9, and a staff it never wrote would go unnoticed.
        for (const auto& [key, values] : all) Access(frm, key.first, key.second).set(Poison(key.second, values));
        for (const char* label : {"lblMusic", "lblAs"})
            frm.findChild<Label*>(QString(label) + "(0)")->Caption = "left by another lesson";

        // SetupControls is given only the form, so the lesson must be in the shared state before
        // the call.
        g.nLesson = lesson;
        SetupControls(frm);

        for (const auto& [key, values] : all) {
            const double got = Access(frm, key.first, key.second).get();
            const auto w = want.find(key);
            if (w != want.end()) {
                EXPECT_DOUBLE_EQ(got, w->second) << "lesson " << lesson << " " << key.first << "." << key.second;
            } else if (!WrittenByReset(key.first, key.second)) {
                // The built value was overwritten by the poison above, so where the two differ
                // selection itself has to put it back.
                EXPECT_DOUBLE_EQ(got, built[key])
                    << "lesson " << lesson << " leaves " << key.first << "." << key.second;
            }
        }
        for (const char* label : {"lblMusic", "lblAs"}) {
            const QString caption = frm.findChild<Label*>(QString(label) + "(0)")->Caption;
            const auto c = captions.find(label);
            // In 27 lblMusic must read as its row says, trailing space included; in 18, whose row
            // has no text, the built caption must be back.
            EXPECT_EQ(caption, c != captions.end() ? c->second : builtCaptions[label]) << lesson << " " << label;
        }
    }
}

// The relation tiles take the key names' text offsets as selection leaves
// them: reset, whatever another lesson wrote.
TEST_F(ScalesLayoutTest, LessonThirtyFiveCopiesTheKeyNamesTextOffsets) {
    // Table lists no text offsets for ChordSymbol, so the first test does not disturb them. The
    // odd values here would turn up in ChordRoman if they were copied before the reset.
    frm.ChordSymbol(0).TextLeft = 7;
    frm.ChordSymbol(0).TextTop = -9;
    g.nLesson = 35;
    SetupControls(frm);
    EXPECT_EQ(frm.ChordRoman(0).TextLeft, 0);
    EXPECT_EQ(frm.ChordRoman(0).TextTop, -5);
}

TEST_F(ScalesLayoutTest, KeyTemplatesLoseTheDegreeAndAlteredNotesAnotherLessonLeft) {
    // Set once, before the loop, so 96 is the lesson that has to clear them; 11 and 23 then show
    // that selection leaves them at zero, 23 being one that lays out both templates.
    for (MusicKey* k : {&frm.ChordSymbol(0), &frm.ChordRoman(0)}) {
        k->RomanNumber = 5;
        k->ChordRaisedNotes = 1;
        k->ChordLoweredNotes = 16;
    }
    for (int lesson : {96, 11, 23}) {
        g.nLesson = lesson;
        SetupControls(frm);
        for (MusicKey* k : {&frm.ChordSymbol(0), &frm.ChordRoman(0)}) {
            EXPECT_EQ(k->RomanNumber, 0) << lesson;
            EXPECT_EQ(k->ChordRaisedNotes, 0) << lesson;
            EXPECT_EQ(k->ChordLoweredNotes, 0) << lesson;
        }
    }
}

}  // namespace scales_layout_test
