#pragma once
// What the triad-writing benchmarks share: notes put in use on a bar as the
// canvas leaves them, and a whole triad written that way.
#include "shell/frm_tonquill.h"
#include "symbols/music_key.h"

namespace tq::bench {

// A whole note in use on staff b at `top`, 600 twips into the bar.
void AddWholeNote(frmTonquill& frm, int b, double top, int accidental);

// The triad `chord` asks for, in its position, on staff b, the lowest note
// on the staff's bottom line (E in the treble clef); with `signature` only
// the signs the key's signature does not give.
void WriteTriad(frmTonquill& frm, int b, const MusicKey& chord, bool signature);

}  // namespace tq::bench
