// Lesson 18: the Tonic and Dominant labels and the semitone slurs go where
// the student presses. A note's control reaches far above and below its
// head, over the label row of the staff above and over the slurs beside it.
#include <QPainterPath>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/scales/scale_answers.h"
#include "platform/twips.h"

namespace tqtest {
namespace scale_marks_press_test {

using namespace tq;

namespace {

using P = PaletteId;

constexpr double kPixel = kTwipsPerPixel;

struct ScaleMarksPress : ScaleLessonTest {
    std::vector<int> InUseOn(const ControlArrayBase& arr, int column, int staff) {
        std::vector<int> r;
        for (int i : InUseIndexes(arr, column))
            if (arr.IsLoaded(i) && arr.Element(i).Tag.v() == QString::number(staff)) r.push_back(i);
        return r;
    }
};

}  // namespace

// With I or V in force, a press in the label row under a note labels that
// note on the staff the press is nearest: where no note's control reaches
// (it used to add nothing) and where a high note of the staff below reaches
// up into the row (it used to label that note, under the next staff).
TEST_F(ScaleMarksPress, LabelGoesUnderTheNoteOfTheNearestStaff) {
    struct Case {
        int upperStep;  // the note labelled, on staff 1
        int lowerStep;  // the note in the same column on staff 2
        double down;    // the press, from the label's top
        const char* numeral;
    };
    const Case cases[] = {
        {8, 0, 2 * kPixel, "I"},   // nothing reaches the row
        {8, 8, 4 * kPixel, "V"},   // staff 2's note reaches up into it
        {8, 10, 2 * kPixel, "I"},  // higher still
        {4, 10, 12 * kPixel, "V"},
        {0, 10, 2 * kPixel, "I"},  // the labelled note's own control reaches down too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "notes " << c.upperStep << " over " << c.lowerStep << ", "
                                        << c.down / kPixel << " px down");
        Open(18, Mode::Practice);
        const int upper = WriteNote(1, c.upperStep, "Quarter");
        const int lower = WriteNote(2, c.lowerStep, "Quarter");
        ASSERT_TRUE(upper && lower);
        const Note& note = frm.NoteSymbol(upper);
        ASSERT_EQ(note.Left, frm.NoteSymbol(lower).Left) << "one column";
        const MusicKey& model = frm.ChordRoman(0);
        const double x = note.Left + 140 + model.Width / 2, y = model.Top + c.down;

        Tool(P::Roman, c.numeral);
        ClickAt(x, y);
        EXPECT_TRUE(InUseOn(frm.ChordRoman, kRomanColumn, 2).empty()) << "nothing under the staff below";
        const std::vector<int> labels = InUseOn(frm.ChordRoman, kRomanColumn, 1);
        ASSERT_EQ(labels.size(), 1u);
        const MusicKey& label = frm.ChordRoman(labels[0]);
        EXPECT_EQ(label.Left, note.Left + 140) << "under the note pressed under";
        EXPECT_EQ(label.Top, model.Top);
        EXPECT_EQ(label.RomanNumber, QString(c.numeral) == "I" ? 1 : 5);
    }
}

// The Eraser pressed on a slur where a stem-down note written after it lies
// over it, off that note's ink, erases the slur and leaves the note.
TEST_F(ScaleMarksPress, EraserTakesTheSlurDrawnUnderThePointer) {
    Open(18, Mode::Practice);
    const int first = WriteNote(1, 9, "Quarter");
    WriteSlur(first);
    const int next = WriteNote(1, 8, "Quarter");
    ASSERT_TRUE(first && next);
    const Note& over = frm.NoteSymbol(next);
    ASSERT_EQ(over.StemDirection, 0) << "stem down";
    const std::vector<int> slurs = InUseOn(frm.PhraseMark, kPhraseColumn, 1);
    ASSERT_EQ(slurs.size(), 1u);
    const Phrase& slur = frm.PhraseMark(slurs[0]);

    // A pixel of the slur's ink inside the note's control, two pixels clear
    // of the note's own ink.
    const QPainterPath ink = slur.Ink();
    const QRectF box(over.Left, over.Top, over.Width, over.Height);
    const QRectF noteInk = over.InkRect().adjusted(-3 * kPixel, -3 * kPixel, 3 * kPixel, 3 * kPixel);
    QPointF aim;
    bool found = false;
    for (double y = slur.Top + kPixel / 2; !found && y < slur.Top + slur.Height; y += kPixel)
        for (double x = slur.Left + kPixel / 2; !found && x < slur.Left + slur.Width; x += kPixel) {
            const QPointF p(x, y);
            if (box.contains(p) && !noteInk.contains(p) && ink.contains(p)) {
                aim = p;
                found = true;
            }
        }
    ASSERT_TRUE(found) << "the slur runs under the note's control";

    Tool(P::Notes, "Eraser");
    ASSERT_EQ(ClickAt(aim.x(), aim.y()), &over) << "the note's control is in front of the slur";
    EXPECT_TRUE(InUseOn(frm.PhraseMark, kPhraseColumn, 1).empty()) << "the slur is erased";
    EXPECT_TRUE(frm.NoteSymbol.IsLoaded(next) && g.SymbolInUse(next, kNoteColumn)) << "the note stays";
}

}  // namespace scale_marks_press_test
}  // namespace tqtest
