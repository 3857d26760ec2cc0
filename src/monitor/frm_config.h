#pragma once
// frmConfig: the Network dialog (Configure > Network...), where the user names
// the monitor server's computer and port. OK closes the old connection,
// connects to the new server, reports a failure, shows the outcome in the
// status bar and stores the two texts in Client.cfg as typed.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/form.h"

namespace tq {

class MonitorLink;

class frmConfig : public Form {
    Q_OBJECT
public:
    // A modal dialog owned by `owner` (the main window) that works on `link`.
    explicit frmConfig(MonitorLink& link, QWidget* owner = nullptr);

    QLabel* lblComputer;
    QLineEdit* txtComputer;
    QLabel* lblPort;
    QLineEdit* txtPort;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

protected:
    // Enter presses the focused button or OK, Esc presses Cancel, F1 opens help.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Form_Load();

    MonitorLink& link_;
};

}  // namespace tq
