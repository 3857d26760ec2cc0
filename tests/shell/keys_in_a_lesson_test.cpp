// A key never throws away what the student sees or wrote. In every lesson,
// right after Start and again after a first press of a tool on the lesson
// frame, each key a student may press goes where the window sends keys (the
// focused control): the exercise and every symbol stay, unless the key went
// to a shown button, which says what it does.
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/state.h"
#include "palettes/palette_toolbar.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "support/frame_snapshot.h"
#include "support/lesson_fixture.h"

namespace keys_in_a_lesson_test {

using namespace tq;

namespace {

// Keys that act on nothing in a lesson; the first three press a focused
// button, which is allowed where the button is shown.
const std::vector<Qt::Key> kButtonKeys = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};
const std::vector<Qt::Key> kOtherKeys = {Qt::Key_Escape, Qt::Key_Left,      Qt::Key_Right, Qt::Key_Up,
                                         Qt::Key_Down,   Qt::Key_Delete,    Qt::Key_Backspace, Qt::Key_A};

class KeysInALesson : public tqtest::LessonTest, public testing::WithParamInterface<int> {
protected:
    // The lesson's row chosen in the list and Start pressed with the mouse,
    // as the student does (the press gives the button the keyboard focus).
    void StartWithTheMouse(int lesson) {
        // Keys go to the active window: the main window, shown and active.
        frm.show();
        QApplication::setActiveWindow(&frm);
        QTreeWidget* list = frm.lvwLesson->get();
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (Int(Val(list->topLevelItem(i)->text(0))) == lesson) list->topLevelItem(i)->setSelected(true);
        frm.mnuPracticeMode->setChecked(true);
        QTest::mouseClick(frm.cmdStart->get(), Qt::LeftButton);
        ASSERT_EQ(g.nLesson, lesson);
    }

    // Where a key goes: the application's focus widget, else the one the
    // main window would give it once active.
    QWidget* KeyTarget() {
        if (QWidget* w = QApplication::focusWidget()) return w;
        if (QWidget* w = frm.focusWidget()) return w;
        return &frm;
    }

    // Each key pressed in turn; a shown button keeps the keys that press it.
    void PressKeysExpectingNothing(const std::string& when) {
        const QStringList before = tqtest::FrameSnapshot(frm);
        for (const std::vector<Qt::Key>* keys : {&kButtonKeys, &kOtherKeys}) {
            for (Qt::Key key : *keys) {
                QWidget* target = KeyTarget();
                auto* button = qobject_cast<QAbstractButton*>(target);
                if (keys == &kButtonKeys && button && button->isVisible()) continue;
                QTest::keyClick(target, key);
                ASSERT_EQ(tqtest::FrameSnapshot(frm), before)
                    << when << ": key " << QKeySequence(key).toString().toStdString() << " sent to "
                    << target->metaObject()->className() << " '" << target->objectName().toStdString()
                    << "' (shown: " << target->isVisible() << ") changed the exercise";
            }
        }
    }

    // A first press: the first tool the student can choose (a value where
    // the Notes palette is shown), pressed on the middle of the first staff,
    // else of the frame.
    void FirstPress() {
        PaletteId palette{};
        QString key;
        for (const PaletteInfo& info : Palettes()) {
            const PaletteWindow* p = ExistingPalette(info.id);
            if (!p || !p->isVisible() || !p->Toolbar()) continue;
            const PaletteToolbar& bar = *p->Toolbar();
            for (int n = 1; n <= bar.Count(); ++n) {
                const ToolbarButton& b = bar.Button(n);
                if (b.Style == tbrSeparator || !b.Visible || !b.Enabled) continue;
                if (key.isEmpty() || (info.id == PaletteId::Notes && palette != PaletteId::Notes)) {
                    palette = info.id;
                    key = b.Key;
                }
                break;
            }
        }
        if (!key.isEmpty()) ClickPaletteButton(palette, key);
        if (frm.StaffLines.IsLoaded(1) && frm.StaffLines(1).Visible) {
            const Staff& s = frm.StaffLines(1);
            ClickAt(s.Left + s.Width / 2, s.Top + s.Height / 2);
        } else {
            ClickAt(frm.fraLesson0->Width / 2, frm.fraLesson0->Height / 2);
        }
    }
};

}  // namespace

TEST_P(KeysInALesson, NoKeyReplacesTheExerciseOrWhatWasWritten) {
    const int lesson = GetParam();
    StartWithTheMouse(lesson);
    PressKeysExpectingNothing("right after Start");
    // Tab moves the focus to a shown control; the keys then go to it.
    QTest::keyClick(KeyTarget(), Qt::Key_Tab);
    PressKeysExpectingNothing("after Tab");
    FirstPress();
    PressKeysExpectingNothing("after a first press");
}

INSTANTIATE_TEST_SUITE_P(EveryLesson, KeysInALesson, testing::Range(1, kLessonCount + 1),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

}  // namespace keys_in_a_lesson_test
