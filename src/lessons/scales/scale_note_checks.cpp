#include "lessons/scales/scale_note_checks.h"

#include <vector>

#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/lesson_set.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/scales/scale_marks_check.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"
#include "theory/accidentals.h"
#include "theory/pitch.h"

namespace tq {

namespace {

const QString kIncorrectScaleNote = QStringLiteral("Incorrect note.");
const QString kIncorrectStem = QStringLiteral("Incorrect Stem Direction.");
const QString kIncorrectValue = QStringLiteral("Incorrect Note Value.");
const QString kIncorrectDegree = QStringLiteral("Incorrect or Missing Degree.");
const QString kIncorrectSemitone = QStringLiteral("Incorrect Semitone.");

// What the notes of a right item earn, by lesson: each flag's points when it
// stays True, and the pitch points with the key signature and without it.
struct ScaleScores {
    LessonSet lessons;
    double stem = 0, value = 0, degree = 0, slur = 0;
    double pitchWithSignature = 0, pitchWithAccidentals = 0;
};

const std::vector<ScaleScores>& OneDirectionScores() {
    static const std::vector<ScaleScores> kRows = {
        {LessonSet::Of({17}), 1.3, 1.4, 2.0, 2.0, 4.0, 8.0},
        {LessonSet::Of({20, 30, 34}), 0, 0, 0, 0, 10.7, 14.7},
    };
    return kRows;
}

const std::vector<ScaleScores>& BothDirectionsScores() {
    static const std::vector<ScaleScores> kRows = {
        {LessonSet::Of({18}), 2.6, 2.8, 4.0, 4.0, 8.0, 16.0},
        {LessonSet::Of({19}), 2.6, 2.8, 0, 4.0, 12.0, 20.0},
        {LessonSet::Of({24}), 0, 0, 4.0, 0, 17.4, 25.4},
        {LessonSet::Of({27, 31, 32, 33}), 0, 0, 0, 0, 21.4, 29.4},
        {LessonSet::Of({21, 22, 25, 26, 28, 29}), 0, 0, 0, 4.0, 17.4, 25.4},
    };
    return kRows;
}

ScaleScores ScoresFor(const std::vector<ScaleScores>& rows, int lesson) {
    for (const ScaleScores& row : rows)
        if (row.lessons.Has(lesson)) return row;
    return {};
}

// Lessons whose scale runs from the key's RomanNumber, not its tonic.
const LessonSet kFromDegreeOneWay = LessonSet::Of({30, 34});
const LessonSet kFromDegreeBothWays = LessonSet::Of({22, 28, 32});
// Lessons whose one-direction scale always rises.
const LessonSet kAlwaysRising = LessonSet::Of({30, 34});
// Lessons whose both-direction scratch key takes the item's mode.
const LessonSet kModeCopied = LessonSet::Ranges({{24, 29}, {31, 33}});

// The indexes of the notes on staff v: in use, loaded, tagged with the
// staff's index; in element order.
std::vector<int> ScaleNotesOfStaff(const ControlArray<tq::Note>& objNote, int v) {
    std::vector<int> notes;
    const QString tag = QString::number(v);
    for (int i : InUseIndexes(objNote, kNoteColumn))
        if (objNote.IsLoaded(i) && objNote(i).Tag.v() == tag) notes.push_back(i);
    return notes;
}

bool SixthOrSeventh(int d) { return d == 6 || d == 7; }

// The place of a note in its scale: its end over its own duration.
double CheckedPlaceOf(const tq::Note& note) {
    const int value = note.noteValue();
    return value > 0 ? double(note.RhythmicOffset) / value : 0;
}

// Whether `own`, written on a melodic minor's sixth or seventh coming down,
// fails to bring back the note raised to `raised` on the way up: a natural
// after a sharp, a flat after a natural, and after a double sharp the sharp
// alone or the older natural-sharp.
bool CancelMismatch(int raised, int own) {
    const int read = SignReadAfter(raised, own);
    return (raised == accDoubleSharp && read != accSharp) || (raised == accSharp && read != accNatural) ||
           (raised == accNatural && read != accFlat);
}

// Whether the note's accidental is wrong for its degree, with the key
// signature written (sigMode) or with accidentals only. own: the note's own
// sign; exp: what the scale gives its letter; eff: what it sounds with the
// signature; k its place, d its degree; mel: the melodic minor's rules.
// Every note sounds its degree on its own, on the way down too: a harmonic
// minor's leading note keeps its raised sign, and a note never leans on a
// sign written on the way up.
bool AccidentalFault(bool sigMode, bool bothWays, bool mel, double k, int d, int own, int exp, int eff) {
    const bool cancelMismatch = CancelMismatch(exp, own);
    if (sigMode) {
        const bool examined = eff != exp || (bothWays && k > 8 && own != accNone);
        if (!examined) return false;
        if (!mel) return eff != exp;
        if (!(k > 11 && own == accNone) && (!SixthOrSeventh(d) || cancelMismatch || k < 9)) return true;
        return k > 11 && own == accNone && SixthOrSeventh(d);
    }
    // The melodic minor's sixth and seventh coming down carry the sign
    // that cancels the raised one.
    if (mel && k > 8 && SixthOrSeventh(d)) return cancelMismatch;
    // With no signature a plain note sounds natural, which is what a
    // cancelled sign of the key asks; on every degree, the leading note
    // too, anything else than the scale's sign is wrong.
    return own != exp && !(exp == accNatural && own == accNone);
}

// One scale's check; bothWays: 15 notes up and down, else 8 in one
// direction.
bool CheckScale(frmTonquill& frm, int v, ControlArray<MusicKey>& objKey, const ControlArray<Staff>& objStaff,
                ControlArray<tq::Note>& objNote, const tq::Clef& objClef, const ScaleCheckOptions& o,
                bool bothWays) {
    if (!objKey.IsLoaded(v) || !objStaff.IsLoaded(v)) return false;
    const int lesson = g.nLesson;
    const MusicKey& key = objKey(v);
    const Staff& staff = objStaff(v);
    const QString instruction = InstructionText(frm);
    const bool sigMode = instruction.contains(QStringLiteral("correct"), Qt::CaseInsensitive);
    const bool rising =
        kAlwaysRising.Has(lesson) || instruction.contains(QStringLiteral("ascending"), Qt::CaseInsensitive);
    const QString caption =
        o.objCaption && o.objCaption->IsLoaded(v) ? (*o.objCaption)(v).Caption.v() : QString();
    const bool mel = caption.contains(QStringLiteral("melodic"), Qt::CaseInsensitive);
    int form = kMajorForm;
    if (bothWays) {
        if (mel) form = kMelodicMinorForm;
        if (caption.contains(QStringLiteral("harmonic"), Qt::CaseInsensitive)) form = kHarmonicMinorForm;
    }
    const bool fromDegree = (bothWays ? kFromDegreeBothWays : kFromDegreeOneWay).Has(lesson);

    // The key whose degrees the notes are read on, gone with the call.
    MusicKey scratch;
    scratch.CopyFrom(objKey(0));
    scratch.Visible = false;
    scratch.KeyScale = key.KeyScale.v();
    scratch.ChordRaisedNotes = key.ChordRaisedNotes.v();
    if (!bothWays || kModeCopied.Has(lesson)) scratch.ScaleMode = key.ScaleMode.v();
    if (form != kMajorForm) scratch.ScaleMode = 1;

    bool pitch = true, stem = true, value = true, degree = true, slur = true;
    int notes = 0;
    for (int index : ScaleNotesOfStaff(objNote, v)) {
        tq::Note* note = &objNote(index);
        ++notes;
        MarkItem(*note, true, QString());
        const double k = CheckedPlaceOf(*note);
        const int kr = RoundHalfEven(k);
        int d = 0;
        if (bothWays)
            d = kr <= 8 ? Mod(kr - 1, 7) + 1 : Mod(15 - kr, 7) + 1;
        else
            d = rising ? Mod(kr - 1, 7) + 1 : Mod(8 - kr, 7) + 1;
        if (fromDegree) d = Mod(d + key.RomanNumber - 2, 7) + 1;
        scratch.RomanNumber = d;

        const int step = NoteMouseMove(frm, index, 0, 0, objNote, staff);
        const int letter = scratch.GetBassNote();
        if (LetterName(letter) != AdjustNoteToStaff(frm, objClef, step, staff)) {
            pitch = false;
        } else {
            const int own = note->AccidentalName;
            const int exp = key.GetNoteAccidental(letter);
            const int eff = EffectiveAccidental(own, letter, key.KeyScale);
            if (AccidentalFault(sigMode, bothWays, mel, k, d, own, exp, eff)) pitch = false;
            if (o.noteValueCode) {
                const int c = *o.noteValueCode;
                // On the middle line itself either stem is right.
                if (c != 0 && ((note->StemDirection == 0 && step < kMiddleLineStep) ||
                               (note->StemDirection == -1 && step > kMiddleLineStep)))
                    stem = false;
                if (note->Note != c) value = false;
            }
            if (o.objRoman && degree) degree = CheckDegreeLabel(frm, v, d, *note, *o.objRoman);
            // The slurs of the notes after a faulty one are still looked
            // at, so that a right slur never stays marked wrong.
            if (o.objSlur) slur = CheckSemitoneSlur(frm, v, d, *note, *o.objSlur, form) && slur;
        }
        if (pitch && stem && value && degree && slur) continue;
        QString reason = !pitch ? kIncorrectScaleNote : !stem ? kIncorrectStem : !value ? kIncorrectValue : QString();
        if (!degree) reason = kIncorrectDegree;
        if (!slur) reason = kIncorrectSemitone;
        MarkItem(*note, false, reason);
    }

    if (notes != (bothWays ? 15 : 8)) return false;
    const ScaleScores s = ScoresFor(bothWays ? BothDirectionsScores() : OneDirectionScores(), lesson);
    if (stem) frm.ExerciseScore += s.stem;
    if (value) frm.ExerciseScore += s.value;
    if (degree) frm.ExerciseScore += s.degree;
    if (slur) frm.ExerciseScore += s.slur;
    if (pitch) frm.ExerciseScore += sigMode ? s.pitchWithSignature : s.pitchWithAccidentals;
    return pitch;
}

}  // namespace

bool CheckScaleOneDirection(frmTonquill& frm, int nStaffIndex, ControlArray<MusicKey>& objKey,
                            const ControlArray<Staff>& objStaff, ControlArray<tq::Note>& objNote,
                            const tq::Clef& objClef, const ScaleCheckOptions& options) {
    return CheckScale(frm, nStaffIndex, objKey, objStaff, objNote, objClef, options, false);
}

bool CheckScaleBothDirections(frmTonquill& frm, int nStaffIndex, ControlArray<MusicKey>& objKey,
                              const ControlArray<Staff>& objStaff, ControlArray<tq::Note>& objNote,
                              const tq::Clef& objClef, const ScaleCheckOptions& options) {
    return CheckScale(frm, nStaffIndex, objKey, objStaff, objNote, objClef, options, true);
}

}  // namespace tq
