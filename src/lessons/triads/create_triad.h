#pragma once
// The triad writer: one triad on a degree of a major or harmonic-minor key,
// written as three whole notes in one column of a staff segment, the way a
// student writes a chord (the root with a press on the staff, the third and
// fifth with presses of the whole-note tool on the root's column). Lesson 65
// writes its three triads with it, the cadence lessons the upper voices of
// their chords; lesson 54 writes its triads with the lower-level
// WriteTriadNotes at a root step of its own.
#include <optional>

#include "platform/control_array.h"
#include "symbols/clef.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// The notes a triad writer loaded: element indexes, 0 for a note it could not
// add (the segment already full, no free element).
struct TriadNotes {
    int root = 0;
    int third = 0;
    int fifth = 0;
};

// Where and how the root is added (AddNoteSymbol's arguments): at most
// nNoteLimit notes on the segment before the root, nOffset twips from the
// segment's Left, nNoteOffset the even-spacing step, nSpacing twips per
// quarter note of the rhythmic spacing (none: every note at the offset).
struct TriadPlacement {
    int nNoteLimit = 1;
    std::optional<int> nSpacing{};
    int nOffset = 150;
    int nNoteOffset = -225;
};

// The root's step number R counted as StepTop counts (in the treble clef
// every multiple of 7 is a C, -7 middle C with the chord lessons' note
// template): the key's tonic letter less 8, the clef's letter shift
// (ClefLetterShift), 2 letters lower for a minor key, plus the degree less 1;
// then moved an octave so the chord sits on the staff: in the treble clef by
// the table of degrees and positions below, in every other clef up an octave
// when R is below -7. Positions other than 0 and 1 are the second inversion.
int TriadRootStep(int clefShift, int nKey, int nDegree, int nInversion, bool fIsMaj);

// Writes a triad whose root stands at step `rootStep` (as StepTop counts) on
// staff segment `t`: the root through AddNoteSymbol, settled on its step with
// stem and leger lines; then, with the Notes palette's whole-note tool
// pressed (and released after), the third and the fifth through
// PlaceChordNote in the root's column at their steps: root position stacks
// root, third, fifth upward; the first inversion puts third and fifth below
// the root (5 and 3 steps); the second inversion puts the fifth a fourth
// under the root and the third above it. The column is not laid out again:
// callers do that once the accidentals are set (LayOutTriadColumn).
TriadNotes WriteTriadNotes(frmTonquill& frm, int t, int rootStep, int nInversion, ControlArray<Staff>& objStaff,
                           ControlArray<tq::Note>& objNote, const TriadPlacement& placement = {});

// Lays the column of the triad's root out again (stems, heads, accidental
// places), adding nothing.
void LayOutTriadColumn(frmTonquill& frm, const TriadNotes& notes, int t, ControlArray<Staff>& objStaff,
                       ControlArray<tq::Note>& objNote);

// The accidental that raises the leading note of a harmonic minor key, from
// the accidental the note has: written out (fAccidental, a staff without key
// signature) a sharp becomes a double sharp, none a sharp, a flat none (a
// natural there); against a key signature (the signature's own accidental
// of the letter) a sharp becomes a double sharp, none a sharp, a flat a
// natural. Any other accidental stays.
int RaisedLeadingNote(int accidental, bool fAccidental);

// The triad on degree nDegree (1..7) of key nKey (-7..7; a minor key by its
// own signature) in position nInversion (0 root, 1 first inversion, other
// values second), major or harmonic minor, written on staff segment
// nStaffIndex + 1 under objClef, its notes tagged nStaffIndex + 1. Segment
// nStaffIndex is the reference of the C-clef place (ClefLetterShift). With
// fAccidental every note gets the accidental the key signature gives its
// letter written on it; in minor the leading note (the fifth of III, the
// third of V, the root of VII) is raised, written against the signature when
// fAccidental is false. Accidentals go only to the notes this call wrote.
// Returns the notes written.
TriadNotes CreateTriad(frmTonquill& frm, int nStaffIndex, ControlArray<Staff>& objStaff, const tq::Clef& objClef,
                       ControlArray<tq::Note>& objNote, int nKey, int nDegree, int nInversion, bool fIsMaj,
                       bool fAccidental, const TriadPlacement& placement = {});

}  // namespace tq
