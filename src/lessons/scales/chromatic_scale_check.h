#pragma once
// The note check of lesson 36's chromatic scales: twenty-five notes from the
// tonic up through every semitone to the octave and back down, in the
// harmonic or the melodic spelling.
#include "lessons/scales/scale_note_checks.h"

namespace tq {

class frmTonquill;

// The notes of staff `nStaffIndex` (in use, Tag the staff's index, in
// element order) as the chromatic scale of objKey(nStaffIndex)'s tonic
// (the major key's tonic, letter and sign): harmonic when the item's
// caption (options.objCaption) says "harmonic", else melodic; read through
// the key's signature when the item's "using a key signature." label
// (options.objAs) is shown, which a melodic item must not have. Note k
// (RhythmicOffset / noteValue) must sound k - 1 semitones above the tonic
// up to the octave at 13, then come back down to the tonic at 25; the
// tonic and octave notes must stand on the tonic's letter. The spelling
// rules: in a harmonic scale the tonic and dominant never share their
// letter with a neighbour ("Incorrect Tonic Dominant placement."); two
// neighbours on one letter need a sign on the second ("Incorrect
// accidental."), never three ("Three notes with same letter name."); a
// melodic scale rises by raised notes and falls by lowered ones, never two
// running ("Incorrect accidental."), its signs read as written (sharps up,
// flats down) or against the major key of its tonic (in G, E sharp up and
// F sharp plain), whichever finds the first fault later; a wrong sound is "Incorrect pitch or missing accidental."
// and a wrong tonic letter "Incorrect note.". From the first fault on,
// every later note is red. With 25 notes and no fault: True, and 29.4
// points (21.4 with the key signature).
bool CheckChromaticScale(frmTonquill& frm, int nStaffIndex, ControlArray<MusicKey>& objKey,
                         const ControlArray<Staff>& objStaff, ControlArray<tq::Note>& objNote,
                         const tq::Clef& objClef, const ScaleCheckOptions& options = {});

}  // namespace tq
