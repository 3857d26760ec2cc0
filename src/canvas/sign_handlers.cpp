#include "canvas/sign_handlers.h"

#include <vector>

#include "canvas/drag_drop.h"
#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "common/lesson_set.h"
#include "common/state.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

using lesson_sets::L;
using lesson_sets::Ls;

// Which elements of a lesson's signs or time signatures belong to the given
// score and stay where they are.
enum class Given {
    None,
    First,        // element 1
    FirstTwo,     // elements 1 and 2: the melody's signatures on both rows
    GivenStaves,  // elements 1 .. nGivenStaves
};

bool IsGiven(const frmTonquill& frm, Given given, int index) {
    switch (given) {
        case Given::None:
            return false;
        case Given::First:
            return index <= 1;
        case Given::FirstTwo:
            return index <= 2;
        case Given::GivenStaves:
            return index <= frm.nGivenStaves;
    }
    return false;
}

// Lessons whose key-signature signs the student drags, and the offset with
// which a drop re-spaces a staff's signs.
struct KeySignGroup {
    LessonSet lessons;
    Given given;
    int dropOffset;
};
const std::vector<KeySignGroup>& KeySignGroups() {
    static const std::vector<KeySignGroup> kGroups = {
        {Ls({{10, 10}, {12, 15}, {17, 22}, {24, 34}, {36, 36}}), Given::None, 0},
        {L({53, 56, 60, 61, 62, 64, 68, 70, 71, 73, 75}), Given::None, -400},
        // A sign the student adds under a melody can be taken back.
        {L({72}), Given::FirstTwo, -400},
        {Ls({{90, 94}}), Given::First, -500},
        {L({95}), Given::GivenStaves, -500},
    };
    return kGroups;
}

// The group of the lesson when it lets the student move sign `index`.
const KeySignGroup* MovableSign(const frmTonquill& frm, int index) {
    for (const KeySignGroup& group : KeySignGroups())
        if (group.lessons.Has(g.nLesson)) return IsGiven(frm, group.given, index) ? nullptr : &group;
    return nullptr;
}

// Lessons in which a press on a time signature erases it in the erase mode.
struct MetreEraseGroup {
    LessonSet lessons;
    Given given;
};
const std::vector<MetreEraseGroup>& MetreEraseGroups() {
    static const std::vector<MetreEraseGroup> kGroups = {
        {L({68, 70, 71, 81, 85}), Given::None},
        {Ls({{90, 94}}), Given::First},
        {L({95}), Given::GivenStaves},
    };
    return kGroups;
}

// What a press on a phrase mark does: in the scale lessons it erases a slur
// in the erase mode; in the interval lesson that marks its scale's steps it
// also stretches the mark by its right end and snaps it to the notes.
struct PhraseRule {
    LessonSet lessons;
    bool stretch;
};
const std::vector<PhraseRule>& PhraseRules() {
    static const std::vector<PhraseRule> kRules = {
        {L({17, 18, 19, 21, 22, 25, 26, 28, 29}), false},
        {L({51}), true},
    };
    return kRules;
}
const PhraseRule* PhraseRuleFor(int lesson) {
    for (const PhraseRule& r : PhraseRules())
        if (r.lessons.Has(lesson)) return &r;
    return nullptr;
}
bool Stretches(int lesson) {
    const PhraseRule* r = PhraseRuleFor(lesson);
    return r && r->stretch;
}
// A stretched mark joins notes among the first eight.
constexpr int kMarkedNotes = 8;
// A mark is never shrunk to 100 twips or less.
constexpr double kShortestMark = 100;

// Where a mark that ends at a note ends: 150 twips right of its head's left edge.
double MarkEndAt(const tq::Note& note) { return note.Left + 15.0 * note.NoteLeft + 150; }

// With Sharp or Flat in force a press writes a sign, also where it lands on
// one already written: the signs stand closer than a sign is wide, so a
// signature pressed sign by sign at ordinary spacing hits its own signs.
bool WritesSigns(frmTonquill& frm) {
    return !frm.EraserMode() && PressedTool(frm, PaletteId::Accidentals, kSharpButton, kFlatButton) != 0;
}

}  // namespace

void KeySign_MouseDown(frmTonquill& frm, int Index, double X, double Y) {
    if (WritesSigns(frm)) {
        if (frm.KeySign.IsLoaded(Index)) PressStaffUnder(frm, frm.KeySign(Index), X, Y);
        return;
    }
    if (MovableSign(frm, Index)) KeySignMouseDown(frm, Index, X, Y, frm.StaffLines, frm.KeySign);
}

void KeySign_MouseMove(frmTonquill& frm, int Index, double X, double Y) {
    HideNotePreview(frm);
    if (!MovableSign(frm, Index) || WritesSigns(frm) || frm.EraserMode() || !g.fMouseIsDown ||
        !frm.KeySign.IsLoaded(Index))
        return;
    Accidental& sign = frm.KeySign(Index);
    sign.Left = sign.Left + (X - frm.nGrabX);
    sign.Top = sign.Top + (Y - frm.nGrabY);
}

void KeySign_MouseUp(frmTonquill& frm, int Index, double X, double Y) {
    // The press wrote a sign: nothing was picked up to drop.
    if (WritesSigns(frm)) return;
    if (const KeySignGroup* group = MovableSign(frm, Index))
        KeySignDrop(frm, Index, X, Y, frm.StaffLines, frm.KeySign, group->dropOffset);
}

void PhraseMark_MouseDown(frmTonquill& frm, int Index, double X, double) {
    const PhraseRule* rule = PhraseRuleFor(g.nLesson);
    if (!rule) return;
    if (!rule->stretch || frm.EraserMode()) {
        EraseSymbol(frm, Index, frm.PhraseMark, kPhraseColumn);
        return;
    }
    if (!frm.PhraseMark.IsLoaded(Index)) return;
    // The grab point keeps the pointer's distance from the mark's right end.
    g.fMouseIsDown = true;
    frm.nGrabX = RoundHalfEven(frm.PhraseMark(Index).Width - X);
}

void PhraseMark_MouseMove(frmTonquill& frm, int Index, double X, double) {
    if (!Stretches(g.nLesson) || frm.EraserMode() || !g.fMouseIsDown || !frm.PhraseMark.IsLoaded(Index)) return;
    const double w = X + frm.nGrabX;
    if (w <= kShortestMark) return;
    Phrase& mark = frm.PhraseMark(Index);
    mark.Width = w;
    FrameControl(frm, mark);
}

void PhraseMark_MouseUp(frmTonquill& frm, int Index, double, double) {
    g.fMouseIsDown = false;
    if (!Stretches(g.nLesson) || !frm.PhraseMark.IsLoaded(Index)) return;
    Phrase& mark = frm.PhraseMark(Index);
    const double right = mark.Left + mark.Width;
    // The mark ends at the last of the notes that begin left of its end.
    for (int i = 1; i <= kMarkedNotes; ++i) {
        if (!frm.NoteSymbol.IsLoaded(i) || !(frm.NoteSymbol(i).Left > right)) continue;
        mark.Width = MarkEndAt(frm.NoteSymbol(i - 1)) - mark.Left;
        FrameControl(frm, mark);
        return;
    }
    // Past every note: back to the last one, unless the mark begins there.
    if (!frm.NoteSymbol.IsLoaded(kMarkedNotes)) return;
    const double end = MarkEndAt(frm.NoteSymbol(kMarkedNotes));
    if (mark.Left == end) return;
    mark.Width = end - mark.Left;
    FrameControl(frm, mark);
}

void tmMeter_MouseDown(frmTonquill& frm, int Index) {
    for (const MetreEraseGroup& group : MetreEraseGroups()) {
        if (!group.lessons.Has(g.nLesson)) continue;
        if (!IsGiven(frm, group.given, Index)) EraseSymbol(frm, Index, frm.tmMeter, kMetreColumn);
        return;
    }
}

void WireSignHandlers(frmTonquill& frm) {
    frm.KeySign.MouseDown = [&frm](int i, int, int, double x, double y) { KeySign_MouseDown(frm, i, x, y); };
    frm.KeySign.MouseMove = [&frm](int i, int, int, double x, double y) { KeySign_MouseMove(frm, i, x, y); };
    frm.KeySign.MouseUp = [&frm](int i, int, int, double x, double y) { KeySign_MouseUp(frm, i, x, y); };
    frm.PhraseMark.MouseDown = [&frm](int i, int, int, double x, double y) { PhraseMark_MouseDown(frm, i, x, y); };
    frm.PhraseMark.MouseMove = [&frm](int i, int, int, double x, double y) { PhraseMark_MouseMove(frm, i, x, y); };
    frm.PhraseMark.MouseUp = [&frm](int i, int, int, double x, double y) { PhraseMark_MouseUp(frm, i, x, y); };
    frm.tmMeter.MouseDown = [&frm](int i, int, int, double, double) { tmMeter_MouseDown(frm, i); };
}

}  // namespace tq
