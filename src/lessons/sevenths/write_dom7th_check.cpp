// The checkers of lessons 73 and 76.
#include <array>
#include <optional>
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
#include "theory/chord_spelling.h"
#include "theory/keys.h"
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

// The letter (1..7) of the bar's lowest note when it is the letter the
// instruction names after "using ", without an accidental; else 0.
int LowestNoteAsked(frmTonquill& frm, const QString& instruction, ControlArray<Note>& NoteSymbol,
                     const ControlArray<tq::Clef>& ClefSymbol, const ControlArray<Staff>& StaffLines, int c) {
    const int lowest = LowestNote(NoteSymbol, c);
    if (lowest == 0 || !ClefSymbol.IsLoaded(1) || NoteSymbol(lowest).AccidentalName != accNone) return 0;
    const int letter = LetterIndexAtStep(frm, lowest, NoteSymbol, ClefSymbol(1), StaffLines(c));
    return letter != 0 && instruction.contains("using " + LetterName(letter), Qt::CaseInsensitive) ? letter : 0;
}

// The major key whose dominant seventh has `letter`, unaltered, as its
// member in `position` (0 root .. 3 seventh): the chord a bar asks for. A
// major key's dominant takes its signature's signs and no other.
std::optional<int> MajorKeyWithNaturalMember(int letter, int position) {
    for (int key = -7; key <= 7; ++key) {
        const int root = LetterAbove(TonicLetterOfMajor(key), 4);
        if (LetterAbove(root, 2 * position) == letter && SignatureAccidental(letter, key) == accNone) return key;
    }
    return std::nullopt;
}

// Whether a key tile names a key of the chord of the major key `major`:
// that key, or its tonic minor three flats more, with the mark on its
// letter its tonic's.
bool NamesKeyOf(MusicKey& tile, int major) {
    DescribeDominantOf(tile);
    tile.ForcedKey = true;
    return tile.KeyScale == (Minor(tile) ? major - 3 : major) && ForcedAccidentalHolds(tile);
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

    MusicKey expected;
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

        // The lowest note: the letter asked, unaltered. It settles the
        // chord, so that the notes and each key are judged on their own.
        const int letter = LowestNoteAsked(frm, instruction, NoteSymbol, ClefSymbol, StaffLines, c);
        const std::optional<int> major = letter ? MajorKeyWithNaturalMember(letter, position) : std::nullopt;
        if (!major) continue;
        expected.KeyScale = *major;
        expected.ScaleMode = 0;
        DescribeDominantOf(expected);
        bool right = CheckDom7th(frm, c, NoteSymbol, ClefSymbol, StaffLines, expected, position);

        // The key: the mode asked; with two keys, the chord's key in each
        // mode, one a line (a major key's dominant seventh is its tonic
        // minor's, three flats more).
        if (firsts.empty()) continue;
        MusicKey& first = ChordSymbol(firsts.front());
        const bool firstRight = NamesKeyOf(first, *major) && (twoKeys || Minor(first) == minorAsked);
        if (!firstRight) MarkItem(first, false, kIncorrectKeyOrDominant);
        bool secondRight = true;
        if (twoKeys) {
            if (seconds.empty()) {
                secondRight = false;
                MarkItem(label, false, kMissingKey);
            } else {
                MusicKey& second = ChordRoman(seconds.front());
                secondRight = NamesKeyOf(second, *major) && Minor(second) != Minor(first);
                if (!secondRight) MarkItem(second, false, kIncorrectKeyOrDominant);
            }
        }
        right = right && firstRight && secondRight;
        if (right) frm.ExerciseScore += kChordScore;
    }
    FinishGrading(frm);
}

}  // namespace tq
