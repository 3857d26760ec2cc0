#pragma once
// Process-wide state: what every subsystem reads about the current lesson,
// player and tables. Main-window state (exercise counter, score, deadline)
// belongs to frmTonquill.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace tq {

constexpr int kLessonCount = 98;

// A lesson's attempts count stops here: a saved count is read up to it and
// grading never counts past it, so that no count read from a file overflows.
constexpr int kMaxLessonAttempts = 999'999'999;

// Which loaded elements of the lesson's control arrays are in use: element
// index 0..200 by the column a lesson assigns to a symbol family (0..7).
class SymbolTable {
public:
    static constexpr int kRows = 201;  // indexes 0..200
    static constexpr int kColumns = 8;
    bool& operator()(int index, int column) { return cells_.at(static_cast<size_t>(Cell(index, column))); }
    bool operator()(int index, int column) const { return cells_.at(static_cast<size_t>(Cell(index, column))); }
    void Clear() { cells_.fill(false); }
    void ClearColumn(int column) {
        for (int i = 0; i < kRows; ++i) (*this)(i, column) = false;
    }

private:
    static int Cell(int index, int column) { return index * kColumns + column; }
    std::array<bool, kRows * kColumns> cells_{};
};

// One note of a stored melody.
struct MelodyNote {
    int pitch = 0;        // staff step
    int noteValue = 0;    // note-value code 0..5
    int staffNumber = 0;  // staff segment of the note
    int nDots = 0;
    int leftBeam = 0;
    int rightBeam = 0;
    bool rest = false;
    bool invisible = false;
    int naccidental = 0;  // accidental code written before the note
    bool operator==(const MelodyNote&) const = default;
};

// A stored melody; notes 1..nNotes (element 0 stays empty).
struct Melody {
    std::vector<MelodyNote> notes = std::vector<MelodyNote>(51);
    int pulse = 0;  // metre kind 1..6; 0: not loaded
    int noteValue = 0;
    int nNotes = 0;
    int nKey = 0;
    bool operator==(const Melody&) const = default;
};

struct Shared {
    int nLesson = 0;             // 0 the lesson list, 1..98 a lesson
    bool fMouseIsDown = false;   // a symbol or tile is being dragged
    SymbolTable SymbolInUse;
    int nCurrentCtl = 0;         // current phrase mark of lesson 51
    // Answers the palettes have put on answer lines, counted: a key name
    // stays the one written last while this count holds (letter_palette).
    long long nAnswersPlaced = 0;

    QString sPlayerName;         // "" when no player is chosen
    QString sPlayerPassword;
    QString sPasswordInput;
    int nUpperBound = 90;
    int nLowerBound = 80;
    int nIntervalTerm = 1;       // 1 "+, -, x, o", 2 "M, m, A, d", 3 "maj, min, aug, dim"
    // The difficulty the student report lists: "", "Beginner", "Intermediate"
    // or "Advanced" (any other text lists every difficulty).
    QString sReportLevel;

    // Per lesson 0..98.
    std::array<QString, kLessonCount + 1> LessonTitles;
    std::array<QString, kLessonCount + 1> LessonDifficulty;
    // List texts by column: 1 Level, 2 Completed, 3 Average, 4 Attempts, 5 exercises.
    std::array<std::array<QString, 6>, kLessonCount + 1> LessonStats;
    std::array<int, kLessonCount + 1> LessonHighest{};
    std::array<int, kLessonCount + 1> LessonAverage{};
    std::array<int, kLessonCount + 1> LessonAttempts{};  // 0..kMaxLessonAttempts

    // Staff steps below the top line of the signs of a key signature, 1..7.
    std::array<int, 8> SharpSteps{};
    std::array<int, 8> FlatSteps{};
    std::array<int, 8> TenorSharpSteps{};
    std::array<int, 8> TenorFlatSteps{};

    // Glossary rows 1..n: column 1 the term, column 2 the definition.
    std::vector<std::array<QString, 3>> TermDefinitions = std::vector<std::array<QString, 3>>(1);

    std::vector<Melody> Melodies = std::vector<Melody>(51);
    // The stored four-part scores: records 1..20 (lessons/transposition/scores.h).
    std::vector<Melody> ScoreVoices = std::vector<Melody>(41);
    int nMelody = 0;
    int nMelodyNotes = 0;
};

// The one instance; tests reset it with g = Shared{}.
extern Shared g;

}  // namespace tq
