// The given rhythms of lessons 80, 81, 85 and 88 as a student sees them, in
// every metre each lesson draws: notes spaced by their length (a longer
// note never has less room than a shorter one, a note's room running from
// its head to the next head, or for a bar's last note to its bar line), each
// bar's room taken by its own notes (no more white after a bar line than
// the least room a note has), every ink two white pixels clear of its
// neighbours and of the bar lines, and a bar of silence's whole rest in the
// middle of its bar.
#include <QRectF>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/rhythm/add_bar_lines.h"
#include "lessons/rhythm/textbook_rhythm.h"
#include "platform/twips.h"
#include "support/lesson_fixture.h"
#include "support/sweep_tally.h"

namespace given_spacing_test {

using namespace tq;
namespace tb = tqtest::textbook;

namespace {

constexpr double kPixel = 15;
// Two white pixels between inks; a note stands on whole pixels from its
// place by time, so a room may come out up to a pixel off its value's.
constexpr double kTwoWhitePixels = 2 * kPixel;
constexpr double kPixelLeeway = kPixel;

// The white whole pixels between two inks side by side.
double WhiteBetween(const QRectF& before, const QRectF& after) {
    return PixelEdgeAtOrBefore(after.left()) - PixelEdgeAtOrAfter(before.right());
}

QRectF InkOf(const BarLine& bar) {
    QRectF ink;
    for (const QRectF& r : bar.InkRects()) ink |= r;
    return ink;
}

struct GivenSpacing : tqtest::LessonTest {
    // The given notes left to right.
    std::vector<const Note*> Given() {
        std::vector<int> indexes = tqtest::LoadedInUse(frm.NoteSymbol, kNoteColumn, QStringLiteral("1"));
        std::stable_sort(indexes.begin(), indexes.end(),
                         [this](int a, int b) { return frm.NoteSymbol(a).Left < frm.NoteSymbol(b).Left; });
        std::vector<const Note*> notes;
        for (int i : indexes) notes.push_back(&frm.NoteSymbol(i));
        return notes;
    }
    std::vector<QRectF> BarLineInks() {
        std::vector<QRectF> lines;
        for (int b = 1; b <= frm.Bar.UBound(); ++b)
            if (frm.Bar.IsLoaded(b) && frm.Bar(b).Visible) lines.push_back(InkOf(frm.Bar(b)));
        std::sort(lines.begin(), lines.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
        return lines;
    }

    // Judges the exercise shown; `where` names it in messages.
    void Judge(const tb::Figures& f, const std::string& where) {
        SCOPED_TRACE(where);
        const std::vector<const Note*> notes = Given();
        const tb::StaffRhythm r = tb::ReadStaffRhythm(frm);
        ASSERT_EQ(r.notes.size(), notes.size());
        ASSERT_FALSE(notes.empty());
        const std::vector<QRectF> lines = BarLineInks();
        const long long bar3 = 3LL * tb::Facts(f).bar;
        const auto head = [&](size_t k) { return notes[k]->HeadRect().center().x(); };
        // The bar line right of note k (none past the last).
        const auto lineAfter = [&](size_t k) -> const QRectF* {
            for (const QRectF& line : lines)
                if (line.center().x() > head(k)) return &line;
            return nullptr;
        };

        // Each note's room, and whether it is a whole bar's rest.
        struct Room {
            int ticks;
            double room;
            size_t note;
        };
        std::vector<Room> rooms;
        for (size_t k = 0; k < notes.size(); ++k) {
            const tb::StaffNote& n = r.notes[k];
            const bool endsBar = (n.start + n.length) % bar3 == 0;
            const bool wholeBarRest = n.rest && 3LL * n.ticks == bar3;
            if (wholeBarRest) continue;
            if (!endsBar) {
                ASSERT_LT(k + 1, notes.size());
                rooms.push_back({n.ticks, head(k + 1) - head(k), k});
            } else if (const QRectF* line = lineAfter(k)) {
                rooms.push_back({n.ticks, line->center().x() - head(k), k});
            } else if (k + 1 < notes.size()) {
                // Lesson 80: the student's bar line goes between the notes.
                rooms.push_back({n.ticks, head(k + 1) - head(k), k});
            }
        }
        double least = rooms.empty() ? 0 : rooms.front().room;
        for (const Room& a : rooms) {
            least = std::min(least, a.room);
            for (const Room& b : rooms)
                if (a.ticks > b.ticks) {
                    EXPECT_GE(a.room + kPixelLeeway, b.room)
                        << "note " << a.note + 1 << " (" << a.ticks << " ticks) has " << a.room << " twips, note "
                        << b.note + 1 << " (" << b.ticks << " ticks) " << b.room;
                }
        }

        // After each bar line, the next bar's first head is nearer than the
        // least room of a note (but a whole bar's rest, in the middle of its
        // bar); every ink keeps two white pixels from the next and from the
        // bar lines.
        for (const QRectF& line : lines) {
            const auto next = std::find_if(notes.begin(), notes.end(),
                                           [&](const Note* n) { return n->HeadRect().center().x() > line.center().x(); });
            if (next == notes.end()) continue;
            const bool wholeBarRest = (*next)->rest && 3LL * (*next)->noteValue() == bar3;
            if (!wholeBarRest) {
                EXPECT_LE((*next)->HeadRect().center().x() - line.center().x(), least)
                    << "empty staff after the bar line at " << line.center().x();
            }
            EXPECT_GE(WhiteBetween(line, (*next)->InkRect()), kTwoWhitePixels) << "after the bar line at " << line.left();
            if (next != notes.begin()) {
                EXPECT_GE(WhiteBetween((*(next - 1))->InkRect(), line), kTwoWhitePixels)
                    << "before the bar line at " << line.left();
            }
        }
        for (size_t k = 0; k + 1 < notes.size(); ++k) {
            const QRectF* line = lineAfter(k);
            if (line && line->center().x() < head(k + 1)) continue;  // judged against the bar line
            EXPECT_GE(WhiteBetween(notes[k]->InkRect(), notes[k + 1]->InkRect()), kTwoWhitePixels)
                << "notes " << k + 1 << " and " << k + 2;
        }
        const Metre& shown = frm.tmMeter(1);
        if (shown.Visible) {
            EXPECT_GE(WhiteBetween(shown.InkRect(), notes.front()->InkRect()), kTwoWhitePixels) << "the time signature";
        }

        // A whole bar's rest between two bar lines stands in their middle.
        for (size_t k = 0; k < notes.size(); ++k) {
            if (!r.notes[k].rest || 3LL * r.notes[k].ticks != bar3) continue;
            const QRectF* after = lineAfter(k);
            const QRectF* before = nullptr;
            for (const QRectF& line : lines)
                if (line.center().x() < head(k)) before = &line;
            if (!before || !after) continue;
            ++centredRests;
            EXPECT_LE(std::abs(notes[k]->InkRect().center().x() - (before->center().x() + after->center().x()) / 2),
                      kPixel)
                << "the whole rest of bar " << k + 1 << " off its bar's middle";
        }
    }

    int centredRests = 0;
};

}  // namespace

TEST_F(GivenSpacing, EveryNoteTakesTheRoomOfItsValueInsideItsBar) {
    const int smoke = qEnvironmentVariableIntValue("TONQUILL_SMOKE_SEEDS");
    const int times = smoke > 0 ? 3 + smoke : 3;
    for (int lesson : {80, 81, 85, 88}) {
        SCOPED_TRACE(lesson);
        Open(lesson, Mode::Practice);
        std::map<tb::Figures, int> met;
        std::vector<tb::Figures> metres;
        for (int pulses = 1; pulses <= 6; ++pulses)
            for (int value = 1; value <= 4; ++value)
                if (LessonDrawsMetre(lesson, {pulses, value})) metres.push_back(tb::FiguresOf(pulses, value));
        const auto metEach = [&] {
            return std::all_of(metres.begin(), metres.end(), [&](const tb::Figures& f) { return met[f] >= times; });
        };
        tqtest::SweepTally tally("lesson " + std::to_string(lesson) + " given spacing");
        for (std::uint32_t seed = 1; seed < 400u * static_cast<std::uint32_t>(times) && !metEach(); ++seed) {
            // Rests from the sixth exercise on: every other seed draws there.
            PrepareGenerator(lesson, seed % 2 ? 2 : 7, seed);
            Lessons()[lesson].generate(frm);
            const tb::Figures f = tb::FiguresOf(frm.tmMeter(1).Pulses, frm.tmMeter(1).noteValue);
            ++met[f];
            const auto played = tally.Play();
            Judge(f, tb::Name(f).toStdString() + " seed " + std::to_string(seed) + ": " +
                         tb::Describe(tb::ReadStaffRhythm(frm), f));
        }
        tally.Report();
        EXPECT_TRUE(metEach());
    }
    // Whole rests were met between bar lines.
    EXPECT_GT(centredRests, 0);
}

}  // namespace given_spacing_test
