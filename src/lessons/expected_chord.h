#pragma once
// The expected chord of an item, kept on a key element: the chord lessons
// write every setting of it, so that nothing another lesson left on the key
// template reaches it.
#include "symbols/music_key.h"

namespace tq {

// The chord on `degree` of `key` (major, or its relative minor), in the
// position `chordNotes` (figured-bass bits over the bass) with the
// `raised` and `lowered` notes; no forced-key test.
void DescribeChord(MusicKey& chord, int key, bool minor, int degree, int chordNotes, int raised, int lowered = 0);

}  // namespace tq
