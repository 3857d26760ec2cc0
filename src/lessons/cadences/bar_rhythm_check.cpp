// The bar rhythm check of the written cadences.
#include "lessons/cadences/bar_rhythm_check.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "lessons/triads/chord_checks.h"
#include "theory/rhythm.h"

namespace tq {

namespace {

// A half note that ends at the third quarter starts on the second beat.
constexpr int kHalfNote = 4096;
constexpr int kStraddlingEnd = 6144;

}  // namespace

bool CheckBarRhythm(int nTag, ControlArray<Note>& objNote, int nPulses, int nNoteValue) {
    bool right = true;
    const QString tag = QString::number(nTag);
    std::vector<std::pair<int, int>> chords;  // (end tick, value) of each distinct chord
    std::vector<int> bar;
    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(i)) continue;
        Note& note = objNote(i);
        if (note.Tag.v() != tag) continue;
        note.ForeColor = vbBlack;
        note.ToolTipText = QString();
        bar.push_back(i);
        const std::pair<int, int> chord{note.RhythmicOffset.v(), note.noteValue()};
        if (std::find(chords.begin(), chords.end(), chord) != chords.end()) continue;
        chords.push_back(chord);
        if (chord.second == kHalfNote && chord.first == kStraddlingEnd) {
            MarkChordNotes(objNote, {i}, kIncorrectNoteValue);
            right = false;
        }
    }
    long long ticks = 0;
    for (const auto& chord : chords) ticks += chord.second;
    if (BarLengthInQuarters(nPulses, nNoteValue) != static_cast<double>(ticks) / kTicksPerQuarter) {
        MarkChordNotes(objNote, bar, kIncorrectNoteValue);
        right = false;
    }
    return right;
}

}  // namespace tq
