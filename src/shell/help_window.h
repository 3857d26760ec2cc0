#pragma once
// The help window: the tutor's own help pages, built into the program under
// :/help/, shown in a text browser. Topic 0 is the contents page, topics 1..98
// are the lessons' pages.
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTextBrowser>
#include <QUrl>
#include <vector>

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

// What the help window finds on the screen when it opens, in screen pixels.
struct HelpRoom {
    QRect screen;      // the usable area
    QMargins frame;    // the frame the window manager draws around a window
    QSize designed;    // the window's own size, without that frame
    QPoint wanted;     // where its frame's top-left corner would best stand
    std::vector<QRect> palettes;  // the palettes shown
    std::vector<QRect> bars;      // the main window's title, menus, toolbar and score bar
};

// The help window's frame (title bar and borders included) as it opens: on
// the screen, no larger than its designed size, as near to where it is
// wanted as it can stand clear of the palettes and the main window's bars,
// else clear of the palettes alone; lower than designed (down to a readable
// least) where only that leaves it room clear of them; where the screen has
// no such room, at its designed size as near as the screen allows.
QRect HelpWindowFrame(const HelpRoom& room);

// Opens the help window at a topic, creating it on first use and raising it
// when it is already open. The window belongs to `owner` (the main window); it
// is not modal, so the student can read it while working on an exercise. It
// opens beside its owner, clear of the palettes where the screen has room;
// once open it stays where the student puts it.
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
    void Place(frmHelp& window) const;

    QPointer<QWidget> owner_;
    QPointer<frmHelp> window_;
};

}  // namespace tq
