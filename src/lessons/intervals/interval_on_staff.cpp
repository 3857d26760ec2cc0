/*
 * Works out the interval between two notes as they are written on a staff and judges a student's
 * answer against it. ReadPair turns the notes into a step distance, two pitch numbers and a flag
 * for the upper note, and the pure routines of interval_names.h turn those into a name, a quality
 * or a verdict. Reading is not passive: it moves the notes onto their steps and changes the form's
 * grab point. The player's terminology comes from the shared state g and matters only where a name
 * is made or compared.
 */
#include "lessons/intervals/interval_on_staff.h"

#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "common/state.h"
#include "lessons/intervals/interval_names.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

// Two notes on a staff as the naming reads them.
struct PairOnStaff {
    int steps;
    int lowerPitch;
    int upperPitch;
    // True when the upper note has no accidental of its own, even if the key signature alters its
    // letter; in a unison it then sounds like the lower note.
    bool upperPlain;
};
PairOnStaff ReadPair(frmTonquill& frm, int nLower, ControlArray<Note>& objLower, int nUpper,
                     ControlArray<Note>& objUpper, const tq::Clef& objClef, const Staff& objStaff,
                     std::optional<int> nKey) {
    frm.nGrabX = 0;
    frm.nGrabY = 0;
    // The distance is taken before the notes are snapped.
    const int steps = StepsBetween(objLower(nLower), objUpper(nUpper));
    const QString lowerLetter = LetterFromNote(frm, nLower, objLower, objClef, objStaff);
    const QString upperLetter = LetterFromNote(frm, nUpper, objUpper, objClef, objStaff);
    const Note& lower = objLower(nLower);
    const Note& upper = objUpper(nUpper);
    // F up to B with no key gives 3 steps and pitches 6 and 12, six semitones, so "A4" in
    // terminology 2. With nKey -1 the plain B is read as B flat, pitch 11, and the name becomes
    // "P4".
    return {steps, PitchOfLetterOnNote(lower, lowerLetter, nKey), PitchOfLetterOnNote(upper, upperLetter, nKey),
            upper.AccidentalName == 0};
}

}  // namespace

QString IntervalNameOnStaff(frmTonquill& frm, int nLower, ControlArray<Note>& objLower, int nUpper,
                            ControlArray<Note>& objUpper, const tq::Clef& objClef, const Staff& objStaff,
                            std::optional<int> nKey) {
    const PairOnStaff p = ReadPair(frm, nLower, objLower, nUpper, objUpper, objClef, objStaff, nKey);
    return IntervalNameOfPitches(p.steps, p.lowerPitch, p.upperPitch, p.upperPlain, g.nIntervalTerm);
}

int IntervalQualityOnStaff(frmTonquill& frm, int nLower, ControlArray<Note>& objLower, int nUpper,
                           ControlArray<Note>& objUpper, const tq::Clef& objClef, const Staff& objStaff,
                           std::optional<int> nKey) {
    const PairOnStaff p = ReadPair(frm, nLower, objLower, nUpper, objUpper, objClef, objStaff, nKey);
    return QualityOfPitches(p.steps, p.lowerPitch, p.upperPitch, p.upperPlain);
}

bool CheckIntervalName(frmTonquill& frm, int nLower, ControlArray<Note>& objLower, int nUpper,
                       ControlArray<Note>& objUpper, const tq::Clef& objClef, const Staff& objStaff,
                       const QString& sAnswer, std::optional<int> nKey) {
    return IntervalNameOnStaff(frm, nLower, objLower, nUpper, objUpper, objClef, objStaff, nKey) == sAnswer;
}

bool AnswerNamesInterval(frmTonquill& frm, int nLower, ControlArray<Note>& objLower, int nUpper,
                         ControlArray<Note>& objUpper, const tq::Clef& objClef, const Staff& objStaff,
                         const QString& sAnswer, std::optional<int> nKey) {
    // Reads the pair itself because the verdict needs both pitches, which a finished name no
    // longer holds.
    const PairOnStaff p = ReadPair(frm, nLower, objLower, nUpper, objUpper, objClef, objStaff, nKey);
    return AnswerNamesPitches(p.steps, p.lowerPitch, p.upperPitch, p.upperPlain, g.nIntervalTerm, sAnswer);
}

bool TileOnAnswerLine(const Label& tile, const Line& line) {
    // The left edges must be exactly equal, while the height has some play: for a line at Y1 =
    // 3000 the foot of the tile may lie from 2985 up to, but not including, 3015.
    return tile.Left == line.X1 && 30 * Int(line.Y1 / 30) == 30 * Int((tile.Top + tile.Height + 15) / 30);
}

}  // namespace tq
