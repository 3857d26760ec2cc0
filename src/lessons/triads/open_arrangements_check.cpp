// The checker of lesson 61: each item's key signature at its first bar,
// then every bar's four-part triad, then the repeated arrangements.
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "platform/numeric.h"
#include "lessons/exercise_frame.h"
#include "lessons/expected_chord.h"
#include "lessons/scales/key_signature_check.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/chords_differ.h"
#include "lessons/triads/open_arrangements.h"
#include "shell/frm_tonquill.h"
#include "theory/chord_spelling.h"

namespace tq {

namespace {

constexpr double kArrangementBarWeight = 16.6667;
constexpr int kArrangementRowStaves = 7;
constexpr int kBarsPerItem = 3;
constexpr int kMostArrangedNotes = 4;
// Where an item's first bar expects its signature: 400 twips further left
// than a staff with a clef, one row lower on the upper staff.
constexpr int kArrangementSignOffsetX = -400;
constexpr int kUpperSignOffsetY = 1;
constexpr int kLowerSignOffsetY = 0;
constexpr int kAlteredFifth = 16;  // the fifth's bit over a root-position bass
const QString kOpenIncorrectKeySignature = QStringLiteral("Incorrect Key Signature.");

int ArrangementItemOf(int b) { return (b - 2) / kBarsPerItem + 1; }

// Where a staff's bottom line stands among all the letters, C0 counting 0:
// E4 under the treble clef, G2 under the bass clef.
constexpr int kTrebleBottomLine = 4 * 7 + 2;
constexpr int kBassBottomLine = 2 * 7 + 4;

// The upper three of bar b's four notes when they stand in close position:
// no member of the triad on `root` is left out between two neighbours of
// them (E4 G4 C5 over any bass). Empty when they stand in open position
// (C4 G4 E5: an E and a C left out), and where a clef reads no letters.
std::vector<int> UpperVoicesInClosePosition(frmTonquill& frm, ControlArray<Note>& NoteSymbol,
                                            ControlArray<tq::Clef>& ClefSymbol, ControlArray<Staff>& StaffLines,
                                            const std::vector<int>& notes, int b, int root) {
    struct Voice {
        int note, letters;
    };
    std::vector<Voice> voices;
    for (int i : notes) {
        const QString tag = NoteSymbol(i).Tag;
        const int row = tag == QString::number(b) ? 1 : tag == QString::number(b + kArrangementRowStaves) ? 2 : 0;
        if (row == 0) continue;
        const tq::Clef& clef = ClefSymbol(row);
        if (clef.Clef != clefTreble && clef.Clef != clefBass) return {};
        const int staff = row == 1 ? b : b + kArrangementRowStaves;
        const int step = NoteMouseMove(frm, i, 0, 0, NoteSymbol, StaffLines(staff));
        voices.push_back({i, (clef.Clef == clefTreble ? kTrebleBottomLine : kBassBottomLine) + step});
    }
    if (voices.size() != static_cast<size_t>(kMostArrangedNotes)) return {};
    std::stable_sort(voices.begin(), voices.end(), [](const Voice& a, const Voice& c) { return a.letters < c.letters; });
    for (size_t v = 1; v + 1 < voices.size(); ++v)
        for (int between = voices[v].letters + 1; between < voices[v + 1].letters; ++between) {
            const int member = LettersBetween(root, between % 7 + 1);
            if (member == 0 || member == 2 || member == 4) return {};
        }
    return {voices[1].note, voices[2].note, voices[3].note};
}

// The heights of bar b's notes over both staves, lowest first.
std::vector<double> Heights(const ControlArray<Note>& NoteSymbol, const std::vector<int>& notes, int b) {
    std::vector<double> tops;
    for (int i : notes) {
        const QString tag = NoteSymbol(i).Tag;
        if (tag == QString::number(b) || tag == QString::number(b + kArrangementRowStaves)) tops.push_back(NoteSymbol(i).Top);
    }
    std::sort(tops.begin(), tops.end(), std::greater<>());
    return tops;
}

}  // namespace

void CalculateWriteOpenArrangements(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<Staff>& StaffLines,
                                    ControlArray<tq::Clef>& ClefSymbol, ControlArray<Label>& lblAs,
                                    ControlArray<Accidental>& KeySign, ControlArray<MusicKey>& ChordSymbol) {
    BeginGrading(frm);
    std::vector<int> signs;
    for (int s : InUseIndexes(KeySign, kKeySignColumn))
        if (KeySign.IsLoaded(s)) {
            signs.push_back(s);
            MarkItem(KeySign(s), true, QString());
        }
    // Every mark on a note is this grading's own, so a repeat's mark below
    // is never one an earlier Stop left.
    std::vector<int> notes;
    for (int i : InUseIndexes(NoteSymbol, kNoteColumn))
        if (NoteSymbol.IsLoaded(i)) {
            notes.push_back(i);
            MarkItem(NoteSymbol(i), true, QString());
        }
    if (!ClefSymbol.IsLoaded(1) || !ClefSymbol.IsLoaded(2)) {
        FinishGrading(frm);
        return;
    }

    bool usesSignature[3] = {false, false, false};
    std::set<int> repeats;  // later bars equal to an earlier right one
    const int lastBar = RoundHalfEven(StaffLines.UBound() / 2.0);
    for (int b = 2; b <= lastBar; ++b) {
        const int k = ArrangementItemOf(b);
        if (k > 2 || !ChordSymbol.IsLoaded(k) || !lblAs.IsLoaded(k) || !StaffLines.IsLoaded(b + kArrangementRowStaves)) continue;
        MusicKey& chord = ChordSymbol(k);
        bool right = true;
        if (b % kBarsPerItem == 2 && !signs.empty()) {
            const bool signatureRight =
                CheckKeySignature(frm, b, chord, StaffLines, KeySign, ClefSymbol(1), kArrangementSignOffsetX, kUpperSignOffsetY) &&
                CheckKeySignature(frm, b + kArrangementRowStaves, chord, StaffLines, KeySign, ClefSymbol(2), kArrangementSignOffsetX,
                                  kLowerSignOffsetY);
            if (signatureRight) {
                usesSignature[k] = true;
            } else {
                bool any = false;
                for (int s : signs) {
                    const QString tag = KeySign(s).Tag;
                    if (tag != QString::number(b) && tag != QString::number(b + kArrangementRowStaves)) continue;
                    MarkItem(KeySign(s), false, kOpenIncorrectKeySignature);
                    any = true;
                }
                // A wrong signature still holds for the item's bars; no
                // signature at all leaves the notes their own signs.
                usesSignature[k] = any;
                right = !any;
            }
        }
        if (repeats.count(b)) continue;
        if (!right) {
            // The bar's notes lose an earlier grading's marks unjudged.
            CollectChordNotes(NoteSymbol, std::vector<int>{b, b + kArrangementRowStaves}, std::numeric_limits<int>::max());
            continue;
        }

        const QString caption = lblAs(k).Caption;
        const int position = caption.contains("root", Qt::CaseInsensitive)    ? 0
                             : caption.contains("first", Qt::CaseInsensitive) ? 1
                                                                               : 2;
        const bool augmented = caption.contains("augmented", Qt::CaseInsensitive);
        const bool diminished = caption.contains("diminished", Qt::CaseInsensitive);
        // The alteration is read over a root-position bass; the position is
        // the check's own argument.
        DescribeChord(chord, chord.KeyScale, chord.ScaleMode != 0, 1, 21, augmented ? kAlteredFifth : 0,
                      diminished ? kAlteredFifth : 0);
        std::optional<int> key;
        if (usesSignature[k]) key = chord.KeyScale.v();
        if (!CheckFourPartTriad(frm, b, NoteSymbol, ClefSymbol, StaffLines, chord, position, key)) continue;
        // The lesson asks for open position: upper voices in close position
        // are the triad, but not the arrangement asked for.
        const std::vector<int> close =
            UpperVoicesInClosePosition(frm, NoteSymbol, ClefSymbol, StaffLines, notes, b, chord.GetRootNote());
        if (!close.empty()) {
            for (int i : close) MarkItem(NoteSymbol(i), false, kNotInOpenPosition);
            continue;
        }

        const std::vector<double> heights = Heights(NoteSymbol, notes, b);
        for (int j = b + 1; j <= lastBar && ArrangementItemOf(j) == k; ++j) {
            const std::vector<double> later = Heights(NoteSymbol, notes, j);
            if (later.size() > static_cast<size_t>(kMostArrangedNotes) || later != heights) continue;
            repeats.insert(j);
            for (int i : notes) {
                const QString tag = NoteSymbol(i).Tag;
                if (tag == QString::number(j) || tag == QString::number(j + kArrangementRowStaves))
                    MarkItem(NoteSymbol(i), false, kIncorrectNotes);
            }
        }
        frm.ExerciseScore += kArrangementBarWeight;
    }
    FinishGrading(frm);
}

}  // namespace tq
