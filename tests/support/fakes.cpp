/*
 * Answers dialogs without showing them. Each request is recorded first and then takes the front of
 * the queue for its kind, so a test queues its answers beforehand, in the order the questions will
 * come. A missing answer fails the test but still returns, so the code under test runs on.
 */
#include "support/fakes.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

namespace tqtest {

QStringList FakeModal::Prompts() const {
    QStringList r;
    for (const auto& m : messages) r << m.prompt;
    return r;
}

int FakeModal::Message(QWidget*, const tq::MessageRequest& r) {
    messages.push_back(r);
    // This runs before the answer is taken, so the callback can still queue one for this very box.
    if (whileMessage_) whileMessage_(r);
    if (!messageAnswers_.empty()) {
        const int a = messageAnswers_.front();
        messageAnswers_.pop_front();
        return a;
    }
    // Reached only with an empty queue: a queued answer is used up even by a box with just an OK
    // button.
    if (tq::ButtonsOfStyle(r.style) == tq::vbOKOnly) return tq::vbOK;
    ADD_FAILURE() << "unexpected question: " << r.prompt.toStdString();
    return tq::vbCancel;
}

std::optional<QString> FakeModal::Input(QWidget*, const tq::InputRequest& r) {
    inputs.push_back(r);
    if (inputAnswers_.empty()) {
        ADD_FAILURE() << "unexpected input box: " << r.prompt.toStdString();
        return std::nullopt;
    }
    const auto [given, text] = inputAnswers_.front();
    inputAnswers_.pop_front();
    if (!given) return std::nullopt;
    return text;
}

std::optional<QString> FakeModal::FileName(QWidget*, const tq::FileDialogRequest& r) {
    fileDialogs.push_back(r);
    if (fileAnswers_.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << r.title.toStdString();
        return std::nullopt;
    }
    const auto [given, text] = fileAnswers_.front();
    fileAnswers_.pop_front();
    if (!given) return std::nullopt;
    return text;
}

void FakeModal::RunModal(QWidget* form) {
    const QString name = form ? form->objectName() : QString();
    formsShown << name;
    if (formHandlers_.empty()) {
        ADD_FAILURE() << "unexpected modal form: " << name.toStdString();
        return;
    }
    auto [expected, act] = formHandlers_.front();
    // Removed before the handler runs, so a form opened from inside it meets the next handler.
    formHandlers_.pop_front();
    if (expected != name) {
        ADD_FAILURE() << "expected form " << expected.toStdString() << ", shown " << name.toStdString();
        return;
    }
    act(form);
}

void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void DeliverPostedEvents() {
    QCoreApplication::sendPostedEvents();
    // Outside an event loop the general call leaves deferred deletions queued, so they are asked
    // for by type, after the other events have had their chance to post more.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace tqtest
