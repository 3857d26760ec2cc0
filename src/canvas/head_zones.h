#pragma once
// Which written note a press means. A note is aimed at on its head (its
// drawn head or its hit box, and a pixel round them) and, with an accidental
// tool, where its sign stands or would stand: just left of the head, at the
// head's height. Where the zones of several notes hold the pointer (the
// heads of a chord a third apart, a sign beside a neighbour's head), the
// note nearest the pointer takes the press: nearest by the head or written
// sign whose zone holds it, and a written head or sign before the bare room
// where a sign would go. All positions are twips of the lesson frame.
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
    HeadOrSign,  // the head zone and where its sign stands or would stand (an accidental tool)
};

// The head zone of a note: its drawn head and its hit box, a pixel round.
// Empty for a rest.
QRectF HeadZone(const Note& note);

// Of the notes `candidates` of objNote (loaded and shown; others are passed
// over), the one the point means; 0 when no zone holds it. A written sign
// counts with its head, a pixel round. The room where a sign would stand
// reaches from the left edge of the heads of the note's column (the notes
// among the candidates with its Tag and Left: a displaced head is passed
// by, as the signs pass it) `kSignZoneRoom` further left, at the height of
// the note's head zone; of several such rooms the one of the head nearest
// in height takes the press.
int NoteAimedAt(const ControlArray<Note>& objNote, const std::vector<int>& candidates, QPointF point, Aim aim);

}  // namespace tq
