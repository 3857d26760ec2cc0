#pragma once
// Test doubles for the seams of the platform layer: modal questions, the
// clock, help, sound and launching programs. Every test starts with fresh
// ones (see test_main.cpp) and reaches them through tqtest::Fakes().
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/modal.h"
#include "platform/services.h"

namespace tqtest {

// Answers modal questions from queues and records every question asked.
// A message box with more than one button, an input box, a file dialog or a
// modal form that no answer was queued for fails the running test.
class FakeModal : public tq::ModalBackend {
public:
    std::vector<tq::MessageRequest> messages;
    std::vector<tq::InputRequest> inputs;
    std::vector<tq::FileDialogRequest> fileDialogs;
    QStringList formsShown;

    void AnswerMessage(int result) { messageAnswers_.push_back(result); }
    // An answer of nullopt stands for Cancel.
    void AnswerInput(std::optional<QString> text) { inputAnswers_.push_back({text.has_value(), text.value_or(QString())}); }
    void AnswerFile(std::optional<QString> path) { fileAnswers_.push_back({path.has_value(), path.value_or(QString())}); }
    // Runs `act` with the form when a form of that name is shown modally.
    void OnForm(const QString& name, std::function<void(QWidget*)> act) {
        formHandlers_.push_back({name, std::move(act)});
    }
    // Runs `look` while each later message box is up, as the student would
    // see the window behind it.
    void WhileMessageShows(std::function<void(const tq::MessageRequest&)> look) { whileMessage_ = std::move(look); }
    bool AllAnswersUsed() const {
        return messageAnswers_.empty() && inputAnswers_.empty() && fileAnswers_.empty() && formHandlers_.empty();
    }
    // The prompts of the message boxes shown so far.
    QStringList Prompts() const;

    int Message(QWidget* owner, const tq::MessageRequest& r) override;
    std::optional<QString> Input(QWidget* owner, const tq::InputRequest& r) override;
    std::optional<QString> FileName(QWidget* owner, const tq::FileDialogRequest& r) override;
    void RunModal(QWidget* form) override;

private:
    std::deque<int> messageAnswers_;
    // (given, text): kept apart from std::optional, which trips a false
    // uninitialised-use warning of the compiler in this file.
    std::deque<std::pair<bool, QString>> inputAnswers_;
    std::deque<std::pair<bool, QString>> fileAnswers_;
    std::deque<std::pair<QString, std::function<void(QWidget*)>>> formHandlers_;
    std::function<void(const tq::MessageRequest&)> whileMessage_;
};

class FakeClock : public tq::Clock {
public:
    QDateTime now = QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0));
    qint64 monotonic = 1'000'000;
    QDateTime Now() const override { return now; }
    qint64 MonotonicMs() const override { return monotonic; }
    void Advance(qint64 ms) {
        monotonic += ms;
        now = now.addMSecs(ms);
    }
};

class FakeHelp : public tq::HelpService {
public:
    std::vector<int> topics;
    void ShowTopic(int topic) override { topics.push_back(topic); }
};

class FakeSound : public tq::SoundService {
public:
    QStringList played;
    int stops = 0;
    void Play(const QString& path) override { played << path; }
    void Stop() override { ++stops; }
};

class FakeLauncher : public tq::LaunchService {
public:
    QStringList started;
    bool succeed = true;
    bool Start(const QString& program) override {
        started << program;
        return succeed;
    }
};

struct FakeSet {
    FakeModal modal;
    FakeClock clock;
    FakeHelp help;
    FakeSound sound;
    FakeLauncher launcher;
    QString dataFolder;
    QString homeFolder;
};

// The fakes of the running test.
FakeSet& Fakes();

// Runs pending deferred deletions (unloaded controls and forms).
void FlushDeletes();

// Outside an event loop the layout, polish and update requests the last
// exercise posted stay queued, and every deletion searches the whole queue:
// delivered here, as the program's event loop delivers them after each
// press, so that a test opening many exercises does not slow down with each.
void DeliverPostedEvents();

}  // namespace tqtest
