#pragma once
// The help window: the tutor's own help pages, built into the program under
// :/help/, shown in a text browser. Topic 0 is the contents page, topics 1..98
// are the lessons' pages.
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "platform/form.h"
#include "platform/services.h"

namespace tq {

// The page of a topic; a topic outside 0..98 gives the contents.
QUrl HelpTopicUrl(int topic);

class frmHelp : public Form {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* owner = nullptr);

    QTextBrowser* txtHelp = nullptr;

    void ShowTopic(int topic);
};

// Opens the help window at a topic, creating it on first use and raising it
// when it is already open. The window belongs to `owner` (the main window); it
// is not modal, so the student can read it while working on an exercise.
class HelpWindowService : public HelpService {
public:
    explicit HelpWindowService(QWidget* owner = nullptr);
    ~HelpWindowService() override;
    HelpWindowService(const HelpWindowService&) = delete;
    HelpWindowService& operator=(const HelpWindowService&) = delete;

    void ShowTopic(int topic) override;
    // The window, or null while it is not open.
    frmHelp* Window() const { return window_.data(); }

private:
    QPointer<QWidget> owner_;
    QPointer<frmHelp> window_;
};

}  // namespace tq
