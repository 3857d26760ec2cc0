#include "lessons/triads/chord_checks.h"

#include <algorithm>
#include <array>

#include <QStringList>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "shell/frm_tonquill.h"
#include "theory/chord_spelling.h"

namespace tq {

namespace {

// A chord check takes one note more than the chord holds, so that a chord
// with a note too many is seen and marked.
constexpr int kMostTriadNotes = 4;

// Where the root, third and fifth stand among the three notes, lowest
// first, in each position; and which of them the bass is.
struct TriadPosition {
    std::array<int, 3> slotOfMember;  // slot of the root, the third, the fifth
    int bassMember;                   // 0 root, 1 third, 2 fifth
};
constexpr std::array<TriadPosition, 3> kPositions = {{
    {{0, 1, 2}, 0},  // root position: root, third, fifth upward
    {{2, 0, 1}, 1},  // first inversion: third, fifth, root
    {{1, 2, 0}, 2},  // second inversion: fifth, root, third
}};

const TriadPosition& PositionOf(int nInversion) {
    return kPositions[static_cast<size_t>(nInversion == 0 ? 0 : nInversion == 1 ? 1 : 2)];
}

}  // namespace

std::vector<int> CollectChordNotes(ControlArray<Note>& objNote, int nStaffIndex, int limit) {
    return CollectChordNotes(objNote, std::vector<int>{nStaffIndex}, limit);
}

std::vector<int> CollectChordNotes(ControlArray<Note>& objNote, const std::vector<int>& staves, int limit) {
    QStringList tags;
    for (int staff : staves) tags << QString::number(staff);
    std::vector<int> notes;
    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (static_cast<int>(notes.size()) >= limit) break;
        if (!objNote.IsLoaded(i) || !tags.contains(objNote(i).Tag.v())) continue;
        Note& note = objNote(i);
        note.ForeColor = vbBlack;
        note.ToolTipText = QString();
        notes.push_back(i);
    }
    return notes;
}

void SortLowestFirst(std::vector<int>& notes, const ControlArray<Note>& objNote) {
    std::stable_sort(notes.begin(), notes.end(), [&](int a, int b) { return objNote(a).Top > objNote(b).Top; });
}

bool ForcedAccidentalHolds(MusicKey& objKey) {
    if (!objKey.ForcedKey) return true;
    const int degree = objKey.RomanNumber;
    const int raised = objKey.ChordRaisedNotes;
    const int lowered = objKey.ChordLoweredNotes;
    objKey.RomanNumber = 1;
    objKey.ChordRaisedNotes = 0;
    objKey.ChordLoweredNotes = 0;
    const bool holds = objKey.GetNoteAccidental(objKey.GetRootNote()) == objKey.ForcedAccidental;
    objKey.RomanNumber = degree;
    objKey.ChordRaisedNotes = raised;
    objKey.ChordLoweredNotes = lowered;
    return holds;
}

bool AccidentalMatches(const Note& note, int letter, int expected, std::optional<int> keySignature) {
    if (keySignature) return EffectiveAccidental(note, letter, *keySignature) == expected;
    const int written = note.AccidentalName;
    return written == expected || (expected == accNatural && written == accNone);
}

void MarkChordNotes(ControlArray<Note>& objNote, const std::vector<int>& notes, const QString& reason) {
    for (int i : notes) {
        objNote(i).ForeColor = ErrorColor;
        objNote(i).ToolTipText = reason;
    }
}

bool CheckTriad(frmTonquill& frm, int nStaffIndex, ControlArray<Note>& objNote, const tq::Clef& objClef,
                const Staff& objStaff, MusicKey& objKey, int nInversion, std::optional<int> nKey) {
    g.fMouseIsDown = false;
    frm.nGrabX = 0;
    frm.nGrabY = 0;
    // The signature that key-signature mode reads is the expected key's own.
    const std::optional<int> signature = nKey ? std::optional<int>(objKey.KeyScale) : std::nullopt;

    bool right = ForcedAccidentalHolds(objKey);
    std::vector<int> notes = CollectChordNotes(objNote, nStaffIndex, kMostTriadNotes);
    if (notes.size() != 3) {
        right = false;
    } else {
        SortLowestFirst(notes, objNote);
        const TriadPosition& position = PositionOf(nInversion);
        const int root = objKey.GetRootNote();
        const std::array<int, 3> members = {root, LetterAbove(root, 2), LetterAbove(root, 4)};
        auto letterOf = [&](int member) {
            return LetterIndexAtStep(frm, notes[static_cast<size_t>(position.slotOfMember[static_cast<size_t>(member)])],
                                     objNote, objClef, objStaff);
        };
        auto noteOf = [&](int member) -> const Note& {
            return objNote(notes[static_cast<size_t>(position.slotOfMember[static_cast<size_t>(member)])]);
        };
        // The root first: on its letter with its accidental.
        right = right && letterOf(0) == root &&
                AccidentalMatches(noteOf(0), root, objKey.GetNoteAccidental(root), signature);
        if (right) {
            // The expected chord's own position must be the one asked, and
            // the third and fifth stand on their letters with their
            // accidentals.
            right = objKey.GetBassNote() == members[static_cast<size_t>(position.bassMember)];
            for (int member : {1, 2}) {
                const int letter = members[static_cast<size_t>(member)];
                right = letterOf(member) == letter && right;
                right = AccidentalMatches(noteOf(member), letter, objKey.GetNoteAccidental(letter), signature) && right;
            }
        }
    }
    if (!right) MarkChordNotes(objNote, notes, kIncorrectTriad);
    g.fMouseIsDown = false;
    return right;
}

}  // namespace tq
