#pragma once
// Lesson 51, intervals between the notes of a scale: eight notes of one key,
// eight letters rising step by step, written with the key signature or with
// every accidental on the notes; the student marks every pair of them that
// forms the asked kind (minor thirds, major thirds, perfect fourths or
// perfect fifths) with a phrase mark from the pair's first note to its
// second.
//
// The notes are NoteSymbol 1..8 on StaffLines(1), left to right; the
// signature is KeySign(1) (KeyNewMajor 0 where the accidentals are written
// on the notes); the hidden template lblMusic(0) keeps the kind for the
// checker, lblMusic(1) shows the task.
#include <QString>
#include <vector>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/clef.h"
#include "symbols/note.h"
#include "symbols/phrase.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// What one exercise asks, in the order it is drawn.
struct ScaleIntervalTask {
    int key = 0;         // -7..7
    bool major = true;   // else harmonic minor
    int kind = 1;        // 1 minor thirds, 2 major thirds, 3 perfect fourths, 4 perfect fifths
    int start = 0;       // -4..4: the first note's letter is F for -4 .. G for 4
    bool signature = false;
};
ScaleIntervalTask DrawScaleIntervalTask();

// The kind's description ("minor thirds"); "" outside 1..4.
QString ScaleIntervalKind(int kind);

// The first notes (1..8) of the pairs of the task's eight notes that form
// its kind, as the notes sound in the key.
std::vector<int> ScaleIntervalPairs(const ScaleIntervalTask& task);

// The pairs of the given notes that form the kind the exercise asks for (the
// kind read from lblMusic(0), the notes as they sound with their own
// accidentals and the signature of KeySign(1)): how many notes a pair spans
// and the pairs' first notes. No pairs when the exercise cannot be read.
struct ScalePairs {
    int span = 0;
    std::vector<int> firsts;
};
ScalePairs ScalePairsOnStaff(frmTonquill& frm, ControlArray<Note>& NoteSymbol, const ControlArray<tq::Clef>& ClefSymbol,
                             const ControlArray<Staff>& StaffLines, const ControlArray<Label>& lblMusic,
                             const ControlArray<Accidental>& KeySign);

// Lays out one exercise of lesson 51.
void SetupMarkScaleIntervals(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                             ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic,
                             ControlArray<Phrase>& PhraseMark, ControlArray<Accidental>& KeySign);

// Grades lesson 51. A pair of the asked kind is found when a phrase mark in
// use runs exactly from its first note's head to its second's; a pair not
// found turns its first note red "Incorrect Interval.". Each mark is judged
// on its own: one over notes that form no asked pair is red "Incorrect
// Interval.", a second mark over a pair already found red "Too many phrase
// marks.", and a right mark stays black. The score is (found - extra
// marks) / pairs x 100, never below 0.
void CalculateMarkScaleIntervals(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                                 ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic,
                                 ControlArray<Phrase>& PhraseMark, ControlArray<Accidental>& KeySign);

}  // namespace tq
