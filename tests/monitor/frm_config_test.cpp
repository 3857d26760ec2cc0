/*
 * Exercises the network settings dialog from construction to close: its layout, how it fills its
 * two text boxes, and what its buttons and keys do. Tests that need it open register a callback
 * under the form's name, show it modally and let the callback type and click. They then judge the
 * outcome by the link's `shown` list, the stored Client.cfg and the recorded message boxes.
 * Client.cfg and the recorders in Fakes() outlive a single case, so loops reset what they depend
 * on.
 */
#include <QFile>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

#include "monitor/fake_server.h"
#include "monitor/frm_config.h"
#include "monitor/monitor_link.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "support/captions.h"
#include "support/fakes.h"
#include "theory/data_files.h"

namespace frm_config_test {

using namespace tq;
using tqtest::FakeMonitorServer;
using tqtest::Link;
using tqtest::WaitUntil;

namespace {


QString StoredConfig() {
    QString text;
    return ReadEncodedFile(DataFile("Client.cfg"), text) ? text : QStringLiteral("<none>");
}

// Opens the dialog through the modal seam and runs `act` on it.
void RunDialog(MonitorLink& link, const std::function<void(frmConfig&)>& act) {
    // The callback has to be registered before ShowModal, because `act` runs while the form is
    // open. The cast is unchecked and relies on the form name alone.
    tqtest::Fakes().modal.OnForm("frmConfig", [&](QWidget* w) { act(*static_cast<frmConfig*>(w)); });
    (new frmConfig(link))->ShowModal();
}

}  // namespace

TEST(NetworkDialog, ShowsItsControlsAndTheDefaults) {
    Link l;
    frmConfig d(l.link);
    EXPECT_EQ(d.objectName(), "frmConfig");
    EXPECT_EQ(d.windowTitle(), "Configure Network");
    EXPECT_EQ(d.size(), QSize(305, 133));
    struct Row {
        QWidget* w;
        QString text;
        QRect px;
        bool bigFont;
    };
    const std::vector<Row> rows{
        {d.lblComputer, "Remote Computer Name:", {8, 6, 205, 25}, true},
        {d.txtComputer, "localhost", {8, 31, 198, 28}, true},
        {d.lblPort, "Remote Port Number:", {8, 67, 197, 24}, true},
        {d.txtPort, "2001", {8, 92, 198, 28}, true},
        {d.cmdOK, "OK", {215, 4, 81, 33}, false},
        {d.cmdCancel, "Cancel", {215, 46, 81, 33}, false},
        {d.cmdHelp, "Help", {215, 88, 81, 33}, false},
    };
    // At most one of the three casts matches a widget. A widget of another kind would leave `text`
    // empty and fail the comparison.
    for (const auto& r : rows) {
        QString text;
        if (auto* lbl = qobject_cast<QLabel*>(r.w)) text = lbl->text();
        if (auto* txt = qobject_cast<QLineEdit*>(r.w)) text = txt->text();
        if (auto* btn = qobject_cast<QPushButton*>(r.w)) text = btn->text();
        EXPECT_EQ(text, r.text);
        EXPECT_EQ(r.w->geometry(), r.px) << r.text.toStdString();
        if (r.bigFont) {
            EXPECT_EQ(r.w->font().pointSizeF(), 12.0) << r.text.toStdString();
            EXPECT_TRUE(r.w->font().bold()) << r.text.toStdString();
        }
    }
    EXPECT_TRUE(d.cmdOK->isDefault());
    EXPECT_EQ(tqtest::CutCaptions(&d).join("\n").toStdString(), "");
}

TEST(NetworkDialog, LoadsTheTextsOfClientCfg) {
    struct Case {
        QString file;  // empty: no file
        QString computer, port;
    };
    // Lines count by position, not by key: the first fills the computer box, the second the port
    // box. Only the first "=" splits, so "where=a=b" gives the port text "a=b". A file without a
    // second line leaves the port empty; the default 2001 appears only when there is no file.
    const std::vector<Case> cases{
        {"computer=pc-7\r\nport=2001abc\r\n", "pc-7", "2001abc"},
        {"server=pc-7\r\nwhere=a=b\r\n", "pc-7", "a=b"},
        {"computer=pc-7\r\n", "pc-7", ""},
        {"", "localhost", "2001"},
    };
    for (const auto& c : cases) {
        // Without this, the last case would load the file written by the case before it instead of
        // the defaults.
        QFile::remove(DataFile("Client.cfg"));
        if (!c.file.isEmpty()) {
            ASSERT_TRUE(WriteEncodedFile(DataFile("Client.cfg"), c.file));
        }
        Link l;
        frmConfig d(l.link);
        EXPECT_EQ(d.txtComputer->text(), c.computer) << c.file.toStdString();
        EXPECT_EQ(d.txtPort->text(), c.port) << c.file.toStdString();
    }
}

TEST(NetworkDialog, OkMovesTheLinkToTheNewServerAndStoresTheTextsAsTyped) {
    FakeMonitorServer oldServer;
    // Answering the close notice lets the link's wait for a reply end.
    oldServer.onData = [](QTcpSocket& s, const QByteArray& data) {
        if (data == "@@CLOSE_SOCKET:>") s.write("@@CLOSE_SOCKET:<");
    };
    // Comes before Connect, since the link reads the server's address from the stored
    // configuration.
    oldServer.Configure();
    FakeMonitorServer newServer;
    Link l;
    ASSERT_TRUE(l.Connect());
    ASSERT_TRUE(l.link.IsConnected());

    // Turns null when the form is destroyed, which shows that a closed form lives on until the
    // pending deletes are flushed.
    QPointer<frmConfig> seen;
    RunDialog(l.link, [&](frmConfig& d) {
        seen = &d;
        // The connection uses only the leading digits, so the suffix does no harm there, yet it
        // must reach the file unchanged.
        d.txtPort->setText(QString::number(newServer.Port()) + "abc");
        d.cmdOK->click();
    });
    EXPECT_EQ(oldServer.received, "@@CLOSE_SOCKET:>");
    EXPECT_TRUE(l.link.IsConnected());
    // The first entry comes from Connect, the second from pressing OK.
    EXPECT_EQ(l.shown, (std::vector<bool>{true, true}));
    EXPECT_TRUE(WaitUntil([&] { return newServer.connections == 1; }));
    EXPECT_EQ(StoredConfig(), "computer=127.0.0.1\r\nport=" + QString::number(newServer.Port()) + "abc\r\n");
    EXPECT_TRUE(tqtest::Fakes().modal.messages.empty());
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->windowTitle(), "Connecting .......");
    EXPECT_TRUE(seen->isEnabled());
    EXPECT_EQ(forms::Find("frmConfig"), nullptr);
    tqtest::FlushDeletes();
    EXPECT_FALSE(seen);

    // The new server answers the link's commands.
    newServer.Send("@@PRODUCTNAME:<");
    // 28 bytes is the whole reply: 15 for "@@PRODUCTNAME:>" and 13 for the product text.
    ASSERT_TRUE(newServer.WaitForBytes(28));
    EXPECT_EQ(newServer.received, "@@PRODUCTNAME:>Rerevidir 2.1");
}

TEST(NetworkDialog, OkReportsAFailedConnectionAndStillStoresTheTexts) {
    const QString freePort = QString::number(tqtest::FreePort());
    // The socket's own description of its error, else the general text.
    struct Case {
        QString computer, port, message;
    };
    // 70000 lies above 65535 and an empty port has no digits, so both count as port 0 and no
    // socket error text is available.
    const std::vector<Case> cases{
        {"127.0.0.1", freePort, "Connection refused"},  // nobody listens
        {"127.0.0.1", "70000", "Unable to connect."},   // not a port
        {"127.0.0.1", "", "Unable to connect."},
        {"", freePort, "Unable to connect."},
    };
    for (const auto& c : cases) {
        auto& modal = tqtest::Fakes().modal;
        // Messages accumulate, and each case expects exactly one.
        modal.messages.clear();
        Link l;
        RunDialog(l.link, [&](frmConfig& d) {
            d.txtComputer->setText(c.computer);
            d.txtPort->setText(c.port);
            d.cmdOK->click();
        });
        const std::string what = (c.computer + ":" + c.port).toStdString();
        ASSERT_EQ(modal.messages.size(), 1u) << what;
        EXPECT_EQ(modal.messages[0].prompt, c.message) << what;
        EXPECT_EQ(modal.messages[0].title, "Connection Error") << what;
        EXPECT_EQ(IconOfStyle(modal.messages[0].style), vbCritical) << what;
        EXPECT_EQ(ButtonsOfStyle(modal.messages[0].style), vbOKOnly) << what;
        EXPECT_EQ(l.shown, std::vector<bool>{false}) << what;
        EXPECT_EQ(StoredConfig(), "computer=" + c.computer + "\r\nport=" + c.port + "\r\n") << what;
        EXPECT_EQ(forms::Find("frmConfig"), nullptr) << what;
    }
}

TEST(NetworkDialog, CancelHelpAndKeys) {
    Link l;
    auto& help = tqtest::Fakes().help;
    RunDialog(l.link, [&](frmConfig& d) {
        d.txtComputer->setText("elsewhere");
        d.cmdHelp->click();
        QTest::keyClick(&d, Qt::Key_F1);
        // One entry comes from the button and one from F1; neither closes the dialog.
        EXPECT_EQ(help.topics, (std::vector<int>{0, 0}));
        EXPECT_NE(forms::Find("frmConfig"), nullptr);
        d.cmdCancel->click();
    });
    EXPECT_EQ(forms::Find("frmConfig"), nullptr);

    RunDialog(l.link, [&](frmConfig& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(forms::Find("frmConfig"), nullptr);
    // Neither Cancel nor Escape stored anything, not even the typed "elsewhere". This holds only
    // if the test starts without a Client.cfg.
    EXPECT_EQ(StoredConfig(), "<none>");
    EXPECT_TRUE(l.shown.empty());

    // Enter in a text box presses OK.
    FakeMonitorServer server;
    RunDialog(l.link, [&](frmConfig& d) {
        d.txtComputer->setText("127.0.0.1");
        d.txtPort->setText(QString::number(server.Port()));
        QTest::keyClick(d.txtPort, Qt::Key_Return);
    });
    EXPECT_EQ(l.shown, std::vector<bool>{true});
    EXPECT_EQ(StoredConfig(), "computer=127.0.0.1\r\nport=" + QString::number(server.Port()) + "\r\n");
    // Destroys the closed forms while the link they were built on still exists.
    tqtest::FlushDeletes();
}

}  // namespace frm_config_test
