// Music that reads cleanly in the lessons that lay out given music: every
// note and rest keeps a clear space from the key signatures, time signatures
// and bar lines beside it, no accidental touches the note before it, each
// sign shows white between itself and its own head and stem, the lines of a
// beam pass clear of its notes' heads, a given phrase mark passes clear
// of the notes under it, a dotted rest shows its dot in a space, and a flag
// keeps clear of its own leger lines. Each lesson is opened over
// several seeds, so that long and short signatures, narrow and wide time
// signatures, accidentals and beams of every direction come; every other
// seed makes a later exercise, where the rhythm lessons also give rests.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QPainterPathStroker>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <limits>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/scales/scale_answers.h"
#include "lessons/triads/triad_writer.h"
#include "palettes/frm_time.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/basic_controls.h"
#include "platform/random.h"
#include "support/lesson_fixture.h"
#include "support/note_ink.h"
#include "theory/chord_spelling.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/beam_music.h"
#include "symbols/clef.h"
#include "symbols/engraving.h"
#include "symbols/glyphs.h"
#include "symbols/metre.h"
#include "symbols/note.h"
#include "symbols/phrase.h"
#include "symbols/staff.h"
#include "theory/chord_spelling.h"

namespace tqtest {
namespace engraving_clearance_test {

namespace {

using namespace tq;

constexpr unsigned kSeeds = 24;
constexpr unsigned kFirstSeed = 20261212;
constexpr unsigned kSeedStep = 7919;
// The least clear space beside a signature or a bar line: four pixels;
// three between the intervals of a row of items 1000 twips apart, where the
// signs of close notes leave no more white around the bar line.
constexpr double kClear = 60;
constexpr double kClearInRowsOfChords = 45;
double LeastClear(int lesson) { return lesson <= 47 ? kClearInRowsOfChords : kClear; }
// A later exercise of a lesson, past the first few.
constexpr int kLaterExercise = 7;

struct Ink {
    std::string what;
    QRectF rect;
};

bool Shown(const Control& c) { return c.Visible && !c.isHidden(); }

// What a note must keep clear of: the ink of the shown signatures and bar
// lines of the frame.
std::vector<Ink> Signs(const QWidget& frame) {
    std::vector<Ink> inks;
    for (const QObject* child : frame.children()) {
        const auto* c = dynamic_cast<const Control*>(child);
        if (!c || !Shown(*c)) continue;
        const std::string name = c->objectName().toStdString();
        if (const auto* m = dynamic_cast<const Metre*>(c)) inks.push_back({name, m->InkRect()});
        if (const auto* k = dynamic_cast<const Accidental*>(c); k && !k->InkRect().isNull())
            inks.push_back({name, k->InkRect()});
        if (const auto* b = dynamic_cast<const BarLine*>(c))
            for (const QRectF& r : b->InkRects()) inks.push_back({name, r});
    }
    return inks;
}

// The white pixel rows between a note's flag and one of its own leger
// lines: the flag hangs from the stem's tip toward the head, down for a
// stem up, up for a stem down.
double WhiteRowsFromFlagTo(const Note& n, const QRectF& leger) {
    const QRectF flag = n.FlagRect();
    return n.StemDirection == -1 ? std::floor(leger.top() / 15) - std::ceil(flag.bottom() / 15)
                                 : std::floor(flag.top() / 15) - std::ceil(leger.bottom() / 15);
}

std::string Where(int lesson, unsigned seed, const Note& n) {
    return "lesson " + std::to_string(lesson) + " seed " + std::to_string(seed) + " " + n.objectName().toStdString();
}

class EngravingClearance : public LessonTest, public testing::WithParamInterface<int> {
protected:
    // Lays out exercise s of the run and returns its seed: the first
    // exercise of the lesson opened afresh, or a later one.
    unsigned Exercise(int lesson, unsigned s) {
        const unsigned seed = kFirstSeed + kSeedStep * s;
        if (s % 2 == 0) {
            Open(lesson, Mode::Practice, seed);
        } else {
            PrepareGenerator(lesson, kLaterExercise, seed);
            Lessons()[lesson].generate(frm);
        }
        return seed;
    }
};

TEST_P(EngravingClearance, NotesAndRestsKeepClearOfSignaturesAndBarLines) {
    const int lesson = GetParam();
    for (unsigned s = 0; s < kSeeds; ++s) {
        const unsigned seed = Exercise(lesson, s);
        const std::vector<Ink> signs = Signs(*frm.fraLesson0);
        ASSERT_FALSE(signs.empty());
        for (const Note* n : ShownNotesOf(frm.fraLesson0)) {
            const QRectF ink = n->InkRect();
            const double clear = LeastClear(lesson);
            for (const Ink& s : signs)
                EXPECT_FALSE(ink.intersects(s.rect.adjusted(-clear, 0, clear, 0)))
                    << Where(lesson, seed, *n) << " comes within " << clear << " twips of " << s.what;
        }
    }
}

// An accidental keeps clear of the note or chord before it on its staff.
TEST_P(EngravingClearance, AccidentalsKeepClearOfTheNoteBefore) {
    const int lesson = GetParam();
    for (unsigned s = 0; s < kSeeds; ++s) {
        const unsigned seed = Exercise(lesson, s);
        const std::vector<const Note*> shown = ShownNotesOf(frm.fraLesson0);
        for (const Note* n : shown) {
            for (const QRectF& sign : n->AccidentalRects()) {
                for (const Note* other : shown) {
                    if (other->Tag.v() != n->Tag.v() || other->Left >= n->Left) continue;
                    EXPECT_FALSE(sign.intersects(other->InkRect()))
                        << Where(lesson, seed, *n) << " touches " << other->objectName().toStdString();
                }
            }
        }
    }
}

TEST_P(EngravingClearance, BeamsPassClearOfTheirHeads) {
    const int lesson = GetParam();
    for (unsigned s = 0; s < kSeeds; ++s) {
        const unsigned seed = Exercise(lesson, s);
        for (const QObject* child : frm.fraLesson0->children()) {
            const auto* beam = dynamic_cast<const BeamMusic*>(child);
            if (!beam || !Shown(*beam)) continue;
            const std::vector<QRectF> lines = beam->LineRects();
            for (const Note* n : ShownNotesOf(frm.fraLesson0)) {
                if (n->Tag.v() != beam->Tag.v()) continue;
                bool item = false;
                for (int k = 1; k <= beam->Count(); ++k) item = item || beam->Item(k).StemX == n->StemPosition();
                if (!item) continue;
                for (const QRectF& line : lines)
                    EXPECT_FALSE(line.intersects(n->HeadRect())) << Where(lesson, seed, *n);
            }
        }
    }
}

TEST_P(EngravingClearance, PhraseMarksPassClearOfTheNotes) {
    const int lesson = GetParam();
    // Run 84 gives lesson 72 a melody written above the staff, under the
    // ends of its phrase mark.
    std::vector<unsigned> runs(kSeeds);
    std::iota(runs.begin(), runs.end(), 0u);
    runs.push_back(84);
    for (unsigned s : runs) {
        const unsigned seed = Exercise(lesson, s);
        for (const QObject* child : frm.fraLesson0->children()) {
            const auto* phrase = dynamic_cast<const Phrase*>(child);
            if (!phrase || !Shown(*phrase)) continue;
            const QPainterPath ink = phrase->Ink();
            for (const Note* n : ShownNotesOf(frm.fraLesson0))
                EXPECT_FALSE(ink.intersects(n->InkRect())) << Where(lesson, seed, *n);
        }
    }
}

// The intervals in rows of bar lines, the triads and seventh chords in
// their bars, the cadences written over a melody, the rhythm
// lessons that give notes, and the transposition lessons.
INSTANTIATE_TEST_SUITE_P(Lessons, EngravingClearance,
                         testing::Values(37, 39, 40, 41, 43, 44, 46, 47, 54, 69, 70, 71, 72, 74, 77, 78, 80, 81, 82, 83, 84,
                                         85, 86, 88, 89, 90, 91, 92, 93, 94, 95),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

// Every lesson that gives accidentals beside heads: the last sign of each
// note keeps two white pixels from its own head, stem and leger lines, as
// drawn at 1x, and the first sign as many from the notes before it. Double sharps come in 55, 57, 72 and 74; stems down beside
// flats and naturals in the melodies of 69-72 and 90-95.
class SignClearance : public EngravingClearance {};

TEST_P(SignClearance, EachSignKeepsTwoWhitePixelsFromItsOwnHeadAndStem) {
    const int lesson = GetParam();
    int signs = 0;
    for (unsigned s = 0; s < kSeeds; ++s) {
        const unsigned seed = Exercise(lesson, s);
        for (const Note* n : ShownNotesOf(frm.fraLesson0)) {
            if (n->AccidentalRects().empty()) continue;
            ++signs;
            EXPECT_GE(WhitePixelsAfterTheSign(*n), 2) << Where(lesson, seed, *n);
        }
    }
    EXPECT_GT(signs, 0);
}

// ... and from the notes before it on its staff, a note of its own column
// (a chord, an interval) aside.
TEST_P(SignClearance, EachSignKeepsTwoWhitePixelsFromTheNotesBefore) {
    const int lesson = GetParam();
    for (unsigned s = 0; s < kSeeds; ++s) {
        const unsigned seed = Exercise(lesson, s);
        const std::vector<const Note*> shown = ShownNotesOf(frm.fraLesson0);
        for (const Note* n : shown) {
            if (n->AccidentalRects().empty()) continue;
            for (const Note* before : shown) {
                if (before->Tag.v() != n->Tag.v() || before->Left >= n->Left - 0.5) continue;
                const int white = WhitePixelsBeforeTheSign(*n, *before);
                if (white < 0) continue;
                EXPECT_GE(white, 2) << Where(lesson, seed, *n) << " after " << before->objectName().toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, SignClearance,
                         testing::Values(5, 6, 7, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 51, 52, 54, 55, 57,
                                         59, 63, 65, 67, 69, 72, 74, 78, 90, 91, 92, 93, 94, 95),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

// The given scores of lesson 95, drawn at 1x: an eighth's flag keeps two
// white pixels from the notes of the next column on its staff (their heads,
// leger lines, stems and signs), where a column of two voices follows a
// dotted note and its eighth. (The melodies of 90-94 beam every flag.)
class GivenFlagClearance : public EngravingClearance {};

TEST_P(GivenFlagClearance, AFlagKeepsTwoWhitePixelsFromTheNextColumn) {
    const int lesson = GetParam();
    int flags = 0;
    for (unsigned s = 0; s < kSeeds; ++s) {
        const unsigned seed = Exercise(lesson, s);
        const std::vector<const Note*> shown = ShownNotesOf(frm.fraLesson0);
        for (const Note* n : shown) {
            if (n->rest || n->HideFlags || n->Note < 3) continue;
            ++flags;
            double next = std::numeric_limits<double>::infinity();
            for (const Note* m : shown)
                if (m->Tag.v() == n->Tag.v() && m->Left > n->Left + 0.5) next = std::min(next, m->Left.v());
            for (const Note* m : shown) {
                if (m->Tag.v() != n->Tag.v() || std::abs(m->Left - next) >= 0.5) continue;
                EXPECT_GE(WhitePixelsBetweenWhole(*n, *m), 2)
                    << Where(lesson, seed, *n) << ": its flag at " << m->objectName().toStdString();
            }
        }
    }
    EXPECT_GT(flags, 0);
}

// A short stem (the given scores stand their voices close) must not bring
// a flag's tail down onto its own leger lines, which reach past the stem:
// the flag ends two white pixel rows short of them, the stem grown as far
// as it needs.
TEST_P(GivenFlagClearance, AFlagKeepsTwoWhitePixelsFromItsOwnLegerLines) {
    const int lesson = GetParam();
    int legers = 0;
    for (unsigned s = 0; s < kSeeds; ++s) {
        const unsigned seed = Exercise(lesson, s);
        for (const Note* n : ShownNotesOf(frm.fraLesson0)) {
            const QRectF flag = n->FlagRect();
            if (n->rest || flag.isNull()) continue;
            for (const QRectF& leger : n->LegerRects()) {
                ++legers;
                const double white = WhiteRowsFromFlagTo(*n, leger);
                EXPECT_GE(white, 2) << Where(lesson, seed, *n) << ": its flag " << white
                                    << " white pixel rows from its own leger line";
            }
        }
    }
    EXPECT_GT(legers, 0) << "no flagged note with leger lines came up";
}

// A stem down hangs its flag up toward the right of its own head: the
// flag's tail keeps two white pixels from the head (and its leger lines and
// dot), the stem grown as far as it needs. The head is the note drawn again
// without its flag and stem.
TEST_P(GivenFlagClearance, AFlagKeepsTwoWhitePixelsFromItsOwnHead) {
    const int lesson = GetParam();
    int flags = 0;
    for (unsigned s = 0; s < kSeeds; ++s) {
        const unsigned seed = Exercise(lesson, s);
        for (const Note* n : ShownNotesOf(frm.fraLesson0)) {
            if (n->rest || n->FlagRect().isNull()) continue;
            ++flags;
            Note head(frm.fraLesson0);
            head.CopyFrom(*n);
            head.HideFlags = true;
            head.StemLength = -100;  // no stem
            // The flag: what the note draws and the bare head does not,
            // right of the stem's column and the pixel beside it; in frame
            // pixels.
            const auto inkOf = [](const Control& c) {
                QImage img(c.size(), QImage::Format_ARGB32_Premultiplied);
                img.fill(Qt::transparent);
                const_cast<Control&>(c).render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
                return img;
            };
            const QImage full = inkOf(*n), bare = inkOf(head);
            const auto inked = [](const QImage& img, const QPoint& at, QPoint p) {
                p -= at;
                return img.rect().contains(p) && qAlpha(img.pixel(p)) >= 25;
            };
            const int stemColumn = static_cast<int>(std::floor(n->StemPosition() / 15.0));
            int fewest = 4;
            for (int y = 0; y < full.height(); ++y)
                for (int x = 0; x < full.width(); ++x) {
                    const QPoint p = n->pos() + QPoint(x, y);
                    if (p.x() < stemColumn + 2 || !inked(full, n->pos(), p) || inked(bare, head.pos(), p)) continue;
                    for (int dy = -3; dy <= 3; ++dy)
                        for (int dx = -3; dx <= 3; ++dx)
                            if (inked(bare, head.pos(), p + QPoint(dx, dy)))
                                fewest = std::min(fewest, std::max(std::abs(dx), std::abs(dy)) - 1);
                }
            EXPECT_GE(fewest, 2)
                << Where(lesson, seed, *n) << ": its flag near its own head (stem " << n->StemDirection.v() << ")";
        }
    }
    EXPECT_GT(flags, 0);
}

// Where two voices share a staff, or a voice of one staff reaches toward
// the next, a beam keeps two white pixels from the heads, leger lines and
// stems of the notes it does not join.
TEST_P(GivenFlagClearance, ABeamKeepsTwoWhitePixelsFromTheNotesItDoesNotJoin) {
    const int lesson = GetParam();
    int beams = 0;
    for (unsigned s = 0; s < kSeeds; ++s) {
        const unsigned seed = Exercise(lesson, s);
        const std::vector<const Note*> shown = ShownNotesOf(frm.fraLesson0);
        for (QObject* child : frm.fraLesson0->children()) {
            const auto* beam = dynamic_cast<const BeamMusic*>(child);
            if (!beam || !Shown(*beam) || beam->Count() == 0) continue;
            ++beams;
            std::set<int> stems;  // the notes it joins, by stem
            for (int k = 1; k <= beam->Count(); ++k) stems.insert(beam->Item(k).StemX);
            for (const QRectF& line : beam->LineRects())
                for (const Note* n : shown) {
                    if (n->Tag.v() == beam->Tag.v() && stems.count(n->StemPosition())) continue;
                    // Its head, leger lines and stem with its flag.
                    std::vector<QRectF> pieces = n->InkRects();
                    pieces.resize(std::min(pieces.size(), n->LegerRects().size() + (n->StemTipY() ? 2 : 1)));
                    for (const QRectF& piece : pieces) {
                        if (piece.isNull()) continue;
                        const double across = std::max(std::floor(piece.left() / 15) - std::ceil(line.right() / 15),
                                                       std::floor(line.left() / 15) - std::ceil(piece.right() / 15));
                        const double down = std::max(std::floor(piece.top() / 15) - std::ceil(line.bottom() / 15),
                                                     std::floor(line.top() / 15) - std::ceil(piece.bottom() / 15));
                        EXPECT_GE(std::max(across, down), 2)
                            << Where(lesson, seed, *n) << ": a beam of " << beam->objectName().toStdString();
                    }
                }
        }
    }
    EXPECT_GT(beams, 0);
}

INSTANTIATE_TEST_SUITE_P(Lessons, GivenFlagClearance, testing::Values(95),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

// Lesson 90's answer row as the student writes it: eighths, sixteenths and
// thirty-seconds on every step from the space past the third leger line
// below the staff up to its bottom line, and from its top line up to the
// space past the third leger line above, each with the stem the press gives
// it and then turned with the stem tool. A stem toward the staff hangs its
// flag among the leger lines: the stem grows until the flag ends two white
// pixel rows short of every one of them, drawn whole (the widget reaches
// past its box where the stem does) and joined to its stem and head.
TEST_F(LessonTest, WrittenFlagsKeepTwoWhitePixelsFromTheirOwnLegerLines) {
    // Heights on the answer staff, its top line 450 twips down, 75 a step.
    constexpr double kHeights[] = {1575, 1500, 1425, 1350, 1275, 1200, 1125, -75, 0, 75, 150, 225, 300, 375};
    constexpr int kFirstAnswerBar = 7, kLastAnswerBar = 10;
    int legers = 0;
    for (const char* value : {"Eighth", "Sixteenth", "ThirtySecondth"}) {
        Open(90, Mode::Practice, kFirstSeed);
        ClickPaletteButton(PaletteId::Clef, "Treble");
        Click(frm.StaffLines(kFirstAnswerBar), 300, 750);
        // Right of the "Key:" caption under the row, which the stem tool
        // keeps a stem turned down from the lowest notes out of.
        double x = 2620;
        for (double y : kHeights) {
            int bar = kFirstAnswerBar;
            while (bar < kLastAnswerBar && x >= frm.StaffLines(bar + 1).Left) ++bar;
            Staff& staff = frm.StaffLines(bar);
            ClickPaletteButton(PaletteId::Notes, value);
            const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
            Click(staff, x - staff.Left, y);
            x += 330;
            const int i = NewIndexIn(before, InUseIndexes(frm.NoteSymbol, kNoteColumn));
            ASSERT_NE(i, 0) << value << " at " << y;
            Note& n = frm.NoteSymbol(i);
            for (int turn = 0; turn < 2; ++turn) {
                if (turn == 1) {
                    const int stem = n.StemDirection;
                    ClickPaletteButton(PaletteId::Notes, stem == -1 ? "DownNote" : "UpNote");
                    Click(n, 15.0 * n.NoteLeft + 95, 15.0 * n.NoteTop + 720);
                    ASSERT_NE(n.StemDirection.v(), stem) << value << " at " << y << ": the stem tool left the stem";
                }
                const std::string where = std::string(value) + " at " + std::to_string(static_cast<int>(y)) +
                                          (n.StemDirection == -1 ? ", stem up" : ", stem down");
                const QRectF flag = n.FlagRect();
                ASSERT_FALSE(flag.isNull()) << where;
                for (const QRectF& leger : n.LegerRects()) {
                    ++legers;
                    EXPECT_GE(WhiteRowsFromFlagTo(n, leger), 2) << where << ": its flag among its leger lines";
                }
                EXPECT_TRUE(InsideItsBox(n, flag)) << where << ": the flag cut off";
                // Head, stem and flag in one piece; a leger line between a
                // head and the staff stands free of them where the stem
                // points away from the staff.
                const std::vector<QRectF> pieces = n.InkRects();
                const QRectF headStemAndFlag = pieces.front() | pieces[1 + n.LegerRects().size()];
                EXPECT_EQ(InkParts(n, headStemAndFlag), 1) << where << ": the note drawn in more than one piece";
            }
        }
    }
    EXPECT_GT(legers, 0);
}

// Lesson 89's rests as the student writes them, whole to thirty-second,
// with Dot pressed on each twice: one dot (the second press changes
// nothing), drawn whole and dark in a space of the staff, two white pixels
// from the rest's own ink and from the staff lines.
TEST_F(LessonTest, RestDotsStandInASpaceClearOfTheirRestAndTheStaffLines) {
    struct RestValue {
        const char* key;
        int ticks;
    };
    constexpr RestValue kValues[] = {{"Whole", 8192},  {"Half", 4096},      {"Quarter", 2048},
                                     {"Eighth", 1024}, {"Sixteenth", 512}, {"ThirtySecondth", 256}};
    Open(89, Mode::Practice, kFirstSeed);
    int k = 0;
    for (const RestValue& value : kValues) {
        // Four rests a bar, clear of the bar's given note.
        Staff& bar = frm.StaffLines(2 + 2 * (k / 4));
        const double x = 500.0 + 500.0 * (k++ % 4);
        ClickPaletteButton(PaletteId::Rests, value.key);
        const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        Click(bar, x, 900);
        const int i = NewIndexIn(before, InUseIndexes(frm.NoteSymbol, kNoteColumn));
        ASSERT_NE(i, 0) << value.key;
        Note& rest = frm.NoteSymbol(i);
        ASSERT_TRUE(rest.rest.v()) << value.key;
        ClickPaletteButton(PaletteId::Rests, "Dot");
        Click(rest, 100, 100);
        Click(rest, 100, 100);
        EXPECT_EQ(rest.DotsNumberOf.v(), 1) << value.key;
        EXPECT_EQ(rest.noteValue(), value.ticks * 3 / 2) << value.key;

        const QRectF dot = rest.InkRects().back();
        EXPECT_EQ(InkParts(rest, dot), 1) << value.key << ": the dot not drawn";
        EXPECT_EQ(FaintParts(rest, dot), 0) << value.key << ": the dot drawn grey";
        Note bare(frm.fraLesson0);
        bare.CopyFrom(rest);
        bare.DotsNumberOf = 0;
        EXPECT_GE(WhitePixelsBetween(rest, dot, bare), 2) << value.key << ": the dot at its rest";
        EXPECT_GE(WhitePixelsBetween(rest, dot, bar), 2) << value.key << ": the dot on or at a staff line";
    }
}

// A given key signature drawn whole keeps two white pixels between its
// signs, seven sharps in the bass clef (93) too, and the time signature
// after it keeps four.
class GivenSignatureClearance : public EngravingClearance {};

TEST_P(GivenSignatureClearance, KeySignatureSignsKeepTwoWhitePixelsApart) {
    const int lesson = GetParam();
    int sharps = 0;
    for (unsigned s = 0; s < kSeeds; ++s) {
        const unsigned seed = Exercise(lesson, s);
        for (const QObject* child : frm.fraLesson0->children()) {
            const auto* k = dynamic_cast<const Accidental*>(child);
            if (!k || !Shown(*k) || k->KeySignatureMode != 1 || k->KeyNewMajor == 0) continue;
            const std::string where = "lesson " + std::to_string(lesson) + " seed " + std::to_string(seed) + " key " +
                                      std::to_string(k->KeyNewMajor.v());
            sharps = std::max(sharps, k->KeyNewMajor.v());
            EXPECT_EQ(InkPiecesApart(*k, 2), std::abs(k->KeyNewMajor.v())) << where << ": signs within 2 px";
            for (const QObject* other : frm.fraLesson0->children()) {
                const auto* m = dynamic_cast<const Metre*>(other);
                if (!m || !Shown(*m) || std::abs(m->Top - k->Top) > 1500 || m->Left < k->Left) continue;
                EXPECT_GE(WhitePixelsBetweenWhole(*k, *m), 4) << where << " at " << m->objectName().toStdString();
            }
        }
    }
    if (lesson == 93) {
        EXPECT_EQ(sharps, 7) << "seven sharps come";
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, GivenSignatureClearance, testing::Values(90, 93, 94, 95),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

// Slurs and phrase marks the student writes keep two white pixels from the
// heads, signs, leger lines and stems of their staff and from one another:
// lesson 51's marks over the asked intervals, all above or alternating
// above and below, so that they cross and nest; the semitone slurs of the
// scales written up and down, in every clef.
constexpr double kMarkClear = 30;

class MarkClearance : public ScaleLessonTest, public testing::WithParamInterface<int> {
protected:
    std::vector<const Phrase*> Marks() const {
        std::vector<const Phrase*> marks;
        for (int m : InUseIndexes(frm.PhraseMark, kPhraseColumn))
            if (frm.PhraseMark.IsLoaded(m) && Shown(frm.PhraseMark(m))) marks.push_back(&frm.PhraseMark(m));
        return marks;
    }

    // A phrase mark pressed onto note s with the slur tool above or below,
    // and stretched by its right end onto note e's head.
    void MarkNotes(int s, int e, bool above) {
        Tool(PaletteId::Misc, above ? "UpSlur" : "DownSlur");
        const auto before = InUseIndexes(frm.PhraseMark, kPhraseColumn);
        Note& from = frm.NoteSymbol(s);
        Click(from, 15.0 * from.NoteLeft + 95, 15.0 * from.NoteTop + 720);
        const int m = NewIndexIn(before, InUseIndexes(frm.PhraseMark, kPhraseColumn));
        ASSERT_NE(m, 0) << "no phrase mark from note " << s;
        Phrase& mark = frm.PhraseMark(m);
        const Note& to = frm.NoteSymbol(e);
        const double x = to.Left + 15.0 * to.NoteLeft + 150 - mark.Left;
        Press(mark, mark.Width - 20, mark.Height / 2);
        MoveTo(mark, x, mark.Height / 2);
        Release(mark, x, mark.Height / 2);
        ASSERT_EQ(mark.Left + mark.Width, to.Left + 15.0 * to.NoteLeft + 150) << "the mark ends on note " << e;
    }

    void ExpectMarksClear(const std::string& where) {
        const std::vector<const Phrase*> marks = Marks();
        ASSERT_FALSE(marks.empty()) << where;
        QPainterPathStroker widen;
        widen.setWidth(2 * kMarkClear);
        for (const Phrase* m : marks) {
            const QPainterPath ink = m->Ink();
            const std::string mark = where + " " + m->objectName().toStdString();
            EXPECT_GE(m->Top, 0) << mark << " stays inside the frame";
            // Lesson 51's one staff holds notes tagged with letters.
            const std::vector<const Note*> notes = ShownNotesOf(frm.fraLesson0);
            const bool tagged =
                std::any_of(notes.begin(), notes.end(), [&](const Note* n) { return n->Tag.v() == m->Tag.v(); });
            EXPECT_TRUE(tagged || GetParam() == 51) << mark;
            for (const Note* n : notes) {
                if (tagged && n->Tag.v() != m->Tag.v()) continue;
                for (const QRectF& r : n->InkRects())
                    EXPECT_FALSE(ink.intersects(r.adjusted(-kMarkClear, -kMarkClear, kMarkClear, kMarkClear)))
                        << mark << " comes within two pixels of " << n->objectName().toStdString();
            }
            for (const Phrase* o : marks) {
                if (o <= m || o->Tag.v() != m->Tag.v()) continue;
                const QPainterPath other = o->Ink();
                EXPECT_FALSE(ink.intersects(widen.createStroke(other).united(other)))
                    << mark << " comes within two pixels of " << o->objectName().toStdString();
            }
        }
    }
};

TEST_P(MarkClearance, SlursAndPhraseMarksKeepClearOfTheNotesAndOfOneAnother) {
    const int lesson = GetParam();
    Open(lesson, Mode::Practice, kFirstSeed);
    for (int run = 0; run < 4; ++run) {
        const int counter = 2 + run;  // each clef once
        Randomize(kFirstSeed + kSeedStep * static_cast<unsigned>(run));
        Generate(counter);
        const std::string where = "lesson " + std::to_string(lesson) + " exercise " + std::to_string(counter);
        if (lesson == 51) {
            const int span = frm.lblMusic(0).Caption.v().contains("thirds")    ? 3
                             : frm.lblMusic(0).Caption.v().contains("fourths") ? 4
                                                                                : 5;
            // Every pair of the asked span: they cross one another.
            for (int s = 1; s <= 4; ++s) MarkNotes(s, s + span - 1, run % 2 == 0 || s % 2 == 1);
            // A second: a short mark under the long ones.
            MarkNotes(6, 7, true);
        } else {
            AnswerUpAndDownItem(1, NamedClef(), SignatureAsked());
        }
        ExpectMarksClear(where);
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, MarkClearance, testing::Values(18, 19, 21, 22, 25, 26, 28, 29, 51),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

// Lesson 18's notes with flags as the student writes them, eighths,
// sixteenths and thirty-seconds from the third leger line below the staff
// to the third above, stems up and down as the press leaves them: each is
// drawn in one piece of ink, its flag joined to its stem and its tail whole
// inside the note's box (a tail cut at the box's edge left a loose speck).
class FlagClearance : public ScaleLessonTest {};

TEST_F(FlagClearance, FlagsTheStudentWritesAreDrawnWholeAndJoinedToTheirStems) {
    Open(18, Mode::Practice, kFirstSeed);
    const char* const values[] = {"Eighth", "Sixteenth", "ThirtySecondth"};
    int flags = 0;
    for (int staff = 1; staff <= 3; ++staff) {
        const char* value = values[staff - 1];
        for (int step : {-6, -3, 0, 2, 4, 5, 7, 9, 11, 14}) {
            const int i = WriteNote(staff, step, value);
            ASSERT_NE(i, 0) << value << " at step " << step;
            const Note& n = frm.NoteSymbol(i);
            const std::string where = std::string(value) + " at step " + std::to_string(step) +
                                      (n.StemDirection == -1 ? ", stem up" : ", stem down");
            const QRectF flag = n.FlagRect();
            ASSERT_FALSE(flag.isNull()) << where;
            ++flags;
            EXPECT_TRUE(InsideItsBox(n, flag)) << where << ": the flag cut by the note's box";
            EXPECT_EQ(InkParts(n, n.InkRect()), 1) << where << ": the note drawn in more than one piece";
        }
    }
    EXPECT_EQ(flags, 30);
}

// The sentence under each staff of the scales named in words (the caption,
// its sign, "as the" and the key name) keeps two white pixels from what the
// staves above and below it may draw: on every staff, notes pressed on the
// third leger line below (with a sharp) and above (with a flat), the notes a
// step nearer, the semitone slurs between those, and the previews of the
// notes on the outer leger lines; and the first staff's ink stays inside the
// frame.
class CaptionClearance : public ScaleLessonTest, public testing::WithParamInterface<int> {
protected:
    // The words of a row's sentence that are shown and paint ink, with
    // their ink.
    static std::vector<std::pair<Control*, QRectF>> InkedWords(const std::vector<Control*>& pieces) {
        std::vector<std::pair<Control*, QRectF>> words;
        for (Control* piece : pieces) {
            if (!Shown(*piece)) continue;
            const QRectF ink = tqtest::PaintedInk(*piece);
            if (!ink.isNull()) words.push_back({piece, ink});
        }
        return words;
    }
    // The lesson-frame twips at the height of the head on `step` of staff
    // `s` (the bottom line is step 0), halfway along its lines.
    QPointF StepPoint(int s, int step) {
        const Staff& staff = frm.StaffLines(s);
        return {staff.Left + 7.5 * staff.LineWidth,
                staff.Top + 15.0 * staff.LineTop + (8 - step) * 7.5 * staff.LineSpace};
    }
    // A whole note pressed on `step` of staff `s`, with the sign `sign`
    // ("" none) pressed onto it; its index.
    int PressNote(int s, int step, const QString& sign = {}) {
        Tool(PaletteId::Notes, "Whole");
        const auto before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        const QPointF at = StepPoint(s, step);
        ClickAt(at.x(), at.y());
        const int n = NewIndexIn(before, InUseIndexes(frm.NoteSymbol, kNoteColumn));
        EXPECT_NE(n, 0) << "staff " << s << " step " << step << " takes no note";
        if (n && !sign.isEmpty()) {
            Tool(PaletteId::Accidentals, sign);
            Note& note = frm.NoteSymbol(n);
            Click(note, 15.0 * note.NoteLeft + 95, 15.0 * note.NoteTop + 720);
        }
        return n;
    }
};

TEST_P(CaptionClearance, CaptionsKeepClearOfTheHighestAndLowestNotesAndTheirSlurs) {
    const int lesson = GetParam();
    constexpr int kLowest = -6, kHighest = 14;  // the third leger lines
    Open(lesson, Mode::Practice, kFirstSeed);
    const bool slurs = StudentCanChoose(PaletteId::Misc, "UpSlur");
    for (int counter : {2, 3}) {
        Generate(counter);
        std::vector<std::pair<std::string, QPainterPath>> drawn;
        const auto add = [&drawn](const std::string& what, const QRectF& r) {
            QPainterPath path;
            path.addRect(r);
            drawn.push_back({what, path});
        };
        const int staves = frm.StaffLines.UBound();
        ASSERT_EQ(staves, 3);
        for (int s = 1; s <= staves; ++s) {
            const std::string staff = "staff " + std::to_string(s);
            const int low = PressNote(s, kLowest, "Sharp");
            PressNote(s, kLowest + 1);
            const int high = PressNote(s, kHighest - 1);
            PressNote(s, kHighest);
            PressNote(s, kHighest, "Flat");
            if (slurs && low) WriteSlur(low);
            if (slurs && high) WriteSlur(high);
            // The previews of the next press on the outer leger lines.
            for (int step : {kLowest, kHighest}) {
                Tool(PaletteId::Notes, "Whole");
                const QPointF at = StepPoint(s, step);
                HoverAt(at.x(), at.y());
                ASSERT_TRUE(frm.NotePreview && frm.NotePreview->Visible) << staff << " step " << step;
                for (const QRectF& r : frm.NotePreview->InkRects()) add(staff + " preview on step " + std::to_string(step), r);
            }
            HoverAt(100, 100);
        }
        for (int n : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            for (const QRectF& r : frm.NoteSymbol(n).InkRects()) add(frm.NoteSymbol(n).objectName().toStdString(), r);
        int marks = 0;
        for (int m : InUseIndexes(frm.PhraseMark, kPhraseColumn))
            if (frm.PhraseMark.IsLoaded(m) && Shown(frm.PhraseMark(m))) {
                ++marks;
                drawn.push_back({frm.PhraseMark(m).objectName().toStdString(), frm.PhraseMark(m).Ink()});
            }
        EXPECT_EQ(marks, slurs ? 2 * staves : 0);
        // Inside the frame, to the pixel: a flat on the first staff's third
        // leger line above starts less than half a pixel above its edge.
        for (const auto& [what, ink] : drawn)
            EXPECT_GE(ink.boundingRect().top(), -7.5) << "exercise " << counter << ": " << what << " leaves the frame";

        int words = 0;
        for (int row = 1; row <= staves; ++row) {
            std::vector<Control*> pieces{&frm.lblMusic(row)};
            if (frm.lblAs.IsLoaded(row)) pieces.push_back(&frm.lblAs(row));
            if (frm.AccidentalSymbol.IsLoaded(row)) pieces.push_back(&frm.AccidentalSymbol(row));
            if (frm.ChordSymbol.IsLoaded(row)) pieces.push_back(&frm.ChordSymbol(row));
            for (const auto& [piece, ink] : InkedWords(pieces)) {
                ++words;
                const QRectF zone = ink.adjusted(-kMarkClear, -kMarkClear, kMarkClear, kMarkClear);
                for (const auto& [what, other] : drawn)
                    EXPECT_FALSE(other.intersects(zone))
                        << "exercise " << counter << ": " << piece->objectName().toStdString() << " (ink "
                        << ink.top() << ".." << ink.bottom() << ") comes within two pixels of " << what << " ("
                        << other.boundingRect().top() << ".." << other.boundingRect().bottom() << ")";
            }
        }
        EXPECT_GE(words, staves);
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, CaptionClearance, testing::Values(29, 36),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

// The scales written in rows with a key name, and most with words after it,
// under each staff: heads pressed on the third leger line below each staff and above
// it keep two white pixels from every word of the sentence under their own
// row and under the row above, in every column the presses reach, and the
// first staff's stay inside the frame.
class HeadCaptionClearance : public CaptionClearance {};

TEST_P(HeadCaptionClearance, HeadsOnTheThirdLegerLinesKeepClearOfTheSentencesBetweenTheRows) {
    const int lesson = GetParam();
    Open(lesson, Mode::Practice, kFirstSeed);
    for (int counter : {2, 3}) {
        Generate(counter);
        const int staves = frm.StaffLines.UBound();
        ASSERT_GE(staves, 3);
        std::vector<int> notes;
        // Three columns of each step, so that heads stand under and over
        // the words as well as beside them.
        for (int s = 1; s <= staves; ++s)
            for (int k = 0; k < 3; ++k)
                for (int step : {-6, 14})
                    if (const int n = PressNote(s, step)) notes.push_back(n);
        EXPECT_EQ(notes.size(), static_cast<size_t>(6 * staves));
        for (int n : notes)
            EXPECT_GE(frm.NoteSymbol(n).InkRect().top(), -7.5)
                << "exercise " << counter << ": " << frm.NoteSymbol(n).objectName().toStdString() << " leaves the frame";
        for (int row = 1; row <= staves; ++row) {
            std::vector<Control*> pieces{&frm.lblMusic(row)};
            if (frm.ChordSymbol.IsLoaded(row)) pieces.push_back(&frm.ChordSymbol(row));
            // Some rows show the key name or the words alone; every word
            // shown paints ink, and every row shows one.
            const auto words = InkedWords(pieces);
            EXPECT_EQ(words.size(), static_cast<size_t>(std::count_if(pieces.begin(), pieces.end(),
                                                                      [](Control* p) { return Shown(*p); })))
                << "exercise " << counter << ", row " << row << ": a word shown paints no ink";
            EXPECT_FALSE(words.empty()) << "exercise " << counter << ", row " << row << " shows no sentence";
            for (const auto& [piece, ink] : words) {
                for (int n : notes)
                    for (const QRectF& r : frm.NoteSymbol(n).InkRects())
                        EXPECT_GE(tq::symbols::WhitePixelsApart(ink, r), 2)
                            << "exercise " << counter << ": " << piece->objectName().toStdString() << " (ink "
                            << ink.top() << ".." << ink.bottom() << ") and " << frm.NoteSymbol(n).objectName().toStdString()
                            << " on staff " << frm.NoteSymbol(n).Tag.v().toStdString() << " (" << r.top() << ".."
                            << r.bottom() << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, HeadCaptionClearance,
                         testing::Values(17, 18, 19, 22, 24, 25, 26, 27, 28, 31, 32, 33),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

// A Tonic or Dominant numeral written under a note keeps two white pixels
// from that note's ink, so that a press on the head finds the note and not
// the numeral: notes on the third leger line below (the lowest a staff
// takes), one step higher, on the bottom line, and on the middle line with
// a sixteenth's stem and flags hanging down. The numeral stays where
// grading looks for it, 140 twips right of its note.
class NumeralClearance : public CaptionClearance {};

TEST_P(NumeralClearance, ANumeralKeepsClearOfTheNoteItLabels) {
    const int lesson = GetParam();
    Open(lesson, Mode::Practice, kFirstSeed);
    struct Case {
        int step;
        const char* value;
        const char* numeral;
    };
    const Case kCases[] = {{-6, "Whole", "I"}, {-5, "Quarter", "V"}, {0, "Eighth", "I"}, {4, "Sixteenth", "V"}};
    int checked = 0;
    // One note and its numeral on every staff, a fresh exercise for each case.
    for (const Case& c : kCases) {
        Generate(2);
        for (int s = 1; s <= frm.StaffLines.UBound(); ++s) {
            const int n = WriteNote(s, c.step, c.value);
            ASSERT_NE(n, 0) << "staff " << s << " step " << c.step;
            const auto before = InUseIndexes(frm.ChordRoman, kRomanColumn);
            WriteNumeral(n, c.numeral);
            const int k = NewIndexIn(before, InUseIndexes(frm.ChordRoman, kRomanColumn));
            ASSERT_NE(k, 0) << "staff " << s << " step " << c.step << ": no numeral";
            MusicKey& numeral = frm.ChordRoman(k);
            const Note& note = frm.NoteSymbol(n);
            EXPECT_EQ(numeral.Left.v(), note.Left + 140) << "staff " << s << " step " << c.step;
            const QRectF ink = tqtest::PaintedInk(numeral);
            ASSERT_FALSE(ink.isNull());
            for (const QRectF& r : note.InkRects())
                EXPECT_GE(tq::symbols::WhitePixelsApart(ink, r), 2)
                    << "staff " << s << " " << c.value << " on step " << c.step << ": numeral ink " << ink.top()
                    << ".." << ink.bottom() << ", note ink " << r.top() << ".." << r.bottom();
            ++checked;
        }
    }
    EXPECT_GE(checked, 3 * 4);
}

INSTANTIATE_TEST_SUITE_P(Lessons, NumeralClearance, testing::Values(17, 18),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

// The stem tools on notes far from the staff: an eighth on the leger lines
// below turned down, or above turned up, would run into the caption under
// its row or past the frame's top. The turn that fits is made; the one that
// does not leaves the stem toward the staff; either way every note keeps two
// white pixels from every caption and stays inside the frame.
class TurnedStemClearance : public CaptionClearance {};

TEST_P(TurnedStemClearance, AStemTurnedAwayFromTheStaffStaysInItsRow) {
    Open(GetParam(), Mode::Practice, kFirstSeed);
    Generate(2);
    enum Turn { Turns, Stays, Either };  // on every staff: the turned stem fits its row, or cannot
    struct Case {
        int step;
        const char* tool;
        Turn turn;
    };
    // The third leger line below with the stem down, which the caption
    // under the row leaves no room for; below the second leger line below
    // to the bottom line with the stem down, the middle line either way, the
    // first and second leger lines above with the stem up (on the rows below
    // the first it depends on whether the words of the caption above reach
    // the note's column).
    const Case kCases[] = {{-6, "DownNote", Stays}, {4, "DownNote", Turns}, {-5, "DownNote", Turns},
                           {4, "UpNote", Turns},     {0, "DownNote", Either}, {10, "UpNote", Either},
                           {2, "DownNote", Turns},   {12, "UpNote", Either}};
    const int staves = frm.StaffLines.UBound();
    ASSERT_GE(staves, 3);
    for (int s = 1; s <= staves; ++s) {
        for (const Case& c : kCases) {
            const std::string where = "staff " + std::to_string(s) + " step " + std::to_string(c.step) + " " + c.tool;
            Tool(PaletteId::Notes, "Eighth");
            const auto before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
            const Staff& staff = frm.StaffLines(s);
            // The lesson sets each new note in the next column, wherever
            // along the staff the press falls: pressed near its end.
            ClickAt(staff.Left + staff.Width - 450, StepPoint(s, c.step).y());
            const int n = NewIndexIn(before, InUseIndexes(frm.NoteSymbol, kNoteColumn));
            ASSERT_NE(n, 0) << where;
            Note& note = frm.NoteSymbol(n);
            const int wanted = QString(c.tool) == "UpNote" ? -1 : 0;
            Tool(PaletteId::Notes, c.tool);
            Click(note, 15.0 * note.NoteLeft + 95, 15.0 * note.NoteTop + 720);
            if (c.turn != Either) {
                EXPECT_EQ(note.StemDirection.v() == wanted, c.turn == Turns)
                    << where << (c.turn == Turns ? ": a stem that fits stays" : ": a stem that cannot fit turns");
            }
        }
    }
    std::vector<std::pair<std::string, QRectF>> captions;
    for (int row = 1; row <= staves; ++row)
        if (Shown(frm.lblMusic(row)))
            if (const QRectF ink = tqtest::PaintedInk(frm.lblMusic(row)); !ink.isNull())
                captions.push_back({frm.lblMusic(row).objectName().toStdString(), ink});
    ASSERT_GE(captions.size(), static_cast<size_t>(staves));
    for (int n : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
        const Note& note = frm.NoteSymbol(n);
        const std::string name = note.objectName().toStdString();
        for (const QRectF& r : note.InkRects()) {
            EXPECT_GE(r.top(), -7.5) << name << " leaves the frame";
            for (const auto& [caption, ink] : captions)
                EXPECT_GE(tq::symbols::WhitePixelsApart(ink, r), 2)
                    << name << (note.StemDirection == -1 ? " (stem up)" : " (stem down)") << " within two pixels of "
                    << caption;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, TurnedStemClearance, testing::Values(17, 18),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

// Every sign and clef drawn whole and solid at 1x: its ink inside the box
// its control paints (a double flat beside a leger line above the bass staff
// in 7, the bass clef's dots everywhere), and no thin upright or dot drawn
// grey across two pixels in a key signature. A clef's
// hairlines are thinner than a pixel by design and may be grey, but each of
// its pieces (the bass clef's dots) shows dark.
class WholeInk : public EngravingClearance {
protected:
    struct Drawn {
        const Control* control;
        QRectF ink;
        std::string what;
        bool clef = false;
    };
    // The signs and clefs of the frame: each note's accidentals, each clef,
    // each key signature or single sign on a staff.
    std::vector<Drawn> SignsAndClefs() const {
        std::vector<Drawn> drawn;
        for (const QObject* child : frm.fraLesson0->children()) {
            const auto* c = dynamic_cast<const Control*>(child);
            if (!c || !Shown(*c)) continue;
            const std::string name = c->objectName().toStdString();
            if (const auto* n = ExactlyA<Note>(c))
                for (const QRectF& r : n->AccidentalRects()) drawn.push_back({c, r, name + " sign"});
            if (const auto* k = dynamic_cast<const Clef*>(c))
                drawn.push_back({c, k->InkRect(), name + " clef", true});
            if (const auto* a = dynamic_cast<const Accidental*>(c); a && !a->InkRect().isNull())
                drawn.push_back({c, a->InkRect(), name});
        }
        return drawn;
    }
};

TEST_P(WholeInk, EverySignAndClefStandsWholeInsideItsControl) {
    const int lesson = GetParam();
    for (unsigned s = 0; s < kSeeds; ++s) {
        const unsigned seed = Exercise(lesson, s);
        for (const Drawn& d : SignsAndClefs())
            EXPECT_TRUE(InsideItsBox(*d.control, d.ink))
                << "lesson " << lesson << " seed " << seed << " " << d.what << " is cut by its box: ink "
                << d.ink.left() << ".." << d.ink.right() << " x " << d.ink.top() << ".." << d.ink.bottom() << ", box at "
                << d.control->x() << "," << d.control->y() << " px, " << d.control->width() << "x" << d.control->height();
    }
}

TEST_P(WholeInk, EverySignAndClefIsDrawnSolid) {
    const int lesson = GetParam();
    for (unsigned s = 0; s < kSeeds; ++s) {
        const unsigned seed = Exercise(lesson, s);
        for (const Drawn& d : SignsAndClefs()) {
            EXPECT_EQ(d.clef ? FaintParts(*d.control, d.ink) : FaintPixels(*d.control, d.ink), 0)
                << "lesson " << lesson << " seed " << seed << " " << d.what;
        }
    }
}

// A key signature starts two white pixels clear of the clef before it on
// its staff, the bass clef's dots included.
TEST_P(WholeInk, KeySignaturesStartClearOfTheirClef) {
    const int lesson = GetParam();
    constexpr double kTwoPixels = 30;
    for (unsigned s = 0; s < kSeeds; ++s) {
        const unsigned seed = Exercise(lesson, s);
        for (const QObject* a : frm.fraLesson0->children()) {
            const auto* signature = dynamic_cast<const Accidental*>(a);
            if (!signature || !Shown(*signature) || signature->InkRect().isNull()) continue;
            const QRectF signs = signature->InkRect();
            for (const QObject* k : frm.fraLesson0->children()) {
                const auto* clef = dynamic_cast<const Clef*>(k);
                if (!clef || !Shown(*clef)) continue;
                const QRectF ink = clef->InkRect();
                if (ink.bottom() <= signs.top() || signs.bottom() <= ink.top() || ink.left() >= signs.left()) continue;
                EXPECT_GE(signs.left() - ink.right(), kTwoPixels)
                    << "lesson " << lesson << " seed " << seed << " " << signature->objectName().toStdString()
                    << " after " << clef->objectName().toStdString();
            }
        }
    }
}

// The notation lessons' given and written signs, the key signatures written
// on treble and bass staves, the triads' and the scales' bass clefs.
INSTANTIATE_TEST_SUITE_P(Lessons, WholeInk, testing::Values(6, 7, 12, 34, 40, 43, 44, 56, 63, 71, 75),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

// Lesson 63's chords as the student writes them: a third and a fifth
// pressed over each given note, each with its sign, double flats beside
// flats and naturals and sharps beside double sharps. Every sign the column
// staggers is drawn whole and solid: the leftmost column of signs reaches
// past the left edge of the note's box, which Qt would cut it at.
TEST_F(LessonTest, SignsWrittenOnTheChordsOfLesson63AreDrawnSolid) {
    struct Case {
        int third, fifth;
    };
    const Case cases[] = {{accDoubleFlat, accDoubleFlat},
                          {accFlat, accDoubleFlat},
                          {accDoubleFlat, accNatural},
                          {accSharp, accDoubleSharp}};
    int signs = 0;
    for (unsigned seed : {kFirstSeed, kFirstSeed + kSeedStep}) {
        Open(63, Mode::Practice, seed);
        const std::vector<int> given = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        ASSERT_FALSE(given.empty());
        for (size_t j = 0; j < given.size(); ++j) {
            const Case& c = cases[j % std::size(cases)];
            const Note& root = frm.NoteSymbol(given[j]);
            const Staff& staff = frm.StaffLines(root.Tag.v().toInt());
            const double step = StepY(staff, 0) - StepY(staff, 1);
            const QPointF head = root.HeadRect().center();
            for (const auto& [up, sign] : {std::pair{2, c.third}, std::pair{4, c.fifth}}) {
                ClickPaletteButton(PaletteId::Notes, "Whole");
                const auto before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
                ClickAt(head.x(), head.y() - up * step);
                const int k = NewIndexIn(before, InUseIndexes(frm.NoteSymbol, kNoteColumn));
                ASSERT_NE(k, 0) << "seed " << seed << " no note " << up << " steps over given note " << given[j];
                ClickPaletteButton(PaletteId::Accidentals, AccidentalKey(sign));
                Note& n = frm.NoteSymbol(k);
                const QPointF own = n.HeadRect().center() - QPointF(n.Left, n.Top);
                Click(n, own.x(), own.y());
                ASSERT_EQ(n.AccidentalName, sign) << "seed " << seed << " given note " << given[j];
            }
        }
        for (const Note* n : ShownNotesOf(frm.fraLesson0)) {
            const std::string where = "seed " + std::to_string(seed) + " " + n->objectName().toStdString() +
                                      " sign " + std::to_string(n->AccidentalName.v());
            const std::vector<QRectF> rects = n->AccidentalRects();
            for (const QRectF& r : rects) {
                ++signs;
                EXPECT_EQ(FaintPixels(*n, r), 0) << where;
                EXPECT_TRUE(InsideItsBox(*n, r)) << where << " is cut by its box: ink from " << r.left() / 15
                                                 << " px, box from " << n->x() << " px";
            }
            // Painted where it stands: the note's leftmost ink is its first
            // sign's left edge, to the pixel.
            if (!rects.empty()) {
                EXPECT_NEAR(tqtest::PaintedInk(const_cast<Note&>(*n)).left(), rects.front().left(), 15.0) << where;
            }
        }
    }
    EXPECT_GT(signs, 0);
}

// Lesson 60's triads as the student writes them, one a bar, each sign
// pressed on its head: augmented triads with double sharps (a double sharp
// under the sharp a third above it, and over one), diminished ones with
// double flats, naturals among sharps and flats. Every
// sign keeps two white pixels at 1x, in any direction, from every other
// note of its chord, their signs included.
class ChordSignClearance : public TriadLessonTest {};

TEST_F(ChordSignClearance, SignsOfWrittenTriadsKeepTwoWhitePixelsFromOneAnother) {
    struct Case {
        int root;  // letter, 1..7 for C..B
        int signs[3];
    };
    const Case cases[] = {
        {5, {accSharp, accSharp, accDoubleSharp}},         // G# B# D##
        {6, {accSharp, accDoubleSharp, accSharp}},         // A# C## E#
        {2, {accSharp, accDoubleSharp, accDoubleSharp}},   // D# F## A##
        {3, {accFlat, accFlat, accDoubleFlat}},            // Eb Gb Bbb
        {1, {accFlat, accDoubleFlat, accDoubleFlat}},      // Cb Ebb Gbb
        {4, {accSharp, accNatural, accSharp}},             // F# A C#, a natural among sharps
        {7, {accNatural, accDoubleSharp, accFlat}},
    };
    Open(60, Mode::Practice);
    int signs = 0;
    int b = 2;
    for (const Case& c : cases) {
        ASSERT_TRUE(frm.StaffLines.IsLoaded(b)) << "bar " << b;
        int step = -1;
        while (LetterAtStep(step) != c.root) ++step;
        std::vector<ChordNote> chord;
        for (int k = 0; k < 3; ++k) chord.push_back({LetterAbove(c.root, 2 * k), step + 2 * k, c.signs[k]});
        const std::vector<int> written = WriteChord(b, chord);
        ASSERT_EQ(written.size(), 3u) << "bar " << b;
        for (int i : written) {
            const Note& n = frm.NoteSymbol(i);
            for (const QRectF& sign : n.AccidentalRects()) {
                ++signs;
                for (int o : written) {
                    if (o == i) continue;
                    const int white = WhitePixelsBetween(n, sign, frm.NoteSymbol(o));
                    EXPECT_TRUE(white < 0 || white >= 2)
                        << "bar " << b << " " << n.objectName().toStdString() << " (sign "
                        << n.AccidentalName.v() << "): " << white << " white pixels from "
                        << frm.NoteSymbol(o).objectName().toStdString() << " (sign "
                        << frm.NoteSymbol(o).AccidentalName.v() << ")";
                }
            }
        }
        ++b;
    }
    EXPECT_EQ(signs, 21);
}

// Key signatures as the student writes them, sign by sign with the Sharp
// or Flat tool pressed on the staff at each sign's step, on the first three
// staves that take them: the given treble and bass clefs of 12, the bars
// of 56 and 75 under their letters, and the cadences of 71, where a time
// signature and a first chord with a natural follow (or the chord comes
// first). Each sign keeps two white pixels from the clef, the bass clef's
// dots included, from the bar lines and the bars' letters, from the time
// signature and from the notes, and five from a bar line before it; the
// time signature two from the notes and their signs.
class WrittenSignatureClearance : public EngravingClearance {
protected:
    // The steps (0 the bottom line) of the signs of a key of `count` sharps
    // (negative: flats) under a treble clef; a bass clef puts each two
    // steps lower, an alto clef one.
    static std::vector<int> SignatureSteps(int count, int clef) {
        static const int kSharps[] = {8, 5, 9, 6, 3, 7, 4};
        static const int kFlats[] = {4, 7, 3, 6, 2, 5, 1};
        const int down = clef == clefBass ? 2 : clef == clefC ? 1 : 0;
        std::vector<int> steps;
        for (int r = 0; r < std::abs(count); ++r) steps.push_back((count > 0 ? kSharps[r] : kFlats[r]) - down);
        return steps;
    }
    // The shown clef that reads staff s: the nearest left of its lines'
    // end whose ink stands across them.
    const Clef* ClefOf(const Staff& staff) const {
        const Clef* found = nullptr;
        for (QObject* child : frm.fraLesson0->children()) {
            const auto* k = dynamic_cast<const Clef*>(child);
            if (!k || !Shown(*k)) continue;
            const double middle = k->InkRect().center().y();
            if (middle < StepY(staff, 8) || middle > StepY(staff, 0) || k->Left > staff.Left + staff.Width) continue;
            if (!found || k->Left > found->Left) found = k;
        }
        return found;
    }
    void PressOn(const Staff& staff, int step) {
        Click(const_cast<Staff&>(staff), staff.Width / 2, StepY(staff, step) - staff.Top);
    }
    // A whole note pressed on the staff, raised by a natural: the leading
    // note of a minor key with flats.
    void WriteFirstChord(const Staff& staff) {
        ClickPaletteButton(PaletteId::Notes, "Whole");
        const auto before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        PressOn(staff, 3);
        const int n = NewIndexIn(before, InUseIndexes(frm.NoteSymbol, kNoteColumn));
        ASSERT_NE(n, 0) << staff.objectName().toStdString();
        ClickPaletteButton(PaletteId::Accidentals, "Natural");
        Note& note = frm.NoteSymbol(n);
        const QPointF head = note.HeadRect().center() - QPointF(note.Left, note.Top);
        Click(note, head.x(), head.y());
        EXPECT_FALSE(note.AccidentalRects().empty()) << staff.objectName().toStdString();
    }
    // The ink of the frame a key signature must keep clear of: clefs, bar
    // lines, time signatures, notes and the words and letters beside the
    // staves.
    std::vector<Ink> OtherInk() const {
        std::vector<Ink> inks;
        for (QObject* child : frm.fraLesson0->children()) {
            auto* c = dynamic_cast<Control*>(child);
            if (!c || !Shown(*c)) continue;
            const std::string name = c->objectName().toStdString();
            if (const auto* k = dynamic_cast<const Clef*>(c))
                inks.push_back({name, k->InkRect()});
            else if (const auto* m = dynamic_cast<const Metre*>(c))
                inks.push_back({name, m->InkRect()});
            else if (const auto* b = dynamic_cast<const BarLine*>(c))
                for (const QRectF& r : b->InkRects()) inks.push_back({name, r});
            else if (const auto* n = ExactlyA<Note>(c))
                for (const QRectF& r : n->InkRects()) inks.push_back({name, r});
            else if (dynamic_cast<const Label*>(c))
                if (const QRectF r = tqtest::PaintedInk(*c); !r.isNull()) inks.push_back({name, r});
        }
        return inks;
    }
};

TEST_P(WrittenSignatureClearance, WrittenKeySignaturesKeepClearOfTheClefBarLinesLettersAndTimeSignature) {
    const int lesson = GetParam();
    constexpr double kTwoPixels = 30;
    constexpr int kStaves = 3;  // the first staves that take signatures
    struct Case {
        int key;         // sharps; negative: flats
        int run;         // the exercise run (an odd one a later exercise)
        bool chordFirst = false;  // the first chord written before the signatures
    };
    static const std::map<int, std::vector<Case>> kCases = {
        {12, {{7, 0}, {-7, 1}, {7, 3}}},
        {53, {{7, 0}, {-7, 1}}},
        {71, {{-6, 0}, {-7, 1}, {7, 0}, {-6, 1, true}}},
        {75, {{7, 0}, {-7, 1}}},
    };
    for (const Case& c : kCases.at(lesson)) {
        const unsigned seed = Exercise(lesson, static_cast<unsigned>(c.run));
        int written = 0, metresWritten = 0;
        for (int s = 1; s <= frm.StaffLines.UBound() && written < kStaves; ++s) {
            const StaffPressRow* row = StaffPressRowFor(frm, s);
            if (!row || !(row->mask & kMaskKeySignature) || !frm.StaffLines.IsLoaded(s)) continue;
            const Staff& staff = frm.StaffLines(s);
            if (!Shown(staff)) continue;
            ++written;
            const Clef* clef = ClefOf(staff);
            ASSERT_NE(clef, nullptr) << "lesson " << lesson << " staff " << s;
            const bool timed = row->mask & kMaskTimeSignature;
            if (timed && c.chordFirst) WriteFirstChord(staff);
            ClickPaletteButton(PaletteId::Accidentals, c.key > 0 ? "Sharp" : "Flat");
            for (int step : SignatureSteps(c.key, clef->Clef)) PressOn(staff, step);
            if (timed) {
                frmTime& time = TimePalette(frm);
                time.cmdBeat_Click(0);
                time.cmdValue_Click(0);
                time.Metre1_MouseDown();
                time.Metre1_MouseUp();
                PressOn(staff, 4);
                if (!c.chordFirst) WriteFirstChord(staff);
                ++metresWritten;
            }
        }
        ASSERT_EQ(written, kStaves) << "lesson " << lesson;
        const std::vector<Ink> others = OtherInk();
        int signs = 0;
        for (int k : InUseIndexes(frm.KeySign, kKeySignColumn)) {
            if (!frm.KeySign.IsLoaded(k) || !Shown(frm.KeySign(k))) continue;
            ++signs;
            const QRectF sign = frm.KeySign(k).InkRect();
            for (const Ink& o : others)
                EXPECT_FALSE(sign.intersects(o.rect.adjusted(-kTwoPixels, -kTwoPixels, kTwoPixels, kTwoPixels)))
                    << "lesson " << lesson << " seed " << seed << " key " << c.key << " "
                    << frm.KeySign(k).objectName().toStdString() << " (ink " << sign.left() << ".." << sign.right()
                    << " x " << sign.top() << ".." << sign.bottom() << ") within two pixels of " << o.what << " ("
                    << o.rect.left() << ".." << o.rect.right() << " x " << o.rect.top() << ".." << o.rect.bottom()
                    << ")";
        }
        EXPECT_EQ(signs, kStaves * std::abs(c.key)) << "lesson " << lesson << " key " << c.key;
        // A bar line's thin stroke beside a signature's first sign reads as
        // part of it: after a bar line the signature keeps five white
        // pixels, as a bar's first note does.
        constexpr int kWhiteAfterBarLine = 5;
        constexpr double kNearBefore = 300;
        int afterBars = 0;
        for (int k : InUseIndexes(frm.KeySign, kKeySignColumn)) {
            if (!frm.KeySign.IsLoaded(k) || !Shown(frm.KeySign(k))) continue;
            const QRectF sign = frm.KeySign(k).InkRect();
            for (const Ink& o : others) {
                const bool barBefore = o.what.rfind("Bar", 0) == 0 && o.rect.right() <= sign.left() &&
                                       o.rect.right() > sign.left() - kNearBefore && o.rect.top() < sign.bottom() &&
                                       o.rect.bottom() > sign.top();
                if (!barBefore) continue;
                ++afterBars;
                EXPECT_GE(tq::symbols::WhitePixelsApart(o.rect, sign), kWhiteAfterBarLine)
                    << "lesson " << lesson << " key " << c.key << " " << frm.KeySign(k).objectName().toStdString()
                    << " after " << o.what;
            }
        }
        if (lesson == 56 || lesson == 75) {
            EXPECT_GT(afterBars, 0) << "lesson " << lesson << " key " << c.key;
        }
        // The time signature and the notes after it, their signs included.
        int metres = 0;
        for (int m : InUseIndexes(frm.tmMeter, kMetreColumn)) {
            if (!frm.tmMeter.IsLoaded(m) || !Shown(frm.tmMeter(m))) continue;
            ++metres;
            const QRectF figures = frm.tmMeter(m).InkRect();
            for (const Note* n : ShownNotesOf(frm.fraLesson0))
                for (const QRectF& r : n->InkRects())
                    EXPECT_FALSE(figures.intersects(r.adjusted(-kTwoPixels, -kTwoPixels, kTwoPixels, kTwoPixels)))
                        << "lesson " << lesson << " seed " << seed << " key " << c.key << " "
                        << frm.tmMeter(m).objectName().toStdString() << " (ink " << figures.left() << ".."
                        << figures.right() << ") within two pixels of " << n->objectName().toStdString() << " ("
                        << r.left() << ".." << r.right() << ")";
        }
        EXPECT_EQ(metres, metresWritten) << "lesson " << lesson;
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, WrittenSignatureClearance, testing::Values(12, 53, 71, 75),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

// The letters a) .. g) of the lessons that ask for seven triads on one staff
// (53, 56, 60, 62) name the triads under them: each stands over its bar's
// triad as the student writes it, the middle of its ink over the heads, two
// white pixels clear of the bar lines, the clef, the key signature written
// at the bar's start (53 and 62) and the triad with its signs and leger
// lines, the triad written low in the staff or reaching the second leger
// line above; over treble and bass staves, in major and minor keys, the
// items in root position and each inversion.
class ItemLetterPlaces : public TriadLessonTest, public testing::WithParamInterface<int> {};

TEST_P(ItemLetterPlaces, EachLetterStandsOverItsTriadClearOfTheBarLinesAndNotes) {
    const int lesson = GetParam();
    const bool signature = lesson == 53 || lesson == 62;
    constexpr double kTwoPixels = 30;
    constexpr int kSecondLegerLineAbove = 12;  // staff steps from the bottom line
    // Treble and bass (even and odd exercise counters), major keys and then
    // minor ones; each written low and high.
    struct Run {
        int counter;
        bool high;
    };
    const Run runs[] = {{2, false}, {2, true}, {3, false}, {3, true}, {4, false}, {4, true}, {5, false}, {5, true}};
    for (const auto [counter, high] : runs) {
        OpenAt(lesson, counter, Mode::Practice);
        for (int b = 2; b <= 8; ++b) {
            if (signature) WriteSignature(b, frm.ChordSymbol(b).KeyScale);
            std::vector<ChordNote> triad = ExpectedTriad(b, b % 3, signature);
            const int up = high ? kSecondLegerLineAbove - triad.back().step : 0;
            for (ChordNote& n : triad) {
                n.step += up;
                n.letter = LetterAbove(n.letter, up);
            }
            WriteChord(b, triad);
        }
        std::vector<Ink> inks;
        for (QObject* child : frm.fraLesson0->children()) {
            auto* c = dynamic_cast<Control*>(child);
            if (!c || !Shown(*c)) continue;
            const std::string name = c->objectName().toStdString();
            if (const auto* k = dynamic_cast<const Clef*>(c)) inks.push_back({name, k->InkRect()});
            if (const auto* a = dynamic_cast<const Accidental*>(c); a && !a->InkRect().isNull())
                inks.push_back({name, a->InkRect()});
            if (const auto* bar = dynamic_cast<const BarLine*>(c))
                for (const QRectF& r : bar->InkRects()) inks.push_back({name, r});
            if (const auto* n = ExactlyA<Note>(c))
                for (const QRectF& r : n->InkRects()) inks.push_back({name, r});
        }
        for (int i = 1; i <= 7; ++i) {
            const std::string where = "lesson " + std::to_string(lesson) + " counter " + std::to_string(counter) +
                                      (high ? " high" : " low") + " item " + std::to_string(i);
            const QRectF letter = tqtest::PaintedInk(frm.lblAs(i + 7));
            ASSERT_FALSE(letter.isNull()) << where;
            QRectF heads;
            for (int n : InUseNotes())
                if (frm.NoteSymbol(n).Tag.v() == QString::number(i + 1)) heads |= frm.NoteSymbol(n).HeadRect();
            ASSERT_FALSE(heads.isNull()) << where << ": no triad written";
            EXPECT_GE(letter.center().x(), heads.left()) << where << ": the letter stands left of its triad";
            EXPECT_LE(letter.center().x(), heads.right()) << where << ": the letter stands right of its triad";
            for (const Ink& o : inks)
                EXPECT_FALSE(letter.intersects(o.rect.adjusted(-kTwoPixels, -kTwoPixels, kTwoPixels, kTwoPixels)))
                    << where << ": the letter (" << letter.left() << ".." << letter.right() << " x " << letter.top()
                    << ".." << letter.bottom() << ") within two pixels of " << o.what << " (" << o.rect.left() << ".."
                    << o.rect.right() << " x " << o.rect.top() << ".." << o.rect.bottom() << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, ItemLetterPlaces, testing::Values(53, 56, 60, 62),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

// A unison written on a given note, each head with its own sign: the heads
// stand side by side, the left note's signs before it and the right note's
// between the two heads, two white pixels from every other ink and from the
// bar lines. Two signs side by side with no head between them would read as
// one sign (two flats as a double flat).
constexpr double kUnisonClear = 30;

class UnisonClearance : public EngravingClearance {
protected:
    // The Whole tool pressed on given note j's head writes the student's
    // note on its step; then the student's sign. Returns the note's index.
    int WriteUnison(int j, int sign) {
        ClickPaletteButton(PaletteId::Notes, "Whole");
        Note& given = frm.NoteSymbol2(j);
        const QPointF head = given.HeadRect().center() - QPointF(given.Left, given.Top);
        const auto before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        Click(given, head.x(), head.y());
        const int k = NewIndexIn(before, InUseIndexes(frm.NoteSymbol, kNoteColumn));
        if (k == 0 || sign == accNone) return k;
        static const std::map<int, QString> kTools = {{accSharp, "Sharp"},
                                                      {accFlat, "Flat"},
                                                      {accNatural, "Natural"},
                                                      {accDoubleSharp, "Double Sharp"},
                                                      {accDoubleFlat, "Double Flat"}};
        ClickPaletteButton(PaletteId::Accidentals, kTools.at(sign));
        Note& n = frm.NoteSymbol(k);
        const QPointF own = n.HeadRect().center() - QPointF(n.Left, n.Top);
        Click(n, own.x(), own.y());
        EXPECT_EQ(n.AccidentalName, sign);
        return k;
    }

    // Every bar line, where it stands now, keeps two white pixels from the
    // ink of every note shown, given or written, and of the signatures.
    void ExpectBarLinesClearOfTheNotes(const std::string& where) {
        for (const Note* n : ShownNotesOf(frm.fraLesson0))
            for (const Ink& b : Signs(*frm.fraLesson0))
                EXPECT_FALSE(n->InkRect().intersects(b.rect.adjusted(-kUnisonClear, 0, kUnisonClear, 0)))
                    << where << ": " << n->objectName().toStdString() << " touches " << b.what;
    }

    // Every span of every shown bar line crosses the lines of a staff: a bar
    // line that closes a row does not stand past the staves' end.
    void ExpectBarLinesOnTheirStaves(const std::string& where) {
        for (int b = 1; b <= frm.Bar.UBound(); ++b) {
            if (!frm.Bar.IsLoaded(b) || !frm.Bar(b).Visible) continue;
            for (const QRectF& span : frm.Bar(b).InkRects()) {
                bool crossed = false;
                for (int s = 1; s <= frm.StaffLines.UBound(); ++s) {
                    if (!frm.StaffLines.IsLoaded(s)) continue;
                    const Staff& staff = frm.StaffLines(s);
                    const double top = staff.Top + 15.0 * staff.LineTop;
                    const double from = staff.Left + 15.0 * staff.LineLeft;
                    const double to = staff.Left + std::min(staff.Width.v(), 15.0 * (staff.LineLeft + staff.LineWidth));
                    crossed = crossed || (top < span.bottom() && span.top() < top + 15.0 * 4 * staff.LineSpace &&
                                          from <= span.left() && span.right() <= to);
                }
                EXPECT_TRUE(crossed) << where << ": " << frm.Bar(b).objectName().toStdString() << " past the staves";
            }
        }
    }
};

TEST_P(UnisonClearance, EachHeadOfAUnisonHasItsSignBeforeIt) {
    const int lesson = GetParam();
    struct Case {
        int given, written;
    };
    // Written side by side in the row, one a column. The diminished unison
    // above a flat, the augmented one above a sharp and their naturals take
    // the widest pairs of signs, for which the bar lines beside make room.
    const Case cases[] = {{accFlat, accFlat},        {accFlat, accDoubleFlat},    {accSharp, accNatural},
                          {accSharp, accDoubleSharp}, {accNone, accSharp},         {accFlat, accNatural},
                          {accDoubleSharp, accSharp}, {accDoubleSharp, accNatural}, {accFlat, accNone},
                          {accNatural, accFlat}};
    Open(lesson, Mode::Practice, kFirstSeed);
    int j = 0;
    for (const Case& c : cases) {
        // A given note on its staff: leger lines need room of their own.
        do ++j;
        while (frm.NoteSymbol2.IsLoaded(j) && frm.NoteSymbol2(j).LegerLines > 0);
        ASSERT_TRUE(frm.NoteSymbol2.IsLoaded(j));
        Note& given = frm.NoteSymbol2(j);
        given.AccidentalName = c.given;
        const int k = WriteUnison(j, c.written);
        ASSERT_NE(k, 0) << "no unison on given note " << j;
        const Note& written = frm.NoteSymbol(k);
        ASSERT_EQ(written.Top, given.Top) << "given note " << j;
        const std::string where = "lesson " + std::to_string(lesson) + " given note " + std::to_string(j) +
                                  " (sign " + std::to_string(c.given) + ") and a unison with sign " +
                                  std::to_string(c.written);
        const bool writtenRight = written.HeadRect().left() > given.HeadRect().left();
        const Note& left = writtenRight ? given : written;
        const Note& right = writtenRight ? written : given;
        EXPECT_GE(right.HeadRect().left() - left.HeadRect().right(), 0) << where << ": the heads side by side";
        for (const Note* n : {&left, &right}) {
            EXPECT_TRUE(InsideItsBox(*n, n->HeadRect())) << where << " head cut";
            for (const QRectF& s : n->AccidentalRects()) {
                EXPECT_TRUE(InsideItsBox(*n, s)) << where << " sign cut";
                for (const Note* o : {&left, &right})
                    EXPECT_FALSE(s.intersects(o->HeadRect())) << where << " a sign on a head";
            }
            if (!n->AccidentalRects().empty()) {
                EXPECT_GE(WhitePixelsAfterTheSign(*n), 2) << where;
            }
        }
        ExpectBarLinesClearOfTheNotes(where);
        for (const QRectF& s : left.AccidentalRects())
            EXPECT_LE(s.right(), left.HeadRect().left()) << where << ": the left note's sign before its head";
        for (const QRectF& s : right.AccidentalRects())
            EXPECT_GE(s.left(), left.HeadRect().right()) << where << ": the right note's sign between the heads";
        if (!right.AccidentalRects().empty()) {
            EXPECT_GE(WhitePixelsBeforeTheSign(right, left), 2) << where;
        }
    }
}

// A double flat written on a given flat needs more room than the column
// between its bar lines: a bar line beside it stands aside while the pair
// is there, and goes back to where the lesson put it once the pair no
// longer needs the room: the sign changed, or the Eraser pressed on the
// note (which takes its sign, then the note).
TEST_P(UnisonClearance, ABarLineMakesRoomForAWideUnisonAndGoesBackAfter) {
    const int lesson = GetParam();
    struct Case {
        const char* tool;  // pressed on the student's note
        PaletteId palette;
        int presses;
        bool erases;      // the last press erases the note
        bool lastColumn;  // the row's last column, closed by the staves' final bar line
    };
    const Case cases[] = {{"Flat", PaletteId::Accidentals, 1, false, false},
                          {"Eraser", PaletteId::Notes, 2, true, false},
                          {"Flat", PaletteId::Accidentals, 1, false, true}};
    for (const Case& c : cases) {
        Open(lesson, Mode::Practice, kFirstSeed);
        std::vector<double> home, staves;
        for (int b = 1; b <= frm.Bar.UBound(); ++b) home.push_back(frm.Bar.IsLoaded(b) ? frm.Bar(b).Left.v() : 0.0);
        for (int s = 1; s <= frm.StaffLines.UBound(); ++s)
            staves.push_back(frm.StaffLines.IsLoaded(s) ? frm.StaffLines(s).Width.v() : 0.0);
        const auto barsMoved = [&] {
            int moved = 0;
            for (int b = 1; b <= frm.Bar.UBound(); ++b)
                if (frm.Bar.IsLoaded(b) && frm.Bar(b).Left.v() != home[static_cast<size_t>(b - 1)]) ++moved;
            return moved;
        };
        const auto stavesChanged = [&] {
            int changed = 0;
            for (int s = 1; s <= frm.StaffLines.UBound(); ++s)
                if (frm.StaffLines.IsLoaded(s) && frm.StaffLines(s).Width.v() != staves[static_cast<size_t>(s - 1)])
                    ++changed;
            return changed;
        };
        // A given note on its staff, in the first column or the last.
        double last = 0;
        for (int e = 1; e <= frm.NoteSymbol2.UBound(); ++e)
            if (frm.NoteSymbol2.IsLoaded(e)) last = std::max(last, frm.NoteSymbol2(e).Left.v());
        int j = 1;
        while (frm.NoteSymbol2.IsLoaded(j) &&
               (frm.NoteSymbol2(j).LegerLines > 0 || (c.lastColumn && frm.NoteSymbol2(j).Left.v() != last)))
            ++j;
        ASSERT_TRUE(frm.NoteSymbol2.IsLoaded(j));
        Note& given = frm.NoteSymbol2(j);
        given.AccidentalName = accFlat;
        const int k = WriteUnison(j, accDoubleFlat);
        ASSERT_NE(k, 0);
        const std::string where =
            "lesson " + std::to_string(lesson) + " given note " + std::to_string(j) + ", " + c.tool;
        const Note& written = frm.NoteSymbol(k);
        EXPECT_GT(written.HeadRect().left(), given.HeadRect().right()) << where << ": the heads side by side";
        for (const QRectF& s : written.AccidentalRects())
            EXPECT_GE(s.left(), given.HeadRect().right()) << where << ": the double flat between the heads";
        EXPECT_EQ(barsMoved(), 1) << where;
        ExpectBarLinesClearOfTheNotes(where);
        ExpectBarLinesOnTheirStaves(where);

        ClickPaletteButton(c.palette, c.tool);
        for (int p = 1; p <= c.presses; ++p) {
            ASSERT_TRUE(frm.NoteSymbol.IsLoaded(k)) << where;
            Note& n = frm.NoteSymbol(k);
            const QPointF head = n.HeadRect().center() - QPointF(n.Left, n.Top);
            // The press that erases the note leaves nothing to release on.
            if (c.erases && p == c.presses)
                Press(n, head.x(), head.y());
            else
                Click(n, head.x(), head.y());
            EXPECT_EQ(barsMoved(), 0) << where << " pressed " << p << " times";
            EXPECT_EQ(stavesChanged(), 0) << where << " pressed " << p << " times";
        }
        const std::vector<int> inUse = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        EXPECT_EQ(std::count(inUse.begin(), inUse.end(), k), c.erases ? 0 : 1) << where;
    }
}

// On a leger line a unison with a double flat beside a flat is too wide to
// stand between its heads: it is laid out as a given unison stands, both
// signs before the given head. They are drawn whole and keep clear of the
// heads, and the bar lines beside stand two white pixels from every note,
// a row's final bar line still at the end of the staves it closes.
TEST_P(UnisonClearance, AWideUnisonOnALegerLineKeepsClearOfTheBarLines) {
    const int lesson = GetParam();
    Open(lesson, Mode::Practice, kFirstSeed);
    std::vector<int> onLegers;
    for (int j = 1; j <= frm.NoteSymbol2.UBound(); ++j)
        if (frm.NoteSymbol2.IsLoaded(j) && frm.NoteSymbol2(j).LegerLines > 0) onLegers.push_back(j);
    int written = 0;
    // One unison an exercise: side by side, wide pairs take room from each
    // other's columns.
    for (int j : onLegers) {
        Open(lesson, Mode::Practice, kFirstSeed);
        Note& given = frm.NoteSymbol2(j);
        given.AccidentalName = accFlat;
        const int k = WriteUnison(j, accDoubleFlat);
        ASSERT_NE(k, 0) << "no unison on given note " << j;
        ++written;
        const Note& mine = frm.NoteSymbol(k);
        const Note& other = given;
        const std::string where = "lesson " + std::to_string(lesson) + " given note " + std::to_string(j);
        for (const Note* n : {&other, &mine})
            for (const QRectF& s : n->AccidentalRects()) {
                EXPECT_TRUE(InsideItsBox(*n, s)) << where << " sign cut";
                for (const Note* o : {&other, &mine})
                    EXPECT_FALSE(s.intersects(o->HeadRect())) << where << " a sign on a head";
            }
        ExpectBarLinesClearOfTheNotes(where);
        for (int b = 1; b <= frm.Bar.UBound(); ++b) {
            if (!frm.Bar.IsLoaded(b) || !Shown(frm.Bar(b))) continue;
            for (const QRectF& line : frm.Bar(b).InkRects()) {
                bool onAStaff = false;
                for (int s = 1; s <= frm.StaffLines.UBound(); ++s) {
                    if (!frm.StaffLines.IsLoaded(s) || !Shown(frm.StaffLines(s))) continue;
                    const Staff& staff = frm.StaffLines(s);
                    onAStaff = onAStaff || (line.top() < staff.Top + staff.Height && staff.Top < line.bottom() &&
                                            staff.Left <= line.left() && line.right() <= staff.Left + staff.Width);
                }
                EXPECT_TRUE(onAStaff) << where << ": Bar(" << b << ") past the end of its staves";
            }
        }
    }
    EXPECT_GT(written, 1);
}

INSTANTIATE_TEST_SUITE_P(Lessons, UnisonClearance, testing::Values(41, 45),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

// Lessons 79 and 87: the bars the student writes, note by note. Each note
// takes room by its value: a longer one stands farther from the next than a
// shorter one, and a full bar's last note stands past the first third of the
// bar (two whole notes in 4/2 no longer stand side by side with the bar
// empty after them). Between one note's ink (its flags and dots included)
// and the next head, stem or the bar line, two white pixels, beamed or not;
// a bar too full for that with its flags shown (eight sixteenths in 4/8)
// closes up inside its bar line, its heads still apart.
TEST_F(LessonTest, WrittenBarsStandByTheirValuesWithTheirFlagsClear) {
    constexpr double kTwoPixels = 30;
    struct Case {
        int lesson;
        int kind;  // metre kind: 1..3 two to four beats, 4 six
        int unit;  // the metre's note value: 1 half, 2 quarter, 3 eighth
        std::vector<const char*> values;
        bool full;
        enum { Flags, Beamed, Crowded } flags = Flags;  // Crowded: flags shown, no room for their white
    };
    const Case cases[] = {
        {79, 3, 1, {"Whole", "Whole"}, true},
        {79, 2, 2, std::vector<const char*>(6, "Eighth"), true},
        {79, 3, 2, std::vector<const char*>(8, "Eighth"), true, Case::Beamed},
        {79, 2, 2, {"Half", "Quarter"}, true},
        {79, 2, 2, {"Quarter", "Half"}, true},
        {79, 1, 2, {"Sixteenth", "Sixteenth", "Sixteenth", "Sixteenth", "Eighth", "Eighth"}, true},
        {79, 3, 2, {"Quarter", "Eighth", "Sixteenth"}, false},
        {87, 4, 3, {"Quarter", "Eighth", "Quarter", "Eighth"}, true},
        {87, 1, 1, {"Whole"}, true},
        {87, 1, 3, std::vector<const char*>(8, "Sixteenth"), true, Case::Beamed},
        {87, 1, 3, std::vector<const char*>(8, "Sixteenth"), true, Case::Crowded},
    };
    const QStringList keys = {"Whole", "Half", "Quarter", "Eighth", "Sixteenth"};
    for (const Case& c : cases) {
        Open(c.lesson, Mode::Practice, kFirstSeed);
        constexpr int kStaff = 2;
        frm.tmMeter(1).Pulses = c.kind;
        frm.tmMeter(1).noteValue = c.unit;
        for (const char* value : c.values) {
            if (!ButtonPressed(frm, PaletteId::Notes, static_cast<int>(keys.indexOf(value)) + 3))
                ClickPaletteButton(PaletteId::Notes, value);
            Click(frm.StaffLines(kStaff), 2900, 900);
        }
        if (c.flags == Case::Beamed) {
            ClickPaletteButton(PaletteId::Misc, "Arrow");
            for (int i : LoadedInUse(frm.NoteSymbol, kNoteColumn, QString::number(kStaff)))
                Click(frm.NoteSymbol(i), 15.0 * frm.NoteSymbol(i).NoteLeft + 95, 15.0 * frm.NoteSymbol(i).NoteTop + 720);
            ClickPaletteButton(PaletteId::Misc, "Beam");
        }
        std::vector<const Note*> notes;
        for (int i : LoadedInUse(frm.NoteSymbol, kNoteColumn, QString::number(kStaff)))
            notes.push_back(&frm.NoteSymbol(i));
        std::string where = "lesson " + std::to_string(c.lesson) + " " + std::to_string(c.kind) + "/" +
                            std::to_string(c.unit);
        for (const char* v : c.values) where += std::string(" ") + v;
        ASSERT_EQ(notes.size(), c.values.size()) << where;
        std::sort(notes.begin(), notes.end(), [](const Note* a, const Note* b) { return a->Left < b->Left; });
        for (size_t j = 0; j < notes.size(); ++j)
            EXPECT_EQ(notes[j]->noteValue(), 8192 >> keys.indexOf(c.values[j])) << where << " note " << j;
        for (size_t j = 1; j < notes.size(); ++j) {
            const Note& before = *notes[j - 1];
            const Note& n = *notes[j];
            if (c.flags == Case::Beamed) {
                EXPECT_TRUE(before.HideFlags) << where << " beamed";
            }
            if (c.flags == Case::Crowded) {
                EXPECT_GE(n.HeadRect().left() - before.HeadRect().right(), kTwoPixels) << where << " head " << j;
                continue;
            }
            EXPECT_GE(n.HeadRect().left() - before.InkRect().right(), kTwoPixels) << where << " head " << j;
            EXPECT_GE(n.StemPosition() - before.InkRect().right(), kTwoPixels) << where << " stem " << j;
        }
        const double barLine = frm.Bar(kStaff - 1).InkRects().front().left();
        EXPECT_GE(barLine - notes.back()->InkRect().right(), kTwoPixels) << where << " at the bar line";
        // The room each note takes, to the next one's Left.
        for (size_t j = 0; j + 2 < notes.size(); ++j) {
            const double room = notes[j + 1]->Left - notes[j]->Left;
            const double next = notes[j + 2]->Left - notes[j + 1]->Left;
            const int a = notes[j]->noteValue();
            const int b = notes[j + 1]->noteValue();
            if (a > b) {
                EXPECT_GT(room, next) << where << " note " << j << " longer than the next";
            }
            if (a < b) {
                EXPECT_LT(room, next) << where << " note " << j << " shorter than the next";
            }
            if (a == b) {
                EXPECT_NEAR(room, next, 15) << where << " note " << j << " as long as the next";
            }
        }
        if (c.full && notes.size() > 1) {
            const Staff& bar = frm.StaffLines(kStaff);
            EXPECT_GT(notes.back()->Left - notes.front()->Left, bar.Width / 3) << where << ": the full bar spread over it";
        }
    }
}

// Lesson 8's given groups ("= ?"): every head, flag, rest (a half rest's
// line) and dot drawn whole inside its control's box; two white pixels
// between one note's head or dots and the next head, a flag as far from the
// next stem and, in any direction, from the next note (a tail over the next
// head in the close groups of three and four), rests as far from one
// another, and the whole group, its beam included, as far from the "="
// after it, whose opaque label would cut it; at every counter, whose value
// rules give flags, dots, beams and rests.
TEST_F(LessonTest, EqualValueGroupsKeepClearOfOneAnotherAndOfTheirEqualsSign) {
    constexpr int kLesson = 8;
    constexpr double kTwoPixels = 30;
    constexpr int kLastCounter = 16;
    constexpr unsigned kSeedsPerCounter = 3;
    Open(kLesson, Mode::Practice, kFirstSeed);
    for (int counter = 2; counter <= kLastCounter; ++counter) {
        for (unsigned s = 0; s < kSeedsPerCounter; ++s) {
            const unsigned seed = kFirstSeed + kSeedStep * s;
            PrepareGenerator(kLesson, counter, seed);
            Lessons()[kLesson].generate(frm);
            std::map<int, std::vector<const Note*>> groups;
            for (int i = 1; i <= frm.NoteSymbol.UBound(); ++i)
                if (frm.NoteSymbol.IsLoaded(i) && Shown(frm.NoteSymbol(i)))
                    groups[frm.NoteSymbol(i).Tag.v().toInt()].push_back(&frm.NoteSymbol(i));
            ASSERT_EQ(groups.size(), 18u) << "counter " << counter;
            for (auto& [g, notes] : groups) {
                std::sort(notes.begin(), notes.end(), [](const Note* a, const Note* b) { return a->Left < b->Left; });
                const std::string where = "counter " + std::to_string(counter) + " seed " + std::to_string(seed) +
                                          " group " + std::to_string(g);
                // Rests keep two white pixels apart, except three half rests
                // with their lines in the first column, which has no room
                // for that: there they close up evenly, lines running
                // together, each rest a whole rest's width on from the last.
                const bool firstColumn = (g - 1) % 6 == 0;
                for (const Note* n : notes)
                    EXPECT_TRUE(InsideItsBox(*n, n->InkRect())) << where << " " << n->objectName().toStdString()
                                                               << " cut by its box";
                for (size_t j = 1; j < notes.size() && notes[j]->rest; ++j) {
                    if (firstColumn && notes[j]->Note == 1) {
                        EXPECT_GE(notes[j]->Left - notes[j - 1]->Left, 250) << where << " rest " << j;
                    } else {
                        EXPECT_GE(notes[j]->InkRect().left() - notes[j - 1]->InkRect().right(), kTwoPixels)
                            << where << " rest " << j;
                    }
                }
                for (size_t j = 1; j < notes.size() && !notes[j]->rest; ++j) {
                    const Note& n = *notes[j];
                    const Note& before = *notes[j - 1];
                    // What stands low, at the heads' height: the head and its
                    // dots (drawn last).
                    const QRectF low = before.DotsNumberOf > 0 ? before.HeadRect() | before.InkRects().back()
                                                               : before.HeadRect();
                    EXPECT_GE(n.HeadRect().left() - low.right(), kTwoPixels) << where << " element " << j;
                    if (!before.HideFlags && before.Note >= 3) {
                        EXPECT_GE(n.StemPosition() - before.InkRect().right(), kTwoPixels)
                            << where << " the flag of element " << j - 1 << " at the next stem";
                        // Its tail, hanging over the next head, as drawn.
                        const int white = WhitePixelsBetween(before, before.FlagRect(), n);
                        EXPECT_TRUE(white < 0 || white >= 2)
                            << where << " the flag of element " << j - 1 << " " << white
                            << " white pixels from the next note";
                    }
                }
                // The group's ink, its beam's lines with it.
                Label& sign = frm.lblMusic(g);
                QRectF ink;
                for (const Note* n : notes) ink |= n->InkRect();
                for (int b = 1; b <= frm.BeamFlag.UBound(); ++b) {
                    if (!frm.BeamFlag.IsLoaded(b) || !Shown(frm.BeamFlag(b))) continue;
                    for (const QRectF& line : frm.BeamFlag(b).LineRects())
                        if (line.intersects(ink.adjusted(-kTwoPixels, 0, 0, 0))) ink |= line;
                }
                EXPECT_LE(ink.right(), sign.Left) << where << " under the \"=\" label";
                EXPECT_GE(tqtest::PaintedInk(sign).left() - ink.right(), kTwoPixels) << where << " at its \"=\"";
            }
        }
    }
}

// A time signature stands as a textbook sets it, in every lesson that draws
// one or takes one from the student, for every metre it shows: its figures
// start one clearance after what stands before them (the staff's left end,
// the clef, the key signature or a bar line), the same for narrow and wide
// figures, given or written; the first note or rest after them keeps at
// least a black head's width of white; and the upper figure keeps two white
// pixel rows or more from the lower one, as drawn.
class TimeSignatureRoom : public LessonTest {
protected:
    enum class Way {
        Given,    // the lesson draws its time signatures
        Written,  // the student writes one on the first staff that takes it
    };
    struct Case {
        int lesson;
        Way way;
        std::set<QString> metres;  // given: every metre the lesson draws; written: the ones written
        bool notesGiven = true;      // every given time signature has given notes or rests after it
        const char* note = nullptr;  // the value of a note the student writes after each time signature
        const char* rest = nullptr;  // the value of a rest the student writes after it
    };

    // The lines of the staff row a time signature stands on: the shown
    // segments whose lines pass through its middle.
    struct Row {
        double top = 0, bottom = 0;  // the top and bottom lines
        double start = 0;            // where the row's lines begin
        std::set<QString> tags;      // its segments
    };
    Row RowOf(const Metre& m) {
        Row row;
        const double middle = m.InkRect().center().y();
        bool found = false;
        for (int s = 1; s <= frm.StaffLines.UBound(); ++s) {
            if (!frm.StaffLines.IsLoaded(s) || !Shown(frm.StaffLines(s))) continue;
            const Staff& st = frm.StaffLines(s);
            const double top = st.Top + 15.0 * st.LineTop, bottom = top + 60.0 * st.LineSpace;
            if (middle < top || middle > bottom) continue;
            const double start = st.Left + 15.0 * st.LineLeft;
            if (!found || start < row.start) row.start = start;
            row.top = top;
            row.bottom = bottom;
            row.tags.insert(QString::number(s));
            found = true;
        }
        EXPECT_TRUE(found) << m.objectName().toStdString() << " stands on no staff";
        return row;
    }

    // The right end of the ink the figures `figures` start after: the
    // clefs, key signatures and bar lines across the row's lines left of
    // them, else the start of the row's lines; and what it is.
    std::pair<double, std::string> InkBefore(const Row& row, const QRectF& figures) {
        std::pair<double, std::string> before{row.start, "the staff's left end"};
        const auto take = [&](const QRectF& ink, const Control& c) {
            if (ink.isNull() || ink.left() >= figures.left() || ink.bottom() <= row.top || ink.top() >= row.bottom)
                return;
            if (ink.right() > before.first) before = {ink.right(), c.objectName().toStdString()};
        };
        for (QObject* child : frm.fraLesson0->children()) {
            const auto* c = dynamic_cast<const Control*>(child);
            if (!c || !Shown(*c)) continue;
            if (const auto* k = dynamic_cast<const Clef*>(c)) take(k->InkRect(), *c);
            if (const auto* a = dynamic_cast<const Accidental*>(c)) take(a->InkRect(), *c);
            if (const auto* b = dynamic_cast<const BarLine*>(c))
                for (const QRectF& r : b->InkRects()) take(r, *c);
        }
        return before;
    }

    // The first note or rest of the row after the figures; null with none.
    const Note* FirstAfter(const Row& row, const QRectF& figures) {
        const Note* first = nullptr;
        for (const Note* n : ShownNotesOf(frm.fraLesson0)) {
            const QRectF ink = n->InkRect();
            if (!row.tags.count(n->Tag.v()) || ink.isNull() || ink.left() < figures.left()) continue;
            if (!first || ink.left() < first->InkRect().left()) first = n;
        }
        return first;
    }

    // The white pixel rows between the upper and the lower figure as the
    // time signature draws itself at 1x: 0 where their ink meets.
    static int WhiteRowsBetweenFigures(Metre& m) {
        QImage img(m.size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        m.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        std::vector<bool> inked;
        for (int y = 0; y < img.height(); ++y) {
            bool any = false;
            for (int x = 0; x < img.width() && !any; ++x) any = qAlpha(img.pixel(x, y)) >= 25;
            inked.push_back(any);
        }
        const auto first = std::find(inked.begin(), inked.end(), true);
        const auto last = std::find(inked.rbegin(), inked.rend(), true).base();
        const auto gapStart = std::find(first, last, false);
        return static_cast<int>(std::find(gapStart, last, true) - gapStart);
    }

    static QString Name(const Metre& m) {
        return QString::number(m.UpperFigure()) + "/" + QString::number(m.LowerFigure());
    }

    // Each shown time signature of the frame measured; `where` names the
    // exercise. Returns the metres measured.
    std::set<QString> Measure(const std::string& where, bool needNote) {
        std::set<QString> seen;
        for (int i = 1; i <= frm.tmMeter.UBound(); ++i) {
            if (!frm.tmMeter.IsLoaded(i) || !Shown(frm.tmMeter(i))) continue;
            Metre& metre = frm.tmMeter(i);
            const QRectF figures = metre.InkRect();
            const std::string what =
                where + " " + Name(metre).toStdString() + " (" + metre.objectName().toStdString() + ")";
            seen.insert(Name(metre));
            const Row row = RowOf(metre);
            const auto [before, after] = InkBefore(row, figures);
            EXPECT_EQ(WhiteColumnsBetween(QRectF(before - 1, row.top, 1, 1), figures), kWhiteBeforeFigures)
                << what << " after " << after;
            if (const Note* n = FirstAfter(row, figures)) {
                EXPECT_GE(WhiteColumnsBetween(figures, n->InkRect()), HeadPixels())
                    << what << " before " << n->objectName().toStdString();
            } else {
                EXPECT_FALSE(needNote) << what << ": no note or rest after it";
            }
            EXPECT_GE(WhiteRowsBetweenFigures(metre), 2) << what << ": its figures touch";
        }
        return seen;
    }

    // Builds `name` on the time palette and presses it on the first staff
    // that takes a time signature. Returns the time signature written; null
    // with none.
    Metre* WriteMetre(const QString& name) {
        const int upper = name.section('/', 0, 0).toInt(), lower = name.section('/', 1, 1).toInt();
        const int pulses = upper == 2 ? 1 : upper == 3 ? 2 : upper == 4 ? 3 : upper == 6 ? 4 : upper == 9 ? 5 : 6;
        const int value = static_cast<int>(std::log2(lower));
        frmTime& time = TimePalette(frm);
        EXPECT_TRUE(PaletteShown(frm, PaletteId::Time));
        time.cmdGroup_Click(pulses > 3 ? 1 : 0);
        time.cmdBeat_Click((pulses - 1) % 3);
        time.cmdValue_Click(value - 1);
        time.Metre1_MouseDown();
        time.Metre1_MouseUp();
        for (int s = 1; s <= frm.StaffLines.UBound(); ++s) {
            const StaffPressRow* row = StaffPressRowFor(frm, s);
            if (!row || !(row->mask & kMaskTimeSignature) || !frm.StaffLines.IsLoaded(s) || !Shown(frm.StaffLines(s)))
                continue;
            Staff& staff = frm.StaffLines(s);
            const auto before = InUseIndexes(frm.tmMeter, kMetreColumn);
            Click(staff, 300, StepY(staff, 4) - staff.Top);
            for (int i : InUseIndexes(frm.tmMeter, kMetreColumn))
                if (std::find(before.begin(), before.end(), i) == before.end()) return &frm.tmMeter(i);
            ADD_FAILURE() << "no time signature written";
            return nullptr;
        }
        ADD_FAILURE() << "no staff takes a time signature";
        return nullptr;
    }

    // A note or rest of `key` pressed on the row's middle line at the first
    // place after the figures of `metre` where a press writes one, as near
    // to them as a student can put it.
    void WriteAfter(const Metre& metre, PaletteId palette, const char* key) {
        const double from = std::max(metre.Left + metre.Width, metre.InkRect().right()) + 45;
        const double y = RowOf(metre).top + 300;
        ClickPaletteButton(palette, key);
        const size_t before = InUseIndexes(frm.NoteSymbol, kNoteColumn).size();
        for (double x = from; x < from + 1500 && InUseIndexes(frm.NoteSymbol, kNoteColumn).size() == before; x += 75)
            ClickAt(x, y);
    }
    void WriteAfterEachMetre(PaletteId palette, const char* key) {
        for (int i = 1; i <= frm.tmMeter.UBound(); ++i)
            if (frm.tmMeter.IsLoaded(i) && Shown(frm.tmMeter(i))) WriteAfter(frm.tmMeter(i), palette, key);
    }

    // A treble clef pressed on the first staff that takes a clef.
    void WriteClef() {
        for (int s = 1; s <= frm.StaffLines.UBound(); ++s) {
            const StaffPressRow* row = StaffPressRowFor(frm, s);
            if (!row || !(row->mask & kMaskClefs) || !frm.StaffLines.IsLoaded(s) || !Shown(frm.StaffLines(s)))
                continue;
            ClickPaletteButton(PaletteId::Clef, "Treble");
            Staff& staff = frm.StaffLines(s);
            Click(staff, 300, StepY(staff, 2) - staff.Top);
            return;
        }
    }

    // A black head's width, in whole pixels.
    static int HeadPixels() {
        return static_cast<int>(std::ceil(symbols::Shape(symbols::Glyph::HeadBlack).box.width() / 15));
    }
};

TEST_F(TimeSignatureRoom, FiguresStandOneClearanceInWithAHeadsWidthBeforeTheFirstNoteAndApartFromEachOther) {
    const std::set<QString> simple = {"2/2", "2/4", "3/4", "4/4", "3/8", "4/8"};
    std::set<QString> both = simple;
    both.insert({"6/4", "6/8", "6/16", "9/8", "9/16", "12/8", "12/16"});
    std::set<QString> twoBar = simple;
    twoBar.insert({"3/2", "4/2"});
    std::set<QString> twoBarBoth = twoBar;
    twoBarBoth.insert({"6/4", "6/8", "6/16", "9/4", "9/8", "9/16", "12/4", "12/8", "12/16"});
    // The metres of the stored melodies.
    const std::set<QString> melodies = {"2/2", "2/4", "3/4", "4/4", "6/8"};
    // Narrow and wide figures, above and below.
    const std::set<QString> written = {"2/4", "9/16", "12/8", "12/16"};
    // 83 and 86 give fewer quarters than a bar of 4/2 (83), 9/4, 12/4 or
    // 12/16 (86) needs.
    std::set<QString> grouped83 = twoBar;
    grouped83.erase("4/2");
    std::set<QString> grouped = twoBarBoth;
    for (const char* m : {"9/4", "12/4", "12/16"}) grouped.erase(m);
    const Case cases[] = {
        {67, Way::Given, {"2/2", "2/4", "3/4"}},
        {69, Way::Given, {"2/2", "2/4", "3/4"}},
        {72, Way::Given, melodies, false},
        {79, Way::Given, twoBar, false, "Quarter"},
        {80, Way::Given, simple},
        {82, Way::Given, simple},
        {83, Way::Given, grouped83},
        {84, Way::Given, both},
        {86, Way::Given, grouped},
        {87, Way::Given, twoBarBoth, false, "Quarter"},
        {88, Way::Given, {"3/4", "6/8"}, false, "Quarter"},
        {89, Way::Given, both, true, nullptr, "Quarter"},
        {90, Way::Given, melodies},
        {91, Way::Given, melodies},
        {92, Way::Given, melodies},
        {93, Way::Given, melodies},
        {94, Way::Given, melodies},
        {95, Way::Given, {"2/4", "3/4"}},
        {81, Way::Written, written},
        {85, Way::Written, written},
        {68, Way::Written, written, false, "Quarter"},
        {70, Way::Written, written, false, "Quarter"},
        {71, Way::Written, written, false, "Quarter"},
        {91, Way::Written, written, false, "Quarter"},
        {95, Way::Written, written, false},
    };
    for (const Case& c : cases) {
        const std::string lesson = "lesson " + std::to_string(c.lesson);
        Open(c.lesson, Mode::Practice, 1);
        std::set<QString> met;
        if (c.way == Way::Given) {
            for (unsigned seed = 1; seed <= 150 && (seed <= 12 || met != c.metres); ++seed) {
                PrepareGenerator(c.lesson, seed % 2 ? 2 : 7, seed);
                Lessons()[c.lesson].generate(frm);
                if (c.note) WriteAfterEachMetre(PaletteId::Notes, c.note);
                if (c.rest) WriteAfterEachMetre(PaletteId::Rests, c.rest);
                const std::set<QString> seen =
                    Measure(lesson + " seed " + std::to_string(seed), c.notesGiven || c.note || c.rest);
                met.insert(seen.begin(), seen.end());
            }
        } else {
            for (const QString& m : c.metres) {
                PrepareGenerator(c.lesson, 7, 1);
                Lessons()[c.lesson].generate(frm);
                WriteClef();
                const Metre* metre = WriteMetre(m);
                if (!metre) return;
                if (c.note) WriteAfter(*metre, PaletteId::Notes, c.note);
                Measure(lesson + " written " + m.toStdString(), c.notesGiven || c.note);
                met.insert(m);
            }
        }
        EXPECT_EQ(QStringList(met.begin(), met.end()).join(" ").toStdString(),
                  QStringList(c.metres.begin(), c.metres.end()).join(" ").toStdString())
            << lesson;
    }
}

}  // namespace

}  // namespace engraving_clearance_test
}  // namespace tqtest
