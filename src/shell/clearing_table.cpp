#include "shell/clearing_table.h"

#include <initializer_list>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

using A = ArrayId;

// One row of the table: the lessons, the clearing routine (1, 2, 5 or 7)
// and its arrays in order: first those cleared by column 1, 2, ...
// (ArrayId::None for a column whose array is left out), then those unloaded
// whole.
struct Row {
    std::initializer_list<int> lessons;
    int routine;
    std::initializer_list<ArrayId> arrays;
};

const Row kRows[] = {
    {{1, 3}, 2, {A::None, A::lblLetter, A::NoteSymbol, A::LineBase}},
    {{2, 4}, 2, {A::None, A::NoteSymbol, A::lblLetter, A::lblMusic, A::lnLeger}},
    {{5}, 2, {A::None, A::lblLetter, A::NoteSymbol, A::Bar, A::LineBase}},
    {{6, 7}, 2, {A::None, A::NoteSymbol2, A::Bar, A::NoteSymbol, A::lblLetter, A::lnLeger}},
    {{8}, 2, {A::None, A::NoteSymbol2, A::NoteSymbol, A::BeamFlag, A::lblMusic, A::shpRect}},
    {{9, 11}, 1, {A::ChordSymbol, A::StaffLines, A::KeySign, A::ClefSymbol, A::LineBase}},
    {{10, 12}, 1, {A::KeySign, A::StaffLines, A::ChordSymbol, A::ClefSymbol, A::LineBase}},
    {{13, 14, 15}, 2, {A::KeySign, A::NoteSymbol, A::StaffLines, A::ChordSymbol, A::ClefSymbol, A::ChordRoman, A::lblMusic}},
    {{16}, 2, {A::ChordSymbol, A::ChordRoman, A::NoteSymbol, A::StaffLines, A::ClefSymbol, A::LineBase, A::KeySign, A::lblMusic, A::lblAs, A::lnLeger}},
    {{17, 18}, 5, {A::KeySign, A::NoteSymbol, A::ClefSymbol, A::ChordRoman, A::PhraseMark, A::ChordSymbol, A::lblMusic, A::StaffLines}},
    {{19, 22, 25, 26, 28}, 5, {A::KeySign, A::NoteSymbol, A::ClefSymbol, A::None, A::PhraseMark, A::ChordSymbol, A::StaffLines, A::lblMusic}},
    {{20}, 5, {A::KeySign, A::NoteSymbol, A::ClefSymbol, A::None, A::None, A::ChordSymbol, A::lblMusic, A::StaffLines, A::lblAs, A::AccidentalSymbol}},
    {{21}, 5, {A::KeySign, A::NoteSymbol, A::ClefSymbol, A::None, A::PhraseMark, A::ChordSymbol, A::StaffLines}},
    {{23}, 1, {A::ChordRoman, A::LineBase, A::ChordSymbol}},
    {{24}, 5, {A::KeySign, A::NoteSymbol, A::ClefSymbol, A::ChordRoman, A::None, A::ChordSymbol, A::StaffLines, A::lblMusic}},
    {{27, 30, 31, 32, 33, 34}, 5, {A::KeySign, A::NoteSymbol, A::ClefSymbol, A::None, A::None, A::ChordSymbol, A::StaffLines, A::lblMusic}},
    {{29}, 5, {A::KeySign, A::NoteSymbol, A::ClefSymbol, A::None, A::PhraseMark, A::ChordSymbol, A::lblMusic, A::StaffLines, A::lblAs, A::AccidentalSymbol}},
    {{35}, 2, {A::None, A::lblResult, A::ChordRoman, A::LineBase, A::ChordSymbol, A::lblMusic, A::lblAs, A::lblPunc}},
    {{36}, 5, {A::KeySign, A::NoteSymbol, A::ClefSymbol, A::None, A::None, A::ChordSymbol, A::StaffLines, A::lblMusic, A::lblAs, A::AccidentalSymbol, A::Bar}},
    {{37, 43}, 2, {A::lblLetter, A::None, A::NoteSymbol, A::NoteSymbol2, A::Bar, A::LineBase, A::ClefSymbol, A::StaffLines}},
    {{38, 42, 45}, 2, {A::None, A::NoteSymbol, A::lblLetter, A::NoteSymbol2, A::Bar, A::ClefSymbol, A::StaffLines}},
    {{39, 48}, 2, {A::lblLetter, A::None, A::NoteSymbol, A::NoteSymbol2, A::Bar, A::LineBase, A::ClefSymbol, A::StaffLines, A::KeySign}},
    {{40, 46, 47}, 2, {A::lblLetter, A::NoteSymbol, A::NoteSymbol2, A::Bar, A::LineBase, A::ClefSymbol, A::StaffLines}},
    {{41}, 2, {A::lblLetter, A::NoteSymbol, A::NoteSymbol2, A::Bar, A::LineBase, A::ClefSymbol, A::StaffLines, A::lblLetter2}},
    {{44}, 5, {A::lblLetter, A::NoteSymbol, A::ClefSymbol, A::None, A::None, A::NoteSymbol2, A::Bar, A::LineBase, A::StaffLines, A::ClefSymbol2}},
    {{49, 65}, 5, {A::ChordSymbol, A::None, A::None, A::ChordRoman, A::None, A::lblAs, A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::LineBase, A::lblMusic}},
    {{50}, 2, {A::None, A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::lblMusic, A::ChordSymbol}},
    {{51}, 5, {A::None, A::None, A::None, A::None, A::PhraseMark, A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::lblMusic, A::KeySign}},
    {{52}, 5, {A::lblLetter, A::None, A::ChordSymbol, A::None, A::None, A::NoteSymbol, A::NoteSymbol2, A::Bar, A::LineBase, A::ClefSymbol, A::StaffLines, A::lblMusic, A::lnLeger}},
    {{53, 62}, 2, {A::KeySign, A::NoteSymbol, A::Bar, A::ClefSymbol, A::ChordSymbol, A::lblAs, A::ChordRoman, A::StaffLines, A::lblMusic}},
    {{54}, 5, {A::ChordSymbol, A::None, A::None, A::ChordRoman, A::None, A::lblAs, A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::LineBase, A::lblMusic, A::KeySign, A::lnLeger}},
    {{55}, 2, {A::None, A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::Bar}},
    {{56, 60}, 2, {A::KeySign, A::NoteSymbol, A::Bar, A::ClefSymbol, A::ChordSymbol, A::lblAs, A::ChordRoman, A::StaffLines, A::lblMusic, A::AccidentalSymbol}},
    {{57}, 5, {A::ChordSymbol, A::None, A::lblAs, A::lblMusic, A::None, A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::LineBase, A::KeySign, A::lnLeger, A::lnThird, A::lblPunc}},
    {{58}, 2, {A::None, A::None, A::ChordSymbol, A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::Bar}},
    {{59}, 5, {A::ChordSymbol, A::None, A::lblAs, A::lblMusic, A::None, A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::LineBase, A::KeySign, A::lnLeger, A::lnThird, A::lblPunc}},
    {{61}, 2, {A::KeySign, A::NoteSymbol, A::lblAs, A::ClefSymbol, A::StaffLines, A::Bar, A::AccidentalSymbol, A::ChordSymbol}},
    {{63}, 2, {A::None, A::NoteSymbol, A::Bar, A::ClefSymbol, A::ChordSymbol, A::lblAs, A::StaffLines}},
    {{64, 66}, 5, {A::KeySign, A::NoteSymbol, A::lblPunc, A::None, A::None, A::Bar, A::ClefSymbol, A::ChordSymbol, A::ChordRoman, A::StaffLines, A::lblMusic, A::LineBase, A::lblAs}},
    {{67, 69}, 5, {A::ChordSymbol, A::None, A::lblAs, A::lblPunc, A::None, A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::LineBase, A::lblMusic, A::lnLeger, A::KeySign, A::tmMeter, A::lnThird}},
    {{68, 70, 71}, 5, {A::KeySign, A::NoteSymbol, A::None, A::None, A::tmMeter, A::ChordSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::lblAs}},
    {{72}, 5, {A::None, A::NoteSymbol, A::lblAs, A::None, A::None, A::ChordSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::KeySign, A::tmMeter, A::PhraseMark, A::BeamFlag, A::LineBase}},
    {{73, 75}, 5, {A::KeySign, A::NoteSymbol, A::None, A::None, A::None, A::ChordSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::lblAs}},
    {{74, 78}, 5, {A::ChordSymbol, A::None, A::lblMusic, A::ChordRoman, A::None, A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::LineBase, A::KeySign, A::lnLeger, A::lnThird, A::lblPunc}},
    {{76}, 5, {A::None, A::NoteSymbol, A::None, A::None, A::None, A::ChordSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::lblAs, A::ChordRoman, A::LineBase, A::lnLeger}},
    {{77}, 5, {A::ChordSymbol, A::None, A::None, A::None, A::None, A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::LineBase, A::lblAs, A::KeySign}},
    {{79, 87}, 5, {A::lblAs, A::NoteSymbol, A::BeamFlag, A::None, A::None, A::tmMeter, A::Bar, A::StaffLines, A::chkGroup}},
    {{80}, 2, {A::Bar, A::None, A::lblAs, A::NoteSymbol, A::BeamFlag, A::tmMeter, A::StaffLines}},
    {{81, 85}, 5, {A::None, A::None, A::None, A::None, A::tmMeter, A::Bar, A::lblAs, A::NoteSymbol, A::BeamFlag, A::StaffLines}},
    {{82, 84, 89}, 2, {A::None, A::NoteSymbol, A::Bar, A::lblAs, A::NoteSymbol, A::BeamFlag, A::tmMeter, A::StaffLines, A::LineBase}},
    {{83, 86}, 5, {A::lblAs, A::None, A::BeamFlag, A::None, A::None, A::NoteSymbol, A::tmMeter, A::Bar, A::StaffLines, A::chkGroup}},
    {{88}, 5, {A::None, A::NoteSymbol, A::BeamFlag, A::None, A::None, A::Bar, A::lblAs, A::NoteSymbol, A::tmMeter, A::StaffLines, A::LineBase, A::chkGroup}},
    {{90, 91, 92, 93, 94, 95}, 7, {A::KeySign, A::NoteSymbol, A::ClefSymbol, A::ChordSymbol, A::tmMeter, A::BeamFlag, A::None, A::lblAs, A::StaffLines, A::Bar, A::LineBase, A::chkGroup, A::lnLeger}},
    {{96, 97, 98}, 2, {A::None, A::None, A::lblAs, A::lblMusic, A::LineBase}},
};

void Call(int routine, std::vector<ControlArrayBase*> a) {
    a.resize(15, nullptr);
    switch (routine) {
    case 1: UnloadSymbols1(a[0], a[1], a[2], a[3], a[4], a[5], a[6]); break;
    case 2: UnloadSymbols2(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]); break;
    case 5:
        UnloadSymbols5(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13], a[14]);
        break;
    case 7:
        UnloadSymbols7(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13], a[14]);
        break;
    default: break;
    }
}

}  // namespace

ControlArrayBase* ArrayOf(frmTonquill& frm, ArrayId id) {
    switch (id) {
    case A::None: return nullptr;
    case A::StaffLines: return &frm.StaffLines;
    case A::StaffLines2: return &frm.StaffLines2;
    case A::ClefSymbol: return &frm.ClefSymbol;
    case A::ClefSymbol2: return &frm.ClefSymbol2;
    case A::KeySign: return &frm.KeySign;
    case A::AccidentalSymbol: return &frm.AccidentalSymbol;
    case A::ChordSymbol: return &frm.ChordSymbol;
    case A::ChordRoman: return &frm.ChordRoman;
    case A::PhraseMark: return &frm.PhraseMark;
    case A::BeamFlag: return &frm.BeamFlag;
    case A::Bar: return &frm.Bar;
    case A::tmMeter: return &frm.tmMeter;
    case A::NoteSymbol: return &frm.NoteSymbol;
    case A::NoteSymbol2: return &frm.NoteSymbol2;
    case A::lblLetter: return &frm.lblLetter;
    case A::lblLetter2: return &frm.lblLetter2;
    case A::lblMusic: return &frm.lblMusic;
    case A::lblAs: return &frm.lblAs;
    case A::lblPunc: return &frm.lblPunc;
    case A::lblResult: return &frm.lblResult;
    case A::LineBase: return &frm.LineBase;
    case A::lnLeger: return &frm.lnLeger;
    case A::lnThird: return &frm.lnThird;
    case A::shpRect: return &frm.shpRect;
    case A::chkGroup: return &frm.chkGroup;
    }
    return nullptr;
}

void ClearLessonLeft(frmTonquill& frm, int lesson) {
    for (const Row& r : kRows) {
        for (int l : r.lessons) {
            if (l != lesson) continue;
            std::vector<ControlArrayBase*> arrays;
            for (ArrayId id : r.arrays) arrays.push_back(ArrayOf(frm, id));
            Call(r.routine, arrays);
            return;
        }
    }
}

}  // namespace tq
