// Lessons 37, 39, 43, 48 and 52 swept: every clef, key and interval their
// generators draw is named as the theory names it (worked out in the test
// from the notes as drawn) with the intervals palette, and graded 100% with
// nothing red; the same exercise with one name of another quality loses that
// item alone.
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/intervals/interval_lesson_fixture.h"
#include "lessons/intervals/interval_sweep.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "support/theory_reference.h"

namespace name_intervals_sweep_test {

using namespace tq;
using namespace tqtest::sweep;
using P = PaletteId;

namespace {

// One item of an exercise: its notes in the order they are written, where
// they are read, and the notes that show its verdict.
struct SweptItem {
    tqref::Pitch first, second;
    std::vector<const Note*> marked;
};

struct Coverage {
    std::set<tqref::Clef> clefs;
    std::set<std::string> keys;  // tonics, or key names in lesson 52
    std::set<int> numbers;
    std::set<int> qualities;
};

struct NameIntervalsSweepTest : tqtest::sweep::IntervalSweepTest {
    // The items of the exercise shown, read from the drawing.
    std::vector<SweptItem> ReadItems(Coverage& seen) {
        std::vector<SweptItem> items;
        const int lesson = g.nLesson;
        if (lesson == 48) {
            const std::optional<tqref::Clef> clef = ClefDrawn(frm.ClefSymbol(1), frm.StaffLines(1));
            EXPECT_TRUE(clef) << "clef of lesson 48";
            if (!clef) return items;
            seen.clefs.insert(*clef);
            const int fifths = frm.KeySign(1).KeyNewMajor;
            seen.keys.insert(tqref::Name(tqref::MajorKeyOf(fifths)));
            BarReader bar(*clef, fifths);
            std::vector<tqref::Pitch> line;
            for (int i = 1; i <= 16; ++i) line.push_back(bar.Read(frm.NoteSymbol(i), frm.StaffLines(1)).pitch);
            for (int i = 1; i <= 15; ++i) items.push_back({line[i - 1], line[i], {&frm.NoteSymbol(i)}});
            return items;
        }
        const int count = lesson == 39 ? 16 : lesson == 52 ? 5 : 13;
        for (int i = 1; i <= count; ++i) {
            const int k = lesson == 39 ? (i - 1) / 8 + 1 : 1;
            const std::optional<tqref::Clef> clef = ClefDrawn(frm.ClefSymbol(k), frm.StaffLines(k));
            EXPECT_TRUE(clef) << "clef of item " << i << ": kind " << frm.ClefSymbol(k).Clef.v() << " Top "
                              << frm.ClefSymbol(k).Top.v() << ", F line step 6 at " << tqtest::StepY(frm.StaffLines(k), 6);
            if (!clef) return {};
            seen.clefs.insert(*clef);
            const int fifths = lesson == 39 ? frm.KeySign(i).KeyNewMajor.v() : 0;
            // Each item stands in a bar of its own; the left head is written
            // first.
            const Note* a = &frm.NoteSymbol(i);
            const Note* b = &frm.NoteSymbol2(i);
            if (b->Left + 15.0 * b->NoteLeft < a->Left + 15.0 * a->NoteLeft) std::swap(a, b);
            BarReader bar(*clef, fifths);
            const Heard ha = bar.Read(*a, frm.StaffLines(k));
            const Heard hb = bar.Read(*b, frm.StaffLines(k));
            const tqref::Pitch& first = ha.pitch;
            const tqref::Pitch& second = hb.pitch;
            // Within three leger lines of the staff, where a staff is read.
            for (int step : {ha.step, hb.step})
                EXPECT_TRUE(step >= -6 && step <= 14) << "item " << i << " has a note on step " << step;
            items.push_back({first, second, {&frm.NoteSymbol(i), &frm.NoteSymbol2(i)}});
            if (lesson != 52) {
                // The lower note is the tonic of a major key.
                const tqref::Pitch& tonic = a == &frm.NoteSymbol(i) ? first : second;
                seen.keys.insert(tqref::Name(tonic.letter, tonic.alter));
            }
        }
        return items;
    }

    // Lesson 52: the one key, major or harmonic minor, whose scale spells
    // every note drawn.
    std::optional<tqref::Key> KeyHolding(const std::vector<SweptItem>& items) {
        std::optional<tqref::Key> found;
        int keys = 0;
        for (int fifths = -7; fifths <= 7; ++fifths)
            for (bool minor : {false, true}) {
                const tqref::Key key = tqref::KeyOf(fifths, minor);
                std::set<std::pair<int, int>> scale;
                for (int d = 1; d <= 7; ++d) {
                    const tqref::Pitch p =
                        tqref::Degree(key, d, minor ? tqref::Scale::HarmonicMinor : tqref::Scale::Major);
                    scale.insert({p.letter, p.alter});
                }
                bool all = true;
                for (const SweptItem& it : items)
                    for (const tqref::Pitch& p : {it.first, it.second})
                        all = all && scale.count({p.letter, p.alter}) == 1;
                if (all) found = key, ++keys;
            }
        EXPECT_EQ(keys, 1) << "keys that hold every note";
        return keys == 1 ? found : std::nullopt;
    }

    void Grade() { Lessons()[g.nLesson].check(frm); }

    // Names every item (item `wrong` with a near miss when given) and
    // grades: the right items black, the near miss alone red. With
    // `lackedSign`, lesson 52's key is named with a sign its plain tonic
    // lacks ("E♯ major" for E major), and that name alone is red.
    void AnswerAndGrade(const std::vector<SweptItem>& items, int term, std::optional<size_t> wrong, Coverage& seen,
                        const QString& where, bool lackedSign = false) {
        for (size_t n = 0; n < items.size(); ++n) {
            const std::optional<Interval> right = IntervalOf(items[n].first, items[n].second);
            ASSERT_TRUE(right) << where.toStdString() << " item " << n + 1 << ": " << PitchName(items[n].first)
                               << " to " << PitchName(items[n].second) << " has no name the palette makes";
            seen.numbers.insert(right->number);
            seen.qualities.insert(right->quality);
            Answer(wrong == n ? NearMiss(term, *right) : NameOf(term, right->quality, right->number));
        }
        const bool key = g.nLesson == 52;
        MusicKey* keyName = nullptr;
        if (key) {
            const std::optional<tqref::Key> k = KeyHolding(items);
            ASSERT_TRUE(k);
            seen.keys.insert(tqref::Name(*k));
            const int fifths = tqref::FifthsOf(*k);
            EXPECT_TRUE(!lackedSign || (k->alter == 0 && fifths != 0)) << "no sign to lack on " << tqref::Name(*k);
            keyName = NameKey(lackedSign ? tqref::Key{k->letter, fifths > 0 ? 1 : -1, k->minor} : *k);
        }
        Grade();
        const QString reason = g.nLesson == 48 ? "Incorrect Interval this to next note." : "Incorrect Interval.";
        for (size_t n = 0; n < items.size(); ++n) {
            SCOPED_TRACE(QStringLiteral("%1 item %2: %3 to %4")
                             .arg(where)
                             .arg(n + 1)
                             .arg(QString::fromStdString(PitchName(items[n].first)),
                                  QString::fromStdString(PitchName(items[n].second)))
                             .toStdString());
            for (const Note* note : items[n].marked) {
                ExpectVerdict(*note, wrong == n, reason);
            }
        }
        if (keyName && lackedSign) {
            SCOPED_TRACE(where.toStdString());
            ExpectMarked(*keyName, QStringLiteral("Incorrect key name."));
            const double shares = static_cast<double>(items.size()) + 1;
            ExpectSpoiltAlone({keyName}, 100 * (shares - 1) / shares, 0.02);
            return;
        }
        if (keyName) ExpectUnmarked(*keyName);
        if (wrong) {
            // Each interval (and lesson 52's key) an equal share: the near
            // miss loses its own alone.
            SCOPED_TRACE(where.toStdString());
            const double shares = static_cast<double>(items.size()) + (key ? 1 : 0);
            const std::vector<const Note*>& spoilt = items[*wrong].marked;
            ExpectSpoiltAlone({spoilt.begin(), spoilt.end()}, 100 * (shares - 1) / shares, 0.02);
        } else {
            EXPECT_GT(frm.ExerciseScore, 99.9) << where.toStdString();
        }
    }
};

struct SweepCase {
    int lesson;
    std::vector<int> counters;  // the exercises the lesson shows
    int seeds;                  // exercises drawn per counter
    std::set<tqref::Clef> clefs;
    int keyWidth;               // tonics of keys -w..w; lesson 52 its keys of both modes
    std::set<int> numbers;
};

using C = tqref::Clef;
const SweepCase kCases[] = {
    {37, {1, 2, 3}, 5, {C::Treble, C::Bass}, 4, {1, 2, 3, 4, 5, 6, 7, 8}},
    {43, {1, 2, 3, 4, 5}, 5, {C::Treble, C::Bass, C::Alto, C::Tenor}, 7, {1, 2, 3, 4, 5, 6, 7, 8}},
    {39, {1, 2, 3}, 4, {C::Treble, C::Bass}, 4, {1, 2, 3, 4, 5, 6, 7, 8}},
    {48, {1, 2, 3}, 6, {C::Treble, C::Bass}, 4, {1, 2, 3, 4, 5, 6, 7, 8}},
    {52, {1, 2, 3, 4, 5}, 24, {C::Treble, C::Bass, C::Alto, C::Tenor}, 7, {2, 3, 4, 5, 6, 7}},
};

TEST_F(NameIntervalsSweepTest, EveryClefKeyAndIntervalGradesRightAndItsNearMissWrong) {
    for (const SweepCase& c : kCases) {
        SCOPED_TRACE(c.lesson);
        Open(c.lesson, Mode::Practice);
        Coverage seen;
        unsigned seed = 1;
        for (int counter : c.counters) {
            for (int s = 0; s < c.seeds; ++s, ++seed) {
                // The terminologies take turns.
                const int term = static_cast<int>(seed % 3) + 1;
                g.nIntervalTerm = term;
                const QString where = QStringLiteral("lesson %1 exercise %2 seed %3").arg(c.lesson).arg(counter).arg(seed);
                for (bool nearMiss : {false, true}) {
                    tq::Randomize(seed);
                    Generate(counter);
                    const std::vector<SweptItem> items = ReadItems(seen);
                    ASSERT_FALSE(items.empty()) << where.toStdString();
                    AnswerAndGrade(items, term, nearMiss ? std::optional<size_t>(seed % items.size()) : std::nullopt,
                                   seen, where);
                    if (HasFatalFailure()) return;
                    tqtest::FlushDeletes();
                }
            }
        }
        EXPECT_EQ(seen.clefs, c.clefs);
        std::set<std::string> keys;
        for (int f = -c.keyWidth; f <= c.keyWidth; ++f) {
            if (c.lesson == 52) {
                keys.insert(tqref::Name(tqref::MajorKeyOf(f)));
                keys.insert(tqref::Name(tqref::MinorKeyOf(f)));
            } else if (c.lesson == 48) {
                keys.insert(tqref::Name(tqref::MajorKeyOf(f)));
            } else {
                const tqref::Key k = tqref::MajorKeyOf(f);
                keys.insert(tqref::Name(k.letter, k.alter));
            }
        }
        EXPECT_EQ(seen.keys, keys);
        EXPECT_TRUE(std::includes(seen.numbers.begin(), seen.numbers.end(), c.numbers.begin(), c.numbers.end()));
        EXPECT_GE(seen.qualities.size(), 3u);
    }
    tqtest::FlushDeletes();
}

// Lesson 52: a key named with a sign its plain tonic lacks names no key of
// the intervals, in either mode.
TEST_F(NameIntervalsSweepTest, AKeyNamedWithASignItsTonicLacksIsWrong) {
    Open(52, Mode::Practice);
    g.nIntervalTerm = 1;
    Coverage seen;
    std::set<bool> modes;
    for (unsigned seed = 1; seed <= 100 && modes.size() < 2; ++seed) {
        tq::Randomize(seed);
        Generate(1);
        const std::vector<SweptItem> items = ReadItems(seen);
        const std::optional<tqref::Key> k = KeyHolding(items);
        ASSERT_TRUE(k);
        if (k->alter != 0 || tqref::FifthsOf(*k) == 0 || modes.count(k->minor)) continue;
        modes.insert(k->minor);
        AnswerAndGrade(items, 1, std::nullopt, seen, QStringLiteral("lesson 52 seed %1").arg(seed), true);
        tqtest::FlushDeletes();
    }
    EXPECT_EQ(modes.size(), 2u) << "a plain tonic in each mode";
}

}  // namespace
}  // namespace name_intervals_sweep_test
