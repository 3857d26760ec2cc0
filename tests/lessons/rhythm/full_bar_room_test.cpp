// Lessons 79 and 87: a bar full of short notes keeps them legible. For every
// metre the lessons draw, a full bar of the value that splits its beat and
// of the values below (down to sixteenths), written by presses and beamed
// as a textbook beams them, keeps two white pixels between its heads and
// between its last note and its bar line: where its room runs short the bar
// widens, the bars after it moving right inside the lesson frame, and
// narrows again as its notes go; a row widened in a wide window keeps
// inside the frame when the window narrows. Measured on the drawn notes as
// a 1024 x 768, a 1366 x 768 and a 1920 x 1080 screen lay the maximized
// window out. TONQUILL_SMOKE_SEEDS writes each bar in every bar of the row
// in turn, and on the widest screen in all four at once.
#include <QCoreApplication>
#include <QRect>
#include <QResizeEvent>
#include <QSize>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "shell/window_layout.h"
#include "support/lesson_fixture.h"
#include "support/note_ink.h"
#include "symbols/bar_line.h"
#include "symbols/note.h"
#include "lessons/rhythm/textbook_rhythm.h"

namespace tqtest {
namespace full_bar_room_test {

namespace {

using namespace tq;
using namespace tqtest::textbook;
using P = PaletteId;

// The bar staves of the row and the bar line closing each.
struct BarStaff {
    int staff;
    int barLine;
};
constexpr BarStaff kBars[] = {{2, 1}, {3, 2}, {5, 4}, {6, 5}};

// A full bar: a metre and the value every note of it takes.
struct FullBar {
    Figures metre;
    int ticks;
    int Count() const { return Facts(metre).bar / ticks; }
};

const char* KeyOf(int ticks) {
    switch (ticks) {
    case 2048: return "Quarter";
    case 1024: return "Eighth";
    case 512: return "Sixteenth";
    default: return nullptr;
    }
}

// Every metre 79 and 87 draw, each with a bar of the value that splits its
// beat (a compound beat in three, a simple one in two) and bars of the
// values below it down to sixteenths (in compound time one value below).
std::vector<FullBar> FullBars() {
    const Figures metres[] = {{2, 2}, {3, 2}, {4, 2}, {2, 4},  {3, 4},  {4, 4},  {3, 8},  {4, 8},  {6, 4},
                              {9, 4}, {12, 4}, {6, 8}, {9, 8}, {12, 8}, {6, 16}, {9, 16}, {12, 16}};
    std::vector<FullBar> bars;
    for (const Figures& f : metres) {
        const MetreFacts m = Facts(f);
        const int split = m.compound ? m.unit : m.beat / 2;
        for (int ticks = split; KeyOf(ticks) && (!m.compound || ticks * 2 >= split); ticks /= 2)
            bars.push_back({f, ticks});
    }
    return bars;
}

class BarRoomTest : public LessonTest {
protected:
    explicit BarRoomTest(QSize screen) : screen_(screen) {}
    void SetUp() override { SetAvailableScreen(QRect(QPoint(), screen_)); }
    void TearDown() override { SetAvailableScreen(QRect()); }

    // The window maximized on the screen (its title bar takes the top 30
    // pixels), or at `size`, as the window system resizes it.
    void ResizeWindow(QSize size = QSize()) {
        if (size.isEmpty()) size = screen_ - QSize(0, 30);
        const QSize old = frm.size();
        frm.setGeometry(QRect(QPoint(0, 30), size));
        QResizeEvent resized(size, old);
        QCoreApplication::sendEvent(&frm, &resized);
    }
    void OpenMaximized(int lesson) {
        ResizeWindow();
        Open(lesson, Mode::Practice);
        ResizeLessonFrame(frm);
    }

    // A new exercise whose two time signatures both show the bar's metre.
    void Regenerate(int lesson, const FullBar& bar) {
        Randomize(1);
        Lessons()[lesson].generate(frm);
        for (int metre : {1, 2}) {
            frm.tmMeter(metre).Pulses = DrawOf(bar.metre).pulses;
            frm.tmMeter(metre).noteValue = DrawOf(bar.metre).value;
        }
    }

    std::vector<int> NotesOn(int staff) {
        std::vector<int> r = LoadedInUse(frm.NoteSymbol, kNoteColumn, QString::number(staff));
        std::stable_sort(r.begin(), r.end(),
                         [this](int a, int b) { return frm.NoteSymbol(a).Left < frm.NoteSymbol(b).Left; });
        return r;
    }

    // The bar's notes pressed on the staff as a student presses them, below
    // the heads in the middle of the bar: each press shows its note's
    // preview first, and the note stands where the preview stood.
    std::vector<int> PressBar(int staff, const FullBar& bar) {
        const Note& preview = *frm.NotePreview;
        ClickPaletteButton(P::Notes, KeyOf(bar.ticks));
        for (int k = 0; k < bar.Count(); ++k) {
            const std::vector<int> before = NotesOn(staff);
            const Staff& s = frm.StaffLines(staff);
            const double x = s.Left + s.Width / 2, y = s.Top + 1200;
            HoverAt(x, y);
            const bool shown = preview.isVisibleTo(frm.fraLesson0);
            const double previewLeft = preview.Left;
            ClickAt(x, y);
            const std::vector<int> after = NotesOn(staff);
            if (!shown || after.size() != before.size() + 1) {
                ADD_FAILURE() << "note " << k + 1 << " on staff " << staff
                              << (shown ? " not written" : " not previewed");
                return after;
            }
            for (int i : after)
                if (std::find(before.begin(), before.end(), i) == before.end()) {
                    EXPECT_EQ(frm.NoteSymbol(i).Left, previewLeft) << "note " << k + 1 << ": where its preview stood";
                }
        }
        return NotesOn(staff);
    }

    // The notes beamed as a textbook beams them: by the metre's unit of
    // grouping, each group chosen with the Arrow.
    void Beam(const std::vector<int>& notes, const FullBar& bar) {
        if (bar.ticks >= 2048) return;
        const size_t group = static_cast<size_t>(GroupLength(Facts(bar.metre)) / bar.ticks);
        ClickPaletteButton(P::Misc, "Arrow");
        for (size_t first = 0; first + group <= notes.size(); first += group) {
            for (size_t k = first; k < first + group; ++k) {
                const QPointF head = frm.NoteSymbol(notes[k]).HeadRect().center();
                ClickAt(head.x(), head.y());
            }
            ClickPaletteButton(P::Misc, "Beam");
            EXPECT_TRUE(frm.NoteSymbol(notes[first]).HideFlags.v()) << "a beam over notes " << first + 1 << "..";
        }
    }

    // Each head keeps two white pixels from the next note, and the last
    // note's ink (its flag) as many from the bar line; the row's final bar
    // line stands inside the lesson frame.
    void ExpectLegible(const std::vector<int>& notes, const BarLine& barLine, const std::string& where) {
        for (size_t k = 0; k + 1 < notes.size(); ++k) {
            const Note& a = frm.NoteSymbol(notes[k]);
            const Note& b = frm.NoteSymbol(notes[k + 1]);
            const int white = WhitePixelsBetween(a, a.HeadRect(), b, 3);
            EXPECT_TRUE(white < 0 || white >= 2) << where << ": heads " << k + 1 << " and " << k + 2 << ", " << white;
        }
        const Note& last = frm.NoteSymbol(notes.back());
        const int white = WhitePixelsBetween(last, last.InkRect(), barLine, 3);
        EXPECT_TRUE(white < 0 || white >= 2) << where << ": the last note and the bar line, " << white;
        QRectF end;
        for (const QRectF& r : frm.Bar(5).InkRects()) end |= r;
        EXPECT_LE(end.right(), frm.fraLesson0->Width.v()) << where << ": the row runs past the frame";
    }

    // Where the row's six staves, five bar lines and two time signatures
    // stand.
    struct RowPlaces {
        std::vector<double> lefts, widths, barLines, metres;
        double End(size_t staff) const { return lefts[staff] + widths[staff]; }
        bool operator==(const RowPlaces&) const = default;
    };
    RowPlaces Places() {
        RowPlaces p;
        for (int i = 1; i <= 6; ++i) {
            p.lefts.push_back(frm.StaffLines(i).Left);
            p.widths.push_back(frm.StaffLines(i).Width);
        }
        for (int b = 1; b <= 5; ++b) p.barLines.push_back(frm.Bar(b).Left);
        for (int m = 1; m <= 2; ++m) p.metres.push_back(frm.tmMeter(m).Left);
        return p;
    }

    std::string Name(int lesson, const FullBar& bar, int staff) const {
        return std::to_string(lesson) + ", " + std::to_string(bar.metre.upper) + "/" +
               std::to_string(bar.metre.lower) + ", " + std::to_string(bar.Count()) + " " + KeyOf(bar.ticks) +
               " on staff " + std::to_string(staff) + " at " + std::to_string(screen_.width());
    }

    const QSize screen_;
};

class FullBarRoom : public BarRoomTest, public testing::WithParamInterface<QSize> {
protected:
    FullBarRoom() : BarRoomTest(GetParam()) {}
};

TEST_P(FullBarRoom, AFullBarKeepsItsHeadsTwoWhitePixelsApartAndIsGraded) {
    const bool everyBar = !qgetenv("TONQUILL_SMOKE_SEEDS").isEmpty();
    const std::vector<FullBar> bars = FullBars();
    int turn = 0;
    for (int lesson : {79, 87}) {
        OpenMaximized(lesson);
        for (const FullBar& bar : bars) {
            // 79 draws the simple metres, 87 the compound ones too.
            if ((lesson == 79) == Facts(bar.metre).compound) continue;
            for (int b = 0; b < (everyBar ? 4 : 1); ++b) {
                const BarStaff& at = kBars[(turn + b) % 4];
                const std::string where = Name(lesson, bar, at.staff);
                Regenerate(lesson, bar);
                const std::vector<int> notes = PressBar(at.staff, bar);
                if (static_cast<int>(notes.size()) != bar.Count()) continue;
                ExpectLegible(notes, frm.Bar(at.barLine), where + ", flagged");
                Beam(notes, bar);
                ExpectLegible(notes, frm.Bar(at.barLine), where + ", beamed");
                // The bar is graded where it stands: one of the four bars right.
                PressStop();
                EXPECT_EQ(Score(), "25%") << where;
                for (int i : notes) ExpectUnmarked(frm.NoteSymbol(i));
            }
            ++turn;
        }
    }
}

// A bar of flagged notes widens before a flag comes within two white
// pixels of the next note (twelve eighths in 3/2 closed up until their flags
// touched the next stems while the bar kept its width); written with the
// flags, before any beam.
TEST_P(FullBarRoom, AFlaggedBarWidensBeforeItsFlagsTouchTheNextNote) {
    const FullBar bars[] = {{{3, 2}, 1024}, {{4, 2}, 1024}, {{4, 4}, 1024}};
    OpenMaximized(79);
    for (const FullBar& bar : bars) {
        const BarStaff& at = kBars[0];
        const std::string where = Name(79, bar, at.staff);
        Regenerate(79, bar);
        const std::vector<int> notes = PressBar(at.staff, bar);
        ASSERT_EQ(static_cast<int>(notes.size()), bar.Count()) << where;
        for (size_t k = 0; k + 1 < notes.size(); ++k) {
            const Note& a = frm.NoteSymbol(notes[k]);
            const Note& b = frm.NoteSymbol(notes[k + 1]);
            const int white = WhitePixelsBetween(a, a.InkRect(), b, 3);
            EXPECT_TRUE(white < 0 || white >= 2) << where << ": notes " << k + 1 << " and " << k + 2 << ", " << white;
        }
    }
}

// The densest bars of the row at once: on the widest screen every bar full
// of 16 to 24 notes (TONQUILL_SMOKE_SEEDS), on every screen
// both bars of a 4/4 time signature full of sixteenths. The bars beside
// them give room, down to what their own notes need; each bar full of
// notes keeps its heads apart, and once the notes are erased every staff,
// bar line and time signature stands where the row was laid out.
TEST_P(FullBarRoom, FullBarsSideBySideShareTheRowAndGiveItBackWhenErased) {
    const bool everyBar = !qgetenv("TONQUILL_SMOKE_SEEDS").isEmpty() && GetParam().width() >= 1920;
    struct Case {
        int lesson;
        FullBar bar;
        std::vector<BarStaff> full;
    };
    std::vector<Case> cases = {{79, {{4, 4}, 512}, {kBars[0], kBars[1]}}};
    if (everyBar)
        for (const FullBar& bar : FullBars())
            if (bar.Count() >= 16 && bar.Count() <= 24)
                cases.push_back({Facts(bar.metre).compound ? 87 : 79, bar, {std::begin(kBars), std::end(kBars)}});
    int opened = 0;
    for (const Case& c : cases) {
        if (c.lesson != opened) OpenMaximized(opened = c.lesson);
        Regenerate(c.lesson, c.bar);
        const RowPlaces laidOut = Places();

        std::vector<std::vector<int>> written;
        for (const BarStaff& at : c.full) written.push_back(PressBar(at.staff, c.bar));
        for (size_t k = 0; k < c.full.size(); ++k) {
            const std::string where = Name(c.lesson, c.bar, c.full[k].staff);
            ASSERT_EQ(static_cast<int>(written[k].size()), c.bar.Count()) << where;
            ExpectLegible(written[k], frm.Bar(c.full[k].barLine), where);
        }
        // The staves stand side by side, none under half its width; each bar
        // line keeps its place from the end of the staff it closes (bar
        // line b closes staff b + 1) and the second time signature its place
        // on staff 4.
        const RowPlaces shared = Places();
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_GE(shared.widths[i], laidOut.widths[i] / 2) << "staff " << i + 1;
            if (i > 0) {
                EXPECT_EQ(shared.lefts[i], shared.lefts[i - 1] + shared.widths[i - 1]) << "staff " << i + 1;
            }
        }
        for (size_t b = 0; b < 5; ++b)
            EXPECT_EQ(shared.barLines[b] - shared.End(b + 1), laidOut.barLines[b] - laidOut.End(b + 1))
                << "bar line " << b + 1;
        EXPECT_EQ(shared.metres[1] - shared.lefts[3], laidOut.metres[1] - laidOut.lefts[3]);

        ClickPaletteButton(P::Notes, "Eraser");
        for (const std::vector<int>& notes : written)
            for (int i : notes) {
                const QPointF head = frm.NoteSymbol(i).HeadRect().center();
                ClickAt(head.x(), head.y());
                ASSERT_FALSE(g.SymbolInUse(i, kNoteColumn)) << "note " << i << " not erased";
            }
        EXPECT_TRUE(Places() == laidOut) << "the row as it was laid out";
    }
}

// Bars widened on a wide screen's maximized window keep inside the frame
// when the window is restored to its opening size, closing up where the
// narrower frame has no room for them, and widen again with the window.
class WidenedRow : public BarRoomTest {
protected:
    WidenedRow() : BarRoomTest(QSize(1920, 1080)) {}
};

TEST_F(WidenedRow, KeepsInsideTheFrameAsTheWindowNarrowsAndWidens) {
    const FullBar bar{{12, 8}, 512};
    OpenMaximized(87);
    Regenerate(87, bar);
    std::vector<std::vector<int>> written;
    for (const BarStaff& at : {kBars[0], kBars[1]}) written.push_back(PressBar(at.staff, bar));
    const auto rowRight = [&] {
        QRectF end;
        for (const QRectF& r : frm.Bar(5).InkRects()) end |= r;
        return end.right();
    };
    const RowPlaces wide = Places();
    ASSERT_GT(rowRight(), PixelsToTwips(OpeningSize(frm).width())) << "the row outgrows the restored window";

    ResizeWindow(OpeningSize(frm));
    EXPECT_LE(rowRight(), frm.fraLesson0->Width.v());
    for (size_t k = 0; k < written.size(); ++k)
        for (size_t n = 0; n + 1 < written[k].size(); ++n)
            EXPECT_LT(frm.NoteSymbol(written[k][n]).Left, frm.NoteSymbol(written[k][n + 1]).Left);

    ResizeWindow();
    EXPECT_TRUE(Places() == wide) << "the row as the maximized window had it";
    for (size_t k = 0; k < written.size(); ++k) ExpectLegible(written[k], frm.Bar(kBars[k].barLine), "maximized again");
}

INSTANTIATE_TEST_SUITE_P(Screens, FullBarRoom, testing::Values(QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

}  // namespace

}  // namespace full_bar_room_test
}  // namespace tqtest
