#pragma once
// The five short four-part scores of the open- and short-score lesson. They
// are part of the program, not of a data file.
namespace tq {

// Writes the five scores into records 1..20 of g.ScoreVoices: score n is
// records 4n - 3 .. 4n, soprano, alto, tenor and bass. Record 0 and records
// 21..40 stay empty. Running it again writes the same values.
//
// A voice's pitch is a staff step counted from the key: the step on its
// reference staff (treble for soprano and alto, bass for tenor and bass, step
// 0 the third space) is pitch + TonicLetterOfMajor(nKey) - 8. staffNumber is
// the bar, 2..5.
void InitScores();

}  // namespace tq
