// The random rhythm of the time lessons: over many seeds, metres and
// exercise counters, the shapes the bar-line, time-signature and regroup
// checkers rely on.
#include <QCoreApplication>
#include <QRectF>
#include <QEvent>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/rhythm/add_bar_lines.h"
#include "lessons/rhythm/random_rhythm.h"
#include "symbols/metre.h"
#include "palettes/beams.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/random.h"
#include "support/lesson_fixture.h"
#include "support/note_ink.h"
#include "lessons/rhythm/textbook_rhythm.h"
#include "theory/rhythm.h"

namespace random_rhythm_test {

using namespace tq;

namespace {

constexpr double kStaffWidth = 13000;

struct Metric {
    int pulses, value;
};

// Every metre the time lessons draw.
const Metric kMetres[] = {{1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 2}, {3, 3}, {4, 2},
                          {4, 3}, {4, 4}, {5, 3}, {5, 4}, {6, 3}, {6, 4}};

struct RandomRhythmTest : tqtest::LessonTest {
    void SetUp() override { Open(80, Mode::Practice); }

    // Staff 1 and the metre laid out as the time lessons lay them out, then
    // the rhythm of `lesson` at `counter`.
    RandomRhythm Write(int lesson, Metric m, int counter, std::uint32_t seed) {
        g.nLesson = lesson;
        frm.nExerciseCounter = counter;
        ClearExercise({{kKeySignColumn}, {kNoteColumn}, {kClefColumn}, {kRomanColumn}, {kMetreColumn}},
                      {&frm.tmMeter, &frm.Bar, &frm.lblAs, &frm.NoteSymbol, &frm.BeamFlag, &frm.StaffLines});
        // The elements unloaded go now, as the event loop lets them go
        // between exercises: a sweep of many rhythms would pile them up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frm.StaffLines(0).LineWidth = 900;
        frm.StaffLines(0).Width = kStaffWidth;
        frm.NoteSymbol(0).Width = 350;
        frm.NoteSymbol(0).NoteLeft = 0;
        frm.BeamFlag(0).Width = 2000;
        frm.BeamFlag(0).Top = 715;
        frm.Bar(0).Width = 90;
        frm.Bar(0).Height = 8500;
        frm.lblAs(0).Top = 500;
        frm.tmMeter(0).Width = 350;
        frm.StaffLines.Load(1).Visible = true;
        if (lesson == 88) {
            Staff& answer = frm.StaffLines.Load(2);
            answer.Top = frm.StaffLines(0).Top + 1300;
            answer.Visible = true;
        }
        // At the staff's start as the lessons load it; shown, but where the
        // student is to place it.
        Metre& metre = LoadMetre(frm.tmMeter, 1, frm.StaffLines(1), {m.pulses, m.value});
        metre.Visible = lesson != 81 && lesson != 85;
        Randomize(seed);
        return AddRandomRhythm(frm, frm.NoteSymbol, frm.Bar, frm.tmMeter, frm.StaffLines, frm.BeamFlag, frm.lblAs);
    }

    // The beams that carry a "3".
    QSet<int> TripletBeams() {
        QSet<int> beams;
        for (int t = 1; t <= frm.lblAs.UBound(); ++t) {
            if (!frm.lblAs.IsLoaded(t)) continue;
            EXPECT_EQ(frm.lblAs(t).Caption.v(), "3");
            int found = 0;
            for (int b = 1; b <= frm.BeamFlag.UBound(); ++b)
                if (frm.BeamFlag.IsLoaded(b) && TupletCentre(frm.BeamFlag(b)) == frm.lblAs(t).Left.v()) found = b;
            EXPECT_GT(found, 0) << "a \"3\" over no beam";
            if (found) beams.insert(found);
        }
        return beams;
    }

    // The note whose stem an item of a beam names.
    const Note* NoteAtStem(int stemX, int lastNote) {
        for (int i = 1; i <= lastNote; ++i)
            if (frm.NoteSymbol(i).StemPosition() == stemX) return &frm.NoteSymbol(i);
        return nullptr;
    }

    // Checks one rhythm against every rule; counts triplets and rests seen.
    void Check(int lesson, Metric m, int counter, const RandomRhythm& r, int& triplets, int& rests) {
        SCOPED_TRACE(testing::Message() << "lesson " << lesson << " metre " << m.pulses << "/" << m.value
                                        << " counter " << counter);
        const int bar = static_cast<int>(BarLengthInQuarters(m.pulses, m.value) * 2048);
        const bool compound = m.pulses > 3;
        ASSERT_GT(r.lastNote, 3);
        EXPECT_EQ(frm.NoteSymbol.UBound(), r.lastNote);

        // Triplet notes count two thirds: sums are kept in thirds of a tick.
        QSet<int> tripletStems;
        const QSet<int> tripletBeams = TripletBeams();
        if (lesson == 88 || m.value != 2 || compound) { EXPECT_TRUE(tripletBeams.isEmpty()) << "a triplet outside quarter beats"; }
        for (int b : tripletBeams) {
            const BeamMusic& beam = frm.BeamFlag(b);
            ASSERT_EQ(beam.Count(), 3);
            for (int k = 1; k <= 3; ++k) {
                tripletStems.insert(beam.Item(k).StemX);
                const Note* n = NoteAtStem(beam.Item(k).StemX, r.lastNote);
                ASSERT_NE(n, nullptr);
                EXPECT_EQ(n->noteValue(), 1024);
                EXPECT_FALSE(n->rest.v());
            }
            ++triplets;
        }

        std::vector<int> barEnds;  // the notes that end a bar, the rhythm going on after them
        long long sum3 = 0;
        double previousLeft = -1;
        for (int i = 1; i <= r.lastNote; ++i) {
            ASSERT_TRUE(frm.NoteSymbol.IsLoaded(i));
            const Note& n = frm.NoteSymbol(i);
            EXPECT_TRUE(g.SymbolInUse(i, kNoteColumn));
            EXPECT_EQ(n.Tag.v(), "1");
            EXPECT_GT(n.Left.v(), previousLeft);
            previousLeft = n.Left;
            EXPECT_LE(n.Note.v(), 4) << "note " << i;
            if (n.Note >= 4) { EXPECT_EQ(n.DotsNumberOf.v(), 0) << "a dotted sixteenth"; }
            if (m.value == 1) {
                EXPECT_NE(n.Note.v(), 4) << "a sixteenth in a half-note beat";
                if (n.Note == 3) { EXPECT_EQ(n.DotsNumberOf.v(), 0) << "a dotted eighth in a half-note beat"; }
            }
            if (n.rest) {
                ++rests;
                EXPECT_GE(counter, 6) << "a rest before the fifth exercise";
            }
            sum3 += tripletStems.contains(n.StemPosition()) ? 2 * n.noteValue() : 3 * n.noteValue();
            if (sum3 % (3LL * bar) == 0 && i < r.lastNote) barEnds.push_back(i);
        }
        EXPECT_EQ(sum3 % (3LL * bar), 0) << "the last bar is not full";

        // Values the metre allows: whole notes only in bars above 6144 ticks,
        // halves above 3072; compound metres draw nothing above a quarter
        // (only the notes that complete the last bar may be longer).
        long long before3 = 0;
        const long long lastBarStart3 = sum3 - 3LL * bar;
        for (int i = 1; i <= r.lastNote; ++i) {
            const Note& n = frm.NoteSymbol(i);
            if (before3 < lastBarStart3) {
                const int lowest = bar > 6144 ? 0 : bar > 3072 ? 1 : 2;
                EXPECT_GE(n.Note.v(), compound ? 2 : lowest) << "note " << i;
            }
            before3 += tripletStems.contains(n.StemPosition()) ? 2 * n.noteValue() : 3 * n.noteValue();
        }

        // Bar lines: none in lesson 80; elsewhere one after each note that
        // ends a bar, between it and the next note, clear of both, spanning
        // the staves.
        std::vector<double> lines;
        for (int b = 1; b <= frm.Bar.UBound(); ++b) {
            ASSERT_TRUE(frm.Bar.IsLoaded(b));
            QRectF ink;
            for (const QRectF& piece : frm.Bar(b).InkRects()) ink |= piece;
            lines.push_back(ink.center().x());
            EXPECT_EQ(frm.Bar(b).SegmentCount(), lesson == 88 ? 2 : 1);
            EXPECT_TRUE(frm.Bar(b).Visible.v());
        }
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(r.lastBar, frm.Bar.UBound());
        if (lesson == 80) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), barEnds.size());
            for (size_t k = 0; k < lines.size(); ++k) {
                const Note& last = frm.NoteSymbol(barEnds[k]);
                const Note& next = frm.NoteSymbol(barEnds[k] + 1);
                EXPECT_GT(lines[k], last.InkRect().right() + 30) << "bar line " << k + 1;
                EXPECT_LT(lines[k], next.InkRect().left() - 30) << "bar line " << k + 1;
            }
        }

        // Beams: from the first note's stem, one item per note, flags hidden,
        // the first item joins nothing on its left and the last nothing on
        // its right.
        for (int b = 1; b <= frm.BeamFlag.UBound(); ++b) {
            ASSERT_TRUE(frm.BeamFlag.IsLoaded(b));
            const BeamMusic& beam = frm.BeamFlag(b);
            EXPECT_TRUE(g.SymbolInUse(b, kBeamColumn));
            ASSERT_GE(beam.Count(), 2);
            EXPECT_EQ(beam.Left.v(), beam.Item(1).StemX);
            EXPECT_EQ(beam.Item(1).LeftBeams, 0);
            EXPECT_EQ(beam.Item(beam.Count()).RightBeams, 0);
            EXPECT_TRUE(beam.Visible.v());
            for (int k = 1; k <= beam.Count(); ++k) {
                const Note* n = NoteAtStem(beam.Item(k).StemX, r.lastNote);
                ASSERT_NE(n, nullptr);
                EXPECT_TRUE(n->HideFlags.v());
                EXPECT_FALSE(n->rest.v());
                EXPECT_GE(n->Note.v(), 3);
                EXPECT_LE(beam.Item(k).LeftBeams, n->Note - 2);
                EXPECT_LE(beam.Item(k).RightBeams, n->Note - 2);
            }
        }
    }
};

}  // namespace

TEST_F(RandomRhythmTest, EveryMetreFillsWholeBarsWithItsValuesBeamsAndBarLines) {
    int triplets = 0, rests = 0;
    for (const Metric& m : kMetres) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            const int counter = 2 + static_cast<int>(seed + static_cast<std::uint32_t>(m.pulses)) % 9;
            const int lesson = m.pulses > 3 ? 85 : seed % 2 ? 80 : 81;
            const RandomRhythm r = Write(lesson, m, counter, seed);
            Check(lesson, m, counter, r, triplets, rests);
        }
    }
    // The rare shapes occurred at least once.
    EXPECT_GT(triplets, 0);
    EXPECT_GT(rests, 0);
}

// Every rhythm the bar-line, time-signature and regroup lessons draw is one
// a textbook writes in its time signature, read off the staff as a student
// reads it (values, rests, beams, "3"s, bar lines) and judged by the test's
// own statement of grouping (textbook_rhythm.h): values that show the beats,
// rests as a textbook writes a silence, short notes beamed by the beat and
// never across it. The regroup lesson's rhythm also has its values where the
// other metre can take them, so that it can be regrouped without ties.
// TONQUILL_SMOKE_SEEDS=n draws n rhythms of each lesson and metre.
TEST_F(RandomRhythmTest, EveryDrawnRhythmIsOneATextbookWrites) {
    namespace tb = tqtest::textbook;
    const int smoke = qEnvironmentVariableIntValue("TONQUILL_SMOKE_SEEDS");
    const int seeds = smoke > 0 ? smoke : 10;
    const std::vector<Metric> simple(kMetres, kMetres + 6);
    const std::vector<Metric> every(std::begin(kMetres), std::end(kMetres));
    const std::pair<int, std::vector<Metric>> lessons[] = {
        {80, simple}, {81, simple}, {85, every}, {88, {{2, 2}, {4, 3}}}};
    std::map<std::string, int> faultsByKind;
    int drawn = 0, faulty = 0;
    for (const auto& [lesson, metres] : lessons)
        for (const Metric& m : metres)
            for (int seed = 1; seed <= seeds; ++seed) {
                // Exercises 1 to 4 draw no rests, later ones may (the regroup
                // lesson has four exercises).
                const int counter = lesson == 88 ? 2 + seed % 4 : 2 + seed % 9;
                Write(lesson, m, counter, static_cast<std::uint32_t>(seed));
                const tb::Figures f = tb::FiguresOf(m.pulses, m.value);
                tb::StaffRhythm r = tb::ReadStaffRhythm(frm);
                // The closing bar line is the lesson's, not the rhythm's.
                if (lesson != 80) r.barLines.push_back(r.Total());
                std::vector<std::string> faults = tb::TextbookFaults(r, f, lesson != 80);
                if (lesson == 88)
                    for (const std::string& x : tb::TextbookFaults(r, f == tb::Figures{3, 4} ? tb::Figures{6, 8} : tb::Figures{3, 4},
                                                                  false, true))
                        faults.push_back("in the other metre, " + x);
                ++drawn;
                std::string text;
                for (const std::string& x : faults) {
                    text += "\n  " + x;
                    std::string kind = x.substr(x.find(": ") + 2);
                    if (x.rfind("in the other", 0) == 0) kind = "other metre: " + kind;
                    ++faultsByKind[kind];
                }
                faulty += faults.empty() ? 0 : 1;
                EXPECT_TRUE(faults.empty()) << "lesson " << lesson << " " << tb::Name(f).toStdString() << " seed " << seed
                                            << ": " << tb::Describe(r, f) << text;
            }
    std::printf("textbook rhythms: %d drawn, %d with faults\n", drawn, faulty);
    for (const auto& [kind, count] : faultsByKind) std::printf("  %4d  %s\n", count, kind.c_str());
}

TEST_F(RandomRhythmTest, NoRestBeforeTheFifthExercise) {
    int triplets = 0, rests = 0;
    for (int counter = 2; counter <= 5; ++counter)
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            const RandomRhythm r = Write(80, {3, 2}, counter, seed * 7);
            Check(80, {3, 2}, counter, r, triplets, rests);
        }
    EXPECT_EQ(rests, 0);
}

TEST_F(RandomRhythmTest, TheRegroupLessonBeamsByQuarterNotesWithBarLinesOverBothStaves) {
    int triplets = 0, rests = 0;
    for (const Metric m : {Metric{2, 2}, Metric{4, 3}})
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            const RandomRhythm r = Write(88, m, 2 + static_cast<int>(seed) % 4, seed);
            Check(88, m, 2 + static_cast<int>(seed) % 4, r, triplets, rests);
            // In 6/8 a beat's beam holds a quarter's worth and one eighth.
            if (m.pulses == 4) {
                for (int b = 1; b <= frm.BeamFlag.UBound(); ++b) {
                    int ticks = 0;
                    for (int k = 1; k <= frm.BeamFlag(b).Count(); ++k)
                        ticks += NoteAtStem(frm.BeamFlag(b).Item(k).StemX, r.lastNote)->noteValue();
                    EXPECT_LE(ticks, 3072);
                }
            }
        }
    EXPECT_EQ(triplets, 0);
}

TEST_F(RandomRhythmTest, TheNotesComeThroughAHiddenNotePaletteThatKeepsTheLastValuePressed) {
    ASSERT_FALSE(PaletteShown(frm, PaletteId::Notes));
    const RandomRhythm r = Write(80, {3, 2}, 2, 3);
    const Note& last = frm.NoteSymbol(r.lastNote);
    EXPECT_TRUE(ButtonPressed(frm, PaletteId::Notes, last.Note + 3));
    EXPECT_FALSE(ButtonPressed(frm, PaletteId::Notes, 13));
    // The spacing is the router's: 800 twips a quarter from 450 twips in,
    // short notes given more room; the first note goes whole pixels further
    // where the time signature's clear space asks it, no further.
    const double lead = frm.NoteSymbol(1).Left - (frm.StaffLines(1).Left + 450);
    EXPECT_GE(lead, 0);
    EXPECT_EQ(std::fmod(lead, 15.0), 0);
    const int white = tqtest::WhiteColumnsBetween(frm.tmMeter(1).InkRect(), frm.NoteSymbol(1).InkRect());
    EXPECT_GE(white, kWhiteBeforeNotes);
    if (lead > 0) { EXPECT_EQ(white, kWhiteBeforeNotes); }
    // The same seed writes the same rhythm.
    std::vector<int> first;
    for (int i = 1; i <= r.lastNote; ++i) first.push_back(frm.NoteSymbol(i).noteValue());
    const RandomRhythm again = Write(80, {3, 2}, 2, 3);
    std::vector<int> second;
    for (int i = 1; i <= again.lastNote; ++i) second.push_back(frm.NoteSymbol(i).noteValue());
    EXPECT_EQ(first, second);
}

}  // namespace random_rhythm_test
