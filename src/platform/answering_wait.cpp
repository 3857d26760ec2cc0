#include "platform/answering_wait.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/modal.h"

namespace tq {
namespace {

using std::chrono::milliseconds;

// Most waits end within a few milliseconds; a note that flashed up for them
// would only puzzle the student.
constexpr milliseconds kWaitNoteAfter{500};

// How often the windows are served while the wait lasts: often enough that a
// window uncovered or resized repaints without a visible delay.
constexpr milliseconds kWaitServeStep{20};

// Timers wait until the wait is over; window events (paints, exposes, moves,
// resizes) and events posted to the program's objects are served, and input
// reaches the filter below, which drops it. Sockets are held back where the
// event dispatcher can do so (the GLib one serves them all the same).
constexpr QEventLoop::ProcessEventsFlags kWaitServed = QEventLoop::X11ExcludeTimers | QEventLoop::ExcludeSocketNotifiers;

// Everything by which the student can start something.
constexpr QEvent::Type kDroppedInput[] = {
    QEvent::MouseButtonPress,
    QEvent::MouseButtonRelease,
    QEvent::MouseButtonDblClick,
    QEvent::MouseMove,
    QEvent::NonClientAreaMouseButtonPress,
    QEvent::NonClientAreaMouseButtonRelease,
    QEvent::NonClientAreaMouseButtonDblClick,
    QEvent::NonClientAreaMouseMove,
    QEvent::Wheel,
    QEvent::KeyPress,
    QEvent::KeyRelease,
    QEvent::ShortcutOverride,
    QEvent::Shortcut,
    QEvent::InputMethod,
    QEvent::ContextMenu,
    QEvent::TouchBegin,
    QEvent::TouchUpdate,
    QEvent::TouchEnd,
    QEvent::TouchCancel,
    QEvent::TabletPress,
    QEvent::TabletMove,
    QEvent::TabletRelease,
    QEvent::NativeGesture,
    QEvent::Gesture,
    QEvent::DragEnter,
    QEvent::DragMove,
    QEvent::Drop,
};

class WaitInputDrop : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        // A window closed from its frame would end the program, or a dialog,
        // in the middle of the step that waits.
        if (e->type() == QEvent::Close && e->spontaneous()) {
            e->ignore();
            return true;
        }
        if (std::find(std::begin(kDroppedInput), std::end(kDroppedInput), e->type()) == std::end(kDroppedInput))
            return false;
        // An accepted override keeps the key from being tried as a shortcut.
        if (e->type() == QEvent::ShortcutOverride) e->accept();
        return true;
    }
};

// The window the note stands over: the one the student is working in, else
// the main window.
QWidget* NoteOwner() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    return DefaultOwner();
}

bool HasWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

AnsweringWait::AnsweringWait(QString note) : note_(std::move(note)), noteDue_(kWaitNoteAfter) {
    if (!HasWidgets()) return;
    inputDrop_ = std::make_unique<WaitInputDrop>();
    QCoreApplication::instance()->installEventFilter(inputDrop_.get());
}

AnsweringWait::~AnsweringWait() {
    if (!inputDrop_) return;
    if (shown_) {
        delete shown_.data();
        // What the note covered is drawn again before the work that follows
        // the wait holds the window up.
        QCoreApplication::processEvents(kWaitServed);
    }
    QCoreApplication::instance()->removeEventFilter(inputDrop_.get());
}

void AnsweringWait::Pause(milliseconds time) {
    const QDeadlineTimer until(time);
    for (;;) {
        if (inputDrop_) {
            QCoreApplication::processEvents(kWaitServed);
            if (!shown_ && noteDue_.hasExpired()) ShowNote();
        }
        const auto left = std::chrono::duration_cast<milliseconds>(until.remainingTimeAsDuration());
        if (left <= milliseconds::zero()) return;
        QThread::msleep(static_cast<unsigned long>(std::min(left, kWaitServeStep).count()));
    }
}

void AnsweringWait::ShowNote() {
    QWidget* owner = NoteOwner();
    // A title bar without a close button: there is nothing to answer.
    auto* note = new QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    note->setObjectName(QStringLiteral("waitNote"));
    note->setWindowTitle(AppTitle());
    note->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* text = new QLabel(note_, note);
    text->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(note);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(text);
    note->adjustSize();
    const QRect over = owner ? owner->frameGeometry()
                             : QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                : QRect();
    note->move(over.center() - note->rect().center());
    note->show();
    shown_ = note;
}

}  // namespace tq
