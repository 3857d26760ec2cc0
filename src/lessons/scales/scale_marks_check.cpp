#include "lessons/scales/scale_marks_check.h"

#include <array>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "lessons/exercise_frame.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

constexpr double kLabelRightOfNote = 140;  // a label's Left from its note's Left
constexpr double kSlurRightOfHead = 55;    // a slur's Left from its note's head

// The degrees at which the semitone steps of each form start.
struct SemitoneRow {
    std::array<bool, 8> rising;   // by degree 1..7
    std::array<bool, 8> falling;
};
constexpr SemitoneRow Row(std::initializer_list<int> up, std::initializer_list<int> down) {
    SemitoneRow r{};
    for (int d : up) r.rising[static_cast<size_t>(d)] = true;
    for (int d : down) r.falling[static_cast<size_t>(d)] = true;
    return r;
}
constexpr SemitoneRow kMajorSemitones = Row({3, 7}, {4, 1});
constexpr SemitoneRow kMelodicSemitones = Row({2, 7}, {6, 3});
constexpr SemitoneRow kHarmonicSemitones = Row({2, 5, 7}, {1, 3, 6});

// The fewest marks a staff must carry, by what the instruction asks.
constexpr int kLabelsOneWay = 2;
constexpr int kLabelsBothWays = 5;

bool BothWays(const QString& instruction) {
    return instruction.contains(QStringLiteral("ascending and descending"), Qt::CaseInsensitive);
}

}  // namespace

QString InstructionText(const frmTonquill& frm) { return (*frm.lblLessonName)->toPlainText(); }

bool SemitoneStartsAt(int nForm, int nDegree, bool fRising) {
    if (nDegree < 1 || nDegree > 7) return false;
    const SemitoneRow& row = nForm == kMajorForm          ? kMajorSemitones
                             : nForm == kHarmonicMinorForm ? kHarmonicSemitones
                                                           : kMelodicSemitones;
    return (fRising ? row.rising : row.falling)[static_cast<size_t>(nDegree)];
}

bool CheckDegreeLabel(frmTonquill& frm, int nStaffIndex, int nDegree, const tq::Note& objNote,
                      const ControlArray<MusicKey>& objRoman) {
    bool right = nDegree != 5;
    int labels = 0;
    for (const MusicKey* label : OnStaff(objRoman, kRomanColumn, QString::number(nStaffIndex))) {
        ++labels;
        if (objNote.Left != label->Left - kLabelRightOfNote) continue;
        if (nDegree == 1 && label->RomanNumber == 1)
            right = true;
        else
            right = nDegree == 5 && label->RomanNumber == 5;
    }
    const bool bothWays = BothWays(InstructionText(frm));
    if ((labels < kLabelsBothWays && bothWays) || labels < kLabelsOneWay) right = false;
    return right;
}

bool CheckSemitoneSlur(frmTonquill& frm, int nStaffIndex, int nDegree, const tq::Note& objNote,
                       ControlArray<Phrase>& objSlur, int nForm) {
    const QString instruction = InstructionText(frm);
    const double place = objNote.noteValue() > 0 ? double(objNote.RhythmicOffset) / objNote.noteValue() : 0;
    const bool rising = instruction.contains(QStringLiteral("ascending"), Qt::CaseInsensitive) && place <= 7;
    bool right = true;
    int slurs = 0;
    for (Phrase* slur : OnStaff(objSlur, kPhraseColumn, QString::number(nStaffIndex))) {
        ++slurs;
        if (slur->Left != objNote.Left + PixelsToTwips(objNote.NoteLeft) + kSlurRightOfHead) continue;
        right = SemitoneStartsAt(nForm, nDegree, rising);
        // A slur on the stem's side would cross the stem.
        if (objNote.Note != 0 && slur->CurveDirection == objNote.StemDirection) right = false;
        // Only a slur that is right where it starts loses its red mark.
        if (right) MarkItem(*slur, true, QString());
    }
    const bool bothWays = BothWays(instruction);
    if ((slurs < 4 && bothWays && (nForm == kMajorForm || nForm == kMelodicMinorForm)) ||
        (slurs < 2 && nForm == kMajorForm) || (slurs < 6 && bothWays && nForm == kHarmonicMinorForm))
        right = false;
    return right;
}

}  // namespace tq
