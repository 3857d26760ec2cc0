#include "layout/template_layout.h"

#include "common/state.h"
#include "layout/template_writes.h"
#include "lesson_frame/lesson_frame.h"

namespace tq {
namespace {

void RemoveAllSegments(BarLine& bar) {
    for (int n = bar.SegmentCount(); n >= 1; --n) bar.RemoveSegment(n);
}

void UseTimesNewRoman12(Label& l) {
    l.FontSize = 12;
    l.FontBold = true;
    l.FontName = "Times New Roman";
}

// Written on every selection, whatever the lesson, over the templates as the
// window built them.
void ResetTemplates(LessonFrame& frm) {
    frm.RestoreStartUpTemplates();
    frm.SetListScreenShown(false);
    frm.StaffLines(0).Visible = false;
    frm.ClefSymbol(0).Visible = false;
    frm.ClefSymbol(0).Clef = 0;
    frm.StaffLines2(0).Visible = false;
    frm.ClefSymbol2(0).Visible = false;
    frm.lblLetter(0).FontBold = false;
    frm.lblLetter2(0).FontBold = false;
    Label& music = frm.lblMusic(0);
    music.AutoSize = true;
    music.FontBold = true;
    music.Alignment = vbLeftJustify;
    tq::Note& note = frm.NoteSymbol(0);
    note.DotsNumberOf = 0;
    note.ForeColor = vbBlack;
    note.AccidentalName = 0;
    note.StemLength = -10;
    UseTimesNewRoman12(frm.lblAs(0));
    frm.lblAs(0).FontItalic = false;
    frm.BarFine->Height = 615;
    frm.BarFine->Visible = false;
    BarLine& bar = frm.Bar(0);
    bar.Width = 75;
    bar.Height = 615;
    bar.Visible = false;
    bar.BreakBar = true;
    MusicKey& key = frm.ChordSymbol(0);
    key.Width = 2235;
    key.KeyOption = false;
    key.KeyOffset = -3;
    key.TextLeft = 0;
    // Key names show as names: a lesson that sets the key template to show a
    // degree's name and a later one whose layout leaves the style alone would
    // otherwise name the degree where its task names a key.
    key.DisplayStyle = 0;
    // A position, degree, altered notes or forced accidental test that
    // another lesson left on the key templates must never change what a
    // later lesson's keys read as their bass or their accidentals, nor what
    // its chord checks accept.
    key.ChordNotes = 21;
    MusicKey& roman = frm.ChordRoman(0);
    roman.Width = 345;
    roman.KeyOffset = 0;
    roman.TextLeft = 3;
    roman.DisplayStyle = 1;
    roman.NumeralInText = false;
    for (MusicKey* k : {&key, &roman}) {
        // Every lesson starts its key names and degrees in major; a lesson
        // that wants minor says so in its layout or its generator.
        k->ScaleMode = 0;
        k->RomanNumber = 0;
        k->ChordRaisedNotes = 0;
        k->ChordLoweredNotes = 0;
        k->ForcedKey = false;
    }
    frm.tmMeter(0).Pulses = 3;
    frm.tmMeter(0).noteValue = 2;
    UseTimesNewRoman12(frm.lblPunc(0));
    RemoveAllSegments(frm.Bar(0));
    RemoveAllSegments(*frm.BarFine);
}

}  // namespace

void SetupControls(LessonFrame& frm) {
    ResetTemplates(frm);
    if (g.nLesson == 0)
        frm.SetListScreenShown(true);
    else
        WriteTemplateLayout(frm, TemplateLayoutOf(g.nLesson));
}

}  // namespace tq
