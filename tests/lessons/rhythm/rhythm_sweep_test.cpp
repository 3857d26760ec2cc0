// Lessons 79, 83, 86, 87 and 89 over every metre their generators draw: the
// answer a theory textbook writes, worked out here from the metres' bar and
// beat lengths (never from the program's own rhythm rules), entered as the
// student enters it, graded full marks; and beside it the same answer with
// one value wrong (in lesson 89 each bar spoilt in turn, each way a student
// spoils one), graded down with that bar alone marked.
#include <QSet>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <iostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/rhythm/add_bar_lines.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "support/lesson_fixture.h"
#include "support/theory_reference.h"
#include "lessons/rhythm/textbook_rhythm.h"

namespace rhythm_sweep_test {

using namespace tq;
using P = PaletteId;
using namespace tqtest::textbook;

namespace {

// ---------------------------------------------------------------------------

struct SweepTest : tqtest::LessonTest {
    std::vector<int> NotesOn(int staff) {
        std::vector<int> r = tqtest::LoadedInUse(frm.NoteSymbol, kNoteColumn, QString::number(staff));
        std::stable_sort(r.begin(), r.end(),
                         [this](int a, int b) { return frm.NoteSymbol(a).Left < frm.NoteSymbol(b).Left; });
        return r;
    }
    template <class F>
    void Regenerate(int lesson, std::uint32_t seed, F&& beforeAnswer) {
        Randomize(seed);
        Lessons()[lesson].generate(frm);
        beforeAnswer();
    }
};

// ---------------------------------------------------------------------------
// Lesson 89: four bars, each of its own metre with one given eighth or
// sixteenth at its start or at its end, completed with rests.

struct CompleteBarsSweep : SweepTest {
    Staff& BarStaff(int k) { return frm.StaffLines(2 * k); }
    const Note& Given(int k) { return frm.NoteSymbol(k); }
    bool GivenFirst() { return Given(1).Left == BarStaff(1).Left; }

    // The textbook rests of bar k, in time order.
    std::vector<int> Answer(int k) {
        const MetreFacts m = Facts(FiguresOf(frm.tmMeter(k)));
        const int given = Given(k).noteValue();
        return GivenFirst() ? TextbookRests(m, given, m.bar) : TextbookRests(m, 0, m.bar - given);
    }

    // A rest of `ticks` clicked on a bar staff at `left` from its Left.
    int PlaceRest(Staff& staff, double left, int ticks) {
        const std::optional<RestButton> r = RestButtonOf(ticks);
        EXPECT_TRUE(r) << "no rest of " << ticks;
        if (!r) return 0;
        const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        ClickPaletteButton(P::Rests, r->key);
        Click(staff, left, 900);
        int added = 0;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (std::find(before.begin(), before.end(), i) == before.end()) added = i;
        EXPECT_NE(added, 0) << "no rest came at " << left;
        if (added && r->dotted) {
            ClickPaletteButton(P::Rests, "Dot");
            Click(frm.NoteSymbol(added), 100, 100);
        }
        if (added) {
            EXPECT_EQ(frm.NoteSymbol(added).noteValue(), ticks);
        }
        return added;
    }
    void EnterBar(int k, const std::vector<int>& rests) {
        const double start = GivenFirst() ? 500 : 100;
        for (size_t j = 0; j < rests.size(); ++j) PlaceRest(BarStaff(k), start + 300.0 * static_cast<double>(j), rests[j]);
    }

    // The textbook rests of bar k as the one silence they fill.
    std::vector<RestRun> Runs(int k) { return {{GivenFirst() ? Given(k).noteValue() : 0, Answer(k)}}; }

    // After grading: bar `spoilt` (0: none) alone lost its 25 and shows every
    // symbol red with its reason; the other bars are black.
    void ExpectOnlyBarLost(int spoilt) {
        EXPECT_EQ(Score().toStdString(), spoilt ? "75%" : "100%");
        for (int k = 1; k <= 4; ++k)
            for (int i : NotesOn(2 * k)) ExpectVerdict(frm.NoteSymbol(i), k == spoilt, "Incorrect rhythm.");
        ExpectLostMarksShown();
    }
};

// Every metre, given value and place: the textbook rests of all four bars
// score full marks; then each bar in turn spoilt each way a student spoils
// one (RestSpoil) loses its own share alone. TONQUILL_SMOKE_SEEDS=n plays
// every spoil of n exercises more.
TEST_F(CompleteBarsSweep, EveryMetreValueAndPlaceTakesTheTextbookRestsAndASpoiltBarCostsOnlyItsShare) {
    const std::set<Figures> metres = {{2, 2}, {2, 4}, {3, 4}, {3, 8},  {4, 4},  {4, 8},  {6, 4},
                                      {6, 8}, {6, 16}, {9, 8}, {9, 16}, {12, 8}, {12, 16}};
    // (metre, given ticks, given first): met by the full answer, and by each
    // spoil; which exercises are played depends on nothing graded.
    using Case = std::tuple<Figures, int, bool>;
    std::set<Case> right;
    std::set<std::pair<Case, RestSpoil>> spoilt;
    const size_t all = metres.size() * 2 * 2;
    const int extra = std::clamp(qEnvironmentVariableIntValue("TONQUILL_SMOKE_SEEDS"), 0, 1000);
    const auto done = [&] { return right.size() == all && spoilt.size() == all * std::size(kRestSpoils); };
    Open(89, Mode::Practice);
    CaseCount cases("lesson 89");
    int extraPlayed = 0;
    for (std::uint32_t seed = 1; seed < 2000 && (!done() || extraPlayed < extra); ++seed) {
        const bool everything = done();
        if (everything) ++extraPlayed;
        Regenerate(89, seed, [] {});
        std::vector<Case> these;
        for (int k = 1; k <= 4; ++k) {
            const Figures f = FiguresOf(frm.tmMeter(k));
            EXPECT_TRUE(metres.count(f)) << Name(f).toStdString();
            these.emplace_back(f, Given(k).noteValue(), GivenFirst());
        }
        bool anyNew = everything;
        for (const Case& c : these) anyNew = anyNew || !right.count(c);
        if (anyNew) {
            cases.Begin();
            for (int k = 1; k <= 4; ++k) EnterBar(k, Answer(k));
            PressStop();
            ExpectOnlyBarLost(0);
            for (const Case& c : these) right.insert(c);
            cases.End();
        }

        for (int k = 1; k <= 4; ++k)
            for (RestSpoil how : kRestSpoils) {
                const Case& c = these[static_cast<size_t>(k - 1)];
                if (!everything && spoilt.count({c, how})) continue;
                Regenerate(89, seed, [] {});
                std::vector<RestRun> runs = Runs(k);
                if (!SpoilBar(Facts(FiguresOf(frm.tmMeter(k))), runs, how)) continue;
                SCOPED_TRACE("bar " + std::to_string(k) + " " + Name(FiguresOf(frm.tmMeter(k))).toStdString() +
                             " " + Name(how) + " seed " + std::to_string(seed));
                cases.Begin();
                for (int j = 1; j <= 4; ++j) EnterBar(j, j == k ? runs.front().rests : Answer(j));
                PressStop();
                ExpectOnlyBarLost(k);
                spoilt.insert({c, how});
                cases.End();
            }
    }
    for (const Figures& f : metres)
        for (int given : {1024, 512})
            for (bool first : {true, false}) {
                const Case c{f, given, first};
                const std::string what =
                    Name(f).toStdString() + " given " + std::to_string(given) + (first ? " first" : " last");
                EXPECT_TRUE(right.count(c)) << "full answer never right: " << what;
                for (RestSpoil how : kRestSpoils)
                    EXPECT_TRUE(spoilt.count({c, how})) << Name(how) << " never lost alone: " << what;
            }
}

// The bars a student met refused: the given sixteenth at the end, the second
// beat holding less than its half of silence before it.
TEST_F(CompleteBarsSweep, RestsShortOfTheBeatsMiddleBeforeTheGivenNoteAreTheLongestTheSilenceHolds) {
    struct Row {
        Figures metre;
        std::vector<int> rests;
    };
    const Row rows[] = {
        {{2, 2}, {4096, 2048, 1024, 512}},
        {{6, 4}, {6144, 2048, 2048, 1024, 512}},
    };
    Open(89, Mode::Practice);
    // An exercise whose given notes are sixteenths at the bars' ends.
    std::uint32_t seed = 1;
    for (; seed < 400; ++seed) {
        Regenerate(89, seed, [] {});
        if (!GivenFirst() && Given(1).noteValue() == 512) break;
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(Name(row.metre).toStdString());
        Regenerate(89, seed, [] {});
        ASSERT_FALSE(GivenFirst());
        ASSERT_EQ(Given(1).noteValue(), 512);
        // Bar 1 takes the metre; bars 2-4 keep theirs and are left empty.
        frm.tmMeter(1).Pulses = DrawOf(row.metre).pulses;
        frm.tmMeter(1).noteValue = DrawOf(row.metre).value;
        EXPECT_EQ(Answer(1), row.rests);
        EnterBar(1, row.rests);
        PressStop();
        EXPECT_EQ(Score().toStdString(), "25%");
        for (int i : NotesOn(2)) ExpectUnmarked(frm.NoteSymbol(i));
    }
}

// ---------------------------------------------------------------------------
// Lessons 83 and 86: the given quarters grouped by their boxes.

struct GroupingSweep : SweepTest {
    // Ticks the boxes under the notes `notes` of a bar and presses Beam: the
    // ticked notes are halved, beamed together or joined to the beam one of
    // them is under (a lone note only halved).
    void BeamBoxes(const std::vector<int>& boxes) {
        for (int b : boxes) Click(frm.chkGroup(b), 60, 60);
        ClickPaletteButton(P::Misc, "Beam");
    }
    // The boxes of a staff's notes, left to right.
    std::vector<int> BoxesOf(int staff) {
        std::vector<int> r;
        for (int b = 1; b <= frm.chkGroup.UBound(); ++b)
            if (frm.chkGroup.IsLoaded(b) && frm.chkGroup(b).Tag.v() == QString::number(staff)) r.push_back(b);
        std::stable_sort(r.begin(), r.end(),
                         [this](int a, int b) { return frm.chkGroup(a).Left < frm.chkGroup(b).Left; });
        return r;
    }
    // Turns the quarters over `boxes` into `values`: each note halved as
    // often as its value asks, the notes still to halve ticked together.
    void Enter(const std::vector<int>& boxes, const std::vector<int>& values) {
        for (int level = 1; level <= 3; ++level) {
            std::vector<int> ticked;
            for (size_t j = 0; j < values.size(); ++j)
                if (values[j] <= (2048 >> level)) ticked.push_back(boxes[j]);
            if (!ticked.empty()) BeamBoxes(ticked);
        }
    }
    // Groups a staff's quarters into a textbook bar of its metre; `shortFirst`
    // halves the bar's first note once more (one wrong value). False when the
    // notes cannot make the bar.
    bool GroupStaff(int staff, const MetreFacts& m, bool shortFirst = false) {
        const std::vector<int> boxes = BoxesOf(staff);
        const std::vector<std::vector<int>> groups = BarGroups(m, static_cast<int>(boxes.size()));
        if (groups.empty()) return false;
        int total = 0;
        size_t at = 0;
        for (const std::vector<int>& g : groups) {
            const std::vector<int> mine(boxes.begin() + static_cast<long>(at),
                                        boxes.begin() + static_cast<long>(at + g.size()));
            Enter(mine, g);
            for (int v : g) total += v;
            at += g.size();
        }
        EXPECT_EQ(total, m.bar);
        if (shortFirst) BeamBoxes({boxes.front()});
        return true;
    }
};

struct GroupLesson {
    int lesson;
    std::set<Figures> metres;  // every metre its generator draws
};

TEST_F(GroupingSweep, EveryMetreOfTheGroupingLessonsTakesTheTextbookGrouping) {
    const GroupLesson lessons[] = {
        {83, {{2, 2}, {2, 4}, {3, 2}, {3, 4}, {3, 8}, {4, 4}, {4, 8}}},
        {86,
         {{2, 2}, {2, 4}, {3, 2}, {3, 4}, {3, 8}, {4, 2}, {4, 4}, {4, 8}, {6, 4}, {6, 8}, {6, 16}, {9, 8}, {9, 16},
          {12, 8}}},
    };
    for (const GroupLesson& l : lessons) {
        SCOPED_TRACE(l.lesson);
        Open(l.lesson, Mode::Practice);
        std::set<Figures> right, missed;
        CaseCount cases("lesson " + std::to_string(l.lesson));
        for (std::uint32_t seed = 1; seed < 300 && (right.size() < l.metres.size() || missed.size() < l.metres.size());
             ++seed) {
            Regenerate(l.lesson, seed, [] {});
            const Figures first = FiguresOf(frm.tmMeter(1)), second = FiguresOf(frm.tmMeter(2));
            EXPECT_TRUE(l.metres.count(first)) << Name(first).toStdString();
            EXPECT_TRUE(l.metres.count(second)) << Name(second).toStdString();
            if (right.count(first) && right.count(second) && missed.count(first) && missed.count(second)) continue;
            SCOPED_TRACE((Name(first) + " " + Name(second) + " seed " + QString::number(seed)).toStdString());

            cases.Begin();
            bool feasible = true;
            for (int staff : {2, 3, 5, 6}) {
                const bool made = GroupStaff(staff, Facts(staff < 4 ? first : second));
                EXPECT_TRUE(made) << "no bar of staff " << staff << " from " << NotesOn(staff).size() << " quarters";
                feasible = feasible && made;
            }
            if (!feasible) {
                cases.End();
                continue;
            }
            PressStop();
            EXPECT_EQ(Score().toStdString(), "100%");
            ExpectUnmarked(frm.tmMeter(1));
            ExpectUnmarked(frm.tmMeter(2));
            if (Score() == "100%") right.insert({first, second});
            cases.End();

            // One wrong value in the second bar of the first metre.
            Regenerate(l.lesson, seed, [] {});
            cases.Begin();
            for (int staff : {2, 3, 5, 6}) GroupStaff(staff, Facts(staff < 4 ? first : second), staff == 3);
            PressStop();
            EXPECT_EQ(Score().toStdString(), "75%");
            ExpectMarked(frm.tmMeter(1), "Incorrect Rhythms.");
            ExpectUnmarked(frm.tmMeter(2));
            if (Score() == "75%") missed.insert(first);
            cases.End();
        }
        EXPECT_EQ(right, l.metres);
        EXPECT_EQ(missed, l.metres);
    }
}

// A triplet of eighths lasts a quarter in 4/8 as in 2/4: three eighths under
// a "3" and a beamed pair make a bar of either.
TEST_F(GroupingSweep, ATripletAndABeamedPairMakeABarOfFourEighthsAsOfTwoQuarters) {
    Open(83, Mode::Practice);
    for (const Figures f : {Figures{4, 8}, Figures{2, 4}}) {
        SCOPED_TRACE(Name(f).toStdString());
        Regenerate(83, 1, [] {});
        // Staff 2 holds five quarters in every exercise of lesson 83.
        const std::vector<int> boxes = BoxesOf(2);
        ASSERT_EQ(boxes.size(), 5u);
        frm.tmMeter(1).Pulses = DrawOf(f).pulses;
        frm.tmMeter(1).noteValue = DrawOf(f).value;
        BeamBoxes({boxes[0], boxes[1], boxes[2]});
        Click(frm.chkGroup(boxes[0]), 60, 60);
        ClickPaletteButton(P::Misc, "Tuplet");
        BeamBoxes({boxes[3], boxes[4]});
        ASSERT_TRUE(GroupStaff(3, Facts(f)));
        PressStop();
        ExpectUnmarked(frm.tmMeter(1));
        for (int staff : {2, 3})
            for (int i : NotesOn(staff)) ExpectUnmarked(frm.NoteSymbol(i));
    }
}

// ---------------------------------------------------------------------------
// Lessons 79 and 87: two bars written under each time signature.

struct WriteSweep : SweepTest {
    // A bar written as a student writes it: each value pressed on the staff
    // (a dot pressed on its head), then each run
    // of notes shorter than a quarter within a group selected with the
    // Arrow and beamed.
    void PressBar(int staff, const std::vector<std::vector<int>>& groups) {
        struct V {
            int ticks;
            const char* key;
            bool dotted;
        };
        constexpr V kValues[] = {{8192, "Whole", false},    {6144, "Half", true},           {4096, "Half", false},
                                 {3072, "Quarter", true},   {2048, "Quarter", false},       {1536, "Eighth", true},
                                 {1024, "Eighth", false},   {768, "Sixteenth", true},       {512, "Sixteenth", false},
                                 {384, "ThirtySecondth", true}, {256, "ThirtySecondth", false}};
        const Staff& s = frm.StaffLines(staff);
        std::vector<std::vector<int>> runs;
        for (const std::vector<int>& g : groups) {
            std::vector<int> run;
            for (int ticks : g) {
                const V* v = std::find_if(std::begin(kValues), std::end(kValues),
                                          [&](const V& x) { return x.ticks == ticks; });
                ASSERT_NE(v, std::end(kValues)) << "no value of " << ticks;
                const std::vector<int> before = NotesOn(staff);
                ClickPaletteButton(P::Notes, v->key);
                // Pressed on the staff just after the last note's head: the
                // bar places the new note after the others.
                const double x = before.empty() ? s.Left + 300 : frm.NoteSymbol(before.back()).HeadRect().right() + 150;
                ClickAt(x, s.Top + 900);
                const std::vector<int> after = NotesOn(staff);
                ASSERT_EQ(after.size(), before.size() + 1) << v->key << " on staff " << staff;
                int note = 0;
                for (int i : after)
                    if (std::find(before.begin(), before.end(), i) == before.end()) note = i;
                if (v->dotted) {
                    ClickPaletteButton(P::Notes, "Dot");
                    const QPointF head = frm.NoteSymbol(note).HeadRect().center();
                    ClickAt(head.x(), head.y());
                }
                EXPECT_EQ(frm.NoteSymbol(note).noteValue(), ticks) << v->key;
                if (ticks < 2048) {
                    run.push_back(note);
                } else {
                    if (run.size() >= 2) runs.push_back(run);
                    run.clear();
                }
            }
            if (run.size() >= 2) runs.push_back(run);
        }
        for (const std::vector<int>& run : runs) {
            if (!ButtonPressed(frm, P::Misc, 14)) ClickPaletteButton(P::Misc, "Arrow");
            for (int i : run) {
                const QPointF head = frm.NoteSymbol(i).HeadRect().center();
                ClickAt(head.x(), head.y());
            }
            ClickPaletteButton(P::Misc, "Beam");
            EXPECT_TRUE(frm.NoteSymbol(run.front()).HideFlags.v()) << "a beam over " << run.size() << " notes";
        }
    }
    static QString Token(int ticks) {
        struct V {
            int ticks;
            const char* text;
        };
        constexpr V kValues[] = {{8192, "1"}, {6144, "2."}, {4096, "2"}, {3072, "4."}, {2048, "4"},
                                 {1536, "8."}, {1024, "8"}, {512, "16"}, {256, "32"}};
        for (const V& v : kValues)
            if (v.ticks == ticks) return v.text;
        ADD_FAILURE() << "no value of " << ticks;
        return "?";
    }
    // A bar written out as the writer's text: each group's notes shorter
    // than a quarter under one beam.
    static QString Text(const std::vector<std::vector<int>>& groups) {
        QStringList out;
        for (const std::vector<int>& g : groups) {
            QStringList shorts;
            auto flush = [&] {
                if (shorts.size() >= 2) {
                    shorts.front().prepend('[');
                    shorts.back().append(']');
                }
                out += shorts;
                shorts.clear();
            };
            for (int v : g) {
                if (v < 2048) {
                    shorts << Token(v);
                } else {
                    flush();
                    out << Token(v);
                }
            }
            flush();
        }
        return out.join(' ');
    }
    // Two different bars of the metre: each group as plainly as it goes,
    // then with its first group in one note more. A staff takes ten notes:
    // where three notes a compound beat would need more, a beat is one
    // dotted note.
    static std::vector<std::vector<int>> PlainBar(const MetreFacts& m) {
        constexpr int kStaffNotes = 10;
        const int length = GroupLength(m);
        const int groups = m.bar / length;
        if (length % 3 == 0 && 3 * groups >= kStaffNotes) return std::vector<std::vector<int>>(groups, {length});
        return std::vector<std::vector<int>>(groups, GroupValues(m, length, length % 3 == 0 ? 3 : 1));
    }
    static std::vector<std::vector<int>> BusierBar(const MetreFacts& m) {
        std::vector<std::vector<int>> bar = PlainBar(m);
        bar.front() = GroupValues(m, GroupLength(m), static_cast<int>(bar.front().size()) + 1);
        return bar;
    }
};

TEST_F(WriteSweep, EveryMetreOfTheWritingLessonsTakesTwoTextbookBars) {
    const std::set<Figures> simple = {{2, 2}, {2, 4}, {3, 2}, {3, 4}, {3, 8}, {4, 2}, {4, 4}, {4, 8}};
    std::set<Figures> compound = simple;
    for (Figures f : {Figures{6, 4}, {6, 8}, {6, 16}, {9, 4}, {9, 8}, {9, 16}, {12, 4}, {12, 8}, {12, 16}})
        compound.insert(f);
    for (int lesson : {79, 87}) {
        const std::set<Figures>& metres = lesson == 79 ? simple : compound;
        // The generator draws every metre of the set and no other.
        std::set<Figures> drawn;
        Randomize(5);
        for (int d = 0; d < 400; ++d) {
            const MetreDraw m = DrawMetre(lesson, 2);
            drawn.insert(FiguresOf(m.pulses, m.value));
        }
        EXPECT_EQ(drawn, metres) << lesson;

        Open(lesson, Mode::Practice);
        CaseCount cases("lesson " + std::to_string(lesson));
        for (const Figures& f : metres) {
            cases.Begin();
            SCOPED_TRACE(std::to_string(lesson) + " " + Name(f).toStdString());
            const MetreFacts m = Facts(f);
            Regenerate(lesson, 1, [] {});
            for (int metre : {1, 2}) {
                frm.tmMeter(metre).Pulses = DrawOf(f).pulses;
                frm.tmMeter(metre).noteValue = DrawOf(f).value;
            }
            const QString plain = Text(PlainBar(m)), busier = Text(BusierBar(m));
            // The second time signature's second bar one value short.
            std::vector<std::vector<int>> shortBar = BusierBar(m);
            shortBar.back().back() /= 2;
            PressBar(2, PlainBar(m));
            PressBar(3, BusierBar(m));
            PressBar(5, PlainBar(m));
            PressBar(6, shortBar);
            PressStop();
            EXPECT_EQ(Score().toStdString(), "75%") << plain.toStdString() << " | " << busier.toStdString();
            ExpectUnmarked(frm.tmMeter(1));
            ExpectMarked(frm.tmMeter(2), "Incorrect Rhythms.");
            cases.End();
        }
    }
}

}  // namespace

}  // namespace rhythm_sweep_test
