#pragma once
// The fixture of every test that drives the main window: the window built
// and loaded as at start-up with the player "Ann" chosen, lessons opened the
// way the student opens them, and elements pressed and dragged with real
// mouse events sent to their widgets, so that a test goes through the
// handlers' wiring as the student does.
#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "canvas/symbols_in_use.h"

#include "lesson_table/lesson_dispatch.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"
#include "support/fakes.h"

namespace tqtest {

// The Accidentals palette's key of the accidental of code 0..7 ("" none,
// "Sharp", "Flat", "Double Flat", "Double Sharp", "Natural", "Natural
// Sharp", "Natural Flat").
QString AccidentalKey(int code);

// The height in the lesson frame, in twips, of the centre of a head on `step`
// of `staff` (0 the bottom line, 8 the top line; negative below the staff).
double StepY(const tq::Staff& staff, int step);

// The indexes of `arr`'s elements flagged in use in `column` and loaded,
// lowest first; with a tag, only those tagged with it (a staff's index).
template <class T>
std::vector<int> LoadedInUse(tq::ControlArray<T>& arr, int column, const QString& tag = QString()) {
    std::vector<int> r;
    for (int i : tq::InUseIndexes(arr, column))
        if (arr.IsLoaded(i) && (tag.isEmpty() || arr(i).Tag.v() == tag)) r.push_back(i);
    return r;
}

class LessonTest : public testing::Test {
protected:
    enum class Player { Ann, None };
    enum class Mode { Practice, Test };

    // With Player::Ann her block ("begin", "name=Ann", "end") is the player
    // file and she is the player chosen; with Player::None nobody is.
    explicit LessonTest(Player player = Player::Ann);

    tq::frmTonquill frm;

    // The modal questions of the test: answers to queue, questions asked.
    FakeModal& modal() { return Fakes().modal; }

    // Opens a lesson as the student does: the lesson list, the lesson's row,
    // Start. The random generator is seeded afresh first, so an exercise is
    // the same on every run. In test mode the practice-mode question is
    // answered Yes.
    void Open(int lesson, Mode mode);
    // The same with the random generator seeded with `seed`.
    void Open(int lesson, Mode mode, unsigned seed);

    // Readies a generator called directly, without the lesson list: the
    // lesson's templates (set up once per lesson), practice mode, exercise
    // `counter` and the random generator seeded with `seed`.
    void PrepareGenerator(int lesson, int counter, unsigned seed);

    // Puts a lesson of the test's own at `lesson`, for this test: its
    // generator and checker take the place of the lesson's; the rest of the
    // lesson's row (rules, canvas, palette and clearing rules) stays.
    void UseTestLesson(int lesson, tq::LessonRoutine generate, tq::LessonRoutine check);

    // Opens, in practice mode, a lesson of the test's own at `lesson` whose
    // exercise is three staves to write on: Left 600, 2000 twips apart from
    // Top 1000, with the template's lines (top line 375 twips down); the
    // lesson's rows of tools and presses stay.
    void OpenStaves(int lesson);

    // Real mouse events (left button) sent to an element's widget, the
    // pointer (x, y) twips from the element's top-left corner. The element
    // must be shown: a student cannot press what is hidden.
    void Press(tq::Control& element, double x, double y);
    void MoveTo(tq::Control& element, double x, double y);
    void Release(tq::Control& element, double x, double y);
    // Press and release at one point.
    void Click(tq::Control& element, double x, double y);
    // Presses the element (grabX, grabY) twips from its corner, moves the
    // pointer to the point (toX, toY) of the lesson frame and releases it
    // there.
    void Drag(tq::Control& element, double toX, double toY, double grabX = 20, double grabY = 20);

    // The pointer as the window system moves and clicks it: real mouse
    // events at the point (x, y) twips of the lesson frame (15 twips a
    // pixel), sent to the topmost shown control there that takes mouse
    // events, else to the frame. Each returns the widget that took them.
    QWidget* HoverAt(double x, double y);
    QWidget* ClickAt(double x, double y);
    // Pressed at (fromX, fromY), moved to (toX, toY) and released there; the
    // widget that took the press takes the move and the release too, as the
    // window system grabs the mouse. Returns that widget.
    QWidget* DragAt(double fromX, double fromY, double toX, double toY);

    // The score bar's buttons, clicked.
    void PressStop();
    void PressGo();
    // The score as the score bar shows it ("85%").
    QString Score() const;

    // Marked wrong: red, with the reason as its tool tip.
    static void ExpectMarked(const tq::Control& item, const QString& reason);
    // Marked right: black, no tool tip.
    static void ExpectUnmarked(const tq::Control& item);
    // Marked wrong with the reason where `wrong`, else marked right.
    static void ExpectVerdict(const tq::Control& item, bool wrong, const QString& reason);
    // The words the status line showed during `press`. In a test no event
    // loop deletes the timer of a message cleared earlier, so that timer may
    // clear a later message before it is read: the message shown counts.
    QString WordsDuring(const std::function<void()>& press);
    // A score under 100% (the last grading's) is explained: some item the
    // student sees on the lesson frame is red with its reason as its tool
    // tip.
    void ExpectLostMarksShown();
    // After a near miss that spoils one item (or the group the lesson scores
    // whole): the lost marks are shown, every mark the student sees (red
    // with a reason; some tiles are red by design) is on one of `spoilt`,
    // and the score is `score` within `tolerance`.
    void ExpectSpoiltAlone(const std::vector<const tq::Control*>& spoilt, double score, double tolerance = 0.01);

    // The tool tip a student sees with the pointer resting on a pixel of the
    // lesson frame: the widget under the pointer there is asked, as the
    // windowing system asks it, and its containers in turn; "" when no tip
    // shows.
    QString ToolTipAt(const QPoint& framePixel);
    // The lesson frame as it is drawn.
    QImage FrameShot();
    // The tool tips shown over the clearly red pixels of the lesson frame
    // (every `step`th pixel each way) that were not red in `before` (when
    // given: red the lesson draws by design is no mark), with how many
    // pixels show each; "" counts the red pixels that show none.
    std::map<QString, int> ToolTipsOverRed(int step = 2, const QImage& before = QImage());

    // The progress value of the lesson in the chosen player's block of the
    // player file ("L3S100M1Q1"); "" when there is none.
    QString SavedLine(int lesson) const;

    // A palette the lesson shows; null (and the test fails) when it is not
    // shown.
    tq::PaletteWindow* ShownPalette(tq::PaletteId id);
    // A real click on the button with this key of a palette the lesson
    // shows; the test fails when the palette is not shown, has no such
    // button, or the button is hidden or disabled (nothing is clicked then).
    // Tests that play a lesson choose every tool this way.
    void ClickPaletteButton(tq::PaletteId id, const QString& key);
    // A real click on a shown but disabled button, as a student may try it.
    void ClickDisabledPaletteButton(tq::PaletteId id, const QString& key);
    // Whether the student can choose the button with this key: its palette
    // is shown and the button is visible and enabled.
    static bool StudentCanChoose(tq::PaletteId id, const QString& key);

private:
    // Sent to `to` when given, else to the widget under the point.
    QWidget* SendAt(QEvent::Type type, double x, double y, QWidget* to = nullptr);
    // The toolbar of a shown palette and the index of its button with this
    // key; null (and the test fails) when there is none.
    tq::PaletteToolbar* ShownButton(tq::PaletteId id, const QString& key, int& n);
};

}  // namespace tqtest
