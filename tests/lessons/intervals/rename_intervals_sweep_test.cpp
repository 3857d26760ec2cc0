// Lessons 40, 41, 44, 46 and 47 swept: every clef (given and, in 44, asked),
// key and interval their generators draw is named, inverted or respelled as
// the theory does it (worked out in the test from the notes as drawn), the
// notes written with the note and accidental palettes on the lower row and
// the names with the intervals palette, and graded 100% with nothing red.
// Near misses of each lesson lose their item alone: a wrong sign on the
// changed interval, and the changed interval respelled with other letters.
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/intervals/interval_lesson_fixture.h"
#include "lessons/intervals/interval_sweep.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "support/theory_reference.h"

namespace rename_intervals_sweep_test {

using namespace tq;
using namespace tqtest::sweep;
using P = PaletteId;

namespace {

// What an item asks to be written on the lower row: two pitches, the first
// at the lower staff step.
struct Change {
    tqref::Pitch lower, upper;
};

// How an item is answered.
enum class Miss { None, WrongSign, Respelled };

struct Coverage {
    std::set<tqref::Clef> givenClefs, answerClefs;
    std::set<std::string> tonics;
    std::set<int> numbers;
};

struct RenameSweepTest : tqtest::sweep::IntervalSweepTest {
    const tq::Clef& GivenClefControl() { return g.nLesson == 44 ? frm.ClefSymbol2(1) : frm.ClefSymbol(1); }

    // Two notes on segment s: the first by a press on the segment at
    // `step`, the second by a press on its head `steps` higher, then their
    // signs; a plain second head on the first one's step takes a natural
    // where the first carries a sign. Returns the two notes, first and
    // second.
    std::pair<int, int> WritePair(int s, int step, const tqref::Pitch& first, int steps, const tqref::Pitch& second) {
        const Staff& staff = frm.StaffLines(s);
        const int a = WriteOn(frm.StaffLines(s), 500, tqtest::StepY(staff, step) - staff.Top);
        if (a == 0) return {0, 0};
        Note& na = frm.NoteSymbol(a);
        const int b = WriteOn(na, HeadX(na), kHeadY - 75.0 * steps);
        if (b == 0) return {a, 0};
        Sign(a, CodeOf(first.alter));
        Sign(b, CodeOf(second.alter, steps == 0 && first.alter != 0));
        return {a, b};
    }

    // The lowest step from the bottom space down one, where a letter sits
    // on the lower row.
    static int LowStep(tqref::Clef clef, int letter) {
        for (int s = -1; s < 6; ++s)
            if (tqref::PitchAtStep(clef, s).letter == letter) return s;
        return -1;
    }

    // Lesson 44: the clef the instruction names, written on the lower row's
    // first segment with the clef palette.
    std::optional<tqref::Clef> WriteNamedClef(Coverage& seen) {
        const QString text = (*frm.lblLessonName)->toPlainText();
        struct Named {
            const char* word;
            const char* tool;
            double y;
        };
        const Named named[] = {{"Tenor", "C_Clef", 600}, {"Alto", "C_Clef", 750}, {"Treble", "Treble", 900},
                               {"Bass", "Bass", 600}};
        for (const Named& n : named) {
            if (!text.contains(QStringLiteral(" %1 clef").arg(n.word))) continue;
            ClickPaletteButton(P::Clef, n.tool);
            Click(frm.StaffLines(15), 300, n.y);
        }
        for (int c : InUseIndexes(frm.ClefSymbol, kClefColumn)) {
            if (!frm.ClefSymbol.IsLoaded(c)) continue;
            const std::optional<tqref::Clef> clef = ClefDrawn(frm.ClefSymbol(c), frm.StaffLines(15));
            EXPECT_TRUE(clef && QString(ClefWord(*clef)).compare(
                                    text.section(QStringLiteral("in the "), 1).section(' ', 0, 0),
                                    Qt::CaseInsensitive) == 0)
                << text.toStdString();
            if (clef) seen.answerClefs.insert(*clef);
            return clef;
        }
        ADD_FAILURE() << "no clef written";
        return std::nullopt;
    }

    // The asked interval of lesson 41's item k, from its caption.
    Interval Asked(int k, int term) {
        const QString caption = frm.lblLetter2(k).Caption.v();
        for (int n = 1; n <= 8; ++n)
            for (Quality q : {kMajor, kMinor, kDiminished, kAugmented, kPerfect})
                if (caption == NameOf(term, q, n)) return {n, q};
        ADD_FAILURE() << "caption " << caption.toStdString();
        return {1, kPerfect};
    }
    // The same sound under the next letter up (else down; `only` one way):
    // a respelling.
    static tqref::Pitch Respelled(const tqref::Pitch& p, int only = 0) {
        for (int dir : {1, -1}) {
            if (only != 0 && dir != only) continue;
            tqref::Pitch q = tqref::StepsAbove(p, dir);
            q.alter = tqref::Semitones(p) - tqref::Semitones(q);
            if (std::abs(q.alter) <= 2) return q;
        }
        return p;
    }

    // The whole exercise shown: names, changes and their names; item
    // `missed` (1-based) answered with the near miss.
    void AnswerAndGrade(int term, int missed, Miss miss, Coverage& seen, const std::string& where) {
        const int lesson = g.nLesson;
        const std::optional<tqref::Clef> givenClef = ClefDrawn(GivenClefControl(), frm.StaffLines(1));
        ASSERT_TRUE(givenClef) << where;
        seen.givenClefs.insert(*givenClef);
        std::optional<tqref::Clef> answerClef;
        if (lesson == 44) {
            answerClef = WriteNamedClef(seen);
        } else {
            answerClef = ClefDrawn(frm.ClefSymbol(2), frm.StaffLines(15));
        }
        ASSERT_TRUE(answerClef) << where;

        std::vector<Change> changes(14);
        std::vector<int> changeSteps(14);
        std::vector<int> written(14);
        for (int i = 1; i <= 13; ++i) {
            const Staff& staff = frm.StaffLines(i + 1);
            BarReader bar(*givenClef);
            Heard lower, upper;
            if (lesson == 41) {
                // The note the student writes above the given tonic.
                lower = bar.Read(frm.NoteSymbol2(i), staff);
                const Interval asked = Asked(i, term);
                seen.numbers.insert(asked.number);
                upper.pitch = tqref::Spell(lower.pitch, asked.number, SemitonesOf(asked));
                upper.step = lower.step + asked.number - 1;
                tqref::Pitch wrote = upper.pitch;
                if (i == missed && miss == Miss::WrongSign) wrote.alter += wrote.alter < 2 ? 1 : -1;
                Note& given = frm.NoteSymbol2(i);
                written[static_cast<size_t>(i)] = WriteOn(given, HeadX(given), kHeadY - 75.0 * (asked.number - 1));
                Sign(written[static_cast<size_t>(i)],
                     CodeOf(wrote.alter, asked.number == 1 && lower.pitch.alter != 0));
            } else {
                lower = bar.Read(frm.NoteSymbol2(2 * i - 1), staff);
                upper = bar.Read(frm.NoteSymbol2(2 * i), staff);
                const std::optional<Interval> name = IntervalOf(lower.pitch, upper.pitch);
                ASSERT_TRUE(name) << where << " item " << i << ": " << PitchName(lower.pitch) << " to "
                                  << PitchName(upper.pitch);
                seen.numbers.insert(upper.step - lower.step + 1);
                Answer(NameOf(term, name->quality, name->number));
            }
            seen.tonics.insert(tqref::Name(lower.pitch.letter, lower.pitch.alter));
            const int steps = upper.step - lower.step;
            if (lesson == 46) {
                // The respelling a palette can name: the next letter up
                // (D-E flat as D-F double flat) names nothing.
                tqref::Pitch respelled = Respelled(upper.pitch, 1);
                if (respelled.letter == upper.pitch.letter || !IntervalOf(lower.pitch, respelled))
                    respelled = Respelled(upper.pitch, -1);
                changes[static_cast<size_t>(i)] = {lower.pitch, respelled};
                changeSteps[static_cast<size_t>(i)] =
                    tqref::Steps(changes[static_cast<size_t>(i)].upper) - tqref::Steps(upper.pitch) + steps;
            } else {
                // The inversion: the lower note goes up an octave (a compound
                // interval is inverted within the octave).
                changes[static_cast<size_t>(i)] = {upper.pitch, lower.pitch};
                changeSteps[static_cast<size_t>(i)] = steps % 7 == 0 ? (steps == 0 ? 7 : 0) : 7 - steps % 7;
            }
        }

        std::vector<std::pair<int, int>> pairs(14);
        for (int i = 1; i <= 13; ++i) {
            Change c = changes[static_cast<size_t>(i)];
            int steps = changeSteps[static_cast<size_t>(i)];
            const Change intended = c;
            const int intendedSteps = steps;
            if (i == missed && miss == Miss::WrongSign && lesson != 41) c.upper.alter += c.upper.alter < 2 ? 1 : -1;
            if (i == missed && miss == Miss::Respelled) {
                // The same sounds under other letters: the lower note in 40,
                // 44 and 47 (the given upper note), the upper one in 41 (the
                // given note).
                if (lesson == 41) {
                    // Both notes a letter over, so the inversion keeps its
                    // name (E-C respelled F flat-D double flat).
                    const Change r{Respelled(c.lower, 1), Respelled(c.upper, 1)};
                    if (r.lower.letter != c.lower.letter && r.upper.letter != c.upper.letter) c = r;
                    else c = {Respelled(c.lower, -1), Respelled(c.upper, -1)};
                } else {
                    const tqref::Pitch r = Respelled(c.lower);
                    steps -= tqref::Steps(r) - tqref::Steps(c.lower);
                    c.lower = r;
                }
            }
            const int step = LowStep(*answerClef, c.lower.letter);
            tqref::Pitch lowerAt = tqref::PitchAtStep(*answerClef, step);
            lowerAt.alter = c.lower.alter;
            tqref::Pitch upperAt = tqref::StepsAbove(lowerAt, steps);
            upperAt.alter = c.upper.alter;
            ASSERT_EQ(upperAt.letter, c.upper.letter) << where << " item " << i;
            pairs[static_cast<size_t>(i)] = WritePair(i + 15, step, lowerAt, steps, upperAt);
            // The name of what was written; a near miss that no name fits
            // keeps the name of the change asked for.
            std::optional<Interval> name = IntervalOf(lowerAt, upperAt);
            if (!name && i == missed && miss != Miss::None) {
                tqref::Pitch l = intended.lower, u = tqref::StepsAbove(intended.lower, intendedSteps);
                u.alter = intended.upper.alter;
                name = IntervalOf(l, u);
            }
            EXPECT_TRUE(name) << where << " item " << i << ": " << PitchName(lowerAt) << " to " << PitchName(upperAt);
            if (!name) return;
            Answer(NameOf(term, name->quality, name->number));
        }

        Lessons()[lesson].check(frm);
        for (int i = 1; i <= 13; ++i) {
            SCOPED_TRACE(where + " item " + std::to_string(i));
            std::vector<const Note*> notes;
            if (lesson == 41) {
                notes = {&frm.NoteSymbol2(i)};
                if (written[static_cast<size_t>(i)]) notes.push_back(&frm.NoteSymbol(written[static_cast<size_t>(i)]));
            } else {
                notes = {&frm.NoteSymbol2(2 * i - 1), &frm.NoteSymbol2(2 * i)};
            }
            const auto [a, b] = pairs[static_cast<size_t>(i)];
            if (a) notes.push_back(&frm.NoteSymbol(a));
            if (b) notes.push_back(&frm.NoteSymbol(b));
            if (i != missed || miss == Miss::None) {
                for (const Note* n : notes) ExpectUnmarked(*n);
                continue;
            }
            bool red = false;
            for (const Note* n : notes) red = red || n->ForeColor.v() == ErrorColor;
            EXPECT_TRUE(red) << "the near miss shows no red";
            // Each item has three parts of 2.57. Lesson 41's written note
            // is a part of its own; a changed interval that is wrong takes
            // its name with it, which is not graded then.
            const int lost = lesson == 41 && miss == Miss::WrongSign ? 1 : 2;
            ExpectSpoiltAlone({notes.begin(), notes.end()}, (39 - lost) * 2.57);
        }
        // No tile shows red.
        for (int t = 1; t <= frm.lblLetter.UBound(); ++t)
            if (frm.lblLetter.IsLoaded(t)) {
                EXPECT_NE(frm.lblLetter(t).ForeColor.v(), ErrorColor) << where << " tile " << t;
            }
        if (miss == Miss::None)
            EXPECT_GT(frm.ExerciseScore, 99.9) << where;
        else
            EXPECT_LT(frm.ExerciseScore, 99.9) << where;
    }
};

struct SweepCase {
    int lesson;
    std::vector<int> counters;
    int seeds;
    std::set<tqref::Clef> givenClefs;
    std::set<tqref::Clef> answerClefs;  // lesson 44's asked clefs
    std::set<int> numbers;              // given (41: asked) distances + 1
};

using C = tqref::Clef;
const SweepCase kCases[] = {
    {40, {1, 2, 3}, 2, {C::Treble, C::Bass}, {}, {1, 2, 3, 4, 5, 6, 7, 8}},
    {41, {1, 2, 3}, 2, {C::Treble, C::Bass}, {}, {1, 2, 3, 4, 5, 6, 7, 8}},
    {44, {1, 2, 3, 4, 5}, 4, {C::Treble, C::Bass, C::Alto, C::Tenor}, {C::Treble, C::Bass, C::Alto, C::Tenor},
     {1, 2, 3, 4, 5, 6, 7, 8}},
    {46, {1, 2, 3}, 2, {C::Treble, C::Bass}, {}, {2, 3, 4, 5, 6, 7, 8}},
    {47, {1, 2, 3}, 3, {C::Treble, C::Bass}, {}, {9, 10, 11, 12, 13, 14, 15}},
};

TEST_F(RenameSweepTest, EveryClefKeyAndIntervalGradesRightAndItsNearMissesWrong) {
    for (const SweepCase& c : kCases) {
        SCOPED_TRACE(c.lesson);
        Open(c.lesson, Mode::Practice);
        Coverage seen;
        unsigned seed = 1;
        for (int counter : c.counters) {
            for (int s = 0; s < c.seeds; ++s, ++seed) {
                const int term = static_cast<int>(seed % 3) + 1;
                g.nIntervalTerm = term;
                const int missed = static_cast<int>(seed % 13) + 1;
                for (Miss miss : {Miss::None, Miss::WrongSign, Miss::Respelled}) {
                    if (miss == Miss::Respelled && c.lesson == 46) continue;  // a respelling is the task
                    if (miss != Miss::None && s > 0) continue;  // near misses once an exercise
                    const std::string where = "lesson " + std::to_string(c.lesson) + " exercise " +
                                              std::to_string(counter) + " seed " + std::to_string(seed) + " miss " +
                                              std::to_string(static_cast<int>(miss));
                    tq::Randomize(seed);
                    Generate(counter);
                    AnswerAndGrade(term, missed, miss, seen, where);
                    if (HasFatalFailure()) return;
                    tqtest::FlushDeletes();
                }
            }
        }
        EXPECT_EQ(seen.givenClefs, c.givenClefs);
        EXPECT_EQ(seen.answerClefs, c.answerClefs);
        EXPECT_TRUE(std::includes(seen.numbers.begin(), seen.numbers.end(), c.numbers.begin(), c.numbers.end()));
        EXPECT_EQ(seen.tonics.size(), c.lesson == 46 ? 7u : 15u) << "tonics";
    }
    tqtest::FlushDeletes();
}

}  // namespace
}  // namespace rename_intervals_sweep_test
