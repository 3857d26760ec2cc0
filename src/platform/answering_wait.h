#pragma once
// A wait on the UI thread for something outside the program (another copy's
// lock) during which the windows go on answering: they repaint, move and
// resize, and after a short moment a note says what is waited for.
//
// Neither the student nor a timer can start anything inside the wait. The
// student's input (mouse, keys, shortcuts, closing a window) is dropped, as
// a modal window drops input to the windows it blocks, and timers fire only
// once the wait is over, so a countdown running out or a click cannot begin
// a second step that would run inside the one that waits.
#include <QDeadlineTimer>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>

class QObject;
class QWidget;

namespace tq {

class AnsweringWait {
public:
    // note: what the student reads while the wait lasts longer than a moment.
    explicit AnsweringWait(QString note);
    ~AnsweringWait();
    AnsweringWait(const AnsweringWait&) = delete;
    AnsweringWait& operator=(const AnsweringWait&) = delete;

    // Serves the windows for `time`, then returns.
    void Pause(std::chrono::milliseconds time);

private:
    void ShowNote();

    QString note_;
    QDeadlineTimer noteDue_;
    std::unique_ptr<QObject> inputDrop_;
    QPointer<QWidget> shown_;
};

}  // namespace tq
