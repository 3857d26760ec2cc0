// Lessons 38, 42 and 45 swept: on every given note of every clef, key and
// direction the generators draw, the note that the column's interval names
// (spelled in the test from letters and semitones) is written with the note
// and accidental palettes and graded 100% with nothing red; a wrong sign on
// one note loses that note's pair alone: its share, and only its notes red.
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/intervals/interval_lesson_fixture.h"
#include "lessons/intervals/interval_sweep.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "support/theory_reference.h"

namespace write_intervals_sweep_test {

using namespace tq;
using namespace tqtest::sweep;
using P = PaletteId;

namespace {

struct Coverage {
    std::set<tqref::Clef> clefs;
    std::set<std::string> tonics;
    std::set<std::pair<int, int>> kinds;  // number, quality
    std::set<bool> directions;
};

struct WriteSweepTest : tqtest::sweep::IntervalSweepTest {
    Interval Asked(int c, int term) {
        const QString caption = frm.lblLetter(c).Caption.v();
        for (int n = 1; n <= 8; ++n)
            for (Quality q : {kMajor, kMinor, kDiminished, kAugmented, kPerfect})
                if (caption == NameOf(term, q, n)) return {n, q};
        ADD_FAILURE() << "caption " << caption.toStdString();
        return {1, kPerfect};
    }

    void AnswerAndGrade(int term, int missed, Coverage& seen, const std::string& where) {
        const bool below = (*frm.lblLessonName)->toPlainText().contains("BELOW");
        seen.directions.insert(below);
        std::vector<int> written(53);
        for (int j = 1; j <= 52; ++j) {
            const int k = (j - 1) / 13 + 1;
            const int c = j - 13 * (k - 1);
            const std::optional<tqref::Clef> clef = ClefDrawn(frm.ClefSymbol(k), frm.StaffLines(k));
            ASSERT_TRUE(clef) << where << " row " << k;
            seen.clefs.insert(*clef);
            BarReader bar(*clef);
            Note& givenNote = frm.NoteSymbol2(j);
            const tqref::Pitch given = bar.Read(givenNote, frm.StaffLines(k)).pitch;
            seen.tonics.insert(tqref::Name(given.letter, given.alter));
            const Interval asked = Asked(c, term);
            seen.kinds.insert({asked.number, asked.quality});
            const int number = below ? -asked.number : asked.number;
            tqref::Pitch answer = tqref::Spell(given, number, below ? -SemitonesOf(asked) : SemitonesOf(asked));
            ASSERT_LE(std::abs(answer.alter), 2) << where << " given " << PitchName(given) << " asked "
                                                 << frm.lblLetter(c).Caption.v().toStdString();
            if (j == missed) answer.alter += answer.alter < 2 ? 1 : -1;
            const int n = WriteOn(givenNote, HeadX(givenNote), kHeadY - 75.0 * (number > 0 ? number - 1 : number + 1));
            written[static_cast<size_t>(j)] = n;
            // A unison's written head needs its natural beside a signed given
            // head.
            Sign(n, CodeOf(answer.alter, asked.number == 1 && given.alter != 0));
        }
        Lessons()[g.nLesson].check(frm);
        for (int j = 1; j <= 52; ++j) {
            SCOPED_TRACE(where + " given note " + std::to_string(j));
            const int n = written[static_cast<size_t>(j)];
            if (j == missed) {
                ExpectMarked(frm.NoteSymbol2(j), "Incorrect Interval.");
                if (n) ExpectMarked(frm.NoteSymbol(n), "Incorrect Interval.");
            } else {
                ExpectUnmarked(frm.NoteSymbol2(j));
                if (n) ExpectUnmarked(frm.NoteSymbol(n));
            }
        }
        if (missed) {
            // 52 pairs of 1.924: the spoilt one alone lost and red.
            SCOPED_TRACE(where);
            const int n = written[static_cast<size_t>(missed)];
            std::vector<const Control*> spoilt{&frm.NoteSymbol2(missed)};
            if (n) spoilt.push_back(&frm.NoteSymbol(n));
            ExpectSpoiltAlone(spoilt, 51 * 1.924);
        } else {
            EXPECT_GT(frm.ExerciseScore, 99.9) << where;
        }
    }
};

struct SweepCase {
    int lesson;
    // The exercises answered, by counter: seeds that among them draw every
    // key, clef, interval and direction the lesson can (the test asserts
    // that they do, so a generator that changes fails here, not silently).
    std::vector<std::pair<int, std::vector<unsigned>>> exercises;
    std::set<tqref::Clef> clefs;
    std::set<int> keys;  // signatures whose major tonics the rows stand on
    bool restricted;     // perfect, major and minor only
    std::set<bool> directions;
};

using C = tqref::Clef;
std::set<int> Range(int lo, int hi) {
    std::set<int> r;
    for (int k = lo; k <= hi; ++k) r.insert(k);
    return r;
}

TEST_F(WriteSweepTest, EveryClefKeyIntervalAndDirectionGradesRightAndANearMissWrong) {
    const SweepCase cases[] = {
        {38, {{1, {1, 2, 3}}, {2, {4}}, {3, {34}}}, {C::Treble, C::Bass}, Range(-4, 4), true, {false}},
        {42, {{1, {1, 2, 3, 5}}, {2, {6, 8, 12}}, {3, {36}}}, {C::Treble, C::Bass}, Range(-6, 7), false, {false}},
        {45, {{1, {1, 2, 3, 5}}, {2, {6, 8, 12, 22}}, {3, {23}}, {4, {53}}, {5, {83}}},
         {C::Treble, C::Bass, C::Alto, C::Tenor}, Range(-6, 7), false, {false, true}},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.lesson);
        Open(c.lesson, Mode::Practice);
        Coverage seen;
        for (const auto& [counter, seeds] : c.exercises) {
            for (unsigned seed : seeds) {
                const int term = static_cast<int>(seed % 3) + 1;
                g.nIntervalTerm = term;
                tq::Randomize(seed);
                Generate(counter);
                // The first exercise of a counter all right, the others with
                // one near miss among right answers.
                const int missed = seed == seeds.front() ? 0 : static_cast<int>(seed * 7 % 52) + 1;
                const std::string where = "lesson " + std::to_string(c.lesson) + " exercise " +
                                          std::to_string(counter) + " seed " + std::to_string(seed);
                AnswerAndGrade(term, missed, seen, where);
                if (HasFatalFailure()) return;
                tqtest::FlushDeletes();
            }
        }
        EXPECT_EQ(seen.clefs, c.clefs);
        std::set<std::string> tonics;
        for (int k : c.keys) {
            const tqref::Key key = tqref::MajorKeyOf(k);
            tonics.insert(tqref::Name(key.letter, key.alter));
        }
        EXPECT_EQ(seen.tonics, tonics);
        EXPECT_EQ(seen.directions, c.directions);
        std::set<int> qualities;
        for (const auto& [number, quality] : seen.kinds) qualities.insert(quality);
        EXPECT_EQ(qualities.size(), c.restricted ? 3u : 5u);
        std::set<int> numbers;
        for (const auto& [number, quality] : seen.kinds) numbers.insert(number);
        EXPECT_EQ(numbers, Range(1, 8));
    }
    tqtest::FlushDeletes();
}

}  // namespace
}  // namespace write_intervals_sweep_test
