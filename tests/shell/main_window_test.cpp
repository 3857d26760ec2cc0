#include <QAbstractButton>
#include <QCloseEvent>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "common/state.h"
#include "monitor/fake_server.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "players/player_file.h"
#include "shell/about.h"
#include "shell/frm_tonquill.h"
#include "shell/selection.h"
#include "shell/splash.h"
#include "shell/startup.h"
#include "shell/window_layout.h"
#include "support/captions.h"
#include "support/fakes.h"
#include "support/golden.h"
#include "support/lesson_fixture.h"
#include "theory/data_files.h"

namespace main_window_test {

using namespace tq;

namespace {

// The window as start-up leaves it before a player is chosen.
struct MainWindowTest : tqtest::LessonTest {
    MainWindowTest() : LessonTest(Player::None) {}
};

}  // namespace

TEST_F(MainWindowTest, LoadShowsTheGreetingAndTheDisconnectedState) {
    EXPECT_EQ(frm.windowTitle(), "Tonquill 2.1");
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "Tonquill 2.1\nChoose a Player from the File Menu.");
    EXPECT_TRUE(frm.fraScore->Visible);
    EXPECT_EQ(frm.lblScore->Caption.v(), "0%");
    EXPECT_EQ(frm.StatusPanel2->text(), "Disconnected");
    EXPECT_EQ(frm.StatusPanel1->pixmap().toImage(), frm.picConnect[1].toImage());
    EXPECT_EQ(g.nLesson, 0);
    EXPECT_FALSE(frm.fraLesson0->Visible);  // no player chosen yet
    EXPECT_DOUBLE_EQ(frm.Frame1->Left, 0);
    EXPECT_DOUBLE_EQ(frm.Frame1->Top, 0);
    EXPECT_LE((*frm.HScroll1)->maximum(), 100);
    EXPECT_EQ((*frm.HScroll1)->pageStep(), 20);
    EXPECT_EQ((*frm.VScroll1)->singleStep(), 5);
    // Key-signature steps and the exercise counts of the catalogue.
    EXPECT_EQ(g.SharpSteps[3], -1);
    EXPECT_EQ(g.TenorFlatSteps[7], 6);
    EXPECT_EQ(g.LessonStats[1][5], "15");
    EXPECT_EQ(g.LessonStats[98][5], "8");
    // With no player the commands that need one are off.
    EXPECT_FALSE(frm.mnuGame->isEnabled());
    EXPECT_TRUE(frm.mnuGamePlayer->isEnabled());
    EXPECT_TRUE(frm.mnuImport->isEnabled());
    EXPECT_FALSE(frm.ToolbarButton[2]->isEnabled());
}

TEST_F(MainWindowTest, AMonitorHostThatDoesNotAnswerNeverHoldsUpTheWindow) {
    tqtest::SilentHost silent;
    ASSERT_TRUE(silent.IsReady());
    silent.Configure();
    // Connecting as start-up does returns before the event loop has run
    // even once: nothing waits for the host.
    bool served = false;
    QTimer::singleShot(0, &frm, [&served] { served = true; });
    frm.Monitor.ConnectToServer();
    EXPECT_FALSE(served);
    EXPECT_TRUE(frm.Monitor.IsAttempting());
    EXPECT_EQ(frm.StatusPanel2->text(), "Disconnected");

    // A tick of the reconnect timer leaves the attempt under way alone.
    int changes = 0;
    QObject::connect(&frm.Monitor, &MonitorLink::SocketStateChanged, &frm, [&changes] { ++changes; });
    frm.Monitor.tmrConnect_Timer();
    EXPECT_EQ(changes, 0);
    // The window goes on serving events while the host stays silent.
    ASSERT_TRUE(tqtest::ServePosted());
    EXPECT_TRUE(served);
    EXPECT_EQ(frm.Monitor.SocketState(), TcpTransport::State::Connecting);
    EXPECT_TRUE(frm.Monitor.IsAttempting());

    // Once the attempt's time is up the status bar says the link is down,
    // while the socket still tries.
    tqtest::Fakes().clock.Advance(600);
    frm.Monitor.LookAtAttempt();
    EXPECT_FALSE(frm.Monitor.IsAttempting());
    EXPECT_EQ(frm.Monitor.SocketState(), TcpTransport::State::Connecting);
    EXPECT_EQ(frm.StatusPanel2->text(), "Disconnected");
    EXPECT_EQ(frm.StatusPanel1->pixmap().toImage(), frm.picConnect[1].toImage());

    // Once a server answers, the next tick starts over, connects and the
    // status bar shows it.
    tqtest::FakeMonitorServer server;
    server.Configure();
    frm.Monitor.tmrConnect_Timer();
    ASSERT_TRUE(tqtest::WaitUntil([&] { return frm.StatusPanel2->text() == "Connected"; }));
    EXPECT_TRUE(frm.Monitor.IsConnected());
    EXPECT_EQ(frm.StatusPanel1->pixmap().toImage(), frm.picConnect[0].toImage());
    EXPECT_TRUE(tqtest::WaitUntil([&] { return server.connections == 1; }));
}

TEST_F(MainWindowTest, LayoutFollowsTheClientArea) {
    struct Case {
        int lesson;
        double cw, ch;  // the client area, twips
        double frameW, frameH, lessonW, lessonH;
        bool hBar, vBar;
        int hMax, vMax;
    };
    // The work area fills the client area and is at least 14460 x 8025
    // (14460 x 11520 in lesson 95, whose scores need the height, not more
    // width); a bar takes room from the other direction, but a vertical bar
    // that takes only the work area's empty right margin (nothing is shown
    // here) needs no bar across.
    const Case cases[] = {
        {0, 14460, 9000, 14460, 9000, 14260, 8560, false, false, 0, 0},
        {0, 14445, 9000, 14460, 8745, 14260, 8305, true, false, 1, 0},
        {0, 10000, 8000, 14460, 8025, 14260, 7585, true, true, 33, 4},
        {0, 14600, 8000, 14460, 8025, 14260, 7585, false, true, 0, 1},
        {95, 15000, 11000, 14745, 11520, 14545, 11520, false, true, 0, 5},
        {95, 14600, 11000, 14460, 11520, 14260, 11520, false, true, 0, 5},
        {12, 16000, 12000, 16000, 12000, 15800, 10750, false, false, 0, 0},
        {12, 14460, 9000, 14460, 9000, 14260, 8025, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        g.nLesson = c.lesson;
        frm.fraLesson0->Top = c.lesson == 0 ? 440 : 1250;
        ResizeLessonFrameFor(frm, c.cw, c.ch);
        SCOPED_TRACE(testing::Message() << "lesson " << c.lesson << " in " << c.cw << " x " << c.ch);
        EXPECT_DOUBLE_EQ(frm.Frame1->Width, c.frameW);
        EXPECT_DOUBLE_EQ(frm.Frame1->Height, c.frameH);
        EXPECT_DOUBLE_EQ(frm.fraLesson0->Width, c.lessonW);
        EXPECT_DOUBLE_EQ(frm.fraLesson0->Height, c.lessonH);
        EXPECT_EQ(frm.HScroll1->Visible.v(), c.hBar);
        EXPECT_EQ(frm.VScroll1->Visible.v(), c.vBar);
        if (c.hBar) {
            EXPECT_EQ((*frm.HScroll1)->maximum(), c.hMax);
            EXPECT_DOUBLE_EQ(frm.HScroll1->Top + frm.HScroll1->Height, c.ch);  // along the bottom edge
        }
        if (c.vBar) {
            EXPECT_EQ((*frm.VScroll1)->maximum(), c.vMax);
            EXPECT_DOUBLE_EQ(frm.VScroll1->Left + frm.VScroll1->Width, c.cw);  // along the right edge
        }
        // The list's buttons stand inside the part of the window in view.
        const double inView = c.cw - (c.vBar ? frm.VScroll1->Width.v() : 0.0);
        EXPECT_LE(frm.cmdStart->Left + frm.cmdStart->Width, inView);
        EXPECT_LE(frm.lvwLesson->Left + frm.lvwLesson->Width, frm.cmdStart->Left);
    }
}

// A window smaller than the work area: both bars bring every part of it into
// view, the score bar keeps its place under the toolbar while the lesson
// scrolls up beneath it, and the wheel scrolls too.
TEST_F(MainWindowTest, TheWorkAreaScrollsBothWaysUnderTheScoreBar) {
    g.nLesson = 12;
    frm.fraScore->Visible = true;
    frm.fraLesson0->Top = frm.ToolbarHeight() + 20 + frm.fraScore->Height;
    const double cw = 10500, ch = 6750;  // 700 x 450 pixels
    ResizeLessonFrameFor(frm, cw, ch);
    ASSERT_TRUE(frm.HScroll1->Visible);
    ASSERT_TRUE(frm.VScroll1->Visible);
    auto place = [this](const QWidget* w) { return w->mapTo(frm.ClientArea, QPoint(0, 0)); };
    const QPoint scoreBar = place(frm.fraScore);
    const QPoint help = place(frm.cmdHelp2->get());

    (*frm.VScroll1)->setValue((*frm.VScroll1)->maximum());
    EXPECT_EQ(place(frm.fraScore), scoreBar);
    // The bottom of the work area has come into view above the bottom bar.
    EXPECT_LE(place(frm.Frame1).y() + frm.Frame1->height(), TwipsToPixels(ch - frm.HScroll1->Height));
    EXPECT_LT(place(frm.fraLesson0).y(), place(frm.fraScore).y());  // under the score bar

    (*frm.HScroll1)->setValue((*frm.HScroll1)->maximum());
    // Across, the score bar goes with the lesson, so that Help comes into view.
    EXPECT_EQ(place(frm.fraScore).y(), scoreBar.y());
    EXPECT_LT(place(frm.cmdHelp2->get()).x(), help.x());
    EXPECT_LE(place(frm.cmdHelp2->get()).x() + frm.cmdHelp2->width(), TwipsToPixels(cw - frm.VScroll1->Width));
    EXPECT_LE(place(frm.fraLesson0).x() + frm.fraLesson0->width(), TwipsToPixels(cw - frm.VScroll1->Width));

    // A new size keeps the frame where the bars say.
    ResizeLessonFrameFor(frm, cw + 150, ch);
    EXPECT_DOUBLE_EQ(frm.Frame1->Left, -((*frm.HScroll1)->value() / 100.0) * frm.Frame1->Width);
    EXPECT_DOUBLE_EQ(frm.Frame1->Top, -((*frm.VScroll1)->value() / 100.0) * frm.Frame1->Height);
    // Once the window is large enough, a bar goes and its part comes back to the start.
    ResizeLessonFrameFor(frm, 16000, ch);
    EXPECT_FALSE(frm.HScroll1->Visible);
    EXPECT_DOUBLE_EQ(frm.Frame1->Left, 0);

    // The wheel over the lesson (which passes it on to the window) scrolls
    // it down, and across where only that bar is shown.
    (*frm.VScroll1)->setValue(0);
    auto wheel = [this](QPoint delta) {
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&frm, &e);
    };
    wheel(QPoint(0, -120));
    EXPECT_GT((*frm.VScroll1)->value(), 0);
    ResizeLessonFrameFor(frm, cw, 9000);
    ASSERT_FALSE(frm.VScroll1->Visible);
    (*frm.HScroll1)->setValue(0);
    wheel(QPoint(0, -120));
    EXPECT_GT((*frm.HScroll1)->value(), 0);
}

TEST_F(MainWindowTest, ClosingWithAnOpenExerciseAsksFirst) {
    auto& modal = tqtest::Fakes().modal;
    ASSERT_TRUE(WriteEncodedFile(PlayerFilePath(), "begin\r\nname=Ann\r\nend\r\n"));  // the grading saves to her block
    g.sPlayerName = "Ann";
    g.nLesson = 12;
    frm.fExerciseOpen = true;
    for (int answer : {vbNo, vbCancel}) {
        modal.AnswerMessage(answer);
        QCloseEvent e;
        QCoreApplication::sendEvent(&frm, &e);
        EXPECT_FALSE(e.isAccepted());
        EXPECT_EQ(g.LessonAttempts[12], 0);  // nothing graded
    }
    modal.AnswerMessage(vbYes);
    QCloseEvent e;
    QCoreApplication::sendEvent(&frm, &e);
    EXPECT_TRUE(e.isAccepted());
    EXPECT_EQ(g.LessonAttempts[12], 1);  // Yes grades before closing
    ASSERT_EQ(modal.messages.size(), 3u);
    EXPECT_EQ(modal.messages[0].prompt, "You may lose points if you Quit now.\r\n\r\nAre you sure you want to quit?");
    EXPECT_EQ(modal.messages[0].title, "Exit");
    EXPECT_EQ(modal.messages[0].style, vbYesNoCancel | vbQuestion);
}

TEST_F(MainWindowTest, ClosingWithoutAnExerciseClosesTheOtherWindows) {
    new Form("frmFloatingNotes", &frm, Qt::Tool);
    new Form("rptStudentReport", &frm);
    QCloseEvent e;
    QCoreApplication::sendEvent(&frm, &e);
    EXPECT_TRUE(e.isAccepted());
    EXPECT_TRUE(tqtest::Fakes().modal.messages.empty());
    EXPECT_EQ(forms::Open().size(), 1);
    tqtest::FlushDeletes();
}

TEST_F(MainWindowTest, RenderedWindowIsNotBlank) {
    frm.resize(966, 560);
    ResizeLessonFrameFor(frm, 14490, 8400);
    const QImage img = frm.grab().toImage();
    ASSERT_FALSE(img.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += 4)
        for (int x = 0; x < img.width(); x += 4) colours.insert(img.pixel(x, y));
    EXPECT_GT(colours.size(), 8);
    if (qEnvironmentVariableIsSet("TONQUILL_SAVE_SCREENSHOTS")) img.save("main_window.png");
}

TEST(Splash, KeyOrClickClosesItAndStopsTheTune) {
    auto& sound = tqtest::Fakes().sound;
    for (bool byKey : {true, false}) {
        QPointer<frmSplash> s = new frmSplash;
        EXPECT_EQ(sound.played.back(), ":/tunes/fugueing.mid");
        const int stops = sound.stops;
        if (byKey)
            QTest::keyClick(s.data(), Qt::Key_Space);
        else
            QTest::mouseClick(s->imgLogo(), Qt::LeftButton);
        EXPECT_TRUE(s->IsUnloading());
        EXPECT_EQ(sound.stops, stops + 1);
        tqtest::FlushDeletes();
        EXPECT_TRUE(s.isNull());
    }
}

// Start-up shows the splash, then the player dialog; closed with nobody
// chosen, the window still says what to do.
TEST(Splash, StartUpShowsItModallyThenThePlayerDialog) {
    frmTonquill frm;
    InitializeMainWindow(frm);
    LoadMainWindow(frm);
    tqtest::Fakes().modal.OnForm("frmSplash", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    tqtest::Fakes().modal.OnForm("frmPlayer", [](QWidget* w) { w->close(); });
    RunStartup(frm);
    EXPECT_EQ(tqtest::Fakes().modal.formsShown, QStringList({"frmSplash", "frmPlayer"}));
    EXPECT_FALSE(frm.lvwLesson->Visible);
    EXPECT_FALSE(frm.fraLesson0->Visible);
    EXPECT_TRUE(frm.fraScore->Visible);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), AppCaption() + "\nChoose a Player from the File Menu.");
}

// Wherever the program names itself with its version it names the build's
// one version: the window's title, the greeting in the lesson box, the
// splash picture's version line and the About box.
TEST_F(MainWindowTest, EveryPlaceThatNamesTheVersionNamesTheBuildsOwn) {
    const QString version = QStringLiteral("%1.%2").arg(TONQUILL_VERSION_MAJOR).arg(TONQUILL_VERSION_MINOR);
    const QRegularExpressionMatch splash =
        QRegularExpression(QStringLiteral(">(Version [^<]*)<")).match(QString::fromUtf8(SplashPicture()));
    struct Shown {
        const char* where;
        QString text;
        QString expected;
    };
    const Shown shown[] = {
        {"the title bar", frm.windowTitle(), "Tonquill " + version},
        {"the lesson box", (*frm.lblLessonName)->toPlainText().section('\n', 0, 0), "Tonquill " + version},
        {"the splash", splash.captured(1), "Version " + version},
        {"the About box", VersionLine().section('.', 0, 1), "Version " + version},
    };
    for (const Shown& s : shown) EXPECT_EQ(s.text, s.expected) << s.where;
}

// A new user on a 1600 x 1200 screen: the window opens large enough that the
// list screen and a lesson show every control and caption whole without
// scrolling. The two screens are kept as reference pictures.
TEST_F(MainWindowTest, OpensLargeEnoughToShowTheListAndALessonWhole) {
    SetScreenSizeTwips(QSizeF(24000, 18000));
    ShowMainWindow(frm);
    SetScreenSizeTwips(QSizeF());
    EXPECT_FALSE(frm.isMaximized());
    EXPECT_EQ(frm.size(), OpeningSize(frm));
    g.sPlayerName = "Ann";

    // Whether a control of the lesson frame lies whole in the window's
    // client area, below the toolbar.
    auto shownWhole = [this](const QWidget* w) {
        const QRect client = frm.ClientArea->rect().adjusted(0, frm.Toolbar->height(), 0, 0);
        return client.contains(QRect(w->mapTo(frm.ClientArea, QPoint()), w->size()));
    };
    struct Screen {
        int lesson;
        const char* picture;
    };
    for (const Screen& s : {Screen{0, "list_screen"}, Screen{96, "lesson96"}}) {
        SCOPED_TRACE(s.picture);
        frm.mnuPracticeMode->setChecked(true);
        frm.nExerciseCounter = 2;
        SelectFrame(frm, s.lesson);
        EXPECT_FALSE(frm.HScroll1->Visible);
        EXPECT_FALSE(frm.VScroll1->Visible);
        EXPECT_EQ(tqtest::CutCaptions(&frm).join("\n").toStdString(), "");
        if (s.lesson == 0) {
            for (const QWidget* w : {static_cast<QWidget*>(frm.cmdStart), static_cast<QWidget*>(frm.cmdHelp),
                                     static_cast<QWidget*>(frm.fraLevels), static_cast<QWidget*>(frm.lvwLesson)})
                EXPECT_TRUE(shownWhole(w)) << w->objectName().toStdString();
        } else {
            for (int row = 1; row <= 10; ++row) {
                EXPECT_TRUE(shownWhole(&frm.lblAs(row))) << row;
                EXPECT_TRUE(shownWhole(&frm.lblMusic(row))) << row;
                EXPECT_TRUE(shownWhole(&frm.LineBase(row))) << row;
            }
        }
        tqtest::ExpectMatchesGolden(frm.grab().toImage(), "shell/golden", s.picture);
    }
}

namespace {

// What a window shows and holds: every widget's class, name, place,
// visibility, state and text, the list's rows, and every menu entry's and
// toolbar button's state; sorted, so that the order of building does not
// count. The unnamed inner parts of a hidden control take their size only
// once shown, so only a shown one's place counts.
QStringList Contents(const frmTonquill& frm) {
    QStringList lines;
    for (const QWidget* w : frm.findChildren<QWidget*>()) {
        const bool shown = w->isVisibleTo(&frm);
        // A hidden palette window is placed beside the main window when it
        // is shown, so only a shown one's place counts.
        const bool placedWhenShown = w->isWindow() && !shown;
        const QRect r = (shown || !w->objectName().isEmpty()) && !placedWhenShown ? w->geometry() : QRect();
        QString line = QStringLiteral("%1 %2 %3,%4 %5x%6 shown=%7 enabled=%8 font=%9")
                           .arg(w->metaObject()->className(), w->objectName())
                           .arg(r.x())
                           .arg(r.y())
                           .arg(r.width())
                           .arg(r.height())
                           .arg(shown)
                           .arg(w->isEnabled())
                           .arg(w->font().toString());
        if (const auto* l = qobject_cast<const QLabel*>(w)) line += " text=" + l->text();
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            line += QStringLiteral(" text=%1 checked=%2").arg(b->text()).arg(b->isChecked());
        if (const auto* t = qobject_cast<const QTreeWidget*>(w)) {
            for (int i = 0; i < t->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* row = t->topLevelItem(i);
                line += "\n  row";
                for (int c = 0; c < t->columnCount(); ++c) line += " | " + row->text(c);
                line += QStringLiteral(" check=%1 current=%2").arg(row->checkState(0)).arg(row == t->currentItem());
            }
            for (int c = 0; c < t->columnCount(); ++c) line += QStringLiteral(" col=%1").arg(t->columnWidth(c));
        }
        lines << line;
    }
    for (const QAction* a : frm.findChildren<QAction*>())
        lines << QStringLiteral("action %1 %2 enabled=%3 checked=%4 visible=%5")
                     .arg(a->objectName(), a->text())
                     .arg(a->isEnabled())
                     .arg(a->isChecked())
                     .arg(a->isVisible());
    lines.sort();
    return lines;
}

}  // namespace

// Start-up shows the window before it builds the lesson frame and loads the
// list. The window that ends with is the one built whole: the same controls,
// places, list rows and pictures, before a player is chosen and on the list
// screen; and the list's filter, wired late, works.
TEST(MainWindowOpening, BuildingTheLessonFrameAfterShowingGivesTheSameWindow) {
    SetScreenSizeTwips(QSizeF(24000, 18000));
    struct Seen {
        QStringList contents;
        QImage first, listScreen;
    };
    auto open = [](frmTonquill::Build build, Seen& seen, const std::function<void(frmTonquill&)>& more) {
        g = Shared{};
        frmTonquill frm(nullptr, build);
        InitializeMainWindow(frm);
        LoadMainWindow(frm);
        ShowMainWindow(frm);
        EXPECT_EQ(frm.LessonFrameBuilt(), build == frmTonquill::Build::Whole);
        // The monitor link, whose first connection loads the network code,
        // starts only once the window is shown.
        EXPECT_EQ(frm.Monitor.tmrConnect.isActive(), build == frmTonquill::Build::Whole);
        CompleteMainWindow(frm);
        ASSERT_TRUE(frm.LessonFrameBuilt());
        EXPECT_TRUE(frm.Monitor.tmrConnect.isActive());
        seen.contents = Contents(frm);
        seen.first = frm.grab().toImage();
        g.sPlayerName = "Ann";
        SelectFrame(frm, 0);
        seen.listScreen = frm.grab().toImage();
        more(frm);
    };
    Seen whole, windowFirst;
    open(frmTonquill::Build::Whole, whole, [](frmTonquill&) {});
    open(frmTonquill::Build::WindowFirst, windowFirst, [](frmTonquill& frm) {
        QTreeWidget* list = frm.lvwLesson->get();
        const int all = list->topLevelItemCount();
        frm.optLesson[2]->click();
        ASSERT_GT(list->topLevelItemCount(), 0);
        EXPECT_LT(list->topLevelItemCount(), all);
        for (int i = 0; i < list->topLevelItemCount(); ++i) EXPECT_EQ(list->topLevelItem(i)->text(1), "Beginner");
    });
    SetScreenSizeTwips(QSizeF());
    ASSERT_GT(whole.contents.size(), 100);
    EXPECT_EQ(windowFirst.contents.join("\n").toStdString(), whole.contents.join("\n").toStdString());
    EXPECT_EQ(windowFirst.first, whole.first);
    EXPECT_EQ(windowFirst.listScreen, whole.listScreen);
    EXPECT_TRUE(whole.contents.join("\n").contains(" | Beginner |"));
}


// Where the main window opens by itself: centred where the palettes'
// places around it still lie on the screen, else in the screen's corner; on
// a screen too small for it, filling the screen.
TEST(MainWindowOpening, OpensWhereTheDesignedLayoutHolds) {
    struct Case {
        QRect screen;
        bool centred;
    };
    const Case cases[] = {
        {QRect(0, 0, 1600, 1200), true},
        {QRect(0, 0, 1920, 1080), true},
        {QRect(0, 0, 1366, 768), false},
        {QRect(0, 0, 1024, 768), false},
        {QRect(100, 50, 1024, 768), false},  // a panel above and left of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << " x " << c.screen.height());
        frmTonquill frm;
        InitializeMainWindow(frm);
        LoadMainWindow(frm);
        SetAvailableScreen(c.screen);
        ShowMainWindow(frm);
        const QRect outer = frm.geometry().marginsAdded(FrameMarginsOf(frm));
        EXPECT_EQ(frm.size(), OpeningSize(frm));
        EXPECT_TRUE(c.screen.contains(outer));
        if (c.centred) {
            // As centred as the frame reserved for it lets it be.
            const QMargins reserved = TypicalFrameMargins();
            EXPECT_LE(std::abs((outer.left() - c.screen.left()) - (c.screen.right() - outer.right())),
                      reserved.left() + reserved.right());
            EXPECT_LE(std::abs((outer.top() - c.screen.top()) - (c.screen.bottom() - outer.bottom())),
                      reserved.top() + reserved.bottom());
        } else {
            EXPECT_EQ(outer.topLeft(), c.screen.topLeft());
        }
    }
    // Too small a screen: the window fills it.
    frmTonquill frm;
    InitializeMainWindow(frm);
    LoadMainWindow(frm);
    const QSize size = OpeningSize(frm);
    const QRect small(0, 0, size.width(), size.height() - 1);
    SetAvailableScreen(small);
    ShowMainWindow(frm);
    const QRect outer = frm.geometry().marginsAdded(FrameMarginsOf(frm));
    EXPECT_EQ(outer.topLeft(), small.topLeft());
    EXPECT_TRUE(small.contains(outer));
    EXPECT_LT(frm.height(), size.height());
    SetAvailableScreen(QRect());
}

}  // namespace main_window_test
