/*
 * Lets the user point a MonitorLink at another server. The stored settings or the defaults fill
 * the text boxes, and OK turns their contents into a host and port for the link. The dialog holds
 * only a reference, so the link must outlive it; connection state and errors stay in the link,
 * which the reconnect timer also uses. The connection attempt runs inside the OK handler, which
 * serves events while it waits and closes the dialog at the end.
 */
#include "monitor/frm_config.h"

#include <QKeyEvent>

#include "monitor/monitor_link.h"
#include "platform/fonts.h"
#include "platform/modal.h"
#include "platform/services.h"
#include "platform/twips.h"

namespace tq {
namespace {

constexpr int kDialogConnectWaitMs = 3100;

QRect TwipRect(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

template <typename W>
W* PlaceWidget(W* w, int left, int top, int width, int height) {
    w->setGeometry(TwipRect(left, top, width, height));
    return w;
}

}  // namespace

frmConfig::frmConfig(MonitorLink& link, QWidget* owner)
    : Form(QStringLiteral("frmConfig"), owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), link_(link) {
    setWindowTitle(QStringLiteral("Configure Network"));
    setFixedSize(TwipsToPixels(4575), TwipsToPixels(1995));

    const QFont big = MapFont(QStringLiteral("MS Sans Serif"), 12, true);
    // The left column keeps a margin from the dialog's edge, as the buttons
    // do on the right.
    constexpr int kLeft = 120;
    lblComputer = PlaceWidget(new QLabel(QStringLiteral("Remote Computer Name:"), this), kLeft, 90, 3075, 375);
    txtComputer = PlaceWidget(new QLineEdit(this), kLeft, 465, 2970, 420);
    lblPort = PlaceWidget(new QLabel(QStringLiteral("Remote Port Number:"), this), kLeft, 1005, 2955, 360);
    txtPort = PlaceWidget(new QLineEdit(this), kLeft, 1380, 2970, 420);
    for (QWidget* w : {static_cast<QWidget*>(lblComputer), static_cast<QWidget*>(txtComputer),
                       static_cast<QWidget*>(lblPort), static_cast<QWidget*>(txtPort)})
        w->setFont(big);
    cmdOK = PlaceWidget(new QPushButton(QStringLiteral("OK"), this), 3225, 60, 1215, 495);
    cmdCancel = PlaceWidget(new QPushButton(QStringLiteral("Cancel"), this), 3225, 690, 1215, 495);
    cmdHelp = PlaceWidget(new QPushButton(QStringLiteral("Help"), this), 3225, 1320, 1215, 495);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmConfig::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmConfig::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmConfig::cmdHelp_Click);

    // Runs last because it writes into the text boxes created above.
    Form_Load();
}

void frmConfig::Form_Load() {
    const ClientConfig cfg = ReadClientConfig();
    // A file that has text but no "=" still counts as found and leaves both boxes empty; the
    // defaults are not used then.
    if (cfg.found) {
        txtComputer->setText(cfg.computer);
        txtPort->setText(cfg.port);
    } else {
        txtPort->setText(QString::number(kDefaultMonitorPort));
        txtComputer->setText(kDefaultMonitorComputer);
    }
}

void frmConfig::cmdOK_Click() {
    setWindowTitle(QStringLiteral("Connecting ......."));
    {
        // The reconnect timer must not re-target the link before the dialog's
        // own attempt has been reported.
        MonitorLink::Busy busy(link_);
        // Returns at once when not connected; otherwise it may wait up to two seconds for a reply
        // before the socket is closed.
        link_.SendReceive(monitor::FromWire(monitor::kCloseNotice));
        link_.CloseSocket();
        const QString host = txtComputer->text();
        // Text outside the port range becomes 0: "70000" makes StartConnect fail at once without a
        // description, so the box below falls back to "Unable to connect."
        const int port = PortNumber(txtPort->text());

        setEnabled(false);
        setCursor(Qt::WaitCursor);
        if (link_.StartConnect(host, port)) link_.WaitWhileConnecting(kDialogConnectWaitMs);
        unsetCursor();
        setEnabled(true);

        // A host still connecting when the wait ends has no error yet, so neither box appears. The
        // attempt goes on, and ShowConnectionState notes that its outcome is still to be shown.
        if (link_.HadError() && !link_.IsConnected()) {
            const QString why = link_.ErrorDescription();
            MsgBox(why.isEmpty() ? QStringLiteral("Unable to connect.") : why, vbCritical,
                   QStringLiteral("Connection Error"), -1, this);
        }
        if (link_.IsResolving())
            MsgBox(QStringLiteral("Cannot Resolve Host Name or Port Number."), vbCritical,
                   QStringLiteral("Connection Error"), -1, this);
        link_.ShowConnectionState();
    }
    // Stored even after a failed attempt, so the link's later reconnects read the new server from
    // the file.
    WriteClientConfig(txtComputer->text(), txtPort->text());  // a failed write changes nothing
    Unload();
}

// Leaves both the current connection and the stored settings as they were.
void frmConfig::cmdCancel_Click() { Unload(); }

void frmConfig::cmdHelp_Click() {
    if (Help()) Help()->ShowTopic(0);
}

void frmConfig::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter typed in a text box is passed up to the dialog; as no button has the focus then,
        // it presses OK.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()))
            b->click();
        else
            cmdOK->click();
        return;
    case Qt::Key_Escape: cmdCancel->click(); return;
    case Qt::Key_F1: cmdHelp_Click(); return;
    default: Form::keyPressEvent(e);
    }
}

}  // namespace tq
