#pragma once
// The palette tools applied to a note that the student presses: an
// accidental, a note value, a dot, a stem direction, a numeral under the
// note, a slur from it; with no tool (or an Eraser) the note is picked up,
// or erased, and the staff's later notes close the gap with their beams and
// tuplet numbers. Also the phrase marks of the phrase lesson.
//
// Tools are the pressed buttons of the palettes, read by index: accidental
// palette 3 Sharp .. 9 Natural Flat, note palette 1 Eraser, 3 Whole .. 8
// ThirtySecondth, 13 Dot, 15 UpNote, 16 DownNote, rest palette 11 Dot,
// numeral palette 3 I .. 9 VII, miscellaneous palette 7 UpSlur, 8 DownSlur.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/beam_music.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/phrase.h"
#include "symbols/staff.h"

namespace tq {

class LessonFrame;

// The accidental code of the first pressed accidental tool, tested in the
// order Sharp, Flat, Double Sharp, Double Flat, Natural Sharp, Natural Flat,
// Natural (codes 1, 2, 4, 3, 6, 7, 5); 0 when none is pressed.
int PressedAccidentalCode(LessonFrame& frm);

// What a caller of ApplyPaletteToNote lets the tools do beyond the note
// itself. Without an array the tools that add to it do nothing.
struct NoteToolOptions {
    ControlArray<MusicKey>* objRoman = nullptr;  // numerals (I and V) under the note
    int nRomanLimit = 0;                         // most numerals per staff
    // The staves of one row of numerals: those of staff s stand as far below
    // the template's Top as the first staff of s's row below staff 1; 0:
    // where the template stands.
    int nRomanRowStaves = 0;
    ControlArray<Phrase>* objSlur = nullptr;  // slurs from the note
    int nSlurLimit = 0;                       // most slurs per staff
    bool fCloseGap = false;                   // an erased note's later notes close up
    ControlArray<BeamMusic>* objBeam = nullptr;  // beams follow the notes that close up
    ControlArray<Label>* objLabel = nullptr;     // tuplet numbers follow their beams
    bool fAnyPalette = false;  // the tools apply even when neither the note nor the accidental palette is shown
    bool fDotShift = true;     // a new dot also moves the note's end (RhythmicOffset)
};

// A press on note `Index` of `objNote` at (X, Y) inside it. Nothing happens
// for a template or an element that is not loaded, nor when neither the note
// palette nor the accidental palette is shown (unless fAnyPalette). The first
// tool that applies decides: an accidental tool writes its code; the note
// palette's Eraser removes an accidental (a further press erases the note);
// a stem tool turns the stem of a note not under a beam; numeral I or V adds
// a numeral; a slur tool adds a slur; a dot tool adds the one dot. Otherwise
// a value tool changes the note's value and its end moves by the change
// (other notes keep theirs), and the note is picked up for dragging, or in
// the erase mode erased (then with fCloseGap the staff's later notes move
// left by the gap, rounded up to 15 twips, and end the erased duration
// earlier; a beam starting at a moved note moves with it, and so does its
// tuplet number).
void ApplyPaletteToNote(LessonFrame& frm, int Index, double X, double Y, ControlArray<Staff>& objStaff,
                        ControlArray<tq::Note>& objNote, const NoteToolOptions& options = {});

// A numeral under `objNote` on staff `nStaffIndex` (ChordRoman, column 4), at
// most nLimit per staff: 140 twips right of the note, on the row of the
// staff (see nRomanRowStaves). While the note palette is shown it takes the
// pressed numeral I..VII, otherwise the template's. Returns the new index, 0
// when nothing was added.
int AddRomanLabel(LessonFrame& frm, int nStaffIndex, const ControlArray<Staff>& objStaff, const tq::Note& objNote,
                  ControlArray<MusicKey>& objRoman, int nLimit, int nRowStaves = 0);

// A press at (x, y) of the lesson frame with numeral I or V in force, where
// a label stands under a note: the staff nearest the press (by its lines)
// decides, and the note of that staff whose head's column holds x (within
// half a label's width of the head's centre) takes the numeral
// (AddRomanLabel). False, with nothing done, when options give no numerals
// or neither tool is pressed; true otherwise, labelled or not.
bool LabelNoteNearPress(LessonFrame& frm, double x, double y, ControlArray<Staff>& objStaff,
                        const ControlArray<tq::Note>& objNote, const NoteToolOptions& options);

// A slur from `objNote` (PhraseMark, column 5), at most nLimit per staff,
// curving above or below. A note late in its staff (its end past seven of
// its own durations) gets its slur 75 twips lower; that is its HomeTop,
// from which the staff's marks arch clear of the notes and of one another
// (ArchPhraseMarks). Returns the new index, 0 when nothing was added.
int AddSlur(LessonFrame& frm, bool fAbove, int nStaffIndex, const ControlArray<Staff>& objStaff,
            const tq::Note& objNote, ControlArray<Phrase>& objSlur, int nLimit);

// A phrase mark beside `objNote` (PhraseMark, column 5), at most nLimit per
// staff, above (400 twips below the head's Top) or below (850), its
// HomeTop, arched clear as a slur is. It becomes the current phrase mark
// (g.nCurrentCtl); with no free index the current one is 0, and at the limit
// it stays. Returns the new index, 0 when nothing was added.
int AddPhraseMark(LessonFrame& frm, bool fAbove, int nStaffIndex, const ControlArray<Staff>& objStaff,
                  const tq::Note& objNote, ControlArray<Phrase>& objPhrase, int nLimit);

}  // namespace tq
