#pragma once
// The voice leading of a written cadence: how the four voices of one
// four-part chord move to the next on a two-staff system, for the degree
// pairs of the cadence lessons. The writing checkers (lessons 68, 70, 71,
// 72) call it once both chords have passed CheckFourPartTriad, so letters,
// accidentals and doubling are settled; it judges only the movement.
#include <QString>

#include "platform/control_array.h"
#include "symbols/clef.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// What the first chord's notes read when the voices move wrongly.
inline const QString kIncorrectResolution = QStringLiteral("Incorrect Resolution.");

// Judges the chord on the upper staff `nStaffIndex` (and the staff drawn
// under it) moving to the chord on `nStaffIndex2` (and the staff under it).
// A chord is the notes in use tagged with either staff whose RhythmicOffset
// is its place: `nBeats` (`nBeats2`) beats of the beat code `nBeatValue`
// (0 whole .. 3 eighth); with no beats and no beat value, notes at any
// place. Each chord's notes are read from the lowest up under clef 1
// (upper staff) and clef 2 (lower staff) of `objClef`, and their roles
// found by FindTriadRoles. The pairs (5, 1), (4, 1), (1, 5) and (4, 5) then
// require the bass step and the upper voices' steps of kVoiceLeading; any
// other pair has no rule. False also when either chord is not exactly four
// notes or spells no triad. Every collected note is reset to black first;
// on False the first chord's notes turn red "Incorrect Resolution." and the
// second chord's stay black.
//
// Voices are compared by the pitch they sound, each note's step read under
// its own staff's clef, so a voice may move from one staff to the other.
bool CheckResolution(frmTonquill& frm, int nStaffIndex, int nStaffIndex2, ControlArray<Note>& objNote,
                     ControlArray<tq::Clef>& objClef, ControlArray<Staff>& objStaff, int nBeats, int nBeats2,
                     int nBeatValue, int nDegree, int nDegree2);

}  // namespace tq
