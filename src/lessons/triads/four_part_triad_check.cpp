// The four-part triad check: four notes of a chord on a two-staff system
// that spell the expected triad with one member doubled.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/triads/chord_checks.h"
#include "shell/frm_tonquill.h"
#include "theory/chord_spelling.h"
#include "theory/note_pairs.h"

namespace tq {

namespace {

constexpr int kFourParts = 4;

// One collected note: its element, its letter, and the clef and staff that
// read it.
struct ChordSlot {
    int note = 0;
    int letter = 0;
    int row = 0;  // 1 upper staff, 2 lower staff
    int staff = 0;
};

// The semitones an accidental code raises (+) or lowers (-) its letter by;
// a natural, written or not, leaves it alone.
int SemitonesOfSign(int accidental) {
    switch (accidental) {
        case accSharp:
        case accNaturalSharp:
            return 1;
        case accFlat:
        case accNaturalFlat:
            return -1;
        case accDoubleSharp:
            return 2;
        case accDoubleFlat:
            return -2;
        default:
            return 0;
    }
}

}  // namespace

int ChordBeatTicks(int nBeatValue) {
    constexpr std::array<int, 4> kTicks = {8192, 4096, 2048, 1024};
    return nBeatValue >= 0 && nBeatValue < 4 ? kTicks[static_cast<size_t>(nBeatValue)] : 0;
}

int LowerStaffOf(const ControlArray<Staff>& objStaff, int upper) {
    if (!objStaff.IsLoaded(upper)) return 0;
    for (int k = 1; k <= objStaff.UBound(); ++k) {
        if (!objStaff.IsLoaded(k)) continue;
        if (objStaff(k).Top != objStaff(upper).Top && objStaff(k).Left == objStaff(upper).Left) return k;
    }
    return 0;
}

bool FindTriadRoles(const std::array<int, 4>& letters, int& nRoot, int& nThird, int& nFifth) {
    for (int root = 1; root <= 7; ++root) {
        const int third = LetterAbove(root, 2);
        const int fifth = LetterAbove(root, 4);
        bool fits = true;
        for (int slot = 1; slot <= kFourParts && fits; ++slot) {
            const int letter = letters[static_cast<size_t>(slot - 1)];
            if (letter == root)
                nRoot = slot;
            else if (letter == third)
                nThird = slot;
            else if (letter == fifth)
                nFifth = slot;
            else
                fits = false;  // what this root wrote stays
        }
        if (fits) return true;
    }
    nRoot = nThird = nFifth = 0;
    return false;
}

bool CheckFourPartTriad(frmTonquill& frm, int nStaffIndex, ControlArray<Note>& objNote,
                        ControlArray<tq::Clef>& objClef, ControlArray<Staff>& objStaff, MusicKey& objKey,
                        int nInversion, std::optional<int> nKey, int nBeats, int nBeatValue, bool fAsDrawn) {
    g.fMouseIsDown = false;
    frm.nGrabX = 0;
    frm.nGrabY = 0;
    const bool asDrawn = fAsDrawn && nKey.has_value();
    const std::optional<int> signature = asDrawn ? nKey : nKey ? std::optional<int>(objKey.KeyScale) : std::nullopt;
    // Whether a note of the letter carries the sign the expected chord gives
    // that letter: as drawn, by the pitch it sounds.
    auto signHolds = [&](const Note& note, int letter, int expected) {
        if (asDrawn) return SemitonesOfSign(EffectiveAccidental(note, letter, *signature)) == SemitonesOfSign(expected);
        return AccidentalMatches(note, letter, expected, signature);
    };
    bool right = ForcedAccidentalHolds(objKey);

    const int lower = LowerStaffOf(objStaff, nStaffIndex);
    const QString upperTag = QString::number(nStaffIndex);
    const QString lowerTag = lower > 0 ? QString::number(lower) : QString();
    const int offset = nBeats * ChordBeatTicks(nBeatValue);

    // Slots 1..4 hold the chord, slot 5 a note too many.
    std::array<ChordSlot, kFourParts + 1> chord{};
    int taken = 0;
    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(i)) continue;
        Note& note = objNote(i);
        const bool onUpper = note.Tag.v() == upperTag;
        if (!onUpper && (lowerTag.isEmpty() || note.Tag.v() != lowerTag)) continue;
        if (offset != 0 && note.RhythmicOffset != offset) continue;
        note.ForeColor = vbBlack;
        note.ToolTipText = QString();
        ChordSlot& slot = chord[static_cast<size_t>(taken++)];
        slot.note = i;
        slot.row = onUpper ? 1 : 2;
        slot.staff = onUpper ? nStaffIndex : lower;
        if (objClef.IsLoaded(slot.row) && objStaff.IsLoaded(slot.staff))
            slot.letter = LetterIndexAtStep(frm, i, objNote, objClef(slot.row), objStaff(slot.staff));
        if (taken > kFourParts) break;
    }

    auto check = [&]() -> bool {
        if (!right || taken != kFourParts) return false;
        std::stable_sort(chord.begin(), chord.begin() + kFourParts, [&](const ChordSlot& a, const ChordSlot& b) {
            return objNote(a.note).Top > objNote(b.note).Top;  // lowest first
        });
        std::array<int, 4> letters{};
        for (int s = 0; s < kFourParts; ++s) letters[static_cast<size_t>(s)] = chord[static_cast<size_t>(s)].letter;
        int rootSlot = 0, thirdSlot = 0, fifthSlot = 0;
        if (!FindTriadRoles(letters, rootSlot, thirdSlot, fifthSlot)) return false;
        auto noteIn = [&](int slot) -> const Note& { return objNote(chord[static_cast<size_t>(slot - 1)].note); };
        auto letterIn = [&](int slot) { return slot == 0 ? 0 : letters[static_cast<size_t>(slot - 1)]; };

        // The root: its letter, and exactly its accidental (a root that
        // needs a natural must carry it when written).
        const int root = objKey.GetRootNote();
        if (rootSlot == 0 || letterIn(rootSlot) != root) return false;
        const int rootAccidental = objKey.GetNoteAccidental(root);
        const bool rootSign = asDrawn     ? signHolds(noteIn(rootSlot), root, rootAccidental)
                              : signature ? EffectiveAccidental(noteIn(rootSlot), root, *signature) == rootAccidental
                                          : noteIn(rootSlot).AccidentalName == rootAccidental;
        if (!rootSign) return false;

        // One member doubled, written alike on both notes (as drawn: alike
        // in pitch).
        int second = 0;
        const int first = FindEqualPair(letters, second);
        if (first == 0) return false;
        const int doubled = letterIn(first);
        if (asDrawn ? SemitonesOfSign(EffectiveAccidental(noteIn(first), doubled, *signature)) !=
                          SemitonesOfSign(EffectiveAccidental(noteIn(second), doubled, *signature))
                    : noteIn(first).AccidentalName != noteIn(second).AccidentalName)
            return false;

        // The lowest note shows the position.
        auto isBass = [&](int memberSlot) {
            const bool doubled = memberSlot == first || memberSlot == second;
            return memberSlot == 1 || (doubled && (first == 1 || second == 1));
        };
        const int found = isBass(rootSlot) ? 0 : isBass(thirdSlot) ? 1 : isBass(fifthSlot) ? 2 : -1;
        if (found != -1 && found != nInversion) return false;
        if (nInversion == 0 && objKey.GetBassNote() != root) return false;

        // The third and the fifth on their letters with their accidentals.
        const int third = LetterAbove(root, 2);
        const int fifth = LetterAbove(root, 4);
        for (const auto& [slot, letter] : {std::pair{thirdSlot, third}, std::pair{fifthSlot, fifth}}) {
            if (slot == 0 || letterIn(slot) != letter) return false;
            if (!signHolds(noteIn(slot), letter, objKey.GetNoteAccidental(letter))) return false;
        }
        return true;
    };
    right = check();

    if (!right) {
        std::vector<int> notes;
        for (const ChordSlot& s : chord)
            if (s.note != 0) notes.push_back(s.note);
        MarkChordNotes(objNote, notes, kIncorrectTriad);
    }
    g.fMouseIsDown = false;
    return right;
}

}  // namespace tq
