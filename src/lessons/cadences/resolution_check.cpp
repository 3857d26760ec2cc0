// The voice-leading check of the written cadences.
#include "lessons/cadences/resolution_check.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "canvas/chord_placement.h"
#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/triads/chord_checks.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

constexpr int kParts = 4;
constexpr int kResolutionStep = 75;  // twips of one staff step

// The voices a rule compares: the lowest note, or a member of the triad
// (its highest note when the member is doubled).
enum class Voice { Bass, Root, Third, Fifth };

// Position of `first`'s voice = position of `second`'s voice + one of the
// offsets, in twips of 75 a step (a larger position is a lower note). Unused
// offsets are 0 with `offsets` giving how many count.
struct VoiceRule {
    Voice first;
    Voice second;
    std::array<int, 2> offsets;
    int count;
};

struct DegreePairRules {
    int degree;
    int degree2;
    std::array<VoiceRule, 4> rules;
};

// The bass step and the upper voices' movement of each cadence pair.
// V-I: the bass falls a fifth or rises a fourth, the root of V is held as
// the fifth of I, its third and fifth rise a step to the root and third.
// IV-I: the bass rises a fifth or falls a fourth, the fifth of IV is held as
// the root of I, its root and third fall a step to the third and fifth.
// I-V: the bass falls a fourth or rises a fifth, the fifth of I is held as
// the root of V, its root and third fall a step to the third and fifth.
// IV-V: the bass rises a step, the root of IV falls a third to the fifth of
// V, its third and fifth fall a step to the root and third.
constexpr std::array<DegreePairRules, 4> kVoiceLeading = {{
    {5, 1,
     {{{Voice::Bass, Voice::Bass, {-300, 225}, 2},
       {Voice::Root, Voice::Fifth, {0, 0}, 1},
       {Voice::Third, Voice::Root, {75, 0}, 1},
       {Voice::Fifth, Voice::Third, {75, 0}, 1}}}},
    {4, 1,
     {{{Voice::Bass, Voice::Bass, {300, -225}, 2},
       {Voice::Fifth, Voice::Root, {0, 0}, 1},
       {Voice::Root, Voice::Third, {-75, 0}, 1},
       {Voice::Third, Voice::Fifth, {-75, 0}, 1}}}},
    {1, 5,
     {{{Voice::Bass, Voice::Bass, {-225, 300}, 2},
       {Voice::Fifth, Voice::Root, {0, 0}, 1},
       {Voice::Root, Voice::Third, {-75, 0}, 1},
       {Voice::Third, Voice::Fifth, {-75, 0}, 1}}}},
    {4, 5,
     {{{Voice::Bass, Voice::Bass, {75, 0}, 1},
       {Voice::Root, Voice::Fifth, {-150, 0}, 1},
       {Voice::Third, Voice::Root, {-75, 0}, 1},
       {Voice::Fifth, Voice::Third, {-75, 0}, 1}}}},
}};

// One chord as collected: its notes with their letters and the positions
// they sound at, then, once sorted from the lowest up, the slots (1..4) of
// its roles.
struct CollectedChord {
    QString upperTag;
    QString lowerTag;
    int upper = 0;
    int lower = 0;
    int place = 0;
    bool anyPlace = false;
    std::vector<int> notes;
    std::vector<int> letters;
    std::vector<int> positions;
    int root = 0, third = 0, fifth = 0;
};

// The staff's bottom line under a clef, counted in steps from C0 (so that
// C4 is 28): E4 treble, G2 bass, F3 alto, D3 tenor.
int BottomLineStep(const tq::Clef& clef, const ControlArray<Staff>& objStaff, int staff) {
    if (clef.Clef == clefTreble) return 30;
    if (clef.Clef == clefBass) return 18;
    return ClefLetterShift(clef, objStaff, staff) < 0 ? 24 : 22;
}

CollectedChord ChordAt(const ControlArray<Staff>& objStaff, int upper, int beats, int beatTicks) {
    CollectedChord chord;
    chord.upper = upper;
    chord.lower = LowerStaffOf(objStaff, upper);
    chord.upperTag = QString::number(upper);
    chord.lowerTag = chord.lower > 0 ? QString::number(chord.lower) : QString();
    chord.place = beats * beatTicks;
    chord.anyPlace = beats == 0 && beatTicks == 0;
    return chord;
}

// Takes the note into the chord when it stands there; true when taken.
bool Take(frmTonquill& frm, CollectedChord& chord, int i, ControlArray<Note>& objNote,
          ControlArray<tq::Clef>& objClef, ControlArray<Staff>& objStaff) {
    Note& note = objNote(i);
    const bool onUpper = note.Tag.v() == chord.upperTag;
    const bool onLower = !chord.lowerTag.isEmpty() && note.Tag.v() == chord.lowerTag;
    if (!onUpper && !onLower) return false;
    if (!chord.anyPlace && note.RhythmicOffset != chord.place) return false;
    note.ForeColor = vbBlack;
    note.ToolTipText = QString();
    const int row = onUpper ? 1 : 2;
    const int staff = onUpper ? chord.upper : chord.lower;
    int letter = 0;
    // A voice may change staff from one chord to the next: it is followed
    // by the pitch it sounds, its step read through its own staff's clef.
    int position = static_cast<int>(note.Top.v());
    if (objClef.IsLoaded(row) && objStaff.IsLoaded(staff)) {
        letter = LetterIndexAtStep(frm, i, objNote, objClef(row), objStaff(staff));
        const int step = NoteMouseMove(frm, i, 0, 0, objNote, objStaff(staff));
        position = -kResolutionStep * (BottomLineStep(objClef(row), objStaff, staff) + step);
    }
    chord.notes.push_back(i);
    chord.letters.push_back(letter);
    chord.positions.push_back(position);
    return true;
}

// Sorts the four notes from the lowest up and finds their roles.
bool FindRoles(CollectedChord& chord) {
    std::vector<int> order(chord.notes.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return chord.positions[static_cast<size_t>(a)] > chord.positions[static_cast<size_t>(b)];
    });
    std::vector<int> notes, letters, positions;
    for (int k : order) {
        notes.push_back(chord.notes[static_cast<size_t>(k)]);
        letters.push_back(chord.letters[static_cast<size_t>(k)]);
        positions.push_back(chord.positions[static_cast<size_t>(k)]);
    }
    chord.notes = notes;
    chord.letters = letters;
    chord.positions = positions;
    std::array<int, kParts> four{};
    std::copy(letters.begin(), letters.end(), four.begin());
    return FindTriadRoles(four, chord.root, chord.third, chord.fifth);
}

// The position of the voice; nothing when the chord has no note in that
// role (a triad written without one of its members).
std::optional<int> ResolvedPositionOf(const CollectedChord& chord, Voice voice) {
    const int slot = voice == Voice::Bass    ? 1
                     : voice == Voice::Root  ? chord.root
                     : voice == Voice::Third ? chord.third
                                             : chord.fifth;
    if (slot < 1 || slot > kParts) return std::nullopt;
    return chord.positions[static_cast<size_t>(slot - 1)];
}

bool VoicesMove(const CollectedChord& first, const CollectedChord& second, int nDegree, int nDegree2) {
    const auto pair = std::find_if(kVoiceLeading.begin(), kVoiceLeading.end(), [&](const DegreePairRules& p) {
        return p.degree == nDegree && p.degree2 == nDegree2;
    });
    if (pair == kVoiceLeading.end()) return true;
    bool right = true;
    for (const VoiceRule& rule : pair->rules) {
        const std::optional<int> a = ResolvedPositionOf(first, rule.first);
        const std::optional<int> b = ResolvedPositionOf(second, rule.second);
        bool holds = false;
        for (int k = 0; k < rule.count && a && b; ++k)
            holds = holds || *a == *b + rule.offsets[static_cast<size_t>(k)];
        right = right && holds;
    }
    return right;
}

}  // namespace

bool CheckResolution(frmTonquill& frm, int nStaffIndex, int nStaffIndex2, ControlArray<Note>& objNote,
                     ControlArray<tq::Clef>& objClef, ControlArray<Staff>& objStaff, int nBeats, int nBeats2,
                     int nBeatValue, int nDegree, int nDegree2) {
    // Reading a letter moves the note while the drag flag is set.
    g.fMouseIsDown = false;
    frm.nGrabX = 0;
    frm.nGrabY = 0;
    const int beatTicks = ChordBeatTicks(nBeatValue);
    CollectedChord first = ChordAt(objStaff, nStaffIndex, nBeats, beatTicks);
    CollectedChord second = ChordAt(objStaff, nStaffIndex2, nBeats2, beatTicks);

    // A fifth note in either chord ends the collecting: that chord fails.
    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(i)) continue;
        if (Take(frm, first, i, objNote, objClef, objStaff) && first.notes.size() > kParts) break;
        if (Take(frm, second, i, objNote, objClef, objStaff) && second.notes.size() > kParts) break;
    }

    bool right = first.notes.size() == kParts && second.notes.size() == kParts;
    right = right && FindRoles(first) && FindRoles(second);
    right = right && VoicesMove(first, second, nDegree, nDegree2);
    if (!right) MarkChordNotes(objNote, first.notes, kIncorrectResolution);
    g.fMouseIsDown = false;
    return right;
}

}  // namespace tq
