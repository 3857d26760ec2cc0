#include "platform/form.h"

#include <QCloseEvent>
#include <QPointer>

#include "platform/modal.h"

namespace tq {
namespace {
QList<QPointer<QWidget>>& Registry() {
    static QList<QPointer<QWidget>> r;
    return r;
}
}  // namespace

Form::Form(const QString& name, QWidget* owner, Qt::WindowFlags flags) : QWidget(owner, flags) {
    setObjectName(name);
    forms::Register(this);
}

Form::~Form() { forms::Unregister(this); }

void Form::ShowModal() { Modal().RunModal(this); }

void Form::ShowModeless() {
    show();
    raise();
}

void Form::Unload() {
    if (unloading_) return;
    unloading_ = true;
    forms::Unregister(this);
    OnUnload();
    hide();
    emit Unloaded();
    deleteLater();
}

void Form::closeEvent(QCloseEvent* e) {
    if (unloading_) {
        e->accept();
        return;
    }
    if (!QueryUnload()) {
        e->ignore();
        return;
    }
    e->accept();
    Unload();
}

namespace forms {

void Register(QWidget* w) {
    if (!w) return;
    for (const auto& p : Registry())
        if (p == w) return;
    Registry().append(w);
}

void Unregister(QWidget* w) {
    Registry().removeIf([w](const QPointer<QWidget>& p) { return p.isNull() || p == w; });
}

QList<QWidget*> Open() {
    QList<QWidget*> r;
    for (const auto& p : Registry())
        if (p) r.append(p.data());
    return r;
}

QWidget* Find(const QString& name) {
    for (const auto& p : Registry())
        if (p && p->objectName() == name) return p.data();
    return nullptr;
}

void UnloadAllExcept(const QString& keep) {
    for (QWidget* w : Open()) {
        if (w->objectName() == keep) continue;
        if (auto* f = qobject_cast<Form*>(w))
            f->Unload();
        else
            w->close();
    }
}

}  // namespace forms
}  // namespace tq
