// Lessons 79, 83, 86, 87 and 89 over every metre their generators draw: the
// answer a theory textbook writes, worked out here from the metres' bar and
// beat lengths (never from the program's own rhythm rules), entered as the
// student enters it, graded full marks; and beside it near misses, each in
// one bar (89: each bar spoilt in turn, each way a student spoils one;
// 79-87: a bar short or long, a wrong value, short notes left flagged, a
// beam across a beat or across the middle of 4/4, a triplet's beam
// removed), graded down with that bar alone marked.
#include <QSet>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <iostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "lessons/rhythm/add_bar_lines.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "support/lesson_fixture.h"
#include "support/sweep_tally.h"
#include "support/theory_reference.h"
#include "lessons/rhythm/box_grouping.h"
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
    // The given notes stand at their bars' start (moved right only to keep
    // their room after wide figures), or 2440 twips in.
    bool GivenFirst() { return Given(1).Left < BarStaff(1).Left + 1000; }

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

// Every rest that runs over a beat of a compound bar, from every place on
// the sixteenth grid of the bar's silence, the rest of the silence written
// as a textbook writes it: the bar is right only where a textbook writes
// that one rest (two whole beats from the first or the third beat of 12/8
// and 12/16), and a wrong one costs its own bar alone. The cases of each
// exercise are played four bars at a time, each bar its next case.
// TONQUILL_SMOKE_SEEDS=n plays n exercises of each compound metre.
TEST_F(CompleteBarsSweep, ARestOverABeatOfACompoundBarIsRightOnlyWhereATextbookWritesIt) {
    const std::set<Figures> compound = {{6, 4}, {6, 8}, {6, 16}, {9, 8}, {9, 16}, {12, 8}, {12, 16}};
    const int each = std::max(1, qEnvironmentVariableIntValue("TONQUILL_SMOKE_SEEDS"));
    // Every value the rests palette writes that can run over a beat.
    const int values[] = {1024, 1536, 2048, 3072, 4096, 6144, 8192};
    struct Case {
        std::vector<int> rests;
        bool right;
    };
    std::map<Figures, int> played;
    int right = 0, wrong = 0;
    Open(89, Mode::Practice);
    CaseCount tally("lesson 89, rests over a beat");
    for (std::uint32_t seed = 1; seed < 2000; ++seed) {
        if (std::all_of(compound.begin(), compound.end(), [&](const Figures& f) { return played[f] >= each; })) break;
        Regenerate(89, seed, [] {});
        std::array<std::vector<Case>, 4> cases;
        bool wanted = false;
        for (int k = 1; k <= 4; ++k) {
            const Figures f = FiguresOf(frm.tmMeter(k));
            if (!compound.count(f) || played[f] >= each) continue;
            ++played[f];
            wanted = true;
            const MetreFacts m = Facts(f);
            const int given = Given(k).noteValue();
            const int from = GivenFirst() ? given : 0, to = GivenFirst() ? m.bar : m.bar - given;
            for (int at = from; at < to; at += 512)
                for (int value : values) {
                    if (at + value > to || at / m.beat == (at + value - 1) / m.beat) continue;
                    Case c{TextbookRests(m, from, at), TextbookRests(m, at, at + value) == std::vector<int>{value}};
                    c.rests.push_back(value);
                    const std::vector<int> after = TextbookRests(m, at + value, to);
                    c.rests.insert(c.rests.end(), after.begin(), after.end());
                    cases[static_cast<size_t>(k - 1)].push_back(c);
                }
        }
        if (!wanted) continue;
        size_t rounds = 0;
        for (const auto& c : cases) rounds = std::max(rounds, c.size());
        for (size_t r = 0; r < rounds; ++r) {
            Regenerate(89, seed, [] {});
            tally.Begin();
            std::array<bool, 4> barRight{};
            for (int k = 1; k <= 4; ++k) {
                const std::vector<Case>& mine = cases[static_cast<size_t>(k - 1)];
                const bool hasCase = r < mine.size();
                barRight[static_cast<size_t>(k - 1)] = !hasCase || mine[r].right;
                EnterBar(k, hasCase ? mine[r].rests : Answer(k));
                if (hasCase) ++(mine[r].right ? right : wrong);
            }
            PressStop();
            SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(r));
            const int score = 25 * static_cast<int>(std::count(barRight.begin(), barRight.end(), true));
            EXPECT_EQ(Score().toStdString(), std::to_string(score) + "%");
            for (int k = 1; k <= 4; ++k)
                for (int i : NotesOn(2 * k))
                    ExpectVerdict(frm.NoteSymbol(i), !barRight[static_cast<size_t>(k - 1)], "Incorrect rhythm.");
            ExpectLostMarksShown();
            tally.End();
        }
    }
    for (const Figures& f : compound) EXPECT_GE(played[f], each) << Name(f).toStdString();
    EXPECT_GT(right, 0);
    EXPECT_GT(wrong, 0);
}

// ---------------------------------------------------------------------------
// Near misses in one bar of lessons 79, 83, 86 and 87: what each spoilt note
// must show, and the check that the bar alone fails.

const QString kRhythms = QStringLiteral("Incorrect Rhythms.");
const QString kGrouping = QStringLiteral("Incorrect Note grouping.");

// What one note of a spoilt bar shows: black, red with one of `reasons`, or
// (not `red`) either black or red with one of them.
struct Verdict {
    std::set<QString> reasons;
    bool red = false;
};
Verdict Black() { return {}; }
Verdict Red(std::set<QString> reasons) { return {std::move(reasons), true}; }
Verdict Either() { return {{kRhythms, kGrouping}, false}; }

// Notes grouped against the beat: "Incorrect Note grouping." in every
// metre (a note of the right value is never "Incorrect Note value.").
std::set<QString> GroupingReasons(const MetreFacts&) { return {kGrouping}; }

// The near misses a student can make in one bar.
enum class Spoil { Short, Long, WrongValue, Flagged, AcrossBeat, AcrossMiddle, TripletUnbeamed, Count };
const char* SpoilName(Spoil s) {
    static const char* const kNames[] = {"a bar short", "a bar long", "a wrong value", "short notes left flagged",
                                         "a beam across a beat", "a beam across the middle of the bar",
                                         "a triplet's beam removed"};
    return kNames[static_cast<int>(s)];
}

struct SpoiltBar {
    TextbookBar bar;
    std::vector<Verdict> verdicts;  // one a note
};

constexpr int kBarStaves[] = {2, 3, 5, 6};
int PartnerOf(int staff) { return staff == 2 ? 3 : staff == 3 ? 2 : staff == 5 ? 6 : 5; }

// The first, a middle and the last bar staff; the middle one alternates.
int SpoiltStaff(int position, int turn) { return position == 0 ? 2 : position == 2 ? 6 : (turn % 2 ? 5 : 3); }

struct BarSpoilSweep : SweepTest {
    // After a near miss in the bar on staff `spoilt`: that bar alone loses
    // its 25 points; its time signature is red "Incorrect Rhythms.", the
    // other one black and every note of the other bars black; its own notes
    // show what `verdicts` asks, at least one red; the lost points are
    // shown. True when all held.
    bool ExpectBarAloneFails(int spoilt, const std::vector<Verdict>& verdicts) {
        const int failedBefore = tqtest::SweepTally::FailedChecks();
        EXPECT_EQ(Score().toStdString(), "75%");
        const int metre = spoilt < 4 ? 1 : 2;
        ExpectMarked(frm.tmMeter(metre), kRhythms);
        ExpectUnmarked(frm.tmMeter(3 - metre));
        for (int staff : kBarStaves)
            if (staff != spoilt)
                for (int i : NotesOn(staff)) ExpectUnmarked(frm.NoteSymbol(i));
        const std::vector<int> notes = NotesOn(spoilt);
        EXPECT_EQ(notes.size(), verdicts.size());
        bool anyRed = false;
        for (size_t k = 0; k < notes.size() && k < verdicts.size(); ++k) {
            const Note& n = frm.NoteSymbol(notes[k]);
            const bool red = n.ForeColor == ErrorColor;
            anyRed = anyRed || red;
            const QString tip = n.ToolTipText.v();
            if (verdicts[k].reasons.empty()) {
                EXPECT_FALSE(red) << "note " << k + 1 << " red: " << tip.toStdString();
            } else if (red || verdicts[k].red) {
                EXPECT_TRUE(red) << "note " << k + 1 << " black";
                EXPECT_TRUE(verdicts[k].reasons.count(tip)) << "note " << k + 1 << ": \"" << tip.toStdString() << '"';
            }
            if (!red) {
                EXPECT_TRUE(tip.isEmpty()) << "note " << k + 1 << " black with \"" << tip.toStdString() << '"';
            }
        }
        EXPECT_TRUE(anyRed) << "no note of the spoilt bar is red";
        ExpectLostMarksShown();
        const bool held = tqtest::SweepTally::FailedChecks() == failedBefore;
        if (!held) ADD_FAILURE() << "the spoilt bar as graded: " << Describe(spoilt);
        return held;
    }

    // A bar staff's notes as they stand: ticks, "[" and "]" round each beam,
    // "!" on a red note.
    std::string Describe(int staff) {
        std::string out;
        int beamLeft = 0;
        for (int i : NotesOn(staff)) {
            const Note& n = frm.NoteSymbol(i);
            if (n.HideFlags && beamLeft == 0) {
                for (int b : InUseIndexes(frm.BeamFlag, kBeamColumn))
                    if (frm.BeamFlag.IsLoaded(b) && frm.BeamFlag(b).Left.v() == n.StemPosition())
                        beamLeft = frm.BeamFlag(b).Count();
                if (beamLeft > 0) out += "[";
            }
            out += std::to_string(n.noteValue()) + (n.ForeColor == ErrorColor ? "!" : "");
            if (beamLeft > 0 && --beamLeft == 0) out += "]";
            out += " ";
        }
        return out;
    }
};

// ---------------------------------------------------------------------------
// Lessons 83 and 86: the given quarters grouped by their boxes.

struct GroupingSweep : tqtest::BoxGrouping<BarSpoilSweep> {
    // A bar of a staff's quarters as a textbook groups them: its groups, each
    // a beamed unit's values; the last, where it is three notes in a unit of
    // a quarter or four in one of a half, may be a quarter's triplet.
    struct GroupedBar {
        std::vector<std::vector<int>> groups;
        bool tripletLast = false;
    };
    static bool TripletFitsLast(const MetreFacts& m, const std::vector<std::vector<int>>& groups) {
        if (!TripletsFit(m) || groups.empty()) return false;
        return groups.back().size() == (GroupLength(m) == 2048 ? 3u : 4u);
    }
    static std::vector<int> TripletValues(const MetreFacts& m) {
        return GroupLength(m) == 2048 ? std::vector<int>{1024, 1024, 1024} : std::vector<int>{2048, 1024, 1024, 1024};
    }

    // Enters a grouped bar on a staff: group by group, the triplet last.
    void EnterBar(int staff, const MetreFacts& m, const GroupedBar& bar) {
        const std::vector<int> boxes = BoxesOf(staff);
        size_t at = 0;
        for (size_t g = 0; g < bar.groups.size(); ++g) {
            const std::vector<int> mine(boxes.begin() + static_cast<long>(at),
                                        boxes.begin() + static_cast<long>(at + bar.groups[g].size()));
            const bool triplet = bar.tripletLast && g + 1 == bar.groups.size();
            Enter(mine, triplet ? TripletValues(m) : bar.groups[g]);
            if (triplet) Triplet(mine.back());
            at += bar.groups[g].size();
        }
    }

    // The runs of notes shorter than a quarter in a bar's groups: [first,
    // last] note indexes within the bar, group by group.
    static std::vector<std::pair<size_t, size_t>> Runs(const std::vector<std::vector<int>>& groups) {
        std::vector<std::pair<size_t, size_t>> runs;
        size_t at = 0;
        for (const std::vector<int>& g : groups) {
            size_t k = 0;
            while (k < g.size()) {
                size_t j = k;
                if (g[k] < 2048)
                    while (j + 1 < g.size() && g[j + 1] < 2048) ++j;
                if (g[k] < 2048 && j > k) runs.push_back({at + k, at + j});
                k = j + 1;
            }
            at += g.size();
        }
        return runs;
    }

    // Plays a near miss on staff `staff` of a fresh copy of the exercise,
    // counted in both tallies: the other bars grouped right, this one
    // spoilt. Nothing when the bar cannot be spoilt that way; else whether
    // the bar alone failed as it should.
    std::optional<bool> PlaySpoil(int lesson, std::uint32_t seed, int staff, Spoil spoil,
                                  const std::map<int, GroupedBar>& right, const Figures& first, const Figures& second,
                                  tqtest::SweepTally& lessonTally, tqtest::SweepTally& kindTally) {
        const MetreFacts m = Facts(staff < 4 ? first : second);
        const std::vector<std::vector<int>>& groups = right.at(staff).groups;
        const std::vector<std::pair<size_t, size_t>> runs = Runs(groups);
        std::vector<int> flat;
        for (const auto& g : groups) flat.insert(flat.end(), g.begin(), g.end());
        const size_t count = flat.size();
        std::vector<Verdict> verdicts(count, Black());
        // Group starts, to find two neighbouring groups whose runs meet.
        std::vector<size_t> starts;
        for (size_t g = 0, at = 0; g < groups.size(); at += groups[g].size(), ++g) starts.push_back(at);
        std::function<void(const std::vector<int>&)> enter;
        switch (spoil) {
        case Spoil::Short:
            // The last note halved once more.
            verdicts.back() = Red({kRhythms});
            enter = [&](const std::vector<int>& boxes) {
                EnterBar(staff, m, {groups, false});
                BeamBoxes({boxes.back()});
            };
            break;
        case Spoil::WrongValue:
            // The first note halved once more: the notes after it move.
            std::fill(verdicts.begin(), verdicts.end(), Either());
            enter = [&](const std::vector<int>& boxes) {
                EnterBar(staff, m, {groups, false});
                BeamBoxes({boxes.front()});
            };
            break;
        case Spoil::Long: {
            // The first group with short notes left as quarters.
            size_t g = 0;
            while (g < groups.size() && *std::min_element(groups[g].begin(), groups[g].end()) >= 2048) ++g;
            if (g == groups.size()) return std::nullopt;
            std::fill(verdicts.begin(), verdicts.end(), Either());
            enter = [&, g](const std::vector<int>&) {
                std::vector<std::vector<int>> changed = groups;
                changed[g].assign(changed[g].size(), 2048);
                EnterBar(staff, m, {changed, false});
            };
            break;
        }
        case Spoil::Flagged: {
            if (runs.empty()) return std::nullopt;
            // `a` by value: the entry runs after this case's scope ends.
            const size_t a = runs.front().first;
            for (size_t k = a; k <= runs.front().second; ++k) verdicts[k] = Red({kGrouping});
            enter = [&, a](const std::vector<int>& boxes) {
                size_t at = 0;
                for (const std::vector<int>& g : groups) {
                    const std::vector<int> mine(boxes.begin() + static_cast<long>(at),
                                                boxes.begin() + static_cast<long>(at + g.size()));
                    Enter(mine, g, at <= a && a < at + g.size());
                    at += g.size();
                }
            };
            break;
        }
        case Spoil::AcrossBeat: {
            // Two neighbouring groups whose short notes meet at the unit's
            // end: the last of the first joins the beam of the second.
            size_t g = 0;
            while (g + 1 < groups.size() && !(groups[g].back() < 2048 && groups[g + 1].front() < 2048)) ++g;
            if (g + 1 >= groups.size()) return std::nullopt;
            size_t from = starts[g] + groups[g].size() - 1;
            while (from > starts[g] && flat[from - 1] < 2048) --from;
            size_t to = starts[g + 1];
            while (to + 1 < count && to + 1 < starts[g + 1] + groups[g + 1].size() && flat[to + 1] < 2048) ++to;
            for (size_t k = from; k <= to; ++k) verdicts[k] = Red(GroupingReasons(m));
            enter = [&, g](const std::vector<int>& boxes) {
                size_t at = 0;
                for (size_t h = 0; h < groups.size(); at += groups[h].size(), ++h) {
                    if (h == g || h == g + 1) continue;
                    Enter(std::vector<int>(boxes.begin() + static_cast<long>(at),
                                           boxes.begin() + static_cast<long>(at + groups[h].size())),
                          groups[h]);
                }
                const size_t last = starts[g] + groups[g].size() - 1;
                Enter(std::vector<int>(boxes.begin() + static_cast<long>(starts[g]), boxes.begin() + static_cast<long>(last)),
                      std::vector<int>(flat.begin() + static_cast<long>(starts[g]), flat.begin() + static_cast<long>(last)));
                const size_t end = starts[g + 1] + groups[g + 1].size();
                Enter(std::vector<int>(boxes.begin() + static_cast<long>(last), boxes.begin() + static_cast<long>(end)),
                      std::vector<int>(flat.begin() + static_cast<long>(last), flat.begin() + static_cast<long>(end)));
            };
            break;
        }
        case Spoil::TripletUnbeamed: {
            // The last group's triplet eighths halved each on its own, no "3":
            // the first two left flagged, the third past the bar's end.
            if (!TripletFitsLast(m, groups)) return std::nullopt;
            const size_t t = count - 3;
            verdicts[t] = verdicts[t + 1] = Red({kGrouping});
            verdicts[t + 2] = Red({kRhythms});
            enter = [&](const std::vector<int>& boxes) {
                size_t at = 0;
                for (size_t g = 0; g < groups.size(); at += groups[g].size(), ++g) {
                    const std::vector<int> mine(boxes.begin() + static_cast<long>(at),
                                                boxes.begin() + static_cast<long>(at + groups[g].size()));
                    if (g + 1 == groups.size())
                        Enter(mine, TripletValues(m), true);
                    else
                        Enter(mine, groups[g]);
                }
            };
            break;
        }
        default:
            return std::nullopt;
        }
        const auto played = lessonTally.Play();
        const auto ofKind = kindTally.Play();
        Regenerate(lesson, seed, [] {});
        for (int s : kBarStaves)
            if (s != staff) EnterBar(s, Facts(s < 4 ? first : second), right.at(s));
        enter(BoxesOf(staff));
        PressStop();
        return ExpectBarAloneFails(staff, verdicts);
    }
};

struct GroupLesson {
    int lesson;
    std::set<Figures> metres;  // every metre its generator draws
};

TEST_F(GroupingSweep, EveryMetreTakesTheTextbookGroupingAndANearMissFailsItsBarAlone) {
    const GroupLesson lessons[] = {
        {83, {{2, 2}, {2, 4}, {3, 2}, {3, 4}, {3, 8}, {4, 4}, {4, 8}}},
        {86,
         {{2, 2}, {2, 4}, {3, 2}, {3, 4}, {3, 8}, {4, 2}, {4, 4}, {4, 8}, {6, 4}, {6, 8}, {6, 16}, {9, 8}, {9, 16},
          {12, 8}}},
    };
    // Every spoil a given bar allows, in each metre, at least once; each in
    // one bar of the first, a middle and the last (all three with
    // TONQUILL_SMOKE_SEEDS).
    const bool everyPlace = !qgetenv("TONQUILL_SMOKE_SEEDS").isEmpty();
    const Spoil spoils[] = {Spoil::Short, Spoil::Long, Spoil::WrongValue, Spoil::Flagged, Spoil::AcrossBeat,
                            Spoil::TripletUnbeamed};
    for (const GroupLesson& l : lessons) {
        SCOPED_TRACE(l.lesson);
        Open(l.lesson, Mode::Practice);
        std::set<Figures> right, tripletsRight;
        std::map<Figures, std::set<Spoil>> missed, possible;
        tqtest::SweepTally tally("lesson " + std::to_string(l.lesson));
        std::map<Spoil, tqtest::SweepTally> byKind;
        for (Spoil spoil : spoils)
            byKind.try_emplace(spoil, "lesson " + std::to_string(l.lesson) + ", " + SpoilName(spoil));
        auto done = [&] {
            if (right.size() < l.metres.size()) return false;
            for (const Figures& f : l.metres)
                if (missed[f].size() < 4 || missed[f] != possible[f]) return false;
            return true;
        };
        int turn = 0;
        std::uint32_t seed = 1;
        for (; seed < 150 && !done(); ++seed) {
            Regenerate(l.lesson, seed, [] {});
            const Figures first = FiguresOf(frm.tmMeter(1)), second = FiguresOf(frm.tmMeter(2));
            EXPECT_TRUE(l.metres.count(first)) << Name(first).toStdString();
            EXPECT_TRUE(l.metres.count(second)) << Name(second).toStdString();
            SCOPED_TRACE((Name(first) + " " + Name(second) + " seed " + QString::number(seed)).toStdString());

            // The textbook bars; in the right answer each ends in a triplet
            // where one fits.
            std::map<int, GroupedBar> bars, withTriplets;
            bool feasible = true, anyTriplet = false;
            for (int staff : kBarStaves) {
                const MetreFacts m = Facts(staff < 4 ? first : second);
                const std::vector<std::vector<int>> groups = BarGroups(m, static_cast<int>(BoxesOf(staff).size()));
                EXPECT_FALSE(groups.empty()) << "no bar of staff " << staff << " from " << BoxesOf(staff).size()
                                             << " quarters";
                feasible = feasible && !groups.empty();
                bars[staff] = {groups, false};
                withTriplets[staff] = {groups, TripletFitsLast(m, groups)};
                anyTriplet = anyTriplet || withTriplets[staff].tripletLast;
            }
            if (!feasible) continue;
            if (!(right.count(first) && right.count(second)) || (anyTriplet && tripletsRight.size() < 3)) {
                const auto played = tally.Play();
                for (int staff : kBarStaves) EnterBar(staff, Facts(staff < 4 ? first : second), withTriplets[staff]);
                PressStop();
                EXPECT_EQ(Score().toStdString(), "100%");
                ExpectUnmarked(frm.tmMeter(1));
                ExpectUnmarked(frm.tmMeter(2));
                for (int staff : kBarStaves)
                    for (int i : NotesOn(staff)) ExpectUnmarked(frm.NoteSymbol(i));
                if (Score() == "100%") {
                    right.insert(first);
                    right.insert(second);
                    for (int staff : kBarStaves)
                        if (withTriplets[staff].tripletLast) tripletsRight.insert(staff < 4 ? first : second);
                }
            }

            for (Spoil spoil : spoils) {
                const int places = everyPlace ? 3 : 1;
                for (int p = 0; p < places; ++p) {
                    const int staff = SpoiltStaff(everyPlace ? p : (turn + static_cast<int>(spoil)) % 3, turn);
                    const Figures f = staff < 4 ? first : second;
                    if (!everyPlace && missed[f].count(spoil)) continue;
                    SCOPED_TRACE(std::string(SpoilName(spoil)) + " on staff " + std::to_string(staff));
                    const std::optional<bool> marked =
                        PlaySpoil(l.lesson, seed, staff, spoil, bars, first, second, tally, byKind.at(spoil));
                    if (!marked) continue;
                    possible[f].insert(spoil);
                    if (*marked) missed[f].insert(spoil);
                }
            }
            ++turn;
        }
        tally.Report();
        std::cout << "[ sweep    ] lesson " << l.lesson << ": " << seed - 1 << " exercises laid out\n";
        for (const auto& [spoil, kind] : byKind) kind.Report();
        EXPECT_EQ(right, l.metres);
        EXPECT_FALSE(tripletsRight.empty());
        for (const Figures& f : l.metres) {
            SCOPED_TRACE(Name(f).toStdString());
            EXPECT_EQ(missed[f], possible[f]);
            for (Spoil s : {Spoil::Short, Spoil::Long, Spoil::WrongValue, Spoil::Flagged})
                EXPECT_TRUE(possible[f].count(s)) << SpoilName(s) << " never played";
            std::cout << "[ sweep    ] lesson " << l.lesson << " " << Name(f).toStdString() << ": "
                      << possible[f].size() << " kinds of near miss\n";
        }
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
        Triplet(boxes[0]);
        BeamBoxes({boxes[3], boxes[4]});
        const std::vector<std::vector<int>> groups = BarGroups(Facts(f), static_cast<int>(BoxesOf(3).size()));
        ASSERT_FALSE(groups.empty());
        EnterBar(3, Facts(f), {groups, false});
        PressStop();
        ExpectUnmarked(frm.tmMeter(1));
        for (int staff : {2, 3})
            for (int i : NotesOn(staff)) ExpectUnmarked(frm.NoteSymbol(i));
    }
}

// ---------------------------------------------------------------------------
// Lessons 79 and 87: two bars written under each time signature.

struct WriteSweep : BarSpoilSweep {
    struct Value {
        int ticks;
        const char* key;
        bool dotted;
    };
    static const Value* ValueOf(int ticks) {
        static constexpr Value kValues[] = {
            {12288, "Whole", true},    {8192, "Whole", false},         {6144, "Half", true},
            {4096, "Half", false},     {3072, "Quarter", true},        {2048, "Quarter", false},
            {1536, "Eighth", true},    {1024, "Eighth", false},        {768, "Sixteenth", true},
            {512, "Sixteenth", false}, {384, "ThirtySecondth", true},  {256, "ThirtySecondth", false}};
        for (const Value& v : kValues)
            if (v.ticks == ticks) return &v;
        return nullptr;
    }

    // A bar written as a student writes it: each value pressed on the staff
    // just after the last note's head (a dotted value then dotted on its
    // head), each beam's notes selected with the Arrow and beamed, and each
    // triplet's "3" put over its beam with Tuplet.
    void PressBar(int staff, const TextbookBar& bar) {
        const Staff& s = frm.StaffLines(staff);
        std::vector<int> notes;
        for (int ticks : bar.ticks) {
            const Value* v = ValueOf(ticks);
            ASSERT_NE(v, nullptr) << "no value of " << ticks;
            const std::vector<int> before = NotesOn(staff);
            ClickPaletteButton(P::Notes, v->key);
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
            notes.push_back(note);
        }
        auto select = [&](int i) {
            if (!ButtonPressed(frm, P::Misc, 14)) ClickPaletteButton(P::Misc, "Arrow");
            const QPointF head = frm.NoteSymbol(i).HeadRect().center();
            ClickAt(head.x(), head.y());
        };
        for (const auto& [first, last] : bar.beams) {
            for (size_t k = first; k <= last; ++k) select(notes[k]);
            ClickPaletteButton(P::Misc, "Beam");
            EXPECT_TRUE(frm.NoteSymbol(notes[first]).HideFlags.v()) << "a beam over " << last - first + 1 << " notes";
        }
        for (size_t t : bar.triplets) {
            select(notes[bar.beams[t].first]);
            ClickPaletteButton(P::Misc, "Tuplet");
        }
    }

    // The bars of a metre: A starts with two busy units, B with a plain one
    // (its second and third busy), T is plain but for a triplet at its end.
    static std::vector<Unit> Units(const MetreFacts& m, char kind) {
        const size_t count = static_cast<size_t>(m.bar / GroupLength(m));
        std::vector<Unit> units(count, Unit::Plain);
        if (kind == 'A') {
            for (size_t u = 0; u < std::min<size_t>(2, count); ++u) units[u] = Unit::Busy;
        } else if (kind == 'B') {
            for (size_t u = 1; u < std::min<size_t>(3, count); ++u) units[u] = Unit::Busy;
        } else {
            units.back() = Unit::Triplet;
        }
        return units;
    }
    static bool HasBar(const MetreFacts& m, char kind) {
        if (kind == 'T') return TripletsFit(m) && m.bar / GroupLength(m) >= 2;
        return true;
    }

    // A full bar of the value that splits the beat (a compound beat in
    // three, a simple one in two), notes shorter than a quarter beamed by
    // the metre's unit; `wide`, under the longer beam a textbook also
    // writes (four eighths in either half of 4/4, the whole bar of 2/4 and
    // 3/4), or nothing where the metre has none.
    static std::optional<TextbookBar> PulseBar(const MetreFacts& m, bool wide) {
        const int split = m.compound ? m.unit : m.beat / 2;
        TextbookBar bar;
        bar.ticks.assign(static_cast<size_t>(m.bar / split), split);
        int group = GroupLength(m);
        if (wide) {
            const bool quarterBeat = !m.compound && m.beat == 2048 && split == 1024;
            if (!quarterBeat || m.figures.upper > 4) return std::nullopt;
            group = m.figures.upper == 4 ? m.bar / 2 : m.bar;
        }
        if (split < 2048)
            for (size_t first = 0; first < bar.ticks.size(); first += static_cast<size_t>(group / split))
                bar.beams.push_back({first, first + static_cast<size_t>(group / split) - 1});
        return bar;
    }

    // The bar `kind` of metre m spoilt; nothing where the bar has no place
    // for that near miss.
    static std::optional<SpoiltBar> SpoilBar(const MetreFacts& m, char kind, Spoil spoil) {
        const TextbookBar bar = BarOfUnits(m, Units(m, kind));
        const int unit = GroupLength(m);
        SpoiltBar out{bar, std::vector<Verdict>(bar.ticks.size(), Black())};
        auto pastTheEnd = [&](const TextbookBar& b) {
            std::vector<Verdict> v(b.ticks.size(), Black());
            const std::vector<long long> ends = EndsInThirds(b);
            for (size_t k = 0; k < ends.size(); ++k)
                if (ends[k] > 3LL * m.bar) v[k] = Red({kRhythms});
            return v;
        };
        switch (spoil) {
        case Spoil::Short: {
            // The last note left out.
            if (bar.ticks.size() < 2 || !bar.triplets.empty()) return std::nullopt;
            out.bar.ticks.pop_back();
            const size_t last = out.bar.ticks.size();
            for (auto& [first, end] : out.bar.beams)
                if (end == last) --end;
            std::erase_if(out.bar.beams, [](const auto& b) { return b.first == b.second; });
            out.verdicts.assign(out.bar.ticks.size(), Black());
            out.verdicts.back() = Red({kRhythms});
            return out;
        }
        case Spoil::Long:
            // One note of the unit's length more.
            if (bar.ticks.size() >= 32) return std::nullopt;
            out.bar.ticks.push_back(unit);
            out.verdicts = pastTheEnd(out.bar);
            return out;
        case Spoil::WrongValue: {
            // The last unit-long note written twice as long.
            const auto plain = std::find(out.bar.ticks.rbegin(), out.bar.ticks.rend(), unit);
            if (plain == out.bar.ticks.rend() || !ValueOf(2 * unit)) return std::nullopt;
            *plain *= 2;
            out.verdicts = pastTheEnd(out.bar);
            return out;
        }
        case Spoil::Flagged: {
            // The first beam (not a triplet's) taken away.
            for (size_t b = 0; b < bar.beams.size(); ++b) {
                if (std::count(bar.triplets.begin(), bar.triplets.end(), b)) continue;
                for (size_t k = bar.beams[b].first; k <= bar.beams[b].second; ++k) out.verdicts[k] = Red({kGrouping});
                out.bar.beams.erase(out.bar.beams.begin() + static_cast<long>(b));
                return out;
            }
            return std::nullopt;
        }
        case Spoil::AcrossBeat: {
            // Two beams side by side in neighbouring units: the last note of
            // the first beamed with the second's.
            if (!bar.triplets.empty()) return std::nullopt;
            for (size_t b = 0; b + 1 < bar.beams.size(); ++b) {
                const auto [a, last] = bar.beams[b];
                const auto [next, d] = bar.beams[b + 1];
                if (next != last + 1) continue;
                out.bar.beams.erase(out.bar.beams.begin() + static_cast<long>(b),
                                    out.bar.beams.begin() + static_cast<long>(b) + 2);
                if (last > a + 1) out.bar.beams.push_back({a, last - 1});
                out.bar.beams.push_back({last, next});
                if (d > next + 1) out.bar.beams.push_back({next + 1, d});
                std::sort(out.bar.beams.begin(), out.bar.beams.end());
                for (size_t k = a; k <= d; ++k) out.verdicts[k] = Red(GroupingReasons(m));
                return out;
            }
            return std::nullopt;
        }
        case Spoil::AcrossMiddle: {
            // 4/4: the eighths of beats 2 and 3 under one beam.
            if (!(m.figures == Figures{4, 4}) || kind != 'B' || bar.beams.size() != 2) return std::nullopt;
            const size_t a = bar.beams[0].first, d = bar.beams[1].second;
            out.bar.beams = {{a, d}};
            for (size_t k = a; k <= d; ++k) out.verdicts[k] = Red({kGrouping});
            return out;
        }
        case Spoil::TripletUnbeamed: {
            // The triplet's beam, and its "3" with it, taken away: its first
            // two eighths left flagged in their unit, the third past the end.
            if (bar.triplets.empty()) return std::nullopt;
            const auto [a, c] = bar.beams[bar.triplets.front()];
            out.bar.beams.erase(out.bar.beams.begin() + static_cast<long>(bar.triplets.front()));
            out.bar.triplets.clear();
            out.verdicts = pastTheEnd(out.bar);
            out.verdicts[a] = out.verdicts[a + 1] = Red({kGrouping});
            EXPECT_EQ(c, a + 2);
            return out;
        }
        default:
            return std::nullopt;
        }
    }
    // The bar each near miss spoils.
    static char SpoiltKind(Spoil spoil) {
        switch (spoil) {
        case Spoil::WrongValue:
        case Spoil::AcrossMiddle: return 'B';
        case Spoil::TripletUnbeamed: return 'T';
        default: return 'A';
        }
    }
};

TEST_F(WriteSweep, EveryMetreTakesTextbookBarsAndANearMissInOneBarFailsItAlone) {
    const std::set<Figures> simple = {{2, 2}, {2, 4}, {3, 2}, {3, 4}, {3, 8}, {4, 2}, {4, 4}, {4, 8}};
    std::set<Figures> compound = simple;
    for (Figures f : {Figures{6, 4}, {6, 8}, {6, 16}, {9, 4}, {9, 8}, {9, 16}, {12, 4}, {12, 8}, {12, 16}})
        compound.insert(f);
    // Each near miss in one bar of the first, a middle and the last in turn
    // (in all three with TONQUILL_SMOKE_SEEDS).
    const bool everyPlace = !qgetenv("TONQUILL_SMOKE_SEEDS").isEmpty();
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
        tqtest::SweepTally tally("lesson " + std::to_string(lesson));
        std::map<Spoil, tqtest::SweepTally> byKind;
        for (int s = 0; s < static_cast<int>(Spoil::Count); ++s)
            byKind.try_emplace(static_cast<Spoil>(s), "lesson " + std::to_string(lesson) + ", " +
                                                          SpoilName(static_cast<Spoil>(s)));
        int turn = 0;
        for (const Figures& f : metres) {
            SCOPED_TRACE(std::to_string(lesson) + " " + Name(f).toStdString());
            const MetreFacts m = Facts(f);
            // Both time signatures show the metre; each staff takes the bar
            // a layout names.
            auto play = [&](const std::map<int, TextbookBar>& bars) {
                Regenerate(lesson, 1, [] {});
                for (int metre : {1, 2}) {
                    frm.tmMeter(metre).Pulses = DrawOf(f).pulses;
                    frm.tmMeter(metre).noteValue = DrawOf(f).value;
                }
                for (const auto& [staff, bar] : bars) PressBar(staff, bar);
                PressStop();
            };
            const char last = HasBar(m, 'T') ? 'T' : 'B';
            {
                const auto played = tally.Play();
                play({{2, BarOfUnits(m, Units(m, 'A'))},
                      {3, BarOfUnits(m, Units(m, 'B'))},
                      {5, BarOfUnits(m, Units(m, 'A'))},
                      {6, BarOfUnits(m, Units(m, last))}});
                EXPECT_EQ(Score().toStdString(), "100%");
                ExpectUnmarked(frm.tmMeter(1));
                ExpectUnmarked(frm.tmMeter(2));
                for (int staff : kBarStaves)
                    for (int i : NotesOn(staff)) ExpectUnmarked(frm.NoteSymbol(i));
            }
            {
                // A full bar of the beat's halves (thirds in compound time),
                // every press taken, beamed by the unit and by the longer
                // beam where the metre has one.
                SCOPED_TRACE("full bars of the pulse");
                const auto played = tally.Play();
                const TextbookBar pulse = *PulseBar(m, false);
                play({{2, pulse},
                      {3, BarOfUnits(m, Units(m, 'B'))},
                      {5, PulseBar(m, true).value_or(pulse)},
                      {6, BarOfUnits(m, Units(m, 'B'))}});
                EXPECT_EQ(Score().toStdString(), "100%");
                for (int staff : kBarStaves)
                    for (int i : NotesOn(staff)) ExpectUnmarked(frm.NoteSymbol(i));
            }
            for (int s = 0; s < static_cast<int>(Spoil::Count); ++s) {
                const Spoil spoil = static_cast<Spoil>(s);
                const char kind = SpoiltKind(spoil);
                if (!HasBar(m, kind)) continue;
                const std::optional<SpoiltBar> spoilt = SpoilBar(m, kind, spoil);
                if (!spoilt) continue;
                for (int p = 0; p < (everyPlace ? 3 : 1); ++p) {
                    const int staff = SpoiltStaff(everyPlace ? p : (turn + s) % 3, turn);
                    SCOPED_TRACE(std::string(SpoilName(spoil)) + " on staff " + std::to_string(staff));
                    // The bar beside it under the same time signature differs
                    // from it; the other two are A and B.
                    const char beside = kind == 'A' ? 'B' : 'A';
                    std::map<int, TextbookBar> bars;
                    for (int other : kBarStaves)
                        bars[other] = BarOfUnits(m, Units(m, other == PartnerOf(staff) ? beside : (other % 3 == 2 ? 'A' : 'B')));
                    bars[staff] = spoilt->bar;
                    const auto played = tally.Play();
                    const auto ofKind = byKind.at(spoil).Play();
                    play(bars);
                    ExpectBarAloneFails(staff, spoilt->verdicts);
                }
            }
            ++turn;
        }
        tally.Report();
        // Every near miss was met, the one across the middle in 4/4 and the
        // triplet's where one fits.
        for (const auto& [spoil, kind] : byKind) {
            kind.Report();
            EXPECT_GT(kind.Played(), 0) << lesson << ": " << SpoilName(spoil);
        }
    }
}

}  // namespace

}  // namespace rhythm_sweep_test
