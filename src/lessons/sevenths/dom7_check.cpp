/*
 * Decides whether the notes written for one chord spell an expected dominant seventh. CheckDom7th
 * gathers the notes, sorts them from the lowest up, has FindSeventhRoles tell from their letters
 * which is root, third, fifth and seventh, then compares position and accidentals with what the
 * key element expects. That element must describe the dominant beforehand, which is the work of
 * DescribeDominantOf. TilesOn stands apart and finds the key names lying on an answer line.
 */
#include "lessons/sevenths/dom7_check.h"

#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/chord_bars.h"
#include "lessons/triads/chord_checks.h"
#include "shell/frm_tonquill.h"
#include "theory/chord_spelling.h"

namespace tq {

namespace {

// A chord check takes one note more than the chord holds, so that a chord
// with a note too many is seen and marked.
constexpr int kMostSeventhNotes = 5;

// The partner of staff n: the first staff at its Left on another height.
int PartnerStaff(const ControlArray<Staff>& objStaff, int n) {
    const Staff& staff = objStaff(n);
    // Left is compared exactly, and the lowest index wins. Staves in a single row share one Top,
    // so they have no partner and 0 comes back.
    for (int k = 1; k <= objStaff.UBound(); ++k)
        if (objStaff.IsLoaded(k) && objStaff(k).Top != staff.Top && objStaff(k).Left == staff.Left) return k;
    return 0;
}

// The role that stands lowest in each position: 0 root, 1 third, 2 fifth,
// 3 (and any other) seventh.
int LowestRoleRow(const SeventhRoles& roles, int nInversion) {
    switch (nInversion) {
    case 0: return roles.root;
    case 1: return roles.third;
    case 2: return roles.fifth;
    default: return roles.seventh;
    }
}

}  // namespace

bool FindSeventhRoles(const std::array<int, 4>& letters, SeventhRoles& roles) {
    for (int root = 1; root <= 7; ++root) {
        // For B, D, F, G (7, 2, 4, 5) the roots 1 to 4 each miss a letter; root 5 takes them all,
        // giving third = 1, fifth = 2, seventh = 3 and root = 4. A fresh SeventhRoles for each
        // root keeps rows of a failed try out of the result.
        SeventhRoles found;
        std::array<int*, 4> byRole = {&found.root, &found.third, &found.fifth, &found.seventh};
        bool fits = true;
        for (int row = 1; row <= 4 && fits; ++row) {
            fits = false;
            for (size_t role = 0; role < byRole.size(); ++role) {
                if (letters[static_cast<size_t>(row - 1)] != LetterAbove(root, 2 * static_cast<int>(role))) continue;
                *byRole[role] = row;
                fits = true;
            }
        }
        if (fits) {
            roles = found;
            return true;
        }
    }
    roles = SeventhRoles{};
    return false;
}

bool CheckDom7th(frmTonquill& frm, int nStaffIndex, ControlArray<Note>& objNote, ControlArray<tq::Clef>& objClef,
                 ControlArray<Staff>& objStaff, MusicKey& objKey, int nInversion, std::optional<int> nKey) {
    // Cleared before the early return, so the drag state is gone even when the staff is not
    // loaded.
    g.fMouseIsDown = false;
    frm.nGrabX = 0;
    frm.nGrabY = 0;
    if (!objStaff.IsLoaded(nStaffIndex)) return false;

    // A key name with the wrong mark fails the chord at once, but the notes are still collected so
    // that they can be marked.
    bool right = ForcedAccidentalHolds(objKey);
    const int partner = PartnerStaff(objStaff, nStaffIndex);
    std::vector<int> staves = {nStaffIndex};
    if (partner) staves.push_back(partner);
    std::vector<int> notes = CollectChordNotes(objNote, staves, kMostSeventhNotes);

    // A note's letter on its own staff, under the clef of that staff.
    auto letterOf = [&](int i) {
        const bool onPartner = partner && objNote(i).Tag.v() == QString::number(partner);
        const int clef = onPartner ? 2 : 1;
        // Letters run from 1 to 7, so 0 fits no role and the chord fails when its clef is absent.
        if (!objClef.IsLoaded(clef)) return 0;
        return LetterIndexAtStep(frm, i, objNote, objClef(clef), objStaff(onPartner ? partner : nStaffIndex));
    };

    SeventhRoles roles;
    if (right && notes.size() == 4) {
        // The sort gives the rows their meaning: row 1 is the lowest note, which the position test
        // below relies on.
        SortLowestFirst(notes, objNote);
        std::array<int, 4> letters{};
        for (size_t r = 0; r < 4; ++r) letters[r] = letterOf(notes[r]);
        // Finding roles is not enough, as a doubled letter also fits: G, G, B, D is taken as a
        // seventh on E with its root missing. Each role must therefore have a note.
        right = FindSeventhRoles(letters, roles) && roles.root && roles.third && roles.fifth && roles.seventh;
    } else {
        right = false;
    }

    // Row 0 would index outside the list, so this may be called only once all four roles are known
    // to be filled.
    auto noteAt = [&](int row) { return notes[static_cast<size_t>(row - 1)]; };
    if (right) {
        // The root: its letter and its accidental, read with the expected
        // key's own signature in key-signature mode.
        const int root = objKey.GetRootNote();
        const Note& rootNote = objNote(noteAt(roles.root));
        const int expected = objKey.GetNoteAccidental(root);
        right = letterOf(noteAt(roles.root)) == root &&
                (nKey ? EffectiveAccidental(rootNote, root, objKey.KeyScale) : rootNote.AccidentalName.v()) == expected;
        // The position: its tone lowest, and a root-position chord
        // expected.
        right = right && LowestRoleRow(roles, nInversion) == 1;
        // Once the root or the position is wrong the chord has failed, so the other three notes
        // are not looked at.
        if (right) {
            if (nInversion == 0 && objKey.GetBassNote() != root) right = false;
            const std::array<int, 3> rows = {roles.third, roles.fifth, roles.seventh};
            for (size_t k = 0; k < rows.size(); ++k) {
                // Steps of 2, 4 and 6 letters above the root: from G these are B, D and F.
                const int letter = LetterAbove(root, 2 * static_cast<int>(k + 1));
                const int i = noteAt(rows[k]);
                const int wanted = objKey.GetNoteAccidental(letter);
                right = letterOf(i) == letter && right;
                // A natural the chord expects needs no sign when neither the note nor the
                // signature of nKey alters the letter.
                const bool unsignedNatural =
                    nKey && wanted == accNatural && EffectiveAccidental(objNote(i), letter, *nKey) == accNone;
                right = (AccidentalMatches(objNote(i), letter, wanted, nKey) || unsignedNatural) && right;
            }
        }
    }
    if (!right) MarkChordNotes(objNote, notes, kIncorrectNotesOrPosition);
    g.fMouseIsDown = false;
    return right;
}

void DescribeDominantOf(MusicKey& key) {
    key.RomanNumber = kDominant;
    key.ChordNotes = kRootPosition;
    // In A minor the dominant is E, G sharp, B, D, whose G has to be raised; in a major key the
    // third already belongs to the scale. Writing 0 there clears a raise set earlier.
    key.ChordRaisedNotes = key.ScaleMode != 0 ? kRaisedThird : 0;
    key.ChordLoweredNotes = 0;
}

std::vector<int> TilesOn(const ControlArray<MusicKey>& tiles, int column, const ControlArray<Line>& lines, int b) {
    std::vector<int> on;
    if (!lines.IsLoaded(b)) return on;
    // The front-first order is kept, so a caller can take the first entry as the name the student
    // sees on top.
    for (int i : InUseFrontFirst(tiles, column))
        if (tiles.IsLoaded(i) && tiles(i).Left == lines(b).X1) on.push_back(i);
    return on;
}

}  // namespace tq
