#pragma once
// What the melody-transposition lessons (90-94) ask of a melody: the
// instruction of lessons 90-92 chosen from the given clef and the melody's
// range, and the interval or instrument of lessons 93-94 with the key the
// answer is written in.
#include <QString>

namespace tq {

// The given melody as the tasks see it: its clef kind (0 treble, 1 bass,
// 2 C clef), the C clef's height code (-1 alto, 1 tenor, else 0), the
// lowest and highest staff step of its notes counted from the key's tonic,
// and the lowest and highest step its notes stand on, 0 the given staff's
// bottom line.
struct MelodyRange {
    int clef = 0;
    int clefPos = 0;
    int lowStep = 0;
    int highStep = 0;
    int lowestOnStaff = 0;
    int highestOnStaff = 0;
};

// The steps an answer's notes may stand on, 0 the bottom line: a press
// writes on the staff and up to the space past its third leger line each
// way.
constexpr int kLowestAnswerStep = -7;
constexpr int kHighestAnswerStep = 15;

// The sentence after "<lesson>. " in lessons 90, 92 and 94 and in lesson 91's
// octave form; rewrite asks lesson 91's same-pitch form; taskMode is lesson
// 94's draw. Lesson 93 keeps the lesson list's own title: empty. An octave
// of 90 and 91 asks the other of the treble and bass clefs where the melody
// moved an octave into the clef chosen by the range would pass the answer
// steps and in the other it would not: an octave task has one answer.
QString MelodyInstruction(int lesson, const MelodyRange& melody, bool rewrite = false, int taskMode = 1);

// A transposition by an interval or for an instrument.
struct TranspositionKind {
    int kind = 0;        // 0..11
    QString text;        // appended to "Transpose it "
    int keyChange = 0;   // added to the given key to give the answer's key
    int instrumentKey = 0;  // the instrument's own key shown in the caption; 0 for none
    // The steps an interval moves every note, in the given clef; an
    // instrument's part may stand in any octave and names none.
    int steps = 0;
    bool anyOctave = false;
};

// Whether the answer to `kind` for a melody of `melody`'s range stands on
// the answer steps: an instrument's part always can (in some octave).
bool AnswerWithinReach(const TranspositionKind& kind, const MelodyRange& melody);

// The kind drawn, replaced once where it would take the answer beyond seven
// sharps or flats. The instrument kinds are replaced whatever the clef, so
// every answer key can be written as a key signature.
TranspositionKind ChooseTranspositionKind(int drawn, int givenKey);

// The clef a copy is written in.
enum class CopyClef { Treble, Bass, Alto, Tenor };

// Whether a melody given in the treble (else the bass) clef, copied into
// the key `target` from `givenKey` at the nearer octave (its tonic moved a
// fourth or less, up or down), stands on the answer steps in `clef`: the
// copy a student writes first.
bool KeyCopyWithinReach(const MelodyRange& melody, int givenKey, int target, CopyClef clef);

// The C clef lesson 94's copy into a key in a C clef is asked in, as its
// instruction names it, and the instruction that names `clef` instead.
CopyClef CClefOfCopy(const MelodyRange& melody);
QString CClefCopyInstruction(CopyClef clef);

}  // namespace tq
