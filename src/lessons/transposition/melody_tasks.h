#pragma once
// What the melody-transposition lessons (90-94) ask of a melody: the
// instruction of lessons 90-92 chosen from the given clef and the melody's
// range, and the interval or instrument of lessons 93-94 with the key the
// answer is written in.
#include <QString>

namespace tq {

// The given melody as the tasks see it: its clef kind (0 treble, 1 bass,
// 2 C clef), the C clef's height code (-1 alto, 1 tenor, else 0) and the
// lowest and highest staff step of its notes counted from the key's tonic.
struct MelodyRange {
    int clef = 0;
    int clefPos = 0;
    int lowStep = 0;
    int highStep = 0;
};

// The sentence after "<lesson>. " in lessons 90, 92 and 94 and in lesson 91's
// octave form; rewrite asks lesson 91's same-pitch form; taskMode is lesson
// 94's draw. Lesson 93 keeps the lesson list's own title: empty.
QString MelodyInstruction(int lesson, const MelodyRange& melody, bool rewrite = false, int taskMode = 1);

// A transposition by an interval or for an instrument.
struct TranspositionKind {
    int kind = 0;        // 0..11
    QString text;        // appended to "Transpose it "
    int keyChange = 0;   // added to the given key to give the answer's key
    int instrumentKey = 0;  // the instrument's own key shown in the caption; 0 for none
};

// The kind drawn, replaced once where it would take the answer beyond seven
// sharps or flats. The instrument kinds are replaced whatever the clef, so
// every answer key can be written as a key signature.
TranspositionKind ChooseTranspositionKind(int drawn, int givenKey);

}  // namespace tq
