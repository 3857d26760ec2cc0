// Lessons 49, 50 and 51 swept: every clef, key, mode and interval kind
// their generators draw is answered as the theory answers it (the scales
// spelled in the test from each key's signature) with the palettes and
// graded 100% with nothing red; a near miss of each loses its item alone.
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/intervals/interval_sweep.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "support/theory_reference.h"

namespace key_intervals_sweep_test {

using namespace tq;
using namespace tqtest::sweep;
using P = PaletteId;

namespace {

using C = tqref::Clef;
// Compared for equality with the clefs answered in a lesson, so a clef that never comes up fails
// the test just as one outside these four does.
const std::set<C> kFourClefs = {C::Treble, C::Bass, C::Alto, C::Tenor};

// A key's scale: major, or the harmonic minor these lessons mean by minor.
std::vector<tqref::Pitch> ScaleOf(const tqref::Key& key) {
    // Degree d lands at index d - 1, which Sweep49 relies on to turn a place in the scale into a
    // numeral. In A minor the seventh entry is G sharp, not G, as the harmonic form raises it.
    std::vector<tqref::Pitch> scale;
    for (int d = 1; d <= 7; ++d)
        scale.push_back(tqref::Degree(key, d, key.minor ? tqref::Scale::HarmonicMinor : tqref::Scale::Major));
    return scale;
}
// Octaves are ignored but spelling is not: B sharp and C sound alike and still differ here, so a
// key counts as holding a note only when it spells it that way.
bool SameClass(const tqref::Pitch& a, const tqref::Pitch& b) { return a.letter == b.letter && a.alter == b.alter; }

// The kinds the tasks word, read from their words.
std::optional<Interval> KindWorded(const QString& text) {
    // Pairs the word looked for in a task with the quality it stands for.
    struct Word {
        const char* word;
        Quality quality;
    };
    static const Word kQualities[] = {{"major", kMajor}, {"minor", kMinor}, {"perfect", kPerfect},
                                      {"augmented", kAugmented}, {"diminished", kDiminished}};
    // Indexed by interval number, hence the two empty entries in front of "second".
    static const char* kNumbers[] = {"", "", "second", "third", "fourth", "fifth", "sixth", "seventh"};
    // The quality and the number must stand side by side, so a lone "minor" elsewhere in the text
    // does not match. Plurals match as they contain the singular: "Write two different minor
    // thirds that are" gives number 3 and kMinor.
    for (const Word& q : kQualities)
        for (int n = 2; n <= 7; ++n)
            if (text.contains(QStringLiteral("%1 %2").arg(q.word, kNumbers[n]))) return Interval{n, q.quality};
    return std::nullopt;
}

// What the answered exercises of one lesson have met, compared with the expected counts when the
// lesson is done. The keys mean something different in each sweep: the lower notes' names in
// lesson 49, key names in 50 and signatures in 51. Lesson 49 stores quality 0 with its kinds, so
// there they count interval numbers alone.
struct Coverage {
    std::set<C> clefs;
    std::set<std::string> keys;
    std::set<std::pair<int, int>> kinds;
    std::set<std::string> ranges;  // lesson 51: each clef's first letters
};

// Each sweep reads the exercise from the drawn symbols, works out the answer from the reference
// theory, enters it with the mouse, grades it and checks the verdicts. It returns whether a near
// miss was really entered, which the test needs to know what score to expect. An early return also
// gives false, and leaves the exercise ungraded.
struct KeyIntervalsSweepTest : tqtest::sweep::IntervalSweepTest {
    // Runs the check of the lesson now open straight from the lesson table, without pressing Stop.
    void Grade() { Lessons()[g.nLesson].check(frm); }

    // What the exercise shown draws, read without answering it: the keys,
    // kinds, clef and first note's place, so that an exercise is answered
    // only where it brings something not yet met.
    std::set<std::string> Draws() {
        std::set<std::string> d;
        const std::optional<C> clef = ClefDrawn(frm.ClefSymbol(1), frm.StaffLines(1));
        // The marker counts as new the first time, so the sweep still runs on such an exercise and
        // reports the missing clef.
        if (!clef) return {"no clef"};
        d.insert(ClefWord(*clef));
        if (g.nLesson == 49) {
            for (int i = 1; i <= 3; ++i) {
                BarReader bar(*clef);
                // Item i has its lower note at index 2i - 1 and its upper at 2i, on staff i + 1:
                // item 2 is notes 3 and 4 on staff 3. The reader is made anew for each item, so
                // nothing read on one staff carries over to the next.
                const tqref::Pitch lower = bar.Read(frm.NoteSymbol(2 * i - 1), frm.StaffLines(i + 1)).pitch;
                const tqref::Pitch upper = bar.Read(frm.NoteSymbol(2 * i), frm.StaffLines(i + 1)).pitch;
                d.insert(tqref::Name(lower.letter, lower.alter));
                d.insert("number " + std::to_string(tqref::IntervalNumber(lower, upper)));
            }
        } else if (g.nLesson == 50) {
            d.insert(tqref::Name(tqref::KeyOf(frm.ChordSymbol(1).KeyScale, frm.ChordSymbol(1).ScaleMode == 1)));
            // Keeps the last two words before " that": "Write two different minor thirds that are
            // found" gives "minor thirds". Singular and plural wordings are different strings, so
            // they count as separate draws.
            d.insert(frm.lblMusic(1).Caption.v().section(" that", 0, 0).section(' ', -2).toStdString());
        } else {
            d.insert("signature " + std::to_string(frm.KeySign(1).KeyNewMajor.v()));
            // Clef and first note go in as one string, so a starting note already met in one clef
            // is still new in another.
            d.insert(std::string(ClefWord(*clef)) + " " +
                     std::to_string(tqref::Steps(BarReader(*clef).Read(frm.NoteSymbol(1), frm.StaffLines(1)).pitch)));
            d.insert(frm.lblMusic(1).Caption.v().toStdString());
        }
        return d;
    }

    // ---- Lesson 49: every key holding each interval, numeral and name.
    bool Sweep49(bool nearMiss, unsigned seed, Coverage& seen, const std::string& where) {
        const std::optional<C> clef = ClefDrawn(frm.ClefSymbol(1), frm.StaffLines(1));
        EXPECT_TRUE(clef) << where;
        if (!clef) return false;
        seen.clefs.insert(*clef);
        // The item to spoil follows from the seed, so a failure can be repeated: seed 7 gives 7 %
        // 3 + 1 = 2.
        const int missed = static_cast<int>(seed % 3) + 1;
        for (int i = 1; i <= 3; ++i) {
            BarReader bar(*clef);
            const tqref::Pitch lower = bar.Read(frm.NoteSymbol(2 * i - 1), frm.StaffLines(i + 1)).pitch;
            const tqref::Pitch upper = bar.Read(frm.NoteSymbol(2 * i), frm.StaffLines(i + 1)).pitch;
            seen.keys.insert(tqref::Name(lower.letter, lower.alter));
            seen.kinds.insert({tqref::IntervalNumber(lower, upper), 0});
            // The keys that hold both notes, each with the lower note's degree in it. For C and E
            // these are C major (I), F major (V), G major (IV), A minor (III), E minor (VI) and F
            // minor (V).
            std::vector<std::pair<tqref::Key, int>> holding;
            // Fifteen signatures in two modes make 30 keys. Keys that sound alike, such as C sharp
            // and D flat major, are tried separately because their spellings differ.
            for (int fifths = -7; fifths <= 7; ++fifths)
                for (bool minor : {false, true}) {
                    const tqref::Key key = tqref::KeyOf(fifths, minor);
                    const std::vector<tqref::Pitch> scale = ScaleOf(key);
                    const bool upperIn = std::any_of(scale.begin(), scale.end(),
                                                     [&](const tqref::Pitch& p) { return SameClass(p, upper); });
                    // A scale has seven different letters, so the lower note matches at most one
                    // degree and a key is listed at most once.
                    for (int d = 1; d <= 7; ++d)
                        if (upperIn && SameClass(scale[static_cast<size_t>(d - 1)], lower)) holding.push_back({key, d});
                }
            EXPECT_FALSE(holding.empty()) << where << " item " << i;
            EXPECT_LE(holding.size(), 10u) << where << " item " << i << ": more keys than rows";
            if (holding.empty() || holding.size() > 10) return false;
            // The names left are all right, only one too few. That is why the fault is expected on
            // the item's two notes and never on a key name.
            if (nearMiss && i == missed) holding.pop_back();
            static const char* const kNumerals[] = {"", "I", "II", "III", "IV", "V", "VI", "VII"};
            for (const auto& [key, degree] : holding) {
                Click(frm.lblMusic(3 + i), 20, 20);
                ClickPaletteButton(P::Roman, kNumerals[degree]);
                NameKey(key, kKeyNameColumn);
            }
        }
        Grade();
        for (int i = 1; i <= 3; ++i)
            for (const Note* n : {&frm.NoteSymbol(2 * i - 1), &frm.NoteSymbol(2 * i)}) {
                SCOPED_TRACE(where + " item " + std::to_string(i));
                ExpectVerdict(*n, nearMiss && i == missed, "Incorrect number of key names.");
            }
        for (int t : InUseIndexes(frm.ChordSymbol, kKeyNameColumn))
            if (frm.ChordSymbol.IsLoaded(t)) ExpectUnmarked(frm.ChordSymbol(t));
        if (nearMiss) {
            SCOPED_TRACE(where);
            // Two of the three items still count, so the score is about 66.67.
            ExpectSpoiltAlone({&frm.NoteSymbol(2 * missed - 1), &frm.NoteSymbol(2 * missed)}, 200.0 / 3, 0.01);
        }
        return nearMiss;
    }

    // ---- Lesson 50: as many different intervals of the kind as asked.
    bool Sweep50(bool nearMiss, unsigned seed, Coverage& seen, const std::string& where) {
        const std::optional<C> clef = ClefDrawn(frm.ClefSymbol(1), frm.StaffLines(1));
        EXPECT_TRUE(clef) << where;
        if (!clef) return false;
        seen.clefs.insert(*clef);
        const QString task = frm.lblMusic(1).Caption.v();
        const std::optional<Interval> kind = KindWorded(task);
        EXPECT_TRUE(kind) << task.toStdString();
        if (!kind) return false;
        // The place in the list plus one is the count. "Write a" also begins "Write an augmented
        // fourth", which therefore counts as 1, while the other wordings part at the number word.
        static const char* kCounts[] = {"Write a", "Write two", "Write three", "Write four", "Write five"};
        int count = 0;
        for (int n = 1; n <= 5; ++n)
            if (task.startsWith(kCounts[n - 1])) count = n;
        if (task.startsWith("Write an ")) count = 1;
        EXPECT_GT(count, 0) << task.toStdString();
        if (count == 0) return false;
        // The return above keeps a count of zero from reaching this remainder. With three segments
        // and seed 7 the second one is spoilt.
        const int missed = static_cast<int>(seed % static_cast<unsigned>(count)) + 1;
        const tqref::Key key = tqref::KeyOf(frm.ChordSymbol(1).KeyScale, frm.ChordSymbol(1).ScaleMode == 1);
        seen.keys.insert(tqref::Name(key));
        seen.kinds.insert({kind->number, kind->quality});
        // The intervals of the kind between two notes of the scale, the
        // lower note first, each pair of letters once.
        const std::vector<tqref::Pitch> scale = ScaleOf(key);
        std::vector<std::pair<tqref::Pitch, tqref::Pitch>> found;
        for (const tqref::Pitch& a : scale) {
            // Gives the upper note's letter and its octave above a. The scale runs from the tonic,
            // so in C major its own D lies below its B; for the third B to D the octave comes from
            // here and only the alteration from the scale's note. Minor thirds in C major come out
            // as D-F, E-G, A-C and B-D.
            const tqref::Pitch b0 = tqref::StepsAbove(a, kind->number - 1);
            for (const tqref::Pitch& b : scale) {
                if (b.letter != b0.letter) continue;
                tqref::Pitch up = b0;
                up.alter = b.alter;
                const std::optional<Interval> i = IntervalOf(a, up);
                if (i && i->number == kind->number && i->quality == kind->quality) found.push_back({a, up});
            }
        }
        EXPECT_GE(found.size(), static_cast<size_t>(count)) << where << ": " << task.toStdString() << tqref::Name(key);
        // The key may hold more intervals than are asked for, and then the first ones found are
        // written. With fewer, the loop below would read past the end of the list.
        if (found.size() < static_cast<size_t>(count)) return false;
        for (int k = 1; k <= count; ++k) {
            auto [lower, upper] = found[static_cast<size_t>(k - 1)];
            // Only the alteration moves, so the number stays and the quality goes wrong: D-F
            // becomes D-F sharp, a major third. A double sharp is lowered instead, as it has no
            // higher sign to take.
            if (nearMiss && k == missed) upper.alter += upper.alter < 2 ? 1 : -1;
            const Staff& staff = frm.StaffLines(k + 1);
            // Step 0 is the bottom line. Seven steps in a row hold every letter, so the search
            // ends by step 5, and a seventh above that reaches step 11 at most, within three leger
            // lines of the staff.
            int step = -1;
            while (tqref::PitchAtStep(*clef, step).letter != lower.letter) ++step;
            // StepY gives a place on the frame, while the press is measured from the top of the
            // staff.
            const int a = WriteOn(frm.StaffLines(k + 1), 500, tqtest::StepY(staff, step) - staff.Top);
            if (a == 0) return false;
            Note& na = frm.NoteSymbol(a);
            // The second press goes to the first note's own control, 75 units up for each step: a
            // third lies 150 above the head, a fifth 300.
            const int b = WriteOn(na, HeadX(na), kHeadY - 75.0 * (kind->number - 1));
            Sign(a, CodeOf(lower.alter));
            Sign(b, CodeOf(upper.alter));
        }
        Grade();
        std::vector<const Control*> spoilt;
        for (int k = 1; k <= count; ++k) {
            SCOPED_TRACE(where + " segment " + std::to_string(k));
            // A note's Tag holds the number of its staff, and segment k is staff k + 1.
            for (int n : NotesInUse())
                if (frm.NoteSymbol(n).Tag.v() == QString::number(k + 1)) {
                    ExpectVerdict(frm.NoteSymbol(n), nearMiss && k == missed, "Incorrect Interval.");
                    if (k == missed) spoilt.push_back(&frm.NoteSymbol(n));
                }
        }
        if (nearMiss) {
            SCOPED_TRACE(where);
            // One segment of the count is lost: four asked leave 75, and a single one leaves 0.
            ExpectSpoiltAlone(spoilt, 100.0 * (count - 1) / count, 0.01);
        }
        return nearMiss;
    }

    // ---- Lesson 51: every pair of the kind in the scale marked.
    std::vector<int> Marks() {
        std::vector<int> r;
        for (int m : InUseIndexes(frm.PhraseMark, kPhraseColumn))
            if (frm.PhraseMark.IsLoaded(m)) r.push_back(m);
        return r;
    }
    // The x where a mark's ends rest on a note. MarkPair expects the right end exactly here, and
    // Sweep51 recognises a mark by its left end, so both depend on this sum matching the program's
    // own placing.
    static double HeadAt(const Note& n) { return n.Left + 15.0 * n.NoteLeft + 150; }
    void MarkPair(int s, int e) {
        if (!ButtonPressed(frm, P::Misc, 7)) ClickPaletteButton(P::Misc, "UpSlur");
        const std::vector<int> before = Marks();
        Note& from = frm.NoteSymbol(s);
        const QPointF head = from.HeadRect().center();
        Click(from, head.x() - from.Left, head.y() - from.Top);
        int m = 0;
        for (int i : Marks())
            if (std::find(before.begin(), before.end(), i) == before.end()) m = i;
        EXPECT_NE(m, 0) << "no phrase mark from note " << s;
        if (m == 0) return;
        Phrase& mark = frm.PhraseMark(m);
        // The mark is held 20 inside its right end and pulled until that end would lie 50 past the
        // head, so the check after the release proves that it snaps back. With the head at 3000
        // and the mark's left at 1000, x is 2030, the end would stand at 3050, and 3000 is
        // expected.
        const double x = HeadAt(frm.NoteSymbol(e)) + 50 - mark.Left - 20;
        Press(mark, mark.Width - 20, 20);
        MoveTo(mark, x, 20);
        Release(mark, x, 20);
        EXPECT_EQ(mark.Left + mark.Width, HeadAt(frm.NoteSymbol(e)));
    }
    bool Sweep51(bool nearMiss, unsigned seed, Coverage& seen, const std::string& where) {
        const std::optional<C> clef = ClefDrawn(frm.ClefSymbol(1), frm.StaffLines(1));
        EXPECT_TRUE(clef) << where;
        if (!clef) return false;
        seen.clefs.insert(*clef);
        const std::optional<Interval> kind = KindWorded(frm.lblMusic(1).Caption.v());
        EXPECT_TRUE(kind) << frm.lblMusic(1).Caption.v().toStdString();
        if (!kind) return false;
        seen.kinds.insert({kind->number, kind->quality});
        const int fifths = frm.KeySign(1).KeyNewMajor;
        seen.keys.insert(std::to_string(fifths));
        // One reader takes the eight notes in order and knows the signature, so notes without a
        // sign of their own are read as the key alters them.
        BarReader bar(*clef, fifths);
        // Nine places, so that the index equals the note's number; place 0 stays empty.
        std::vector<tqref::Pitch> notes(9);
        for (int k = 1; k <= 8; ++k) {
            const Heard h = bar.Read(frm.NoteSymbol(k), frm.StaffLines(1));
            notes[static_cast<size_t>(k)] = h.pitch;
            // Within three leger lines of the staff, where a staff is read.
            EXPECT_TRUE(h.step >= -6 && h.step <= 14) << where << " note " << k << " on step " << h.step;
        }
        seen.ranges.insert(std::string(ClefWord(*clef)) + " " + tqref::kLetters[notes[1].letter]);
        std::vector<int> pairs, others;
        // Two notes of a scale n steps apart form an interval of number n + 1, so the start alone
        // names a pair. For minor thirds in C major from C to C, pairs holds 2, 3 and 6 and others
        // 1, 4 and 5; B has no partner within the eight notes.
        for (int s = 1; s + kind->number - 1 <= 8; ++s) {
            const std::optional<Interval> i = IntervalOf(notes[static_cast<size_t>(s)], notes[static_cast<size_t>(s + kind->number - 1)]);
            EXPECT_EQ(tqref::IntervalNumber(notes[static_cast<size_t>(s)], notes[static_cast<size_t>(s + kind->number - 1)]),
                      kind->number) << where;
            (i && i->quality == kind->quality ? pairs : others).push_back(s);
        }
        EXPECT_FALSE(pairs.empty()) << where;
        // Also keeps the remainder by pairs.size() below from dividing by zero.
        if (pairs.empty()) return false;
        // The near miss marks another pair of the span in place of one.
        const int skipped = nearMiss && !others.empty() ? pairs[seed % pairs.size()] : 0;
        // Starts count from 1, so a skipped of 0 leaves out no pair. It stays 0 when no wrong pair
        // exists to mark, and the exercise is then answered in full even if a near miss was asked
        // for.
        for (int s : pairs)
            if (s != skipped) MarkPair(s, s + kind->number - 1);
        if (skipped) MarkPair(others[0], others[0] + kind->number - 1);
        Grade();
        for (int s = 1; s <= 8; ++s) {
            SCOPED_TRACE(where + " note " + std::to_string(s));
            // Only the first note of the skipped pair turns red; its second note and the notes
            // under the wrong mark stay as they are.
            ExpectVerdict(frm.NoteSymbol(s), s == skipped, "Incorrect Interval.");
        }
        // The mark over the other pair alone is red, with the skipped pair's
        // first note.
        std::vector<const Control*> spoilt;
        for (int m : Marks()) {
            const bool wrong = skipped && frm.PhraseMark(m).Left == HeadAt(frm.NoteSymbol(others[0]));
            ExpectVerdict(frm.PhraseMark(m), wrong, "Incorrect Interval.");
            if (wrong) spoilt.push_back(&frm.PhraseMark(m));
        }
        if (skipped) {
            SCOPED_TRACE(where);
            spoilt.push_back(&frm.NoteSymbol(skipped));
            // The score is measured against the right pairs alone, and the wrong mark costs
            // nothing beyond the pair it replaces: with three pairs, 66.67.
            const double expected = static_cast<double>(pairs.size());
            ExpectSpoiltAlone(spoilt, 100.0 * (expected - 1) / expected, 1e-6);
        }
        return skipped != 0;
    }
};

TEST_F(KeyIntervalsSweepTest, EveryClefKeyAndKindGradesRightAndANearMissWrong) {
    // The last three counts are what Coverage must reach exactly. They hold only if the tries draw
    // enough variety, so changing a generator or the seeds can call for more tries.
    struct SweepCase {
        int lesson;
        int tries;  // exercises drawn per counter; those that bring nothing new are not answered
        size_t keys, kinds, ranges;
        bool (KeyIntervalsSweepTest::*sweep)(bool, unsigned, Coverage&, const std::string&);
    };
    // Lesson 50 meets 30 keys, 15 signatures in both modes, where 51 counts the 15 signatures
    // only. Its 28 ranges are seven letters in four clefs; the other two lessons record none.
    const SweepCase cases[] = {
        {49, 12, 15, 7, 0, &KeyIntervalsSweepTest::Sweep49},
        {50, 40, 30, 16, 0, &KeyIntervalsSweepTest::Sweep50},
        // 51: the scale from each letter, F to G, in each clef.
        {51, 40, 15, 4, 28, &KeyIntervalsSweepTest::Sweep51},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.lesson);
        Open(c.lesson, Mode::Practice);
        Coverage seen;
        std::set<std::string> drawn;
        // Runs on through the five counters, also past exercises left unanswered, so no two tries
        // of a lesson share a seed. The next lesson starts again at 1.
        unsigned seed = 1;
        for (int counter = 1; counter <= 5; ++counter) {
            int answered = 0;
            for (int t = 0; t < c.tries; ++t, ++seed) {
                // Goes through 2, 3, 1 as the seed rises. This and the random seed are set before
                // Generate, so the seed named in a failure message is enough to draw the same
                // exercise again.
                g.nIntervalTerm = static_cast<int>(seed % 3) + 1;
                tq::Randomize(seed);
                Generate(counter);
                const std::set<std::string> draws = Draws();
                const bool novel = std::any_of(draws.begin(), draws.end(),
                                               [&drawn](const std::string& d) { return drawn.count(d) == 0; });
                // The first exercise of a counter is answered even when it brings nothing new, so
                // no counter goes untested.
                if (answered > 0 && !novel) continue;
                drawn.insert(draws.begin(), draws.end());
                // Every other exercise answered holds a near miss.
                const bool nearMiss = answered++ % 2 == 1;
                const std::string where = "lesson " + std::to_string(c.lesson) + " exercise " +
                                          std::to_string(counter) + " seed " + std::to_string(seed);
                const bool missed = (this->*c.sweep)(nearMiss, seed, seen, where);
                // Failed EXPECT checks let the sweep go on; only a fatal failure ends it here.
                if (HasFatalFailure()) return;
                tqtest::FlushDeletes();
                // Goes by what the sweep reports, not by nearMiss, since lesson 51 may have had no
                // wrong pair to mark. The margin of 0.1 absorbs rounding in the score, while one
                // lost item costs far more.
                if (missed)
                    EXPECT_LT(frm.ExerciseScore, 99.9) << where;
                else
                    EXPECT_GT(frm.ExerciseScore, 99.9) << where;
            }
        }
        // Checked once the lesson's five counters are through, as no single exercise can show that
        // everything was met.
        EXPECT_EQ(seen.ranges.size(), c.ranges);
        EXPECT_EQ(seen.clefs, kFourClefs);
        EXPECT_EQ(seen.keys.size(), c.keys);
        EXPECT_EQ(seen.kinds.size(), c.kinds);
    }
    tqtest::FlushDeletes();
}

}  // namespace
}  // namespace key_intervals_sweep_test
