/*
 * Holds the fixed table of lessons and answers lookups on it by lesson number. The rows are read
 * through one bounds-checked accessor that turns a bad number into the blank row 0, and the
 * category lookup takes a row's category text from there and finds its position in a second fixed
 * list. Both tables are constant and built once, so the functions can be called in any order and
 * hand out references that stay valid between calls. The title of lesson 37 is the one text with
 * variants, chosen by a term number apart from the table.
 */
#include "lesson_table/lesson_catalogue.h"

#include <cstring>

namespace tq {

// Returns the whole table by reference, without copying it. The index is the lesson number itself,
// so lesson 40 is element 40 and no caller has to subtract one. That is why there are 99 elements
// for lessons 1 to 98: element 0 is a blank row that keeps the numbering aligned and serves as the
// answer for a number outside the range. Code that walks the lessons should start at 1.
const std::array<LessonInfo, 99>& Catalogue() {
    // A function-local static is initialised no later than the first call, so code that runs
    // during the start-up of another source file can use it without depending on initialisation
    // order. The rows must stay in lesson order: the lookup goes by position and never compares
    // the number written at the start of a row. A row left out would still compile, with the last
    // element filled by defaults, and each later lesson would then be found one index too low; a
    // row too many would not compile. The titles carry their number as text, padded to four
    // characters ("1.  " and "10. "), so the wording starts at the same character in each.
    static const std::array<LessonInfo, 99> kLessons = {{
    {0, "", "", "", 0},
    {1, "1.  Name the Treble and Bass Clef Notes", "Beginner", "Notation", 15},
    {2, "2.  Place a Note for Each Letter Name. Treble and Bass Clef.", "Beginner", "Notation", 25},
    {3, "3.  Name the Tenor and Alto Clef Notes", "Advanced", "Notation", 18},
    {4, "4.  Place a Note for Each Letter Name. Tenor and Alto Clef.", "Advanced", "Notation", 18},
    {5, "5.  Identify the Diatonic Semitones (DS), Chromatic Semitones (CS), and Whole Tones (WT).", "Beginner", "Notation", 9},
    {6, "6.  Place a Tone or Semitone above or below each note as indicated.", "Beginner", "Notation", 18},
    {7, "7.  Place a Chromatic Semitone above or below each note as indicated.", "Intermediate", "Notation", 6},
    {8, "8.  Add a single note or rest equal to the following.", "Beginner", "Notation", 14},
    {9, "9.  Name the Major or Minor key for each key signature.", "Beginner", "Scales", 4},
    {10, "10. Add the correct key signature for each.", "Beginner", "Scales", 6},
    {11, "11. Name the Major or Minor key for each key signature.", "Intermediate", "Scales", 4},
    {12, "12. Add the correct key signature for each.", "Intermediate", "Scales", 6},
    {13, "13. Add the following note using the correct key signature.", "Beginner", "Scales", 6},
    {14, "14. Add the following note using the correct key signature.", "Intermediate", "Scales", 6},
    {15, "15. Add the following note using accidentals instead of a key signature.", "Intermediate", "Scales", 6},
    {16, "16. Name the major key and add the technical name for the following notes.", "Intermediate", "Scales", 2},
    {17, "17. Write the following Major Scales as indicated, marking semitones with a slur, and labeling the Tonic and Dominant.", "Beginner", "Scales", 8},
    {18, "18. Write the following Major Scales ascending and descending, marking semitones with a slur, and labeling the Tonic and Dominant.", "Beginner", "Scales", 4},
    {19, "19. Write the following Major Scales ascending and descending, marking semitones with a slur.", "Intermediate", "Scales", 4},
    {20, "20. Write the following Major Scales ascending only, using the correct key signature for each.", "Intermediate", "Scales", 4},
    {21, "21. Write the following Major Scales ascending and descending, marking semitones with a slur.", "Advanced", "Scales", 4},
    {22, "22. Write the following Major Scales, degree to degree, for one octave, ascending and descending, marking semitones with a slur.", "Advanced", "Scales", 8},
    {23, "23. Name the relative key for each.", "Beginner", "Scales", 2},
    {24, "24. Write the following Minor Scales ascending and descending labeling the Tonic and Dominant.", "Beginner", "Scales", 8},
    {25, "25. Write the following Minor Scales ascending and descending marking semitones with a slur.", "Beginner", "Scales", 8},
    {26, "26. Write the following Minor Scales ascending and descending marking semitones with a slur.", "Intermediate", "Scales", 4},
    {27, "27. Write the following Major and Minor Scales ascending and descending.", "Intermediate", "Scales", 4},
    {28, "28. Write the following Minor Scales, degree to degree, for one octave, ascending and descending, marking semitones with a slur.", "Intermediate", "Scales", 8},
    {29, "29. Write the following Minor Scales ascending and descending, as indicated, marking semitones with a slur.", "Intermediate", "Scales", 8},
    {30, "30. Write the correct clef, key signature, and accidentals to form the following scales.", "Intermediate", "Scales", 4},
    {31, "31. Write the following Minor Scales ascending and descending.", "Advanced", "Scales", 8},
    {32, "32. Write the following Minor Scales, degree to degree, for one octave, ascending and descending.", "Advanced", "Scales", 8},
    {33, "33. Write the following Major and Minor Scales ascending and descending.", "Advanced", "Scales", 8},
    {34, "34. Write the correct clef, key signature, and accidentals to form the following scales.", "Advanced", "Scales", 4},
    {35, "35. State the relationship between the following keys.", "Advanced", "Scales", 2},
    {36, "36. Write the following Chromatic Scales ascending and descending.", "Advanced", "Scales", 8},
    {37, "37. Write the name of the following intervals using abbreviations + for major, - for minor and P for perfect.", "Beginner", "Intervals", 2},
    {38, "38. Write the following intervals above each note.", "Beginner", "Intervals", 2},
    {39, "39. Name the following melodic intervals.", "Beginner", "Intervals", 2},
    {40, "40. Name the following intervals. Invert them on the staff below and rename them.", "Intermediate", "Intervals", 2},
    {41, "41. Write the following intervals above each note. Invert them on the staff below and rename them.", "Intermediate", "Intervals", 2},
    {42, "42. Write the following intervals above each note.", "Intermediate", "Intervals", 2},
    {43, "43. Name the following intervals.", "Advanced", "Intervals", 4},
    {44, "44. Name the following intervals. Invert them on the staff below and rename them.", "Advanced", "Intervals", 4},
    {45, "45. Write the following intervals ABOVE or BELOW each note.", "Advanced", "Intervals", 4},
    {46, "46. Name the following intervals, change the BOTTOM or UPPER note enharmonically and re-name.", "Advanced", "Intervals", 2},
    {47, "47. Name the following compound intervals. Invert and re-name them.", "Advanced", "Intervals", 2},
    {48, "48. Name the intervals between the following successive notes.", "Advanced", "Intervals", 2},
    {49, "49. Name all the keys in which each of these intervals may be found. Click on the letters to change columns.", "Advanced", "Intervals", 4},
    {50, "50. Write the specified intervals found in the following key.", "Advanced", "Intervals", 4},
    {51, "51. Mark the intervals that occur between the different notes of the following scale with a slur.", "Advanced", "Intervals", 4},
    {52, "52. Name the following intervals and name the one key that contains them all.", "Advanced", "Intervals", 4},
    {53, "53. Write the following triads as indicated.", "Beginner", "Triads", 8},
    {54, "54. Identify the following triads.", "Beginner", "Triads", 4},
    {55, "55. Write the following triads and its inversion on each of these notes as indicated.", "Intermediate", "Triads", 4},
    {56, "56. Write the following triads as indicated using accidentals instead of a key signature.", "Intermediate", "Triads", 8},
    {57, "57. Solve the following triads.", "Intermediate", "Triads", 4},
    {58, "58. Add accidentals where necessary to make these a major or minor triad.", "Intermediate", "Triads", 4},
    {59, "59. Solve the following open position triads.", "Advanced", "Triads", 2},
    {60, "60. Write the following triads, in root position, using accidentals instead of a key signature.", "Advanced", "Triads", 8},
    {61, "61. Write three different arrangements of the following triads in open position.", "Advanced", "Triads", 5},
    {62, "62. Write the following triads in close position, in the given degree, as indicated.", "Advanced", "Triads", 8},
    {63, "63. Write four different kinds of triads, in root position, ABOVE or BELOW each of the following notes as indicated.", "Advanced", "Triads", 4},
    {64, "64. Write and name all the triads found in the following key using the correct key signature.", "Advanced", "Triads", 8},
    {65, "65. Name all the keys in which each of these triads may be found. Click on the letters to change columns.", "Advanced", "Triads", 4},
    {66, "66. Write the one triad that is found in the following keys.", "Advanced", "Triads", 4},
    {67, "67. Identify the key and the kind of cadence for each of the following.", "Intermediate", "Cadences", 4},
    {68, "68. Write a two bar example of a cadence given the key, the time signature, and the type of cadence.", "Intermediate", "Cadences", 6},
    {69, "69. Identify the key, the kind of cadence, and mark the Roman numeral of each chord for each of the following.", "Advanced", "Cadences", 4},
    {70, "70. Write a two bar example of a cadence given the key, the time signature, and the type of cadence.", "Advanced", "Cadences", 6},
    {71, "71. Write a two bar example of each of the three kinds of cadences given the key and the time signature. Apply a key signature for each.", "Advanced", "Cadences", 6},
    {72, "72. Write a cadence at the end of each phrase of the following melodies, and name each cadence.", "Advanced", "Cadences", 8},
    {73, "73. Write the Dominant seventh chord and its inversions in each of the following keys using the correct key signature.", "Advanced", "Dominant7", 10},
    {74, "74. Solve these Dominant seventh chords.", "Advanced", "Dominant7", 8},
    {75, "75. Write Dominant sevenths as indicated using the correct key signature for each.", "Advanced", "Dominant7", 4},
    {76, "76. Write inversions of Dominant sevenths using the given note as the lowest note. Name the key for each as indicated.", "Advanced", "Dominant7", 6},
    {77, "77. Add accidentals to the following to make them Dominant sevenths. Name the key as indicated.", "Advanced", "Dominant7", 8},
    {78, "78. Solve these open position Dominant seventh chords.", "Advanced", "Dominant7", 4},
    {79, "79. Write two bar examples using different rhythm for each time signature.", "Beginner", "Time", 4},
    {80, "80. Add bar lines on each of the following according to the given time signature.", "Beginner", "Time", 8},
    {81, "81. Add the correct time signature for each of the following rhythms.", "Beginner", "Time", 8},
    {82, "82. Insert the proper rests in the places indicated by brackets.", "Beginner", "Time", 8},
    {83, "83. Given the time signature, group each of the following notes to make one complete bar.", "Beginner", "Time", 8},
    {84, "84. Insert the proper rests in the places indicated by brackets.", "Intermediate", "Time", 8},
    {85, "85. Add the correct time signature for each of the following rhythms.", "Intermediate", "Time", 8},
    {86, "86. Given the time signature, group each of the following notes to make one complete bar.", "Intermediate", "Time", 8},
    {87, "87. Write two bar examples using different rhythm for each time signature.", "Intermediate", "Time", 4},
    {88, "88. Regroup the following rhythms as indicated.", "Intermediate", "Time", 4},
    {89, "89. Complete the following bars with rests.", "Intermediate", "Time", 8},
    {90, "90. Name the key of the following melody. Transpose as indicated.", "Beginner", "Transposition", 8},
    {91, "91. Name the key. Transpose as indicated using the correct key signature and omitting any unnecessary accidentals.", "Intermediate", "Transposition", 8},
    {92, "92. Name the key. Transpose as indicated using the correct key signature and omitting any unnecessary accidentals.", "Advanced", "Transposition", 8},
    {93, "93. Transpose as indicated.", "Intermediate", "Transposition", 8},
    {94, "94. Transpose as indicated.", "Advanced", "Transposition", 8},
    {95, "95. Transpose the short scores or open scores as indicated.", "Advanced", "Transposition", 8},
    {96, "96. Define each term.", "Beginner", "Definitions", 8},
    {97, "97. Define each term.", "Intermediate", "Definitions", 8},
    {98, "98. Define each term.", "Advanced", "Definitions", 8},
    }};
    // Returning a reference is sound here because the array has static storage; the rows are
    // const, so no caller can change what another one reads.
    return kLessons;
}

// Gives a row for whatever number is passed, so callers need no null check. To tell a real lesson
// from the fallback, they can look for an empty title, since row 0 is the only one without a
// title.
const LessonInfo& LessonInfoOf(int lesson) {
    const auto& c = Catalogue();
    // The range is tested on the int, before the cast. Cast first, -1 would become a huge unsigned
    // index, and operator[] does not check its bounds. With the test in front, -1, 0 and 99 all
    // select row 0, while 1 and 98 select their own rows. The upper bound is written out, so
    // adding a lesson means changing it here, in the array size and in the icon lookup.
    return c[static_cast<size_t>(lesson >= 1 && lesson <= 98 ? lesson : 0)];
}

// Builds the title from the term number alone and leaves the catalogue untouched, so a caller that
// reads row 37 directly gets the wording with + and - whatever term is in use.
QString Lesson37Title(int intervalTerm) {
    switch (intervalTerm) {
    case 1:
        // This wording is the same as the title in catalogue row 37, character for character. The
        // two are separate literals, so a change to one has to be made in the other as well to
        // keep them equal. Each first piece ends in a space because adjacent literals are joined
        // with nothing between them.
        return QStringLiteral("37. Write the name of the following intervals using abbreviations + for major, - for "
                              "minor and P for perfect.");
    case 2:
        return QStringLiteral("37. Write the name of the following intervals using abbreviations M for major, m for "
                              "minor and P for perfect.");
    case 3:
        return QStringLiteral("37. Write the name of the following intervals using abbreviations 'maj' for major, "
                              "'min' for minor and 'per' for perfect.");
    default:
        // A number other than 1, 2 or 3 gives a null QString, which also tests as empty; a caller
        // can use that to notice that no variant was chosen.
        return QString();
    }
}

// The position in this list is the number CategoryIcon returns, so the order matters: moving a
// name changes the result for every lesson of that category. The spellings have to match the
// category texts in the catalogue exactly, including case.
const std::array<const char*, 10>& CategoryNames() {
    static const std::array<const char*, 10> kNames = {"",         "Notation", "Scales",   "Intervals",     "Triads",
                                                        "Cadences", "Dominant7", "Time", "Transposition", "Definitions"};
    // Element 0 is an empty string that holds the place of "no category", which leaves 1 to 9 for
    // the real ones.
    return kNames;
}

// Turns a lesson into its category's number by way of the text, so the catalogue rows need no
// number of their own. Lesson 40 has "Intervals", which stands at index 3, so the result is 3;
// lesson 73 has "Dominant7" and gives 6.
int CategoryIcon(int lesson) {
    // Numbers outside the table are answered before any lookup. The result agrees with what the
    // blank row would give, since its empty category equals none of the names from 1 to 9.
    if (lesson < 1 || lesson > 98) return 0;
    const char* category = LessonInfoOf(lesson).category;
    const auto& names = CategoryNames();
    // The search starts at 1 to pass over the empty name. The texts are compared by content with
    // strcmp, because equal literals written in two places need not share one address and
    // comparing the pointers could miss a match.
    for (int i = 1; i <= 9; ++i)
        if (std::strcmp(names[static_cast<size_t>(i)], category) == 0) return i;
    // Reached when a row's category is not in the list. Each of the present 98 rows finds a match,
    // so this matters when rows are edited: a misspelt category compiles and quietly yields 0, the
    // same value as an invalid lesson number.
    return 0;
}

}  // namespace tq
