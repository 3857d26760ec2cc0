#pragma once
// Beams over short notes of one staff, made and undone by the Miscellaneous
// palette's Beam and Flag. A beam is a BeamFlag element in use in a column of
// the symbols-in-use table (3, or 6 in the transposition lessons), tagged
// with its notes' staff, with one item per note from left to right: the beam
// lines it shares with the previous and the next note, the stems-up flag and
// the note's StemPosition, which is what ties an item to its note.
//
// A beam's tuplet number is an lblAs tile in use in column 1 standing at the
// beam's centre (TupletCentre) and tagged with the beam's staff. Several
// staves put their first notes at the same x, so a beam, its notes and its
// number are told apart by staff as well as by place (BeamOnStaff).
//
// The selection comes either from the notes coloured SelectColor with the
// Arrow, or from the ticked grouping boxes (chkGroup) under the notes. Beam's
// refusals by colour are words for the status line; those by boxes are
// critical message boxes with OK (beam_lines.h). A refusal changes nothing.
#include <QString>
#include <map>
#include <utility>
#include <vector>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/beam_music.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class LessonFrame;

// The beam lines a note carries under a beam: its value code less 2 (an
// eighth 1, a sixteenth 2, ...).
int BeamLinesOf(const tq::Note& note);

// The lines an item joins to its previous and to its next note: the first
// note (no prev) (0, its lines), the last (no next) (its lines, 0); a note
// between two takes them from itself or a neighbour as the durations
// (noteValue) of the three decide (the table in beams.cpp).
std::pair<int, int> ItemLines(const tq::Note* prev, const tq::Note& self, const tq::Note* next);

// The lines of each item of a group (left to right) as ItemLines gives
// them, but that a note shorter than both neighbours points its partial
// beam back to the note before where it ends a unit of twice its own length
// counted from the group's start (a dotted eighth and a sixteenth), as a
// textbook points a partial beam into its own beat.
std::vector<std::pair<int, int>> GroupLines(const std::vector<const tq::Note*>& group);

// Where a beam's tuplet number stands: the midpoint of its first and last
// stems, up to the next multiple of 15 twips.
int TupletCentre(const BeamMusic& beam);

// Whether a beam belongs to the staff `tag` (a note's Tag). The grouping
// lessons' beam lines carry no staff: their segments stand in one row, a line
// may run across a bar line, and they go by place alone.
bool BeamOnStaff(const BeamMusic& beam, const QString& tag);

// Whether the tile is the beam's tuplet number: at its centre, on its staff.
bool IsTupletNumberOf(const Label& number, const BeamMusic& beam);

// The note of item k (1-based) of the beam: the first note in use on the
// beam's staff with the item's stem; null when there is none.
const tq::Note* NoteOfItem(const ControlArray<tq::Note>& objNote, const BeamMusic& beam, int k);

// Puts a number (its caption already set) over its beam: at the beam's
// centre, tagged with its staff, its foot just above the group (the beam when
// the stems point up, the highest head of its notes when they point down).
void PlaceTupletNumber(Label& number, const BeamMusic& beam, const ControlArray<tq::Note>& objNote);

// Unloads the beam's first tuplet number in use (column 1), if there is one,
// and clears its flag; true when one went.
bool RemoveTupletNumber(ControlArray<Label>& objLabel, const BeamMusic& beam);

// The index of the first beam in use in `column` that starts at the note's
// stem (its Left) on the note's staff; 0 when none.
int BeamStartingAt(const ControlArray<BeamMusic>& objBeam, const tq::Note& note, int column = 3);

// The index of the first beam in use in column 3 (whatever the lesson) on
// the note's staff (BeamOnStaff) with an item at the note's StemPosition; 0
// when none. The stem direction is not compared.
int FindBeamOfNote(const ControlArray<BeamMusic>& objBeam, const tq::Note& note);

// The stem direction a textbook gives a beamed group on `staff` (-1 up, 0
// down): away from the middle line from the note furthest from it; where
// the highest and the lowest stand as far, as most notes stand; else down.
int GroupStemDirection(const std::vector<const tq::Note*>& group, const Staff& staff);

// Beam: the notes coloured SelectColor on the staff of the first selected
// one (lowest index) must stand side by side among that staff's notes; with
// fStemsTellVoices (two voices on a staff, told apart by their stems) among
// the notes with its stems, and chosen stems that differ are refused. Where
// the chosen stems differ on a staff of one voice, the group takes
// GroupStemDirection, else their one direction. Chosen notes already under beams (each chosen whole)
// join the chosen flagged notes and the other chosen beams: their beams and
// tuplet numbers (objLabel, when given) go, and the notes join one new beam
// in column objIndex: black, flags hidden, stems turned alike and
// lengthened to the tip of the StemReference note's (the highest for stems
// up, the lowest for stems down); the beam's Top is the highest note's Top
// + 450 (stems up) or + 1250 (down), from the first stem, as wide as the
// stems' span + 30; its lines as GroupLines gives them. Returns empty when
// it beamed, else the words that say why not (nothing chosen, stems that
// tell voices apart, a gap in the run, one note, a beam chosen in part, a
// run already under one beam, no beam index free); a refusal changes
// nothing. Nothing at all without a staff.
QString BeamIt(const ControlArray<Staff>& objStaff, ControlArray<BeamMusic>& objBeam, ControlArray<tq::Note>& objNote,
               int objIndex = 3, bool fStemsTellVoices = false, ControlArray<Label>* objLabel = nullptr);

// The beams in use in `column` on staff `tag` follow their notes' stems,
// moved from the keys of `stems` to their values (twips), each as wide as
// its stems' span and 30, and each tuplet number over its beam's centre.
void FollowMovedStems(ControlArray<BeamMusic>& objBeam, ControlArray<Label>* objLabel, const QString& tag,
                      const std::map<int, int>& stems, int column = 3);

// The Eraser on a beamed note: the note leaves its beam (column objIndex,
// on its staff), its flags and plain stem back; the beam stays over the others, its lines between the new
// neighbours as Beam gives them and its tuplet number over its new centre;
// a beam left over one note goes, with its number, and that note gets its
// flags and plain stem back. Nothing for a note under no beam.
void TakeFromBeam(ControlArray<BeamMusic>& objBeam, ControlArray<tq::Note>& objNote, ControlArray<Label>& objLabel,
                  tq::Note& note, int objIndex = 3);

// Flag: every beam (in column objIndex, on its staff and with its stems)
// holding a note coloured SelectColor goes, with its tuplet number; every
// selected note turns black and gets its flags and the plain stem back,
// keeping its stem direction. Silent; nothing happens without a staff or a
// selected note.
void UnBeamIt(const ControlArrayBase& objStaff, ControlArray<BeamMusic>& objBeam, ControlArray<tq::Note>& objNote,
              ControlArray<Label>& objLabel, int objIndex = 3);

}  // namespace tq
