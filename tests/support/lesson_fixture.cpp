/*
 * Drives the main window from a test through Qt events and button clicks, then reads back what it
 * shows: score, red marks, tool tips, palettes and saved progress. The constructor must have built
 * and loaded the window before anything else runs; Open then starts a lesson, and the pointer
 * helpers act on its frame. Positions are in twips and become pixels on the way to Qt, through
 * SendMouse when a control is named and through SendAt when just a frame point is given. The
 * checks read the form's controls and the global state in tq::g, so they describe whatever lesson
 * was opened or graded last.
 */
#include "support/lesson_fixture.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

#include "common/colors.h"
#include "common/state.h"
#include "layout/template_layout.h"
#include "palettes/palette_toolbar.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "platform/twips.h"
#include "players/player_file.h"
#include "shell/selection.h"
#include "shell/startup.h"
#include "theory/data_files.h"

namespace tqtest {
namespace {

// The one seed every opened lesson starts from.
constexpr unsigned kLessonSeed = 20261212u;

// Sends a mouse event to the element's widget with the pointer (x, y) twips
// from the element's corner. The position is given to Qt in fractions of a
// pixel, so that the handler receives exactly those twips.
void SendMouse(tq::Control& element, QEvent::Type type, double x, double y, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    // A hidden element fails the test but does not stop it: the event is still sent below.
    EXPECT_TRUE(element.isVisibleTo(element.window()))
        << element.objectName().toStdString() << " is hidden: the student cannot press it";
    // Takes the widget's whole-pixel position from the exact twip position, so the remainder stays
    // in the fraction. With Left 607, the widget at pixel 40 and x = 20, the local x is 627 / 15 -
    // 40 = 1.8.
    const QPointF local((element.Left + x) / tq::kTwipsPerPixel - element.geometry().x(),
                        (element.Top + y) / tq::kTwipsPerPixel - element.geometry().y());
    QMouseEvent event(type, local, element.mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&element, &event);
}

// The position in the array is the accidental's code. AccidentalKey checks codes against a literal
// 7, so a key added here needs that bound raised too.
const QString kAccidentalKeys[] = {"",        "Sharp",         "Flat",         "Double Flat",
                                   "Double Sharp", "Natural", "Natural Sharp", "Natural Flat"};


}  // namespace

double StepY(const tq::Staff& staff, int step) {
    return staff.Top + 15.0 * staff.LineTop + (8 - step) * 7.5 * staff.LineSpace;
}

// A code outside 0..7 gives a null string instead of reading past the array.
QString AccidentalKey(int code) { return code >= 0 && code <= 7 ? kAccidentalKeys[code] : QString(); }

// The player is chosen after the window has loaded, by writing the file and setting the global
// name directly. The two must agree, because SavedLine looks up the block by that name. A failed
// write is recorded with EXPECT, as the ASSERT macros cannot be used in a constructor.
LessonTest::LessonTest(Player player) {
    tq::InitializeMainWindow(frm);
    tq::LoadMainWindow(frm);
    if (player == Player::Ann) {
        EXPECT_TRUE(tq::WriteEncodedFile(tq::PlayerFilePath(), "begin\r\nname=Ann\r\nend\r\n"));
        tq::g.sPlayerName = "Ann";
    }
}

void LessonTest::Open(int lesson, Mode mode) { Open(lesson, mode, kLessonSeed); }

// The steps follow the order of a student's actions, and the lesson's exercise comes from the
// click on Start at the end. A fatal assertion here leaves just this function, so the calling test
// goes on unless it checks for the failure itself.
void LessonTest::Open(int lesson, Mode mode, unsigned seed) {
    DeliverPostedEvents();
    tq::SelectFrame(frm, 0);
    frm.mnuPracticeMode->setChecked(mode == Mode::Practice);
    QTreeWidget* list = frm.lvwLesson->get();
    list->clearSelection();
    QTreeWidgetItem* row = nullptr;
    // Compares the number read from the row's first column, not the row's position, so the list
    // may be in any order. The search ends at the first match.
    for (int i = 0; i < list->topLevelItemCount() && !row; ++i)
        if (tq::Int(tq::Val(list->topLevelItem(i)->text(0))) == lesson) row = list->topLevelItem(i);
    ASSERT_NE(row, nullptr) << "lesson " << lesson << " is not in the list";
    row->setSelected(true);
    // The answer has to be queued before Start is clicked, because click() runs its handlers
    // before it returns and the question comes up inside that call.
    if (mode == Mode::Test) modal().AnswerMessage(tq::vbYes);  // "The Practice Mode is deactivated. Continue anyway?"
    // Seeded right before the click, so that random numbers drawn while the lesson was being
    // selected cannot shift the exercise.
    tq::Randomize(seed);
    frm.cmdStart->get()->click();
    ASSERT_EQ(tq::g.nLesson, lesson);
}

void LessonTest::PrepareGenerator(int lesson, int counter, unsigned seed) {
    DeliverPostedEvents();
    // The lesson number is stored before SetupControls, which is handed the form alone. A second
    // call for the same lesson skips this block, so controls keep what the previous exercise left
    // in them.
    if (tq::g.nLesson != lesson) {
        tq::g.nLesson = lesson;
        tq::SetupControls(frm);
    }
    frm.mnuPracticeMode->setChecked(true);
    frm.nExerciseCounter = counter;
    tq::Randomize(seed);
}

// Changes a copy of the row and puts it back whole, which is how the other fields carry over. Call
// it before Open, as OpenStaves does, so that Start finds the replaced routines.
void LessonTest::UseTestLesson(int lesson, tq::LessonRoutine generate, tq::LessonRoutine check) {
    tq::LessonRow row = tq::Lessons()[lesson];
    row.generate = std::move(generate);
    row.check = std::move(check);
    tq::Lessons().Replace(lesson, std::move(row));
}

// The staves get indexes 1 to 3 and Tops 1000, 3000 and 5000; at a height of 1860 each leaves 140
// twips free above the next. The checker does nothing, so Stop grades no item through it.
void LessonTest::OpenStaves(int lesson) {
    auto layOut = [](tq::frmTonquill& f) {
        for (int i = 1; i <= 3; ++i) {
            tq::Staff& s = f.StaffLines.Load(i);
            s.Left = 600;
            s.Top = 1000 + 2000.0 * (i - 1);
            s.Width = 12000;
            s.Height = 1860;
            s.Visible = true;
        }
    };
    UseTestLesson(lesson, layOut, [](tq::frmTonquill&) {});
    Open(lesson, Mode::Practice);
}

void LessonTest::Press(tq::Control& element, double x, double y) {
    SendMouse(element, QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
}

// A move changes no button, so the button is NoButton while the left one is still reported as
// held.
void LessonTest::MoveTo(tq::Control& element, double x, double y) {
    SendMouse(element, QEvent::MouseMove, x, y, Qt::NoButton, Qt::LeftButton);
}

// Qt reports the buttons as they are after the event, so a release names the left button but lists
// none as held.
void LessonTest::Release(tq::Control& element, double x, double y) {
    SendMouse(element, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton);
}

// Each event is measured from the element's corner at that moment, so if the press moves the
// element, the release moves with it.
void LessonTest::Click(tq::Control& element, double x, double y) {
    Press(element, x, y);
    Release(element, x, y);
}

QWidget* LessonTest::SendAt(QEvent::Type type, double x, double y, QWidget* to) {
    QWidget* frame = frm.fraLesson0;
    const QPointF p(x / tq::kTwipsPerPixel, y / tq::kTwipsPerPixel);
    // childAt passes over hidden widgets and those transparent to the mouse,
    // as the window system does.
    QWidget* w = to;
    // floor is needed because a plain cast rounds toward zero: x = -5 twips is pixel -1, outside
    // the frame, but a cast would make it pixel 0 and could hit a control at the edge.
    if (!w) w = frame->childAt(QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))));
    if (!w) w = frame;
    // Subtracting the widget's origin in the frame keeps the fraction of a pixel that the lookup
    // above dropped.
    const QPointF local = p - QPointF(w->mapTo(frame, QPoint(0, 0)));
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
    return w;
}

QWidget* LessonTest::HoverAt(double x, double y) { return SendAt(QEvent::MouseMove, x, y); }

QWidget* LessonTest::ClickAt(double x, double y) {
    QWidget* w = SendAt(QEvent::MouseButtonPress, x, y);
    // The widget that took the press keeps the mouse until the release, as
    // the window system grabs it, even where the press put something on top.
    SendAt(QEvent::MouseButtonRelease, x, y, w);
    return w;
}

QWidget* LessonTest::DragAt(double fromX, double fromY, double toX, double toY) {
    QWidget* w = SendAt(QEvent::MouseButtonPress, fromX, fromY);
    SendAt(QEvent::MouseMove, toX, toY, w);
    SendAt(QEvent::MouseButtonRelease, toX, toY, w);
    return w;
}

// The offsets are worked out again before the move and before the release, since the element may
// follow the pointer. Going from Left 600 to toX 900 the move is sent at 300; if the element then
// stands at 880, the release is sent at 20, still 900 in the frame.
void LessonTest::Drag(tq::Control& element, double toX, double toY, double grabX, double grabY) {
    Press(element, grabX, grabY);
    MoveTo(element, toX - element.Left, toY - element.Top);
    Release(element, toX - element.Left, toY - element.Top);
}

void LessonTest::PressStop() { frm.cmdStop->get()->click(); }

QString LessonTest::WordsDuring(const std::function<void()>& press) {
    QString said;
    const QMetaObject::Connection shown =
        QObject::connect(frm.statusBar(), &QStatusBar::messageChanged, [&said](const QString& m) {
            // The signal also fires with an empty text when a message is cleared; skipping those
            // keeps the last real message.
            if (!m.isEmpty()) said = m;
        });
    press();
    // The lambda holds a reference to the local `said`, so the connection must not outlive this
    // call.
    QObject::disconnect(shown);
    // Showing the text that is already on display emits no signal, so the current message stands
    // in. It may therefore date from before `press`.
    return said.isEmpty() ? frm.statusBar()->currentMessage() : said;
}

void LessonTest::ExpectLostMarksShown() {
    // A later Stop keeps the first grading's score in the caption and shows
    // its own in the tool tip, as the marks do.
    static const QString kUpdated = QStringLiteral("Updated Score: ");
    // After a regrading the tip reads like "Updated Score: 85%", and the part after the prefix is
    // used; otherwise the caption is.
    const QString tip = frm.lblScore->ToolTipText;
    const QString shown = tip.startsWith(kUpdated) ? tip.mid(kUpdated.size()) : Score();
    // An empty caption, or one without a percent sign, means there is no score to explain, and
    // 100% needs no explanation. "85%" becomes 85 and goes on to the search.
    if (!shown.endsWith('%') || shown.chopped(1).toInt() >= 100) return;
    // One visible red control with a reason is enough. Visibility is asked relative to the frame,
    // so the window itself need not be on screen.
    for (const tq::Control* c : frm.fraLesson0->findChildren<tq::Control*>())
        if (c->isVisibleTo(frm.fraLesson0) && c->ForeColor == tq::ErrorColor && !c->ToolTipText.v().isEmpty())
            return;
    ADD_FAILURE() << "lesson " << tq::g.nLesson << " scored " << shown.toStdString()
                  << " with no red item telling why";
}

void LessonTest::ExpectSpoiltAlone(const std::vector<const tq::Control*>& spoilt, double score, double tolerance) {
    // Together with the loop below, this means that under 100% at least one of `spoilt` is marked:
    // some mark must exist, and one on any other control fails. It does not require each of
    // `spoilt` to be red.
    ExpectLostMarksShown();
    EXPECT_NEAR(frm.ExerciseScore, score, tolerance) << "lesson " << tq::g.nLesson;
    for (const tq::Control* c : frm.fraLesson0->findChildren<tq::Control*>())
        if (c->isVisibleTo(frm.fraLesson0) && c->ForeColor == tq::ErrorColor && !c->ToolTipText.v().isEmpty() &&
            std::find(spoilt.begin(), spoilt.end(), c) == spoilt.end())
            ADD_FAILURE() << "lesson " << tq::g.nLesson << ": " << c->objectName().toStdString() << " red (\""
                          << c->ToolTipText.v().toStdString() << "\") beside the spoilt item";
}

void LessonTest::PressGo() { frm.cmdGo->get()->click(); }

QString LessonTest::Score() const { return frm.lblScore->Caption; }

void LessonTest::ExpectMarked(const tq::Control& item, const QString& reason) {
    EXPECT_EQ(item.ForeColor, tq::ErrorColor) << item.objectName().toStdString();
    EXPECT_EQ(item.ToolTipText.v(), reason) << item.objectName().toStdString();
}

void LessonTest::ExpectUnmarked(const tq::Control& item) {
    EXPECT_EQ(item.ForeColor, tq::vbBlack) << item.objectName().toStdString();
    EXPECT_EQ(item.ToolTipText.v(), QString()) << item.objectName().toStdString();
}

void LessonTest::ExpectVerdict(const tq::Control& item, bool wrong, const QString& reason) {
    if (wrong)
        ExpectMarked(item, reason);
    else
        ExpectUnmarked(item);
}

QString LessonTest::ToolTipAt(const QPoint& p) {
    QWidget* frame = frm.fraLesson0;
    QWidget* under = frame->childAt(p);
    QWidget* target = under ? under : frame;
    const QPoint local = target->mapFrom(frame, p);
    // A tip of no control's is put up first: it stays only when nothing
    // answers the question.
    static const QString kNoTip = QStringLiteral("(no tool tip)");
    QToolTip::showText(frame->mapToGlobal(p), kNoTip, frame);
    QHelpEvent help(QEvent::ToolTip, local, target->mapToGlobal(local));
    QCoreApplication::sendEvent(target, &help);
    // A control's answer replaces the placeholder. If the placeholder is still there, or no tip is
    // up at all, the result is empty.
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    return shown == kNoTip ? QString() : shown;
}

// Rendered from the widget, so nothing has to be on screen. ToolTipsOverRed uses image pixels as
// frame points, which holds at a device pixel ratio of 1.
QImage LessonTest::FrameShot() {
    return frm.fraLesson0->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

std::map<QString, int> LessonTest::ToolTipsOverRed(int step, const QImage& before) {
    const QImage shot = FrameShot();
    // Red must lead the stronger of green and blue by 128: (200, 60, 60) leads by 140 and counts,
    // (255, 150, 150) by 105 and does not. That leaves out pale edges.
    auto red = [](QRgb p) { return qRed(p) - std::max(qGreen(p), qBlue(p)) >= 128; };
    // A null `before`, or one of another size, turns the comparison off, and then every red pixel
    // sampled counts. `step` must be positive or the loops do not advance.
    const bool compare = before.size() == shot.size();
    std::map<QString, int> tips;
    for (int y = 0; y < shot.height(); y += step)
        for (int x = 0; x < shot.width(); x += step)
            if (red(shot.pixel(x, y)) && !(compare && red(before.pixel(x, y)))) ++tips[ToolTipAt(QPoint(x, y))];
    // ToolTipAt leaves its last tip up, so it is taken down here before the test goes on.
    QToolTip::hideText();
    return tips;
}

QString LessonTest::SavedLine(int lesson) const {
    QString text;
    EXPECT_EQ(tq::ReadPlayerFile(text), tq::PlayerFileState::Read);
    const QString key = QStringLiteral("lesson%1").arg(lesson);
    // Searches only the chosen player's block, so another player's line for the same lesson is not
    // picked up. For lesson 3 the key is "lesson3", and the first line with it wins.
    for (const QString& line : tq::SplitCrLf(tq::FindPlayerBlock(text, "name=" + tq::g.sPlayerName))) {
        QString k, value;
        tq::SplitBlockLine(line, k, value);
        if (k == key) return value;
    }
    return QString();
}

// The failure recorded here does not end the test, so callers have to check for null.
tq::PaletteWindow* LessonTest::ShownPalette(tq::PaletteId id) {
    tq::PaletteWindow* p = tq::ExistingPalette(id);
    if (!p || !p->isVisible()) {
        ADD_FAILURE() << tq::InfoOf(id).name << " is not shown";
        return nullptr;
    }
    return p;
}

void LessonTest::ClickPaletteButton(tq::PaletteId id, const QString& key) {
    int n = 0;
    tq::PaletteToolbar* toolbar = ShownButton(id, key, n);
    if (!toolbar) return;
    // A student cannot choose a tool the lesson hides or disables, so a test
    // that needs one has found a lesson that asks for what it does not give.
    const tq::ToolbarButton& button = toolbar->Button(n);
    if (!button.Visible || !button.Enabled) {
        ADD_FAILURE() << tq::InfoOf(id).name << " button " << key.toStdString() << " is "
                      << (button.Visible ? "disabled" : "hidden") << " in lesson " << tq::g.nLesson
                      << ": the student cannot choose it";
        return;
    }
    // The buttons are areas of the toolbar widget, so the click goes to the toolbar at the centre
    // of the button's rectangle.
    QTest::mouseClick(toolbar, Qt::LeftButton, {}, toolbar->ButtonRect(n).center());
}

void LessonTest::ClickDisabledPaletteButton(tq::PaletteId id, const QString& key) {
    int n = 0;
    tq::PaletteToolbar* toolbar = ShownButton(id, key, n);
    if (!toolbar) return;
    // An enabled button is refused as well as a hidden one, so that a test of a dead button cannot
    // choose a tool by accident.
    if (!toolbar->Button(n).Visible || toolbar->Button(n).Enabled) {
        ADD_FAILURE() << tq::InfoOf(id).name << " button " << key.toStdString() << " is not a shown, disabled button";
        return;
    }
    QTest::mouseClick(toolbar, Qt::LeftButton, {}, toolbar->ButtonRect(n).center());
}

// Asks the same questions as ClickPaletteButton but records no failure, so a test can use it to
// decide what to do.
bool LessonTest::StudentCanChoose(tq::PaletteId id, const QString& key) {
    const tq::PaletteWindow* palette = tq::ExistingPalette(id);
    if (!palette || !palette->isVisible() || !palette->Toolbar()) return false;
    const int n = palette->Toolbar()->IndexOf(key);
    return n != 0 && palette->Toolbar()->Button(n).Visible && palette->Toolbar()->Button(n).Enabled;
}

tq::PaletteToolbar* LessonTest::ShownButton(tq::PaletteId id, const QString& key, int& n) {
    tq::PaletteWindow* palette = ShownPalette(id);
    if (!palette) return nullptr;
    tq::PaletteToolbar* toolbar = palette->Toolbar();
    // Button indexes start at 1; 0 means that no button has the key. `n` is left as it was when
    // the palette is not shown.
    n = toolbar->IndexOf(key);
    if (n == 0) {
        ADD_FAILURE() << tq::InfoOf(id).name << " has no button " << key.toStdString();
        return nullptr;
    }
    return toolbar;
}

}  // namespace tqtest
