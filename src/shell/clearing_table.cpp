/*
 * Carries out a lesson's clearing rule on the main window. The rule names control arrays by id, so
 * each id is first resolved to the window's own array, and ClearInUse then receives two lists:
 * arrays paired with a column, and arrays listed whole.
 */
#include "shell/clearing_table.h"

#include <vector>

#include "canvas/exercise_clearing.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

using A = ArrayId;

}  // namespace

// The pointer refers to a member of frm, so it is valid only while the window lives. Without a
// default label, a compiler can warn when a new id has no case; a value outside the enum ends at
// the null below.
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
    // The range check must come before the lookup, since the number indexes the lesson table
    // directly.
    if (lesson < 1 || lesson > kLessonCount) return;
    const ClearingRule& rule = Lessons()[lesson].clearing;
    std::vector<InUseColumn> columns;
    for (const ClearedColumn& c : rule.columns) columns.push_back({c.column, ArrayOf(frm, c.array)});
    std::vector<ControlArrayBase*> whole;
    for (ArrayId id : rule.whole) whole.push_back(ArrayOf(frm, id));
    ClearInUse(columns, whole);
}

}  // namespace tq
