#pragma once
// Template layouts as data: a lesson group's layout is a list of blocks, each
// naming one template (element 0 of an array of the lesson frame) and the
// members it writes, in the order they are written. A member is written
// only on the kind of template that has it.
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

// The template of `tpl`.
Control& TemplateOf(frmTonquill& frm, Tpl tpl);

// Writes one member on a template; nothing when the template's kind has no
// such member.
void WriteMember(Control& c, Mb member, double value);

// Writes the blocks in order.
void WriteTemplates(frmTonquill& frm, const Group& group);

}  // namespace tq
