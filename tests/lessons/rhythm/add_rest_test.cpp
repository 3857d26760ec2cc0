// Lessons 82, 84 and 89: the rhythms with brackets and the four bars that
// SetupAddRest and SetupCompleteRest lay out, the student's rests placed
// with the rests palette, and their grading.
#include <QImage>
#include <QRect>
#include <QSet>
#include <QSize>
#include <algorithm>
#include <cmath>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "lessons/rhythm/add_rest.h"
#include "lessons/rhythm/complete_rest.h"
#include "lessons/rhythm/rest_rules.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "shell/window_layout.h"
#include "support/golden.h"
#include "support/lesson_fixture.h"
#include "support/note_ink.h"
#include "symbols/engraving.h"
#include "symbols/metre.h"
#include "lessons/rhythm/textbook_rhythm.h"

namespace add_rest_test {

using namespace tq;
using P = PaletteId;
namespace tb = tqtest::textbook;

namespace {

// A rest value as the palette writes it: its key and whether it is dotted.
struct RestValue {
    int ticks;
    const char* key;
    bool dotted;
};
// Longest first, as an answer takes them.
constexpr RestValue kRestValues[] = {
    {8192, "Whole", false},  {6144, "Half", true},    {4096, "Half", false},      {3072, "Quarter", true},
    {2048, "Quarter", false}, {1536, "Eighth", true}, {1024, "Eighth", false}, {512, "Sixteenth", false},
};

std::optional<RestValue> RestOf(int ticks) {
    for (const RestValue& r : kRestValues)
        if (r.ticks == ticks) return r;
    return std::nullopt;
}

// The rests that fill `ticks` from `offset` ticks into a bar, each keeping
// the rule where it is judged: the longest that is kept. Empty when no such
// answer exists.
std::vector<int> PlanRests(const RestMetre& m, int offset, int ticks, RestTable table) {
    std::vector<int> plan;
    int previous = 0;
    while (ticks > 0) {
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

    // The bracket over run r.
    const Line& BracketOver(const Run& r) {
        const double x = frm.NoteSymbol(r.first).Left;
        for (int k = 1; k <= Brackets(); ++k)
            if (frm.LineBase(k).X1 <= x && x < frm.LineBase(k).X2) return frm.LineBase(k);
        ADD_FAILURE() << "no bracket over note " << r.first;
        return frm.LineBase(1);
    }
    // A rest of `ticks` pressed at x of the lesson frame on the staff, as the
    // student presses it with the value chosen on the palette, then dotted
    // with the palette's Dot pressed on it; its index, 0 when none came.
    int PressRest(double x, int ticks) { return PressRest(Staff1(), x, ticks); }
    int PressRest(const Staff& staff, double x, int ticks) {
        // A thirty-second rest is written only where a test asks for one.
        constexpr RestValue kThirtySecond = {256, "ThirtySecondth", false};
        const std::optional<RestValue> r = ticks == kThirtySecond.ticks ? kThirtySecond : RestOf(ticks);
        if (!r) return 0;
        const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        ClickPaletteButton(P::Rests, r->key);
        ClickAt(x, staff.Top + 900);
        int added = 0;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (std::find(before.begin(), before.end(), i) == before.end()) added = i;
        if (added && r->dotted) {
            ClickPaletteButton(P::Rests, "Dot");
            const QPointF ink = frm.NoteSymbol(added).InkRect().center();
            ClickAt(ink.x(), ink.y());
            EXPECT_EQ(frm.NoteSymbol(added).noteValue(), ticks);
        }
        return added;
    }
    // The rests of a plan under run r's bracket, pressed one after another
    // as a student writes them: the first near the bracket's right end, each
    // later one right of the last rest, on the staff or, where the bracket
    // has no room left there, on the right half of that rest.
    std::vector<int> FillRun(const Run& r, const std::vector<int>& plan) { return FillBracket(BracketOver(r), plan); }
    std::vector<int> FillBracket(const Line& bracket, const std::vector<int>& plan) {
        std::vector<int> rests;
        for (int ticks : plan) {
            double x = bracket.X2 - 15;
            if (!rests.empty()) {
                const QRectF last = frm.NoteSymbol(rests.back()).InkRect();
                x = last.right() + 15 <= bracket.X2 ? last.right() + 15 : (last.center().x() + last.right()) / 2;
            }
            const int k = PressRest(x, ticks);
            EXPECT_NE(k, 0) << "no rest at " << x;
            if (k) rests.push_back(k);
        }
        return rests;
    }
    // Every bracket filled right; false when the rhythm has a bracket no
    // rest can fill by the rule.
    bool AnswerAll(std::vector<int>* rests = nullptr) {
        const RestMetre m = RestMetreOf(frm.tmMeter(1));
        for (const Bar& bar : Bars())
            for (const Run& r : bar.runs) {
                const std::vector<int> plan = PlanRests(m, r.start, r.ticks, RestTable::Full);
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
                if (PlanRests(m, r.start, r.ticks, RestTable::Full).empty()) return false;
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

    // The rests a textbook writes under each bracket, bar by bar.
    static std::vector<std::vector<tb::RestRun>> TextbookAnswer(const std::vector<Bar>& bars,
                                                                const tb::MetreFacts& m) {
        std::vector<std::vector<tb::RestRun>> answer;
        for (const Bar& bar : bars) {
            answer.emplace_back();
            for (const Run& r : bar.runs)
                answer.back().push_back({r.start, tb::TextbookRests(m, r.start, r.start + r.ticks)});
        }
        return answer;
    }
    // The answer pressed under the brackets; the rests, bar by bar.
    std::vector<std::vector<int>> Enter(const std::vector<Bar>& bars,
                                        const std::vector<std::vector<tb::RestRun>>& answer) {
        std::vector<std::vector<int>> rests(bars.size());
        for (size_t b = 0; b < bars.size(); ++b)
            for (size_t j = 0; j < bars[b].runs.size(); ++j) {
                const std::vector<int> placed = FillRun(bars[b].runs[j], answer[b][j].rests);
                rests[b].insert(rests[b].end(), placed.begin(), placed.end());
            }
        return rests;
    }
    // The lines of the brackets over bar b (from 0): each bracket's line and
    // its two hooks.
    std::vector<const Line*> BracketLinesOfBar(size_t b) {
        const int n = Brackets();
        const double from = b == 0 ? -1e300 : frm.Bar(static_cast<int>(b)).Left.v();
        const double to = frm.Bar(static_cast<int>(b) + 1).Left;
        std::vector<const Line*> lines;
        for (int k = 1; k <= n; ++k) {
            const Line& line = frm.LineBase(k);
            const double centre = (line.X1 + line.X2) / 2;
            if (from < centre && centre <= to)
                for (int i : {k, n + 2 * k - 1, n + 2 * k}) lines.push_back(&frm.LineBase(i));
        }
        return lines;
    }

    // After grading: bar `spoilt` (-1: none) alone lost its share and shows
    // red items, each with its reason (a rest "Incorrect rest values.", a
    // bracket left short "Missing Rhythms"); every other bar is black, and
    // no shown note turns red.
    void ExpectOnlyBarLost(const std::vector<Bar>& bars, const std::vector<std::vector<int>>& rests, int spoilt) {
        const int shares = frm.Bar.UBound();
        EXPECT_EQ(shares, static_cast<int>(bars.size()));
        const int expected = spoilt < 0 ? 100 : static_cast<int>((shares - 1) * 100.0 / shares + 0.49);
        EXPECT_EQ(Score().toStdString(), std::to_string(expected) + "%");
        for (size_t b = 0; b < bars.size(); ++b) {
            for (int i : bars[b].notes)
                if (frm.NoteSymbol(i).Visible) ExpectUnmarked(frm.NoteSymbol(i));
            std::vector<const Control*> items;
            for (int i : rests[b]) items.push_back(&frm.NoteSymbol(i));
            for (const Line* line : BracketLinesOfBar(b)) items.push_back(line);
            int red = 0;
            for (const Control* item : items) {
                if (static_cast<int>(b) != spoilt) {
                    ExpectUnmarked(*item);
                } else if (item->ForeColor == ErrorColor) {
                    ++red;
                    const QString why = item->ToolTipText;
                    EXPECT_EQ(why, qobject_cast<const Line*>(item) ? "Missing Rhythms" : "Incorrect rest values.")
                        << why.toStdString();
                }
            }
            if (static_cast<int>(b) == spoilt) {
                EXPECT_GT(red, 0) << "bar " << b + 1 << " lost its share with nothing red";
            }
        }
        ExpectLostMarksShown();
    }
    // Under each bracket the rests stand in order inside it, their inks
    // (dots included) within its ends, two pixels of white between any two
    // of them and from the bar lines and shown notes.
    void ExpectRestsReadable(const std::vector<Bar>& bars, const std::vector<std::vector<int>>& rests) {
        std::vector<QRectF> others;
        for (int b = 1; b <= frm.Bar.UBound(); ++b)
            for (const QRectF& r : frm.Bar(b).InkRects()) others.push_back(r);
        for (int i = 1; i <= Notes(); ++i)
            if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Visible && !frm.NoteSymbol(i).rest)
                others.push_back(frm.NoteSymbol(i).InkRect());
        constexpr double kWhite = 30;
        const auto white = [](const QRectF& a, const QRectF& b) {
            return std::max(b.left() - a.right(), a.left() - b.right());
        };
        for (size_t b = 0; b < bars.size(); ++b)
            for (size_t j = 0; j < rests[b].size(); ++j) {
                const Note& rest = frm.NoteSymbol(rests[b][j]);
                const QRectF ink = rest.InkRect();
                if (j + 1 < rests[b].size()) {
                    const Note& next = frm.NoteSymbol(rests[b][j + 1]);
                    EXPECT_GE(white(ink, next.InkRect()), kWhite - 0.01)
                        << "rests " << rests[b][j] << " and " << rests[b][j + 1];
                    EXPECT_LT(rest.Left, next.Left) << "rests " << rests[b][j] << " and " << rests[b][j + 1];
                }
                bool inside = false;
                for (int k = 1; k <= Brackets() && !inside; ++k)
                    inside = frm.LineBase(k).X1 - 0.01 <= ink.left() && ink.right() <= frm.LineBase(k).X2 + 0.01;
                EXPECT_TRUE(inside) << "rest " << rests[b][j] << " reaches out of its bracket";
                for (const QRectF& o : others)
                    EXPECT_GE(white(ink, o), kWhite - 0.01) << "rest " << rests[b][j] << " by " << o.left();
            }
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
                // The staff ends on the closing bar line, after the last note.
                const Note& lastNote = frm.NoteSymbol(Notes());
                const double closing = frm.Bar(frm.Bar.UBound()).InkRects().front().center().x();
                EXPECT_GE(Staff1().Left + Staff1().Width, closing);
                EXPECT_LE(Staff1().Left + Staff1().Width, closing + 15);
                EXPECT_GE(closing, lastNote.InkRect().right());
                // Every note shows in the work area at its smallest.
                EXPECT_LT(Staff1().Left + Staff1().Width, frmTonquill::kWorkAreaWidth);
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

TEST_F(RestsTest, AWrongRestFailsItsBarAndMarksTheBracketsLaterRests) {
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
            std::vector<int> plan = PlanRests(m, r.start, r.ticks, RestTable::Full);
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
            // Every other bracket, the first bar's later ones too, written right.
            const std::vector<int> placed = FillRun(r, plan);
            unmarked.insert(unmarked.end(), placed.begin(), placed.end());
        }
    ASSERT_TRUE(wrongPlaced) << "choose another seed";
    PressStop();
    const int barsIn = frm.Bar.UBound();
    EXPECT_EQ(Score(), QString::number(static_cast<int>(100.0 / barsIn * (barsIn - 1) + 0.49)) + "%");
    for (int i : marked) ExpectMarked(frm.NoteSymbol(i), "Incorrect rest values.");
    for (int i : unmarked) ExpectUnmarked(frm.NoteSymbol(i));
    ExpectMarked(frm.tmMeter(1), "Incorrect Rhythms");
}

// A wrong, surplus or missing rest is marked where it stands, each bracket
// judged from where its own silence starts: a rest of a wrong value turns
// red "Incorrect rest values." with the later rests of its bracket, a
// bracket left empty or short turns red "Missing Rhythms", and no right rest
// in its right place turns red, in its bracket or in the next one. The bar
// alone loses its share, and the time signature tells that a bar failed.
TEST_F(RestsTest, AWrongSurplusOrMissingRestIsMarkedWhereItStands) {
    constexpr int kAny = -1;
    struct Row {
        const char* what;
        int lesson;
        tb::Figures metre;
        int startInBeat, ticks;  // the bracket's silence (kAny: the first bracket)
        std::vector<int> rests;  // written under it, the other brackets as a textbook writes them
        std::vector<bool> red;   // which of them turn red
        bool bracketRed;
    };
    const Row rows[] = {
        {"4/4, the sixteenth rest after a dotted eighth left out", 84, {4, 4}, 1536, 512, {}, {}, true},
        {"4/4, the quarter rest after an eighth rest left out", 82, {4, 4}, 1024, 3072, {1024}, {false}, true},
        {"3/8, a quarter rest more after a sixteenth and an eighth rest", 82, {3, 8}, 512, 1536, {512, 1024, 2048},
         {false, false, true}, false},
        {"2/4, a dotted eighth and a dotted quarter rest for an eighth and a quarter", 82, {2, 4}, 1024, 3072,
         {1536, 3072}, {true, true}, false},
        {"2/2, an eighth rest more", 82, {2, 2}, kAny, kAny, {}, {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Open(row.lesson, Mode::Practice);
        const tb::MetreFacts m = tb::Facts(row.metre);
        size_t bar = 0, run = 0;
        const auto found = [&] {
            if (!(tb::FiguresOf(frm.tmMeter(1)) == row.metre)) return false;
            const std::vector<Bar> bars = Bars();
            for (bar = 0; bar < bars.size(); ++bar)
                for (run = 0; run < bars[bar].runs.size(); ++run) {
                    const Run& r = bars[bar].runs[run];
                    if (row.ticks == kAny || (r.start % m.beat == row.startInBeat && r.ticks == row.ticks)) return true;
                }
            return false;
        };
        GenerateUntil(row.lesson, 1, found);
        const std::vector<Bar> bars = Bars();
        std::vector<std::vector<tb::RestRun>> answer = TextbookAnswer(bars, m);
        std::vector<int>& mine = answer[bar][run].rests;
        std::vector<bool> red = row.red;
        if (row.ticks == kAny) {
            red.assign(mine.size(), false);
            mine.push_back(1024);
            red.push_back(true);
        } else {
            mine = row.rests;
        }
        const std::vector<std::vector<int>> rests = Enter(bars, answer);
        PressStop();
        ExpectOnlyBarLost(bars, rests, static_cast<int>(bar));
        // The row's rests stand after those of the bar's earlier brackets.
        size_t first = 0;
        for (size_t j = 0; j < run; ++j) first += answer[bar][j].rests.size();
        ASSERT_EQ(rests[bar].size(), first + [&] {
            size_t after = 0;
            for (size_t j = run; j < answer[bar].size(); ++j) after += answer[bar][j].rests.size();
            return after;
        }());
        for (size_t j = 0; j < red.size(); ++j)
            ExpectVerdict(frm.NoteSymbol(rests[bar][first + j]), red[j], "Incorrect rest values.");
        const int n = Brackets();
        const Line& bracket = BracketOver(bars[bar].runs[run]);
        int k = 1;
        while (k <= n && &frm.LineBase(k) != &bracket) ++k;
        for (int i : {k, n + 2 * k - 1, n + 2 * k}) ExpectVerdict(frm.LineBase(i), row.bracketRed, "Missing Rhythms");
        EXPECT_EQ(frm.tmMeter(1).ForeColor, ErrorColor);
        EXPECT_TRUE(frm.tmMeter(1).ToolTipText.v() == "Incorrect Rhythms" ||
                    frm.tmMeter(1).ToolTipText.v() == "Missing Rhythms");
    }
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

// One wrong bar, spoilt as students spoilt it, costs only its own share and
// shows red items with their reason; the bars after it keep theirs.
TEST_F(RestsTest, AWrongBarFailsAloneAndShowsWhy) {
    struct Row {
        const char* what;
        int lesson;
        tb::Figures metre;
        size_t bar;  // from 0
        int from;    // the bar's first rest of this value, 0: its last rest
        int to;      // written instead, 0: left out
    };
    const Row rows[] = {
        {"4/4, bar 1's eighth rest written as a sixteenth", 82, {4, 4}, 0, 1024, 512},
        {"4/4, bar 2's quarter rest written as an eighth", 82, {4, 4}, 1, 2048, 1024},
        {"3/8, bar 1's first sixteenth rest written as an eighth", 82, {3, 8}, 0, 512, 1024},
        {"6/8, bar 2 short", 84, {6, 8}, 1, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Open(row.lesson, Mode::Practice);
        const tb::MetreFacts m = tb::Facts(row.metre);
        // An exercise of the metre whose bar holds the rest, with a bar after it.
        auto spoil = [&](std::vector<std::vector<tb::RestRun>>& answer) {
            for (tb::RestRun& r : answer[row.bar])
                for (size_t j = 0; j < r.rests.size(); ++j)
                    if (r.rests[j] == row.from) {
                        if (row.to)
                            r.rests[j] = row.to;
                        else
                            r.rests.erase(r.rests.begin() + static_cast<long>(j));
                        return true;
                    }
            return row.from == 0 && tb::SpoilBar(m, answer[row.bar], tb::RestSpoil::Short);
        };
        std::uint32_t seed = 1;
        for (; seed < 400; ++seed) {
            Randomize(seed);
            Lessons()[row.lesson].generate(frm);
            if (!(tb::FiguresOf(frm.tmMeter(1)) == row.metre)) continue;
            const std::vector<Bar> bars = Bars();
            std::vector<std::vector<tb::RestRun>> answer = TextbookAnswer(bars, m);
            if (bars.size() > row.bar + 1 && spoil(answer)) break;
        }
        ASSERT_LT(seed, 400u) << "no exercise to spoil";
        const std::vector<Bar> bars = Bars();
        std::vector<std::vector<tb::RestRun>> answer = TextbookAnswer(bars, m);
        spoil(answer);
        const std::vector<std::vector<int>> rests = Enter(bars, answer);
        PressStop();
        ExpectOnlyBarLost(bars, rests, static_cast<int>(row.bar));
    }
}

// A bracket takes a rest wherever it is pressed, its ends included, as many
// as its silence needs; its rests stand apart in the order pressed, dots
// clear of the bar line.
TEST_F(RestsTest, EveryPressInsideABracketAddsAndTheRestsStandApart) {
    struct Row {
        int lesson;
        tb::Figures metre;
        std::vector<int> rests;  // a bracket's textbook rests
    };
    const Row rows[] = {
        {84, {12, 16}, {512, 512, 1536}},
        {84, {6, 8}, {512, 1024, 1024}},
        {82, {4, 4}, {1024, 2048}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(tb::Name(row.metre).toStdString());
        Open(row.lesson, Mode::Practice);
        const tb::MetreFacts m = tb::Facts(row.metre);
        std::uint32_t seed = 1;
        size_t bar = 0, run = 0;
        auto found = [&] {
            if (!(tb::FiguresOf(frm.tmMeter(1)) == row.metre)) return false;
            const std::vector<std::vector<tb::RestRun>> answer = TextbookAnswer(Bars(), m);
            for (bar = 0; bar < answer.size(); ++bar)
                for (run = 0; run < answer[bar].size(); ++run)
                    if (answer[bar][run].rests == row.rests) return true;
            return false;
        };
        for (; seed < 400; ++seed) {
            Randomize(seed);
            Lessons()[row.lesson].generate(frm);
            if (found()) break;
        }
        ASSERT_LT(seed, 400u) << "no bracket needs these rests";
        const std::vector<Bar> bars = Bars();
        const std::vector<std::vector<tb::RestRun>> answer = TextbookAnswer(bars, m);
        const std::vector<std::vector<int>> rests = Enter(bars, answer);
        ExpectRestsReadable(bars, rests);
        PressStop();
        ExpectOnlyBarLost(bars, rests, -1);

        // Presses on the pixels of either end of a bracket, on its rests and
        // between them each add a rest, where the press was among the
        // bracket's rests.
        Randomize(seed);
        Lessons()[row.lesson].generate(frm);
        const Line& bracket = BracketOver(bars[bar].runs[run]);
        const auto pixelOf = [](double x) { return std::floor(x / 15) * 15; };
        const int right = PressRest(pixelOf(bracket.X2), 512);
        const int left = PressRest(pixelOf(bracket.X1), 1024);
        ASSERT_NE(right, 0);
        ASSERT_NE(left, 0);
        const int middle = PressRest(frm.NoteSymbol(left).InkRect().right() + 1, 2048);
        ASSERT_NE(middle, 0);
        const int onRest = PressRest(frm.NoteSymbol(right).InkRect().center().x() - 15, 512);
        ASSERT_NE(onRest, 0);
        const std::vector<int> order{left, middle, onRest, right};
        for (size_t j = 0; j + 1 < order.size(); ++j)
            EXPECT_LT(frm.NoteSymbol(order[j]).Left, frm.NoteSymbol(order[j + 1]).Left) << j;
        for (int i : order) {
            EXPECT_GE(frm.NoteSymbol(i).InkRect().left(), bracket.X1 - 0.01);
            EXPECT_LE(frm.NoteSymbol(i).InkRect().right(), bracket.X2 + 0.01);
        }
        // The Eraser takes a rest away; the others spread over the bracket.
        const double before = frm.NoteSymbol(left).Left;
        ClickPaletteButton(P::Rests, "Erase");
        const QPointF ink = frm.NoteSymbol(middle).InkRect().center();
        ClickAt(ink.x(), ink.y());
        EXPECT_FALSE(frm.NoteSymbol.IsLoaded(middle) && g.SymbolInUse(middle, kNoteColumn));
        EXPECT_GT(frm.NoteSymbol(left).Left, before);
    }
}

// The rhythms lessons 82 and 84 give show the beats as a textbook writes
// them (see WellPlacedNote), shown notes and hidden ones alike.
TEST_F(RestsTest, GivenRhythmsShowTheBeatsAsATextbookWritesThem) {
    for (int lesson : {82, 84}) {
        Open(lesson, Mode::Practice);
        tb::CaseCount cases("lesson " + std::to_string(lesson) + " given rhythms");
        for (std::uint32_t seed = 1; seed <= 120; ++seed) {
            Randomize(seed);
            Lessons()[lesson].generate(frm);
            const tb::MetreFacts m = tb::Facts(tb::FiguresOf(frm.tmMeter(1)));
            cases.Begin();
            for (const Bar& bar : Bars()) {
                int pos = 0;
                for (int i : bar.notes) {
                    const int ticks = frm.NoteSymbol(i).noteValue();
                    EXPECT_TRUE(tb::WellPlacedNote(m, pos, ticks))
                        << tb::Name(m.figures).toStdString() << " seed " << seed << ": " << ticks << " at " << pos
                        << (frm.NoteSymbol(i).Visible ? " shown" : " hidden");
                    pos += ticks;
                }
            }
            cases.End();
        }
    }
}

// Lessons 82 and 84 over every metre they draw, as a student reads them
// from the shown notes alone. Past its bar's first note every shown note
// starts a beat (a dotted beat in compound time). The notes stand by time:
// the beat a shown note starts is read from how far it stands from the
// bar's first note against the bar's length up to its bar line. The rests
// a textbook writes for the time between the shown notes (and from the last
// to the bar's end) fill the brackets in order and score 100%. A longer
// silence's bracket is drawn wider than a shorter one's. The sweep plays two
// exercises of each metre; TONQUILL_SMOKE_SEEDS=n plays n.
TEST_F(RestsTest, AStudentReadsEverySilenceFromTheShownNotesAlone) {
    const int each = std::max(2, qEnvironmentVariableIntValue("TONQUILL_SMOKE_SEEDS"));
    for (const auto& [lesson, metres] : {std::pair{82, 6}, std::pair{84, 13}}) {
        Open(lesson, Mode::Practice);
        tb::CaseCount cases("lesson " + std::to_string(lesson) + " read from the shown notes");
        std::map<tb::Figures, int> played;
        for (std::uint32_t seed = 1; seed < 2000; ++seed) {
            if (static_cast<int>(played.size()) == metres &&
                std::all_of(played.begin(), played.end(), [&](const auto& p) { return p.second >= each; }))
                break;
            Randomize(seed);
            Lessons()[lesson].generate(frm);
            const tb::Figures f = tb::FiguresOf(frm.tmMeter(1));
            if (played[f] >= each) continue;
            ++played[f];
            SCOPED_TRACE("lesson " + std::to_string(lesson) + " " + tb::Name(f).toStdString() + " seed " +
                         std::to_string(seed));
            const tb::MetreFacts m = tb::Facts(f);
            cases.Begin();
            // Where each shown note truly starts, from all the notes.
            for (const Bar& bar : Bars()) {
                int pos = 0;
                for (int i : bar.notes) {
                    const Note& n = frm.NoteSymbol(i);
                    if (n.Visible && i != bar.notes.front()) {
                        EXPECT_EQ(pos % m.beat, 0) << "shown note " << i << " of " << n.noteValue() << " at " << pos;
                    }
                    pos += n.noteValue();
                }
            }
            // The brackets left to right, a bracket drawn twice taken once.
            std::vector<const Line*> brackets;
            for (int k = 1; k <= Brackets(); ++k) {
                const Line& line = frm.LineBase(k);
                if (std::none_of(brackets.begin(), brackets.end(),
                                 [&](const Line* o) { return o->X1 == line.X1 && o->X2 == line.X2; }))
                    brackets.push_back(&line);
            }
            std::sort(brackets.begin(), brackets.end(), [](const Line* a, const Line* b) { return a->X1 < b->X1; });
            // A longer silence is never drawn shorter.
            for (const Line* a : brackets)
                for (const Line* b : brackets) {
                    const int longer = BracketSilenceOf(*a)->ticks, shorter = BracketSilenceOf(*b)->ticks;
                    if (longer > shorter) {
                        EXPECT_GT(a->X2 - a->X1, b->X2 - b->X1)
                            << "a silence of " << longer << " drawn no wider than one of " << shorter;
                    }
                }
            // Each bar read from its shown notes and bar line alone.
            std::vector<std::pair<const Line*, std::vector<int>>> answer;
            double barStart = -1e300;
            size_t next = 0;  // the next bracket
            for (int b = 1; b <= frm.Bar.UBound(); ++b) {
                const double barEnd = frm.Bar(b).Left;
                std::vector<const Note*> shown;
                for (int i = 1; i <= Notes(); ++i) {
                    const Note& n = frm.NoteSymbol(i);
                    if (n.Visible && barStart < n.Left && n.Left <= barEnd) shown.push_back(&n);
                }
                barStart = barEnd;
                if (shown.empty()) {
                    ADD_FAILURE() << "bar " << b << " shows no note";
                    continue;
                }
                const double origin = shown.front()->Left;
                const double perTick = (barEnd - origin) / m.bar;
                int end = shown.front()->noteValue();
                std::vector<std::pair<int, int>> gaps;  // from, to
                for (size_t j = 1; j < shown.size(); ++j) {
                    const int beat = static_cast<int>(std::lround((shown[j]->Left - origin) / perTick / m.beat));
                    if (beat * m.beat > end) gaps.emplace_back(end, beat * m.beat);
                    end = beat * m.beat + shown[j]->noteValue();
                }
                if (end < m.bar) gaps.emplace_back(end, m.bar);
                for (const auto& [from, to] : gaps) {
                    if (next >= brackets.size()) break;
                    answer.emplace_back(brackets[next++], tb::TextbookRests(m, from, to));
                }
            }
            EXPECT_EQ(next, brackets.size()) << "brackets and the silences read differ in number";
            for (const auto& [bracket, rests] : answer) FillBracket(*bracket, rests);
            PressStop();
            EXPECT_EQ(Score(), "100%");
            cases.End();
        }
        EXPECT_EQ(static_cast<int>(played.size()), metres) << "lesson " << lesson;
    }
}

// Lessons 82 and 84 over every metre their generator draws: each bracket
// filled with the rests a textbook writes for its silence, full marks, the
// rests readable; then the first, a middle and the last bar spoilt in turn,
// each way a student spoils a bar (tb::RestSpoil): that bar alone loses its
// share and shows why. TONQUILL_SMOKE_SEEDS=n plays n exercises of each
// metre.
TEST_F(RestsTest, EveryMetreTakesTheTextbookRestsAndASpoiltBarCostsOnlyItsShare) {
    struct Lesson {
        int lesson;
        std::set<tb::Figures> metres;
    };
    const std::set<tb::Figures> simple = {{2, 2}, {2, 4}, {3, 4}, {3, 8}, {4, 4}, {4, 8}};
    std::set<tb::Figures> both = simple;
    for (tb::Figures f : {tb::Figures{6, 4}, {6, 8}, {6, 16}, {9, 8}, {9, 16}, {12, 8}, {12, 16}}) both.insert(f);
    const int each = std::max(1, qEnvironmentVariableIntValue("TONQUILL_SMOKE_SEEDS"));
    for (const Lesson& l : {Lesson{82, simple}, Lesson{84, both}}) {
        SCOPED_TRACE(l.lesson);
        Open(l.lesson, Mode::Practice);
        tb::CaseCount cases("lesson " + std::to_string(l.lesson));
        std::map<tb::Figures, int> played;
        std::set<std::pair<tb::Figures, tb::RestSpoil>> spoilt;
        for (std::uint32_t seed = 1; seed < 2000; ++seed) {
            Randomize(seed);
            Lessons()[l.lesson].generate(frm);
            const tb::Figures f = tb::FiguresOf(frm.tmMeter(1));
            EXPECT_TRUE(l.metres.count(f)) << tb::Name(f).toStdString();
            if (played[f] >= each) {
                if (played.size() == l.metres.size() &&
                    std::all_of(played.begin(), played.end(), [&](const auto& p) { return p.second >= each; }))
                    break;
                continue;
            }
            ++played[f];
            SCOPED_TRACE((tb::Name(f) + " seed " + QString::number(seed)).toStdString());
            const tb::MetreFacts m = tb::Facts(f);
            const std::vector<Bar> bars = Bars();
            const std::vector<std::vector<tb::RestRun>> answer = TextbookAnswer(bars, m);

            cases.Begin();
            const std::vector<std::vector<int>> rests = Enter(bars, answer);
            ExpectRestsReadable(bars, rests);
            PressStop();
            ExpectOnlyBarLost(bars, rests, -1);
            cases.End();

            const size_t last = bars.size() - 1;
            for (size_t b : std::set<size_t>{0, last / 2, last})
                for (tb::RestSpoil how : tb::kRestSpoils) {
                    std::vector<std::vector<tb::RestRun>> spoiltAnswer = answer;
                    if (!tb::SpoilBar(m, spoiltAnswer[b], how)) continue;
                    SCOPED_TRACE("bar " + std::to_string(b + 1) + " " + tb::Name(how));
                    Randomize(seed);
                    Lessons()[l.lesson].generate(frm);
                    cases.Begin();
                    const std::vector<std::vector<int>> entered = Enter(bars, spoiltAnswer);
                    PressStop();
                    ExpectOnlyBarLost(bars, entered, static_cast<int>(b));
                    spoilt.insert({f, how});
                    cases.End();
                }
        }
        for (const tb::Figures& f : l.metres) {
            EXPECT_GE(played[f], each) << tb::Name(f).toStdString();
            for (tb::RestSpoil how : {tb::RestSpoil::Short, tb::RestSpoil::Long, tb::RestSpoil::WrongValue})
                EXPECT_TRUE(spoilt.count({f, how})) << tb::Name(f).toStdString() << " " << tb::Name(how);
        }
        for (tb::RestSpoil how : tb::kRestSpoils)
            EXPECT_TRUE(std::any_of(spoilt.begin(), spoilt.end(), [&](const auto& c) { return c.second == how; }))
                << tb::Name(how);
    }
}

// Lesson 84 in every compound metre: each bracket whose silence runs over a
// beat takes, from every place on the grid of the beat's thirds (and of
// their halves under TONQUILL_SMOKE_SEEDS), every rest that runs over a beat
// there, the rest of its silence written as a textbook writes it. The rest
// is right only where a textbook writes that one rest (two whole beats from
// the first or the third beat of 12/8 and 12/16); a wrong one turns red
// "Incorrect rest values." and costs its bar alone. Each exercise's cases
// are played a bracket's next case at a time, every bracket at once.
// TONQUILL_SMOKE_SEEDS=n plays n exercises of each metre.
TEST_F(RestsTest, ARestOverABeatOfACompoundBarIsRightOnlyWhereATextbookWritesIt) {
    const std::set<tb::Figures> compound = {{6, 4}, {6, 8}, {6, 16}, {9, 8}, {9, 16}, {12, 8}, {12, 16}};
    const int smoke = qEnvironmentVariableIntValue("TONQUILL_SMOKE_SEEDS");
    const int each = std::max(1, smoke);
    const int values[] = {1024, 1536, 2048, 3072, 4096, 6144, 8192};
    struct Case {
        std::vector<int> rests;
        size_t crossing;  // which of the rests runs over a beat
        bool right;
    };
    std::map<tb::Figures, int> played;
    int right = 0, wrong = 0;
    Open(84, Mode::Practice);
    tb::CaseCount tally("lesson 84, rests over a beat");
    for (std::uint32_t seed = 1; seed < 2000; ++seed) {
        if (std::all_of(compound.begin(), compound.end(), [&](const tb::Figures& f) { return played[f] >= each; }))
            break;
        Randomize(seed);
        Lessons()[84].generate(frm);
        const tb::Figures f = tb::FiguresOf(frm.tmMeter(1));
        if (!compound.count(f) || played[f] >= each) continue;
        const tb::MetreFacts m = tb::Facts(f);
        const std::vector<Bar> bars = Bars();
        // The cases of each bracket, by bar and bracket.
        std::vector<std::vector<std::vector<Case>>> cases(bars.size());
        size_t rounds = 0;
        for (size_t b = 0; b < bars.size(); ++b) {
            cases[b].resize(bars[b].runs.size());
            for (size_t j = 0; j < bars[b].runs.size(); ++j) {
                const int from = bars[b].runs[j].start, to = from + bars[b].runs[j].ticks;
                const int step = smoke > 0 ? m.unit / 2 : m.unit;
                for (int at = from; at < to; at += step)
                    for (int value : values) {
                        if (at + value > to || at / m.beat == (at + value - 1) / m.beat) continue;
                        Case c{tb::TextbookRests(m, from, at), 0,
                               tb::TextbookRests(m, at, at + value) == std::vector<int>{value}};
                        c.crossing = c.rests.size();
                        c.rests.push_back(value);
                        const std::vector<int> after = tb::TextbookRests(m, at + value, to);
                        c.rests.insert(c.rests.end(), after.begin(), after.end());
                        cases[b][j].push_back(c);
                    }
                rounds = std::max(rounds, cases[b][j].size());
            }
        }
        if (rounds == 0) continue;
        ++played[f];
        const std::vector<std::vector<tb::RestRun>> textbook = TextbookAnswer(bars, m);
        for (size_t r = 0; r < rounds; ++r) {
            SCOPED_TRACE(tb::Name(f).toStdString() + " seed " + std::to_string(seed) + " round " + std::to_string(r));
            Randomize(seed);
            Lessons()[84].generate(frm);
            tally.Begin();
            std::vector<std::vector<tb::RestRun>> answer = textbook;
            for (size_t b = 0; b < bars.size(); ++b)
                for (size_t j = 0; j < bars[b].runs.size(); ++j)
                    if (r < cases[b][j].size()) answer[b][j].rests = cases[b][j][r].rests;
            const std::vector<std::vector<int>> rests = Enter(bars, answer);
            PressStop();
            int earned = 0;
            for (size_t b = 0; b < bars.size(); ++b) {
                bool barRight = true;
                size_t first = 0;  // the bracket's first rest among the bar's
                for (size_t j = 0; j < bars[b].runs.size(); first += answer[b][j].rests.size(), ++j) {
                    if (r >= cases[b][j].size()) continue;
                    const Case& c = cases[b][j][r];
                    ++(c.right ? right : wrong);
                    barRight = barRight && c.right;
                    if (c.right)
                        for (size_t k = 0; k < c.rests.size(); ++k) ExpectUnmarked(frm.NoteSymbol(rests[b][first + k]));
                    else
                        ExpectMarked(frm.NoteSymbol(rests[b][first + c.crossing]), "Incorrect rest values.");
                }
                earned += barRight ? 1 : 0;
            }
            const int shares = static_cast<int>(bars.size());
            EXPECT_EQ(Score().toStdString(), std::to_string(static_cast<int>(earned * 100.0 / shares + 0.49)) + "%");
            ExpectLostMarksShown();
            tally.End();
        }
    }
    for (const tb::Figures& f : compound) EXPECT_GE(played[f], each) << tb::Name(f).toStdString();
    EXPECT_GT(right, 0);
    EXPECT_GT(wrong, 0);
}

TEST_F(RestsTest, LessonEightyFourInSixEightTakesADottedRest) {
    Open(84, Mode::Practice);
    GenerateUntil(84, 1, [&] {
        if (MetreText(frm.tmMeter(1)) != "4/3" || !Answerable()) return false;
        const RestMetre m = RestMetreOf(frm.tmMeter(1));
        for (const Bar& bar : Bars())
            for (const Run& r : bar.runs)
                for (int t : PlanRests(m, r.start, r.ticks, RestTable::Full))
                    if (t == 3072 || t == 1536) return true;
        return false;
    });
    ASSERT_TRUE(AnswerAll());
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
    tqtest::ExpectMatchesGolden(Picture(), "lessons/rhythm/golden", "lesson84_six_eight");
}

// ---------------------------------------------------------------------------
// Lessons 82, 84 and 89 as they are drawn in the main window maximized on the
// screens students use (1024 x 768, 1366 x 768, 1920 x 1080): ink measured
// against ink and against the lesson frame's edges.

namespace {

constexpr double kPixel = 15;

// Whole pixels from the frame's left edge to the ink's first pixel.
int PixelsFromTheLeftEdge(const QRectF& ink) { return static_cast<int>(std::floor(ink.left() / kPixel + 1e-9)); }

class RestsOnScreens : public RestsTest, public testing::WithParamInterface<QSize> {
protected:
    void SetUp() override {
        const QRect screen(QPoint(), GetParam());
        SetAvailableScreen(screen);
        ShowMainWindow(frm);
        frm.setGeometry(screen.marginsRemoved(FrameMarginsOf(frm)));
    }
    void TearDown() override { SetAvailableScreen(QRect()); }

    // Exercises of `lesson` from seed 1 on, `each` of every metre it draws,
    // each handed to `look` with its seed.
    template <class F>
    void EveryMetre(int lesson, int each, F look) {
        Open(lesson, Mode::Practice);
        const size_t metres = lesson == 82 ? 6 : 13;
        std::map<tb::Figures, int> seen;
        const auto done = [&] {
            return seen.size() == metres &&
                   std::all_of(seen.begin(), seen.end(), [&](const auto& m) { return m.second >= each; });
        };
        for (std::uint32_t seed = 1; seed < 400 && !done(); ++seed) {
            Randomize(seed);
            Lessons()[lesson].generate(frm);
            const tb::Figures f = tb::FiguresOf(frm.tmMeter(1));
            if (seen[f]++ >= each) continue;
            SCOPED_TRACE("lesson " + std::to_string(lesson) + " " + tb::Name(f).toStdString() + " seed " +
                         std::to_string(seed));
            look(seed);
        }
        EXPECT_TRUE(done()) << "lesson " << lesson << " drew " << seen.size() << " metres";
    }

    // The staff's lines and everything over them stand two white pixels or
    // more inside the frame's right edge.
    void ExpectInsideTheFrame() {
        EXPECT_LE(tqtest::PaintedInk(Staff1()).right() + 2 * kPixel, frm.fraLesson0->Width.v());
    }
};

}  // namespace

// The staff's lines run to the last bar line, whatever room the brackets
// took, and every bracket stands over them; each time signature (the wide
// "12" and "16" too) is drawn whole in its box, two white pixels or more
// from the frame's left edge (in 89, from the bar line before it); nothing
// reaches within two pixels of the frame's right edge.
TEST_P(RestsOnScreens, TheStaffReachesItsLastBarLineAndEveryTimeSignatureStandsWhole) {
    for (int lesson : {82, 84})
        EveryMetre(lesson, 1, [&](std::uint32_t) {
            const QRectF lines = tqtest::PaintedInk(Staff1());
            const QRectF last = tqtest::PaintedInk(frm.Bar(frm.Bar.UBound()));
            EXPECT_GE(lines.right(), last.left() + kPixel) << "the lines stop short of the last bar line";
            EXPECT_LE(lines.right(), last.right()) << "the lines run past the last bar line";
            // A bracket line is drawn from X1 to X2, on the pixels they fall in.
            for (int k = 1; k <= frm.LineBase.UBound(); ++k) {
                const Line& bracket = frm.LineBase(k);
                EXPECT_GE(std::min(bracket.X1.v(), bracket.X2.v()), lines.left()) << "bracket line " << k;
                EXPECT_LE(std::max(bracket.X1.v(), bracket.X2.v()), lines.right())
                    << "bracket line " << k << " past the staff";
            }
            Metre& metre = frm.tmMeter(1);
            EXPECT_TRUE(tqtest::InsideItsBox(metre, metre.InkRect())) << "the time signature cut by its box";
            EXPECT_GE(PixelsFromTheLeftEdge(metre.InkRect()), 2);
            ExpectInsideTheFrame();
        });
    Open(89, Mode::Practice);
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Randomize(seed);
        Lessons()[89].generate(frm);
        for (int k = 1; k <= 4; ++k) {
            Metre& metre = frm.tmMeter(k);
            EXPECT_TRUE(tqtest::InsideItsBox(metre, metre.InkRect()))
                << "lesson 89 seed " << seed << ": " << tb::Name(tb::FiguresOf(metre)).toStdString() << " cut";
            EXPECT_GE(PixelsFromTheLeftEdge(metre.InkRect()), 2);
            // After the bar before it, clear of its bar line.
            if (k > 1) {
                EXPECT_GE(tqtest::WhitePixelsBetweenWhole(frm.Bar(k - 1), metre), 2)
                    << "lesson 89 seed " << seed << ": " << tb::Name(tb::FiguresOf(metre)).toStdString()
                    << " on the bar line before it";
            }
        }
    }
}

// Every rest a student writes stands legible, wrong ones too: in every
// metre, the first, a middle and the last bracket in turn take more and
// wider rests than a right answer (its rests dotted, and a sixteenth rest
// more), the other brackets their right rests; the bracket makes room as
// they come (a bracket drawn twice over a bar's last note as one), each rest
// inside it two white pixels from the next and from the bar lines and shown
// notes, its line still ending on its hooks, and the staff stays inside the
// frame.
TEST_P(RestsOnScreens, EveryRestWrittenStandsLegibleInsideItsBracket) {
    for (int lesson : {82, 84})
        EveryMetre(lesson, 1, [&](std::uint32_t seed) {
            const tb::MetreFacts m = tb::Facts(tb::FiguresOf(frm.tmMeter(1)));
            const std::vector<Bar> bars = Bars();
            const std::vector<std::vector<tb::RestRun>> textbook = TextbookAnswer(bars, m);
            std::vector<std::pair<size_t, size_t>> brackets;
            for (size_t b = 0; b < bars.size(); ++b)
                for (size_t j = 0; j < bars[b].runs.size(); ++j) brackets.emplace_back(b, j);
            for (size_t which : std::set<size_t>{0, brackets.size() / 2, brackets.size() - 1}) {
                SCOPED_TRACE("bracket " + std::to_string(which + 1));
                Randomize(seed);
                Lessons()[lesson].generate(frm);
                std::vector<std::vector<tb::RestRun>> answer = textbook;
                std::vector<int>& wide = answer[brackets[which].first][brackets[which].second].rests;
                for (int& ticks : wide)
                    if (ticks % 3 != 0 && ticks > 512) ticks = ticks * 3 / 2;
                wide.push_back(512);
                const std::vector<std::vector<int>> rests = Enter(bars, answer);
                ExpectRestsReadable(bars, rests);
                ExpectInsideTheFrame();
                // Each bracket's line still ends on its two hooks.
                const int n = Brackets();
                for (int k = 1; k <= n; ++k) {
                    EXPECT_EQ(frm.LineBase(n + 2 * k - 1).X1.v(), frm.LineBase(k).X1.v()) << "bracket " << k;
                    EXPECT_EQ(frm.LineBase(n + 2 * k).X1.v(), frm.LineBase(k).X2.v()) << "bracket " << k;
                }
            }
        });
}

// Lesson 89: a rest of every value, dotted or not, pressed near the end of
// each bar (on its bar line's pixel, one and four pixels before it; each
// erased before the next) stands inside its bar, its ink and dots two white
// pixels or more before the bar line and from the given note (before it,
// where the note ends the bar), and within the bar's staff.
TEST_P(RestsOnScreens, ARestOfLessonEightyNineStandsInsideItsBarClearOfTheBarLine) {
    // The given notes at the bars' ends, where a rest pressed after them
    // finds no room before the bar line, and then at their starts (moved
    // right only to keep their room after wide figures).
    for (const bool late : {true, false}) {
    Open(89, Mode::Practice);
    GenerateUntil(89, 1, [&] { return (frm.NoteSymbol(1).Left > frm.StaffLines(2).Left + 1000) == late; });
    int rests = 0;
    for (int k = 1; k <= 4; ++k) {
        const Staff& bar = frm.StaffLines(2 * k);
        QRectF line;
        for (const QRectF& r : frm.Bar(k).InkRects()) line |= r;
        for (int ticks : {8192, 6144, 4096, 3072, 2048, 1536, 1024, 512})
            for (double before : {0.0, 1.0, 4.0}) {
                const int i = PressRest(bar, line.left() - before * kPixel, ticks);
                ASSERT_NE(i, 0) << "bar " << k << ": no rest of " << ticks;
                ++rests;
                const QRectF ink = frm.NoteSymbol(i).InkRect();
                EXPECT_GE(symbols::WhitePixelsApart(ink, line), 2)
                    << "bar " << k << ": a rest of " << ticks << " pressed " << before << " px before the bar line";
                EXPECT_GE(ink.left(), bar.Left.v()) << "bar " << k << ": a rest of " << ticks;
                EXPECT_GE(symbols::WhitePixelsApart(ink, frm.NoteSymbol(k).InkRect()), 2)
                    << "bar " << k << ": a rest of " << ticks << " on the given note";
                // Erased, so that the next press finds bare staff there.
                ClickPaletteButton(P::Rests, "Erase");
                ClickAt(ink.center().x(), ink.center().y());
                ASSERT_FALSE(g.SymbolInUse(i, kNoteColumn));
            }
    }
    EXPECT_EQ(rests, 4 * 8 * 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RestsOnScreens,
                         testing::Values(QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

// Lesson 89.

namespace {

struct CompleteBarsTest : RestsTest {
    const Note& Given(int k) { return frm.NoteSymbol(k); }
    Staff& BarStaff(int k) { return frm.StaffLines(2 * k); }
    // The given notes stand at their bars' start (moved right only to keep
    // their room after wide figures), or 2440 twips in.
    bool GivenFirst() { return Given(1).Left < BarStaff(1).Left + 1000; }
    // The rests of bar k's answer, pressed left to right around the given
    // note, each on the staff right of the rest before it.
    std::vector<int> AnswerBar(int k, const std::vector<int>& plan) {
        std::vector<int> rests;
        double x = BarStaff(k).Left + (GivenFirst() ? 500 : 100);
        for (int ticks : plan) {
            if (!rests.empty()) {
                const Note& last = frm.NoteSymbol(rests.back());
                x = std::max({x + 300, last.InkRect().right() + 30, last.Left + last.Width + 30});
            }
            const int r = PressRest(BarStaff(k), x, ticks);
            EXPECT_NE(r, 0);
            rests.push_back(r);
        }
        return rests;
    }
    // The rests a textbook writes in bar k, in time order.
    std::vector<int> Plan(int k) {
        const tb::MetreFacts m = tb::Facts(tb::FiguresOf(frm.tmMeter(k)));
        const int given = Given(k).noteValue();
        return GivenFirst() ? tb::TextbookRests(m, given, m.bar) : tb::TextbookRests(m, 0, m.bar - given);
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
        // The figures one clearance after the start of the row, then after
        // the bar line that ends the bar before.
        QRectF before(frm.StaffLines(1).Left - 1, 0, 1, 1);
        if (k > 1)
            for (const QRectF& r : frm.Bar(k - 1).InkRects()) before |= r;
        const QRectF figures = frm.tmMeter(k).InkRect();
        EXPECT_EQ(tqtest::WhiteColumnsBetween(before, figures), kWhiteBeforeFigures);
        EXPECT_EQ(Given(k).Tag.v(), QString::number(2 * k));
        EXPECT_TRUE(g.SymbolInUse(k, kNoteColumn));
        EXPECT_EQ(Given(k).Note.v(), Given(1).Note.v());
        EXPECT_TRUE(Given(k).Note == 3 || Given(k).Note == 4);
        // Every given note at its bar's start or every one late, keeping a
        // head's width of white after the figures before it.
        EXPECT_EQ(Given(k).Left < BarStaff(k).Left + 1000, GivenFirst());
        EXPECT_GE(tqtest::WhiteColumnsBetween(figures, Given(k).InkRect()), kWhiteBeforeNotes);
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

// A rest takes only the presses on its ink and a pixel round it: a press
// with a rest value a few pixels past its ink writes a rest there, as on
// bare staff; on its ink the Eraser takes it.
TEST_F(CompleteBarsTest, ARestTakesOnlyPressesOnItsInk) {
    for (int pixels : {2, 6, 10}) {
        SCOPED_TRACE(std::to_string(pixels) + " px past the rest");
        Open(89, Mode::Practice);
        const Staff& bar = BarStaff(1);
        const int rest = PressRest(bar, bar.Left + 900, 2048);
        ASSERT_NE(rest, 0);
        const QRectF ink = frm.NoteSymbol(rest).InkRect();
        // The press stands inside the rest's box, past its ink.
        const double x = ink.right() + 15.0 * pixels;
        ASSERT_LT(x, frm.NoteSymbol(rest).Left + frm.NoteSymbol(rest).Width);
        EXPECT_NE(PressRest(bar, x, 1024), 0);
        ClickPaletteButton(P::Rests, "Erase");
        ClickAt(ink.center().x(), ink.center().y());
        EXPECT_FALSE(g.SymbolInUse(rest, kNoteColumn));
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

// The order a bar's rests are pressed in changes no grade: they are read
// from left to right, never by when they came.
TEST_F(CompleteBarsTest, RestsPressedInAnyOrderAreReadLeftToRight) {
    Open(89, Mode::Practice);
    int bar = 0;
    GenerateUntil(89, 1, [&] {
        for (int k = 1; k <= 4 && !bar && GivenFirst() && Given(k).noteValue() == 1024; ++k)
            if (tb::FiguresOf(frm.tmMeter(k)) == tb::Figures{4, 4}) bar = k;
        return bar != 0;
    });
    ASSERT_EQ(Plan(bar), (std::vector<int>{1024, 2048, 4096}));
    // The eighth, then the half at the bar's end, then the quarter between.
    const double left = BarStaff(bar).Left;
    PressRest(BarStaff(bar), left + 500, 1024);
    PressRest(BarStaff(bar), left + 1600, 4096);
    PressRest(BarStaff(bar), left + 1000, 2048);
    PressStop();
    EXPECT_EQ(Score(), "25%");
    for (int i : tqtest::LoadedInUse(frm.NoteSymbol, kNoteColumn, QString::number(2 * bar)))
        ExpectUnmarked(frm.NoteSymbol(i));
}

// A bar that one rest after the given note completes, where a textbook
// writes two or more: that rest is judged where it stands like any other
// and fails its bar alone.
TEST_F(CompleteBarsTest, TheRestThatCompletesABarIsJudgedLikeAnyOther) {
    Open(89, Mode::Practice);
    int bar = 0;
    GenerateUntil(89, 1, [&] {
        for (int k = 1; k <= 4 && !bar && GivenFirst(); ++k)
            if (RestOf(RestMetreOf(frm.tmMeter(k)).barLength - Given(k).noteValue()) && Plan(k).size() > 1) bar = k;
        return bar != 0;
    });
    std::vector<int> red{bar};
    for (int k = 1; k <= 4; ++k) {
        const std::vector<int> rests =
            AnswerBar(k, k == bar ? std::vector<int>{RestMetreOf(frm.tmMeter(k)).barLength - Given(k).noteValue()}
                                  : Plan(k));
        if (k == bar) red.insert(red.end(), rests.begin(), rests.end());
    }
    PressStop();
    EXPECT_EQ(Score(), "75%");
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
        const bool wrong = std::find(red.begin(), red.end(), i) != red.end();
        ExpectVerdict(frm.NoteSymbol(i), wrong, "Incorrect rhythm.");
    }
    tqtest::ExpectMatchesGolden(Picture(), "lessons/rhythm/golden", "lesson89_completing_rest");
}

}  // namespace add_rest_test
