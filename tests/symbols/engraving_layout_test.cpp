// Where the note painter puts what it draws: the accidentals of a chord
// column keep clear of one another, of the column's heads and of its leger
// lines, a note beyond the staff keeps its leger lines under its head
// whether or not it carries an accidental, and a beam's lines meet the stems
// of its notes. A sharp in a sentence shows its two uprights apart. A
// rest's dots stand in a space.
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRectF>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/values.h"
#include "platform/control_array.h"
#include "platform/twips.h"
#include "symbols/accidental.h"
#include "symbols/beam_music.h"
#include "symbols/engraving.h"
#include "symbols/metre.h"
#include "symbols/note.h"
#include "symbols/staff.h"
#include "support/note_ink.h"

namespace engraving_layout_test {

namespace {

using namespace tq;

constexpr double kStaffTop = 1000;  // a staff with LineTop 25: its top line 375 below
constexpr double kColumnLeft = 2000;

struct Written {
    int step;  // 0 the bottom line, 8 the top line
    int accidental;
};

// A note at `step` of the staff as the canvas settles it: stem, leger lines
// and the 15-twip nudge of a space note beyond the staff.
tq::Note& AddNote(QWidget& frame, double left, const Written& w, int code = 0) {
    auto* n = new tq::Note(&frame);
    n->Left = left;
    n->Top = kStaffTop + 255 - 75.0 * w.step;
    n->Width = 585;
    n->Height = 1500;
    n->Note = code;
    n->AccidentalName = w.accidental;
    if (w.step < 0) {
        n->StemDirection = -1;
        n->LegerLines = -w.step / 2;
        n->LineNote = w.step % 2 == 0;
        if (!n->LineNote && n->LegerLines > 0) n->Top = n->Top - 15;
    } else if (w.step >= 8) {
        n->StemDirection = 0;
        n->LegerLines = w.step / 2 - 4;
        n->LineNote = w.step % 2 == 0;
        if (!n->LineNote && n->LegerLines > 0) n->Top = n->Top + 15;
    } else {
        n->StemDirection = w.step >= 4 ? 0 : -1;
    }
    return *n;
}

bool Overlap(const QRectF& a, const QRectF& b) { return a.intersects(b); }

std::string Describe(const std::vector<Written>& chord) {
    std::string s;
    for (const Written& w : chord) s += "(" + std::to_string(w.step) + "," + std::to_string(w.accidental) + ")";
    return s;
}

TEST(ChordAccidentalsTest, NoSignTouchesAnotherSignAHeadOrALegerLineOfItsColumn) {
    const std::vector<std::vector<Written>> chords = {
        {{2, accFlat}, {4, accFlat}},                                  // two flats a third apart
        {{0, accSharp}, {2, accSharp}, {4, accSharp}},                 // a triad of sharps
        {{1, accFlat}, {3, accFlat}, {5, accFlat}, {7, accFlat}},      // a seventh chord of flats
        {{2, accNatural}, {4, accSharp}, {6, accFlat}},                // mixed signs
        {{3, accNaturalFlat}, {5, accDoubleSharp}, {7, accDoubleFlat}},  // the widest signs
        {{3, accSharp}, {4, accSharp}},                                // a second: one head displaced
        {{-4, accSharp}, {-2, accFlat}, {0, accSharp}},                // below the staff on leger lines
        {{8, accFlat}, {10, accSharp}, {12, accNatural}},              // above the staff on leger lines
    };
    for (const std::vector<Written>& chord : chords) {
        QWidget frame;
        std::vector<tq::Note*> notes;
        for (size_t k = 0; k < chord.size(); ++k) {
            notes.push_back(&AddNote(frame, kColumnLeft, chord[k]));
            // The upper note of a second stands on the other side of the stem.
            if (k > 0 && chord[k].step - chord[k - 1].step == 1) notes.back()->MirroredNoteHead = true;
        }
        std::vector<QRectF> signs, heads, legers;
        for (tq::Note* n : notes) {
            const auto a = n->AccidentalRects();
            EXPECT_FALSE(a.empty()) << Describe(chord);
            signs.insert(signs.end(), a.begin(), a.end());
            heads.push_back(n->HeadRect());
            const auto l = n->LegerRects();
            legers.insert(legers.end(), l.begin(), l.end());
        }
        for (size_t i = 0; i < signs.size(); ++i) {
            for (size_t j = i + 1; j < signs.size(); ++j)
                EXPECT_FALSE(Overlap(signs[i], signs[j])) << Describe(chord) << " signs " << i << " and " << j;
            for (const QRectF& h : heads) EXPECT_FALSE(Overlap(signs[i], h)) << Describe(chord) << " sign " << i;
            for (const QRectF& l : legers) EXPECT_FALSE(Overlap(signs[i], l)) << Describe(chord) << " sign " << i;
            // Every sign stays left of the heads it belongs with.
            EXPECT_LT(signs[i].right(), heads.front().left() + 1) << Describe(chord) << " sign " << i;
        }
    }
}

// Signs far enough apart in height share the column nearest the heads: the
// stagger moves a sign only when it must.
TEST(ChordAccidentalsTest, SignsThatDoNotMeetStayBesideTheirHeads) {
    QWidget frame;
    tq::Note& low = AddNote(frame, kColumnLeft, {0, accSharp});
    tq::Note& high = AddNote(frame, kColumnLeft, {7, accSharp});
    QWidget alone;
    tq::Note& single = AddNote(alone, kColumnLeft, {0, accSharp});
    ASSERT_EQ(low.AccidentalRects().size(), 1u);
    EXPECT_DOUBLE_EQ(low.AccidentalRects()[0].right(), single.AccidentalRects()[0].right());
    EXPECT_DOUBLE_EQ(high.AccidentalRects()[0].right(), single.AccidentalRects()[0].right());
    // A sign stands close to its head: nearer than a head's width.
    const double gap = single.HeadRect().left() - single.AccidentalRects()[0].right();
    EXPECT_GT(gap, 0);
    EXPECT_LT(gap, single.HeadRect().width() / 2);

    // A note of another column is no part of the stagger.
    QWidget two;
    tq::Note& first = AddNote(two, kColumnLeft, {2, accFlat});
    AddNote(two, kColumnLeft + 600, {4, accFlat});
    QWidget one;
    EXPECT_DOUBLE_EQ(first.AccidentalRects()[0].left(), AddNote(one, kColumnLeft, {2, accFlat}).AccidentalRects()[0].left());
}

// Qt cuts a widget's painting at its box. A chord's signs staggered left
// past the notes' Left are drawn whole: each note's widget reaches left to
// the pixel its ink starts in, no further, and follows its column as notes
// leave or join it, or change step or sign. Left, and the right edge, stay
// where the code put them, and a press in the widened part reaches the
// handler in twips from Left.
TEST(ChordAccidentalsTest, EachNotesWidgetReachesLeftToItsStaggeredSigns) {
    QWidget frame;
    tq::Note& low = AddNote(frame, kColumnLeft, {2, accDoubleFlat});
    tq::Note& middle = AddNote(frame, kColumnLeft, {4, accDoubleFlat});
    tq::Note& high = AddNote(frame, kColumnLeft, {6, accDoubleFlat});
    // Room in the box for a sign in its own place, not for the stagger.
    for (tq::Note* n : {&low, &middle, &high}) n->NoteLeft = 20;
    const auto fits = [&](const std::string& when) {
        for (const tq::Note* n : {&low, &middle, &high}) {
            if (!n->Visible || n->isHidden()) continue;
            const double ink = n->InkRect().left();
            const std::string what = when + ", " + std::to_string(n->AccidentalName.v()) + " at " +
                                     std::to_string(n->Top.v()) + ": ink from " + std::to_string(ink / 15) +
                                     " px, widget from " + std::to_string(n->x());
            EXPECT_LE(15.0 * n->x(), ink + 0.01) << what;
            EXPECT_GT(15.0 * n->x(), std::min(ink, n->Left.v()) - 15) << what;
            EXPECT_EQ(n->x() + n->width(), TwipsToPixels(n->Left + n->Width)) << what;
        }
    };
    // The stagger reaches past Left.
    ASSERT_LT(std::min({low.InkRect().left(), middle.InkRect().left(), high.InkRect().left()}), kColumnLeft - 30);
    fits("written");

    // A press a pixel inside the widened part: X is left of Left.
    tq::Note* reaching = &low;
    for (tq::Note* n : {&middle, &high})
        if (n->x() < reaching->x()) reaching = n;
    ASSERT_LT(15.0 * reaching->x(), kColumnLeft - 15);
    double pressedX = 0;
    reaching->onMouseDown = [&pressedX](int, int, double x, double) { pressedX = x; };
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 40), QPointF(1, 40), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(reaching, &press);
    EXPECT_EQ(pressedX, 15.0 * (reaching->x() + 1) - kColumnLeft);
    EXPECT_EQ(reaching->Left, kColumnLeft);

    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"the top note hidden", [&] { high.Visible = false; }},
        {"shown again", [&] { high.Visible = true; }},
        {"the middle note far above the others", [&] { middle.Top = middle.Top - 600; }},
        {"its sign taken away", [&] { middle.AccidentalName = 0; }},
        {"its sign back", [&] { middle.AccidentalName = accDoubleFlat; }},
        {"the top note moved to the next column", [&] { high.Left = kColumnLeft + 1200; }},
        {"back", [&] { high.Left = kColumnLeft; }},
        {"the low note unloaded", [&] { low.hide(); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        fits(what);
    }
}

// A lone note's natural-sharp is wider than the room its box leaves before
// the head, and is drawn whole too: the widget reaches left to the sign.
// That strip takes presses on the sign alone; above it they reach the note
// before, whose box lies under it. Without the sign the widget keeps its box.
TEST(ChordAccidentalsTest, ALoneWideSignIsDrawnWholeAndTakesPressesOnItsInkAlone) {
    QWidget frame;
    tq::Note& before = AddNote(frame, kColumnLeft - 555, {9, accNone});
    tq::Note& note = AddNote(frame, kColumnLeft, {8, accNaturalSharp});
    const QRectF natural = note.AccidentalRects().front();
    ASSERT_LT(natural.left(), kColumnLeft - 30) << "the sign stays in the box: nothing to show";
    EXPECT_LE(15.0 * note.x(), natural.left() + 0.01);
    const int x = static_cast<int>(natural.left() / 15) + 1;
    ASSERT_LT(x, TwipsToPixels(kColumnLeft));
    EXPECT_EQ(frame.childAt(x, static_cast<int>(natural.center().y() / 15)), &note);
    const int above = static_cast<int>(natural.top() / 15) - 6;
    ASSERT_GE(above, note.y());
    EXPECT_EQ(frame.childAt(x, above), &before);

    note.AccidentalName = accNone;
    EXPECT_EQ(note.x(), TwipsToPixels(kColumnLeft));
    EXPECT_EQ(frame.childAt(x, static_cast<int>(natural.center().y() / 15)), &before);
}

// A note beyond the staff draws its leger lines across its own head, with
// or without an accidental, however far its accidental had to move.
TEST(LegerLinesTest, EveryNoteBeyondTheStaffKeepsItsLegerLinesUnderItsHead) {
    const std::vector<Written> notes = {
        {-2, accNone}, {-2, accSharp}, {-3, accSharp}, {-5, accFlat},  // below: lines and spaces
        {10, accNone}, {10, accSharp}, {11, accFlat}, {13, accNaturalSharp},
    };
    for (const Written& w : notes) {
        QWidget frame;
        tq::Note& n = AddNote(frame, kColumnLeft, w, 2);
        const QRectF head = n.HeadRect();
        const auto legers = n.LegerRects();
        const int expected = w.step < 0 ? -w.step / 2 : w.step / 2 - 4;
        ASSERT_EQ(static_cast<int>(legers.size()), expected) << "step " << w.step;
        for (const QRectF& l : legers) {
            // Centred on the head, on whole pixels to within half of one, and
            // wider than it on both sides.
            EXPECT_LT(l.left(), head.left()) << "step " << w.step;
            EXPECT_GT(l.right(), head.right()) << "step " << w.step;
            EXPECT_NEAR((l.left() + l.right()) / 2, (head.left() + head.right()) / 2, 7.5) << "step " << w.step;
        }
        // The leger line nearest the head passes through it (a line note) or
        // touches its edge (a space note); none stands past the head's far side.
        const QRectF nearest = legers.front();
        EXPECT_LE(std::abs(nearest.center().y() - head.center().y()), head.height() / 2 + 10) << "step " << w.step;
        for (const QRectF& a : n.AccidentalRects())
            for (const QRectF& l : legers) EXPECT_FALSE(Overlap(a, l)) << "step " << w.step;
    }
}

// Drawn at 1x, a leger line reaches as many pixels past its head on the left
// as on the right, and as many on every note, wherever in its pixel the
// note stands and whether its head sits on the line or in the space beside
// it: two notes side by side show leger lines of one length (A5 beside B5,
// B3 beside C4).
TEST(LegerLinesTest, EveryLegerLineReachesAsFarPastItsHeadOnEverySide) {
    constexpr int kInk = 64;  // a quarter of the ink or more
    struct Reach {
        int left, right;
    };
    std::vector<std::pair<std::string, Reach>> reaches;
    for (int step : {-2, -3, 10, 11})
        for (int code : {0, 1})
            for (int offset = 0; offset < 15; offset += 2) {
                // The note drawn, and drawn again with no leger line: the
                // columns its head inks, and those its leger line does.
                QWidget frame;
                frame.resize(400, 300);
                tq::Note& n = AddNote(frame, kColumnLeft + offset, {step, accNone}, code);
                n.StemDirection = -1;
                const auto drawn = [&frame] {
                    QImage img(frame.size(), QImage::Format_ARGB32_Premultiplied);
                    img.fill(Qt::transparent);
                    frame.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
                    return img;
                };
                const QImage withLeger = drawn();
                const QRectF head = n.HeadRect();
                const QRectF leger = n.LegerRects().front();
                const int legers = n.LegerLines;
                n.LegerLines = 0;
                const QImage headAlone = drawn();
                n.LegerLines = legers;
                const auto columns = [](const QImage& img, int y0, int y1, int& from, int& to) {
                    from = img.width();
                    to = -1;
                    for (int y = y0; y <= y1; ++y)
                        for (int x = 0; x < img.width(); ++x)
                            if (qAlpha(img.pixel(x, y)) >= kInk) {
                                from = std::min(from, x);
                                to = std::max(to, x);
                            }
                };
                const int legerRow = static_cast<int>(std::floor(leger.center().y() / 15));
                int headFrom = 0, headTo = 0, legerFrom = 0, legerTo = 0;
                columns(headAlone, static_cast<int>(std::floor(head.top() / 15)),
                        static_cast<int>(std::floor(head.bottom() / 15)), headFrom, headTo);
                columns(withLeger, legerRow, legerRow, legerFrom, legerTo);
                const std::string where = "step " + std::to_string(step) + " value " + std::to_string(code) +
                                          " Left +" + std::to_string(offset);
                reaches.push_back({where, {headFrom - legerFrom, legerTo - headTo}});
            }
    for (const auto& [where, r] : reaches) {
        EXPECT_EQ(r.left, r.right) << where;
        EXPECT_EQ(r.left, reaches.front().second.left) << where << " beside " << reaches.front().first;
        EXPECT_EQ(r.right, reaches.front().second.right) << where << " beside " << reaches.front().first;
    }
}

// A time signature placed after the key signature before it: its figures
// stand kWhiteBeforeFigures white pixels after the signs, narrow or wide,
// whether it stood on top of the signature or well clear of it.
TEST(SignatureSpacingTest, TheTimeSignatureStandsOneClearanceAfterEveryKeySignature) {
    struct Figures { int pulses, noteValue; };
    const Figures metres[] = {{1, 1}, {3, 2}, {6, 3}};  // 2/2, 4/4, 12/8: narrow to wide
    for (int key = -7; key <= 7; ++key) {
        if (key == 0) continue;
        for (const Figures& f : metres) {
            QWidget frame;
            auto* signature = new Accidental(&frame);
            signature->KeySignatureMode = 1;
            signature->KeyNewMajor = key;
            signature->Left = 600;
            signature->Top = 650;
            signature->Width = 1200;
            signature->Height = 915;
            auto* metre = new Metre(&frame);
            metre->Pulses = f.pulses;
            metre->noteValue = f.noteValue;
            metre->Top = 815;
            metre->Width = 450;
            metre->Height = 735;
            const QRectF signs = signature->InkRect();
            ASSERT_FALSE(signs.isNull()) << key;
            for (double from : {600.0, 4007.0}) {  // on top of the signature; well clear, between pixels
                metre->Left = from;
                PlaceFiguresAfter(*metre, signs.right());
                EXPECT_EQ(symbols::WhitePixelsApart(signs, metre->InkRect()), kWhiteBeforeFigures)
                    << "key " << key << " pulses " << f.pulses << " from " << from;
                EXPECT_DOUBLE_EQ(std::fmod(metre->InkRect().left(), 15.0), 0.0) << "the figures start between pixels";
            }
        }
    }
}

// A key signature drawn whole keeps two white pixels between neighbouring
// signs at 1x (C sharp and G sharp, A sharp and E sharp, E flat and A
// flat came within one), for every key, laid out for the treble, the bass
// and the tenor clef, wherever it stands against the pixel grid.
TEST(SignatureSpacingTest, NeighbouringSignsOfAWholeSignatureKeepTwoWhitePixelsApart) {
    struct Clef {
        const char* name;
        double drop;  // how far down the caller moves Top for the clef
        int sharpOrder;
    };
    const Clef clefs[] = {{"treble", 0, 0}, {"bass", 150, 0}, {"tenor", 0, 1}};
    for (const Clef& clef : clefs)
        for (int key = -7; key <= 7; ++key)
            for (int phase = 0; phase < 15; phase += 4) {
                QWidget frame;
                frame.setFixedSize(300, 200);
                auto* signature = new Accidental(&frame);
                signature->KeySignatureMode = 1;
                signature->KeyNewMajor = key;
                signature->SharpOrder = clef.sharpOrder;
                signature->Left = 600 + phase;
                signature->Top = 650 + clef.drop;
                signature->Width = 1500;
                signature->Height = 1000;
                EXPECT_EQ(tqtest::InkPiecesApart(*signature, 2), std::abs(key))
                    << clef.name << " key " << key << " phase " << phase;
            }
}

// A beamed group as a melody lays it out: heads moved by their NoteTop while
// the beam keeps NoteTop 0, stems of different lengths ending level. Each
// item's first line stands on its own stem's drawn tip, even where an
// unloaded note (hidden, not yet deleted) stood on the same stem before.
TEST(BeamLinesTest, EachItemsLinesStandOnItsStemsDrawnTip) {
    for (const bool up : {true, false}) {
        QWidget frame;
        ControlArray<tq::Note> notes(&frame, "n");
        // A note of the previous exercise, on the last item's stem but
        // with a longer stem.
        tq::Note& stale = notes.Load(3);
        const std::vector<int> steps = {6, 4, 2};  // a falling third and third
        std::vector<tq::Note*> group;
        for (size_t k = 0; k < steps.size(); ++k) {
            tq::Note& n = notes.Load(static_cast<int>(k) + (k == 2 ? 3 : 1));
            n.Left = kColumnLeft + 600.0 * static_cast<double>(k);
            n.NoteTop = 20;
            n.Top = kStaffTop + 255 - 75.0 * steps[k] - 300;
            n.Width = 585;
            n.Height = 1760;
            n.Note = 3;
            n.HideFlags = true;
            n.StemDirection = up ? -1 : 0;
            n.Tag = "2";
            n.Visible = true;
            group.push_back(&n);
            if (k == 1) {
                stale.CopyFrom(n);
                stale.Left = kColumnLeft + 1200.0;
                stale.StemLength = 10;
                stale.Visible = true;
                notes.Unload(3);
            }
        }
        // Tips level with the highest head's plain stem (stems up) or the
        // lowest's (stems down).
        const tq::Note& reference = up ? *group.front() : *group.back();
        for (tq::Note* n : group) {
            const int dy = static_cast<int>((n->Top - reference.Top) / 15);
            n->StemLength = -10 + (up ? dy : -dy);
        }
        auto* beam = new BeamMusic(&frame);
        beam->Tag = "2";
        beam->Left = group.front()->StemPosition();
        beam->Top = group.front()->Top + (up ? 450 : 1250);
        for (size_t k = 0; k < group.size(); ++k)
            beam->Add({k == 0 ? 0 : 1, k + 1 == group.size() ? 0 : 1, up, group[k]->StemPosition()});
        beam->Visible = true;

        const std::vector<QRectF> lines = beam->LineRects();
        ASSERT_EQ(lines.size(), 2u);
        for (size_t k = 0; k < group.size(); ++k) {
            const double tip = *group[k]->StemTipY();
            const double x = group[k]->StemPosition();
            // The stem ends at the edge of its beam line that faces the heads.
            const QRectF line = lines[k == 0 ? 0 : k - 1];
            EXPECT_NEAR(up ? line.top() : line.bottom(), tip, 0.5) << (up ? "up " : "down ") << k;
            EXPECT_LE(line.left(), x) << k;
            EXPECT_GE(line.right(), x) << k;
            // The painted area holds the line.
            EXPECT_TRUE(beam->geometry().contains(QPoint(static_cast<int>(x / 15), static_cast<int>(tip / 15))));
        }
    }
}

// A sharp in a sentence, drawn at the sentence's size in whole pixels, keeps
// its two uprights apart: a row through its middle crosses two separate runs
// of ink, so the sign does not read as a natural. The natural keeps one
// upright per side too.
TEST(TextSignsTest, ASentenceSharpShowsTwoUprightsApart) {
    for (const symbols::Glyph g : {symbols::Glyph::Sharp, symbols::Glyph::Natural}) {
        SCOPED_TRACE(static_cast<int>(g));
        const QPainterPath path = symbols::TextAccidentalPath(g, symbols::kTextPixels);
        const QRectF box = path.boundingRect();
        QImage img(40, 40, QImage::Format_Grayscale8);
        img.fill(255);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
            p.translate(5 * kTwipsPerPixel - box.left(), 5 * kTwipsPerPixel - box.top());
            p.fillPath(path, Qt::black);
        }
        // Rows a quarter of the way from either end cross the uprights between
        // the two cross strokes' ends; count dark runs along each.
        const int top = 5, height = static_cast<int>(box.height() / kTwipsPerPixel);
        int fewest = 99;
        for (int y : {top + height * 3 / 8, top + height / 2, top + height * 5 / 8}) {
            int runs = 0;
            bool inInk = false;
            for (int x = 0; x < img.width(); ++x) {
                const bool ink = img.pixelColor(x, y).value() < 128;
                if (ink && !inInk) ++runs;
                inInk = ink;
            }
            fewest = std::min(fewest, runs);
        }
        EXPECT_GE(fewest, 2);
    }
}

// A flat in a sentence or on a key-name tile reads as solid as the sharp
// beside it: wherever it falls between pixels, its stem shows as one
// column of dark pixels over most of its height, as the sharp's uprights
// do, rather than as two pale half-covered columns.
TEST(TextSignsTest, ASentenceFlatStemIsAsSolidAsTheSharpsUprights) {
    for (const symbols::Glyph g : {symbols::Glyph::Sharp, symbols::Glyph::Flat, symbols::Glyph::DoubleFlat}) {
        const QPainterPath path = symbols::TextAccidentalPath(g, symbols::kTextPixels);
        const QRectF box = path.boundingRect();
        for (const double quarter : {0.0, 0.25, 0.5, 0.75}) {
            SCOPED_TRACE(testing::Message() << "glyph " << static_cast<int>(g) << " at +" << quarter << " px");
            QImage img(40, 40, QImage::Format_Grayscale8);
            img.fill(255);
            {
                QPainter p(&img);
                p.setRenderHint(QPainter::Antialiasing);
                p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
                p.translate((5 + quarter) * kTwipsPerPixel - box.left(), (5 + quarter) * kTwipsPerPixel - box.top());
                p.fillPath(path, Qt::black);
            }
            int darkest = 0;
            for (int x = 0; x < img.width(); ++x) {
                int dark = 0;
                for (int y = 0; y < img.height(); ++y) dark += img.pixelColor(x, y).value() < 100 ? 1 : 0;
                darkest = std::max(darkest, dark);
            }
            EXPECT_GE(darkest, 2.0 / 3.0 * box.height() / kTwipsPerPixel);
        }
    }
}


// The ink of a frame drawn at one twip per fifteen, transparent where
// nothing is drawn.
QImage InkOf(QWidget& frame) {
    QImage img(frame.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    frame.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// A pixel counts as white while it carries less than a tenth of the ink.
constexpr int kInkAlpha = 25;

// The fewest white pixels along any row between the ink that `withSign`
// draws and `plain` does not (the accidental) and the plain note's ink to
// its right (head, stem, leger lines); -1 where no row has both.
int FewestWhitePixelsRightOfTheSign(const QImage& withSign, const QImage& plain) {
    int fewest = -1;
    for (int y = 0; y < plain.height(); ++y) {
        int sign = -1;
        for (int x = 0; x < plain.width(); ++x)
            if (qAlpha(withSign.pixel(x, y)) - qAlpha(plain.pixel(x, y)) >= kInkAlpha) sign = x;
        if (sign < 0) continue;
        for (int x = sign + 1; x < plain.width(); ++x)
            if (qAlpha(plain.pixel(x, y)) >= kInkAlpha) {
                const int white = x - sign - 1;
                if (fewest < 0 || white < fewest) fewest = white;
                break;
            }
    }
    return fewest;
}

// Every sign keeps two white pixels from the heads and stems beside it at
// 1x, wherever the note stands against the pixel grid: the thin edge of a
// double sharp or a natural never runs into the head or a stem down.
TEST(AccidentalInkTest, EverySignKeepsTwoWhitePixelsFromItsHeadAndStem) {
    struct Case {
        std::vector<int> steps;  // one note, or a chord from the bottom up
        int value;
    };
    // Stems up and down, open and black heads, a whole note, leger lines,
    // a second with stems down (its lower head left of the stem) and a triad.
    const Case cases[] = {{{2}, 1},  {{2}, 2},  {{6}, 1},     {{6}, 2},        {{4}, 0},
                          {{-2}, 2}, {{10}, 1}, {{5, 6}, 2}, {{2, 4, 6}, 1}};
    for (const Case& c : cases)
        for (int code = accSharp; code <= accNaturalFlat; ++code)
            for (int phase = 0; phase < 15; ++phase) {
                QWidget withSigns, plain;
                for (QWidget* f : {&withSigns, &plain}) {
                    f->setFixedSize(300, 200);
                    for (size_t k = 0; k < c.steps.size(); ++k) {
                        const int sign = f == &plain ? accNone : code;
                        tq::Note& n = AddNote(*f, kColumnLeft + phase, {c.steps[k], sign}, c.value);
                        n.Top = n.Top - kStaffTop + 600;
                        if (c.steps.size() > 1) n.StemDirection = 0;
                        if (k > 0 && c.steps[k] - c.steps[k - 1] == 1) n.MirroredNoteHead = true;
                    }
                }
                const int white = FewestWhitePixelsRightOfTheSign(InkOf(withSigns), InkOf(plain));
                ASSERT_GE(white, 0) << "sign " << code;
                EXPECT_GE(white, 2) << "steps " << c.steps.front() << ".." << c.steps.back() << " value " << c.value
                                    << " sign " << code << " phase " << phase;
            }
}

// The signs of a chord keep two white pixels from one another and from
// every other note of the chord at 1x, in every direction (a flat's bowl
// over a sharp a fifth below it too), wherever the chord stands against the
// pixel grid: a double sharp under a sharp a third above it, a column of
// sharps, a seventh chord of flats, compound signs beside leger lines.
TEST(AccidentalInkTest, TheSignsOfAChordKeepTwoWhitePixelsFromTheOtherNotes) {
    const std::vector<std::vector<Written>> chords = {
        {{0, accSharp}, {2, accDoubleSharp}, {4, accSharp}},
        {{1, accSharp}, {3, accSharp}, {5, accDoubleSharp}},
        {{0, accSharp}, {2, accSharp}, {4, accSharp}},
        {{-2, accSharp}, {2, accFlat}},
        {{1, accFlat}, {3, accFlat}, {5, accDoubleFlat}, {7, accFlat}},
        {{-4, accNaturalSharp}, {-2, accDoubleSharp}, {0, accNaturalFlat}},
        {{8, accDoubleFlat}, {10, accNatural}, {12, accSharp}},
    };
    for (const std::vector<Written>& chord : chords)
        for (int phase = 0; phase < 15; phase += 2) {
            QWidget frame;
            frame.setFixedSize(400, 300);
            std::vector<tq::Note*> notes;
            for (const Written& w : chord) {
                tq::Note& n = AddNote(frame, kColumnLeft + phase, w);
                n.Top = n.Top - kStaffTop + 1200 + phase;
                notes.push_back(&n);
            }
            for (const tq::Note* n : notes)
                for (const QRectF& sign : n->AccidentalRects())
                    for (const tq::Note* other : notes) {
                        if (other == n) continue;
                        const int white = tqtest::WhitePixelsBetween(*n, sign, *other);
                        EXPECT_TRUE(white < 0 || white >= 2)
                            << Describe(chord) << " phase " << phase << ": the sign at " << n->Top.v() << " "
                            << white << " white pixels from the note at " << other->Top.v();
                    }
        }
}

// A rest's dots, one or two, for every value, wherever the rest and its
// staff stand against the pixel grid, on a staff as the rest lessons lay it
// out (its top line 450 twips down, the rest placed as a press places it,
// its box 350 twips wide and its glyph centred 95 in): each dot drawn whole
// and dark in a space, two white pixels from the rest and from the lines.
TEST(RestDotsTest, EachDotStandsWholeInASpaceClearOfItsRestAndTheLines) {
    for (int code = 0; code <= 6; ++code)
        for (int dots : {1, 2})
            for (int phase = 0; phase < 15; phase += 2) {
                QWidget frame;
                frame.setFixedSize(300, 200);
                Staff staff(&frame);
                staff.Left = 300;
                staff.Top = 600 + phase;
                staff.Width = 3000;
                staff.Height = 1450;
                staff.LineTop = 30;
                staff.LineWidth = 200;
                tq::Note& rest = *new tq::Note(&frame);
                rest.rest = true;
                rest.Note = code;
                rest.NoteLeft = 0;
                rest.Width = 350;
                rest.Height = 1200;
                rest.Left = 1000 + phase;
                rest.Top = staff.Top + (code == 0 ? -60 : 35);
                tq::Note bare(&frame);
                bare.CopyFrom(rest);
                rest.DotsNumberOf = dots;
                const std::string where = "value " + std::to_string(code) + ", " + std::to_string(dots) +
                                          " dots, phase " + std::to_string(phase);
                const QRectF ink = rest.InkRects().back();
                EXPECT_EQ(tqtest::InkParts(rest, ink), dots) << where;
                EXPECT_EQ(tqtest::FaintParts(rest, ink), 0) << where;
                EXPECT_GE(tqtest::WhitePixelsBetween(rest, ink, bare), 2) << where << ": a dot at its rest";
                EXPECT_GE(tqtest::WhitePixelsBetween(rest, ink, staff), 2) << where << ": a dot at a line";
            }
}

// A flag is drawn whole, joined to its stem: eighth to sixty-fourth, stems
// up and down, wherever the note stands against the pixel grid,
// in the box the written notes have (585 twips, the head 255 in). The head,
// stem and flag are one piece of ink, with no grey column beside the stem
// and no tail cut off by the box's edge.
TEST(FlagInkTest, EveryFlagIsDrawnWholeAndJoinedToItsStem) {
    for (int code = 3; code <= 6; ++code)
        for (int stem : {-1, 0})
            for (int phase = 0; phase < 15; phase += 2) {
                QWidget frame;
                frame.setFixedSize(300, 300);
                tq::Note& n = AddNote(frame, kColumnLeft + phase, {stem == -1 ? 2 : 6, accNone}, code);
                n.Top = n.Top - kStaffTop + 1000 + phase;
                ASSERT_EQ(n.StemDirection, stem);
                const QRectF flag = n.FlagRect();
                const std::string where = "value " + std::to_string(code) + (stem == -1 ? " stem up" : " stem down") +
                                          " phase " + std::to_string(phase);
                ASSERT_FALSE(flag.isNull()) << where;
                EXPECT_TRUE(tqtest::InsideItsBox(n, flag)) << where << ": the flag cut by the box";
                EXPECT_EQ(tqtest::InkParts(n, n.InkRect()), 1) << where;
                // Left of the stem's pixel column, a space along from the
                // stem's tip, nothing is drawn.
                const double tipward = stem == -1 ? flag.top() : flag.bottom() - 150;
                EXPECT_EQ(tqtest::InkParts(n, QRectF(flag.left() - 15, tipward, 15, 150)), 0)
                    << where << ": grey beside the stem";
            }
}

// Every sign on a note is drawn solid at 1x, wherever the note stands
// against the pixel grid: no thin upright (a flat's or double flat's stem,
// either sign of a natural-flat) falls across two pixels as two grey
// columns, alone or staggered in a chord.
TEST(AccidentalInkTest, EverySignOnANoteIsDrawnSolid) {
    const std::vector<std::vector<int>> columns = {{2}, {6}, {-2}, {10}, {5, 6}, {2, 4, 6}};
    for (const std::vector<int>& steps : columns)
        for (int code = accSharp; code <= accNaturalFlat; ++code)
            for (int phase = 0; phase < 15; ++phase) {
                QWidget frame;
                frame.setFixedSize(300, 200);
                std::vector<tq::Note*> notes;
                for (size_t k = 0; k < steps.size(); ++k) {
                    tq::Note& n = AddNote(frame, kColumnLeft + phase, {steps[k], code}, 2);
                    n.Top = n.Top - kStaffTop + 600;
                    // Room in the box for the widest signs beside leger lines.
                    n.Left = n.Left - 900;
                    n.Width = n.Width + 900;
                    n.NoteLeft = n.NoteLeft + 60;
                    if (steps.size() > 1) n.StemDirection = 0;
                    if (k > 0 && steps[k] - steps[k - 1] == 1) n.MirroredNoteHead = true;
                    notes.push_back(&n);
                }
                for (const tq::Note* n : notes)
                    for (const QRectF& sign : n->AccidentalRects())
                        EXPECT_EQ(tqtest::FaintPixels(*n, sign), 0)
                            << "steps " << steps.front() << ".." << steps.back() << " sign " << code << " phase " << phase;
            }
}

}  // namespace

}  // namespace engraving_layout_test

