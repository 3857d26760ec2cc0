#include "lessons/scales/chromatic_scale_check.h"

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

struct ScaleNote {
    int index;
    int place;  // RhythmicOffset / noteValue, to the nearest whole number
};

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

    // The pitches count from the tonic of the item's key, its letter with
    // the key's sign, whatever the first note sounds.
    const int tonic = key.GetBassNote();
    const int e = PitchOfLetter(tonic, KeySignatureAccidental(tonic, key.KeyScale));

    std::vector<ScaleNote> notes;
    const QString tag = QString::number(v);
    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(i) || objNote(i).Tag.v() != tag) continue;
        const tq::Note& n = objNote(i);
        const int value = n.noteValue();
        notes.push_back({i, value > 0 ? RoundHalfEven(double(n.RhythmicOffset) / value) : 0});
    }

    bool right = true;
    for (const ScaleNote& sn : notes) {
        tq::Note& note = objNote(sn.index);
        MarkItem(note, true, QString());
        const int k = sn.place;
        if (withSignature && !harmonic) right = false;
        const int g = withSignature && harmonic ? PitchAtStep(frm, sn.index, objNote, objClef, staff, key.KeyScale)
                                                : PitchAtStep(frm, sn.index, objNote, objClef, staff);
        const int wanted = k <= kTopOfScale ? Mod(e + k - 2, 12) + 1 : Mod(24 - k + e, 12) + 1;
        if (g != wanted) {
            note.ToolTipText = kIncorrectChromaticPitch;
            right = false;
        }
        if (right && k >= 2) {
            const int own = note.AccidentalName;
            auto finding = [&](const QString& text) {
                note.ToolTipText = text;
                right = false;
            };
            for (const ScaleNote& sp : notes) {
                if (sp.place != k - 1) continue;
                const tq::Note& p = objNote(sp.index);
                const int before = p.AccidentalName;
                if (p.Top == note.Top) {
                    if (harmonic && TonicOrDominantPlace(k)) finding(kTonicDominant);
                    if (before == accDoubleFlat && own == accFlat) finding(kIncorrectChromaticAccidental);
                    if (before == accDoubleSharp && own == accSharp) finding(kIncorrectChromaticAccidental);
                    if (own == accNone && k != kTopOfScale + 1) finding(kIncorrectChromaticAccidental);
                    for (const ScaleNote& sq : notes)
                        if (k >= 3 && sq.place == k - 2 && objNote(sq.index).Top == note.Top) finding(kThreeLetters);
                }
                if (!harmonic && k != kTopOfScale && k != kChromaticNotes) {
                    if (own == before && own != accNone && own != accNatural) finding(kIncorrectChromaticAccidental);
                    if ((k <= kTopOfScale && own == accFlat && before == accNone) ||
                        (k > kTopOfScale && own == accSharp && before == accNone))
                        finding(kIncorrectChromaticAccidental);
                }
            }
        }
        if (right && (k == 1 || k == kTopOfScale || k == kChromaticNotes) &&
            LetterIndexAtStep(frm, sn.index, objNote, objClef, staff) != tonic) {
            note.ToolTipText = kIncorrectChromaticNote;
            right = false;
        }
        if (!right) MarkItem(note, false, note.ToolTipText.v().isEmpty() ? kIncorrectScale : note.ToolTipText.v());
    }
    if (!right) return false;
    if (static_cast<int>(notes.size()) != kChromaticNotes) return false;
    frm.ExerciseScore += withSignature ? kPointsWithSignature : kPointsWithAccidentals;
    return true;
}

}  // namespace tq
