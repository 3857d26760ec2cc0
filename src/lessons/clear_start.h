#pragma once
// The first notes of a staff keep clear of the signatures before them: the
// widths of key and time signatures vary with the key and the figures, so a
// fixed place for the first note lets a long signature run into it. The
// notes move right only as far as they must; moved whole, a staff keeps its
// rhythm's spacing and its beams, and a checker that reads their order reads
// the same notes.
#include <QString>

#include "platform/control_array.h"
#include "symbols/beam_music.h"
#include "symbols/note.h"

namespace tq {

// The clear space between the ink of a signature and the first note or rest.
inline constexpr double kClearBeforeNotes = 120;

// Moves the notes and rests in use on staff `tag` (the note column), and the
// beams loaded on that staff, right by whole pixels where the ink of a shown
// one comes nearer than kClearBeforeNotes to `inkRight`. Returns how far they
// moved: 0 when they stood clear.
double KeepNotesClearOf(ControlArray<Note>& notes, ControlArray<BeamMusic>& beams, const QString& tag,
                        double inkRight);

}  // namespace tq
