#pragma once
// The shared test of a key name that the student placed as the answer to a
// key signature (lessons 9, 11 and 16), and the rule of where a key name
// stands on an answer line.
#include <vector>

namespace tq {

class Accidental;
class Clef;
class Control;
class Line;
class MusicKey;
class Staff;
template <class T>
class ControlArray;

// A key name stands on an answer line exactly where the palettes put it and
// a drop snaps it: Left at the line's X1, Top the key-name template's height
// plus 15 twips above the line's Y1. Any other place, even a twip off, is
// not on the line.
bool KeyNameStandsOn(const MusicKey& key, double templateHeight, const Line& line);

// Whether a key name's mark fits its tonic: a name with no sharp or flat
// forced onto it always does; a forced mark only on a tonic that the key's
// own signature sharpens or flattens (F sharp major, B flat minor).
bool KeyNameMarkFits(int keyScale, int scaleMode, int forcedAccidental);

// Whether key name `index` of `objKeyName` names the key of the signature of
// every answer line it stands on: the signature's number of sharps or flats,
// major or minor, and no mark its tonic does not take. A name on no line
// passes (the caller judges it). Reads only; marks nothing.
bool CheckKeyName(int index, const ControlArray<MusicKey>& objKeyName, const ControlArray<Accidental>& objKeySign,
                  const ControlArray<Line>& objLine);

// The key signature, clef and staff of item p, those loaded: what a
// key-name lesson marks when the item has no key name and clears when it is
// answered right.
std::vector<Control*> KeySignatureItem(int p, ControlArray<Staff>& objStaff, ControlArray<Accidental>& objKeySign,
                                       ControlArray<Clef>& objClef);

}  // namespace tq
