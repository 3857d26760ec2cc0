#include "layout/chords_layout.h"

#include <vector>

#include "common/state.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

// The templates the groups write.
enum class Tpl {
    StaffLines,
    NoteSymbol,
    lblAs,
    lblLetter,
    Bar,
    ClefSymbol,
    ChordSymbol,
    ChordRoman,
    lblMusic,
    LineBase,
    KeySign,
    lnLeger,
    lblPunc,
    AccidentalSymbol,
    lnThird,
};

// The members the groups write; each belongs to one kind of template.
enum class Mb {
    Left,
    Top,
    Width,
    Height,
    LineWidth,
    LineTop,
    LineLeft,
    LineCount,
    NoteTop,
    NoteLeft,
    Note,
    FontSize,
    FontBold,
    DisplayStyle,
    KeyOption,
    TextLeft,
    TextTop,
    KeySignatureMode,
    X1,
    X2,
    Y1,
    Y2,
};

struct Set {
    Mb member;
    double value = 0;
};

// One template's writes, in their order.
struct Block {
    Tpl tpl;
    std::vector<Set> sets;
};

struct Group {
    std::vector<int> lessons;
    std::vector<Block> blocks;
};

// The rows both groups write alike.
const Block kStaff{Tpl::StaffLines,
                   {{Mb::Top, 465},
                    {Mb::Width, 1800},
                    {Mb::Height, 1995},
                    {Mb::LineWidth, 150},
                    {Mb::Left, 120},
                    {Mb::LineTop, 30},
                    {Mb::LineLeft, 0},
                    {Mb::LineCount, 5}}};

// The whole-note model of a chord: Width, Height, Top, Left, then the head's
// offsets and the value.
Block ChordNote(double width) {
    return {Tpl::NoteSymbol,
            {{Mb::Width, width},
             {Mb::Height, 1900},
             {Mb::Top, 495},
             {Mb::Left, 1370},
             {Mb::NoteTop, 20},
             {Mb::NoteLeft, 40},
             {Mb::Note, 0}}};
}

// A label: Left, Top, Height, Width, FontSize.
Block LabelAt(Tpl tpl, double left, double top) {
    return {tpl, {{Mb::Left, left}, {Mb::Top, top}, {Mb::Height, 330}, {Mb::Width, 660}, {Mb::FontSize, 12}}};
}
const Block kCaption = LabelAt(Tpl::lblAs, 200, 2070);
const Block kLetter = LabelAt(Tpl::lblLetter, 1020, 400);
const Block kClef{Tpl::ClefSymbol, {{Mb::Top, 645}, {Mb::Left, 285}}};
// The degree name or numeral in its wide text form.
const Block kDegree{Tpl::ChordRoman,
                    {{Mb::Top, 2070},
                     {Mb::Left, 770},
                     {Mb::Width, 1500},
                     {Mb::Height, 300},
                     {Mb::TextLeft, 0},
                     {Mb::TextTop, -5},
                     {Mb::DisplayStyle, 2}}};
const Block kWords{Tpl::lblMusic, {{Mb::Top, 2070}, {Mb::FontSize, 12}, {Mb::Left, 1500}, {Mb::FontBold, 1}}};

Block Ends(Tpl tpl, double x1, double x2, double y) {
    return {tpl, {{Mb::X1, x1}, {Mb::X2, x2}, {Mb::Y1, y}, {Mb::Y2, y}}};
}
const Block kAnswerLine = Ends(Tpl::LineBase, 2300, 3775, 2300);

const std::vector<Group>& Groups() {
    using T = Tpl;
    static const std::vector<Group> kGroups = {
        // Writing: a wider note model, short bar lines, one key-signature
        // sign at a time, the accidental model beside the key name; the key
        // name keeps the width and mode word of the reset.
        {{53, 55, 56, 60, 62, 66, 73, 75, 76},
         {kStaff,
          ChordNote(1200),
          kCaption,
          kLetter,
          {T::Bar, {{Mb::Top, 930}, {Mb::Left, 2435}, {Mb::Height, 4500}, {Mb::Width, 250}}},
          kClef,
          {T::ChordSymbol, {{Mb::Top, 2070}, {Mb::Left, 2300}, {Mb::DisplayStyle, 0}}},
          kDegree,
          kWords,
          kAnswerLine,
          {T::KeySign, {{Mb::KeySignatureMode, 0}, {Mb::Width, 135}, {Mb::Height, 495}}},
          {T::AccidentalSymbol, {{Mb::Left, 2700}, {Mb::Top, 2030}}}}},
        // Naming: the standard layout with a narrower key name that shows its
        // mode word and a whole key signature; the bar line keeps the reset's
        // width.
        {{54, 57, 58, 59, 74, 77, 78},
         {kStaff,
          ChordNote(1100),
          kCaption,
          kLetter,
          {T::Bar, {{Mb::Top, 930}, {Mb::Left, 2435}, {Mb::Height, 8500}}},
          kClef,
          {T::ChordSymbol,
           {{Mb::Top, 2070}, {Mb::Left, 2300}, {Mb::Width, 1200}, {Mb::DisplayStyle, 0}, {Mb::KeyOption, 1}}},
          kDegree,
          kWords,
          kAnswerLine,
          {T::KeySign,
           {{Mb::KeySignatureMode, 1}, {Mb::Width, 945}, {Mb::Height, 915}, {Mb::Left, 730}, {Mb::Top, 645}}},
          Ends(T::lnLeger, 1000, 2500, 2300),
          {T::lblPunc, {{Mb::Top, 2100}, {Mb::Left, 550}}},
          {T::AccidentalSymbol, {{Mb::Left, 1500}, {Mb::Top, 1900}}},
          {T::lnThird, {{Mb::Y1, 2300}, {Mb::Y2, 2300}}}}},
    };
    return kGroups;
}

Control& TemplateOf(frmTonquill& frm, Tpl tpl) {
    switch (tpl) {
    case Tpl::StaffLines: return frm.StaffLines(0);
    case Tpl::NoteSymbol: return frm.NoteSymbol(0);
    case Tpl::lblAs: return frm.lblAs(0);
    case Tpl::lblLetter: return frm.lblLetter(0);
    case Tpl::Bar: return frm.Bar(0);
    case Tpl::ClefSymbol: return frm.ClefSymbol(0);
    case Tpl::ChordSymbol: return frm.ChordSymbol(0);
    case Tpl::ChordRoman: return frm.ChordRoman(0);
    case Tpl::lblMusic: return frm.lblMusic(0);
    case Tpl::LineBase: return frm.LineBase(0);
    case Tpl::KeySign: return frm.KeySign(0);
    case Tpl::lnLeger: return frm.lnLeger(0);
    case Tpl::lblPunc: return frm.lblPunc(0);
    case Tpl::AccidentalSymbol: return frm.AccidentalSymbol(0);
    case Tpl::lnThird: return frm.lnThird(0);
    }
    return frm.StaffLines(0);
}

void Write(Control& c, const Set& s) {
    const int n = static_cast<int>(s.value);
    auto* staff = dynamic_cast<Staff*>(&c);
    auto* note = dynamic_cast<tq::Note*>(&c);
    auto* label = dynamic_cast<Label*>(&c);
    auto* key = dynamic_cast<MusicKey*>(&c);
    auto* sign = dynamic_cast<Accidental*>(&c);
    auto* line = dynamic_cast<Line*>(&c);
    switch (s.member) {
    case Mb::Left: c.Left = s.value; break;
    case Mb::Top: c.Top = s.value; break;
    case Mb::Width: c.Width = s.value; break;
    case Mb::Height: c.Height = s.value; break;
    case Mb::LineWidth: if (staff) staff->LineWidth = n; break;
    case Mb::LineTop: if (staff) staff->LineTop = n; break;
    case Mb::LineLeft: if (staff) staff->LineLeft = n; break;
    case Mb::LineCount: if (staff) staff->LineCount = n; break;
    case Mb::NoteTop: if (note) note->NoteTop = n; break;
    case Mb::NoteLeft: if (note) note->NoteLeft = n; break;
    case Mb::Note: if (note) note->Note = n; break;
    case Mb::FontSize: if (label) label->FontSize = s.value; break;
    case Mb::FontBold: if (label) label->FontBold = n != 0; break;
    case Mb::DisplayStyle: if (key) key->DisplayStyle = n; break;
    case Mb::KeyOption: if (key) key->KeyOption = n != 0; break;
    case Mb::TextLeft: if (key) key->TextLeft = n; break;
    case Mb::TextTop: if (key) key->TextTop = n; break;
    case Mb::KeySignatureMode: if (sign) sign->KeySignatureMode = n; break;
    case Mb::X1: if (line) line->X1 = s.value; break;
    case Mb::X2: if (line) line->X2 = s.value; break;
    case Mb::Y1: if (line) line->Y1 = s.value; break;
    case Mb::Y2: if (line) line->Y2 = s.value; break;
    }
}

}  // namespace

void SetupChordTemplates(frmTonquill& frm) {
    for (const Group& group : Groups()) {
        bool ours = false;
        for (int lesson : group.lessons) ours = ours || lesson == g.nLesson;
        if (!ours) continue;
        for (const Block& block : group.blocks) {
            Control& c = TemplateOf(frm, block.tpl);
            for (const Set& s : block.sets) Write(c, s);
        }
        return;
    }
}

}  // namespace tq
