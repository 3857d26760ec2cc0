// Lesson 72, cadences at phrase ends: the stored melodies laid out in every
// key, and the cadence under a melody's end written with the mouse and
// graded.
#include <gtest/gtest.h>

#include <QImage>
#include <QPointF>

#include <vector>

#include <QDir>

#include "canvas/adding_symbols.h"
#include "canvas/chord_placement.h"
#include "canvas/exercise_clearing.h"
#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/cadences/identify_cadences_check.h"
#include "lessons/cadences/phrase_cadences.h"
#include "lessons/cadences/phrase_cadences_check.h"
#include "lessons/triads/triad_writer.h"
#include "platform/random.h"
#include "support/fakes.h"
#include "support/golden.h"
#include "theory/accidentals.h"
#include "theory/data_files.h"
#include "theory/glossary.h"
#include "theory/keys.h"
#include "theory/rhythm.h"

namespace tqtest {
namespace phrase_cadences_test {

using namespace tq;

namespace {

// The middle of a note's head, inside the note: across, and down from the
// note's top.
double HeadX(const Note& note) {
    const double mirror = note.MirroredNoteHead ? (note.StemDirection == -1 ? 225 : -225) : 0;
    return 15.0 * note.NoteLeft + 95 + mirror;
}
constexpr double kHeadInNote = 1020;

class PhraseCadencesTest : public TriadLessonTest {
protected:
    void LayOut(int melody, int key) {
        ASSERT_TRUE(LoadMelody(melody));
        LayOutPhraseMelody(frm, melody, key, frm.ChordSymbol, frm.NoteSymbol, frm.ClefSymbol, frm.StaffLines, frm.Bar,
                           frm.KeySign, frm.tmMeter, frm.PhraseMark, frm.BeamFlag, frm.LineBase);
    }
    const Melody& Stored(int melody) const { return g.Melodies[static_cast<size_t>(melody)]; }

    // A voice of a chord written as a press on the staff puts it: value
    // `code` on staff `staff` at `step` (counted as StepTop counts), ending at
    // `endTicks` in its bar, standing in the column of note `column`.
    int Voice(int staff, int step, int code, int endTicks, int column, int dots = 0) {
        frm.NoteSymbol(0).Note = code;
        frm.NoteSymbol(0).DotsNumberOf = dots;
        const int k = AddNoteSymbol(frm, staff, StepTop(frm.NoteSymbol(0), step), frm.StaffLines, frm.NoteSymbol, 10,
                                    0, 0);
        EXPECT_NE(k, 0);
        Note& n = frm.NoteSymbol(k);
        n.Left = frm.NoteSymbol(column).Left;
        SnapPlacedNote(frm, k, frm.NoteSymbol, frm.StaffLines(staff));
        n.RhythmicOffset = endTicks;
        return k;
    }

    // Rests on staff `staff` from the start of the bar up to `ticks`, longest
    // first (a half rest never straddles the middle of a 4/4 bar).
    void RestsUpTo(int staff, int ticks) {
        int end = 0;
        while (end < ticks) {
            int code = Whole;
            while (TicksOfValue(code) > ticks - end) ++code;
            ASSERT_LE(code, Eighth);
            frm.NoteSymbol(0).Note = code;
            frm.NoteSymbol(0).DotsNumberOf = 0;
            const int k = AddRestSymbol(frm, staff, frm.StaffLines, frm.NoteSymbol, 10, 0, 0, {.nSpacing = 600});
            ASSERT_NE(k, 0);
            end += TicksOfValue(code);
            frm.NoteSymbol(k).RhythmicOffset = end;
        }
    }

    // Melody 1 (2/4) in C major ends bar 3 on A and bar 4 on G: IV-I and
    // IV-V fit it. The chords in close position under the melody, root in
    // the bass; `altoStep` moves the first chord's alto, `secondAltoStep` the
    // second's.
    struct Cadence {
        std::vector<int> first, second;
        int rest = 0;
    };
    Cadence WriteUnderMelody1(int secondDegree, int altoStep = -4, int secondAltoStep = -5) {
        const int n = g.nMelodyNotes;
        Cadence c;
        RestsUpTo(PhraseLowerBar(3), 2048);
        c.rest = InUseNotes().back();
        // IV: A4 (melody) F4 C4 over F3.
        c.first = {Voice(PhraseUpperBar(3), altoStep, Quarter, 4096, n - 1),
                   Voice(PhraseUpperBar(3), -7, Quarter, 4096, n - 1),
                   Voice(PhraseLowerBar(3), 1, Quarter, 4096, n - 1)};
        if (secondDegree == 1)  // I: G4 (melody) E4 C4 over C3
            c.second = {Voice(PhraseUpperBar(4), secondAltoStep, Half, 4096, n), Voice(PhraseUpperBar(4), -7, Half, 4096, n),
                        Voice(PhraseLowerBar(4), -2, Half, 4096, n)};
        else  // V: G4 (melody) D4 B3 over G3, the bass rising a step
            c.second = {Voice(PhraseUpperBar(4), -6, Half, 4096, n), Voice(PhraseUpperBar(4), -8, Half, 4096, n),
                        Voice(PhraseLowerBar(4), 2, Half, 4096, n)};
        return c;
    }

    // The treble letter (1 C .. 7 B) of a step as StepTop counts it (0 the
    // C of the third space); the bass clef's step 0 is an E.
    static int TrebleLetter(int step) { return ((step % 7) + 7) % 7 + 1; }
    static int BassLetter(int step) { return (((step + 2) % 7) + 7) % 7 + 1; }

    // Treble step of melody note k as the generator places it.
    int MelodyStep(int k) const {
        return Stored(g.nMelody).notes[static_cast<size_t>(k)].pitch + TonicLetterOfMajor(frm.KeySign(1).KeyNewMajor) - 8;
    }

    // The chord of `degree` under melody note `top`: the two inner voices on
    // the next chord tones below it on the treble staff, the root in the bass
    // between F2 and E3; each voice as long as the melody note and ending
    // with it. The raised leading note of a minor key carries its sign.
    void WriteChordUnder(int top, int upper, int lower, int degree) {
        const Note& melody = frm.NoteSymbol(top);
        const int key = frm.KeySign(1).KeyNewMajor;
        const bool minor = frm.ChordSymbol(1).ScaleMode == 1;
        const int tonic = (TonicLetterOfMajor(key) - 1 + (minor ? 5 : 0)) % 7 + 1;
        const int root = (tonic - 1 + degree - 1) % 7 + 1;
        const int leading = (tonic + 5) % 7 + 1;
        auto isChordTone = [&](int letter) {
            const int above = (letter - root + 7) % 7;
            return above == 0 || above == 2 || above == 4;
        };
        auto write = [&](int staff, int step, int letter) {
            const int k = Voice(staff, step, melody.Note, melody.RhythmicOffset, top, melody.DotsNumberOf);
            if (minor && degree == 5 && letter == leading) {
                const int raised = KeyAccidental(letter, key, false);
                frm.NoteSymbol(k).AccidentalName = raised == 0 ? accNatural : raised;
            }
        };
        int step = MelodyStep(top);
        for (int voice = 0; voice < 2; ++voice) {
            do --step;
            while (!isChordTone(TrebleLetter(step)));
            write(upper, step, TrebleLetter(step));
        }
        if (lower == PhraseLowerBar(3)) RestsUpTo(lower, melody.RhythmicOffset - melody.noteValue());
        int bass = -6;
        while (BassLetter(bass) != root) ++bass;
        write(lower, bass, root);
    }

    // The point of the frame over `step` (counted as StepTop counts: 0 the
    // treble staff's C5, the bass staff's E3) of staff S, in the column of
    // note `column`.
    QPointF StepPoint(int S, int step, int column) const {
        const Staff& staff = frm.StaffLines(S);
        const Note& n = frm.NoteSymbol(column);
        return {n.Left + HeadX(n), staff.Top + 15.0 * staff.LineTop + 75.0 * (3 - step)};
    }
    QPointF HeadPoint(int note) const {
        const Note& n = frm.NoteSymbol(note);
        return {n.Left + HeadX(n), n.Top + kHeadInNote};
    }
    // The pointer pressed at a point of the frame, on whatever stands there;
    // the note or rest the press added (0: none).
    int PressAt(const QPointF& p) {
        const std::vector<int> before = InUseNotes();
        ClickAt(p.x(), p.y());
        return NoteAddedSince(before);
    }

    // The chord of `degree` under melody note `top` of bar `bar`, written as
    // a student writes it with the palettes and the pointer: the lower bar's
    // rests up to the chord, the bass at `bassStep` on the lower bar, then
    // the two inner voices on the next chord tones below the melody, pressed
    // in the melody's column (on the lower bar where they lie under the
    // treble staff's C4), each of the melody note's value, dotted with the
    // Dot tool where it is (`dots`: on each note once all are written, on
    // the bass alone right after it is written, or on the bass alone once
    // all are written); the raised leading note of a minor key takes its
    // sign from the Accidentals palette. Returns the notes written.
    enum class Dots { EachNote, BassFirst, BassLast };
    std::vector<int> PressChordUnder(int top, int bar, int degree, int bassStep, Dots dots = Dots::EachNote) {
        static const char* const kValues[] = {"Whole", "Half", "Quarter", "Eighth", "Sixteenth"};
        const Note& melody = frm.NoteSymbol(top);
        const int key = frm.KeySign(1).KeyNewMajor;
        const bool minor = frm.ChordSymbol(1).ScaleMode == 1;
        const int tonic = (TonicLetterOfMajor(key) - 1 + (minor ? 5 : 0)) % 7 + 1;
        const int root = (tonic - 1 + degree - 1) % 7 + 1;
        const int leading = (tonic + 5) % 7 + 1;
        const int upper = PhraseUpperBar(bar), lower = PhraseLowerBar(bar);
        auto isChordTone = [&](int letter) {
            const int above = (letter - root + 7) % 7;
            return above == 0 || above == 2 || above == 4;
        };

        // The rests, longest first; the lesson has no eighth rest, so three
        // eighths are a quarter rest dotted with the Notes palette's Dot.
        const int start = melody.RhythmicOffset - melody.noteValue();
        for (int rested = 0; rested < start;) {
            int code = Whole;
            while (TicksOfValue(code) > start - rested) ++code;
            ClickPaletteButton(PaletteId::Rests, kValues[code]);
            const int rest = PressAt(StepPoint(lower, 0, top) - QPointF(600, 0));
            EXPECT_NE(rest, 0) << "no rest on staff " << lower;
            rested += TicksOfValue(code);
            if (rest != 0 && start - rested == TicksOfValue(code) / 2) {
                ClickPaletteButton(PaletteId::Notes, "Dot");
                PressAt(HeadPoint(rest));
                EXPECT_EQ(frm.NoteSymbol(rest).DotsNumberOf.v(), 1);
                rested = start;
            }
        }
        struct Voice {
            int staff, step, letter;
        };
        std::vector<Voice> voices{{lower, bassStep, BassLetter(bassStep)}};
        int step = MelodyStep(top);
        for (int v = 0; v < 2; ++v) {
            do --step;
            while (!isChordTone(TrebleLetter(step)));
            // Below the treble staff's C4 the voice goes onto the bass staff,
            // whose steps count from E3, twelve below the treble's C5.
            if (step >= -7)
                voices.push_back({upper, step, TrebleLetter(step)});
            else
                voices.push_back({lower, step + 12, TrebleLetter(step)});
        }
        std::vector<int> written;
        for (const Voice& v : voices) {
            ClickPaletteButton(PaletteId::Notes, kValues[melody.Note]);
            const int k = PressAt(StepPoint(v.staff, v.step, top));
            EXPECT_NE(k, 0) << "no note at step " << v.step << " of staff " << v.staff;
            if (k == 0) continue;
            EXPECT_EQ(frm.NoteSymbol(k).Tag.v(), QString::number(v.staff));
            written.push_back(k);
            if (dots == Dots::BassFirst && written.size() == 1 && melody.DotsNumberOf > 0) {
                ClickPaletteButton(PaletteId::Notes, "Dot");
                PressAt(HeadPoint(k));
            }
            if (minor && degree == 5 && v.letter == leading) {
                const int raised = KeyAccidental(v.letter, key, false);
                ClickPaletteButton(PaletteId::Accidentals, AccidentalKey(raised == 0 ? accNatural : raised));
                PressAt(HeadPoint(k));
                EXPECT_EQ(frm.NoteSymbol(k).AccidentalName.v(), raised == 0 ? accNatural : raised);
            }
        }
        if (melody.DotsNumberOf > 0 && dots != Dots::BassFirst && !written.empty()) {
            ClickPaletteButton(PaletteId::Notes, "Dot");
            for (int k : written) {
                PressAt(HeadPoint(k));
                if (dots == Dots::BassLast) break;
            }
        }
        return written;
    }

    // The melody's notes that end bars 3 and 4 (before a closing rest).
    static std::pair<int, int> PhraseEnds(const Melody& m) {
        const int last = m.notes[static_cast<size_t>(m.nNotes)].invisible ? m.nNotes - 1 : m.nNotes;
        int endOfBar3 = 0;
        for (int k = 1; k <= m.nNotes; ++k)
            if (m.notes[static_cast<size_t>(k)].staffNumber == PhraseUpperBar(3)) endOfBar3 = k;
        return {endOfBar3, last};
    }
    // Their degrees, 1..7 from the melody's tonic.
    std::pair<int, int> EndDegrees(int melody) {
        EXPECT_TRUE(LoadMelody(melody));
        const Melody& m = Stored(melody);
        const bool minor = melody >= kFirstMinorMelody;
        auto degree = [&](int k) {
            return ((m.notes[static_cast<size_t>(k)].pitch - (minor ? 5 : 0)) % 7 + 7) % 7 + 1;
        };
        const auto [endOfBar3, last] = PhraseEnds(m);
        return {degree(endOfBar3), degree(last)};
    }

    // Melody `melody` laid out afresh in `key` and answered right: the
    // cadence its last degrees of bars 3 and 4 call for, its chords pressed
    // under the melody and named with the Cadence palette.
    struct WrittenCadence {
        CadenceDegrees degrees;
        // The notes of bar 3's chord and bar 4's, the melody's note that
        // tops each last.
        std::vector<int> first, second;
    };
    WrittenCadence AnswerRight(int melody, int key, Dots dots = Dots::EachNote) {
        // Bar 3's last degree and bar 4's, to the cadence written for them:
        // its chords and the Cadence palette's button.
        struct Move {
            int from, to, first, second;
            const char* button;
        };
        constexpr Move kMoves[] = {
            {5, 1, 5, 1, "Perfect"}, {7, 1, 5, 1, "VtoI"},      {2, 3, 5, 1, "Perfect"},   {5, 3, 5, 1, "VtoI"},
            {1, 1, 4, 1, "Plagal"},  {4, 3, 4, 1, "IVtoI"},     {6, 5, 4, 1, "Plagal"},    {5, 5, 5, 1, "Perfect"},
            {1, 7, 1, 5, "ItoV"},    {3, 2, 1, 5, "Imperfect"}, {4, 2, 4, 5, "IVtoV"},     {6, 7, 4, 5, "Imperfect"},
            {1, 2, 1, 5, "ItoV"},
        };
        // The bass's steps from the first root to the second, as the voice
        // leading of each pair of degrees allows.
        struct BassMove {
            int first, second;
            std::vector<int> steps;
        };
        const BassMove kBassMoves[] = {{5, 1, {-4, 3}}, {4, 1, {-3, 4}}, {1, 5, {-3, 4}}, {4, 5, {1}}};
        ClearExercise({{kKeySignColumn}, {kNoteColumn, &frm.NoteSymbol}, {kPhraseCadenceTileColumn, &frm.lblAs},
                       {kRomanColumn}, {kMetreColumn}});
        LayOut(melody, key);
        const auto [endOfBar3, last] = PhraseEnds(Stored(melody));
        const bool minor = melody >= kFirstMinorMelody;
        const auto [from, to] = EndDegrees(melody);
        const Move* move = nullptr;
        for (const Move& mv : kMoves)
            if (mv.from == from && mv.to == to) move = &mv;
        EXPECT_NE(move, nullptr) << from << "-" << to;
        if (move == nullptr) return {};

        // The first root between F2 and E3, the second where the bass may
        // go from it: down where that stays above C2, so that it keeps below
        // the inner voices.
        const int tonic = (TonicLetterOfMajor(key) - 1 + (minor ? 5 : 0)) % 7 + 1;
        int bass = -6;
        while (BassLetter(bass) != (tonic - 1 + move->first - 1) % 7 + 1) ++bass;
        int bass2 = 0;
        for (const BassMove& b : kBassMoves)
            if (b.first == move->first && b.second == move->second)
                bass2 = bass + (bass + b.steps.front() >= -9 ? b.steps.front() : b.steps.back());
        WrittenCadence c{{move->first, move->second}, {}, {}};
        c.first = PressChordUnder(endOfBar3, 3, move->first, bass, dots);
        c.second = PressChordUnder(last, 4, move->second, bass2, dots);
        c.first.push_back(endOfBar3);
        c.second.push_back(last);
        ClickPaletteButton(PaletteId::Cadence, move->button);
        return c;
    }

    void ExpectNothingRed() {
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
        if (frm.lblAs.IsLoaded(1)) ExpectUnmarked(frm.lblAs(1));
    }

    // The left edge of a note's head box, and the span its head, accidental
    // and dot take.
    static double Head(const Note& n) { return n.Left + 15.0 * n.NoteLeft; }
    static double Leftmost(const Note& n) { return Head(n) + 20 - (n.AccidentalName != 0 ? 200 : 0); }
    static double Rightmost(const Note& n) { return Head(n) + 170 + (n.DotsNumberOf > 0 ? 120 : 0); }
};

constexpr double kBarLineRoom = 75;
// A staff press this many twips down is on the bottom line.
constexpr double kBottomLine = 1050;


// Every melody of the lesson in every key, whatever value buttons are
// pressed: the notes are the stored ones, in
// melody order on their bars, their letters those of the stored steps moved
// to the key's tonic, heads apart and inside their bars, and a minor
// melody's leading note carries the sign that raises it.
TEST_F(PhraseCadencesTest, EveryMelodyFitsItsBarsInEveryKey) {
    Open(72, Mode::Practice);
    // Buttons the student left pressed change no value of the melody.
    ClickPaletteButton(PaletteId::Notes, "Whole");
    ClickPaletteButton(PaletteId::Rests, "Quarter");
    for (int melody = 1; melody <= kPhraseMelodies; ++melody) {
        for (int key = -7; key <= 7; ++key) {
            SCOPED_TRACE(testing::Message() << "melody " << melody << " key " << key);
            LayOut(melody, key);
            const Melody& m = Stored(melody);
            ASSERT_EQ(g.nMelodyNotes, m.nNotes);
            EXPECT_EQ(frm.KeySign(1).KeyNewMajor, key);
            EXPECT_EQ(frm.KeySign(2).KeyNewMajor, key);
            EXPECT_EQ(frm.ChordSymbol(1).KeyScale, key);
            EXPECT_EQ(frm.ChordSymbol(1).ScaleMode, melody >= kFirstMinorMelody ? 1 : 0);
            const int tonic = TonicLetterOfMajor(key);
            const Note* previous = nullptr;
            for (int k = 1; k <= m.nNotes; ++k) {
                SCOPED_TRACE(k);
                const MelodyNote& stored = m.notes[static_cast<size_t>(k)];
                ASSERT_TRUE(frm.NoteSymbol.IsLoaded(k));
                ASSERT_TRUE(g.SymbolInUse(k, kNoteColumn));
                Note& n = frm.NoteSymbol(k);
                EXPECT_EQ(n.Tag.v(), QString::number(stored.staffNumber));
                EXPECT_EQ(n.rest.v(), stored.rest);
                EXPECT_EQ(n.Visible.v(), !stored.invisible);
                EXPECT_EQ(n.Note.v(), stored.noteValue);
                EXPECT_EQ(n.DotsNumberOf.v(), stored.nDots);
                const Staff& bar = frm.StaffLines(stored.staffNumber);
                if (n.Visible) {
                    EXPECT_GE(Leftmost(n), bar.Left);
                    EXPECT_LE(Rightmost(n), bar.Left + bar.Width - kBarLineRoom);
                }
                if (previous && previous->Tag.v() == n.Tag.v()) {
                    EXPECT_GE(Head(n), Head(*previous) + 170);
                }
                previous = &n;
                if (stored.rest) continue;
                const int letter = LetterIndexAtStep(frm, k, frm.NoteSymbol, frm.ClefSymbol(1), bar);
                EXPECT_EQ(letter, (tonic - 1 + stored.pitch % 7 + 7) % 7 + 1);
                if (melody >= kFirstMinorMelody && stored.pitch == 4) {
                    const int raised = key <= -3 ? accNatural : key <= 4 ? accSharp : accDoubleSharp;
                    EXPECT_EQ(n.AccidentalName.v(), raised);
                } else {
                    EXPECT_EQ(n.AccidentalName.v(), accNone);
                }
            }
        }
    }
}

// The beams join the stored groups: one item per note at its stem, flags
// hidden, all stems of a group one way and their tips level.
TEST_F(PhraseCadencesTest, BeamsJoinTheStoredGroups) {
    Open(72, Mode::Practice);
    int groups = 0;
    for (int melody = 1; melody <= kPhraseMelodies; ++melody) {
        for (int key : {-7, 2, 7}) {
            SCOPED_TRACE(testing::Message() << "melody " << melody << " key " << key);
            LayOut(melody, key);
            const Melody& m = Stored(melody);
            int beam = 0;
            int item = 0;
            for (int k = 1; k <= m.nNotes; ++k) {
                const MelodyNote& stored = m.notes[static_cast<size_t>(k)];
                if (stored.leftBeam == 0 && stored.rightBeam == 0) continue;
                if (stored.leftBeam == 0) {
                    ++beam;
                    item = 0;
                }
                ASSERT_TRUE(frm.BeamFlag.IsLoaded(beam));
                const BeamMusic& b = frm.BeamFlag(beam);
                const Note& n = frm.NoteSymbol(k);
                ASSERT_LT(item, b.Count());
                const BeamItem& it = b.Item(++item);
                EXPECT_EQ(it.StemX, n.StemPosition());
                EXPECT_EQ(it.StemUp, n.StemDirection == -1);
                EXPECT_TRUE(n.HideFlags);
                // The stems end where the first note's does.
                const Note& first = frm.NoteSymbol(k - item + 1);
                const double tip = n.Top + 15.0 * (n.StemDirection == -1 ? -n.StemLength : n.StemLength);
                const double firstTip =
                    first.Top + 15.0 * (first.StemDirection == -1 ? -first.StemLength : first.StemLength);
                EXPECT_NEAR(tip, firstTip, 15);
                if (stored.rightBeam == 0) {
                    EXPECT_EQ(item, b.Count());
                }
            }
            EXPECT_EQ(frm.BeamFlag.UBound(), beam);
            groups += beam;
        }
    }
    EXPECT_GT(groups, 0);
}


// Melody 1 in C major answered as a student answers it, with the palettes
// and the mouse: a quarter rest and the bass F on the lower bar 3, the inner
// voices stacked on the melody's A, the half notes of the I chord stacked on
// its G over the bass C, and the tile IV-I.
TEST_F(PhraseCadencesTest, APlagalCadenceWrittenWithTheMouseScoresFull) {
    Open(72, Mode::Test);
    LayOut(1, 0);
    const int n = g.nMelodyNotes;
    // Steps above a bass staff's bottom line (G2); pixels of a staff press.
    auto onLowerBar = [&](int bar, int step) {
        const std::vector<int> before = InUseNotes();
        Click(frm.StaffLines(PhraseLowerBar(bar)), 600, kBottomLine - 75 * step);
        return NoteAddedSince(before);
    };
    auto onMelodyNote = [&](int k, int stepsBelow) {
        const Note& melody = frm.NoteSymbol(k);
        const std::vector<int> before = InUseNotes();
        Click(frm.NoteSymbol(k), HeadX(melody), 15.0 * melody.NoteTop + 720 + 75 * stepsBelow);
        return NoteAddedSince(before);
    };
    ClickPaletteButton(PaletteId::Rests, "Quarter");
    EXPECT_NE(onLowerBar(3, 4), 0);
    ClickPaletteButton(PaletteId::Notes, "Quarter");
    EXPECT_NE(onLowerBar(3, 6), 0);       // F3
    EXPECT_NE(onMelodyNote(n - 1, 2), 0);  // F4 under A4
    EXPECT_NE(onMelodyNote(n - 1, 5), 0);  // C4
    ClickPaletteButton(PaletteId::Notes, "Half");
    EXPECT_NE(onMelodyNote(n, 2), 0);      // E4 under G4
    EXPECT_NE(onMelodyNote(n, 4), 0);      // C4
    EXPECT_NE(onLowerBar(4, 3), 0);       // C3
    ClickPaletteButton(PaletteId::Cadence, "IVtoI");
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectNothingRed();
    EXPECT_FALSE(SavedLine(72).isEmpty());
}

// The cadence under melody 1 named each way: only the tile that names the
// chords written scores, and a wrong name leaves the right chords black.
TEST_F(PhraseCadencesTest, TheWrittenCadenceIsGradedWithItsName) {
    const struct {
        int secondDegree;
        const char* button;
        const char* caption;
        bool right;
    } cases[] = {
        {1, "IVtoI", "IV-I", true},        {1, "Plagal", "Plagal", true},     {5, "IVtoV", "IV-V", true},
        {5, "Imperfect", "Imperfect", true}, {1, "Perfect", "Perfect", false}, {5, "ItoV", "I-V", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        Open(72, Mode::Practice);
        LayOut(1, 0);
        WriteUnderMelody1(c.secondDegree);
        ClickPaletteButton(PaletteId::Cadence, c.button);
        ASSERT_TRUE(frm.lblAs.IsLoaded(1));
        ASSERT_EQ(frm.lblAs(1).Caption.v(), c.caption);
        PressStop();
        EXPECT_EQ(Score(), c.right ? "100%" : "0%");
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
        if (c.right)
            ExpectUnmarked(frm.lblAs(1));
        else
            ExpectMarked(frm.lblAs(1), kIncorrectCadenceKind);
    }
}

// The answer line holds one name: a name pressed while another stands there
// takes its place, and is graded as the answer; the Eraser takes it away.
TEST_F(PhraseCadencesTest, ANamePressedOnAFilledAnswerLineTakesThePlaceOfTheNameThere) {
    Open(72, Mode::Practice);
    LayOut(1, 0);
    WriteUnderMelody1(5);
    ClickPaletteButton(PaletteId::Cadence, "Perfect");
    ASSERT_TRUE(frm.lblAs.IsLoaded(1));
    const double left = frm.lblAs(1).Left, top = frm.lblAs(1).Top;
    ClickPaletteButton(PaletteId::Cadence, "Imperfect");
    const std::vector<int> tiles = tqtest::LoadedInUse(frm.lblAs, kPhraseCadenceTileColumn);
    ASSERT_EQ(tiles, std::vector<int>{1});
    EXPECT_EQ(frm.lblAs(1).Caption.v(), "Imperfect");
    EXPECT_EQ(frm.lblAs(1).Left.v(), left);
    EXPECT_EQ(frm.lblAs(1).Top.v(), top);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectUnmarked(frm.lblAs(1));

    ClickPaletteButton(PaletteId::Notes, "Eraser");
    ClickAt(left + 30, top + 30);
    EXPECT_TRUE(tqtest::LoadedInUse(frm.lblAs, kPhraseCadenceTileColumn).empty());
}

// Lower bar 3 without its rests does not add up: the melody says the
// cadence is incomplete and no chord is judged.
TEST_F(PhraseCadencesTest, AnIncompleteLowerBarMarksTheMelody) {
    Open(72, Mode::Practice);
    LayOut(1, 0);
    const Cadence c = WriteUnderMelody1(1);
    frm.NoteSymbol.Unload(c.rest);
    g.SymbolInUse(c.rest, kNoteColumn) = false;
    ClickPaletteButton(PaletteId::Cadence, "IVtoI");
    PressStop();
    EXPECT_EQ(Score(), "0%");
    for (int k = 1; k <= g.nMelodyNotes; ++k) ExpectMarked(frm.NoteSymbol(k), kIncompleteCadence);
    ExpectUnmarked(frm.lblAs(1));
}

TEST_F(PhraseCadencesTest, ACadenceWithoutItsNameMarksTheMelody) {
    Open(72, Mode::Practice);
    LayOut(1, 0);
    WriteUnderMelody1(1);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    for (int k = 1; k <= g.nMelodyNotes; ++k) ExpectMarked(frm.NoteSymbol(k), kMissingCadenceName);
}

// An inner voice above the melody: IV-I under A-G with C5 held over the
// melody in both chords spells the chords and moves the voices rightly, but
// the student's note stands above the melody and nothing is earned.
TEST_F(PhraseCadencesTest, AVoiceAboveTheMelodyIsMisplaced) {
    Open(72, Mode::Practice);
    LayOut(1, 0);
    const int n = g.nMelodyNotes;
    RestsUpTo(PhraseLowerBar(3), 2048);
    const int high1 = Voice(PhraseUpperBar(3), 0, Quarter, 4096, n - 1);
    const int tenor = Voice(PhraseUpperBar(3), -4, Quarter, 4096, n - 1);
    Voice(PhraseLowerBar(3), 1, Quarter, 4096, n - 1);
    const int high2 = Voice(PhraseUpperBar(4), 0, Half, 4096, n);
    Voice(PhraseUpperBar(4), -5, Half, 4096, n);
    Voice(PhraseLowerBar(4), -2, Half, 4096, n);
    ClickPaletteButton(PaletteId::Cadence, "IVtoI");
    PressStop();
    EXPECT_EQ(Score(), "0%");
    ExpectMarked(frm.NoteSymbol(high1), kMisplacedMelodicNote);
    ExpectMarked(frm.NoteSymbol(high2), kMisplacedMelodicNote);
    ExpectUnmarked(frm.NoteSymbol(tenor));
    ExpectUnmarked(frm.lblAs(1));
}

// Chords that make no cadence: the first chord is read as I in the last try
// and marked; the tile is not judged.
TEST_F(PhraseCadencesTest, ChordsOfNoCadenceAreMarked) {
    Open(72, Mode::Practice);
    LayOut(1, 0);
    const Cadence c = WriteUnderMelody1(1, -3);  // G4 for F4: no triad
    ClickPaletteButton(PaletteId::Cadence, "IVtoI");
    PressStop();
    EXPECT_EQ(Score(), "0%");
    ExpectMarked(frm.NoteSymbol(c.first[0]), QStringLiteral("Incorrect Triad."));
    ExpectUnmarked(frm.lblAs(1));
}

// The bass of a closing chord, written first, stands tall over the melody's
// column: a chord note pressed there goes into the melody's chord, as a
// press on the melody note itself does, not after it past the bar line.
// Melody 17 in F minor, as a student answered it with iv-i.
TEST_F(PhraseCadencesTest, AChordNotePressedWhereTheBassCoversTheMelodyJoinsItsChord) {
    Open(72, Mode::Practice);
    LayOut(17, -4);
    const Note& melody = frm.NoteSymbol(g.nMelodyNotes);
    ClickPaletteButton(PaletteId::Notes, "Half");
    const int bass = PressAt(StepPoint(PhraseLowerBar(4), 1, g.nMelodyNotes));  // F3
    ASSERT_NE(bass, 0);
    for (int step : {-4, -2}) {  // F4, then A flat 4
        SCOPED_TRACE(step);
        const QPointF p = StepPoint(PhraseUpperBar(4), step, g.nMelodyNotes);
        if (step == -4) {
            ASSERT_EQ(HoverAt(p.x(), p.y()), &frm.NoteSymbol(bass)) << "the bass no longer covers the melody's column";
        }
        const int k = PressAt(p);
        ASSERT_NE(k, 0);
        EXPECT_EQ(frm.NoteSymbol(k).Tag.v(), QString::number(PhraseUpperBar(4)));
        EXPECT_EQ(frm.NoteSymbol(k).Left, melody.Left);
        EXPECT_EQ(frm.NoteSymbol(k).Top, melody.Top + 75.0 * (MelodyStep(g.nMelodyNotes) - step));
    }
}

// The pointer resting on a note where a press would add a chord note shows
// that note where the press puts it: through the bass over the melody's
// column, and on the melody note's own head.
TEST_F(PhraseCadencesTest, ThePreviewOverANoteShowsWhereThePressPutsTheNote) {
    Open(72, Mode::Practice);
    LayOut(17, -4);
    ClickPaletteButton(PaletteId::Notes, "Half");
    ASSERT_NE(PressAt(StepPoint(PhraseLowerBar(4), 1, g.nMelodyNotes)), 0);  // the bass, F3
    const Note& preview = *frm.NotePreview;
    for (int step : {-4, -2}) {  // F4 through the bass, then A flat 4 beside the melody's head
        SCOPED_TRACE(step);
        const QPointF p = StepPoint(PhraseUpperBar(4), step, g.nMelodyNotes);
        HoverAt(p.x(), p.y());
        ASSERT_TRUE(preview.Visible.v());
        const double left = preview.Left, top = preview.Top;
        const int k = PressAt(p);
        ASSERT_NE(k, 0);
        EXPECT_EQ(frm.NoteSymbol(k).Left.v(), left);
        EXPECT_EQ(frm.NoteSymbol(k).Top.v(), top);
    }
}

// Each melody of the lesson in each key it is drawn in, answered as a student
// answers it: the cadence its soprano move fits, written with the palettes
// and the pointer in close position under the melody, the bass moving as the
// cadence asks, and its tile, scores 100 with nothing red.
TEST_F(PhraseCadencesTest, EveryMelodyCanBeAnsweredRightInEveryKey) {
    Open(72, Mode::Practice);
    for (int key = -7; key <= 7; ++key) {
        for (int melody = 1; melody <= kPhraseMelodies; ++melody) {
            SCOPED_TRACE(testing::Message() << "melody " << melody << " key " << key);
            AnswerRight(melody, key);
            if (HasFatalFailure()) return;
            CalculateWritePhraseCadences(frm, frm.NoteSymbol, frm.ChordSymbol, frm.StaffLines, frm.ClefSymbol,
                                         frm.lblAs, frm.tmMeter);
            EXPECT_EQ(frm.ExerciseScore, 100);
            ExpectNothingRed();
        }
    }
}

// The notes of one chord share one value. Under every melody that ends a
// bar on a dotted note, in each key: a voice pressed with the undotted
// value into the melody's column, or into a dotted bass's column, takes the
// dot; the Dot pressed on the bass alone dots the notes written over it on
// its staff. Every chord note then has the melody note's value and dot, and
// the cadence scores 100 with nothing red.
TEST_F(PhraseCadencesTest, TheNotesOfAChordShareTheDot) {
    Open(72, Mode::Practice);
    int dotted = 0, besideTheBass = 0;
    for (int melody = 1; melody <= kPhraseMelodies; ++melody) {
        ASSERT_TRUE(LoadMelody(melody));
        const auto [endOfBar3, last] = PhraseEnds(Stored(melody));
        if (Stored(melody).notes[static_cast<size_t>(endOfBar3)].nDots == 0 &&
            Stored(melody).notes[static_cast<size_t>(last)].nDots == 0)
            continue;
        ++dotted;
        for (const Dots dots : {Dots::BassFirst, Dots::BassLast})
            for (int key : {-6, -1, 0, 3, 7}) {
                SCOPED_TRACE(testing::Message() << "melody " << melody << " key " << key << " dots "
                                                << (dots == Dots::BassFirst ? "first" : "last"));
                const WrittenCadence c = AnswerRight(melody, key, dots);
                if (HasFatalFailure()) return;
                for (const std::vector<int>* chord : {&c.first, &c.second}) {
                    ASSERT_FALSE(chord->empty());
                    const Note& top = frm.NoteSymbol(chord->back());
                    int lower = 0;
                    for (int k : *chord) {
                        EXPECT_EQ(frm.NoteSymbol(k).Note.v(), top.Note.v()) << "note " << k;
                        EXPECT_EQ(frm.NoteSymbol(k).DotsNumberOf.v(), top.DotsNumberOf.v()) << "note " << k;
                        EXPECT_EQ(frm.NoteSymbol(k).RhythmicOffset.v(), top.RhythmicOffset.v()) << "note " << k;
                        if (frm.NoteSymbol(k).Tag.v() == frm.NoteSymbol(chord->front()).Tag.v()) ++lower;
                    }
                    if (top.DotsNumberOf > 0 && lower > 1) ++besideTheBass;
                }
                CalculateWritePhraseCadences(frm, frm.NoteSymbol, frm.ChordSymbol, frm.StaffLines, frm.ClefSymbol,
                                             frm.lblAs, frm.tmMeter);
                EXPECT_EQ(frm.ExerciseScore, 100);
                ExpectNothingRed();
            }
    }
    EXPECT_GT(dotted, 0);
    RecordProperty("dotted_melodies", dotted);
    RecordProperty("chords_with_a_voice_beside_the_bass", besideTheBass);
    EXPECT_GT(besideTheBass, 0) << "no dotted chord with a voice beside the bass on its staff";
}

// The lesson scores its cadence whole, but only a wrong chord is marked: in
// G-sharp minor, under a melody whose bar 3 ends on the leading note (F
// double sharp), a right perfect cadence scores 100%; with a note erased
// from one chord the cadence earns nothing, that chord's notes are red and
// the other chord's, its melody note included, stay black.
TEST_F(PhraseCadencesTest, AWrongChordIsMarkedAloneItsRightNeighbourStaysBlack) {
    constexpr int kGSharpMinor = 5;
    Open(72, Mode::Practice);
    int melody = kFirstMinorMelody;
    while (melody <= kPhraseMelodies && EndDegrees(melody).first != 7) ++melody;
    ASSERT_LE(melody, kPhraseMelodies) << "no minor melody ends bar 3 on its leading note";
    for (bool spoilFirst : {false, true}) {
        SCOPED_TRACE(spoilFirst ? "the V chord spoilt" : "the I chord spoilt");
        const WrittenCadence c = AnswerRight(melody, kGSharpMinor);
        ASSERT_EQ(c.degrees, (CadenceDegrees{5, 1}));
        PressStop();
        EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 100%");
        ExpectNothingRed();

        // The student's lowest inner voice erased.
        std::vector<int> spoilt = spoilFirst ? c.first : c.second;
        const std::vector<int>& kept = spoilFirst ? c.second : c.first;
        const int erased = spoilt[spoilt.size() - 2];
        ClickPaletteButton(PaletteId::Notes, "Eraser");
        PressAt(HeadPoint(erased));
        ASSERT_FALSE(frm.NoteSymbol.IsLoaded(erased) && g.SymbolInUse(erased, kNoteColumn));
        spoilt.erase(spoilt.end() - 2);
        PressStop();
        EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 0%");
        for (int k : spoilt) ExpectMarked(frm.NoteSymbol(k), QStringLiteral("Incorrect Triad."));
        for (int k : kept) ExpectUnmarked(frm.NoteSymbol(k));
        for (int k = 1; k <= g.nMelodyNotes; ++k)
            if (k != spoilt.back()) ExpectUnmarked(frm.NoteSymbol(k));
        ExpectUnmarked(frm.lblAs(1));
        ExpectLostMarksShown();
    }
}

// One graded exercise as the student sees it: melody 20 (G minor, two
// flats; it opens with rests under a shorter phrase mark and closes half-way
// through bar 4) with an imperfect cadence written under it and named as
// perfect.
TEST_F(PhraseCadencesTest, AGradedExerciseLooksAsDrawn) {
    Open(72, Mode::Practice);
    ClearExercise({{kKeySignColumn}, {kNoteColumn, &frm.NoteSymbol}, {kPhraseCadenceTileColumn, &frm.lblAs},
                   {kRomanColumn}, {kMetreColumn}});
    LayOut(20, -2);
    const Melody& m = Stored(20);
    int endOfBar3 = 0;
    for (int k = 1; k <= m.nNotes; ++k)
        if (m.notes[static_cast<size_t>(k)].staffNumber == PhraseUpperBar(3)) endOfBar3 = k;
    WriteChordUnder(endOfBar3, PhraseUpperBar(3), PhraseLowerBar(3), 1);
    WriteChordUnder(m.nNotes - 1, PhraseUpperBar(4), PhraseLowerBar(4), 5);
    ClickPaletteButton(PaletteId::Cadence, "Perfect");
    PressStop();
    ASSERT_EQ(Score(), "0%");
    ExpectMarked(frm.lblAs(1), kIncorrectCadenceKind);
    QImage img(frm.fraLesson0->size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    ExpectMatchesGolden(img, "lessons/cadences/golden", "lesson72_exercise1");
    if (qEnvironmentVariableIsSet("TONQUILL_SAVE_SCREENSHOTS")) frm.grab().toImage().save("lesson72_window.png");
}

// A melodies file without the drawn record: the message, no exercise, and
// Stop counts no attempt.
TEST_F(PhraseCadencesTest, AMissingMelodyOpensNoExercise) {
    const QString path = QDir(Fakes().dataFolder).filePath("no_melodies.txt");
    ASSERT_TRUE(WriteEncodedFile(path, "Melody(99)\r\npulse=SimpleDuple\r\n"));
    for (Melody& m : g.Melodies) m = Melody{};
    UseTestLesson(72,
                  [path](frmTonquill& f) {
                      SetupWritePhraseCadences(f, f.ChordSymbol, f.lblAs, f.NoteSymbol, f.ClefSymbol, f.StaffLines,
                                               f.Bar, f.KeySign, f.tmMeter, f.PhraseMark, f.BeamFlag, f.LineBase, path);
                  },
                  Lessons()[72].check);
    Open(72, Mode::Test);
    ASSERT_FALSE(modal().messages.empty());
    EXPECT_EQ(modal().messages.back().title, "Melody Error");
    EXPECT_TRUE(modal().messages.back().prompt.startsWith("The stored melody "));
    EXPECT_TRUE(modal().messages.back().prompt.endsWith(" cannot be read."));
    EXPECT_FALSE(frm.fExerciseOpen);
    EXPECT_EQ(frm.StaffLines.UBound(), 0);
    EXPECT_EQ(frm.NoteSymbol.UBound(), 0);
    PressStop();
    EXPECT_EQ(SavedLine(72), QString());
}

}  // namespace

}  // namespace phrase_cadences_test
}  // namespace tqtest
