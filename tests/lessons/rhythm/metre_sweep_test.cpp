// Lessons 81, 85 and 88 over every metre and rhythm their generators draw.
// 81 and 85: the given rhythm read off the staff (values, beams, "3"s, bar
// lines), the time signatures it fits worked out here from the bars' and
// beats' lengths (never from the program's own rhythm rules), each built on
// the time palette and graded full marks; beside them a signature one
// figure off, which fits no bar or beat of the rhythm, graded wrong with the
// student's signature alone marked. 88: the rhythm copied under the other
// metre and beamed as a textbook beams it there, graded full marks; a note
// changed, left out or added, or a group left flagged or beamed across a
// beat, in one bar, exactly that marked and only its beats lost; and the
// right copy standing inside its bars, clear of the bar lines.
#include <QRectF>
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "palettes/frm_time.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "support/lesson_fixture.h"
#include "support/note_ink.h"
#include "support/sweep_tally.h"
#include "lessons/rhythm/textbook_rhythm.h"

namespace metre_sweep_test {

using namespace tq;
using P = PaletteId;
using namespace tqtest::textbook;

namespace {

// Does a rhythm fit the time signature? A textbook writes it so in that
// metre (textbook_rhythm.h): its bars each last one bar of it, its notes
// and rests keep to its beats, its beams to its beats and groups, and a
// triplet, a simple metre's way to split in three, stands only in simple
// time.
bool Fits(const StaffRhythm& r, const Figures& f) { return TextbookFaults(r, f, true).empty(); }

struct MetreSweep : tqtest::LessonTest {
    std::vector<int> GivenNotes() {
        std::vector<int> r = tqtest::LoadedInUse(frm.NoteSymbol, kNoteColumn, QStringLiteral("1"));
        std::stable_sort(r.begin(), r.end(),
                         [this](int a, int b) { return frm.NoteSymbol(a).Left < frm.NoteSymbol(b).Left; });
        return r;
    }

    StaffRhythm Read() { return ReadStaffRhythm(frm); }

    // Builds the signature on the time palette and places it before the
    // rhythm, as the student does.
    void Place(const Figures& f) {
        const MetreDraw d = DrawOf(f);
        frmTime& time = TimePalette(frm);
        ASSERT_TRUE(PaletteShown(frm, P::Time));
        time.cmdGroup[d.pulses > 3 ? 1 : 0]->click();
        time.cmdBeat[static_cast<size_t>((d.pulses - 1) % 3)]->click();
        time.cmdValue[static_cast<size_t>(d.value - 1)]->click();
        Click(*time.Metre1, 20, 20);
        ASSERT_TRUE(TimeToolPressed(frm));
        Click(frm.StaffLines(1), 300, 900);
        ASSERT_TRUE(frm.tmMeter.IsLoaded(2));
        ASSERT_EQ(FiguresOf(frm.tmMeter(2)), f);
    }

    void Generate(int lesson, std::uint32_t seed) {
        // Rests come from the sixth exercise on: every other seed is drawn there.
        PrepareGenerator(lesson, seed % 2 ? 2 : 7, seed);
        Lessons()[lesson].generate(frm);
    }

    void ExpectGivenUnmarked() {
        for (int i : GivenNotes()) ExpectUnmarked(frm.NoteSymbol(i));
        for (int b = 1; b <= frm.Bar.UBound(); ++b)
            if (frm.Bar.IsLoaded(b)) ExpectUnmarked(frm.Bar(b));
    }
};

// A signature one figure off the drawn one that fits nothing of the rhythm:
// first another upper figure of the same kind, then another lower figure.
std::vector<Figures> NearMisses(const StaffRhythm& r, const Figures& drawn) {
    const bool compound = tqref::IsCompound(drawn.upper);
    std::vector<Figures> out;
    for (int upper : compound ? std::vector<int>{6, 9, 12} : std::vector<int>{2, 3, 4})
        if (upper != drawn.upper && !Fits(r, {upper, drawn.lower})) {
            out.push_back({upper, drawn.lower});
            break;
        }
    for (int lower : {4, 8, 2, 16})
        if (lower != drawn.lower && !Fits(r, {drawn.upper, lower})) {
            out.push_back({drawn.upper, lower});
            break;
        }
    return out;
}

struct MetreLesson {
    int lesson;
    std::set<Figures> metres;  // every metre its generator draws
};

// Each drawn rhythm is one a textbook writes in its own metre; every metre
// of the lesson it fits is right; a metre one figure off, and every metre of
// the lesson with bars as long that it does not fit (a note or beam of the
// rhythm hides one of its beats), are wrong, the signatures red with the
// reason.
TEST_F(MetreSweep, EveryRhythmTakesEachSignatureItFitsAndRefusesTheOthers) {
    const std::set<Figures> simple = {{2, 2}, {2, 4}, {3, 4}, {3, 8}, {4, 4}, {4, 8}};
    std::set<Figures> both = simple;
    for (Figures f : {Figures{6, 4}, {6, 8}, {6, 16}, {9, 8}, {9, 16}, {12, 8}, {12, 16}}) both.insert(f);
    const MetreLesson lessons[] = {{81, simple}, {85, both}};
    const int smoke = qEnvironmentVariableIntValue("TONQUILL_SMOKE_SEEDS");
    const int times = smoke > 0 ? 4 + smoke : 4;
    for (const MetreLesson& l : lessons) {
        SCOPED_TRACE(l.lesson);
        Open(l.lesson, Mode::Practice);
        std::set<Figures> right, missed, withRests, withTriplets;
        std::map<Figures, int> drawnTimes;
        std::set<std::pair<Figures, Figures>> alternatives, refusedAlike;
        bool halfBarEighths = false;  // a 2/2 rhythm beamed in fours, taken as 4/4
        tqtest::SweepTally tally("lesson " + std::to_string(l.lesson));
        // Until every metre of the lesson was drawn `times` times, for
        // rhythms with and without rests.
        auto metEach = [&] {
            return std::all_of(l.metres.begin(), l.metres.end(),
                               [&](const Figures& f) { return drawnTimes[f] >= times; });
        };
        // And until the rhythms that read alike in two metres, or not, that
        // are asserted below were met.
        auto metPairs = [&] {
            bool met = alternatives.count({{2, 4}, {4, 8}}) && alternatives.count({{4, 8}, {2, 4}}) &&
                       alternatives.count({{2, 2}, {4, 4}}) && alternatives.count({{4, 4}, {2, 2}}) && halfBarEighths &&
                       refusedAlike.count({{2, 2}, {4, 4}}) && refusedAlike.count({{4, 4}, {2, 2}});
            if (l.lesson == 85)
                met = met && refusedAlike.count({{3, 4}, {6, 8}}) && refusedAlike.count({{6, 8}, {3, 4}}) &&
                      refusedAlike.count({{12, 8}, {6, 4}}) && refusedAlike.count({{6, 4}, {12, 8}});
            return met;
        };
        for (std::uint32_t seed = 1; seed < 100u * static_cast<std::uint32_t>(times) && !(metEach() && metPairs());
             ++seed) {
            Generate(l.lesson, seed);
            const Figures drawn = FiguresOf(frm.tmMeter(1));
            EXPECT_TRUE(l.metres.count(drawn)) << Name(drawn).toStdString();
            ++drawnTimes[drawn];
            const StaffRhythm seen = Read();
            SCOPED_TRACE((Name(drawn) + " seed " + QString::number(seed)).toStdString() + ": " + Describe(seen, drawn));
            for (const std::string& fault : TextbookFaults(seen, drawn, true)) ADD_FAILURE() << fault;
            for (const StaffNote& n : seen.notes) {
                if (n.rest) withRests.insert(drawn);
                if (n.triplet) withTriplets.insert(drawn);
            }

            // Each signature in turn on the one exercise: placed, graded,
            // erased. The first grading shows the score, later ones update
            // its tool tip.
            bool first = true;
            auto grade = [&](const Figures& f) {
                if (!first) {
                    ClickPaletteButton(P::Misc, "Eraser");
                    Press(frm.tmMeter(2), 20, 200);
                    EXPECT_FALSE(frm.tmMeter.IsLoaded(2));
                }
                Place(f);
                PressStop();
                const QString score = first ? Score() : frm.lblScore->ToolTipText.v().mid(QStringLiteral("Updated Score: ").size());
                first = false;
                return score.toStdString();
            };

            // Every signature of the lesson's that the rhythm fits is right.
            bool allRight = true;
            for (const Figures& f : l.metres) {
                if (!Fits(seen, f)) continue;
                if (!(f == drawn)) alternatives.insert({drawn, f});
                SCOPED_TRACE(Name(f).toStdString());
                const auto played = tally.Play();
                const std::string score = grade(f);
                EXPECT_EQ(score, "100%");
                ExpectUnmarked(frm.tmMeter(2));
                ExpectUnmarked(frm.tmMeter(1));
                ExpectGivenUnmarked();
                allRight = allRight && score == "100%" && frm.tmMeter(2).ForeColor == 0;
                if (drawn == Figures{2, 2} && f == Figures{4, 4} && score == "100%")
                    for (size_t k = 0; k + 3 < seen.notes.size(); ++k)
                        halfBarEighths = halfBarEighths || (seen.notes[k].beam && seen.notes[k + 3].beam == seen.notes[k].beam);
            }
            if (allRight) right.insert(drawn);

            // Wrong: one figure off, and the lesson's metres with bars as long
            // that the rhythm does not fit.
            std::vector<Figures> wrong = NearMisses(seen, drawn);
            EXPECT_EQ(wrong.size(), 2u);
            for (const Figures& f : l.metres)
                if (!(f == drawn) && Facts(f).bar == Facts(drawn).bar && !Fits(seen, f)) {
                    wrong.push_back(f);
                    refusedAlike.insert({drawn, f});
                }
            bool allMarked = !wrong.empty();
            for (const Figures& f : wrong) {
                SCOPED_TRACE(Name(f).toStdString());
                const auto played = tally.Play();
                // On the exercise afresh, so that the score shown is this one's.
                Generate(l.lesson, seed);
                first = true;
                const std::string score = grade(f);
                EXPECT_EQ(score, "0%");
                ExpectMarked(frm.tmMeter(2), "Incorrect Time Signature.");
                ExpectMarked(frm.tmMeter(1), "Incorrect Time Signature.");
                ExpectGivenUnmarked();
                ExpectLostMarksShown();
                allMarked = allMarked && score == "0%" && frm.tmMeter(2).ForeColor != 0;
            }
            if (allMarked) missed.insert(drawn);
        }
        tally.Report();
        EXPECT_TRUE(metEach());
        EXPECT_EQ(right, l.metres);
        EXPECT_EQ(missed, l.metres);
        // Rests and triplets were among the rhythms (triplets only where
        // the beat is a quarter note).
        EXPECT_FALSE(withRests.empty());
        EXPECT_TRUE(withTriplets.count({2, 4}) || withTriplets.count({3, 4}) || withTriplets.count({4, 4}));
        // The rhythms that read as well in another metre of the lesson were
        // met, both ways: 2/4 and 4/8, 2/2 and 4/4 (eighths beamed in fours
        // in half a 2/2 bar among them); and rhythms that another metre of
        // bars as long cannot take: 2/2 and 4/4 both ways, in lesson 85 also
        // 3/4 and 6/8, and 12/8 and 6/4 (whose quarter pulses a 12/8 beat
        // hides, and whose eighths 12/8 groups apart), both ways.
        EXPECT_TRUE(alternatives.count({{2, 4}, {4, 8}}));
        EXPECT_TRUE(alternatives.count({{4, 8}, {2, 4}}));
        EXPECT_TRUE(alternatives.count({{2, 2}, {4, 4}}));
        EXPECT_TRUE(alternatives.count({{4, 4}, {2, 2}}));
        EXPECT_TRUE(halfBarEighths);
        EXPECT_TRUE(refusedAlike.count({{2, 2}, {4, 4}}));
        EXPECT_TRUE(refusedAlike.count({{4, 4}, {2, 2}}));
        if (l.lesson == 85) {
            EXPECT_TRUE(refusedAlike.count({{12, 8}, {6, 4}}));
            EXPECT_TRUE(refusedAlike.count({{6, 4}, {12, 8}}));
            EXPECT_TRUE(refusedAlike.count({{3, 4}, {6, 8}}));
            EXPECT_TRUE(refusedAlike.count({{6, 8}, {3, 4}}));
        }
        for (const auto& [drawn, also] : alternatives)
            std::cout << "[ sweep    ] lesson " << l.lesson << ": a rhythm in " << Name(drawn).toStdString()
                      << " also fits " << Name(also).toStdString() << "\n";
        for (const auto& [drawn, not_] : refusedAlike)
            std::cout << "[ sweep    ] lesson " << l.lesson << ": a rhythm in " << Name(drawn).toStdString()
                      << " refused as " << Name(not_).toStdString() << "\n";
    }
}

// ---------------------------------------------------------------------------
// Lesson 88: the given rhythm copied under the other metre, value for value,
// each run of notes shorter than a quarter inside one beat of that metre
// under one beam, as a textbook beams it.

struct RegroupSweep : MetreSweep {
    std::vector<int> NotesOn(int staff) {
        std::vector<int> r = tqtest::LoadedInUse(frm.NoteSymbol, kNoteColumn, QString::number(staff));
        std::stable_sort(r.begin(), r.end(),
                         [this](int a, int b) { return frm.NoteSymbol(a).Left < frm.NoteSymbol(b).Left; });
        return r;
    }
    void PressHead(int i) {
        Note& n = frm.NoteSymbol(i);
        Click(n, 15.0 * n.NoteLeft + 95, 15.0 * n.NoteTop + 720);
    }
    void Select(int i) {
        if (!ButtonPressed(frm, P::Misc, 14)) ClickPaletteButton(P::Misc, "Arrow");
        Note& n = frm.NoteSymbol(i);
        Click(n, 15.0 * n.NoteLeft + 95, 720);
    }

    struct Written {
        int code;  // 0 whole .. 4 sixteenth
        bool dotted;
        int ticks;
    };
    // The given rhythm's values, read off staff 1.
    std::vector<Written> GivenValues() {
        std::vector<Written> out;
        for (int i : NotesOn(1)) {
            const Note& n = frm.NoteSymbol(i);
            EXPECT_FALSE(n.rest) << "a rest in the regroup lesson";
            out.push_back({n.Note, n.DotsNumberOf > 0, n.noteValue()});
        }
        return out;
    }

    // The runs a textbook beams in metre f: consecutive notes shorter than
    // a quarter inside one beamed unit, two or more; as [first, last] indexes.
    static std::vector<std::pair<size_t, size_t>> TextbookRuns(const std::vector<Written>& values, const Figures& f) {
        const int unit = GroupLength(Facts(f));
        std::vector<std::pair<size_t, size_t>> runs;
        int time = 0;
        size_t k = 0;
        std::vector<int> starts;
        for (const Written& w : values) {
            starts.push_back(time);
            time += w.ticks;
        }
        while (k < values.size()) {
            size_t j = k;
            if (values[k].ticks < 2048)
                while (j + 1 < values.size() && values[j + 1].ticks < 2048 && starts[j + 1] / unit == starts[k] / unit &&
                       (starts[j + 1] + values[j + 1].ticks - 1) / unit == starts[k] / unit)
                    ++j;
            // The first note must end inside its unit too.
            if (j > k && (starts[k] + values[k].ticks - 1) / unit == starts[k] / unit) runs.push_back({k, j});
            k = j + 1;
        }
        return runs;
    }

    void PressValue(const Written& w) {
        static const char* const kKeys[] = {"Whole", "Half", "Quarter", "Eighth", "Sixteenth"};
        if (!ButtonPressed(frm, P::Notes, w.code + 3)) ClickPaletteButton(P::Notes, kKeys[w.code]);
    }
    // Writes the values on staff 2 as the student does (value, press, dot),
    // then beams the runs. Gives the new notes in order.
    std::vector<int> Write(const std::vector<Written>& values, const std::vector<std::pair<size_t, size_t>>& runs) {
        for (const Written& w : values) {
            PressValue(w);
            Click(frm.StaffLines(2), frm.StaffLines(2).Width - 100, 900);
        }
        return DotAndBeam(values, runs);
    }
    // The copy's notes, written undotted, dotted where their values are and
    // beamed in runs. Gives them in order.
    std::vector<int> DotAndBeam(const std::vector<Written>& values, const std::vector<std::pair<size_t, size_t>>& runs) {
        std::vector<int> mine = NotesOn(2);
        EXPECT_EQ(mine.size(), values.size());
        if (mine.size() != values.size()) return mine;
        for (size_t k = 0; k < values.size(); ++k)
            if (values[k].dotted) {
                ClickPaletteButton(P::Notes, "Dot");
                PressHead(mine[k]);
            }
        mine = NotesOn(2);
        for (const auto& [first, last] : runs) {
            for (size_t k = first; k <= last; ++k) Select(mine[k]);
            ClickPaletteButton(P::Misc, "Beam");
        }
        return NotesOn(2);
    }
};

// The near misses a student can make in one bar of the copy.
enum class RegroupSpoil { WrongValue, LeftOut, Added, Flagged, AcrossBeat, Count };
const char* RegroupSpoilName(RegroupSpoil s) {
    static const char* const kNames[] = {"a wrong value", "a note left out (the bar short)",
                                         "a note added (the bar long)", "short notes left flagged",
                                         "a beam across a beat"};
    return kNames[static_cast<int>(s)];
}

// A copy to write: its values, its beams (note indexes of the copy), and
// what it must show when graded.
struct RegroupCopy {
    std::vector<RegroupSweep::Written> values;
    std::vector<std::pair<size_t, size_t>> runs;
    std::map<size_t, QString> red;  // copy note, reason; every other note black
    QString metre;                  // the time signature's reason; empty: black
    std::set<int> lostBeats;        // beats of the given rhythm in the target metre
    std::vector<int> barOf;         // the bar each copy note stands in
};

// A bar of the copy that does not add up (each copied note in the bar of
// the note it copies, a note added in the bar of the note before it): the
// notes that end past its end, or its last note where it falls short, turn
// red "Incorrect Rhythms." unless red already, and so does the time
// signature.
void ShowBarsThatDoNotAddUp(RegroupCopy& c, const std::vector<int>& barOf) {
    constexpr int kBarTicks = 6144;
    std::map<int, int> held;
    std::map<int, size_t> last;
    for (size_t k = 0; k < c.values.size(); ++k) {
        held[barOf[k]] += c.values[k].ticks;
        last[barOf[k]] = k;
        if (held[barOf[k]] > kBarTicks) c.red.emplace(k, "Incorrect Rhythms.");
    }
    for (const auto& [bar, ticks] : held) {
        if (ticks == kBarTicks) continue;
        c.metre = "Incorrect Rhythms.";
        if (ticks < kBarTicks) c.red.emplace(last[bar], "Incorrect Rhythms.");
    }
}

// The copy with one near miss in given bar `bar`; nothing where that bar
// has no place for it. `starts` are the given notes' times.
std::optional<RegroupCopy> SpoilCopy(const std::vector<RegroupSweep::Written>& given,
                                     const std::vector<std::pair<size_t, size_t>>& runs,
                                     const std::vector<int>& starts, int beat, int bar, RegroupSpoil spoil) {
    constexpr int kBarTicks = 6144;  // both metres of the lesson: three quarters
    const size_t n = given.size();
    auto inBar = [&](size_t k) { return k < n && starts[k] / kBarTicks == bar; };
    auto beatsOf = [&](size_t from, size_t to, std::set<int>& beats) {
        for (size_t k = from; k <= to; ++k)
            for (int b = starts[k] / beat; b <= (starts[k] + given[k].ticks - 1) / beat; ++b) beats.insert(b);
    };
    // A note whose next differs in value, so that the copy reads one way.
    auto single = [&](size_t k) { return k + 1 >= n || given[k + 1].ticks != given[k].ticks; };
    RegroupCopy c{given, runs, {}, {}, {}, {}};
    std::vector<int> barOf;
    for (int start : starts) barOf.push_back(start / kBarTicks);
    switch (spoil) {
    case RegroupSpoil::WrongValue:
        // One value off within its kind: an eighth and a sixteenth trade
        // places, a quarter becomes a half and a half a quarter.
        for (size_t k = 0; k < n; ++k) {
            if (!inBar(k)) continue;
            int& code = c.values[k].code;
            code = code == 3 ? 4 : code == 4 ? 3 : code == 2 ? 1 : 2;
            c.values[k].ticks = Ticks(tqref::Value(1 << code, c.values[k].dotted ? 1 : 0));
            c.red[k] = "Incorrect note value.";
            beatsOf(k, k, c.lostBeats);
            ShowBarsThatDoNotAddUp(c, barOf);
            c.barOf = barOf;
            return c;
        }
        return std::nullopt;
    case RegroupSpoil::LeftOut:
        // A note left out of a bar of two notes or more: the copied note
        // after the gap in that bar (or before it) is red.
        for (size_t k = 0; k < n; ++k) {
            if (!inBar(k) || !single(k) || !(inBar(k + 1) || (k > 0 && inBar(k - 1)))) continue;
            c.values.erase(c.values.begin() + static_cast<long>(k));
            c.runs.clear();
            for (auto [a, b] : runs) {
                if (a <= k && k <= b) --b;
                else if (a > k) --a, --b;
                if (b > a) c.runs.push_back({a, b});
            }
            c.red[inBar(k + 1) ? k : k - 1] = "Incorrect note value.";
            beatsOf(k, k, c.lostBeats);
            barOf.erase(barOf.begin() + static_cast<long>(k));
            ShowBarsThatDoNotAddUp(c, barOf);
            c.barOf = barOf;
            return c;
        }
        return std::nullopt;
    case RegroupSpoil::Added:
        // A note written twice, inside the rhythm: the second is red and
        // costs the beat its first ends in.
        for (size_t k = 0; k + 1 < n; ++k) {
            if (!inBar(k) || !single(k)) continue;
            c.values.insert(c.values.begin() + static_cast<long>(k) + 1, given[k]);
            c.runs.clear();
            for (auto [a, b] : runs) {
                if (a <= k && k <= b) ++b;
                else if (a > k) ++a, ++b;
                c.runs.push_back({a, b});
            }
            c.red[k + 1] = "Incorrect note value.";
            c.lostBeats.insert((starts[k] + given[k].ticks - 1) / beat);
            barOf.insert(barOf.begin() + static_cast<long>(k) + 1, barOf[k]);
            ShowBarsThatDoNotAddUp(c, barOf);
            c.barOf = barOf;
            return c;
        }
        return std::nullopt;
    case RegroupSpoil::Flagged:
        // A beamed run of the bar left flagged.
        for (size_t r = 0; r < runs.size(); ++r) {
            const auto [a, b] = runs[r];
            if (!inBar(a)) continue;
            c.runs.erase(c.runs.begin() + static_cast<long>(r));
            for (size_t k = a; k <= b; ++k) c.red[k] = "Incorrect Note grouping.";
            c.metre = "Incorrect Note grouping.";
            beatsOf(a, b, c.lostBeats);
            c.barOf = barOf;
            return c;
        }
        return std::nullopt;
    case RegroupSpoil::AcrossBeat:
        // Two runs of the bar side by side in neighbouring beats: the last
        // note of the first beamed with the second's first.
        for (size_t r = 0; r + 1 < runs.size(); ++r) {
            const auto [a, last] = runs[r];
            const auto [next, d] = runs[r + 1];
            if (!inBar(a) || !inBar(d) || next != last + 1) continue;
            c.runs.erase(c.runs.begin() + static_cast<long>(r), c.runs.begin() + static_cast<long>(r) + 2);
            if (last > a + 1) c.runs.push_back({a, last - 1});
            c.runs.push_back({last, next});
            if (d > next + 1) c.runs.push_back({next + 1, d});
            std::sort(c.runs.begin(), c.runs.end());
            for (size_t k = a; k <= d; ++k) c.red[k] = "Incorrect Note grouping.";
            c.metre = "Incorrect Note grouping.";
            beatsOf(a, d, c.lostBeats);
            c.barOf = barOf;
            return c;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Every rhythm copied as a textbook beams it scores full marks; each near
// miss in one bar of the first, a middle and the last in turn (all three
// with TONQUILL_SMOKE_SEEDS) turns exactly its own notes red, with the bar
// it leaves long or short, and costs the beats it stands in and no others.
TEST_F(RegroupSweep, EveryRhythmRegroupedAsATextbookBeamsItScoresFullMarksAndANearMissCostsItsOwnBeats) {
    constexpr int kBarTicks = 6144;
    const bool everyPlace = !qgetenv("TONQUILL_SMOKE_SEEDS").isEmpty();
    Open(88, Mode::Practice);
    tqtest::SweepTally tally("lesson 88");
    std::map<RegroupSpoil, tqtest::SweepTally> byKind;
    for (int s = 0; s < static_cast<int>(RegroupSpoil::Count); ++s)
        byKind.try_emplace(static_cast<RegroupSpoil>(s),
                           std::string("lesson 88, ") + RegroupSpoilName(static_cast<RegroupSpoil>(s)));
    const std::pair<Figures, Figures> both[] = {{{3, 4}, {6, 8}}, {{6, 8}, {3, 4}}};
    std::set<std::pair<Figures, Figures>> right;
    std::map<std::pair<Figures, Figures>, std::set<RegroupSpoil>> missed;
    std::set<int> codes;  // note values met
    bool dotted = false;
    int turn = 0;
    for (std::uint32_t seed = 1; seed < 60; ++seed) {
        for (int counter : {2, 3}) {
            PrepareGenerator(88, counter, seed);
            Lessons()[88].generate(frm);
            const Figures given = FiguresOf(frm.tmMeter(1)), target = FiguresOf(frm.tmMeter(2));
            const std::pair<Figures, Figures> pair{given, target};
            EXPECT_TRUE(pair == both[0] || pair == both[1]);
            SCOPED_TRACE((Name(given) + " to " + Name(target) + " seed " + QString::number(seed)).toStdString());
            const std::vector<Written> values = GivenValues();
            std::vector<int> starts;
            int time = 0;
            for (const Written& w : values) {
                codes.insert(w.code);
                dotted = dotted || w.dotted;
                starts.push_back(time);
                time += w.ticks;
            }
            const int bars = (time + kBarTicks - 1) / kBarTicks;
            const int beat = Facts(target).beat;
            const int beats = bars * kBarTicks / beat;
            const auto runs = TextbookRuns(values, target);

            QString text;
            for (size_t k = 0; k < values.size(); ++k) {
                const bool open = std::any_of(runs.begin(), runs.end(), [&](auto r) { return r.first == k; });
                const bool close = std::any_of(runs.begin(), runs.end(), [&](auto r) { return r.second == k; });
                text += QString(open ? "[" : "") + QString::number(values[k].code) + (values[k].dotted ? "." : "") +
                        (close ? "]" : "") + " ";
            }
            SCOPED_TRACE(text.toStdString());
            {
                const auto played = tally.Play();
                const std::vector<int> mine = Write(values, runs);
                PressStop();
                EXPECT_EQ(Score().toStdString(), "100%");
                bool clean = Score() == "100%";
                for (int i : mine) {
                    ExpectUnmarked(frm.NoteSymbol(i));
                    clean = clean && frm.NoteSymbol(i).ForeColor == 0;
                }
                ExpectUnmarked(frm.tmMeter(2));
                if (clean) right.insert(pair);
            }

            for (int s = 0; s < static_cast<int>(RegroupSpoil::Count); ++s) {
                const RegroupSpoil spoil = static_cast<RegroupSpoil>(s);
                for (int p = 0; p < (everyPlace ? 3 : 1); ++p) {
                    const int place = everyPlace ? p : (turn + s) % 3;
                    const int bar = place == 0 ? 0 : place == 2 ? bars - 1 : bars / 2;
                    const std::optional<RegroupCopy> copy = SpoilCopy(values, runs, starts, beat, bar, spoil);
                    if (!copy) continue;
                    // No note goes past the closing bar line: a copy whose
                    // last bar would hold more than its time cannot be
                    // written (the press that would overfill it says why).
                    int lastBarTime = 0;
                    for (size_t k = 0; k < copy->values.size(); ++k)
                        if (copy->barOf[k] == bars - 1) lastBarTime += copy->values[k].ticks;
                    if (lastBarTime > kBarTicks) continue;
                    SCOPED_TRACE(std::string(RegroupSpoilName(spoil)) + " in bar " + std::to_string(bar + 1));
                    PrepareGenerator(88, counter, seed);
                    Lessons()[88].generate(frm);
                    const auto played = tally.Play();
                    const auto ofKind = byKind.at(spoil).Play();
                    const int failedBefore = tqtest::SweepTally::FailedChecks();
                    const std::vector<int> mine = Write(copy->values, copy->runs);
                    PressStop();
                    const int earned = beats - static_cast<int>(copy->lostBeats.size());
                    EXPECT_EQ(Score().toStdString(),
                              std::to_string(static_cast<int>(100.0 * earned / beats + 0.49)) + "%");
                    ASSERT_EQ(mine.size(), copy->values.size());
                    for (size_t k = 0; k < mine.size(); ++k) {
                        const auto red = copy->red.find(k);
                        if (red == copy->red.end())
                            ExpectUnmarked(frm.NoteSymbol(mine[k]));
                        else
                            ExpectMarked(frm.NoteSymbol(mine[k]), red->second);
                    }
                    if (!copy->metre.isEmpty())
                        ExpectMarked(frm.tmMeter(2), copy->metre);
                    else
                        ExpectUnmarked(frm.tmMeter(2));
                    ExpectLostMarksShown();
                    // Each note, and each beam, stands inside the bar it is
                    // read in: none pushed or pulled across a bar line.
                    std::vector<double> lines;
                    for (int b = 1; b <= frm.Bar.UBound(); ++b)
                        if (frm.Bar.IsLoaded(b) && frm.Bar(b).Visible) lines.push_back(frm.Bar(b).Left);
                    std::sort(lines.begin(), lines.end());
                    const auto barAt = [&](double x) {
                        return static_cast<int>(std::upper_bound(lines.begin(), lines.end(), x) - lines.begin());
                    };
                    for (size_t k = 0; k < mine.size(); ++k)
                        EXPECT_EQ(barAt(frm.NoteSymbol(mine[k]).InkRect().center().x()), copy->barOf[k])
                            << "copy note " << k + 1 << " stands in another bar";
                    for (int b : tqtest::LoadedInUse(frm.BeamFlag, kBeamColumn, QStringLiteral("2"))) {
                        const BeamMusic& beam = frm.BeamFlag(b);
                        if (beam.Count() < 2) continue;
                        EXPECT_EQ(barAt(beam.Item(1).StemX), barAt(beam.Item(beam.Count()).StemX))
                            << "a beam across a bar line";
                    }
                    if (tqtest::SweepTally::FailedChecks() == failedBefore) missed[pair].insert(spoil);
                }
            }
            ++turn;
        }
    }
    tally.Report();
    for (const auto& [spoil, kind] : byKind) kind.Report();
    EXPECT_EQ(right, (std::set<std::pair<Figures, Figures>>{both[0], both[1]}));
    for (const auto& pair : both)
        for (int s = 0; s < static_cast<int>(RegroupSpoil::Count); ++s)
            EXPECT_TRUE(missed[pair].count(static_cast<RegroupSpoil>(s)))
                << Name(pair.second).toStdString() << ": " << RegroupSpoilName(static_cast<RegroupSpoil>(s))
                << " never marked as it should be";
    // Halves to sixteenths, and dotted values, were among the rhythms.
    EXPECT_EQ(codes, (std::set<int>{1, 2, 3, 4}));
    EXPECT_TRUE(dotted);
}

// The right copy, written with real presses, keeps to the bars the bar lines
// make: every note's ink (head, stem, flag, dot) stands inside the bar its
// time falls in, and every note and beam of the copy keeps two white pixels
// from every bar line, in 3/4 and in 6/8, with dots and beams among them;
// whichever way the student writes it, and it still scores full marks.
struct RegroupedCopy : RegroupSweep {
    enum class Way {
        DotsAfterTheNotes,  // every value, then the dots, then the beams
        DotEachAsWritten,   // each note dotted as soon as it stands (where its preview showed it)
        DotsAfterTheBeams,  // the notes, the runs beamed, then the dots of the notes left unbeamed
    };

    std::vector<int> WriteAs(Way way, const std::vector<Written>& values,
                             const std::vector<std::pair<size_t, size_t>>& runs) {
        if (way == Way::DotsAfterTheNotes) return Write(values, runs);
        static const char* const kKeys[] = {"Whole", "Half", "Quarter", "Eighth", "Sixteenth"};
        const auto inRun = [&](size_t k) {
            return std::any_of(runs.begin(), runs.end(), [k](auto r) { return r.first <= k && k <= r.second; });
        };
        // A beamed note takes no dot: in a run it is dotted before the beams.
        const auto dotNow = [&](size_t k, bool beamsMade) {
            return values[k].dotted && (way == Way::DotEachAsWritten ? !beamsMade : inRun(k) != beamsMade);
        };
        const auto dot = [&](int note) {
            ClickPaletteButton(P::Notes, "Dot");
            PressHead(note);
        };
        for (size_t k = 0; k < values.size(); ++k) {
            ClickPaletteButton(P::Notes, kKeys[values[k].code]);
            // The grey note under the pointer shows where the press writes it.
            const Staff& staff = frm.StaffLines(2);
            HoverAt(staff.Left + staff.Width - 100, staff.Top + 900);
            const bool previewShown = frm.NotePreview && frm.NotePreview->Visible;
            const double previewLeft = previewShown ? frm.NotePreview->Left.v() : 0;
            Click(frm.StaffLines(2), frm.StaffLines(2).Width - 100, 900);
            EXPECT_TRUE(previewShown) << "no preview before note " << k + 1;
            if (previewShown) {
                EXPECT_EQ(frm.NoteSymbol(NotesOn(2).back()).Left.v(), previewLeft) << "note " << k + 1;
            }
            if (way == Way::DotEachAsWritten && dotNow(k, false)) dot(NotesOn(2).back());
        }
        std::vector<int> mine = NotesOn(2);
        EXPECT_EQ(mine.size(), values.size());
        if (mine.size() != values.size()) return mine;
        if (way == Way::DotsAfterTheBeams)
            for (size_t k = 0; k < values.size(); ++k)
                if (dotNow(k, false)) dot(mine[k]);
        for (const auto& [first, last] : runs) {
            for (size_t k = first; k <= last; ++k) Select(mine[k]);
            ClickPaletteButton(P::Misc, "Beam");
        }
        if (way == Way::DotsAfterTheBeams)
            for (size_t k = 0; k < values.size(); ++k)
                if (dotNow(k, true)) dot(mine[k]);
        return NotesOn(2);
    }
};

TEST_F(RegroupedCopy, StandsInsideItsBarsClearOfTheBarLines) {
    constexpr int kBarTicks = 6144;  // both metres of the lesson: three quarters
    const std::pair<Way, const char*> ways[] = {{Way::DotsAfterTheNotes, "dots after the notes"},
                                                {Way::DotEachAsWritten, "each note dotted as written"},
                                                {Way::DotsAfterTheBeams, "dots after the beams"}};
    Open(88, Mode::Practice);
    tqtest::SweepTally tally("lesson 88 copy clear of its bar lines");
    int checks = 0, failedChecks = 0;
    bool metDot = false, metBeam = false, metBars = false;
    const auto check = [&](bool ok) {
        ++checks;
        if (!ok) ++failedChecks;
        return ok;
    };
    for (const auto& [way, wayName] : ways) {
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            for (int counter : {2, 3}) {
                PrepareGenerator(88, counter, seed);
                Lessons()[88].generate(frm);
                SCOPED_TRACE(Name(FiguresOf(frm.tmMeter(2))).toStdString() + " seed " + std::to_string(seed) +
                             " exercise " + std::to_string(counter) + ", " + wayName);
                const auto played = tally.Play();
                const std::vector<Written> values = GivenValues();
                const std::vector<int> mine = WriteAs(way, values, TextbookRuns(values, FiguresOf(frm.tmMeter(2))));
                ASSERT_EQ(mine.size(), values.size());

                // The bar lines left to right, each as the span of its ink.
                std::vector<const BarLine*> bars;
                for (int b = 1; b <= frm.Bar.UBound(); ++b)
                    if (frm.Bar.IsLoaded(b) && frm.Bar(b).Visible) bars.push_back(&frm.Bar(b));
                std::sort(bars.begin(), bars.end(), [](const BarLine* a, const BarLine* b) { return a->Left < b->Left; });
                std::vector<QRectF> barInk;
                for (const BarLine* bar : bars) {
                    QRectF ink;
                    for (const QRectF& r : bar->InkRects()) ink |= r;
                    barInk.push_back(ink);
                }
                metBars = metBars || bars.size() >= 3;

                int time = 0;
                for (size_t k = 0; k < mine.size(); ++k) {
                    const Note& n = frm.NoteSymbol(mine[k]);
                    metDot = metDot || n.DotsNumberOf > 0;
                    const size_t bar = static_cast<size_t>(time / kBarTicks);
                    time += n.noteValue();
                    const QRectF ink = n.InkRect();
                    const std::string which = "note " + std::to_string(k + 1) + " (bar " + std::to_string(bar + 1) + ")";
                    EXPECT_TRUE(check(bar < bars.size())) << which << " has no bar line after it";
                    if (bar < bars.size()) {
                        EXPECT_TRUE(check(ink.right() < barInk[bar].left()))
                            << which << " reaches " << ink.right() - barInk[bar].left() << " twips into its bar line";
                    }
                    if (bar > 0 && bar <= bars.size()) {
                        EXPECT_TRUE(check(ink.left() > barInk[bar - 1].right()))
                            << which << " starts " << barInk[bar - 1].right() - ink.left()
                            << " twips before the bar line that opens its bar";
                    }
                    for (size_t b = 0; b < bars.size(); ++b) {
                        const int white = tqtest::WhitePixelsBetweenWhole(n, *bars[b]);
                        EXPECT_TRUE(check(white >= 2))
                            << which << " keeps " << white << " white pixels from bar line " << b + 1;
                    }
                }
                for (int b : tqtest::LoadedInUse(frm.BeamFlag, kBeamColumn, QStringLiteral("2"))) {
                    const BeamMusic& beam = frm.BeamFlag(b);
                    if (!beam.Visible || beam.Count() < 2) continue;
                    metBeam = true;
                    for (size_t l = 0; l < bars.size(); ++l) {
                        const int white = tqtest::WhitePixelsBetweenWhole(beam, *bars[l]);
                        EXPECT_TRUE(check(white >= 2))
                            << "beam " << b << " keeps " << white << " white pixels from bar line " << l + 1;
                    }
                }
                // Moved with their notes, the copy and its beams grade as written.
                PressStop();
                EXPECT_TRUE(check(Score() == "100%")) << "scored " << Score().toStdString();
            }
        }
    }
    tally.Report();
    std::printf("lesson 88 copy clear of its bar lines: %d checks, %d failed\n", checks, failedChecks);
    // The copies held dotted notes, beams and rhythms of two bars or more.
    EXPECT_TRUE(metDot);
    EXPECT_TRUE(metBeam);
    EXPECT_TRUE(metBars);
}

// A right copy with one note left out shows a gap for it: in its bar, at a
// short bar's end, or before the notes of the next bar. The note pressed
// into that gap goes there, the notes after it move on, and the copy,
// dotted and beamed, scores full marks; so for every note of a few
// rhythms of each pair of metres (TONQUILL_SMOKE_SEEDS=n plays n more).
struct InsertedNote : RegroupSweep {
    // The middle of the widest white stretch of the copy's staff between
    // the inks of copy notes `before` and `after` (0: the time signature,
    // the closing bar line), the bar lines splitting it.
    double GapBetween(int before, int after) {
        std::vector<QRectF> lines;
        for (int b = 1; b <= frm.Bar.UBound(); ++b) {
            if (!frm.Bar.IsLoaded(b) || !frm.Bar(b).Visible) continue;
            QRectF ink;
            for (const QRectF& r : frm.Bar(b).InkRects()) ink |= r;
            lines.push_back(ink);
        }
        std::sort(lines.begin(), lines.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
        double from = before ? frm.NoteSymbol(before).InkRect().right() : frm.tmMeter(2).InkRect().right();
        const double to = after ? frm.NoteSymbol(after).InkRect().left() : lines.back().left();
        double best = from, widest = -1;
        for (const QRectF& line : lines) {
            if (line.left() <= from || line.right() >= to) continue;
            if (line.left() - from > widest) widest = line.left() - from, best = (from + line.left()) / 2;
            from = line.right();
        }
        if (to - from > widest) best = (from + to) / 2;
        return best;
    }
};

TEST_F(InsertedNote, APressInTheGapOfANoteLeftOutRestoresTheRightCopy) {
    const unsigned seeds =
        3 + static_cast<unsigned>(std::clamp(qEnvironmentVariableIntValue("TONQUILL_SMOKE_SEEDS"), 0, 1000));
    Open(88, Mode::Practice);
    tqtest::SweepTally tally("lesson 88 a note pressed into the gap it was left out of");
    std::set<std::pair<Figures, Figures>> pairs;
    bool metBarEnd = false, metBarStart = false;
    for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
        for (int counter : {2, 3}) {
            PrepareGenerator(88, counter, seed);
            Lessons()[88].generate(frm);
            const std::vector<Written> values = GivenValues();
            const auto runs = TextbookRuns(values, FiguresOf(frm.tmMeter(2)));
            pairs.insert({FiguresOf(frm.tmMeter(1)), FiguresOf(frm.tmMeter(2))});
            std::vector<int> bars;  // the bar each given note starts in
            for (int time = 0; const Written& w : values) bars.push_back(std::exchange(time, time + w.ticks) / 6144);
            for (size_t k = 0; k < values.size(); ++k) {
                SCOPED_TRACE("seed " + std::to_string(seed) + " exercise " + std::to_string(counter) + ", note " +
                             std::to_string(k + 1) + " of " + std::to_string(values.size()) + " left out");
                if (k > 0) {
                    PrepareGenerator(88, counter, seed);
                    Lessons()[88].generate(frm);
                }
                const auto played = tally.Play();
                for (size_t j = 0; j < values.size(); ++j) {
                    if (j == k) continue;
                    PressValue(values[j]);
                    Click(frm.StaffLines(2), frm.StaffLines(2).Width - 100, 900);
                }
                const std::vector<int> short_ = NotesOn(2);
                ASSERT_EQ(short_.size() + 1, values.size());
                const bool barEnd = k + 1 == values.size() || bars[k + 1] != bars[k];
                metBarEnd = metBarEnd || (barEnd && k + 1 < values.size());
                metBarStart = metBarStart || (k > 0 && bars[k - 1] != bars[k]);
                PressValue(values[k]);
                const double x = GapBetween(k > 0 ? short_[k - 1] : 0, k < short_.size() ? short_[k] : 0);
                ClickAt(x, frm.StaffLines(2).Top + 900);
                const std::vector<int> now = NotesOn(2);
                ASSERT_EQ(now.size(), values.size()) << "the press at " << x << " wrote nothing";
                EXPECT_TRUE(std::find(short_.begin(), short_.end(), now[k]) == short_.end())
                    << "the note pressed into the gap does not stand there";
                DotAndBeam(values, runs);
                PressStop();
                EXPECT_EQ(Score().toStdString(), "100%");
                ExpectLostMarksShown();
            }
        }
    }
    tally.Report();
    // Both pairs of metres, and gaps at a bar's end and start among them.
    EXPECT_EQ(pairs.size(), 2u);
    EXPECT_TRUE(metBarEnd);
    EXPECT_TRUE(metBarStart);
}

// A copy with a note of its second bar left out, its notes then erased from
// the right, one by one: no bar ever shows more than its time, the notes
// left of a later bar never moving back into the bar short of a note.
TEST_F(InsertedNote, ErasedFromTheRightNoBarShowsMoreThanItsTime) {
    constexpr int kBarTicks = 6144;
    const unsigned seeds =
        3 + static_cast<unsigned>(std::clamp(qEnvironmentVariableIntValue("TONQUILL_SMOKE_SEEDS"), 0, 1000));
    Open(88, Mode::Practice);
    tqtest::SweepTally tally("lesson 88 a copy short of a note erased from the right");
    int erased = 0;
    for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
        for (int counter : {2, 3}) {
            PrepareGenerator(88, counter, seed);
            Lessons()[88].generate(frm);
            const std::vector<Written> values = GivenValues();
            std::vector<int> bars;  // the bar each given note starts in
            for (int time = 0; const Written& w : values) bars.push_back(std::exchange(time, time + w.ticks) / kBarTicks);
            for (size_t k = 0; k < values.size(); ++k) {
                if (bars[k] != 1) continue;
                SCOPED_TRACE("seed " + std::to_string(seed) + " exercise " + std::to_string(counter) + ", note " +
                             std::to_string(k + 1) + " left out");
                PrepareGenerator(88, counter, seed);
                Lessons()[88].generate(frm);
                const auto played = tally.Play();
                std::vector<Written> written = values;
                written.erase(written.begin() + static_cast<long>(k));
                for (const Written& w : written) {
                    PressValue(w);
                    Click(frm.StaffLines(2), frm.StaffLines(2).Width - 100, 900);
                }
                DotAndBeam(written, {});
                std::vector<double> lines;
                for (int b = 1; b <= frm.Bar.UBound(); ++b)
                    if (frm.Bar.IsLoaded(b) && frm.Bar(b).Visible) lines.push_back(frm.Bar(b).Left);
                std::sort(lines.begin(), lines.end());
                ClickPaletteButton(P::Notes, "Eraser");
                for (std::vector<int> copy = NotesOn(2); copy.size() > 1; copy = NotesOn(2)) {
                    Note& last = frm.NoteSymbol(copy.back());
                    Press(last, last.HeadRect().center().x() - last.Left, last.HeadRect().center().y() - last.Top);
                    ASSERT_EQ(NotesOn(2).size() + 1, copy.size());
                    ++erased;
                    std::map<size_t, int> held;
                    for (int i : NotesOn(2)) {
                        const auto bar = std::upper_bound(lines.begin(), lines.end(), frm.NoteSymbol(i).Left.v());
                        held[static_cast<size_t>(bar - lines.begin())] += frm.NoteSymbol(i).noteValue();
                    }
                    for (const auto& [bar, ticks] : held)
                        ASSERT_LE(ticks, kBarTicks) << "bar " << bar + 1 << " with " << NotesOn(2).size() << " notes left";
                }
                ClickPaletteButton(P::Notes, "Eraser");
            }
        }
    }
    tally.Report();
    EXPECT_GE(tally.Played(), 6);
    EXPECT_GE(erased, 60);
}

}  // namespace

}  // namespace metre_sweep_test
