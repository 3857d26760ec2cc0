#include "layout/template_layout.h"

#include "common/state.h"
#include "shell/frm_tonquill.h"
#include "shell/lesson_dispatch.h"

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

// Step 1: written on every selection, whatever the lesson.
void ResetTemplates(frmTonquill& frm) {
    frm.lvwLesson->Visible = false;
    frm.lblPlayer->Visible = false;
    frm.lblPlayerName->Visible = false;
    frm.cmdStart->Visible = false;
    frm.cmdHelp->Visible = false;
    frm.fraLevels->Visible = false;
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

// The lesson list screen.
void ShowListScreen(frmTonquill& frm) {
    frm.lvwLesson->Visible = true;
    frm.lvwLesson->Height = 5910;
    frm.lvwLesson->Width = 12400;
    frm.lblPlayer->Visible = true;
    frm.lblPlayerName->Visible = true;
    frm.cmdStart->Visible = true;
    frm.cmdHelp->Visible = true;
    frm.fraLevels->Visible = true;
}

bool UsesStandardLayout(int lesson) { return lesson == 61 || (lesson >= 67 && lesson <= 72) || (lesson >= 79 && lesson <= 95); }

}  // namespace

void SetupControls(frmTonquill& frm) {
    ResetTemplates(frm);
    if (g.nLesson == 0) {
        ShowListScreen(frm);
    } else if (const LessonRoutine& layout = CurrentLesson().layout) {
        layout(frm);
    }
    SetupControls2(frm);
}

void SetupControls2(frmTonquill& frm) {
    if (!UsesStandardLayout(g.nLesson)) return;
    Staff& staff = frm.StaffLines(0);
    staff.Top = 465;
    staff.Width = 1800;
    staff.Height = 1995;
    staff.LineWidth = 150;
    staff.Left = 120;
    staff.LineTop = 30;
    staff.LineLeft = 0;
    staff.LineCount = 5;

    tq::Note& note = frm.NoteSymbol(0);
    note.Width = 1100;
    note.Height = 1900;
    note.Top = 495;
    note.Left = 1370;
    note.NoteTop = 20;
    note.NoteLeft = 40;
    note.Note = 0;

    struct LabelPlace {
        Label& label;
        double left, top, height, width;
    };
    for (const LabelPlace& p : {LabelPlace{frm.lblAs(0), 200, 2070, 330, 660}, {frm.lblLetter(0), 1020, 400, 330, 660}}) {
        p.label.Left = p.left;
        p.label.Top = p.top;
        p.label.Height = p.height;
        p.label.Width = p.width;
        p.label.FontSize = 12;
    }

    frm.Bar(0).Top = 930;
    frm.Bar(0).Left = 2435;
    frm.Bar(0).Height = 8500;
    frm.ClefSymbol(0).Top = 645;
    frm.ClefSymbol(0).Left = 285;
    MusicKey& key = frm.ChordSymbol(0);
    key.Top = 2070;
    key.Left = 2300;
    key.DisplayStyle = 0;
    key.KeyOption = true;
    MusicKey& roman = frm.ChordRoman(0);
    roman.Top = 2070;
    roman.Left = 770;
    roman.Width = 1500;
    roman.Height = 300;
    roman.TextLeft = 0;
    roman.TextTop = -5;
    roman.DisplayStyle = 2;
    Label& music = frm.lblMusic(0);
    music.Top = 2070;
    music.FontSize = 12;
    music.Left = 1500;
    music.FontBold = true;
    frm.LineBase(0).SetEnds(2300, 2300, 3775, 2300);
    Accidental& sign = frm.KeySign(0);
    sign.KeySignatureMode = 0;
    sign.Width = 135;
    sign.Height = 495;
    frm.lnLeger(0).SetEnds(1000, 2300, 2500, 2300);
    frm.lblPunc(0).Top = 2100;
    frm.lblPunc(0).Left = 550;
    frm.AccidentalSymbol(0).Top = 1900;
    frm.AccidentalSymbol(0).Left = 1500;
    frm.lnThird(0).Y1 = 2300;
    frm.lnThird(0).Y2 = 2300;
    frm.BeamFlag(0).Width = 1500;
}

}  // namespace tq
