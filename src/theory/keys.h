#pragma once
// Key numbers, tonics and scale degrees.
//
// A key number is the signed count of sharps (+) or flats (-) of a signature,
// -7..7; the same number names a major key and its relative minor. Letter
// indexes are 1..7 for C..B, pitch numbers 1..12 from C (theory/pitch.h).
//
// The routine that reads a key-name symbol takes its plain values instead:
//   keyScale  -> MusicKey::KeyScale
//   scaleMode -> MusicKey::ScaleMode (0 major, anything else minor)
#include <QString>

namespace tq {

// The key number of the major key whose tonic is the letter at that pitch
// (C sharp: 2, "C" gives 7). Only the fifteen spelled major tonics are known;
// every other pair gives 0, C major itself included.
int KeySignatureOfMajor(int pitch, const QString& letterName);

// The same for the fifteen minor tonics (A sharp: 11, "A" gives 7); every
// other pair gives 0, A minor itself included.
int KeySignatureOfMinor(int pitch, const QString& letterName);

// The tonic letter of the major key with that signature; 0 outside -7..7.
int TonicLetterOfMajor(int key);

// The tonic letter of a key name; 0 when the key lies outside -7..7.
int TonicLetterOfKey(int keyScale, int scaleMode);

// The letter of a scale degree of the major (major true) or minor key with
// that signature. The count wraps with a remainder that keeps its sign, so
// degree 0 gives the position of the tonic letter counted from C (0 for C,
// 6 for B), which is how tonics are compared across keys.
int DegreeLetter(int key, bool major, int degree);

// The technical name of scale degree 1..7, "Tonic" .. "Leading Tone", as the
// degree palette shows it and a degree tile reads; any other degree is the
// tonic (an unset degree means the tonic).
const char* TechnicalName(int degree);

}  // namespace tq
