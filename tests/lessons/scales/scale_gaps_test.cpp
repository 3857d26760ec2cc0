// The written scales with a note taken out and put back, as the student does
// it with the Eraser and a press: the erased note leaves its place empty, the
// preview over that place shows the note there, and the press puts it there;
// the row keeps one note a place and is graded as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/scales/scale_answers.h"

namespace scale_gaps_test {

using namespace tq;

namespace {

const char* const kValueKeys[] = {"Whole", "Half", "Quarter", "Eighth", "Sixteenth", "ThirtySecondth"};

struct ScaleGapsTest : tqtest::ScaleLessonTest {
    // The notes of staff `item`, left to right.
    std::vector<Note*> Row(int item) {
        std::vector<Note*> row = OnStaff(frm.NoteSymbol, kNoteColumn, QString::number(item));
        std::sort(row.begin(), row.end(), [](const Note* a, const Note* b) { return a->Left < b->Left; });
        return row;
    }

    void AnswerItem(int item) {
        if (g.nLesson == 36)
            WriteHarmonicItem(item);
        else
            AnswerUpAndDownItem(item, NamedClef(), SignatureAsked());
    }

    // What a note was, to be written again.
    struct Written {
        double left;
        int end;
        QPointF head;  // in the frame
        int sign;
        int value;
    };
    static Written WrittenOf(const Note& n) {
        return {n.Left, n.RhythmicOffset, n.HeadRect().center(), n.AccidentalName, n.Note};
    }

    // The note pressed where it stood: the pointer rests on its head's place
    // first, then presses there, and the sign is pressed onto it (a row
    // spaced by its signs then makes the sign's room, as it did before).
    // Returns the new note; null when the press added none.
    Note* PressBack(int item, const Written& w) {
        const int added = PressNoteAt(item, w.head, kValueKeys[w.value], w.sign);
        return added ? &frm.NoteSymbol(added) : nullptr;
    }

    // One note a place: no two notes of the row share a Left or a place.
    void ExpectOneNoteAPlace(int item) {
        std::set<double> lefts;
        std::set<int> places;
        for (const Note* n : Row(item)) {
            EXPECT_TRUE(lefts.insert(n->Left).second) << "two notes at " << n->Left.v();
            EXPECT_TRUE(places.insert(n->RhythmicOffset / n->noteValue()).second)
                << "two notes end at " << n->RhythmicOffset.v();
        }
    }
};

}  // namespace

// One lesson's rounds: each set of places (1 = the first) erased together,
// then written again from the last to the first.
struct GapCase {
    int lesson, counter;
    bool bySigns;  // the row is spaced by its signs
    std::vector<std::vector<int>> rounds;
};
void PrintTo(const GapCase& c, std::ostream* os) { *os << "lesson " << c.lesson; }

struct ScaleGapRounds : ScaleGapsTest, testing::WithParamInterface<GapCase> {};

// The first, a middle and the last note, each twice in a row, then two
// notes at once; every row filled again scores 100%. The other notes keep
// their places throughout and stand where they stood once the row is full
// again, and so do the slurs and labels already written on them, as the
// grading shows.
TEST_P(ScaleGapRounds, ANoteErasedFromAWrittenScaleGoesBackIntoItsGap) {
    const GapCase& c = GetParam();
    Open(c.lesson, Mode::Practice);
    Generate(c.counter);
    for (int i = 1; i <= 3; ++i) AnswerItem(i);
    const size_t places = c.lesson == 36 ? 25 : 15;
    const int item = 1;
    ASSERT_EQ(Row(item).size(), places);
    for (const std::vector<int>& round : c.rounds) {
        SCOPED_TRACE(testing::Message() << "erased " << testing::PrintToString(round));
        std::vector<Note*> row = Row(item);
        std::vector<double> lefts;
        std::vector<int> ends;
        for (const Note* n : row) {
            lefts.push_back(n->Left);
            ends.push_back(n->RhythmicOffset);
        }
        std::vector<Written> erased;
        for (int p : round) erased.push_back(WrittenOf(*row[static_cast<size_t>(p - 1)]));
        for (int p : round) EraseNote(*row[static_cast<size_t>(p - 1)]);
        // The others keep their places: the gap stays open. Where the signs
        // space the row, the room the erased note's sign took may go.
        std::vector<int> keptEnds, nowEnds;
        std::vector<double> kept, now;
        for (size_t k = 0; k < row.size(); ++k)
            if (std::find(round.begin(), round.end(), static_cast<int>(k + 1)) == round.end()) kept.push_back(lefts[k]);
        for (int end : ends)
            if (std::none_of(erased.begin(), erased.end(), [&](const Written& w) { return w.end == end; }))
                keptEnds.push_back(end);
        for (const Note* n : Row(item)) {
            now.push_back(n->Left);
            nowEnds.push_back(n->RhythmicOffset);
        }
        EXPECT_EQ(nowEnds, keptEnds) << "the notes after the erased one keep their places";
        if (!c.bySigns) {
            EXPECT_EQ(now, kept) << "and stand where they stood";
        }
        for (auto w = erased.rbegin(); w != erased.rend(); ++w) {
            const Note* n = PressBack(item, *w);
            ASSERT_NE(n, nullptr) << "the press added a note";
            EXPECT_EQ(n->RhythmicOffset, w->end) << "into the gap, numbered by its place";
            ExpectOneNoteAPlace(item);
        }
        now.clear();
        for (const Note* n : Row(item)) now.push_back(n->Left);
        EXPECT_EQ(now, lefts) << "every note back where it stood";
    }
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int n : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(n));
    for (int s : InUseIndexes(frm.PhraseMark, kPhraseColumn)) ExpectUnmarked(frm.PhraseMark(s));
}

// Evenly spaced with slurs (19) and with labels (24), spaced by its signs
// with slurs (29), and the chromatic row with its bar line after the 13th
// place (36).
INSTANTIATE_TEST_SUITE_P(WrittenScales, ScaleGapRounds,
                         testing::Values(GapCase{19, 2, false, {{1}, {1}, {5}, {5}, {15}, {15}, {5, 10}}},
                                         GapCase{24, 3, false, {{1}, {1}, {5}, {5}, {15}, {15}, {5, 10}}},
                                         GapCase{29, 2, true, {{1}, {1}, {5}, {5}, {15}, {15}, {5, 6}}},
                                         GapCase{36, 2, true, {{1}, {1}, {14}, {14}, {25}, {25}, {13, 14}}}),
                         [](const testing::TestParamInfo<GapCase>& info) {
                             return "Lesson" + std::to_string(info.param.lesson);
                         });

// A row not yet full with a gap in it: a press past its last note adds the
// next note after it, never on it, and the preview shows it there; the gap
// still takes its own note.
TEST_F(ScaleGapsTest, APressPastTheLastNoteAddsAfterItWhileAGapIsOpen) {
    for (int lesson : {24, 29, 36}) {
        SCOPED_TRACE(testing::Message() << "lesson " << lesson);
        Open(lesson, Mode::Practice);
        Generate(2);
        const int item = 1;
        for (int step : {0, 1, 2, 3, 4, 5, 6, 7}) WriteNote(item, step, "Whole");
        std::vector<Note*> row = Row(item);
        ASSERT_EQ(row.size(), 8u);
        const double step = row[7]->Left - row[6]->Left;
        const Written fifth = WrittenOf(*row[4]);
        const double lastLeft = row[7]->Left;
        EraseNote(*row[4]);

        // Past the eighth note, a step on: the ninth place.
        Tool(PaletteId::Notes, "Whole");
        const QPointF past = row[7]->HeadRect().center() + QPointF(step, -150);
        HoverAt(past.x(), past.y());
        ASSERT_TRUE(frm.NotePreview->isVisibleTo(frm.fraLesson0));
        const double shown = frm.NotePreview->Left;
        EXPECT_GT(shown, lastLeft);
        const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        ClickAt(past.x(), past.y());
        const int ninth = tqtest::NewIndexIn(before, InUseIndexes(frm.NoteSymbol, kNoteColumn));
        ASSERT_GT(ninth, 0);
        EXPECT_EQ(frm.NoteSymbol(ninth).Left, shown);
        EXPECT_EQ(frm.NoteSymbol(ninth).RhythmicOffset, 9 * 8192);
        EXPECT_EQ(row[7]->Left, lastLeft);
        ExpectOneNoteAPlace(item);

        const Note* back = PressBack(item, fifth);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Left, fifth.left);
        EXPECT_EQ(back->RhythmicOffset, 5 * 8192);
        ExpectOneNoteAPlace(item);
        EXPECT_EQ(Row(item).size(), 9u);
    }
}

}  // namespace scale_gaps_test
