#pragma once
// Forms: the program's windows other than its controls. Every form has a name
// (its object name, "frmPlayer"); the registry lists the open ones so that
// lesson selection and shutdown can close them all.
#include <QList>
#include <QString>
#include <QWidget>

namespace tq {

class Form : public QWidget {
    Q_OBJECT
public:
    // A form owned by `owner` (may be null); flags choose dialog, tool window, ...
    Form(const QString& name, QWidget* owner = nullptr, Qt::WindowFlags flags = Qt::Dialog);
    ~Form() override;

    // Shows the form modally through the modal seam and returns when it closes.
    void ShowModal();
    // Shows the form without blocking.
    void ShowModeless();
    // Closes the form and deletes it (later, so that its own handlers may call
    // this). Safe to call twice.
    void Unload();
    bool IsUnloading() const { return unloading_; }

signals:
    void Unloaded();

protected:
    // Asked before a close request from the window system is honoured.
    virtual bool QueryUnload() { return true; }
    // Runs once when the form is unloaded.
    virtual void OnUnload() {}
    void closeEvent(QCloseEvent* e) override;

private:
    bool unloading_ = false;
};

namespace forms {
// Registers a window that is not a Form (the main window) under its name.
void Register(QWidget* w);
void Unregister(QWidget* w);
// The open windows, in the order they were created.
QList<QWidget*> Open();
// The first open window with the name, or null.
QWidget* Find(const QString& name);
// Unloads every open form whose name is not `keep`, hidden ones included.
void UnloadAllExcept(const QString& keep);
}  // namespace forms

}  // namespace tq
