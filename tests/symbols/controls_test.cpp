// The members of the symbol controls: derived values, copies made when an
// element is loaded from its template, bar-line segments and beam items, and
// the mouse events the canvas receives.
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

#include "common/colors.h"
#include "platform/control_array.h"
#include "support/fakes.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/beam_music.h"
#include "symbols/clef.h"
#include "symbols/glyphs.h"
#include "symbols/metre.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/phrase.h"
#include "symbols/staff.h"

namespace controls_test {

namespace {

using namespace tq;

// Each step of the code halves the 8192 ticks of code 0, and each dot adds half of what was added
// before it: code 2 with two dots is 2048 + 1024 + 512 = 3584.
TEST(NoteTest, NoteValueCountsTicksWithDots) {
    struct Case { int code, dots, ticks; };
    const Case cases[] = {{0, 0, 8192}, {1, 0, 4096}, {2, 0, 2048}, {2, 1, 3072}, {2, 2, 3584},
                          {3, 1, 1536}, {1, 3, 7680}, {5, 0, 256},  {6, 0, 128},  {7, 1, 96}};
    tq::Note n;
    for (const Case& c : cases) {
        n.Note = c.code;
        n.DotsNumberOf = c.dots;
        EXPECT_EQ(n.noteValue(), c.ticks) << "code " << c.code << " dots " << c.dots;
    }
}

// The stem stands at Left plus 15 twips for each unit of NoteLeft plus an offset by direction: 170
// for -1, 20 for 0. With NoteLeft 17 and direction -1 that is 1000 + 255 + 170 = 1425.
TEST(NoteTest, StemPositionIsWholeTwipsAndMovesWithLeft) {
    tq::Note n;
    n.NoteLeft = 17;
    n.Left = 1000;
    n.StemDirection = -1;
    EXPECT_EQ(n.StemPosition(), 1000 + 255 + 170);
    n.StemDirection = 0;
    EXPECT_EQ(n.StemPosition(), 1000 + 255 + 20);
    n.MirroredNoteHead = true;  // the head moves, the stem stays
    EXPECT_EQ(n.StemPosition(), 1000 + 255 + 20);
    // A fractional Left still gives whole twips, and a move of d moves the
    // stem by exactly d (the beams rely on it).
    n.StemDirection = -1;
    // The odd step of 37 catches rounding to even: 1000.5 would become 1000 and 1037.5 would
    // become 1038, a move of 38. The first value covers a negative Left.
    for (double left : {-4627.2, 1000.4, 1000.5, 1000.6}) {
        n.Left = left;
        const int before = n.StemPosition();
        n.Left = left + 37;
        EXPECT_EQ(n.StemPosition(), before + 37) << left;
    }
    n.Left = 1000;
    n.NoteLeft = 40;
    EXPECT_EQ(n.StemPosition(), 1000 + 600 + 170);
}

// Pulses is a one-based code for the upper figure, not the figure itself: 4 stands for 6, and 6
// for 12. The lower figure is two to the power of noteValue, so code 3 gives 8.
TEST(MetreTest, FiguresOfEveryMetreKind) {
    Metre m;
    const int upper[] = {2, 3, 4, 6, 9, 12};
    for (int pulses = 1; pulses <= 6; ++pulses) {
        m.Pulses = pulses;
        EXPECT_EQ(m.UpperFigure(), upper[pulses - 1]);
    }
    const int lower[] = {1, 2, 4, 8, 16, 32};
    for (int code = 0; code <= 5; ++code) {
        m.noteValue = code;
        EXPECT_EQ(m.LowerFigure(), lower[code]);
    }
}

TEST(BarLineTest, SegmentsAreAddedAndRemovedOneBased) {
    BarLine b;
    b.Add(45);
    b.Add(135.4);
    b.Add(225);
    ASSERT_EQ(b.SegmentCount(), 3);
    // Taking out the middle segment closes the gap: 225 moves from place 3 to place 2.
    b.RemoveSegment(2);
    ASSERT_EQ(b.SegmentCount(), 2);
    EXPECT_EQ(b.Segment(1), 45);
    EXPECT_EQ(b.Segment(2), 225);
    // With two segments left, 0 and 3 lie just outside the places 1 to 2; both calls must change
    // nothing and throw nothing.
    b.RemoveSegment(0);
    b.RemoveSegment(3);
    EXPECT_EQ(b.SegmentCount(), 2);
}

// A segment stands at the pixel row of the staff's top line; the roundings
// differ only for a staff whose Top is not a whole number of pixels.
TEST(BarLineTest, ASegmentAtAStaffTakesTheRowOfItsTopLineAsRounded) {
    struct Case {
        double top;
        int lineTop;
        RowRounding rounding;
        double row;
    };
    // The row is LineTop plus Top / 15, and it is the sum that is rounded. For 2047.5 and 25 the
    // sum is 136.5 + 25 = 161.5, which goes to the even 162; rounding 136.5 first would give 136 +
    // 25 = 161. Exact keeps the fraction, and a Top of 465, which is 31 whole pixels, gives 61
    // under all three.
    const Case cases[] = {
        {465, 30, RowRounding::Exact, 61},       {465, 30, RowRounding::Down, 61},
        {465, 30, RowRounding::HalfEven, 61},    {1000, 30, RowRounding::Exact, 30 + 1000 / 15.0},
        {1000, 30, RowRounding::Down, 96},       {1000, 30, RowRounding::HalfEven, 97},
        {2047.5, 25, RowRounding::HalfEven, 162}, {2047.5, 25, RowRounding::Down, 161},
    };
    for (const Case& c : cases) {
        tq::Staff staff;
        staff.Top = c.top;
        staff.LineTop = c.lineTop;
        BarLine bar;
        AddSegmentAt(bar, staff, c.rounding);
        ASSERT_EQ(bar.SegmentCount(), 1);
        EXPECT_DOUBLE_EQ(bar.Segment(1), c.row) << c.top << " " << static_cast<int>(c.rounding);
    }
}

TEST(BeamMusicTest, ItemsAreWritableThroughTheirReference) {
    BeamMusic beam;
    beam.Add(BeamItem{0, 1, true, 1425});
    beam.Add(BeamItem{1, 0, true, 1925});
    ASSERT_EQ(beam.Count(), 2);
    // Item hands out a reference into the beam, so a write must be seen by the next call. Places
    // run from 1, which is why both 0 and 3 throw for two items.
    beam.Item(1).RightBeams = 2;
    beam.Item(2).StemX += 300;
    EXPECT_EQ(beam.Item(1).RightBeams, 2);
    EXPECT_EQ(beam.Item(2).StemX, 2225);
    EXPECT_TRUE(beam.Item(2).StemUp);
    EXPECT_THROW(beam.Item(0), std::out_of_range);
    EXPECT_THROW(beam.Item(3), std::out_of_range);
}

// Loading an element copies every member of the template, bar-line segments
// and beam items included.
TEST(CopyTest, LoadedElementsCopyEveryMember) {
    // Declared before the arrays, so it outlives each of them; every block lets its array go
    // before the next one is built.
    QWidget frame;
    {
        ControlArray<tq::Note> notes(&frame, "NoteSymbol");
        // Element 0 is the template that Load copies. This reference is read again after Load(1),
        // so it has to stay valid when the array grows.
        auto& t = notes(0);
        t.Note = 3; t.rest = true; t.DotsNumberOf = 2; t.AccidentalName = 6; t.AccidentalOffset = 11;
        t.RhythmicOffset = 3072; t.StemDirection = 0; t.StemLength = -4; t.HideFlags = true;
        t.MirroredNoteHead = true; t.NoteTop = -22; t.NoteLeft = 40; t.LegerLines = 2; t.LineNote = true;
        t.ReverseLeger = true; t.NoteStyle = 1; t.Tag = "3"; t.ForeColor = ErrorColor; t.ToolTipText = "x";
        t.Left = 1500; t.Top = 600; t.Width = 1100; t.Height = 1900;
        auto& n = notes.Load(1);
        EXPECT_EQ(n.Note, 3); EXPECT_TRUE(n.rest); EXPECT_EQ(n.DotsNumberOf, 2); EXPECT_EQ(n.AccidentalName, 6);
        EXPECT_EQ(n.AccidentalOffset, 11); EXPECT_EQ(n.RhythmicOffset, 3072); EXPECT_EQ(n.StemDirection, 0);
        EXPECT_EQ(n.StemLength, -4); EXPECT_TRUE(n.HideFlags); EXPECT_TRUE(n.MirroredNoteHead);
        EXPECT_EQ(n.NoteTop, -22); EXPECT_EQ(n.NoteLeft, 40); EXPECT_EQ(n.LegerLines, 2); EXPECT_TRUE(n.LineNote);
        EXPECT_TRUE(n.ReverseLeger); EXPECT_EQ(n.NoteStyle, 1); EXPECT_EQ(n.Tag.v(), "3");
        // A loaded element starts hidden whatever else it copies; a caller that wants it seen sets
        // Visible itself.
        EXPECT_EQ(n.ForeColor, ErrorColor); EXPECT_EQ(n.Width, 1100); EXPECT_FALSE(n.Visible);
        EXPECT_EQ(n.noteValue(), t.noteValue());
        // Checks Left along with the stem's members: 1500 + 40 * 15 + 20 = 2120 on both sides, and
        // a Left not copied would shift one of them.
        EXPECT_EQ(n.StemPosition(), t.StemPosition());
    }
    {
        ControlArray<Staff> staves(&frame, "StaffLines");
        auto& t = staves(0);
        t.LineTop = 30; t.LineSpace = 12; t.LineWidth = 300; t.LineLeft = 4; t.LineCount = 0;
        auto& s = staves.Load(1);
        EXPECT_EQ(s.LineTop, 30); EXPECT_EQ(s.LineSpace, 12); EXPECT_EQ(s.LineWidth, 300);
        EXPECT_EQ(s.LineLeft, 4); EXPECT_EQ(s.LineCount, 0);
    }
    {
        ControlArray<tq::Clef> clefs(&frame, "ClefSymbol");
        clefs(0).Clef = 2;
        EXPECT_EQ(clefs.Load(1).Clef, 2);
    }
    {
        ControlArray<Accidental> signs(&frame, "KeySign");
        auto& t = signs(0);
        t.AccidentalSign = 4; t.KeySignatureMode = 1; t.KeyNewMajor = -6; t.RhythmicOffset = 5;
        t.SharpOrder = 1; t.KeyTop = -4; t.InText = true;
        auto& a = signs.Load(1);
        EXPECT_EQ(a.AccidentalSign, 4); EXPECT_EQ(a.KeySignatureMode, 1); EXPECT_EQ(a.KeyNewMajor, -6);
        EXPECT_EQ(a.RhythmicOffset, 5); EXPECT_EQ(a.SharpOrder, 1); EXPECT_EQ(a.KeyTop, -4);
        EXPECT_TRUE(a.InText.v());
    }
    {
        ControlArray<MusicKey> keys(&frame, "ChordSymbol");
        auto& t = keys(0);
        t.KeyScale = 8; t.ScaleMode = 1; t.RomanNumber = 5; t.ChordNotes = 41; t.ChordRaisedNotes = 4;
        t.ChordLoweredNotes = 16; t.ForcedKey = true; t.ForcedAccidental = 2; t.DisplayStyle = 1;
        t.KeyNameStyle = 5; t.KeyOption = false; t.TextLeft = 16; t.TextTop = -7; t.KeyOffset = 900;
        auto& k = keys.Load(1);
        EXPECT_EQ(k.KeyScale, 8); EXPECT_EQ(k.ScaleMode, 1); EXPECT_EQ(k.RomanNumber, 5); EXPECT_EQ(k.ChordNotes, 41);
        EXPECT_EQ(k.ChordRaisedNotes, 4); EXPECT_EQ(k.ChordLoweredNotes, 16); EXPECT_TRUE(k.ForcedKey);
        EXPECT_EQ(k.ForcedAccidental, 2); EXPECT_EQ(k.DisplayStyle, 1); EXPECT_EQ(k.KeyNameStyle, 5);
        EXPECT_FALSE(k.KeyOption); EXPECT_EQ(k.TextLeft, 16); EXPECT_EQ(k.TextTop, -7); EXPECT_EQ(k.KeyOffset, 900);
    }
    {
        ControlArray<BarLine> bars(&frame, "Bar");
        bars(0).BreakBar = false;
        bars(0).BarLineType = 1;
        bars(0).Add(44.5);
        auto& b = bars.Load(1);
        EXPECT_FALSE(b.BreakBar); EXPECT_EQ(b.BarLineType, 1);
        ASSERT_EQ(b.SegmentCount(), 1);
        EXPECT_EQ(b.Segment(1), 44.5);
        // Adding to the copy must leave the template at one segment; a list shared between the two
        // would show 2 there.
        b.Add(90);
        EXPECT_EQ(bars(0).SegmentCount(), 1);  // the copy is the element's own
    }
    {
        ControlArray<BeamMusic> beams(&frame, "BeamFlag");
        // BeamItem is filled by position: here RightBeams is 2, StemUp false and StemX 777.
        beams(0).Add(BeamItem{0, 2, false, 777});
        auto& b = beams.Load(1);
        ASSERT_EQ(b.Count(), 1);
        EXPECT_EQ(b.Item(1).RightBeams, 2);
        EXPECT_EQ(b.Item(1).StemX, 777);
        EXPECT_FALSE(b.Item(1).StemUp);
    }
    {
        ControlArray<Phrase> phrases(&frame, "PhraseMark");
        phrases(0).CurveDirection = 0;
        EXPECT_EQ(phrases.Load(1).CurveDirection, 0);
    }
    {
        ControlArray<Metre> metres(&frame, "tmMeter");
        metres(0).Pulses = 5;
        metres(0).noteValue = 3;
        auto& m = metres.Load(1);
        EXPECT_EQ(m.Pulses, 5);
        EXPECT_EQ(m.noteValue, 3);
    }
    // Runs once all the arrays have left their blocks and while the frame they were built on still
    // stands.
    tqtest::FlushDeletes();
}

// What a handler was told, in the order of the handler's own arguments, so that a lambda can fill
// it from a plain list: {i, b, s, x, y}.
struct Event {
    int index, button, shift;
    double x, y;
};

// A press anywhere in a note's box reaches the array's handler with the
// element's index and whole twips from its corner; the canvas tells the head
// from the rest of the box itself.
// A sign within a sentence stands whole in the box the sentences give it
// (195 x 390 twips): drawn in a box three times as high, none of its ink
// falls outside that box.
TEST(AccidentalTest, ASignInASentenceFitsItsBox) {
    for (int sign = 1; sign <= 4; ++sign) {
        QWidget frame;
        Accidental a(&frame);
        a.InText = true;
        a.AccidentalSign = sign;
        a.Left = 0;
        a.Top = 0;
        // The enlarged box is 585 x 1170 twips, or 39 x 78 pixels, and shares its top left corner
        // with the sentence's box of 13 x 26 pixels. Ink that the small box would cut off on the
        // right or below has room to show here, at x 13 or beyond or y 26 or beyond.
        a.Width = 3 * 195;
        a.Height = 3 * 390;
        QImage img(a.size(), QImage::Format_RGB32);
        // A new QImage holds whatever was in memory, which could pass for ink.
        img.fill(Qt::white);
        a.render(&img);
        int ink = 0, outside = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                // Only pixels about half dark or darker count, so a soft edge fading past the box
                // is not taken for an overrun.
                if (qGray(img.pixel(x, y)) > 128) continue;
                ++ink;
                if (x >= 195 / 15 || y >= 390 / 15) ++outside;
            }
        // Without this a sign that draws nothing would pass, having no ink outside.
        EXPECT_GT(ink, 10) << "sign " << sign;
        EXPECT_EQ(outside, 0) << "sign " << sign;
    }
}

TEST(EventTest, NotePressesReportTwipsFromTheElementCorner) {
    QWidget frame;
    frame.resize(600, 400);
    ControlArray<tq::Note> notes(&frame, "NoteSymbol");
    std::vector<Event> downs, ups;
    notes.MouseDown = [&](int i, int b, int s, double x, double y) { downs.push_back({i, b, s, x, y}); };
    notes.MouseUp = [&](int i, int b, int s, double x, double y) { ups.push_back({i, b, s, x, y}); };
    auto& n = notes.Load(1);
    n.Left = 1500;  // pixel 100
    n.Top = 600;    // pixel 40
    n.Width = 585;
    n.Height = 1500;
    n.Visible = true;
    frame.show();
    // The head box spans x 275..425, y 640..800 inside the element.
    QTest::mousePress(&n, Qt::LeftButton, Qt::NoModifier, QPoint(23, 48));
    QTest::mouseRelease(&n, Qt::LeftButton, Qt::ShiftModifier, QPoint(23, 48));
    QTest::mousePress(&n, Qt::RightButton, Qt::NoModifier, QPoint(2, 10));  // beside the head
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].index, 1);
    EXPECT_EQ(downs[0].button, vbLeftButton);
    // Pixel 23 * 15 = 345 and 48 * 15 = 720: both are counted from the element's corner, so its
    // Left of 1500 and Top of 600 do not enter.
    EXPECT_EQ(downs[0].x, 345);
    EXPECT_EQ(downs[0].y, 720);
    EXPECT_GT(downs[0].x, 275); EXPECT_LT(downs[0].x, 425);
    EXPECT_GT(downs[0].y, 640); EXPECT_LT(downs[0].y, 800);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].shift, vbShiftMask);
    EXPECT_EQ(downs[1].button, vbRightButton);
    EXPECT_EQ(downs[1].x, 30);
    EXPECT_EQ(downs[1].y, 150);
}

// A press on a staff is its click: MouseDown with the point, then Click; a
// move without a button reaches MouseMove.
TEST(EventTest, StaffPressIsItsClickAndMovesAreTracked) {
    QWidget frame;
    frame.resize(600, 400);
    ControlArray<Staff> staves(&frame, "StaffLines");
    std::vector<std::string> seen;
    Event down{}, move{};
    staves.MouseDown = [&](int i, int b, int s, double x, double y) {
        seen.push_back("down");
        down = {i, b, s, x, y};
    };
    staves.Click = [&](int i) { seen.push_back("click " + std::to_string(i)); };
    staves.MouseMove = [&](int i, int b, int s, double x, double y) { move = {i, b, s, x, y}; };
    // Element 2 is loaded with no element 1 before it; the index the handlers get is the one given
    // to Load, not a running count.
    auto& st = staves.Load(2);
    st.Left = 300;
    st.Top = 150;
    st.Width = 6000;
    st.Height = 1500;
    st.Visible = true;
    frame.show();
    QTest::mousePress(&st, Qt::LeftButton, Qt::NoModifier, QPoint(10, 30));
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "click 2"}));
    EXPECT_EQ(down.x, 150);
    EXPECT_EQ(down.y, 450);
    // Built by hand so that no button is held. Qt drops such a move for a widget without mouse
    // tracking, so the handler hears it only if the staff has tracking on. sendEvent delivers at
    // once, so the move is recorded before the checks run.
    QMouseEvent hover(QEvent::MouseMove, QPointF(40, 5), QPointF(40, 5), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&st, &hover);
    // The record began as all zeros, so a move that never came fails here. The point is 40 * 15 =
    // 600 and 5 * 15 = 75 twips.
    EXPECT_EQ(move.index, 2);
    EXPECT_EQ(move.button, 0);
    EXPECT_EQ(move.x, 600);
    EXPECT_EQ(move.y, 75);
}

// A beam paints beyond its box but never takes a press from the notes under it.
TEST(EventTest, BeamsLetPressesThroughToNotes) {
    QWidget frame;
    frame.resize(600, 400);
    auto* note = new tq::Note(&frame);
    note->Left = 1500;
    note->Top = 600;
    note->Width = 585;
    note->Height = 1500;
    auto* beam = new BeamMusic(&frame);
    // StemPosition already includes the note's Left, so it is a place in the frame and serves as
    // the beam's Left unchanged.
    beam->Left = note->StemPosition();
    beam->Top = note->Top + 450;
    beam->Width = 1000;
    beam->Height = 180;
    beam->ZOrder(0);
    const QPoint onStem(note->StemPosition() / 15, static_cast<int>(note->Top + 300) / 15);
    // childAt passes over children that are transparent to the mouse, so it names the widget that
    // a press at this point would reach.
    EXPECT_EQ(frame.childAt(onStem), note);
}

TEST(MusicFontTest, TheMusicFontIsFoundAndAMissingFontIsExplained) {
    QString why;
    // EXPECT rather than ASSERT lets the second half run even where the music font is lacking; the
    // reason then goes into the failure message.
    EXPECT_TRUE(symbols::MusicFontAvailable(&why)) << why.toStdString();
    EXPECT_FALSE(symbols::FontFamilyAvailable("No Such Music Font 42", &why));
    EXPECT_TRUE(why.contains("No Such Music Font 42"));
}

}  // namespace

}  // namespace controls_test
