// Lessons 82, 84 and 89: the rhythms with brackets and the four bars that
// SetupAddRest and SetupCompleteRest lay out, the student's rests placed
// with the rests palette, and their grading.
#include <QImage>
#include <QSet>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "lessons/rhythm/complete_rest.h"
#include "lessons/rhythm/rest_rules.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "support/golden.h"
#include "support/lesson_fixture.h"
#include "lessons/rhythm/textbook_rhythm.h"

namespace add_rest_test {

using namespace tq;
using P = PaletteId;

namespace {

// A rest value as the palette writes it: its key and whether it is dotted.
struct RestValue {
    int ticks;
    const char* key;
    bool dotted;
};
// Longest first, as an answer takes them.
constexpr RestValue kRestValues[] = {
    {6144, "Half", true},     {4096, "Half", false},   {3072, "Quarter", true}, {2048, "Quarter", false},
    {1536, "Eighth", true},   {1024, "Eighth", false}, {512, "Sixteenth", false},
};

std::optional<RestValue> RestOf(int ticks) {
    for (const RestValue& r : kRestValues)
        if (r.ticks == ticks) return r;
    return std::nullopt;
}

// The rests that fill `ticks` from `offset` ticks into a beat, each keeping
// the rule where it is judged: the longest that is kept, and in lesson 89
// the last of them free. Empty when no such answer exists.
std::vector<int> PlanRests(const RestMetre& m, int offset, int ticks, RestTable table, bool lastFree) {
    std::vector<int> plan;
    int previous = 0;
    while (ticks > 0) {
        if (lastFree && RestOf(ticks)) {
            plan.push_back(ticks);
            return plan;
        }
        int chosen = 0;
        for (const RestValue& r : kRestValues)
            if (r.ticks <= ticks && RestValueKept(m,
                                                  RestPlace{.offset = offset % m.beatLength,
                                                            .previousRest = previous,
                                                            .silence = ticks,
                                                            .barPosition = offset % m.barLength},
                                                  r.ticks, table)) {
                chosen = r.ticks;
                break;
            }
        if (!chosen) return {};
        plan.push_back(chosen);
        previous = chosen;
        offset += chosen;
        ticks -= chosen;
    }
    return plan;
}

struct RestsTest : tqtest::LessonTest {
    Staff& Staff1() { return frm.StaffLines(1); }
    int Notes() const { return frm.NoteSymbol.UBound(); }
    int Brackets() const { return frm.LineBase.UBound() / 3; }

    // A run of hidden notes after a visible note or at a bar's end, with
    // the ticks it takes and where in its bar it starts.
    struct Run {
        int first = 0, last = 0;
        int start = 0, ticks = 0;
    };
    struct Bar {
        std::vector<int> notes;  // in order, a triplet's third eighth left out
        std::vector<Run> runs;
    };
    // The rhythm of lesson 82 or 84 in bars, triplets' third eighths found
    // as a hidden eighth after two eighths that filled a quarter beat.
    std::vector<Bar> Bars(int* triplets = nullptr) {
        const RestMetre m = RestMetreOf(frm.tmMeter(1));
        std::vector<Bar> bars(1);
        int pos = 0;
        long total = 0;
        int before1 = 0, before2 = 0;  // the last two notes counted
        if (triplets) *triplets = 0;
        for (int i = 1; i <= Notes(); ++i) {
            const Note& n = frm.NoteSymbol(i);
            // A triplet may fill a bar's last beat: its third eighth then
            // follows the bar's end and belongs to the bar before.
            if (m.beatLength == 2048 && !n.Visible && n.noteValue() == 1024 && total % 2048 == 0 &&
                before1 == i - 1 && before2 == i - 2 && frm.NoteSymbol(before1).noteValue() == 1024 &&
                frm.NoteSymbol(before2).noteValue() == 1024) {
                if (triplets) ++*triplets;
                Bar& owner = bars.back().notes.empty() && bars.size() > 1 ? bars[bars.size() - 2] : bars.back();
                if (!owner.runs.empty() && owner.runs.back().last == i - 1) owner.runs.back().last = i;
                continue;
            }
            Bar& bar = bars.back();
            if (!n.Visible) {
                if (bar.runs.empty() || bar.runs.back().last != i - 1) bar.runs.push_back({i, i, pos, 0});
                bar.runs.back().last = i;
                bar.runs.back().ticks += n.noteValue();
            }
            bar.notes.push_back(i);
            before2 = before1;
            before1 = i;
            pos += n.noteValue();
            total += n.noteValue();
            if (pos == m.barLength) {
                pos = 0;
                bars.emplace_back();
            }
        }
        EXPECT_EQ(pos, 0) << "the last bar is not complete";
        if (bars.back().notes.empty()) bars.pop_back();
        return bars;
    }

    void Value(const RestValue& r) { ClickPaletteButton(P::Rests, r.key); }
    // A rest of `ticks` clicked at this Left; its index, 0 when none came.
    int PlaceRest(Staff& staff, double left, int ticks) {
        // A thirty-second rest is written only where a test asks for one.
        constexpr RestValue kThirtySecond = {256, "ThirtySecondth", false};
        const std::optional<RestValue> r = ticks == kThirtySecond.ticks ? kThirtySecond : RestOf(ticks);
        if (!r) return 0;
        const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        Value(*r);
        Click(staff, left - staff.Left, 900);
        int added = 0;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (std::find(before.begin(), before.end(), i) == before.end()) added = i;
        if (added && r->dotted) {
            ClickPaletteButton(P::Rests, "Dot");
            Click(frm.NoteSymbol(added), 100, 100);
            EXPECT_EQ(frm.NoteSymbol(added).noteValue(), ticks);
        }
        return added;
    }
    // The rests of a plan under run r's bracket, left to right.
    std::vector<int> FillRun(const Run& r, const std::vector<int>& plan) {
        const Note& first = frm.NoteSymbol(r.first);
        const Note& last = frm.NoteSymbol(r.last);
        const double from = first.Left - 59;
        const double to = last.Left + 100;
        const double step = (to - from) / static_cast<double>(plan.size());
        std::vector<int> rests;
        for (size_t j = 0; j < plan.size(); ++j) {
            const double left = static_cast<int>(from + static_cast<double>(j) * step);
            const int k = PlaceRest(Staff1(), left, plan[j]);
            EXPECT_NE(k, 0) << "no rest at " << left;
            rests.push_back(k);
        }
        return rests;
    }
    // Every bracket filled right; false when the rhythm has a bracket no
    // rest can fill by the rule.
    bool AnswerAll(std::vector<int>* rests = nullptr) {
        const RestMetre m = RestMetreOf(frm.tmMeter(1));
        for (const Bar& bar : Bars())
            for (const Run& r : bar.runs) {
                const std::vector<int> plan = PlanRests(m, r.start, r.ticks, RestTable::Full, false);
                if (plan.empty()) return false;
                for (int k : FillRun(r, plan))
                    if (rests) rests->push_back(k);
            }
        return true;
    }
    bool Answerable() {
        const RestMetre m = RestMetreOf(frm.tmMeter(1));
        for (const Bar& bar : Bars())
            for (const Run& r : bar.runs)
                if (PlanRests(m, r.start, r.ticks, RestTable::Full, false).empty()) return false;
        return true;
    }
    // A new exercise of the lesson open, on seeds from `seed` on, until
    // `wanted` holds.
    template <class F>
    void GenerateUntil(int lesson, std::uint32_t seed, F wanted) {
        for (; seed < 400; ++seed) {
            Randomize(seed);
            Lessons()[lesson].generate(frm);
            if (wanted()) return;
        }
        FAIL() << "no exercise of lesson " << lesson << " as wanted";
    }

    QImage Picture() {
        QImage img(14460 / 15, 3000 / 15, QImage::Format_RGB32);
        img.fill(Qt::white);
        frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
        return img;
    }
};

QString MetreText(const Metre& m) { return QString("%1/%2").arg(m.Pulses.v()).arg(m.noteValue.v()); }

}  // namespace

TEST_F(RestsTest, RhythmsShowEachBarsFirstNoteAndHideTheRestUnderBrackets) {
    const QSet<QString> simple = {"1/1", "1/2", "2/2", "2/3", "3/2", "3/3"};
    const QSet<QString> compound = {"4/2", "4/3", "4/4", "5/3", "5/4", "6/3", "6/4"};
    for (int lesson : {82, 84}) {
        Open(lesson, Mode::Practice);
        QSet<QString> metres;
        int triplets = 0;
        Randomize(7);
        for (int round = 1; round <= 8; ++round)
            for (int counter = 2; counter <= 10; ++counter) {
                frm.nExerciseCounter = counter;
                Lessons()[lesson].generate(frm);
                const RestMetre m = RestMetreOf(frm.tmMeter(1));
                const QString metre = MetreText(frm.tmMeter(1));
                metres.insert(metre);
                SCOPED_TRACE(QString("lesson %1 round %2 counter %3 metre %4")
                                 .arg(lesson).arg(round).arg(counter).arg(metre).toStdString());
                int found = 0;
                const std::vector<Bar> bars = Bars(&found);
                triplets += found;
                if (found) {
                    EXPECT_EQ(m.beatLength, 2048) << "a triplet outside a quarter-note beat";
                }
                ASSERT_FALSE(bars.empty());
                // One bar line a bar, the last closing the staff; all on the
                // staff's own row.
                EXPECT_EQ(frm.Bar.UBound(), static_cast<int>(bars.size()));
                for (int b = 1; b <= frm.Bar.UBound(); ++b) {
                    ASSERT_EQ(frm.Bar(b).SegmentCount(), 1);
                    EXPECT_EQ(frm.Bar(b).Segment(1), Staff1().LineTop + Staff1().Top / 15);
                }
                const Note& lastNote = frm.NoteSymbol(Notes());
                EXPECT_EQ(Staff1().Width.v(), lastNote.Left + lastNote.Width);
                for (const Bar& bar : bars) {
                    EXPECT_TRUE(frm.NoteSymbol(bar.notes.front()).Visible.v()) << "a bar's first note is hidden";
                    EXPECT_FALSE(bar.runs.empty()) << "a bar without a bracket";
                    int pos = 0;
                    for (int i : bar.notes) {
                        const Note& n = frm.NoteSymbol(i);
                        EXPECT_LT(n.noteValue(), m.barLength) << "note " << i << " fills a bar alone";
                        EXPECT_FALSE(n.rest.v());
                        // No long value where it would hide the bar's beats.
                        if (m.barLength == 6144 && (pos == 2048 || pos == 3072)) {
                            EXPECT_NE(n.Note.v(), 1) << "a half at " << pos;
                        }
                        if (m.barLength == 3072 && (pos == 1024 || pos == 1536)) {
                            EXPECT_NE(n.Note.v(), 2) << "a quarter at " << pos;
                        }
                        pos += n.noteValue();
                    }
                }
                // Brackets: three lines each; every hidden note under one,
                // and the hidden notes under one bracket are of one bar.
                const int n = Brackets();
                ASSERT_EQ(frm.LineBase.UBound(), 3 * n);
                for (int k = 1; k <= n; ++k) {
                    const Line& line = frm.LineBase(k);
                    EXPECT_EQ(line.Y1.v(), 500);
                    EXPECT_EQ(line.Y2.v(), 500);
                    const Line& left = frm.LineBase(n + 2 * k - 1);
                    const Line& right = frm.LineBase(n + 2 * k);
                    EXPECT_EQ(left.X1.v(), line.X1.v());
                    EXPECT_EQ(right.X1.v(), line.X2.v());
                    EXPECT_EQ(left.Y2.v(), 600);
                    QSet<int> barsUnder;
                    for (size_t b = 0; b < bars.size(); ++b)
                        for (const Run& r : bars[b].runs)
                            for (int i = r.first; i <= r.last; ++i) {
                                const double x = frm.NoteSymbol(i).Left;
                                if (line.X1 <= x && x < line.X2) barsUnder.insert(static_cast<int>(b));
                            }
                    EXPECT_LE(barsUnder.size(), 1) << "bracket " << k << " crosses a bar line";
                }
                for (int i = 1; i <= Notes(); ++i) {
                    if (frm.NoteSymbol(i).Visible) continue;
                    const double x = frm.NoteSymbol(i).Left;
                    bool under = false;
                    for (int k = 1; k <= n && !under; ++k) under = frm.LineBase(k).X1 <= x && x < frm.LineBase(k).X2;
                    EXPECT_TRUE(under) << "hidden note " << i << " under no bracket";
                }
            }
        EXPECT_GT(triplets, 0) << "lesson " << lesson << " drew no triplet";
        EXPECT_TRUE(metres.size() > 3);
        EXPECT_TRUE((lesson == 82 ? simple : simple + compound).contains(metres)) << lesson;
    }
}

TEST_F(RestsTest, LessonEightyTwoAnsweredRightScoresFullMarks) {
    Open(82, Mode::Test);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "82. Insert the proper rests in the places indicated by brackets.");
    EXPECT_TRUE(ButtonPressed(frm, P::Misc, 13));
    ASSERT_TRUE(Answerable()) << "choose another seed";
    std::vector<int> rests;
    ASSERT_TRUE(AnswerAll(&rests));
    ASSERT_FALSE(rests.empty());
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectUnmarked(frm.tmMeter(1));
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
    EXPECT_TRUE(SavedLine(82).contains("S100")) << SavedLine(82).toStdString();
}

TEST_F(RestsTest, AWrongRestFailsItsBarAndMarksTheBarsLaterRests) {
    Open(82, Mode::Practice);
    GenerateUntil(82, 1, [&] {
        if (!Answerable() || Bars().size() < 2) return false;
        return true;
    });
    const RestMetre m = RestMetreOf(frm.tmMeter(1));
    const std::vector<Bar> bars = Bars();
    // In the first bar, the first bracket where a rest of another value
    // breaks the rule: that rest first, the rest of the bracket after it.
    bool wrongPlaced = false;
    std::vector<int> marked, unmarked;
    for (size_t b = 0; b < bars.size(); ++b)
        for (const Run& r : bars[b].runs) {
            std::vector<int> plan = PlanRests(m, r.start, r.ticks, RestTable::Full, false);
            if (b == 0 && !wrongPlaced) {
                for (const RestValue& w : kRestValues) {
                    if (w.ticks > r.ticks || RestValueKept(m, r.start % m.beatLength, w.ticks, 0)) continue;
                    // The rest of the bracket written plainly, so the bar still adds up.
                    std::vector<int> wrong{w.ticks};
                    for (int left = r.ticks - w.ticks; left > 0;) {
                        int v = 0;
                        for (const RestValue& x : kRestValues)
                            if (!x.dotted && x.ticks <= left) {
                                v = x.ticks;
                                break;
                            }
                        wrong.push_back(v);
                        left -= v;
                    }
                    plan = wrong;
                    wrongPlaced = true;
                    const std::vector<int> placed = FillRun(r, plan);
                    marked.insert(marked.end(), placed.begin(), placed.end());
                    break;
                }
                if (wrongPlaced) continue;
            }
            const std::vector<int> placed = FillRun(r, plan);
            (b == 0 && wrongPlaced ? marked : unmarked).insert((b == 0 && wrongPlaced ? marked : unmarked).end(),
                                                               placed.begin(), placed.end());
        }
    ASSERT_TRUE(wrongPlaced) << "choose another seed";
    PressStop();
    const int barsIn = frm.Bar.UBound();
    EXPECT_EQ(Score(), QString::number(static_cast<int>(100.0 / barsIn * (barsIn - 1) + 0.49)) + "%");
    for (int i : marked) ExpectMarked(frm.NoteSymbol(i), "Incorrect rest values.");
    for (int i : unmarked) ExpectUnmarked(frm.NoteSymbol(i));
    ExpectMarked(frm.tmMeter(1), "Incorrect Rhythms");
}

TEST_F(RestsTest, NoRestScoresNothingAndOutsideABracketNothingIsAdded) {
    Open(82, Mode::Practice);
    ClickPaletteButton(P::Rests, "Quarter");
    const size_t before = InUseIndexes(frm.NoteSymbol, kNoteColumn).size();
    // Left of the first bracket, over the first note.
    Click(Staff1(), frm.LineBase(1).X1 - 400 - Staff1().Left, 900);
    EXPECT_EQ(InUseIndexes(frm.NoteSymbol, kNoteColumn).size(), before);
    PressStop();
    EXPECT_EQ(Score(), "0%");
}

// Lessons 82 and 84 over every metre their generator draws: each bracket
// filled with the rests a textbook writes for its silence, full marks; then
// one rest written wrong (see the near miss below), which costs that bar its
// share and marks that rest.
TEST_F(RestsTest, EveryMetreTakesTheTextbookRestsAndMarksANearMiss) {
    namespace tb = tqtest::textbook;
    struct Lesson {
        int lesson;
        std::set<tb::Figures> metres;
    };
    const std::set<tb::Figures> simple = {{2, 2}, {2, 4}, {3, 4}, {3, 8}, {4, 4}, {4, 8}};
    std::set<tb::Figures> both = simple;
    for (tb::Figures f : {tb::Figures{6, 4}, {6, 8}, {6, 16}, {9, 8}, {9, 16}, {12, 8}, {12, 16}}) both.insert(f);
    for (const Lesson& l : {Lesson{82, simple}, Lesson{84, both}}) {
        SCOPED_TRACE(l.lesson);
        Open(l.lesson, Mode::Practice);
        tb::CaseCount cases("lesson " + std::to_string(l.lesson));
        std::set<tb::Figures> right, missed;
        for (std::uint32_t seed = 1; seed < 400 && (right.size() < l.metres.size() || missed.size() < l.metres.size());
             ++seed) {
            Randomize(seed);
            Lessons()[l.lesson].generate(frm);
            const tb::Figures f = tb::FiguresOf(frm.tmMeter(1));
            EXPECT_TRUE(l.metres.count(f)) << tb::Name(f).toStdString();
            if (right.count(f) && missed.count(f)) continue;
            SCOPED_TRACE((tb::Name(f) + " seed " + QString::number(seed)).toStdString());
            const tb::MetreFacts m = tb::Facts(f);

            cases.Begin();
            for (const Bar& bar : Bars())
                for (const Run& r : bar.runs) FillRun(r, tb::TextbookRests(m, r.start, r.start + r.ticks));
            PressStop();
            EXPECT_EQ(Score().toStdString(), "100%");
            ExpectUnmarked(frm.tmMeter(1));
            for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
            if (Score() == "100%") right.insert(f);
            cases.End();

            Randomize(seed);
            Lessons()[l.lesson].generate(frm);
            const std::vector<Bar> bars = Bars();
            // The near miss: the first longer rest that a shorter one follows
            // written after it; with none, the first rest of a beat (of a
            // beat's third in compound time) written as two of half its
            // value, where it starts inside the beat in compound time. The
            // rest that breaks the rule: the one off its grid, or the second
            // half that completes a beat.
            auto miss = [&](std::vector<int>& plan, int start, bool pairsOnly) -> size_t {
                for (size_t j = 0; j + 1 < plan.size(); ++j)
                    if (plan[j] > plan[j + 1]) {
                        std::swap(plan[j], plan[j + 1]);
                        return j + 1;
                    }
                if (pairsOnly) return plan.size();
                int pos = start;
                for (size_t j = 0; j < plan.size(); pos += plan[j], ++j) {
                    const int r = plan[j];
                    const bool plain = (r & (r - 1)) == 0;
                    if (!plain || r < 512 || r > (m.compound ? m.unit : m.beat)) continue;
                    if (m.compound && pos % m.beat == 0) continue;
                    plan[j] = r / 2;
                    plan.insert(plan.begin() + static_cast<long>(j) + 1, r / 2);
                    return pos % m.beat != 0 ? j : j + 1;
                }
                return plan.size();
            };
            bool pairsOnly = false;
            for (const Bar& bar : bars)
                for (const Run& r : bar.runs) {
                    std::vector<int> plan = tb::TextbookRests(m, r.start, r.start + r.ticks);
                    pairsOnly = pairsOnly || miss(plan, r.start, true) < plan.size();
                }
            cases.Begin();
            int moved = 0;
            for (const Bar& bar : bars)
                for (const Run& r : bar.runs) {
                    std::vector<int> plan = tb::TextbookRests(m, r.start, r.start + r.ticks);
                    const size_t at = moved ? plan.size() : miss(plan, r.start, pairsOnly);
                    const std::vector<int> rests = FillRun(r, plan);
                    if (at < rests.size()) moved = rests[at];
                }
            if (!moved) {
                cases.End();
                continue;
            }
            PressStop();
            const int shares = frm.Bar.UBound();
            const int expected = static_cast<int>((shares - 1) * 100.0 / shares + 0.49);
            EXPECT_EQ(Score().toStdString(), std::to_string(expected) + "%");
            ExpectMarked(frm.NoteSymbol(moved), "Incorrect rest values.");
            ExpectMarked(frm.tmMeter(1), "Incorrect Rhythms");
            if (Score() == QString("%1%").arg(expected) && frm.NoteSymbol(moved).ForeColor != 0) missed.insert(f);
            cases.End();
        }
        EXPECT_EQ(right, l.metres);
        EXPECT_EQ(missed, l.metres);
    }
}

TEST_F(RestsTest, LessonEightyFourInSixEightTakesADottedRest) {
    Open(84, Mode::Practice);
    GenerateUntil(84, 1, [&] {
        if (MetreText(frm.tmMeter(1)) != "4/3" || !Answerable()) return false;
        const RestMetre m = RestMetreOf(frm.tmMeter(1));
        for (const Bar& bar : Bars())
            for (const Run& r : bar.runs)
                for (int t : PlanRests(m, r.start, r.ticks, RestTable::Full, false))
                    if (t == 3072 || t == 1536) return true;
        return false;
    });
    ASSERT_TRUE(AnswerAll());
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
    tqtest::ExpectMatchesGolden(Picture(), "lessons/rhythm/golden", "lesson84_six_eight");
}

// Lesson 89.

namespace {

struct CompleteBarsTest : RestsTest {
    const Note& Given(int k) { return frm.NoteSymbol(k); }
    Staff& BarStaff(int k) { return frm.StaffLines(2 * k); }
    bool GivenFirst() { return Given(1).Left == BarStaff(1).Left; }
    // The rests of bar k's answer, placed left to right around the given note.
    std::vector<int> AnswerBar(int k, const std::vector<int>& plan) {
        std::vector<int> rests;
        const double start = GivenFirst() ? 500 : 100;
        for (size_t j = 0; j < plan.size(); ++j) {
            const int r = PlaceRest(BarStaff(k), BarStaff(k).Left + start + 300.0 * static_cast<double>(j), plan[j]);
            EXPECT_NE(r, 0);
            rests.push_back(r);
        }
        return rests;
    }
    std::vector<int> Plan(int k) {
        const RestMetre m = RestMetreOf(frm.tmMeter(k));
        const int given = Given(k).noteValue();
        return PlanRests(m, GivenFirst() ? given : 0, m.barLength - given, RestTable::NoFinestRow, true);
    }
};

}  // namespace

TEST_F(CompleteBarsTest, FourBarsOfDifferentMetresEachWithOneGivenNote) {
    const QSet<QString> possible = {"1/1", "1/2", "2/2", "2/3", "3/2", "3/3", "4/2",
                                    "4/3", "4/4", "5/3", "5/4", "6/3", "6/4"};
    Randomize(3);
    QSet<QString> seen;
    for (int d = 0; d < 300; ++d) {
        const std::array<MetreDraw, 4> m = DrawFourMetres(2);
        QSet<QString> these;
        for (const MetreDraw& x : m) these.insert(QString("%1/%2").arg(x.pulses).arg(x.value));
        EXPECT_EQ(these.size(), 4);
        seen += these;
    }
    EXPECT_EQ(seen, possible);

    Open(89, Mode::Test);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "89. Complete the following bars with rests.");
    ASSERT_EQ(frm.StaffLines.UBound(), 8);
    const double lefts[] = {120, 720, 3620, 4220, 7120, 7720, 10620, 11220};
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(frm.StaffLines(i).Left.v(), lefts[i - 1]);
        EXPECT_EQ(frm.StaffLines(i).Width.v(), i % 2 ? 600 : 2900);
    }
    ASSERT_EQ(frm.tmMeter.UBound(), 4);
    ASSERT_EQ(frm.Bar.UBound(), 4);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(frm.Bar(k).Left.v(), BarStaff(k).Left + BarStaff(k).Width - 75);
        EXPECT_EQ(frm.tmMeter(k).Left.v(), frm.StaffLines(2 * k - 1).Left + 30);
        EXPECT_EQ(Given(k).Tag.v(), QString::number(2 * k));
        EXPECT_TRUE(g.SymbolInUse(k, kNoteColumn));
        EXPECT_EQ(Given(k).Note.v(), Given(1).Note.v());
        EXPECT_TRUE(Given(k).Note == 3 || Given(k).Note == 4);
        EXPECT_EQ(Given(k).Left - BarStaff(k).Left, Given(1).Left - BarStaff(1).Left);
    }
}

// Every value button of the Rests palette writes the rest it shows, the
// sixty-fourth too, whatever the given note's value.
TEST_F(CompleteBarsTest, EachRestButtonWritesTheRestItShows) {
    struct Button {
        const char* key;
        int code;
        int ticks;
    };
    constexpr Button kButtons[] = {{"Whole", 0, 8192},     {"Half", 1, 4096},          {"Quarter", 2, 2048},
                                   {"Eighth", 3, 1024},    {"Sixteenth", 4, 512},      {"ThirtySecondth", 5, 256},
                                   {"SixtyFourth", 6, 128}};
    Open(89, Mode::Practice);
    double left = BarStaff(1).Left + 100;
    for (const Button& b : kButtons) {
        ClickPaletteButton(P::Rests, b.key);
        const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        Click(BarStaff(1), left - BarStaff(1).Left, 900);
        left += 300;
        int added = 0;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (std::find(before.begin(), before.end(), i) == before.end()) added = i;
        ASSERT_NE(added, 0) << b.key;
        const Note& rest = frm.NoteSymbol(added);
        EXPECT_TRUE(rest.rest.v()) << b.key;
        EXPECT_EQ(rest.Note.v(), b.code) << b.key;
        EXPECT_EQ(rest.noteValue(), b.ticks) << b.key;
    }
}

TEST_F(CompleteBarsTest, EveryBarCompletedRightScoresFullMarksAndGoClearsTheRests) {
    Open(89, Mode::Test);
    for (int k = 1; k <= 4; ++k) {
        const std::vector<int> plan = Plan(k);
        ASSERT_FALSE(plan.empty()) << "choose another seed";
        AnswerBar(k, plan);
    }
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
    PressGo();
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) EXPECT_FALSE(frm.NoteSymbol(i).rest.v());
    EXPECT_EQ(InUseIndexes(frm.NoteSymbol, kNoteColumn).size(), 4u);
}

TEST_F(CompleteBarsTest, TwoBarsWithASurplusRestLoseTheirShareAndTurnRed) {
    Open(89, Mode::Test);
    std::vector<int> red, black;
    for (int k = 1; k <= 4; ++k) {
        std::vector<int> plan = Plan(k);
        ASSERT_FALSE(plan.empty());
        if (k <= 2) plan.push_back(512);
        const std::vector<int> rests = AnswerBar(k, plan);
        (k <= 2 ? red : black).insert((k <= 2 ? red : black).end(), rests.begin(), rests.end());
        (k <= 2 ? red : black).push_back(k);
    }
    PressStop();
    EXPECT_EQ(Score(), "50%");
    for (int i : red) ExpectMarked(frm.NoteSymbol(i), "Incorrect rhythm.");
    for (int i : black) ExpectUnmarked(frm.NoteSymbol(i));
}

TEST_F(CompleteBarsTest, TheRestThatCompletesABarIsNotJudged) {
    Open(89, Mode::Practice);
    // A bar the one rest after or before the given note completes, though
    // that rest breaks the rule where it stands.
    int bar = 0;
    GenerateUntil(89, 1, [&] {
        for (int k = 1; k <= 4 && !bar; ++k) {
            const RestMetre m = RestMetreOf(frm.tmMeter(k));
            const int given = Given(k).noteValue();
            const int left = m.barLength - given;
            if (RestOf(left) && !RestValueKept(m, GivenFirst() ? given % m.beatLength : 0, left, 0,
                                               RestTable::NoFinestRow))
                bar = k;
        }
        return bar != 0;
    });
    const RestMetre m = RestMetreOf(frm.tmMeter(bar));
    const std::vector<int> rests = AnswerBar(bar, {m.barLength - Given(bar).noteValue()});
    PressStop();
    EXPECT_EQ(Score(), "25%");
    ExpectUnmarked(frm.NoteSymbol(rests.front()));
    ExpectUnmarked(Given(bar));
    tqtest::ExpectMatchesGolden(Picture(), "lessons/rhythm/golden", "lesson89_one_bar");
}

}  // namespace add_rest_test
