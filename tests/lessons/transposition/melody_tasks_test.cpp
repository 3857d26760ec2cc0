// The tasks of the melody-transposition lessons: which instruction a melody
// gets, and which interval or instrument with which answer key.
#include <QString>
#include <gtest/gtest.h>

#include "lessons/transposition/melody_tasks.h"

namespace melody_tasks_test {

using namespace tq;

namespace {

TEST(MelodyTasks, IntervalsThatWouldLeaveTheKeysAreReplacedOnce) {
    struct Case {
        int drawn, givenKey;
        const char* text;
        int answerKey;
    };
    const Case cases[] = {
        {1, 4, "up a perfect fourth", 3},
        {0, 6, "up a minor third", 3},
        {0, 5, "up a major second", 7},
        {3, -7, "up a major third", -3},
        {8, 5, "down a major second", 3},  // a saxophone from five sharps, whatever the clef
        {8, 4, "for       saxophone", 7},
        {11, 7, "down a major third", 3},
        {2, -5, "up a major second", -3},
    };
    for (const Case& c : cases) {
        const TranspositionKind k = ChooseTranspositionKind(c.drawn, c.givenKey);
        EXPECT_EQ(k.text, c.text) << c.drawn << " from " << c.givenKey;
        EXPECT_EQ(c.givenKey + k.keyChange, c.answerKey) << c.drawn << " from " << c.givenKey;
        EXPECT_GE(c.givenKey + k.keyChange, -7);
        EXPECT_LE(c.givenKey + k.keyChange, 7);
    }
    // Every kind from every key lands on a key that a signature can show.
    for (int drawn = 0; drawn < 12; ++drawn)
        for (int key = -7; key <= 7; ++key) {
            const int answer = key + ChooseTranspositionKind(drawn, key).keyChange;
            EXPECT_TRUE(answer >= -7 && answer <= 7) << drawn << " from " << key;
        }
    EXPECT_EQ(ChooseTranspositionKind(9, 0).instrumentKey, -2);
    EXPECT_EQ(ChooseTranspositionKind(11, 0).instrumentKey, 0);
}

TEST(MelodyTasks, InstructionFollowsTheClefAndTheRange) {
    struct Case {
        int lesson;
        MelodyRange melody;
        bool rewrite;
        int taskMode;
        const char* contains;
    };
    const Case cases[] = {
        {90, {.clef = 0, .lowStep = -1}, false, 1, "of the following melody. Transpose it down an octave in the treble clef."},
        {90, {.clef = 0, .lowStep = -2}, false, 1, "down an octave in the bass clef."},
        {90, {.clef = 1, .highStep = -1}, false, 1, "up an octave in the bass clef."},
        {90, {.clef = 1, .highStep = 0}, false, 1, "up an octave in the treble clef."},
        {91, {.clef = 1}, true, 1, "Re-write this melody at the same pitch in the bass clef using the correct key signature"},
        {91, {.clef = 0, .lowStep = 0}, false, 1, "Name the key. Transpose it down an octave in the treble clef using"},
        {92, {.clef = 0, .lowStep = -3, .highStep = 1}, false, 1, "down an octave in the alto clef"},
        {92, {.clef = 1, .lowStep = 0, .highStep = 9}, false, 1, "at the same pitch in the tenor clef"},
        {92, {.clef = 2, .clefPos = -1, .lowStep = -3, .highStep = 1}, false, 1, "at the same pitch in the bass clef"},
        {92, {.clef = 2, .clefPos = 1, .lowStep = -3, .highStep = 3}, false, 1, "up an octave in the treble clef"},
        {94, {.clef = 0, .lowStep = -1}, false, 0, "Transpose as indicated in the Alto clef."},
        {94, {.clef = 1, .highStep = -1}, false, 0, "Transpose as indicated in the Tenor clef."},
        {94, {.clef = 1}, false, 2, "Transpose as indicated."},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(MelodyInstruction(c.lesson, c.melody, c.rewrite, c.taskMode).contains(c.contains))
            << c.lesson << ": " << MelodyInstruction(c.lesson, c.melody, c.rewrite, c.taskMode).toStdString();
    EXPECT_TRUE(MelodyInstruction(93, {}).isEmpty());
}

// An octave task has one answer: where the melody moved an octave would
// pass the space outside the third leger line of the clef the range picks
// (a bass melody from three steps under its staff to its middle line, up an
// octave in the treble clef, would reach the treble's fourth leger line
// below), the task asks the other clef when the answer fits there; where
// neither holds it the range decides as before.
TEST(MelodyTasks, AnOctaveTaskAsksAClefItsAnswerCanBeWrittenIn) {
    struct Case {
        int lesson;
        MelodyRange melody;
        const char* contains;
    };
    const Case cases[] = {
        {90, {.clef = 1, .highStep = 0, .lowestOnStaff = -3, .highestOnStaff = 3}, "up an octave in the bass clef."},
        {91, {.clef = 1, .highStep = 0, .lowestOnStaff = -3, .highestOnStaff = 3}, "up an octave in the bass clef"},
        {90, {.clef = 1, .highStep = 0, .lowestOnStaff = -2, .highestOnStaff = 3}, "up an octave in the treble clef."},
        {90, {.clef = 0, .lowStep = 0, .lowestOnStaff = -1, .highestOnStaff = 6}, "down an octave in the bass clef."},
        {90, {.clef = 0, .lowStep = 0, .lowestOnStaff = 0, .highestOnStaff = 6}, "down an octave in the treble clef."},
        {90, {.clef = 1, .highStep = -1, .lowestOnStaff = -6, .highestOnStaff = 9}, "up an octave in the bass clef."},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(MelodyInstruction(c.lesson, c.melody).contains(c.contains))
            << c.lesson << " " << c.melody.lowestOnStaff << ".." << c.melody.highestOnStaff << ": "
            << MelodyInstruction(c.lesson, c.melody).toStdString();
}

// An interval's answer stands where a press writes only when every note
// moved by it does; an instrument's part may go an octave away.
TEST(MelodyTasks, AnIntervalsAnswerIsWithinReachOnlyWhereEveryNoteIs) {
    struct Case {
        int drawn;
        int lowest, highest;  // the melody's steps on its staff
        bool within;
    };
    const Case cases[] = {
        {3, 0, 12, true},    // up a perfect fourth to the space past the third leger line
        {3, 0, 13, false},   // ... and to the fourth leger line
        {7, -4, 8, true},    // down a perfect fourth to the space under the third leger line below
        {7, -5, 8, false},
        {0, 2, 15, false},   // up a major second past it
        {10, 2, 15, true},   // a trumpet's part, an octave lower
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnswerWithinReach(ChooseTranspositionKind(c.drawn, 0),
                                    {.lowestOnStaff = c.lowest, .highestOnStaff = c.highest}),
                  c.within)
            << c.drawn << " for " << c.lowest << ".." << c.highest;
}

}  // namespace

}  // namespace melody_tasks_test
