#include "lessons/scales/chromatic_scale_check.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"
#include "theory/key_signature.h"
#include "theory/pitch.h"

namespace tq {

namespace {

const QString kIncorrectChromaticPitch = QStringLiteral("Incorrect pitch or missing accidental.");
const QString kTonicDominant = QStringLiteral("Incorrect Tonic Dominant placement.");
const QString kIncorrectChromaticAccidental = QStringLiteral("Incorrect accidental.");
const QString kThreeLetters = QStringLiteral("Three notes with same letter name.");
const QString kIncorrectChromaticNote = QStringLiteral("Incorrect note.");

constexpr int kChromaticNotes = 25;
constexpr int kTopOfScale = 13;  // the top of the scale
constexpr double kPointsWithSignature = 21.4;
constexpr double kPointsWithAccidentals = 29.4;

// Places where a harmonic scale's tonic or dominant would share its letter
// with the note before.
bool TonicOrDominantPlace(int k) {
    switch (k) {
        case 2: case 8: case 9: case 13: case 14: case 18: case 19: case 25:
            return true;
        default:
            return false;
    }
}

// The places of a harmonic scale's dominant and tonic themselves (8 and 13
// going up, 18 and 25 coming down): where one shares its letter with the note
// before, the note before is the one misspelt (a raised fourth written as a
// lowered fifth, a seventh as a lowered tonic), and it takes the mark.
bool TonicOrDominantItself(int k) { return k == 8 || k == kTopOfScale || k == 18 || k == kChromaticNotes; }

struct ScaleNote {
    int index;
    int place;  // RhythmicOffset / noteValue, to the nearest whole number
};

// How the melodic rules read a note's sign. A melodic scale rises by raised
// notes and falls by lowered ones: read as written (sharps up, flats down,
// whatever the key), or against the major key the scale is named by, whose
// own sharps or flats are its plain notes (in G the leading note F sharp is
// plain, E sharp a raised sixth; in B flat, B natural is the raised tonic).
enum class SignReading { Written, InKey };

// What the rules find in an item's notes, note by note, before anything is
// marked: each note's reason, and the first note from which on every note
// is wrong (the count when none).
struct ChromaticVerdict {
    std::vector<QString> reasons;
    size_t firstFault = 0;
    bool right = true;
};

// How far a note's own sign moves it from the note the major key `key`
// gives its letter: 1 raised, -1 lowered, 0 the key's own note.
int InKeyShift(frmTonquill& frm, int index, ControlArray<tq::Note>& objNote, const tq::Clef& objClef,
               const Staff& staff, int key) {
    const int letter = LetterIndexAtStep(frm, index, objNote, objClef, staff);
    return PitchChangeOf(objNote(index).AccidentalName) - PitchChangeOf(KeySignatureAccidental(letter, key));
}

ChromaticVerdict JudgeChromaticNotes(frmTonquill& frm, const std::vector<ScaleNote>& notes,
                                     ControlArray<tq::Note>& objNote, const tq::Clef& objClef, const Staff& staff,
                                     const MusicKey& key, bool harmonic, bool withSignature, SignReading reading) {
    const int tonic = key.GetBassNote();
    // The pitches count from the tonic of the item's key, its letter with
    // the key's sign, whatever the first note sounds.
    const int e = PitchOfLetter(tonic, KeySignatureAccidental(tonic, key.KeyScale));
    ChromaticVerdict v;
    v.reasons.assign(notes.size(), QString());
    v.firstFault = notes.size();
    for (size_t n = 0; n < notes.size(); ++n) {
        const ScaleNote& sn = notes[n];
        const tq::Note& note = objNote(sn.index);
        QString& reason = v.reasons[n];
        const int k = sn.place;
        if (withSignature && !harmonic) v.right = false;
        const int g = withSignature && harmonic ? PitchAtStep(frm, sn.index, objNote, objClef, staff, key.KeyScale)
                                                : PitchAtStep(frm, sn.index, objNote, objClef, staff);
        const int wanted = k <= kTopOfScale ? Mod(e + k - 2, 12) + 1 : Mod(24 - k + e, 12) + 1;
        if (g != wanted) {
            reason = kIncorrectChromaticPitch;
            v.right = false;
        }
        if (v.right && k >= 2) {
            const int own = note.AccidentalName;
            auto finding = [&](const QString& text) {
                reason = text;
                v.right = false;
            };
            for (size_t m = 0; m < notes.size(); ++m) {
                const ScaleNote& sp = notes[m];
                if (sp.place != k - 1) continue;
                const tq::Note& p = objNote(sp.index);
                const int before = p.AccidentalName;
                if (p.Top == note.Top) {
                    if (harmonic && TonicOrDominantItself(k) && m < n) {
                        v.reasons[m] = kTonicDominant;
                        v.right = false;
                        v.firstFault = std::min(v.firstFault, m);
                    } else if (harmonic && TonicOrDominantPlace(k)) {
                        finding(kTonicDominant);
                    }
                    // A note on the letter before needs its own sign. After a
                    // double sign the single sign (B double flat, B flat) and
                    // the older natural and sign (B natural-flat) are both
                    // right: the pitch rule above reads them alike.
                    if (own == accNone && k != kTopOfScale + 1) finding(kIncorrectChromaticAccidental);
                    for (const ScaleNote& sq : notes)
                        if (k >= 3 && sq.place == k - 2 && objNote(sq.index).Top == note.Top) finding(kThreeLetters);
                }
                if (!harmonic && k != kTopOfScale && k != kChromaticNotes) {
                    // Two raised or two lowered notes running, a lowered
                    // note going up or a raised one coming down after a
                    // plain note.
                    if (reading == SignReading::Written) {
                        if (own == before && own != accNone && own != accNatural) finding(kIncorrectChromaticAccidental);
                        if ((k <= kTopOfScale && own == accFlat && before == accNone) ||
                            (k > kTopOfScale && own == accSharp && before == accNone))
                            finding(kIncorrectChromaticAccidental);
                    } else {
                        const int here = InKeyShift(frm, sn.index, objNote, objClef, staff, key.KeyScale);
                        const int there = InKeyShift(frm, sp.index, objNote, objClef, staff, key.KeyScale);
                        if (here == there && here != 0) finding(kIncorrectChromaticAccidental);
                        if ((k <= kTopOfScale && here < 0 && there == 0) || (k > kTopOfScale && here > 0 && there == 0))
                            finding(kIncorrectChromaticAccidental);
                    }
                }
            }
        }
        if (v.right && (k == 1 || k == kTopOfScale || k == kChromaticNotes) &&
            LetterIndexAtStep(frm, sn.index, objNote, objClef, staff) != tonic) {
            reason = kIncorrectChromaticNote;
            v.right = false;
        }
        if (!v.right && v.firstFault == notes.size()) v.firstFault = n;
    }
    return v;
}

}  // namespace

bool CheckChromaticScale(frmTonquill& frm, int nStaffIndex, ControlArray<MusicKey>& objKey,
                         const ControlArray<Staff>& objStaff, ControlArray<tq::Note>& objNote,
                         const tq::Clef& objClef, const ScaleCheckOptions& options) {
    const int v = nStaffIndex;
    if (!objKey.IsLoaded(v) || !objStaff.IsLoaded(v)) return false;
    const Staff& staff = objStaff(v);
    const MusicKey& key = objKey(v);
    const bool harmonic = options.objCaption && options.objCaption->IsLoaded(v) &&
                          (*options.objCaption)(v).Caption.v().contains(QStringLiteral("harmonic"), Qt::CaseInsensitive);
    const bool withSignature = options.objAs && options.objAs->IsLoaded(v) && (*options.objAs)(v).Visible;

    std::vector<ScaleNote> notes;
    const QString tag = QString::number(v);
    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(i) || objNote(i).Tag.v() != tag) continue;
        const tq::Note& n = objNote(i);
        const int value = n.noteValue();
        notes.push_back({i, value > 0 ? RoundHalfEven(double(n.RhythmicOffset) / value) : 0});
    }

    // A melodic scale may be spelled either way; it is judged by the
    // reading that finds its first fault latest, as written where both
    // agree.
    ChromaticVerdict verdict =
        JudgeChromaticNotes(frm, notes, objNote, objClef, staff, key, harmonic, withSignature, SignReading::Written);
    if (!harmonic && !verdict.right) {
        ChromaticVerdict inKey =
            JudgeChromaticNotes(frm, notes, objNote, objClef, staff, key, harmonic, withSignature, SignReading::InKey);
        if (inKey.firstFault > verdict.firstFault) verdict = std::move(inKey);
    }
    for (size_t n = 0; n < notes.size(); ++n) {
        tq::Note& note = objNote(notes[n].index);
        if (n < verdict.firstFault)
            MarkItem(note, true, QString());
        else
            MarkItem(note, false, verdict.reasons[n].isEmpty() ? kIncorrectScale : verdict.reasons[n]);
    }
    if (!verdict.right) return false;
    if (static_cast<int>(notes.size()) != kChromaticNotes) return false;
    frm.ExerciseScore += withSignature ? kPointsWithSignature : kPointsWithAccidentals;
    return true;
}

}  // namespace tq
