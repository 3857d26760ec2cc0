/*
 * Sorts the notes in use into seven chords by tag, then compares the asked chord's heights with
 * those of later chords in its group. Each call rebuilds the chords from the canvas, so nothing is
 * kept between calls. The marks go on the later chord, while the failure is returned for the
 * earlier one.
 */
#include "lessons/triads/chords_differ.h"

#include <algorithm>
#include <array>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "platform/numeric.h"

namespace tq {

namespace {

// Chords 0..6: the notes tagged "1".."7".
constexpr int kComparedChords = 7;
constexpr int kMostNotes = 4;

struct Chord {
    std::vector<double> tops;  // lowest first
    // Element order, not sorted along with tops: notes[n] need not stand at tops[n].
    std::vector<int> notes;
};

}  // namespace

bool CheckChordsDiffer(int nStaffIndex, ControlArray<Note>& objNote, int nGroupSize, int& nRepeatStaff) {
    std::array<Chord, kComparedChords> chords;
    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(i)) continue;
        // A tag without a leading number reads as 0, giving -1, and is skipped.
        const int t = Int(Val(objNote(i).Tag.v())) - 1;
        if (t < 0 || t >= kComparedChords) continue;
        Chord& chord = chords[static_cast<size_t>(t)];
        chord.notes.push_back(i);
        chord.tops.push_back(objNote(i).Top);
    }
    // Makes writing order irrelevant: Tops 300, 340 and 340, 300 both become 340, 300.
    for (Chord& chord : chords) std::stable_sort(chord.tops.begin(), chord.tops.end(), std::greater<>());
    auto overFull = [](const Chord& chord) { return chord.notes.size() > static_cast<size_t>(kMostNotes); };

    const int c = nStaffIndex - 1;
    if (c < 0 || c >= kComparedChords) return true;
    const Chord& compared = chords[static_cast<size_t>(c)];
    if (overFull(compared)) return false;
    // With nGroupSize 3, indexes 0..3 (segments 1..4) fall in one group and 4..6 in the other.
    auto group = [&](int t) { return t <= nGroupSize ? 0 : 1; };
    bool differ = true;
    for (int x = c + 1; x < kComparedChords; ++x) {
        const Chord& later = chords[static_cast<size_t>(x)];
        // The heights must be exactly equal; two chords without notes also match.
        if (group(x) != group(c) || overFull(later) || later.tops != compared.tops) continue;
        differ = false;
        nRepeatStaff = x + 1;
        for (int i : later.notes) {
            objNote(i).ForeColor = ErrorColor;
            objNote(i).ToolTipText = kIncorrectNotes;
        }
    }
    return differ;
}

}  // namespace tq
