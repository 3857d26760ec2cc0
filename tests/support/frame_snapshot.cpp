/*
 * Writes the controls of a lesson frame as lines of text in a fixed order. FrameSnapshot takes the
 * control arrays first, then the final bar line, then the remaining visible children of the frame,
 * and files each description under the control's object name. Describe writes what all controls
 * share, and DescribeSymbol adds the members of the particular kind. Both write through Members,
 * whose Text overloads decide how a value looks. Since the object name is the key, two controls of
 * the same name would leave only the later one in the result.
 */
#include "support/frame_snapshot.h"

#include <QTextEdit>

#include <map>
#include <set>
#include <typeinfo>

#include "platform/basic_controls.h"
#include "platform/hosted.h"
#include "shell/frm_tonquill.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/beam_music.h"
#include "symbols/clef.h"
#include "symbols/metre.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/phrase.h"
#include "symbols/staff.h"

namespace tqtest {
// Named after the file: the tests compile in batches, and the helpers' names
// must not meet another file's.
namespace frame_snapshot {

using namespace tq;

// Members as "control.name=value", one line each.
class Members {
public:
    explicit Members(const QString& control) : control_(control) {}
    // Returns the object itself, so that calls can be chained. For a control named Bar(2), the
    // name "Left" and the value 120 give the line Bar(2).Left=120. All three parts are filled in
    // at once, so a caption holding "%1" stays as it is.
    template <class T>
    Members& operator()(const char* name, const T& value) {
        lines_ << QStringLiteral("%1.%2=%3").arg(control_, QLatin1String(name), Text(value));
        return *this;
    }
    const QStringList& Lines() const { return lines_; }

private:
    // The quotes make an empty text and spaces at either end visible in a comparison.
    static QString Text(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }
    // A plain string literal would convert to bool and land here, printing 1, so callers must pass
    // text as a QString.
    static QString Text(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
    // Ten significant digits hide rounding noise: 0.1 + 0.2 is written as 0.3.
    static QString Text(double d) { return QString::number(d, 'g', 10); }
    static QString Text(int i) { return QString::number(i); }
    // Padded to at least six hexadecimal digits: 255 becomes #0000ff, and a larger value keeps all
    // its digits.
    static QString Text(OleColor c) { return QStringLiteral("#%1").arg(c, 6, 16, QLatin1Char('0')); }
    // Unwraps a property and picks the overload again by the type inside, so a property and a
    // plain value of the same type look alike.
    template <class T>
    static QString Text(const Prop<T>& p) { return Text(p.v()); }
    QString control_;
    QStringList lines_;
};

void DescribeLabel(const Label& l, Members& m) {
    m("Caption", l.Caption)("FontName", l.FontName)("FontSize", l.FontSize)("FontBold", l.FontBold)(
        "FontItalic", l.FontItalic)("Alignment", l.Alignment)("AutoSize", l.AutoSize)("WordWrap", l.WordWrap)(
        "BorderStyle", l.BorderStyle)("BackStyle", l.BackStyle)("BackColor", l.BackColor);
}

void DescribeNote(const tq::Note& n, Members& m) {
    m("Note", n.Note)("rest", n.rest)("DotsNumberOf", n.DotsNumberOf)("AccidentalName", n.AccidentalName)(
        "AccidentalOffset", n.AccidentalOffset)("RhythmicOffset", n.RhythmicOffset)("StemDirection", n.StemDirection)(
        "StemLength", n.StemLength)("HideFlags", n.HideFlags)("MirroredNoteHead", n.MirroredNoteHead)(
        "NoteTop", n.NoteTop)("NoteLeft", n.NoteLeft)("LegerLines", n.LegerLines)("LineNote", n.LineNote)(
        "ReverseLeger", n.ReverseLeger)("NoteStyle", n.NoteStyle);
}

// The last entry is no stored member but the text the key works out from its state, so a change in
// the result shows even where the members listed agree.
void DescribeKey(const MusicKey& k, Members& m) {
    m("KeyScale", k.KeyScale)("ScaleMode", k.ScaleMode)("RomanNumber", k.RomanNumber)("ChordNotes", k.ChordNotes)(
        "ChordRaisedNotes", k.ChordRaisedNotes)("ChordLoweredNotes", k.ChordLoweredNotes)("ForcedKey", k.ForcedKey)(
        "ForcedAccidental", k.ForcedAccidental)("DisplayStyle", k.DisplayStyle)("KeyNameStyle", k.KeyNameStyle)(
        "KeyOption", k.KeyOption)("TextLeft", k.TextLeft)("TextTop", k.TextTop)("KeyOffset", k.KeyOffset)(
        "shows", k.DisplayText());
}

// The first cast that succeeds decides, and the later ones are not tried. A kind derived from
// another one here must therefore be tested before its base, or it would be described as the base
// alone. A control that matches none adds nothing and keeps just the shared members.
void DescribeSymbol(const Control& c, Members& m) {
    if (auto* s = dynamic_cast<const Staff*>(&c)) {
        m("LineTop", s->LineTop)("LineSpace", s->LineSpace)("LineWidth", s->LineWidth)("LineLeft", s->LineLeft)(
            "LineCount", s->LineCount)("NotesFromClef", s->NotesFromClef);
    } else if (auto* cl = dynamic_cast<const tq::Clef*>(&c)) {
        m("Clef", cl->Clef);
    } else if (auto* n = dynamic_cast<const tq::Note*>(&c)) {
        DescribeNote(*n, m);
    } else if (auto* a = dynamic_cast<const Accidental*>(&c)) {
        m("AccidentalSign", a->AccidentalSign)("KeySignatureMode", a->KeySignatureMode)("KeyNewMajor", a->KeyNewMajor)(
            "RhythmicOffset", a->RhythmicOffset)("SharpOrder", a->SharpOrder)("KeyTop", a->KeyTop)("InText", a->InText);
    } else if (auto* k = dynamic_cast<const MusicKey*>(&c)) {
        DescribeKey(*k, m);
    } else if (auto* b = dynamic_cast<const BarLine*>(&c)) {
        m("BreakBar", b->BreakBar)("BarLineType", b->BarLineType);
        // Segments count from 1, so the upper bound is included. Their lines all carry the same
        // name, and only their order tells which segment is which.
        for (int i = 1; i <= b->SegmentCount(); ++i) m("Segment", b->Segment(i));
    } else if (auto* p = dynamic_cast<const Phrase*>(&c)) {
        m("CurveDirection", p->CurveDirection);
    } else if (auto* beam = dynamic_cast<const BeamMusic*>(&c)) {
        m("NoteTop", beam->NoteTop);
        for (int i = 1; i <= beam->Count(); ++i) {
            const BeamItem& it = beam->Item(i);
            // One quoted value holds the whole item, so an item with 1 left beam and 2 right beams
            // starts with "1/2/.
            m("Item", QStringLiteral("%1/%2/%3/%4").arg(it.LeftBeams).arg(it.RightBeams).arg(it.StemUp).arg(it.StemX));
        }
    } else if (auto* t = dynamic_cast<const Metre*>(&c)) {
        m("Pulses", t->Pulses)("noteValue", t->noteValue);
    } else if (auto* l = dynamic_cast<const Label*>(&c)) {
        DescribeLabel(*l, m);
    } else if (auto* line = dynamic_cast<const Line*>(&c)) {
        m("X1", line->X1)("Y1", line->Y1)("X2", line->X2)("Y2", line->Y2)("BorderWidth", line->BorderWidth)(
            "BorderColor", line->BorderColor);
    } else if (auto* sh = dynamic_cast<const Shape*>(&c)) {
        m("BorderStyle", sh->BorderStyle)("BorderWidth", sh->BorderWidth)("BorderColor", sh->BorderColor);
    } else if (auto* box = dynamic_cast<const CheckBox*>(&c)) {
        m("Caption", box->Caption)("Value", box->Value);
    } else if (auto* f = dynamic_cast<const Frame*>(&c)) {
        m("Caption", f->Caption)("BorderStyle", f->BorderStyle);
    }
}

QStringList Describe(const Control& c) {
    Members m(c.objectName());
    // typeid looks through the reference to the actual class of the control. The spelling of that
    // name depends on the compiler, so snapshots should be compared within one build.
    m("Kind", QString::fromLatin1(typeid(c).name()))("Left", c.Left)("Top", c.Top)("Width", c.Width)(
        "Height", c.Height)("Visible", c.Visible)("Enabled", c.Enabled)("Tag", c.Tag)("ToolTipText", c.ToolTipText)(
        "ForeColor", c.ForeColor);
    DescribeSymbol(c, m);
    return m.Lines();
}

}  // namespace frame_snapshot

// The pointers lead into the form and are good only while it lives. A new array belongs in this
// list: otherwise its hidden template is left out of the snapshot without any failure.
std::vector<tq::ControlArrayBase*> FrameArrays(tq::frmTonquill& frm) {
    return {&frm.StaffLines, &frm.StaffLines2, &frm.ClefSymbol, &frm.ClefSymbol2, &frm.KeySign,
            &frm.AccidentalSymbol, &frm.ChordSymbol, &frm.ChordRoman, &frm.PhraseMark, &frm.BeamFlag,
            &frm.Bar, &frm.tmMeter, &frm.NoteSymbol, &frm.NoteSymbol2, &frm.lblLetter, &frm.lblLetter2,
            &frm.lblMusic, &frm.lblAs, &frm.lblPunc, &frm.lblResult, &frm.LineBase, &frm.lnLeger,
            &frm.lnThird, &frm.shpRect, &frm.chkGroup};
}

QStringList FrameSnapshot(tq::frmTonquill& frm) {
    // By name, so that the order in which controls were created or raised
    // does not count.
    std::map<QString, QStringList> lines;
    const auto add = [&lines](const tq::Control& c) { lines[c.objectName()] = frame_snapshot::Describe(c); };
    // Loaded array elements, hidden ones included, so that the loop over the frame's children
    // passes over them.
    std::set<const tq::Control*> elements;
    for (tq::ControlArrayBase* a : FrameArrays(frm)) {
        add(a->Element(0));
        // UBound is the highest index, not a count, and indexes below it may be unloaded, so
        // IsLoaded is asked before the element is touched.
        for (int i = 0; i <= a->UBound(); ++i)
            if (a->IsLoaded(i)) {
                elements.insert(&a->Element(i));
                // Element 0 was already described above, whether visible or not; the others count
                // only when visible.
                if (i > 0 && a->Element(i).Visible) add(a->Element(i));
            }
    }
    add(*frm.BarFine);
    // The frame's single controls the student sees (the lesson list's, on
    // its screen); an unloaded element waiting to be deleted is hidden.
    for (const tq::Control* c : frm.fraLesson0->findChildren<const tq::Control*>(Qt::FindDirectChildrenOnly))
        if (!elements.count(c) && c != frm.BarFine && c->isVisibleTo(frm.fraLesson0)) add(*c);

    QStringList out;
    // Names sort character by character, so Bar(10) comes before Bar(2). Within one control the
    // lines keep the order in which they were written.
    for (const auto& [name, members] : lines) out << members;
    // Only the plain text counts, so a change of formatting alone is not noticed. An instruction
    // of several lines stays one entry.
    out << QStringLiteral("instruction=\"%1\"").arg(frm.lblLessonName->get()->toPlainText());
    return out;
}

}  // namespace tqtest
