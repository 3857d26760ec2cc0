#include "platform/modal.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "platform/dry_run.h"
#include "platform/services.h"

namespace tq {
namespace {

QMessageBox::Icon IconFor(int style) {
    switch (IconOfStyle(style)) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct ButtonDef {
    QMessageBox::StandardButton button;
    int result;
};

std::vector<ButtonDef> ButtonsFor(int style) {
    switch (ButtonsOfStyle(style)) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
    }
}

// A box closed without any of its buttons clicked answers the only button of
// a one-button box and Cancel otherwise: never a Yes, Retry or OK the student
// did not give.
int EscapeResult(const std::vector<ButtonDef>& defs) {
    for (const auto& d : defs)
        if (d.result == vbCancel) return vbCancel;
    return defs.size() == 1 ? defs.front().result : vbCancel;
}

// Room the window frame's title bar takes beside the title: its icon, its
// buttons and their padding.
constexpr int kTitleBarExtraPx = 150;

// Widens a message box so that its title bar shows the whole title, which
// the window system would otherwise cut to the width of a short prompt.
void FitTitle(QMessageBox& box) {
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int needed = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarExtraPx;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

class QtModal : public ModalBackend {
public:
    int Message(QWidget* owner, const MessageRequest& r) override {
        QMessageBox box(IconFor(r.style), r.title.isEmpty() ? AppTitle() : r.title, r.prompt, QMessageBox::NoButton,
                        owner ? owner : DefaultOwner());
        // Prompts carry names, paths and error texts from outside: shown as
        // plain text, never laid out as markup (which could make Qt load files).
        box.setTextFormat(Qt::PlainText);
        const auto defs = ButtonsFor(r.style);
        for (const auto& d : defs) box.addButton(d.button);
        const int def = DefaultOfStyle(r.style) == vbDefaultButton3 ? 2 : DefaultOfStyle(r.style) == vbDefaultButton2 ? 1 : 0;
        if (def < static_cast<int>(defs.size())) box.setDefaultButton(defs[def].button);
        QPushButton* help = nullptr;
        if (r.style & vbMsgBoxHelpButton) {
            help = box.addButton(QMessageBox::Help);
            // The Help button opens the topic and leaves the box open.
            help->disconnect();
            QObject::connect(help, &QPushButton::clicked, &box, [&r] {
                if (Help()) Help()->ShowTopic(r.helpContext < 0 ? 0 : r.helpContext);
            });
        }
        FitTitle(box);
        box.exec();
        const auto clicked = box.standardButton(box.clickedButton());
        for (const auto& d : defs)
            if (d.button == clicked) return d.result;
        return EscapeResult(defs);
    }

    std::optional<QString> Input(QWidget* owner, const InputRequest& r) override {
        bool ok = false;
        const QString text = QInputDialog::getText(owner ? owner : DefaultOwner(), r.title.isEmpty() ? AppTitle() : r.title,
                                                   r.prompt, QLineEdit::Normal, r.defaultText, &ok);
        if (!ok) return std::nullopt;
        return text;
    }

    std::optional<QString> FileName(QWidget* owner, const FileDialogRequest& r) override {
        QFileDialog dlg(owner ? owner : DefaultOwner(), r.title, r.fileName, r.filter);
        dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dlg.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!r.defaultExt.isEmpty()) dlg.setDefaultSuffix(r.defaultExt);
        if (!r.overwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
        return dlg.selectedFiles().front();
    }

    void RunModal(QWidget* form) override {
        if (!form) return;
        QPointer<QWidget> guard(form);
        QEventLoop loop;
        HideWatcher watcher(&loop);
        form->installEventFilter(&watcher);
        QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
        form->setWindowModality(Qt::ApplicationModal);
        form->show();
        if (form->isVisible()) loop.exec(QEventLoop::DialogExec);
        if (guard) guard->removeEventFilter(&watcher);
    }

private:
    class HideWatcher : public QObject {
    public:
        explicit HideWatcher(QEventLoop* loop) : loop_(loop) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide || e->type() == QEvent::Close) loop_->quit();
            return false;
        }

    private:
        QEventLoop* loop_;
    };
};

QtModal& QtBackend() {
    static QtModal backend;
    return backend;
}

ModalBackend* gBackend = nullptr;
QPointer<QWidget> gOwner;
int gQuestionsUp = 0;

// Counts the questions up while the backend asks them, so that what the
// event loop runs meanwhile (a countdown's tick) can tell that the student
// has not answered yet.
//
// A change only tried (platform/dry_run.h) asks nothing: its question is
// left unanswered, as Cancel (or the one button of a message).
class CountingModal : public ModalBackend {
public:
    int Message(QWidget* owner, const MessageRequest& r) override {
        if (DryRun::TriesOnly()) return ButtonsOfStyle(r.style) == vbOKOnly ? vbOK : vbCancel;
        const Up up;
        return Backend().Message(owner, r);
    }
    std::optional<QString> Input(QWidget* owner, const InputRequest& r) override {
        if (DryRun::TriesOnly()) return std::nullopt;
        const Up up;
        return Backend().Input(owner, r);
    }
    std::optional<QString> FileName(QWidget* owner, const FileDialogRequest& r) override {
        if (DryRun::TriesOnly()) return std::nullopt;
        const Up up;
        return Backend().FileName(owner, r);
    }
    void RunModal(QWidget* form) override {
        if (DryRun::TriesOnly()) return;
        const Up up;
        Backend().RunModal(form);
    }

private:
    struct Up {
        Up() { ++gQuestionsUp; }
        ~Up() { --gQuestionsUp; }
        Up(const Up&) = delete;
        Up& operator=(const Up&) = delete;
    };
    static ModalBackend& Backend() { return gBackend ? *gBackend : QtBackend(); }
};

}  // namespace

ModalBackend& Modal() {
    static CountingModal counting;
    return counting;
}
int ModalQuestionsUp() { return gQuestionsUp; }
void SetModalBackend(ModalBackend* backend) { gBackend = backend; }

QString AppTitle() { return QStringLiteral("Tonquill"); }

QString AppVersion() { return QStringLiteral("%1.%2").arg(TONQUILL_VERSION_MAJOR).arg(TONQUILL_VERSION_MINOR); }

QString AppCaption() { return AppTitle() + QLatin1Char(' ') + AppVersion(); }

int MsgBox(const QString& prompt, int style, const QString& title, int helpContext, QWidget* owner) {
    MessageRequest r{prompt, style, title.isEmpty() ? AppTitle() : title, helpContext};
    return Modal().Message(owner, r);
}

void SetDefaultOwner(QWidget* owner) { gOwner = owner; }
QWidget* DefaultOwner() { return gOwner.data(); }

}  // namespace tq
