#pragma once
// Template layouts as data: a lesson's layout is a list of blocks, each
// naming one template (element 0 of an array of the lesson frame) and the
// members it writes, in the order they are written. A member is written
// only on the kind of template that has it. The lessons name their layout in
// their row (LessonRow::layout); lesson selection writes it.
#include <initializer_list>
#include <vector>

namespace tq {

class Control;
class LessonFrame;

// The templates a layout writes.
enum class Tpl {
    StaffLines,
    StaffLines2,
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
    BarFine,
    BeamFlag,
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
    Visible,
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
    AutoSize,
    Alignment,
    Caption,  // the Set's text, written in its place among the others
    Clef,     // Clef: its kind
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
    const char* text = nullptr;  // Mb::Caption
};

// One template's writes in their order; a label's caption, where there is
// one, is written last.
struct Block {
    Tpl tpl;
    std::vector<Set> sets;
    const char* caption = nullptr;
};

using Group = std::vector<Block>;

// A segment added to a bar-line template at the pixel row of a staff
// template's top line, as the staff stands after the blocks are written.
struct BarSegment {
    Tpl bar;
    Tpl staff;
};

// A lesson's template layout: the part of its row that lesson selection
// writes after resetting the templates. The default writes nothing.
struct TemplateLayout {
    Group blocks{};
    std::vector<BarSegment> segments{};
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

Control& TemplateOf(LessonFrame& frm, Tpl tpl);

// Writes one member on a template; nothing when the template's kind has no
// such member (nor for the members copied from the key-name template, which
// WriteTemplates resolves).
void WriteMember(Control& c, Mb member, double value);

// Writes the blocks in order.
void WriteTemplates(LessonFrame& frm, const Group& group);

// Writes the blocks in order, then adds the segments.
void WriteTemplateLayout(LessonFrame& frm, const TemplateLayout& layout);

// The template layout of a lesson, installed by the lesson table as the
// canvas rules are; empty for a lesson without one.
using TemplateLayoutSource = const TemplateLayout& (*)(int lesson);
void SetTemplateLayoutSource(TemplateLayoutSource source);
const TemplateLayout& TemplateLayoutOf(int lesson);

}  // namespace tq
