#pragma once
// Key names and Roman numerals that a palette button puts at once on the
// first free answer line, as new elements of ChordSymbol or ChordRoman. Each
// is loaded as a copy of its array's template, so the display settings (and
// the mode of a key name) are whatever the calling palette set on the
// template just before; the adder sets only the place and the key or degree.
//
// Every adder: no answer line adds nothing; the call goes on while the key
// array's highest index is below the number of lines n, or while one of the
// slots numbered like the candidate lines is free; the element goes on the
// first candidate line at whose place (Left = X1 + offset, Top = Y1 -
// template Height - 15) no element in use stands, in the first slot that is
// neither in use nor loaded (not tied to the line). Nothing is reported.
//
// The Ex forms take the lines as columns of p lines each and fill column c
// only: lines p(c - 1) + 1 .. pc.
namespace tq {

class LessonFrame;
class Line;
class MusicKey;
template <class T>
class ControlArray;

// The key of a key name on a plain letter (1..7 for C..B): the major key with
// ScaleMode 0, the minor key with any other mode. A letter above 7 gives
// `templateKey`.
int KeyOfLetter(int nLetterIndex, int nScaleMode, int templateKey);

// A key name of letter 1..7 in the template's mode; a letter index below 1
// adds nothing. In use in column objIndex.
void AddKeyName(ControlArray<MusicKey>& objKeyName, const ControlArray<Line>& objLine, int nLetterIndex,
                int nLeftOffset = 0, int objIndex = 1);
void AddKeyNameEx(ControlArray<MusicKey>& objKeyName, const ControlArray<Line>& objLine, int nLetterIndex,
                  int nLeftOffset, int nItemsPerCol, int nCol, int nObjIndex);

// Whether AddKeyName (nItemsPerCol 0) or AddKeyNameEx with these arguments
// would find a free line for a further name. Changes nothing.
bool KeyNameLineLeft(const ControlArray<MusicKey>& objKeyName, const ControlArray<Line>& objLine, int nLeftOffset,
                     int nItemsPerCol, int nCol, int nObjIndex);

// Turns a key name into the other mode on the same tonic as it shows it
// ("c minor" into "C major", "D sharp major" into "d sharp minor"); a name
// already in that mode stays. Where no key of the other mode has that
// tonic, the name shows it as a mark on its plain letter.
void TurnKeyNameMode(MusicKey& key, int nScaleMode);

// A numeral of degree nDegree (RomanNumber), any degree, at the line's start.
void AddDegreeNumeral(ControlArray<MusicKey>& objKey, const ControlArray<Line>& objLine, int nDegree, int nColumn);

void AddRomanNumberEx(ControlArray<MusicKey>& objKeyName, const ControlArray<Line>& objLine, int nLetterIndex,
                      int nLeftOffset, int nItemsPerCol, int nCol);

// Lessons 49 and 65 fill one column of answers at a time: the column 1..3 of
// the first blue header among lblMusic(4), (5), (6); 0 when none is blue.
int ChosenAnswerColumn(const LessonFrame& frm);

}  // namespace tq
