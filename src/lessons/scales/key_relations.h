#pragma once
// Lesson 35, "State the relationship between the following keys.": sixteen
// questions in eight rows of two, each "How is" key A "Related to" key B "?"
// followed by an answer line. The student puts a relationship tile from the
// degree palette (captioned "Relationships" here) on each line; the tile
// says what key A is to key B.
#include "symbols/music_key.h"

namespace tq {

class frmTonquill;
class Label;
class Line;
template <class T>
class ControlArray;

// The relations a question can be drawn with.
enum class KeyRelation { Relative, Tonic, Enharmonic, EnharmonicOfRelative };

// Key B of a question and the code ("1".."8") of what key A is to it, the
// Tag of the tile that answers it.
struct RelatedKey {
    int key;
    int mode;  // 0 major, 1 minor
    int code;
};

// Key B for key A (`key`, `mode`) under `relation`. A relation whose key B
// would need more than seven sharps or flats gives the relative key instead
// (a tonic minor of D flat major would be b double flat minor).
RelatedKey RelateKeys(int key, int mode, KeyRelation relation);

// The relation drawn for a key: relative or tonic for keys of up to four
// sharps or flats; for wider keys also the enharmonic key and, twice as
// likely, the enharmonic of the relative key.
KeyRelation DrawRelation(int key);

// Lays out an exercise: key A drawn from -7..7 in either mode, key B by a
// drawn relation, its code in key B's Tag; a pair of keys already asked in
// the exercise is drawn again, so each question is asked once.
void SetupNameKeyRelationship(frmTonquill& frm, ControlArray<Label>& objResult, ControlArray<MusicKey>& objDegree,
                              ControlArray<Line>& objLine, ControlArray<MusicKey>& objKeyName,
                              ControlArray<Label>& objMusic, ControlArray<Label>& objAs,
                              ControlArray<Label>& objPunc);

// Grades the tile in front on each question's line: 6.25 when its Tag is key
// B's. The question's five labels (never the tile) turn red "Incorrect
// Relative name." for a wrong tile and "Missing Relative name." for none.
void CalculateNameKeyRelationship(frmTonquill& frm, ControlArray<MusicKey>& objDegree, ControlArray<Line>& objLine,
                                  ControlArray<Label>& objResult, ControlArray<Label>& objMusic,
                                  ControlArray<Label>& objAs, ControlArray<Label>& objPunc,
                                  ControlArray<MusicKey>& objKeyName);

}  // namespace tq
