// Interval names in the three terminologies: the name of two notes on a
// staff, the sixteen described kinds, and inversions.
#include <array>
#include <optional>
#include <gtest/gtest.h>

#include "common/state.h"
#include "lessons/intervals/interval_names.h"
#include "lessons/intervals/interval_on_staff.h"
#include "support/lesson_fixture.h"

namespace interval_names_test {

using namespace tq;

namespace {

// A treble staff as the interval lessons lay it out: the note whose Top is
// 495 has its head on the bottom line (E), each step 75 twips higher.
struct IntervalOnStaff : tqtest::LessonTest {
    IntervalOnStaff() {
        frm.NoteSymbol(0).NoteTop = 20;
        Staff& staff = frm.StaffLines.Load(1);
        staff.Top = 465;
        staff.LineTop = 30;
        staff.LineSpace = 10;
        frm.ClefSymbol.Load(1).Clef = 0;
    }
    static double TopOf(int step) { return 495 - 75.0 * step; }
    // Notes 1 (lower) and 2 (upper) at those steps, `off` twips below them.
    void Write(int lowerStep, int lowerAcc, int upperStep, int upperAcc, double off = 0) {
        frm.NoteSymbol.UnloadAll();
        Note& lower = frm.NoteSymbol.Load(1);
        lower.Top = TopOf(lowerStep) + off;
        lower.AccidentalName = lowerAcc;
        Note& upper = frm.NoteSymbol.Load(2);
        upper.Top = TopOf(upperStep) + off;
        upper.AccidentalName = upperAcc;
    }
    QString Name(std::optional<int> key = std::nullopt) {
        return IntervalNameOnStaff(frm, 1, frm.NoteSymbol, 2, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(1), key);
    }
};

// Treble steps: C4 -2, D4 -1, E4 0, F4 1, G4 2, A4 3, B4 4, C5 5, D5 6.
struct NameCase {
    const char* what;
    int lowerStep, lowerAcc, upperStep, upperAcc;
    std::optional<int> key;
    std::array<const char*, 3> names;  // terminologies 1, 2, 3
};

const NameCase kNames[] = {
    {"C-E", -2, 0, 0, 0, {}, {"+3", "M3", "maj 3"}},
    {"B-D", 4, 0, 6, 0, {}, {"-3", "m3", "min 3"}},
    {"B-D, one flat", 4, 0, 6, 0, -1, {"+3", "M3", "maj 3"}},
    {"F-A", 1, 0, 3, 0, {}, {"+3", "M3", "maj 3"}},
    {"F-A, two sharps", 1, 0, 3, 0, 2, {"-3", "m3", "min 3"}},
    {"D-F nine steps up", -1, 0, 8, 0, {}, {"-3", "m3", "min 3"}},
    {"C-D a ninth", -2, 0, 6, 0, {}, {"+2", "M2", "maj 2"}},
    {"C-C two octaves", -2, 0, 12, 0, {}, {"P8", "P8", "per 8"}},
    {"Gb-G an octave", 2, 2, 9, 0, {}, {"x8", "A8", "aug 8"}},
    {"C#-C an octave", -2, 1, 5, 0, {}, {"\u00b08", "d8", "dim 8"}},
    {"C-B# a seventh", -2, 0, 4, 1, {}, {"x7", "A7", "aug 7"}},
    {"C#, plain C on one step", -2, 1, -2, 0, {}, {"PU", "PU", "per U"}},
    {"E, Eb on one step", 0, 0, 0, 2, {}, {"\u00b0U", "dU", "dim U"}},
    {"B, B# on one step", 4, 0, 4, 1, {}, {"xU", "AU", "aug U"}},
    {"C-D# three semitones", -2, 0, -1, 1, {}, {"x2", "A2", "aug 2"}},
    {"C-D## four semitones", -2, 0, -1, 4, {}, {"2", "2", "2"}},
    {"C-D fifteen steps", -2, 0, 13, 0, {}, {"9", "9", "9"}},
};

TEST_F(IntervalOnStaff, NamesTwoNotesInEachTerminology) {
    for (const NameCase& c : kNames) {
        for (int term = 1; term <= 3; ++term) {
            g.nIntervalTerm = term;
            Write(c.lowerStep, c.lowerAcc, c.upperStep, c.upperAcc);
            EXPECT_EQ(Name(c.key), QString::fromUtf8(c.names[static_cast<size_t>(term - 1)]))
                << c.what << ", terminology " << term;
        }
    }
    tqtest::FlushDeletes();
}

TEST_F(IntervalOnStaff, TheAnswerMustBeTheNameExactly) {
    Write(-2, 0, 0, 0);  // C-E
    struct Answer {
        int term;
        const char* text;
        bool right;
    };
    const Answer answers[] = {
        {3, "maj 3", true}, {3, "maj3", false},  {3, "Maj 3", false}, {3, " maj 3", false},
        {2, "M3", true},    {2, "M3 ", false},   {2, "m3", false},    {2, "+3", false},
        {1, "+3", true},    {1, "M3", false},    {1, "", false},      {2, "3", false},
    };
    for (const Answer& a : answers) {
        g.nIntervalTerm = a.term;
        EXPECT_EQ(CheckIntervalName(frm, 1, frm.NoteSymbol, 2, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(1),
                                    QString::fromUtf8(a.text)),
                  a.right)
            << a.term << " \"" << a.text << "\"";
    }
    // Outside the three terminologies only the number is spelled.
    g.nIntervalTerm = 0;
    EXPECT_EQ(Name(), "3");
    Write(0, 0, 0, 2);
    EXPECT_EQ(Name(), "1");
    tqtest::FlushDeletes();
}

// The distance is read as the notes stand; the notes are then snapped onto
// their steps, and the drag state is left as a release leaves it.
TEST_F(IntervalOnStaff, NotesOffTheirStepsAreNamedAndSnapped) {
    g.nIntervalTerm = 2;
    Write(-2, 0, 2, 0, 20);  // C-G, 20 twips low
    frm.nGrabX = 40;
    frm.nGrabY = 50;
    EXPECT_EQ(Name(), "P5");
    EXPECT_EQ(frm.NoteSymbol(1).Top, TopOf(-2));
    EXPECT_EQ(frm.NoteSymbol(2).Top, TopOf(2));
    EXPECT_EQ(frm.nGrabX, 0);
    EXPECT_EQ(frm.nGrabY, 0);
    EXPECT_FALSE(g.fMouseIsDown);
    tqtest::FlushDeletes();
}

TEST(IntervalSymbols, TheSixteenDescribedKinds) {
    struct Kind {
        const char* description;
        std::array<const char*, 3> symbols;
    };
    const Kind kinds[] = {
        {"augmented second", {"x2", "A2", "aug 2"}},      {"minor seconds", {"-2", "m2", "min 2"}},
        {"major seconds", {"+2", "M2", "maj 2"}},         {"minor thirds", {"-3", "m3", "min 3"}},
        {"major thirds", {"+3", "M3", "maj 3"}},          {"perfect fourths", {"P4", "P4", "per 4"}},
        {"diminished fourth", {"\u00b04", "d4", "dim 4"}}, {"augmented fourth", {"x4", "A4", "aug 4"}},
        {"perfect fifths", {"P5", "P5", "per 5"}},        {"diminished fifth", {"\u00b05", "d5", "dim 5"}},
        {"augmented fifth", {"x5", "A5", "aug 5"}},       {"minor sixths", {"-6", "m6", "min 6"}},
        {"major sixths", {"+6", "M6", "maj 6"}},          {"diminished seventh", {"\u00b07", "d7", "dim 7"}},
        {"minor sevenths", {"-7", "m7", "min 7"}},        {"major sevenths", {"+7", "M7", "maj 7"}},
    };
    for (const Kind& k : kinds)
        for (int term = 1; term <= 3; ++term)
            EXPECT_EQ(GetIntervalSymbol(k.description, term), QString::fromUtf8(k.symbols[static_cast<size_t>(term - 1)]))
                << k.description << " " << term;
    // Only the wording the lessons use is known.
    for (const char* other : {"perfect fifth", "minor second", "Major thirds", "major thirds ", ""})
        EXPECT_EQ(GetIntervalSymbol(other, 2), QString()) << "\"" << other << "\"";
    EXPECT_EQ(GetIntervalSymbol("major thirds", 0), QString());
    EXPECT_EQ(GetIntervalSymbol("major thirds", 4), QString());
}

TEST(IntervalSymbols, Inversions) {
    struct Case {
        int term;
        const char* name;
        const char* inverted;
    };
    const Case cases[] = {
        {1, "+3", "-6"},     {1, "x4", "\u00b05"}, {1, "\u00b05", "x4"}, {1, "PU", "P8"},
        {2, "P4", "P5"},     {2, "d7", "A2"},      {2, "M6", "m3"},      {2, "P8", "PU"},
        {3, "aug U", "dim 8"}, {3, "per 8", "per U"}, {3, "maj 2", "min 7"}, {3, "min 3", "maj 6"},
        // A bare number, or a letter where the number should be (read as 0).
        {2, "U", "8"},       {2, "8", "U"},        {2, "3", "6"},        {2, "M", "8"},
        // A quality the terminology does not spell: the number alone ("maj"
        // begins with the minor sign of terminology 2).
        {1, "M3", "6"},      {2, "maj 3", "M6"},    {3, "M3", "6"},       {0, "M3", "6"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InvertIntervalName(QString::fromUtf8(c.name), c.term), QString::fromUtf8(c.inverted))
            << c.term << " \"" << c.name << "\"";
}

}  // namespace

}  // namespace interval_names_test
