#include "shell/help_window.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "palettes/palette_placement.h"
#include "palettes/palette_windows.h"
#include "platform/modal.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "shell/app_icon.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

// The least height the help window is given to keep clear of the palettes,
// and the steps it gives up on the way there: a page still reads with a
// dozen lines in view.
constexpr int kLeastHelpHeight = 280;
constexpr int kHelpHeightStep = 20;

}  // namespace

QUrl HelpTopicUrl(int topic) {
    if (topic < 1 || topic > 98) return QUrl(QStringLiteral("qrc:/help/contents.html"));
    return QUrl(QStringLiteral("qrc:/help/lesson%1.html").arg(topic, 2, 10, QLatin1Char('0')));
}

frmHelp::frmHelp(QWidget* owner) : Form(QStringLiteral("frmHelp"), owner, Qt::Window) {
    // The help window stands apart from the lesson's windows: choosing a
    // lesson closes palettes and dialogs, but the page the student is reading
    // stays open. It goes with its owner.
    forms::Unregister(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(AppTitle() + QStringLiteral(" Help"));
    setWindowIcon(AppIcon());
    resize(TwipsToPixels(7800), TwipsToPixels(9000));

    txtHelp = new QTextBrowser(this);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    txtHelp->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtHelp);
}

void frmHelp::ShowTopic(int topic) { txtHelp->setSource(HelpTopicUrl(topic)); }

QRect HelpWindowFrame(const HelpRoom& room) {
    const QMargins& f = room.frame;
    const QSize most(std::min(room.designed.width(), room.screen.width() - f.left() - f.right()),
                     std::min(room.designed.height(), room.screen.height() - f.top() - f.bottom()));
    const auto frameOf = [&](int height) { return QRect(room.wanted, QSize(most.width(), height).grownBy(f)); };
    std::vector<QRect> clearOfAll = room.palettes;
    clearOfAll.insert(clearOfAll.end(), room.bars.begin(), room.bars.end());
    const int least = std::min(most.height(), kLeastHelpHeight);
    const std::vector<QRect>* const tiers[] = {&clearOfAll, &room.palettes};
    for (const std::vector<QRect>* keep : tiers) {
        for (int height = most.height(); height >= least; height -= kHelpHeightStep) {
            const QRect frame = frameOf(height);
            if (const std::optional<QPoint> at = NearestFreePlace(frame, room.screen, *keep))
                return frame.translated(*at - frame.topLeft());
        }
    }
    const QRect frame = frameOf(most.height());
    const std::optional<QPoint> at = NearestFreePlace(frame, room.screen, {});
    return frame.translated((at ? *at : room.screen.topLeft()) - frame.topLeft());
}

HelpWindowService::HelpWindowService(QWidget* owner) : owner_(owner) {}

HelpWindowService::~HelpWindowService() { delete window_.data(); }

// Beside its owner, where the student reads the page without losing the
// exercise's bars, and never over a palette the lesson has put out.
void HelpWindowService::Place(frmHelp& window) const {
    const QWidget* owner = owner_ ? owner_->window() : nullptr;
    HelpRoom room{AvailableScreen(), owner ? FrameMarginsOf(*owner) : TypicalFrameMargins(), window.size(),
                  QPoint(), {}, {}};
    room.wanted = owner ? owner->frameGeometry().topRight() + QPoint(1, 0) : room.screen.topLeft();
    if (const auto* main = qobject_cast<const frmTonquill*>(owner)) {
        room.bars = ObstaclesOf(*main).window;
        for (const PaletteInfo& info : Palettes())
            if (const PaletteWindow* p = ExistingPalette(info.id); p && p->isVisible())
                room.palettes.push_back(PaletteFrame(*main, *p));
    }
    const QRect frame = HelpWindowFrame(room);
    window.resize(frame.size().shrunkBy(room.frame));
    window.move(frame.topLeft());
}

void HelpWindowService::ShowTopic(int topic) {
    const bool opening = !window_ || window_->IsUnloading();
    if (opening) window_ = new frmHelp(owner_.data());
    window_->ShowTopic(topic);
    if (opening) Place(*window_);
    window_->ShowModeless();
    // Help asked for from a modal dialog stands above that dialog and takes
    // input while the dialog stays open: the window system keeps a window
    // above the one it belongs to, and a modal dialog does not block the
    // windows that belong to it. Otherwise it belongs to its owner again.
    if (QWindow* handle = window_->windowHandle()) {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* above = modal && modal != window_ ? modal->window() : owner_ ? owner_->window() : nullptr;
        QWindow* parent = above ? above->windowHandle() : nullptr;
        if (handle->transientParent() != parent) handle->setTransientParent(parent);
    }
    window_->raise();
    window_->activateWindow();
}

}  // namespace tq
