#pragma once
// Lesson 75, dominant sevenths as indicated: six tasks "a) " .. "f) ", each
// asking for one position of the dominant seventh of a named key, major or
// minor; in bars a) .. f) the student writes each key's signature and the
// chord. The clef goes treble, bass, alto, tenor over the four exercises.
//
// Task t's key is ChordSymbol(t + 1) at the end of its line lblAs(t) (the
// chord is that key's dominant); its bar is staff segment t + 1, and the
// position asked is read back from the task line.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

void SetupWriteDom7th(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                      ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                      ControlArray<Staff>& StaffLines, ControlArray<Accidental>& KeySign, ControlArray<Label>& lblAs);

// The position a task line asks for (0 root, 1 first, 2 second, 3 third
// inversion): the last of the words "root", "first", "second", "third" it
// holds, in that order; 0 when it holds none.
int PositionAsked(const QString& taskLine);

// Each bar earns 16.66667 when its notes, read with the task key's
// signature, are the key's dominant seventh in the asked position; else the
// key turns red "Incorrect Dominant 7th.". A wrong signature costs nothing:
// its signs turn red "Incorrect Key Signature.".
void CalculateWriteDom7th(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                          ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                          ControlArray<Accidental>& KeySign, ControlArray<Label>& lblAs);

}  // namespace tq
