#pragma once
// Template layouts as data: a lesson group's layout is a list of blocks, each
// naming one template (element 0 of an array of the lesson frame) and the
// members it writes, in the order they are written. A member is written
// only on the kind of template that has it.
#include <initializer_list>
#include <vector>

namespace tq {

class Control;
class frmTonquill;

// The templates a layout writes.
enum class Tpl {
    StaffLines,
    ClefSymbol,
    ClefSymbol2,
    KeySign,
    AccidentalSymbol,
    ChordSymbol,
    ChordRoman,
    NoteSymbol,
    NoteSymbol2,
    PhraseMark,
    Bar,
    lblLetter,
    lblLetter2,
    lblMusic,
    lblAs,
    lblPunc,
    LineBase,
    lnLeger,
    lnThird,
    shpRect,
};

// The members a layout writes.
enum class Mb {
    Left,
    Top,
    Width,
    Height,
    LineWidth,   // Staff
    LineTop,
    LineLeft,
    LineCount,
    KeySignatureMode,  // Accidental
    DisplayStyle,      // MusicKey
    ScaleMode,
    KeyOption,
    TextLeft,
    TextTop,
    Note,  // Note
    NoteTop,
    NoteLeft,
    FontSize,  // Label
    FontBold,
    X1,  // Line
    X2,
    Y1,
    Y2,
    BorderStyle,  // Shape
    // A MusicKey's text offsets copied from the key-name template
    // ChordSymbol(0) as it stands when the layout is written.
    TextLeftOfKeyName,
    TextTopOfKeyName,
};

struct Set {
    Mb member;
    double value = 0;
};

// One template's writes in their order; a label's caption, where there is
// one, is written last.
struct Block {
    Tpl tpl;
    std::vector<Set> sets;
    const char* caption = nullptr;
};

using Group = std::vector<Block>;

// The layout the lessons of a group share.
struct LessonGroup {
    std::vector<int> lessons;
    Group blocks;
};

// The template of `tpl`.
// A template moved to (left, top), then its further members.
inline Block Place(Tpl tpl, double left, double top, std::initializer_list<Set> more = {}) {
    Block b{tpl, {{Mb::Left, left}, {Mb::Top, top}}};
    b.sets.insert(b.sets.end(), more.begin(), more.end());
    return b;
}

// A horizontal line template from x1 to x2 at height y.
inline Block Ends(Tpl tpl, double x1, double x2, double y) {
    return {tpl, {{Mb::X1, x1}, {Mb::X2, x2}, {Mb::Y1, y}, {Mb::Y2, y}}};
}

Control& TemplateOf(frmTonquill& frm, Tpl tpl);

// Writes one member on a template; nothing when the template's kind has no
// such member (nor for the members copied from the key-name template, which
// WriteTemplates resolves).
void WriteMember(Control& c, Mb member, double value);

// Writes the blocks in order.
void WriteTemplates(frmTonquill& frm, const Group& group);

// Writes the group that holds g.nLesson; nothing for a lesson in none.
void WriteLessonGroup(frmTonquill& frm, const std::vector<LessonGroup>& groups);

}  // namespace tq
