// Where the palettes open: clear of the exercise in view, of the window's
// bars and of each other, on the screen, with readable titles.
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QStatusBar>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "lesson_table/lesson_dispatch.h"
#include "palettes/palette_placement.h"
#include "palettes/palette_toolbar.h"
#include "palettes/palette_windows.h"
#include "platform/screen.h"
#include "shell/exercise_cycle.h"
#include "shell/window_layout.h"
#include "support/lesson_fixture.h"

namespace palette_placement_test {

using namespace tq;

TEST(NearestFreePlace, MovesOnlyAsFarAsTheObstaclesAndTheScreenMake) {
    const QRect screen(0, 0, 400, 300);
    struct Case {
        const char* what;
        QRect want;
        std::vector<QRect> obstacles;
        std::optional<QPoint> place;
    };
    const Case cases[] = {
        {"free where wanted", QRect(10, 10, 50, 20), {QRect(100, 100, 50, 50)}, QPoint(10, 10)},
        {"just below the obstacle", QRect(100, 95, 50, 20), {QRect(90, 80, 200, 30)}, QPoint(100, 110)},
        {"just above the obstacle", QRect(100, 85, 50, 20), {QRect(90, 100, 200, 30)}, QPoint(100, 80)},
        {"beside it", QRect(95, 100, 20, 50), {QRect(0, 90, 100, 200)}, QPoint(100, 100)},
        {"back onto the screen", QRect(380, 290, 50, 20), {}, QPoint(350, 280)},
        {"out of a corner", QRect(0, 0, 50, 20),
         {QRect(0, 0, 60, 10), QRect(0, 10, 10, 290)}, QPoint(10, 10)},
        {"the one gap", QRect(0, 0, 50, 20),
         {QRect(0, 0, 400, 100), QRect(0, 100, 200, 200), QRect(251, 100, 149, 200)}, QPoint(200, 100)},
        {"no room", QRect(0, 0, 50, 20), {QRect(0, 0, 400, 290)}, std::nullopt},
        {"larger than the screen", QRect(0, 0, 500, 20), {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestFreePlace(c.want, screen, c.obstacles), c.place) << c.what;
    }
}

TEST(LeastCoveringPlace, ClearOfTheKeptOnesCoversTheLeastOfTheRest) {
    const QRect screen(0, 0, 400, 300);
    // A status line along the bottom, a bar along the top.
    const QRect status(0, 280, 400, 20);
    const QRect bar(0, 0, 400, 20);
    struct Case {
        const char* what;
        QRect want;
        std::vector<QRect> kept, spared;
        std::optional<QPoint> place;
        Cover cover = Cover::Pixels;
        std::optional<QRect> on = std::nullopt;
    };
    // Two thin answer lines under a staff, with no room between them: the
    // fewest pixels hide both lines, the fewest items the staff's bottom.
    const QRect staff(0, 0, 400, 100);
    const QRect line1(0, 110, 400, 2);
    const QRect line2(0, 190, 400, 2);
    const QRect shortScreen(0, 0, 400, 210);
    const Case cases[] = {
        {"free where wanted", QRect(10, 30, 50, 20), {bar}, {status}, QPoint(10, 30)},
        {"a little of the status line, not the bar",
         QRect(0, 0, 50, 275), {bar}, {status}, QPoint(0, 20)},
        {"the side of the status line where it covers less",
         QRect(0, 0, 50, 270), {bar, QRect(0, 20, 400, 5)}, {status, QRect(0, 270, 200, 10)}, QPoint(200, 25)},
        {"the nearest of equal places", QRect(300, 100, 50, 50), {}, {QRect(0, 0, 400, 300)}, QPoint(300, 100)},
        {"no place clear of the kept ones", QRect(0, 0, 50, 20), {QRect(0, 0, 400, 290)}, {status}, std::nullopt},
        {"the fewest pixels: both lines", QRect(0, 0, 100, 100), {}, {staff, line1, line2}, QPoint(0, 100),
         Cover::Pixels, shortScreen},
        {"the fewest items: the staff's bottom", QRect(0, 0, 100, 100), {}, {staff, line1, line2}, QPoint(0, 10),
         Cover::Items, shortScreen},
        {"the fewest pixels of the fewest items clear of the kept ones", QRect(0, 0, 100, 100),
         {QRect(0, 0, 400, 15)}, {staff, line1, line2}, QPoint(0, 100), Cover::Items, shortScreen},
        {"the nearest of equal items and pixels", QRect(150, 0, 100, 100), {}, {staff, line1, line2},
         QPoint(150, 10), Cover::Items, shortScreen},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeastCoveringPlace(c.want, c.on.value_or(screen), c.kept, c.spared, c.cover), c.place) << c.what;
    }
}

// Before the window manager has framed a palette, placement guesses its
// frame: the guess holds the frames common themes draw round a tool window
// (openbox's default: 1, 22, 1, 5 round a palette the student may size,
// 1, 22, 1, 1 round another), and the main window's, whatever frame the main
// window has (a maximized one has no side or bottom border), so that two
// palettes placed one under the other keep their borders apart. A framed
// palette's own frame is measured, and they may stand as close as it allows.
TEST(PaletteFrameMargins, HoldTheWindowManagersFrameBeforeItIsKnown) {
    const QMargins unframed = TypicalFrameMargins();
    const QMargins sizable(1, 22, 1, 5);
    const QMargins fixed(1, 22, 1, 1);
    struct Case {
        const char* what;
        QMargins mainWindow;
    };
    const Case cases[] = {
        {"maximized main window", QMargins(0, 21, 0, 0)},
        {"main window framed as a palette is", sizable},
        {"main window under a thick theme", QMargins(6, 36, 6, 8)},
    };
    for (const Case& c : cases) {
        const QMargins m = PaletteFrameMargins(unframed, c.mainWindow);
        for (const QMargins& drawn : {sizable, fixed, c.mainWindow})
            EXPECT_TRUE(m.left() >= drawn.left() && m.top() >= drawn.top() && m.right() >= drawn.right() &&
                        m.bottom() >= drawn.bottom())
                << c.what << ": " << m.left() << "," << m.top() << "," << m.right() << "," << m.bottom();
    }
    EXPECT_EQ(PaletteFrameMargins(sizable, QMargins(0, 21, 0, 0)), sizable);
}

namespace {

// The frame a window manager draws around a palette: a title bar and
// borders at least as large as common themes draw (openbox's default
// theme: 1, 22, 1, 5).
const QMargins kWindowManagerFrame(4, 30, 4, 6);
// What its title bar needs beside the caption (its width in the program's
// bold font): openbox's default theme, which draws a tool window's icon and
// its minimise, maximise and close buttons, shows "Accidentals", "Note
// Values" and "Miscelaneous" whole only from about 118 pixels more.
constexpr int kTitleButtons = 118;

QRect OnScreen(const QWidget& w) { return QRect(w.mapToGlobal(QPoint(0, 0)), w.size()); }

struct Item {
    std::string name;
    QRect rect;
};

// What the student must see: the staves, answer lines and tile lines the
// lesson frame shows, in the part of the window in view.
template <class T>
void AddShown(std::vector<Item>& items, tq::ControlArray<T>& array, const char* name, const QRect& view) {
    for (int i = 1; i <= array.UBound(); ++i) {
        if (!array.IsLoaded(i) || !array(i).isVisibleTo(array(i).window())) continue;
        const QRect r = OnScreen(array(i)) & view;
        if (!r.isEmpty()) items.push_back({name + std::string("(") + std::to_string(i) + ")", r});
    }
}

// The part of the lesson frame the window shows: its client area above the
// palette room, where one is kept.
QRect ShownView(const tq::frmTonquill& frm) {
    QRect view = OnScreen(*frm.ClientArea) & OnScreen(*frm.fraLesson0);
    if (frm.PaletteRoomStrip->isVisible()) view.setBottom(OnScreen(*frm.PaletteRoomStrip).top() - 1);
    return view;
}

// What no palette may cover in the lesson shown, with the window as it
// stands: the instruction, the status line (where a refused press says
// why), the scroll bars, and the staves, answer lines, tiles and sentences
// the frame shows above the palette room; and the palettes' frames, on the
// screen, their titles whole, clear of all that and of each other.
class PaletteClearance : public tqtest::LessonTest {
protected:
    std::vector<Item> MustSee() {
        const QRect view = ShownView(frm);
        std::vector<Item> keep = {{"instruction", OnScreen(*frm.lblLessonName)}, {"status line", OnScreen(*frm.statusBar())}};
        for (Control* bar : {static_cast<Control*>(frm.HScroll1), static_cast<Control*>(frm.VScroll1)})
            if (bar->isVisible()) keep.push_back({bar->objectName().toStdString(), OnScreen(*bar)});
        AddShown(keep, frm.StaffLines, "StaffLines", view);
        AddShown(keep, frm.StaffLines2, "StaffLines2", view);
        AddShown(keep, frm.LineBase, "LineBase", view);
        AddShown(keep, frm.lnThird, "lnThird", view);
        AddShown(keep, frm.lnLeger, "lnLeger", view);
        AddShown(keep, frm.lblLetter, "lblLetter", view);
        AddShown(keep, frm.lblLetter2, "lblLetter2", view);
        AddShown(keep, frm.lblMusic, "lblMusic", view);
        AddShown(keep, frm.lblAs, "lblAs", view);
        AddShown(keep, frm.lblPunc, "lblPunc", view);
        AddShown(keep, frm.lblResult, "lblResult", view);
        return keep;
    }

    // Returns how many palettes are shown.
    int ExpectPalettesClear(const QRect& screen, const std::string& where) {
        QFont title = QApplication::font();
        title.setBold(true);
        const std::vector<Item> keep = MustSee();
        std::vector<Item> palettes;
        for (const PaletteInfo& info : Palettes()) {
            const PaletteWindow* p = ExistingPalette(info.id);
            if (!p || !p->isVisible()) continue;
            const QRect frame(p->pos(), p->size().grownBy(kWindowManagerFrame));
            EXPECT_TRUE(screen.contains(frame)) << where << info.name << " is off the screen";
            EXPECT_GE(p->width(), QFontMetrics(title).horizontalAdvance(p->windowTitle()) + kTitleButtons)
                << where << info.name << "'s title '" << p->windowTitle().toStdString() << "' is cut";
            for (const Item& k : keep)
                EXPECT_FALSE(frame.intersects(k.rect)) << where << info.name << " covers " << k.name;
            for (const Item& other : palettes)
                EXPECT_FALSE(frame.intersects(other.rect)) << where << info.name << " covers " << other.name;
            palettes.push_back({info.name, frame});
        }
        return static_cast<int>(palettes.size());
    }
};

constexpr int kWholeScoreScreenHeight = 1080;

// A palette whose caption asks more width than the lesson gives it (the
// Miscellaneous palette of 80, 81 and 85 holds two or three tools) shows its
// buttons at their full size across that width, not squeezed to the
// lesson's narrow shape; it stands clear of the palette the lesson puts
// beside it, title bars included.
class CaptionWidenedPalettes : public tqtest::LessonTest, public testing::WithParamInterface<QSize> {};

// The palettes' buttons where they have room, as every other palette shows
// them.
constexpr int kFullButtonHeight = 36;

TEST_P(CaptionWidenedPalettes, ShowTheirButtonsWholeAndClearOfTheirNeighbours) {
    const QRect screen(QPoint(0, 0), GetParam());
    SetAvailableScreen(screen);
    ShowMainWindow(frm);
    for (int lesson : {80, 81, 85}) {
        Open(lesson, Mode::Practice);
        const PaletteWindow* misc = ExistingPalette(PaletteId::Misc);
        ASSERT_TRUE(misc && misc->isVisible() && misc->Toolbar()) << "lesson " << lesson;
        int buttons = 0;
        for (int n = 1; n <= misc->Toolbar()->Count(); ++n) {
            const ToolbarButton& b = misc->Toolbar()->Button(n);
            if (!b.Visible || b.Style == tbrSeparator) continue;
            ++buttons;
            EXPECT_EQ(misc->Toolbar()->ButtonRect(n).height(), kFullButtonHeight)
                << "lesson " << lesson << " button " << b.Key.toStdString();
            EXPECT_TRUE(misc->Toolbar()->rect().contains(misc->Toolbar()->ButtonRect(n))) << "lesson " << lesson;
        }
        EXPECT_GE(buttons, 2) << "lesson " << lesson;
        const QRect miscFrame(misc->pos(), misc->size().grownBy(kWindowManagerFrame));
        for (const PaletteInfo& info : Palettes()) {
            const PaletteWindow* p = ExistingPalette(info.id);
            if (!p || p == misc || !p->isVisible()) continue;
            EXPECT_FALSE(miscFrame.intersects(QRect(p->pos(), p->size().grownBy(kWindowManagerFrame))))
                << "lesson " << lesson << ": " << info.name;
        }
    }
    SetAvailableScreen(QRect());
}

INSTANTIATE_TEST_SUITE_P(Screens, CaptionWidenedPalettes, testing::Values(QSize(1024, 768), QSize(1366, 768)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

// Lesson 95's scores differ from exercise to exercise: on a screen with room
// beside them, no palette stands over a staff of any of them, also when an
// exercise with more or lower staves follows one with fewer (the open score
// written as a short score, the vocal scores). The student has maximized the
// window, so the palettes stand over its work area beside and below the
// staves, not beside the window; seed 4 opens on a short score, whose
// palettes stand where the taller scores after it reach.
class ScorePalettes : public tqtest::LessonTest, public testing::WithParamInterface<QSize> {};

TEST_P(ScorePalettes, StayOffTheStavesOfEveryExercise) {
    const QRect screen(QPoint(0, 0), GetParam());
    SetAvailableScreen(screen);
    ShowMainWindow(frm);
    frm.setGeometry(screen.marginsRemoved(FrameMarginsOf(frm)));
    std::set<std::string> tasks;
    bool shortScoreFirst = false;
    for (unsigned seed : {20261212u, 1u, 2u, 3u, 4u}) {
        Open(95, Mode::Practice, seed);
        shortScoreFirst |= (*frm.lblLessonName)->toPlainText().contains("Transpose the short scores");
        for (int e = 1; e <= 8; ++e) {
            ASSERT_TRUE(frm.fExerciseOpen) << "exercise " << e;
            const QString instruction = (*frm.lblLessonName)->toPlainText();
            for (const char* task : {"open score", "short score", "vocal score", "modern vocal score"})
                if (instruction.contains(task, Qt::CaseInsensitive)) tasks.insert(task);
            const QRect view = OnScreen(*frm.ClientArea) & OnScreen(*frm.fraLesson0);
            std::vector<Item> staves;
            AddShown(staves, frm.StaffLines, "StaffLines", view);
            for (const PaletteInfo& info : Palettes()) {
                const PaletteWindow* p = ExistingPalette(info.id);
                if (!p || !p->isVisible()) continue;
                const QRect frame(p->pos(), p->size().grownBy(kWindowManagerFrame));
                for (const Item& k : staves)
                    EXPECT_FALSE(frame.intersects(k.rect))
                        << "seed " << seed << " exercise " << e << " \"" << instruction.left(60).toStdString()
                        << "\": " << info.name << " covers " << k.name;
            }
            PressStop();
            modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
            PressGo();
        }
    }
    EXPECT_EQ(tasks.size(), 4u) << "every kind of score came";
    EXPECT_TRUE(shortScoreFirst) << "some seed opens on a short score";
    SetAvailableScreen(QRect());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScorePalettes, testing::Values(QSize(1366, 768), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

// The main window opens by itself on each screen; in every lesson no shown
// palette's frame covers a staff, an answer line, a tile, the instruction,
// the status line (where a refused press says why), a scroll bar or another
// palette, each lies on the screen, its title reads whole, and the
// instruction shows whole without a scroll arrow. Lesson 95 makes the
// window large enough to show its scores on a screen tall enough for them.
class PalettesAtTheOpeningPlace : public PaletteClearance, public testing::WithParamInterface<QSize> {};

TEST_P(PalettesAtTheOpeningPlace, StayClearOfTheExerciseAndOfEachOther) {
    const QRect screen(QPoint(0, 0), GetParam());
    SetAvailableScreen(screen);
    ShowMainWindow(frm);
    for (int lesson = 1; lesson <= 98; ++lesson) {
        Open(lesson, Mode::Practice);
        SCOPED_TRACE(testing::Message() << "lesson " << lesson << " on " << screen.width() << " x "
                                        << screen.height());
        ExpectPalettesClear(screen, "");

        if (lesson == 95 && screen.height() >= kWholeScoreScreenHeight) {
            // It opens large enough to show its scores. Six staves, the
            // answer staves laid apart for their leger lines, need more than
            // a 768-pixel screen shows under the window's bars: there the
            // lesson frame scrolls to the lower answer staves.
            QRect shown = OnScreen(*frm.ClientArea);
            if (frm.VScroll1->isVisible()) shown.setRight(OnScreen(*frm.VScroll1).left() - 1);
            if (frm.HScroll1->isVisible()) shown.setBottom(OnScreen(*frm.HScroll1).top() - 1);
            for (int i = 1; i <= frm.StaffLines.UBound(); ++i) {
                if (frm.StaffLines.IsLoaded(i) && frm.StaffLines(i).isVisibleTo(&frm)) {
                    EXPECT_TRUE(shown.contains(OnScreen(frm.StaffLines(i)))) << "staff " << i << " out of sight";
                }
            }
        }

        QTextEdit* instruction = frm.lblLessonName->get();
        EXPECT_EQ(instruction->verticalScrollBar()->maximum(), 0)
            << "instruction needs scrolling: " << instruction->toPlainText().toStdString();
    }
    SetAvailableScreen(QRect());
}

INSTANTIATE_TEST_SUITE_P(Screens, PalettesAtTheOpeningPlace,
                         testing::Values(QSize(1024, 768), QSize(1366, 768), QSize(1600, 1200), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

// Where the screen has no room beside or under the exercise, the palettes
// stand in the palette room under the frame's view and the frame scrolls
// above it. Through every exercise of every lesson up to its finish (95's
// over seeds that bring every kind of score), with the frame scrolled to its
// start, its middle and its end each way as a student scrolls it, no palette
// covers what the student must see; scrolled to its end, the frame shows the
// exercise's last staff and words whole above the palettes and the bars.
struct WindowOnScreen {
    QSize screen;
    bool maximized;  // else where the window opens by itself
};

void PrintTo(const WindowOnScreen& w, std::ostream* os) {
    *os << w.screen.width() << " x " << w.screen.height() << (w.maximized ? ", maximized" : ", opened by itself");
}

// A test's name for a window on a screen ("1366x768OpenedByItself").
std::string WindowName(const testing::TestParamInfo<WindowOnScreen>& info) {
    return std::to_string(info.param.screen.width()) + "x" + std::to_string(info.param.screen.height()) +
           (info.param.maximized ? "Maximized" : "OpenedByItself");
}

// Makes the screen the one available and shows the main window on it,
// maximized or where it opens by itself; returns the screen.
QRect PutWindowOn(tq::frmTonquill& frm, const WindowOnScreen& w) {
    const QRect screen(QPoint(0, 0), w.screen);
    SetAvailableScreen(screen);
    ShowMainWindow(frm);
    if (w.maximized) frm.setGeometry(screen.marginsRemoved(FrameMarginsOf(frm)));
    return screen;
}

class PalettesWhereTheFrameScrolls : public PaletteClearance, public testing::WithParamInterface<WindowOnScreen> {
protected:
    // The staves, lines, tiles and sentences shown, wherever they stand.
    std::vector<Item> ShownItems() {
        const QRect anywhere(-100000, -100000, 200000, 200000);
        std::vector<Item> items;
        AddShown(items, frm.StaffLines, "StaffLines", anywhere);
        AddShown(items, frm.StaffLines2, "StaffLines2", anywhere);
        AddShown(items, frm.LineBase, "LineBase", anywhere);
        AddShown(items, frm.lblMusic, "lblMusic", anywhere);
        AddShown(items, frm.lblAs, "lblAs", anywhere);
        AddShown(items, frm.lblPunc, "lblPunc", anywhere);
        return items;
    }

    // The palettes checked with the frame scrolled to each end and the
    // middle of each scroll bar shown; back at the start after.
    void ExpectClearWhereverScrolled(const QRect& screen, const std::string& where) {
        const auto stops = [](const Hosted<QScrollBar>& bar) {
            if (!bar.isVisible()) return std::vector<int>{0};
            const int most = bar->maximum();
            return std::vector<int>{0, most / 2, most};
        };
        for (int down : stops(*frm.VScroll1))
            for (int across : stops(*frm.HScroll1)) {
                (*frm.VScroll1)->setValue(down);
                (*frm.HScroll1)->setValue(across);
                const std::string at = where + "scrolled " + std::to_string(down) + "% down, " +
                                       std::to_string(across) + "% across: ";
                ExpectPalettesClear(screen, at);
                // At the end of each bar shown, or where none is, the
                // exercise's last staff, line or word stands whole in the
                // view, above the palette room and the bars.
                QRect shown = OnScreen(*frm.ClientArea);
                if (frm.PaletteRoomStrip->isVisible()) shown.setBottom(OnScreen(*frm.PaletteRoomStrip).top() - 1);
                if (frm.HScroll1->isVisible()) shown.setBottom(std::min(shown.bottom(), OnScreen(*frm.HScroll1).top() - 1));
                if (frm.VScroll1->isVisible()) shown.setRight(OnScreen(*frm.VScroll1).left() - 1);
                const bool bottom = !frm.VScroll1->isVisible() || down == (*frm.VScroll1)->maximum();
                const bool right = !frm.HScroll1->isVisible() || across == (*frm.HScroll1)->maximum();
                for (const Item& item : ShownItems()) {
                    if (bottom) {
                        EXPECT_LE(item.rect.bottom(), shown.bottom()) << at << item.name << " out of reach below";
                    }
                    if (right) {
                        EXPECT_LE(item.rect.right(), shown.right()) << at << item.name << " out of reach on the right";
                    }
                }
            }
        (*frm.VScroll1)->setValue(0);
        (*frm.HScroll1)->setValue(0);
    }
};

TEST_P(PalettesWhereTheFrameScrolls, StayClearOfTheExerciseThroughEveryExercise) {
    const QRect screen = PutWindowOn(frm, GetParam());
    std::set<std::string> scores;
    for (int lesson = 1; lesson <= 98; ++lesson) {
        const std::vector<unsigned> seeds =
            lesson == 95 ? std::vector<unsigned>{20261212u, 1u, 2u, 3u, 4u} : std::vector<unsigned>{20261212u};
        for (unsigned seed : seeds) {
            Open(lesson, Mode::Practice, seed);
            const int last = tq::Lessons()[lesson].rules.finalCounter;
            for (int counter = 2;; ++counter) {
                const QString instruction = (*frm.lblLessonName)->toPlainText();
                const std::string where = "lesson " + std::to_string(lesson) + " seed " + std::to_string(seed) +
                                          " exercise " + std::to_string(counter - 1) + " \"" +
                                          instruction.left(60).toStdString() + "\": ";
                if (lesson == 95)
                    for (const char* kind : {"open score to short score", "short scores in the given key",
                                             "vocal score", "modern vocal score"})
                        if (instruction.contains(kind, Qt::CaseInsensitive)) scores.insert(kind);
                ExpectClearWhereverScrolled(screen, where);
                if (counter >= last) break;
                // The next exercise, as Go after Stop brings it.
                frm.nExerciseCounter = counter + 1;
                modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
                tq::cmdGo_Click(frm);
            }
        }
    }
    EXPECT_EQ(scores.size(), 4u) << "every kind of score came in lesson 95";
    SetAvailableScreen(QRect());
}

INSTANTIATE_TEST_SUITE_P(Screens, PalettesWhereTheFrameScrolls,
                         testing::Values(WindowOnScreen{QSize(1024, 768), true}, WindowOnScreen{QSize(1024, 768), false},
                                         WindowOnScreen{QSize(1366, 768), true}, WindowOnScreen{QSize(1366, 768), false},
                                         WindowOnScreen{QSize(1600, 1200), false},
                                         WindowOnScreen{QSize(1920, 1080), true}),
                         WindowName);

// The window system may put the main window elsewhere than it was asked to
// stand, and later (the window grown for lesson 95's scores is kept on the
// screen by the window manager), and the student may move it: wherever the
// window comes to stand, its palettes move clear of its exercise again.
class PalettesWhereTheWindowStands : public PaletteClearance {};

TEST_F(PalettesWhereTheWindowStands, MoveClearOfTheExerciseWhenTheWindowMoves) {
    const QRect screen(0, 0, 1600, 1200);
    SetAvailableScreen(screen);
    ShowMainWindow(frm);
    Open(95, Mode::Practice);
    ExpectPalettesClear(screen, "as opened: ");
    const QSize outer = frm.frameGeometry().size();
    const QPoint corners[] = {screen.topLeft(), QPoint(screen.right() + 1 - outer.width(), 0),
                              QPoint(0, screen.bottom() + 1 - outer.height()),
                              QPoint(screen.right() + 1 - outer.width(), screen.bottom() + 1 - outer.height())};
    for (const QPoint& corner : corners) {
        frm.move(corner);
        QCoreApplication::processEvents();
        tqtest::DeliverPostedEvents();
        ASSERT_EQ(frm.frameGeometry().topLeft(), corner);
        const std::string where =
            "the window moved to " + std::to_string(corner.x()) + ", " + std::to_string(corner.y()) + ": ";
        EXPECT_EQ(ExpectPalettesClear(screen, where), 5) << where;
    }
    SetAvailableScreen(QRect());
}

// The box of the pixels a control of the lesson frame draws that are not
// white, on the screen; empty where it draws none.
QRect InkOnScreen(QWidget& control) {
    QImage img(control.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    control.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    QRect ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
    return ink.isEmpty() ? ink : ink.translated(control.mapToGlobal(QPoint(0, 0)));
}

// The white pixels between two rectangles, along a row or a column; -1
// where they overlap.
int WhitePixelsBetween(const QRect& a, const QRect& b) {
    if (a.intersects(b)) return -1;
    return std::max({0, a.left() - b.right() - 1, b.left() - a.right() - 1, a.top() - b.bottom() - 1,
                     b.top() - a.bottom() - 1});
}

// Lesson 95 on the screens a student has, the window maximized or as it
// opens: through every kind of score, each palette's frame keeps two white
// pixels from the ink the frame shows (staves, bar lines, sentences and
// notes), and a scroll bar across shows only where some ink lies past the
// part of the frame in view.
class ScoreInkClearance : public tqtest::LessonTest, public testing::WithParamInterface<WindowOnScreen> {};

TEST_P(ScoreInkClearance, PalettesKeepTwoWhitePixelsAndTheFrameScrollsAcrossOnlyForInkPastIt) {
    PutWindowOn(frm, GetParam());
    std::set<std::string> scores;
    for (unsigned seed : {20261212u, 1u, 2u, 3u, 4u}) {
        Open(95, Mode::Practice, seed);
        for (int e = 1; e <= 8; ++e) {
            const QString instruction = (*frm.lblLessonName)->toPlainText();
            for (const char* kind :
                 {"open score to short score", "short scores in the given key", "vocal score", "modern vocal score"})
                if (instruction.contains(kind, Qt::CaseInsensitive)) scores.insert(kind);
            const std::string where = "seed " + std::to_string(seed) + " exercise " + std::to_string(e) + " \"" +
                                      instruction.left(50).toStdString() + "\": ";
            // The part of the frame in view: above the palette room and
            // left of and above the scroll bars.
            QRect view = ShownView(frm);
            if (frm.HScroll1->isVisible()) view.setBottom(std::min(view.bottom(), OnScreen(*frm.HScroll1).top() - 1));
            if (frm.VScroll1->isVisible()) view.setRight(std::min(view.right(), OnScreen(*frm.VScroll1).left() - 1));
            std::vector<Item> inks;
            int rightmost = std::numeric_limits<int>::min();
            for (QObject* child : frm.fraLesson0->children()) {
                if (!child->isWidgetType() || !static_cast<QWidget*>(child)->isVisibleTo(&frm)) continue;
                auto* w = static_cast<QWidget*>(child);
                const QRect ink = InkOnScreen(*w);
                if (ink.isEmpty()) continue;
                rightmost = std::max(rightmost, ink.right());
                if (ink.intersects(view)) inks.push_back({w->objectName().toStdString(), ink & view});
            }
            ASSERT_FALSE(inks.empty()) << where;
            EXPECT_EQ(frm.HScroll1->isVisible(), rightmost > view.right())
                << where << "ink ends at " << rightmost << ", the view at " << view.right();
            for (const PaletteInfo& info : Palettes()) {
                const PaletteWindow* p = ExistingPalette(info.id);
                if (!p || !p->isVisible()) continue;
                const QRect frame(p->pos(), p->size().grownBy(kWindowManagerFrame));
                for (const Item& ink : inks)
                    EXPECT_GE(WhitePixelsBetween(frame, ink.rect), 2) << where << info.name << " and " << ink.name;
            }
            PressStop();
            modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
            PressGo();
        }
    }
    EXPECT_EQ(scores.size(), 4u) << "every kind of score came";
    SetAvailableScreen(QRect());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScoreInkClearance,
                         testing::Values(WindowOnScreen{QSize(1024, 768), true}, WindowOnScreen{QSize(1366, 768), false},
                                         WindowOnScreen{QSize(1366, 768), true},
                                         WindowOnScreen{QSize(1600, 1200), false}),
                         WindowName);

// Lesson 63's four rows stand taller than the usual work area: on a screen
// too short for them the frame scrolls down, but never across where every
// staff ends well inside the window.
class TallRows : public tqtest::LessonTest, public testing::WithParamInterface<WindowOnScreen> {};

TEST_P(TallRows, ScrollDownOnlyAndNeverAcrossForNothing) {
    PutWindowOn(frm, GetParam());
    Open(63, Mode::Practice);
    QRect view = ShownView(frm);
    if (frm.VScroll1->isVisible()) view.setRight(std::min(view.right(), OnScreen(*frm.VScroll1).left() - 1));
    int rightmost = std::numeric_limits<int>::min();
    for (QObject* child : frm.fraLesson0->children())
        if (child->isWidgetType() && static_cast<QWidget*>(child)->isVisibleTo(&frm))
            if (const QRect ink = InkOnScreen(*static_cast<QWidget*>(child)); !ink.isEmpty())
                rightmost = std::max(rightmost, ink.right());
    EXPECT_LT(rightmost, view.right());
    EXPECT_FALSE(frm.HScroll1->isVisible()) << "ink ends at " << rightmost << ", the view at " << view.right();
    SetAvailableScreen(QRect());
}

INSTANTIATE_TEST_SUITE_P(Screens, TallRows,
                         testing::Values(WindowOnScreen{QSize(1024, 768), true}, WindowOnScreen{QSize(1366, 768), false},
                                         WindowOnScreen{QSize(1366, 768), true}),
                         WindowName);

}  // namespace

}  // namespace palette_placement_test
