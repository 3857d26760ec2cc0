#pragma once
// What leaving a lesson clears: the clearing routine of the lesson's row and
// the arrays it is given (those cleared by their in-use column first, then
// those unloaded whole).
namespace tq {

class ControlArrayBase;
class frmTonquill;

// The control arrays of the lesson frame (and the note-grouping check boxes).
enum class ArrayId {
    None,  // a column the row leaves out
    StaffLines, StaffLines2, ClefSymbol, ClefSymbol2, KeySign, AccidentalSymbol, ChordSymbol, ChordRoman,
    PhraseMark, BeamFlag, Bar, tmMeter, NoteSymbol, NoteSymbol2,
    lblLetter, lblLetter2, lblMusic, lblAs, lblPunc, lblResult, LineBase, lnLeger, lnThird, shpRect, chkGroup,
};

ControlArrayBase* ArrayOf(frmTonquill& frm, ArrayId id);

// Clears the symbols of lesson 1..98 as it is left; nothing for another number.
void ClearLessonLeft(frmTonquill& frm, int lesson);

}  // namespace tq
