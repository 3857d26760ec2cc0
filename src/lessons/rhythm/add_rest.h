#pragma once
// Lessons 82 (simple metres) and 84 (simple or compound): one staff with a
// time signature and a random rhythm in bars. Each bar's first note and each
// short note that starts a beat (a dotted beat in compound time) are shown;
// the other notes are hidden, each run of them under a bracket, for the
// student to fill with rests from the rests palette. The notes stand by time
// at one spacing, so that where a shown note stands tells its beat and each
// bracket's width its silence's length. The instruction stays the lesson's
// title.
//
// Brackets are LineBase elements: with n brackets, 1..n are their horizontal
// lines (500 twips down the frame) and n + 2k - 1, n + 2k the end hooks of
// bracket k; the rest tool takes the first third as the brackets. Each
// bracket's line carries the silence its hidden notes take: where it starts
// in its bar and how long it lasts, in ticks (BracketSilenceOf).
#include <QString>
#include <optional>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/beam_music.h"
#include "symbols/metre.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// The silence under a bracket: its start in its bar and its length, ticks.
struct BracketSilence {
    int start = 0;
    int ticks = 0;
};
QString BracketSilenceTag(const BracketSilence& silence);
// The silence a bracket line carries; none on a line that carries none.
std::optional<BracketSilence> BracketSilenceOf(const Line& bracket);

// After a press in lessons 82 and 84: a bracket too narrow for the rests
// written under it (the room BracketRoom asks for their inks) widens by
// whole pixels, and all that stands right of it (notes, rests, bar lines,
// the later brackets, the staff's end) moves right with its end, as far as
// the work area leaves room; a bracket never narrows again.
void WidenBracketsForTheirRests(ControlArray<tq::Note>& objNote, ControlArray<Line>& objLine,
                                ControlArray<BarLine>& objBar, Staff& staff);

void SetupAddRest(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<BarLine>& objBar,
                  ControlArray<Metre>& objTime, ControlArray<Staff>& objStaff, ControlArray<BeamMusic>& objBeam,
                  ControlArray<Label>& objLabel, ControlArray<Line>& objLine);

}  // namespace tq
