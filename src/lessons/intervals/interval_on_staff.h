#pragma once
// Naming the interval between two notes written on one staff, in the
// player's interval terminology (g.nIntervalTerm): the interval checkers ask
// it whether a student's answer names the interval of an item.
#include <QString>
#include <optional>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/clef.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// The name of the interval from note `nLower` of `objLower` to note `nUpper`
// of `objUpper` (the same array or another), both on `objStaff` under
// `objClef`. The number comes from the distance of the two notes in staff
// steps as they stand; each note is then snapped onto its step and read as a
// letter under the clef, and sounds with its own accidental, or, when it has
// none and a key (-7..7) is given, as that key's signature gives its letter.
// The quality counts from the lower note (IntervalNameOfPitches). Leaves the
// grab point at 0 and the drag flag cleared; marks nothing. Both notes must
// be loaded.
QString IntervalNameOnStaff(frmTonquill& frm, int nLower, ControlArray<Note>& objLower, int nUpper,
                            ControlArray<Note>& objUpper, const tq::Clef& objClef, const Staff& objStaff,
                            std::optional<int> nKey = std::nullopt);

// The quality of that interval, read as IntervalNameOnStaff reads it;
// kNoQuality where no palette can name it (B flat to E sharp).
int IntervalQualityOnStaff(frmTonquill& frm, int nLower, ControlArray<Note>& objLower, int nUpper,
                           ControlArray<Note>& objUpper, const tq::Clef& objClef, const Staff& objStaff,
                           std::optional<int> nKey = std::nullopt);

// Whether `sAnswer` is exactly that name: letter case, blanks and the degree
// sign count, nothing is trimmed.
bool CheckIntervalName(frmTonquill& frm, int nLower, ControlArray<Note>& objLower, int nUpper,
                       ControlArray<Note>& objUpper, const tq::Clef& objClef, const Staff& objStaff,
                       const QString& sAnswer, std::optional<int> nKey = std::nullopt);

// Whether `sAnswer` names that interval as a student naming it may
// (AnswerNamesPitches): its exact name, or the augmented unison for two
// notes on one letter a chromatic semitone apart in either order. A note
// written to make a named interval is judged by CheckIntervalName.
bool AnswerNamesInterval(frmTonquill& frm, int nLower, ControlArray<Note>& objLower, int nUpper,
                         ControlArray<Note>& objUpper, const tq::Clef& objClef, const Staff& objStaff,
                         const QString& sAnswer, std::optional<int> nKey = std::nullopt);

// Whether an interval tile answers on `line`: it starts where the line
// starts and its foot lies in the line's 30-twip band.
bool TileOnAnswerLine(const Label& tile, const Line& line);

}  // namespace tq
