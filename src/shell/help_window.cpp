#include "shell/help_window.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/modal.h"
#include "platform/twips.h"
#include "shell/app_icon.h"

namespace tq {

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

HelpWindowService::HelpWindowService(QWidget* owner) : owner_(owner) {}

HelpWindowService::~HelpWindowService() { delete window_.data(); }

void HelpWindowService::ShowTopic(int topic) {
    if (!window_ || window_->IsUnloading()) window_ = new frmHelp(owner_.data());
    window_->ShowTopic(topic);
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
