#pragma once
// The chord checks of the triad, dominant-seventh and cadence checkers: does
// the chord a student (or an exercise) wrote on a staff spell the chord a
// MusicKey element expects? The expected chord is the element's key, mode,
// degree (RomanNumber), position (ChordNotes), raised and lowered notes, and
// the forced accidental test of a key name (ForcedKey, ForcedAccidental).
//
// A chord's notes are the notes in use (kNoteColumn) whose Tag is the
// chord's number as decimal text. A check resets the notes it collects to
// black without a tool tip and marks them all red with its reason when the
// chord fails; the caller scores the result and marks everything else.
#include <array>
#include <optional>
#include <vector>

#include <QString>

#include "platform/control_array.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// What a failed triad's notes read.
inline const QString kIncorrectTriad = QStringLiteral("Incorrect Triad.");

// The notes of chord `nStaffIndex`: in use, loaded and tagged with its
// number, lowest element index first, at most `limit` of them; each is reset
// to black without a tool tip as it is taken. Notes after the limit are
// neither taken nor reset.
std::vector<int> CollectChordNotes(ControlArray<Note>& objNote, int nStaffIndex, int limit);
// The same over a chord spread on several staves: the notes tagged with any
// of their numbers, in element order.
std::vector<int> CollectChordNotes(ControlArray<Note>& objNote, const std::vector<int>& staves, int limit);

// Sorts the collected notes from the lowest on the staff (the largest Top)
// up; notes at one height keep their order.
void SortLowestFirst(std::vector<int>& notes, const ControlArray<Note>& objNote);

// The forced accidental test: when ForcedKey is set, the mark on the key
// name (ForcedAccidental) must be the accidental of the key's own tonic. The
// tonic is read with the degree set to 1 and no raised or lowered notes; the
// element's degree and alterations are put back exactly afterwards. True
// when ForcedKey is not set.
bool ForcedAccidentalHolds(MusicKey& objKey);

// The accidental rule of the chord checks for one note of the letter, the
// expected chord giving that letter `expected`. Written mode (no key): the
// note's written accidental must be the expected one, or nothing where a
// natural is expected; a natural written where nothing is expected fails.
// Key-signature mode (the key's signature given): the note's own accidental,
// or the signature's where it has none, must be the expected one exactly.
bool AccidentalMatches(const Note& note, int letter, int expected, std::optional<int> keySignature);

// Marks the notes red with the reason.
void MarkChordNotes(ControlArray<Note>& objNote, const std::vector<int>& notes, const QString& reason);

// The triad check: the chord is exactly three notes whose letters, read
// from the lowest up, are the expected triad's root, third and fifth in the
// asked position (0 root position, 1 first inversion, any other value
// second inversion), the expected chord's own position agreeing, each with
// the accidental the expected chord gives it. With `nKey` the notes are read
// against the expected key's signature (key-signature mode), without it only
// written accidentals count. The forced accidental test of the expected key
// applies first; a failed test still collects and marks the notes. A failed
// chord's notes turn red "Incorrect Triad."; a chord without tagged notes
// fails and marks nothing. Reading the notes never moves them: the drag flag
// and the grab point are cleared.
bool CheckTriad(frmTonquill& frm, int nStaffIndex, ControlArray<Note>& objNote, const tq::Clef& objClef,
                const Staff& objStaff, MusicKey& objKey, int nInversion, std::optional<int> nKey = std::nullopt);

// Ticks of one beat of a chord check by the beat's note-value code (0 whole
// .. 3 eighth); any other code has none.
int ChordBeatTicks(int nBeatValue);

// The staff drawn under `upper` on a two-staff system: the first other
// staff, in element order, at its Left but at another height; 0 when there
// is none (or `upper` is not loaded).
int LowerStaffOf(const ControlArray<Staff>& objStaff, int upper);

// The roles of four letters (slots 1..4, letters[0] is slot 1): the roots
// C..B are tried in turn, and the first for which every letter is its root,
// third or fifth wins. Each out argument gets the last slot of its member; a
// member no letter plays keeps what it held before, the caller's value or a
// slot written while an earlier root was tried and abandoned. No root: all
// three 0 and False.
bool FindTriadRoles(const std::array<int, 4>& letters, int& nRoot, int& nThird, int& nFifth);

// The four-part triad check: the notes in use on the upper staff
// `nStaffIndex` and on the staff drawn under it (the first other staff at
// its Left and another Top), read under clef 1 and clef 2 of `objClef`, are
// exactly four: the expected triad's root, third and fifth on their letters
// with their accidentals, one member doubled with the same written
// accidental on both notes, the lowest note the member the asked position
// puts there (0 root, 1 third, 2 fifth; any other value never matches).
// The root's written accidental must be its own exactly; a third or fifth
// may leave out a natural. With `nKey` (its value is never read) the notes
// are read against the expected key's signature. With `nBeats` and a beat
// value code (0 whole .. 3 eighth) only the notes ending at that many beats
// count; with none (or 0) notes at any place count. The forced accidental
// test applies first. A failed chord's notes, a fifth note among them, turn
// red "Incorrect Triad."; nothing there fails and marks nothing.
//
// With fAsDrawn, `nKey` is the signature drawn before the chord and the
// notes are read as the student sees them: each sounds its own sign, else
// what that signature gives its letter, and must sound the expected chord's
// note; a natural sign on a letter the expected key leaves alone is that
// note, and the doubled member's two notes must sound alike.
bool CheckFourPartTriad(frmTonquill& frm, int nStaffIndex, ControlArray<Note>& objNote,
                        ControlArray<tq::Clef>& objClef, ControlArray<Staff>& objStaff, MusicKey& objKey,
                        int nInversion, std::optional<int> nKey = std::nullopt, int nBeats = 0, int nBeatValue = -1,
                        bool fAsDrawn = false);

}  // namespace tq
