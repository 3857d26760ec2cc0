// The checkers of lessons 73 and 76.
#include <array>
#include <set>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/scales/key_signature_check.h"
#include "lessons/sevenths/dom7_check.h"
#include "lessons/sevenths/write_dom7th.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/chords_differ.h"
#include "shell/frm_tonquill.h"
#include "theory/pitch.h"

namespace tq {

namespace {

constexpr double kChordScore = 25.0;
constexpr int kSeventhPositionCount = 4;
constexpr int kChordGroup = 4;   // the four bars hold one group of arrangements
// The signature stands 400 twips further left than on a staff of its own,
// and a step lower.
constexpr int kSignatureOffsetX = -400;
constexpr int kSignatureOffsetY = 1;
constexpr int kSecondKeyColumn = 4;

const QString kWrongSeventhKeySignature = QStringLiteral("Incorrect Key Signature.");
const QString kIncorrectChord = QStringLiteral("Incorrect Chord.");
const QString kIncorrectDominant = QStringLiteral("Incorrect Dominant 7th.");
const QString kIncorrectKeyOrDominant = QStringLiteral("Incorrect Key or Dominant 7th.");
const QString kMissingKey = QStringLiteral("Missing Key");

bool Minor(const MusicKey& key) { return key.ScaleMode != 0; }

// The position a bar label names; a label naming none keeps the previous.
int PositionOfCaption(const QString& caption, int previous) {
    static const std::array<const char*, kSeventhPositionCount> kWords = {"root", "1st", "2nd", "3rd"};
    for (int p = 0; p < kSeventhPositionCount; ++p)
        if (caption.contains(QLatin1String(kWords[static_cast<size_t>(p)]), Qt::CaseInsensitive)) return p;
    return previous;
}

// The lowest note of a bar: of its notes in use, the one of the largest
// Top, the first of equal ones; 0 when the bar has none.
int LowestNote(const ControlArray<Note>& NoteSymbol, int c) {
    const QString tag = QString::number(c);
    int lowest = 0;
    for (int i : InUseIndexes(NoteSymbol, kNoteColumn)) {
        if (!NoteSymbol.IsLoaded(i) || NoteSymbol(i).Tag.v() != tag) continue;
        if (lowest == 0 || NoteSymbol(i).Top > NoteSymbol(lowest).Top) lowest = i;
    }
    return lowest;
}

// Whether the bar's lowest note is the letter the instruction names after
// "using ", without an accidental.
bool LowestNoteAsked(frmTonquill& frm, const QString& instruction, ControlArray<Note>& NoteSymbol,
                     const ControlArray<tq::Clef>& ClefSymbol, const ControlArray<Staff>& StaffLines, int c) {
    const int lowest = LowestNote(NoteSymbol, c);
    if (lowest == 0 || !ClefSymbol.IsLoaded(1) || NoteSymbol(lowest).AccidentalName != accNone) return false;
    const int letter = LetterIndexAtStep(frm, lowest, NoteSymbol, ClefSymbol(1), StaffLines(c));
    return letter != 0 && instruction.contains("using " + LetterName(letter), Qt::CaseInsensitive);
}

}  // namespace

void CalculateWriteDom7thInversions(frmTonquill& frm, ControlArray<Note>& NoteSymbol,
                                    ControlArray<MusicKey>& ChordSymbol, ControlArray<Staff>& StaffLines,
                                    ControlArray<tq::Clef>& ClefSymbol, ControlArray<Accidental>& KeySign) {
    BeginGrading(frm);
    if (!ChordSymbol.IsLoaded(1) || !ClefSymbol.IsLoaded(1)) {
        FinishGrading(frm);
        return;
    }
    MusicKey& key = ChordSymbol(1);
    MarkItem(key, true, QString());
    std::vector<Accidental*> signs;
    for (int i : InUseIndexes(KeySign, kKeySignColumn))
        if (KeySign.IsLoaded(i)) signs.push_back(&KeySign(i));
    for (Accidental* sign : signs) MarkItem(*sign, true, QString());

    if (!CheckKeySignature(frm, 2, key, StaffLines, KeySign, ClefSymbol(1), kSignatureOffsetX, kSignatureOffsetY)) {
        for (Accidental* sign : signs) MarkItem(*sign, false, kWrongSeventhKeySignature);
        MarkItem(key, false, kWrongSeventhKeySignature);
        FinishGrading(frm);
        return;
    }

    std::set<int> repeats;
    for (int c = 2; c <= StaffLines.UBound(); ++c) {
        DescribeDominantOf(key);
        bool right = false;
        if (!repeats.count(c)) {
            // Any of the four positions; a wrong chord keeps the last
            // position's marks.
            for (int p = 0; p < kSeventhPositionCount && !right; ++p)
                right = CheckDom7th(frm, c, NoteSymbol, ClefSymbol, StaffLines, key, p, key.KeyScale.v());
            int repeat = 0;
            if (right && !CheckChordsDiffer(c, NoteSymbol, kChordGroup, repeat)) {
                right = false;
                if (repeat) repeats.insert(repeat);
            }
        }
        if (right) {
            frm.ExerciseScore += kChordScore;
        } else {
            MarkItem(key, false, kIncorrectChord);
        }
    }
    FinishGrading(frm);
}

void CalculateWriteDom7thOnLowestNote(frmTonquill& frm, ControlArray<Note>& NoteSymbol,
                                      ControlArray<MusicKey>& ChordSymbol, ControlArray<MusicKey>& ChordRoman,
                                      ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                                      ControlArray<Label>& lblAs, ControlArray<Line>& LineBase,
                                      ControlArray<Line>& lnLeger) {
    BeginGrading(frm);
    const QString instruction = (*frm.lblLessonName)->toPlainText();
    const bool minorAsked = instruction.contains(QLatin1String("minor"), Qt::CaseInsensitive);
    const bool twoKeys = instruction.contains(QLatin1String("two keys"), Qt::CaseInsensitive);

    // Every note starts wrong; a chord that passes its check turns black.
    for (int i : InUseIndexes(NoteSymbol, kNoteColumn))
        if (NoteSymbol.IsLoaded(i)) MarkItem(NoteSymbol(i), false, kIncorrectDominant);
    // The labels and the tiles are judged afresh.
    for (int i : InUseIndexes(ChordSymbol, kKeyNameColumn))
        if (ChordSymbol.IsLoaded(i)) MarkItem(ChordSymbol(i), true, QString());
    for (int i : InUseIndexes(ChordRoman, kSecondKeyColumn))
        if (ChordRoman.IsLoaded(i)) MarkItem(ChordRoman(i), true, QString());

    int position = 0;
    for (int c = 2; c <= StaffLines.UBound(); ++c) {
        const int b = c - 1;
        if (!lblAs.IsLoaded(b)) continue;
        Label& label = lblAs(b);
        MarkItem(label, true, QString());
        position = PositionOfCaption(label.Caption, position);

        // One key a line: a further tile earns nothing.
        const std::vector<int> firsts = TilesOn(ChordSymbol, kKeyNameColumn, LineBase, b);
        const std::vector<int> seconds = twoKeys ? TilesOn(ChordRoman, kSecondKeyColumn, lnLeger, b) : std::vector<int>{};
        for (size_t k = 1; k < firsts.size(); ++k) MarkItem(ChordSymbol(firsts[k]), false, kIncorrectKeyOrDominant);
        for (size_t k = 1; k < seconds.size(); ++k) MarkItem(ChordRoman(seconds[k]), false, kIncorrectKeyOrDominant);
        if (firsts.empty()) MarkItem(label, false, kMissingKey);

        // The lowest note: the letter asked, unaltered.
        bool right = LowestNoteAsked(frm, instruction, NoteSymbol, ClefSymbol, StaffLines, c);
        if (!right || firsts.empty()) continue;

        // The key: the mode asked, or with two keys the same chord's key in
        // the other mode on the second line (a major key's dominant seventh
        // is its tonic minor's, three flats more).
        MusicKey& key = ChordSymbol(firsts.front());
        key.ForcedKey = true;
        if (!twoKeys) {
            right = Minor(key) == minorAsked;
        } else if (seconds.empty()) {
            right = false;
        } else {
            MusicKey& other = ChordRoman(seconds.front());
            other.ForcedKey = true;
            const int expected = Minor(key) ? key.KeyScale + 3 : key.KeyScale - 3;
            right = Minor(other) != Minor(key) && other.KeyScale == expected && ForcedAccidentalHolds(other);
        }
        if (!right) {
            MarkItem(key, false, kIncorrectKeyOrDominant);
            continue;
        }
        DescribeDominantOf(key);
        right = CheckDom7th(frm, c, NoteSymbol, ClefSymbol, StaffLines, key, position);
        if (right) frm.ExerciseScore += kChordScore;
    }
    FinishGrading(frm);
}

}  // namespace tq
