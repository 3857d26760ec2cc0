#pragma once
// The dominant-seventh check of every dominant-seventh checker: do the notes
// written for one chord spell the expected dominant seventh in the asked
// position? The chord may stand on one staff or be spread over that staff
// and the staff directly below it (a grand staff).
#include <array>
#include <optional>
#include <vector>

#include <QString>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// What a failed chord's notes read.
inline const QString kIncorrectNotesOrPosition = QStringLiteral("Incorrect Notes or Position.");

// Which of four notes (1..4, their rows) plays which role of a seventh
// chord; 0 where no note does.
struct SeventhRoles {
    int root = 0, third = 0, fifth = 0, seventh = 0;
};

// The seventh chord whose letters hold all four letters (1..7 for C..B):
// the roots C to B are tried in turn, and the first whose root, third,
// fifth and seventh letters take every letter gives the roles; a letter
// given twice leaves its role with the later row and another role empty.
// False, with every role 0, when no seventh chord holds the four letters.
bool FindSeventhRoles(const std::array<int, 4>& letters, SeventhRoles& roles);

// The check of chord `nStaffIndex`: exactly four notes (in use, tagged with
// the staff's number, or with the number of its partner staff, the first
// staff of the same Left and another Top), on the letters of the dominant
// seventh of `objKey` (its key, mode, degree and raised notes), with the
// position's tone lowest (0 root, 1 third, 2 fifth, 3 seventh), each with
// the accidental the expected chord gives it. A note's letter is read on
// its own staff under ClefSymbol(1), or ClefSymbol(2) on the partner staff.
//
// Written mode (no `nKey`): the root's written accidental must be the
// expected one; the others' too, an expected natural also passing
// unwritten. Key-signature mode: the notes read with the signature of
// `nKey` (the root with the signature of the expected key), an expected
// natural also passing where neither the note nor the signature gives a
// sign. With ForcedKey set, the mark on the key name must be its tonic's
// accidental.
//
// The collected notes are reset first; when the chord fails they all turn
// red "Incorrect Notes or Position." (up to five: a fifth note fails the
// chord, and notes beyond it are left as they were). Reading never moves a
// note: the drag flag and the grab point are cleared.
bool CheckDom7th(frmTonquill& frm, int nStaffIndex, ControlArray<Note>& objNote, ControlArray<tq::Clef>& objClef,
                 ControlArray<Staff>& objStaff, MusicKey& objKey, int nInversion,
                 std::optional<int> nKey = std::nullopt);

// Makes a key element the expected chord of its key's dominant seventh:
// degree 5, root position, the third (the leading note) raised in minor,
// nothing lowered; so nothing a template held reaches the check.
void DescribeDominantOf(MusicKey& key);

// The key tiles in use in `column` standing on answer line `b` (their Left
// its X1), the one in front first; none when the line is not loaded.
std::vector<int> TilesOn(const ControlArray<MusicKey>& tiles, int column, const ControlArray<Line>& lines, int b);

}  // namespace tq
