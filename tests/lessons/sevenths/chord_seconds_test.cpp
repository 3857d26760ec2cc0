// A chord of whole notes that holds a second, as the student writes it in
// the lessons that lay their chords out alike (73, 75; 76 writes on a given
// lowest note the same way): whole notes have no stem, so the second's lower head stands on
// the left and the upper one beside it on the right, as beside a stem up,
// low on the staff or high; and a press on either head still finds its
// note.
#include <QPointF>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/values.h"
#include "lessons/sevenths/seventh_writer.h"
#include "symbols/note.h"

namespace tqtest {
namespace chord_seconds_test {

namespace {

using namespace tq;

class WholeChordSeconds : public SeventhLessonTest, public testing::WithParamInterface<int> {};

TEST_P(WholeChordSeconds, TheLowerHeadOfASecondStandsLeft) {
    const int lesson = GetParam();
    int seconds = 0;
    // Every position of G7, low on the staff (where stems would point up)
    // and from the middle line up (where they would point down).
    for (bool high : {false, true}) {
        Open(lesson, Mode::Practice, 20261212u);
        for (int inversion = 0; inversion < 4; ++inversion) {
            std::vector<ChordNote> chord = Dom7th(0, false, inversion, std::nullopt);
            const int up = high ? 7 * ((4 - chord.front().step + 6) / 7) : 0;
            for (ChordNote& n : chord) n.step += up;
            const std::vector<int> notes = WriteChord(2 + inversion, chord);
            ASSERT_EQ(notes.size(), chord.size());
            for (size_t a = 0; a < notes.size(); ++a)
                for (size_t b = 0; b < notes.size(); ++b) {
                    if (chord[b].step != chord[a].step + 1) continue;
                    const Note& low = frm.NoteSymbol(notes[a]);
                    const Note& high = frm.NoteSymbol(notes[b]);
                    ++seconds;
                    const std::string where = "inversion " + std::to_string(inversion) + ", steps " +
                                              std::to_string(chord[a].step) + " and " + std::to_string(chord[b].step);
                    EXPECT_LT(low.HeadRect().center().x(), high.HeadRect().center().x()) << where;
                    EXPECT_LE(low.HeadRect().right(), high.HeadRect().left() + 15) << where << ": heads overlap";
                    // A press on each head is its note's: the accidental
                    // tool pressed there writes onto that note.
                    WriteAccidental(notes[a], accSharp);
                    WriteAccidental(notes[b], accNatural);
                    EXPECT_EQ(low.AccidentalName, accSharp) << where;
                    EXPECT_EQ(high.AccidentalName, accNatural) << where;
                }
        }
    }
    EXPECT_GE(seconds, 6);
}

INSTANTIATE_TEST_SUITE_P(Lessons, WholeChordSeconds, testing::Values(73, 75),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

}  // namespace

}  // namespace chord_seconds_test
}  // namespace tqtest
