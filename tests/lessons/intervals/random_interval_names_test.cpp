// The random tasks of the interval lessons: names to write, drawn with fixed
// seeds in each terminology, and the kinds asked in a key.
#include <QMap>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/state.h"
#include "lessons/intervals/interval_names.h"
#include "lessons/intervals/random_interval_names.h"
#include "platform/control_array.h"
#include "platform/random.h"
#include "support/fakes.h"

namespace random_interval_names_test {

using namespace tq;

namespace {

struct RandomNames : testing::Test {
    QWidget frame;
    ControlArray<Label> labels{&frame, "lblLetter"};

    RandomNames() { g = Shared{}; }
    ~RandomNames() override { g = Shared{}; }

    // Draws labels 1..count as the writing lessons do: each name is stored
    // as used at the label's index.
    QStringList Draw(int count, bool restricted) {
        UsedIntervalNames used(15);
        QStringList names;
        for (int i = 1; i <= count; ++i) {
            if (!labels.IsLoaded(i)) labels.Load(i);
            SetRandomIntervalName(i, used, restricted, &labels);
            if (i < static_cast<int>(used.size())) used[static_cast<size_t>(i)] = labels(i).Caption.v();
            names << labels(i).Caption.v();
        }
        return names;
    }
    // Every name of `qualities` for the numbers, in the terminology.
    static QSet<QString> Names(int term, std::initializer_list<int> qualities, std::initializer_list<int> numbers) {
        QSet<QString> r;
        for (int q : qualities)
            for (int n : numbers) r.insert(QualitySymbol(term, q) + NumberSymbol(n));
        return r;
    }
};

TEST_F(RandomNames, RestrictedDrawsGiveTheTwelveNamesAllDifferent) {
    for (int term : {1, 2, 3}) {
        g.nIntervalTerm = term;
        const QSet<QString> twelve = Names(term, {kPerfectInterval}, {1, 4, 5, 8}) +
                                     Names(term, {kMajorInterval, kMinorInterval}, {2, 3, 6, 7});
        ASSERT_EQ(twelve.size(), 12);
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            Randomize(seed);
            const QStringList names = Draw(13, true);
            const QSet<QString> first(names.begin(), names.begin() + 12);
            EXPECT_EQ(first, twelve) << "term " << term << " seed " << seed;
            EXPECT_TRUE(twelve.contains(names[12])) << "the thirteenth takes its first draw";
        }
    }
}

TEST_F(RandomNames, UnrestrictedDrawsKeepLabelsOneToTwelveDifferent) {
    QSet<QString> seen;
    for (int lesson : {41, 42, 45}) {
        g.nLesson = lesson;
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            Randomize(seed);
            const QStringList names = Draw(12, false);
            EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 12) << lesson << " " << seed;
            for (const QString& n : names) seen.insert(QString::number(lesson) + n);
        }
    }
    // Lesson 41 may ask for a diminished second, lessons 42 and 45 never; a
    // diminished unison stays possible in all of them.
    EXPECT_TRUE(seen.contains(QString::fromUtf8("41\u00b02")));
    for (const char* lesson : {"42", "45"}) {
        EXPECT_FALSE(seen.contains(QString::fromUtf8("%1\u00b02").arg(lesson))) << lesson;
        EXPECT_TRUE(seen.contains(QString::fromUtf8("%1\u00b0U").arg(lesson))) << lesson;
        EXPECT_TRUE(seen.contains(QStringLiteral("%1xU").arg(lesson))) << lesson;
    }
}

// A drawn name already used: a major or minor one becomes the other of its
// number, unless that one is used too; then the name is drawn again. The
// seed is one whose first draw is the minor sixth.
TEST_F(RandomNames, AUsedMajorOrMinorNameTurnsIntoTheOther) {
    labels.Load(1);
    for (int term : {1, 2, 3}) {
        g.nIntervalTerm = term;
        const QString minor6 = QualitySymbol(term, kMinorInterval) + "6";
        const QString major6 = QualitySymbol(term, kMajorInterval) + "6";
        const UsedIntervalNames none(13);
        std::uint32_t seed = 1;
        for (;; ++seed) {
            ASSERT_LT(seed, 1000u);
            Randomize(seed);
            SetRandomIntervalName(1, none, true, &labels);
            if (labels(1).Caption.v() == minor6) break;
        }
        UsedIntervalNames used(13);
        used[12] = minor6;
        Randomize(seed);
        SetRandomIntervalName(1, used, true, &labels);
        EXPECT_EQ(labels(1).Caption.v(), major6) << term;

        used[1] = major6;
        Randomize(seed);
        SetRandomIntervalName(1, used, true, &labels);
        EXPECT_NE(labels(1).Caption.v(), minor6) << term;
        EXPECT_NE(labels(1).Caption.v(), major6) << term;

        // Label 13 is compared with nothing.
        labels.Load(13);
        Randomize(seed);
        SetRandomIntervalName(13, used, true, &labels);
        EXPECT_EQ(labels(13).Caption.v(), minor6) << term;
        labels.Unload(13);
    }
}

TEST_F(RandomNames, NoLabelArrayWritesNothing) {
    UsedIntervalNames used(13);
    SetRandomIntervalName(1, used, true, nullptr);  // returns at once
    labels.Load(1).Caption = "keep";
    SetRandomIntervalName(2, used, true, &labels);  // label 2 is not loaded
    EXPECT_EQ(labels(1).Caption.v(), "keep");
}

TEST_F(RandomNames, KindCountsAreThoseOfTheKey) {
    struct Case {
        int major;
        int kinds;
        const char* kind;
        int count;
    };
    const Case cases[] = {
        {1, 11, "major sevenths", 2}, {1, 11, "major seconds", 5}, {1, 11, "augmented fourth", 1},
        {0, 16, "major sevenths", 3}, {0, 16, "augmented second", 1}, {0, 16, "perfect fifths", 4},
    };
    for (const Case& c : cases) {
        QMap<QString, int> drawn;
        Randomize(7);
        for (int n = 0; n < 2000; ++n) {
            QString description;
            const int count = GetRandomIntervalKind(description, c.major);
            drawn[description] = count;
            EXPECT_FALSE(GetIntervalSymbol(description, 2).isEmpty()) << description.toStdString();
        }
        EXPECT_EQ(drawn.size(), c.kinds) << c.major;
        EXPECT_EQ(drawn.value(c.kind), c.count) << c.kind;
        if (c.major) { EXPECT_FALSE(drawn.contains("perfect fifths")); }
    }
}

}  // namespace

}  // namespace random_interval_names_test
