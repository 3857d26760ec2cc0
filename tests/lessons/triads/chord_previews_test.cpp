// The preview over a written chord shows exactly what the press does: with
// the Eraser, the note it takes grey and the notes that stay in their own
// colours where they will stand; on a note with a sign, the sign alone grey
// where the press takes only the sign; with a sign tool, the other notes of
// the chord as they stand. Read off pictures of the frame: before the
// hover, with the preview shown, and after the press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/values.h"
#include "lessons/triads/triad_writer.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"
#include "support/preview_ink.h"
#include "symbols/note.h"

namespace chord_previews_test {

using namespace tq;
using tqtest::DrawnRegion;
using tqtest::FrameRegion;
using tqtest::HowInkShows;

namespace {

// Where the pointer rests when no preview is to show: the frame's corner.
constexpr double kAway = 30;

struct ChordPreviews : tqtest::TriadLessonTest {
    struct NoteState {
        int index;
        bool loaded;
        int sign;
        QRectF head;
        std::vector<QRectF> signs;
    };
    NoteState StateOf(int i) {
        if (!frm.NoteSymbol.IsLoaded(i)) return {i, false, 0, {}, {}};
        const Note& n = frm.NoteSymbol(i);
        return {i, true, n.AccidentalName, n.HeadRect(), n.AccidentalRects()};
    }
    // The frame's pixels round the notes, padded.
    QRect Around(const std::vector<int>& notes) {
        QRectF all;
        for (int i : notes) all = all.united(frm.NoteSymbol(i).InkRect());
        return QRectF(all.topLeft() / 15.0, all.bottomRight() / 15.0).toAlignedRect().adjusted(-20, -20, 20, 20);
    }
    // The point of a sign's ink nearest its middle, in frame twips.
    QPointF SignInk(int i) {
        const QRectF sign = frm.NoteSymbol(i).AccidentalRects().front();
        HoverAt(kAway, kAway);
        const QRect px = QRectF(sign.topLeft() / 15.0, sign.bottomRight() / 15.0).toAlignedRect();
        const FrameRegion drawn = DrawnRegion(frm, px);
        const QPointF middle = sign.center() / 15.0;
        QPointF best = middle;
        double nearest = 1e9;
        for (int y = 0; y < drawn.picture.height(); ++y)
            for (int x = 0; x < drawn.picture.width(); ++x) {
                const QPointF at = QPointF(drawn.origin + QPoint(x, y)) + QPointF(0.5, 0.5);
                const double d = QLineF(at, middle).length();
                if (qGray(drawn.picture.pixel(x, y)) < 80 && d < nearest) {
                    nearest = d;
                    best = at;
                }
            }
        return best * 15.0;
    }

    // Hovers at `at` (frame twips), then presses there, and checks the
    // preview against what the press did to `notes`: a note taken showed
    // grey, its sign too; a note that stays showed in its own colours where
    // it stands after the press, except `target` (the note a sign tool
    // writes on, shown grey as it will stand); a sign taken from a note
    // that stays showed grey, a sign that stays in its own colours.
    void PressAndCompare(const std::vector<int>& notes, const QPointF& at, int target = 0) {
        const QRect region = Around(notes);
        HoverAt(kAway, kAway);
        const FrameRegion before = DrawnRegion(frm, region);
        std::vector<NoteState> was;
        for (int i : notes) was.push_back(StateOf(i));
        HoverAt(at.x(), at.y());
        const FrameRegion previewed = DrawnRegion(frm, region);
        ClickAt(at.x(), at.y());
        HoverAt(kAway, kAway);
        const FrameRegion after = DrawnRegion(frm, region);
        for (const NoteState& w : was) {
            const NoteState now = StateOf(w.index);
            const std::string which = "NoteSymbol(" + std::to_string(w.index) + ")";
            if (!now.loaded) {
                const tqtest::InkShown head = HowInkShows(before, previewed, w.head, &after);
                EXPECT_TRUE(head.Grey()) << which << " was taken; its head showed " << head.Describe();
                continue;
            }
            if (w.index != target) {
                const tqtest::InkShown head = HowInkShows(after, previewed, now.head);
                EXPECT_TRUE(head.Standing()) << which << " stays; its head showed " << head.Describe();
            }
            if (w.sign != 0 && now.sign == 0) {
                const tqtest::InkShown sign = HowInkShows(before, previewed, w.signs.front(), &after);
                EXPECT_TRUE(sign.Grey()) << which << "'s sign was taken; it showed " << sign.Describe();
            } else if (w.sign != 0 && now.sign == w.sign && w.index != target) {
                const tqtest::InkShown sign = HowInkShows(after, previewed, now.signs.front());
                EXPECT_TRUE(sign.Standing()) << which << "'s sign stays; it showed " << sign.Describe();
            }
        }
    }
    QPointF Head(int i) { return frm.NoteSymbol(i).HeadRect().center(); }
    void OpenTreble(int lesson) {
        OpenUntil(lesson, Mode::Practice, [&] { return frm.ClefSymbol(1).Clef == clefTreble; });
    }
};

}  // namespace

// The Eraser on each note of a whole-note chord, written afresh each time:
// only the note pressed shows grey, and only it goes. B3-E4-G4 and F4-A4-D5
// in 56, C4-E4-G4 in 66; the Eraser on G4 greyed E4 too, on E4 greyed B3,
// and on F4 greyed the whole chord.
TEST_F(ChordPreviews, TheEraserInAChordShowsOnlyTheNoteItTakes) {
    struct Case {
        int lesson;
        std::vector<tqtest::ChordNote> chord;  // letters and steps over E4
    };
    const Case cases[] = {
        {56, {{7, -3}, {3, 0}, {5, 2}}},  // B3 E4 G4
        {56, {{4, 1}, {6, 3}, {2, 6}}},   // F4 A4 D5
        {66, {{1, -2}, {3, 0}, {5, 2}}},  // C4 E4 G4
    };
    for (const Case& c : cases)
        for (size_t pressed = 0; pressed < c.chord.size(); ++pressed) {
            SCOPED_TRACE(testing::Message() << "lesson " << c.lesson << ", a chord from step " << c.chord[0].step
                                            << ", the Eraser on its note " << pressed);
            OpenTreble(c.lesson);
            const std::vector<int> notes = WriteChord(2, c.chord);
            ASSERT_EQ(notes.size(), 3u);
            ClickPaletteButton(PaletteId::Notes, "Eraser");
            PressAndCompare(notes, Head(notes[pressed]));
            EXPECT_FALSE(frm.NoteSymbol.IsLoaded(notes[pressed]));
        }
}

// The Eraser on a note with a sign, on the sign's ink or on the head, takes
// the sign alone, and its preview greys the sign alone; the next press
// takes the note. 58's Accidentals Eraser only ever takes signs. The head
// showed grey and the sign bare.
TEST_F(ChordPreviews, TheEraserOnANoteWithASignShowsTheSignGoing) {
    struct Case {
        int lesson;
        PaletteId palette;
        const char* eraser;
        bool onTheSign;
    };
    const Case cases[] = {{56, PaletteId::Notes, "Eraser", false},
                          {56, PaletteId::Notes, "Eraser", true},
                          {60, PaletteId::Notes, "Eraser", true},
                          {58, PaletteId::Accidentals, "Erase", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lesson " << c.lesson << ", the " << c.eraser << " on the "
                                        << (c.onTheSign ? "sign" : "head"));
        std::vector<int> notes;
        if (c.lesson == 58) {
            // Given chords: the sign goes on a given note.
            Open(58, Mode::Practice);
            notes = InUseNotes();
            ASSERT_FALSE(notes.empty());
            notes.resize(1);
            WriteAccidental(notes[0], accSharp);
        } else {
            OpenTreble(c.lesson);
            notes = WriteChord(2, {{5, 2, accSharp}});  // G#4
        }
        ASSERT_EQ(frm.NoteSymbol(notes[0]).AccidentalName, accSharp);
        ClickPaletteButton(c.palette, c.eraser);
        PressAndCompare(notes, c.onTheSign ? SignInk(notes[0]) : Head(notes[0]));
        ASSERT_TRUE(frm.NoteSymbol.IsLoaded(notes[0])) << "the first press takes the sign alone";
        EXPECT_EQ(frm.NoteSymbol(notes[0]).AccidentalName, 0);
        if (c.lesson == 58) continue;
        PressAndCompare(notes, Head(notes[0]));
        EXPECT_FALSE(frm.NoteSymbol.IsLoaded(notes[0])) << "the second takes the note";
    }
}

// A sign pressed on one note of a chord: the other notes, with their
// signs, show as they stand. 61: Sharp on C4 greyed the F#3 below it.
TEST_F(ChordPreviews, ASignOnAChordNoteLeavesTheOtherNotesAsTheyStand) {
    Open(61, Mode::Practice);
    // On the bass staff of the first item, steps over G2: F#3 and C4 (the
    // fixture names letters as the treble clef reads the steps).
    const std::vector<int> notes = WriteChord(9, {{2, 6, accSharp}, {6, 10}});
    ASSERT_EQ(notes.size(), 2u);
    ClickPaletteButton(PaletteId::Accidentals, "Sharp");
    PressAndCompare(notes, Head(notes[1]), notes[1]);
    EXPECT_EQ(frm.NoteSymbol(notes[1]).AccidentalName, accSharp);
    EXPECT_EQ(frm.NoteSymbol(notes[0]).AccidentalName, accSharp);
}

}  // namespace chord_previews_test
