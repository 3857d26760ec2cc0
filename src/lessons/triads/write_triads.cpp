/*
 * Builds the two triad-writing exercises. Both setup functions choose the instruction and the mode
 * from the exercise counter, clear the canvas, lay out the bars and then word one random item
 * after another. The question on screen and the answer expected by the checker come from the same
 * draw: DescribeChord gets the key, mode, degree, position bits and raised note for the
 * ChordSymbol element of the item's bar. Clearing and bar layout come before the loop, because the
 * loop loads into the same control arrays, and FinishExerciseLayout comes last.
 */
#include "lessons/triads/write_triads.h"

#include <algorithm>
#include <array>
#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/chord_bars.h"
#include "lessons/distinct_keys.h"
#include "lessons/exercise_frame.h"
#include "lessons/expected_chord.h"
#include "lessons/follow_on.h"
#include "lessons/triads/triad_items.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

constexpr int kItems = kTriadItems;
constexpr double kLineStep = kItemLineStep;

bool MinorKeyAsked(int counter) { return MinorTriadsAsked(counter); }
bool SignatureAsked(int counter) { return counter <= 5; }

// Lesson 53: the tonic asks for nothing more; the dominant in minor raises
// its third, the leading note.
constexpr int kWidestKey53 = 4;

// Lesson 62: the degree's words and how far they move the key name and the
// position words along.
struct DegreeText {
    const char* words;
    double shift;
};
constexpr std::array<DegreeText, 7> kDegreeTexts = {{
    {"the Tonic triad of ", -105},
    {"the Supertonic triad of ", 390},
    {"the Mediant triad of ", 180},
    {"the Subdominant triad of ", 600},
    {"the Dominant triad of ", 290},
    {"the Submediant triad of ", 500},
    {"the Leading-tone triad of ", 645},
}};

// The positions: their words and their figured-bass bits over the bass.
struct Position {
    const char* words;
    // A sum of bits: 1 is the bass itself, 4 the third above it, 8 the fourth, 16 the fifth and 32
    // the sixth. Root position is 1 + 4 + 16 = 21, second inversion 1 + 8 + 32 = 41.
    // kRaisedLeadingNote uses the same bit values.
    int chordNotes;
};
constexpr std::array<Position, 3> kWrittenPositions = {{
    {", root position.", 21},
    {", first inversion.", 33},
    {", second inversion.", 41},
}};

// The raised leading note of a minor key, over the bass of the triad on
// degree III, V or VII in each position (root, first, second inversion);
// the other degrees hold no leading note.
constexpr std::array<std::array<int, 3>, 7> kRaisedLeadingNote = {{
    {0, 0, 0},
    {0, 0, 0},
    {16, 4, 1},
    {0, 0, 0},
    {4, 1, 32},
    {0, 0, 0},
    {1, 32, 8},
}};
constexpr int kWidestKey62 = 7;
constexpr double kPositionWordsInset = 1850;

}  // namespace

void SetupWriteTriads(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                      ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                      ControlArray<Label>& lblAs, ControlArray<MusicKey>& ChordRoman,
                      ControlArray<Accidental>& KeySign, ControlArray<Staff>& StaffLines,
                      ControlArray<Label>& lblMusic) {
    BeginExercise(frm);
    const int counter = frm.nExerciseCounter;
    WriteInstruction(frm, SignatureAsked(counter)
                              ? "Write the following triads. Use the correct key signature for each."
                              : "Write the following triads. Use accidentals instead of a key signature.");
    const bool minor = MinorKeyAsked(counter);
    ClearExercise({{kKeySignColumn, &KeySign}, {kNoteColumn, &NoteSymbol}},
                  {&Bar, &ClefSymbol, &ChordSymbol, &lblAs, &ChordRoman, &StaffLines, &lblMusic});
    LayOutTriadBars(frm, StaffLines, ClefSymbol, Bar, lblAs);

    // Nine keys, shifted by four to run from -4 to 4. The pool must hold at least kItems keys for
    // the draws to stay distinct: a widest key of 2 would leave only five.
    DistinctKeys keys(2 * kWidestKey53 + 1, kWidestKey53);
    for (int i = 1; i <= kItems; ++i) {
        const double top = kLineStep * (i - 1);
        Label& caption = lblAs.Load(i);
        caption.Top = lblAs(0).Top + top;
        caption.Caption = ItemLetter(i) + " the";

        // Rnd() * 2 cuts to 0 or 1: 0.7 gives 1 and the tonic, 0.3 gives 0 and the dominant.
        const bool tonic = Int(Rnd() * 2) == 1;
        MusicKey& degree = ChordRoman.Load(i);
        degree.Top = ChordRoman(0).Top + top;
        degree.RomanNumber = tonic ? kTonic : kDominant;
        degree.ScaleMode = minor ? 1 : 0;

        Label& words = lblMusic.Load(i);
        words.Top = lblMusic(0).Top + top;
        words.Caption = "triad of";

        const int key = keys.Draw();
        // The index is one ahead of the other controls because bar 1 holds the clef. The checker
        // relies on this, pairing ChordSymbol(b) with ChordRoman(b - 1).
        MusicKey& chord = ChordSymbol.Load(i + 1);
        chord.Top = ChordSymbol(0).Top + top;
        // Only the minor dominant gets a raised third: in A minor it is E, G sharp, B, while the
        // tonic A, C, E has no leading note to raise.
        DescribeChord(chord, key, minor, degree.RomanNumber, 21, minor && !tonic ? kRaisedThird : 0);
        // "a) the Dominant triad of G" reads as one typed line, whichever
        // degree's name stands in it.
        KeyNameSentence sentence(caption, degree);
        sentence.Then(words);
        sentence.Then(chord);

        // The list type is spelled out because the pointers have different types, from which a
        // bare braced list could not be deduced.
        for (Control* c : std::initializer_list<Control*>{&caption, &degree, &words, &chord}) ShowInFront(*c);
    }
    FinishExerciseLayout(frm);
}

// Here the degree is plain text inside the caption, so no ChordRoman element is loaded. The
// checker has only the chord to go by and reads the asked position back from it with
// GetInversion().
void SetupWriteTriadsOnDegree(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                              ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                              ControlArray<Label>& lblAs, ControlArray<MusicKey>& ChordRoman,
                              ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic,
                              ControlArray<Accidental>& KeySign) {
    BeginExercise(frm);
    const int counter = frm.nExerciseCounter;
    WriteInstruction(frm, SignatureAsked(counter)
                              ? "Write the following triads in close position, using the correct key signature."
                              : "Write the following triads in close position, using accidentals instead of a "
                                "key signature.");
    const bool minor = MinorKeyAsked(counter);
    ClearExercise({{kKeySignColumn, &KeySign}, {kNoteColumn, &NoteSymbol}},
                  {&Bar, &ClefSymbol, &ChordSymbol, &lblAs, &ChordRoman, &StaffLines, &lblMusic});
    LayOutTriadBars(frm, StaffLines, ClefSymbol, Bar, lblAs);

    DistinctKeys keys(2 * kWidestKey62 + 1, kWidestKey62);
    for (int i = 1; i <= kItems; ++i) {
        const double top = kLineStep * (i - 1);
        // The key's first try and the position are drawn before the degree. Reordering these lines
        // would turn the same random sequence into a different exercise.
        const int firstTry = Int(Rnd() * (2 * kWidestKey62 + 1) - kWidestKey62);
        const int position = Int(Rnd() * 3);
        const int key = keys.Draw(firstTry);

        const int degree = Int(Rnd() * 7 + 1);
        const DegreeText& text = kDegreeTexts[static_cast<size_t>(degree - 1)];
        Label& caption = lblAs.Load(i);
        caption.Top = lblAs(0).Top + top;
        caption.Caption = ItemLetter(i) + " " + QString::fromLatin1(text.words);

        MusicKey& chord = ChordSymbol.Load(i + 1);
        chord.Top = ChordSymbol(0).Top + top;
        const Position& p = kWrittenPositions[static_cast<size_t>(position)];
        // Zero in major, where nothing is raised. For the minor dominant in first inversion,
        // degree 5 and position 1 select row 4, column 1, which is 1: the bass itself, as G sharp
        // is in A minor.
        const int raised = minor ? kRaisedLeadingNote[static_cast<size_t>(degree - 1)][static_cast<size_t>(position)] : 0;
        DescribeChord(chord, key, minor, degree, p.chordNotes, raised);
        Label& words = lblMusic.Load(i);
        words.Top = lblMusic(0).Top + top;
        // Longer degree names push the position words further right: the Tonic adds -105 + 1850 =
        // 1745 to the template's left edge, the Supertonic 390 + 1850 = 2240.
        words.Left = lblMusic(0).Left + text.shift + kPositionWordsInset;
        words.Caption = QString::fromLatin1(p.words);
        KeyNameSentence(caption, chord).Then(words);

        for (Control* c : std::initializer_list<Control*>{&caption, &chord, &words}) ShowInFront(*c);
    }
    // The loop fills elements 2 and up. Element 1 falls on the clef bar, which asks for no triad,
    // so it gets no chord description, and grading starts at bar 2.
    ChordSymbol.Load(1);
    FinishExerciseLayout(frm);
}

}  // namespace tq
