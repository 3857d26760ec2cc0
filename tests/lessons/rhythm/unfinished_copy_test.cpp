// Lesson 88's copy as a student may write it: every note first, its dots
// after, the dots one by one, then notes erased. At every step the copy
// keeps the order it was written in, each note stands in the bar of the
// given note it copies (a note written without its dot copies the dotted
// note all the same) with its ink, dots included, clear of the bar lines,
// and a press writes its note where the preview showed it. A bar that holds
// more notes than its bar lines leave room for holds those that fit closed
// up, and the rest stand on in the next bar, clear of the bar line. The
// finished copy stands under the given rhythm.
#include <QRectF>
#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "lesson_table/lesson_dispatch.h"
#include "palettes/palette_tools.h"
#include "support/lesson_fixture.h"
#include "support/sweep_tally.h"
#include "symbols/bar_line.h"
#include "symbols/beam_music.h"
#include "symbols/note.h"

namespace tqtest {
namespace unfinished_copy_test {

namespace {

using namespace tq;
using P = PaletteId;

// Both metres of the lesson hold three quarters to the bar.
constexpr int kBarTicks = 6144;
// The clear space a note keeps from a bar line's ink, and the white two
// neighbouring notes keep between their inks: two pixels. A note stands on
// whole pixels from its place by time, which may cost it up to a pixel
// more than that white.
constexpr double kClearOfBarLine = 60;
constexpr double kPixel = 15;
constexpr double kWhiteBetweenNotes = 2 * kPixel;

class UnfinishedCopy : public LessonTest {
protected:
    std::vector<int> NotesOn(int staff) {
        std::vector<int> r = LoadedInUse(frm.NoteSymbol, kNoteColumn, QString::number(staff));
        std::stable_sort(r.begin(), r.end(), [this](int a, int b) {
            return frm.NoteSymbol(a).Left < frm.NoteSymbol(b).Left;
        });
        return r;
    }
    void ClickHead(int i) {
        Note& n = frm.NoteSymbol(i);
        Click(n, n.HeadRect().center().x() - n.Left, n.HeadRect().center().y() - n.Top);
    }

    // A value written at the staff's right end, where the student presses,
    // after the grey note there showed where it goes.
    void WriteNote(int code, std::vector<int>& written, const std::string& when) {
        static const QStringList kKeys = {"Whole", "Half", "Quarter", "Eighth", "Sixteenth"};
        ClickPaletteButton(P::Notes, kKeys[code]);
        const Staff& staff = frm.StaffLines(2);
        HoverAt(staff.Left + staff.Width - 100, staff.Top + 900);
        ASSERT_TRUE(frm.NotePreview && frm.NotePreview->Visible) << when << ": no preview";
        const double previewLeft = frm.NotePreview->Left;
        Click(frm.StaffLines(2), staff.Width - 100, 900);
        for (int i : NotesOn(2))
            if (std::find(written.begin(), written.end(), i) == written.end()) written.push_back(i);
        EXPECT_EQ(frm.NoteSymbol(written.back()).Left.v(), previewLeft) << when << ": not where the preview stood";
    }

    // The copy, written in the order `written`, as every step must leave it;
    // `bars`: the bar of the given note each written note copies, or empty
    // where equal values leave it open which (after notes were erased), and
    // then the bars only follow one another.
    void ExpectInsideItsBars(const std::vector<int>& written, const std::vector<size_t>& bars,
                             const std::string& when) {
        ++steps_;
        ASSERT_EQ(NotesOn(2), written) << when << ": the copy no longer stands in the order it was written";
        std::vector<QRectF> lines;
        for (int b = 1; b <= frm.Bar.UBound(); ++b) {
            if (!frm.Bar.IsLoaded(b) || !frm.Bar(b).Visible) continue;
            QRectF ink;
            for (const QRectF& r : frm.Bar(b).InkRects()) ink |= r;
            lines.push_back(ink);
        }
        std::sort(lines.begin(), lines.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
        ASSERT_GE(lines.size(), 2u);
        // Where ink may stand in bar b: clear of its bar lines; the first bar
        // from where its first note stands.
        const auto opens = [&](size_t b) {
            return b == 0 ? frm.NoteSymbol(written.front()).InkRect().left() : lines[b - 1].right() + kClearOfBarLine;
        };
        const auto closes = [&](size_t b) { return lines[b].left() - kClearOfBarLine; };

        std::vector<size_t> drawnIn;  // the bar each note stands in
        for (size_t k = 0; k < written.size(); ++k) {
            const Note& n = frm.NoteSymbol(written[k]);
            const std::string which = when + ", note " + std::to_string(k + 1);
            const double head = n.HeadRect().center().x();
            size_t drawn = 0;
            for (const QRectF& line : lines) {
                drawn += line.center().x() < head;
                for (const QRectF& piece : n.InkRects()) {
                    EXPECT_FALSE(piece.intersects(line.adjusted(-kClearOfBarLine, 0, kClearOfBarLine, 0)))
                        << which << " touches a bar line";
                    EXPECT_EQ(piece.center().x() < line.center().x(), head < line.center().x())
                        << which << ": its ink stands across a bar line from its head";
                }
            }
            drawnIn.push_back(drawn);
            EXPECT_LT(drawn, lines.size()) << which << " stands past the closing bar line";
            if (k > 0) {
                EXPECT_GE(n.InkRect().left() - frm.NoteSymbol(written[k - 1]).InkRect().right(), kWhiteBetweenNotes)
                    << which << " stands too close to the note before it";
            }
            if (bars.empty()) continue;
            const size_t itsBar = bars[k];
            if (drawn == itsBar) continue;
            // Out of its bar only onward, past a bar too full to hold it: the
            // notes standing there and this one, closed up, do not fit.
            EXPECT_GT(drawn, itsBar) << which << " stands in bar " << drawn + 1 << ", before its bar " << itsBar + 1;
            if (drawn <= itsBar) continue;
            const size_t full = drawn - 1;
            double need = n.InkRect().width();
            int held = 0;
            for (size_t j = 0; j < k; ++j)
                if (drawnIn[j] == full) {
                    need += frm.NoteSymbol(written[j]).InkRect().width() + kWhiteBetweenNotes;
                    ++held;
                }
            EXPECT_GT(need + kPixel * (held + 1), closes(full) - opens(full))
                << which << " stands on in bar " << drawn + 1 << " though bar " << full + 1 << " had room for it";
            ++spilled_;
        }
    }

    int steps_ = 0, spilled_ = 0;
};

// Ten seeds, three exercises each (both pairs of metres); those whose
// rhythm has no dot are passed over. TONQUILL_SMOKE_SEEDS=n plays n seeds
// more.
TEST_F(UnfinishedCopy, EveryStepKeepsEachNoteInsideItsBarInTheOrderWritten) {
    const unsigned seeds =
        10 + static_cast<unsigned>(std::clamp(qEnvironmentVariableIntValue("TONQUILL_SMOKE_SEEDS"), 0, 1000));
    Open(88, Mode::Practice);
    SweepTally tally("lesson 88 copy written notes first");
    int dots = 0;
    for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
        for (int counter : {1, 2, 3}) {
            PrepareGenerator(88, counter, seed);
            Lessons()[88].generate(frm);
            const std::vector<int> given = NotesOn(1);
            if (std::none_of(given.begin(), given.end(), [this](int i) { return frm.NoteSymbol(i).DotsNumberOf > 0; }))
                continue;
            const auto played = tally.Play();
            const std::string where = "seed " + std::to_string(seed) + " exercise " + std::to_string(counter);
            // The bar of each given note.
            std::vector<size_t> givenBars;
            int time = 0;
            for (int i : given) {
                givenBars.push_back(static_cast<size_t>(time / kBarTicks));
                time += frm.NoteSymbol(i).noteValue();
            }
            // Every value without its dot.
            std::vector<int> written;
            for (size_t k = 0; k < given.size(); ++k) {
                const std::string when = where + " after note " + std::to_string(k + 1);
                WriteNote(frm.NoteSymbol(given[k]).Note, written, when);
                ExpectInsideItsBars(written, std::vector<size_t>(givenBars.begin(), givenBars.begin() + static_cast<long>(k) + 1), when);
            }
            ASSERT_EQ(written.size(), given.size()) << where;
            // Then the dots, left to right.
            for (size_t k = 0; k < given.size(); ++k) {
                if (frm.NoteSymbol(given[k]).DotsNumberOf == 0) continue;
                ClickPaletteButton(P::Notes, "Dot");
                ClickHead(written[k]);
                ASSERT_GT(frm.NoteSymbol(written[k]).DotsNumberOf, 0) << where << " note " << k + 1;
                ++dots;
                ExpectInsideItsBars(written, givenBars, where + " after the dot on note " + std::to_string(k + 1));
            }
            // Finished, every note stands in the bar of the note it copies.
            for (size_t k = 0; k < given.size(); ++k)
                for (int b = 1; b <= frm.Bar.UBound(); ++b)
                    if (frm.Bar.IsLoaded(b) && frm.Bar(b).Visible) {
                        const double x = frm.Bar(b).Left;
                        EXPECT_EQ(frm.NoteSymbol(written[k]).Left < x, frm.NoteSymbol(given[k]).Left < x)
                            << where << ": finished, note " << k + 1 << " and the note it copies, bar line " << b;
                    }
            // Notes erased near the front: those after them start earlier.
            ClickPaletteButton(P::Notes, "Eraser");
            for (int e = 0; e < 3 && written.size() > 2; ++e) {
                // The press erases it: nothing is left to release.
                Note& n = frm.NoteSymbol(written[1]);
                Press(n, n.HeadRect().center().x() - n.Left, n.HeadRect().center().y() - n.Top);
                ASSERT_FALSE(g.SymbolInUse(written[1], kNoteColumn)) << where;
                written.erase(written.begin() + 1);
                ExpectInsideItsBars(written, {}, where + " after erasing " + std::to_string(e + 1));
            }
            ClickPaletteButton(P::Notes, "Eraser");
        }
    }
    tally.Report();
    std::printf("%d steps, %d dots, %d times a note stood on past a full bar\n", steps_, dots, spilled_);
    // Dotted rhythms in both pairs of metres; a bar's own notes, written
    // shorter than they will be, never crowd one on into the next bar.
    EXPECT_GE(tally.Played(), 10);
    EXPECT_GE(dots, 12);
    EXPECT_EQ(spilled_, 0);
}

// The Eraser takes a beamed note of the copy: the beam stays over the
// others at their stems as the copy closes up, and goes once one note is
// left, which shows its flag again.
TEST_F(UnfinishedCopy, TheEraserTakesABeamedNoteOutOfItsBeam) {
    Open(88, Mode::Practice);
    std::vector<int> written;
    for (int k = 0; k < 3; ++k) WriteNote(3, written, "eighth " + std::to_string(k + 1));
    ASSERT_EQ(written.size(), 3u);
    ClickPaletteButton(P::Misc, "Arrow");
    for (int i : written) ClickHead(i);
    ClickPaletteButton(P::Misc, "Beam");
    ASSERT_TRUE(frm.NoteSymbol(written[1]).HideFlags.v());
    ClickPaletteButton(P::Notes, "Eraser");
    Note& middle = frm.NoteSymbol(written[1]);
    Press(middle, middle.HeadRect().center().x() - middle.Left, middle.HeadRect().center().y() - middle.Top);
    ASSERT_FALSE(g.SymbolInUse(written[1], kNoteColumn));
    // The copy's beams; the given rhythm's stand on staff 1.
    const auto copyBeams = [this] {
        std::vector<int> beams;
        for (int b : InUseIndexes(frm.BeamFlag, kBeamColumn))
            if (frm.BeamFlag.IsLoaded(b) && frm.BeamFlag(b).Tag.v() == "2") beams.push_back(b);
        return beams;
    };
    const std::vector<int> beams = copyBeams();
    ASSERT_EQ(beams.size(), 1u);
    const BeamMusic& beam = frm.BeamFlag(beams.front());
    ASSERT_EQ(beam.Count(), 2);
    EXPECT_EQ(beam.Item(1).StemX, frm.NoteSymbol(written[0]).StemPosition());
    EXPECT_EQ(beam.Item(2).StemX, frm.NoteSymbol(written[2]).StemPosition());
    Note& first = frm.NoteSymbol(written[0]);
    Press(first, first.HeadRect().center().x() - first.Left, first.HeadRect().center().y() - first.Top);
    ASSERT_FALSE(g.SymbolInUse(written[0], kNoteColumn));
    EXPECT_TRUE(copyBeams().empty());
    EXPECT_FALSE(frm.NoteSymbol(written[2]).HideFlags.v());
}

}  // namespace

}  // namespace unfinished_copy_test
}  // namespace tqtest
