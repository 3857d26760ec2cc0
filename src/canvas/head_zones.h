#pragma once
// Which written note a press means. A note is aimed at on its head (its
// drawn head or its hit box, and a pixel round them) and, with an accidental
// tool, in its sign zone: where its sign stands or would stand, left of the
// heads of its column at the height of its head. Where the zones of several
// notes hold the pointer, a head under it goes first, the nearest of them;
// else an accidental press goes to the note whose head is nearest the
// pointer in height, whatever sign is drawn there (a chord's signs are
// staggered, so another note's sign often stands where this one's goes).
// Two heads at one height in a column (a unison): on a drawn head, that
// head's note; between the heads (the right head's sign zone), the right
// head's note; before the left head, the left head's note; whatever sign
// is drawn there. All positions are twips of the lesson frame.
#include <QPointF>
#include <QRectF>
#include <vector>

#include "platform/control_array.h"
#include "symbols/note.h"

namespace tq {

// How far round a head, and round a written sign, a press still means that
// note; the room left of the heads, beyond the pixel round them, where a
// sign of the note would stand: the widest, a natural beside a sharp or flat.
inline constexpr double kHeadZoneGrip = 15;
inline constexpr double kSignZoneRoom = 300;

enum class Aim {
    Head,        // the head zone only
    HeadOrSign,  // the head zone and the sign zone (an accidental tool)
    HeadOrInk,   // the head zone and the note's written signs (the Eraser: what is drawn there)
};

// The head zone of a note: its drawn head and its hit box, a pixel round.
// Empty for a rest.
QRectF HeadZone(const Note& note);

// Of `notes` (shown ones; null, hidden ones and rests are passed over), the
// position of the one the point means; -1 when no zone holds it. A note's
// sign zone is its written signs, a pixel round, and the room reaching from
// the left edge of its column's heads (the notes among `notes` with its Tag
// and Left: a displaced head is passed by, as the signs pass it)
// `kSignZoneRoom` further left, or to the column's leftmost written sign
// where that stands further out, at the height of the note's head zone.
int NoteAimedAt(const std::vector<const Note*>& notes, QPointF point, Aim aim);

// The left edge of the zones of `notes` (shown ones; null, hidden ones and
// rests are passed over): of the leftmost column, where its notes' signs
// stand or would stand. +infinity where no note is aimed at anywhere.
double ZonesLeft(const std::vector<const Note*>& notes);

// The same over the elements `candidates` of objNote (loaded and shown;
// others are passed over): the element aimed at, 0 when none.
int NoteAimedAt(const ControlArray<Note>& objNote, const std::vector<int>& candidates, QPointF point, Aim aim);

// With an accidental tool: the note of objNote (its notes in use) that a
// press at `point` means, where given notes of objGiven (all its loaded
// elements; none where null) stand among them and take no sign. 0 where a
// given note, or no note, is aimed at; `aimed` (where given) tells whether
// any note's zone holds the point. A given head's zone yields to a written
// note's where the pointer stands nearer that note's head in height.
int NoteTakingSignAt(const ControlArray<Note>& objNote, const ControlArray<Note>* objGiven, QPointF point,
                     bool* aimed = nullptr);

}  // namespace tq
