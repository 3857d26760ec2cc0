/*
 * Carries layout tables into the template controls of the lesson frame. WriteTemplateLayout first
 * writes the blocks and then adds the bar-line segments; for each block WriteTemplates finds the
 * control through TemplateOf and passes plain numbers to WriteMember, handling captions and
 * offsets copied from the key name itself. The lookup at the end tells which layout belongs to a
 * lesson, and has to be installed before lessons get layouts of their own.
 */
#include "layout/template_writes.h"

#include "common/rules_source.h"
#include "lesson_frame/lesson_frame.h"
#include "platform/numeric.h"

namespace tq {

Control& TemplateOf(LessonFrame& frm, Tpl tpl) {
    switch (tpl) {
    case Tpl::StaffLines: return frm.StaffLines(0);
    case Tpl::StaffLines2: return frm.StaffLines2(0);
    case Tpl::ClefSymbol: return frm.ClefSymbol(0);
    case Tpl::ClefSymbol2: return frm.ClefSymbol2(0);
    case Tpl::KeySign: return frm.KeySign(0);
    case Tpl::AccidentalSymbol: return frm.AccidentalSymbol(0);
    case Tpl::ChordSymbol: return frm.ChordSymbol(0);
    case Tpl::ChordRoman: return frm.ChordRoman(0);
    case Tpl::NoteSymbol: return frm.NoteSymbol(0);
    case Tpl::NoteSymbol2: return frm.NoteSymbol2(0);
    case Tpl::PhraseMark: return frm.PhraseMark(0);
    case Tpl::Bar: return frm.Bar(0);
    // A single control held by pointer, not element 0 of an array like the others.
    case Tpl::BarFine: return *frm.BarFine;
    case Tpl::BeamFlag: return frm.BeamFlag(0);
    case Tpl::lblLetter: return frm.lblLetter(0);
    case Tpl::lblLetter2: return frm.lblLetter2(0);
    case Tpl::lblMusic: return frm.lblMusic(0);
    case Tpl::lblAs: return frm.lblAs(0);
    case Tpl::lblPunc: return frm.lblPunc(0);
    case Tpl::LineBase: return frm.LineBase(0);
    case Tpl::lnLeger: return frm.lnLeger(0);
    case Tpl::lnThird: return frm.lnThird(0);
    case Tpl::shpRect: return frm.shpRect(0);
    }
    // Reached only by a value that no case lists; the staff stands in so that a valid reference is
    // returned.
    return frm.StaffLines(0);
}

void WriteMember(Control& c, Mb member, double value) {
    // Whole-number members take n, cut toward zero, while places, sizes and line ends keep the
    // fraction: 12.5 reaches FontSize as 12.5 but LineWidth as 12. Flags test n, so 0.5 counts as
    // false.
    const int n = static_cast<int>(value);
    // Cast only for the member written: a template layout writes hundreds of
    // members on every exercise, most of them places and sizes.
    switch (member) {
    case Mb::Left: c.Left = value; break;
    case Mb::Top: c.Top = value; break;
    case Mb::Width: c.Width = value; break;
    case Mb::Height: c.Height = value; break;
    case Mb::Visible: c.Visible = n != 0; break;
    // From here on a control of another type makes the cast null and the write is skipped
    // silently, so a row that pairs a member with the wrong template has no effect.
    case Mb::LineWidth: if (auto* staff = dynamic_cast<Staff*>(&c)) staff->LineWidth = n; break;
    case Mb::LineTop: if (auto* staff = dynamic_cast<Staff*>(&c)) staff->LineTop = n; break;
    case Mb::LineLeft: if (auto* staff = dynamic_cast<Staff*>(&c)) staff->LineLeft = n; break;
    case Mb::LineCount: if (auto* staff = dynamic_cast<Staff*>(&c)) staff->LineCount = n; break;
    case Mb::KeySignatureMode: if (auto* sign = dynamic_cast<Accidental*>(&c)) sign->KeySignatureMode = n; break;
    case Mb::DisplayStyle: if (auto* key = dynamic_cast<MusicKey*>(&c)) key->DisplayStyle = n; break;
    case Mb::ScaleMode: if (auto* key = dynamic_cast<MusicKey*>(&c)) key->ScaleMode = n; break;
    case Mb::KeyOption: if (auto* key = dynamic_cast<MusicKey*>(&c)) key->KeyOption = n != 0; break;
    case Mb::TextLeft: if (auto* key = dynamic_cast<MusicKey*>(&c)) key->TextLeft = n; break;
    case Mb::TextTop: if (auto* key = dynamic_cast<MusicKey*>(&c)) key->TextTop = n; break;
    case Mb::Note: if (auto* note = dynamic_cast<tq::Note*>(&c)) note->Note = n; break;
    case Mb::NoteTop: if (auto* note = dynamic_cast<tq::Note*>(&c)) note->NoteTop = n; break;
    case Mb::NoteLeft: if (auto* note = dynamic_cast<tq::Note*>(&c)) note->NoteLeft = n; break;
    case Mb::FontSize: if (auto* label = dynamic_cast<Label*>(&c)) label->FontSize = value; break;
    case Mb::FontBold: if (auto* label = dynamic_cast<Label*>(&c)) label->FontBold = n != 0; break;
    case Mb::AutoSize: if (auto* label = dynamic_cast<Label*>(&c)) label->AutoSize = n != 0; break;
    case Mb::Alignment: if (auto* label = dynamic_cast<Label*>(&c)) label->Alignment = n; break;
    case Mb::Clef: if (auto* clef = dynamic_cast<tq::Clef*>(&c)) clef->Clef = n; break;
    case Mb::X1: if (auto* line = dynamic_cast<Line*>(&c)) line->X1 = value; break;
    case Mb::X2: if (auto* line = dynamic_cast<Line*>(&c)) line->X2 = value; break;
    case Mb::Y1: if (auto* line = dynamic_cast<Line*>(&c)) line->Y1 = value; break;
    case Mb::Y2: if (auto* line = dynamic_cast<Line*>(&c)) line->Y2 = value; break;
    case Mb::BorderStyle: if (auto* shape = dynamic_cast<Shape*>(&c)) shape->BorderStyle = n; break;
    // These need a text or the frame, which this function is not given; WriteTemplates deals with
    // them before it would call here.
    case Mb::Caption:
    case Mb::TextLeftOfKeyName:
    case Mb::TextTopOfKeyName: break;
    }
}

void WriteTemplates(LessonFrame& frm, const Group& group) {
    for (const Block& block : group) {
        Control& c = TemplateOf(frm, block.tpl);
        for (const Set& s : block.sets) {
            // The offset is read from the key-name template at this moment, so a block that
            // changes it must come earlier in the group. With no such block after the reset,
            // TextLeft is copied as 0.
            if (s.member == Mb::TextLeftOfKeyName)
                WriteMember(c, Mb::TextLeft, frm.ChordSymbol(0).TextLeft.v());
            else if (s.member == Mb::TextTopOfKeyName)
                WriteMember(c, Mb::TextTop, frm.ChordSymbol(0).TextTop.v());
            else if (s.member == Mb::Caption) {
                if (auto* label = dynamic_cast<Label*>(&c)) label->Caption = QString::fromUtf8(s.text);
            }
            else
                WriteMember(c, s.member, s.value);
        }
        // Written after the sets, so it wins over an Mb::Caption among them; null leaves the
        // caption as it is.
        if (block.caption)
            if (auto* label = dynamic_cast<Label*>(&c)) label->Caption = QString::fromUtf8(block.caption);
    }
}

void WriteTemplateLayout(LessonFrame& frm, const TemplateLayout& layout) {
    WriteTemplates(frm, layout.blocks);
    // Segments come after all blocks because they are placed by the staff as it then stands. The
    // casts are unchecked: segment.staff must name a staff template and segment.bar a bar line.
    // The reset has emptied both bar-line templates, so segments of an earlier lesson do not pile
    // up.
    for (const BarSegment& segment : layout.segments) {
        const auto& staff = static_cast<const Staff&>(TemplateOf(frm, segment.staff));
        AddSegmentAt(static_cast<BarLine&>(TemplateOf(frm, segment.bar)), staff, RowRounding::HalfEven);
    }
}

namespace {

// Its starting value is a constant, so a lookup installed during another file's static
// initialisation is not overwritten later.
RulesSource<TemplateLayout> gTemplateLayoutSource;

}  // namespace

// Passing null brings back the default layout for every lesson.
void SetTemplateLayoutSource(TemplateLayoutSource source) { gTemplateLayoutSource.Install(source); }

const TemplateLayout& TemplateLayoutOf(int lesson) { return gTemplateLayoutSource.Of(lesson); }

}  // namespace tq
