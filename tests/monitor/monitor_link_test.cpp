#include <QElapsedTimer>
#include <QFile>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <iostream>
#include <vector>

#include "monitor/fake_server.h"
#include "monitor/monitor_link.h"
#include "platform/paths.h"
#include "support/fakes.h"
#include "theory/data_files.h"

namespace monitor_link_test {

using namespace tq;
using tqtest::FakeMonitorServer;
using tqtest::Link;
using tqtest::Serve;
using tqtest::WaitUntil;

namespace {


QByteArray HostName() { return QSysInfo::machineHostName().toLatin1(); }

void WriteRaw(const QString& name, const QByteArray& bytes) {
    QFile f(DataFile(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(MonitorLink, GetValueTakesOneLineOffTheFront) {
    struct Case {
        QString buffer, value, key, rest;
    };
    const std::vector<Case> cases{
        {"computer=pc-1\r\nport=2001\r\n", "pc-1", "computer", "port=2001\r\n"},
        {"port=2001\r\n", "2001", "port", ""},
        {"anything=a=b\r\nport=7\r\n", "a=b", "anything", "port=7\r\n"},  // only the first "=" splits
        {"computer=no line end", "no line end", "computer", ""},
        {"=\r\n", "", "", ""},
        {"no equals sign\r\n", "", "untouched", "no equals sign\r\n"},
        {"", "", "untouched", ""},
    };
    for (const auto& c : cases) {
        QString buffer = c.buffer, key = "untouched";
        EXPECT_EQ(MonitorLink::GetValue(buffer, key), c.value) << c.buffer.toStdString();
        EXPECT_EQ(key, c.key) << c.buffer.toStdString();
        EXPECT_EQ(buffer, c.rest) << c.buffer.toStdString();
    }
}

TEST(MonitorLink, PortNumberIsTheLeadingNumberOfAPort) {
    const std::vector<std::pair<QString, int>> cases{
        {"2001", 2001},  {" 2001", 2001}, {"2001abc", 2001},  {"65535", 65535}, {"1", 1},
        {"2000.5", 2000}, {"2001.5", 2002}, {"", 0},          {"abc", 0},       {"0", 0},
        {"-5", 0},       {"65536", 0},    {"70000", 0},       {"99999999999999999999999", 0},
    };
    for (const auto& [text, port] : cases) EXPECT_EQ(PortNumber(text), port) << text.toStdString();
}

TEST(MonitorLink, ClientConfigDecidesWhereToConnect) {
    FakeMonitorServer server;
    const QString port = QString::number(server.Port());
    struct Case {
        const char* what;
        QString text;  // empty: no file
        bool connects;
    };
    const std::vector<Case> cases{
        {"the dialog's file", "computer=127.0.0.1\r\nport=" + port + "\r\n", true},
        {"other keys", "host=127.0.0.1\r\nwhere=" + port + "\r\n", true},
        {"letters after the port", "computer=127.0.0.1\r\nport=" + port + "xyz\r\n", true},
        {"one line only: port 0", "computer=127.0.0.1\r\n", false},
        {"port beyond 65535", "computer=127.0.0.1\r\nport=" + QString::number(server.Port() + 65536) + "\r\n", false},
        {"negative port", "computer=127.0.0.1\r\nport=-" + port + "\r\n", false},
        {"empty computer name", "computer=\r\nport=" + port + "\r\n", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteEncodedFile(DataFile("Client.cfg"), c.text));
        Link l;
        const int before = server.connections;
        EXPECT_TRUE(l.Connect()) << c.what;
        EXPECT_EQ(l.shown, std::vector<bool>{c.connects}) << c.what;
        EXPECT_EQ(l.link.IsConnected(), c.connects) << c.what;
        if (!c.connects) {
            EXPECT_EQ(l.link.SocketState(), TcpTransport::State::Unconnected) << c.what;
        }
        ASSERT_TRUE(WaitUntil([&] { return server.connections == before + (c.connects ? 1 : 0); }, 2000))
            << c.what;
    }
}

TEST(MonitorLink, MissingOrBadClientConfigFallsBackToTheDefaultServer) {
    FakeMonitorServer fallback(kDefaultMonitorPort);
    if (!fallback.server.isListening()) GTEST_SKIP() << "the default port is in use on this machine";
    for (const QByteArray& raw : {QByteArray(), QByteArray("computer=127.0.0.1\r\nport=1\r\n"), QByteArray("\"\"\r\n")}) {
        if (!raw.isNull()) WriteRaw("Client.cfg", raw);  // plain text or an empty record: not readable
        Link l;
        const int before = fallback.connections;
        EXPECT_TRUE(l.Connect()) << raw.toStdString();
        EXPECT_EQ(l.shown, std::vector<bool>{true}) << raw.toStdString();
        EXPECT_TRUE(WaitUntil([&] { return fallback.connections == before + 1; })) << raw.toStdString();
    }
    EXPECT_TRUE(tqtest::Fakes().modal.messages.empty());
}

TEST(MonitorLink, AClientConfigOverTheSizeLimitCountsAsMissing) {
    const QString cfg = "computer=pc-9\r\nport=2002\r\n";
    ASSERT_TRUE(WriteEncodedFile(DataFile("Client.cfg"), cfg + "x=" + QString(800 * 1024, u'y') + "\r\n"));
    EXPECT_FALSE(ReadClientConfig().found);
    ASSERT_TRUE(WriteEncodedFile(DataFile("Client.cfg"), cfg + "x=" + QString(700 * 1024, u'y') + "\r\n"));
    const ClientConfig read = ReadClientConfig();
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.port, "2002");
}

// The socket comes from a module beside the program, opened at the first
// connection; without it the link stays down and everything else goes on.
TEST(MonitorLink, WithoutItsSocketModuleTheLinkStaysDown) {
    EXPECT_EQ(OpenTcpModule(QStringLiteral("/nonexistent/tonquill_tcp.so")), nullptr);
    EXPECT_EQ(OpenTcpModule(QStringLiteral("libc.so.6")), nullptr);  // a library, but not the module
    const std::unique_ptr<TcpTransport> built = NewTcpTransport(1024);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetState(), TcpTransport::State::Unconnected);

    FakeMonitorServer server;
    server.Configure();
    Link l;
    int made = 0;
    l.link.NewTransport = [&made](qint64) {
        ++made;
        return std::unique_ptr<TcpTransport>();
    };
    EXPECT_EQ(made, 0);  // a link that has not connected has made nothing
    ASSERT_TRUE(l.Connect());
    EXPECT_EQ(l.shown, std::vector<bool>{false});
    EXPECT_TRUE(l.link.HadError());
    EXPECT_EQ(l.link.SocketState(), TcpTransport::State::Unconnected);
    const int tried = made;
    EXPECT_GT(tried, 0);
    // The next tick tries again.
    ASSERT_TRUE(l.Tick());
    EXPECT_EQ(l.shown, (std::vector<bool>{false, false}));
    EXPECT_GT(made, tried);
    EXPECT_EQ(l.link.SendReceive("@@GET_DATA:<"), "");
    l.link.Shutdown();
    Serve(50);
    EXPECT_EQ(server.connections, 0);
}

// Loading the socket's module on a busy machine takes time of its own, which
// does not count against the host's time to answer.
TEST(MonitorLink, LoadingTheSocketTakesNothingFromTheHostsTimeToAnswer) {
    FakeMonitorServer server;
    // By name, so that the host is looked up before it is connected to.
    ASSERT_TRUE(WriteClientConfig("localhost", QString::number(server.Port())));
    Link l;
    l.link.NewTransport = [](qint64 readBufferBytes) {
        QThread::msleep(800);  // longer than a connection attempt may last
        return NewTcpTransport(readBufferBytes);
    };
    ASSERT_TRUE(l.Connect());
    EXPECT_EQ(l.shown, std::vector<bool>{true});
    EXPECT_TRUE(WaitUntil([&] { return server.connections == 1; }));
}

TEST(MonitorLink, AnswersEachCommandWithItsExactReply) {
    FakeMonitorServer server;
    server.Configure();
    Link l;
    ASSERT_TRUE(l.Connect());
    ASSERT_EQ(l.shown, std::vector<bool>{true});
    ASSERT_TRUE(WaitUntil([&] { return server.peer != nullptr; }, 2000));

    struct Case {
        QByteArray send;
        QByteArray reply;
        QString stored;  // the link's stored reply afterwards
    };
    QString storedFile;
    const auto run = [&](const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            server.received.clear();
            server.receivedCount = 0;
            server.Send(c.send);
            ASSERT_TRUE(server.WaitForBytes(c.reply.size())) << c.send.toStdString();
            Serve(20);  // nothing more may follow
            EXPECT_EQ(server.received, c.reply) << c.send.toStdString();
            EXPECT_EQ(l.link.ServerReply(), c.stored) << c.send.toStdString();
        }
    };
    // Text that is not a command name ("@@...") only counts as one at the
    // start of the stream; later it is taken for the payload of the message before.
    run({
        {"\xfe\xff caf\xe9:<\x80", "\xfe\xff caf\xe9:>NOT FOUND", QString::fromLatin1("\x80")},
        {"@@GET_DATA:<", "@@GET_DATA:>", "@@GET_DATA:<"},  // no player file yet
    });

    ASSERT_TRUE(WriteEncodedFile(DataFile("Tonquill.txt"), "begin\r\nname=Ann\r\nend\r\n"));
    ASSERT_TRUE(ReadPlainFile(DataFile("Tonquill.txt"), storedFile));
    ASSERT_FALSE(storedFile.isEmpty());
    run({
        {"@@GET_DATA:<", "@@GET_DATA:>" + storedFile.toLatin1(), "@@GET_DATA:<"},
        {"@@COMPUTERNAME:<", "@@COMPUTERNAME:>" + HostName(), "@@COMPUTERNAME:<"},
        {"@@PRODUCTNAME:<any payload", "@@PRODUCTNAME:>Rerevidir 2.1", "any payload"},
        {"@@productname:<", "@@productname:>NOT FOUND", "@@productname:<"},
        // No reply of its own: the product name is the only answer.
        {"@@CLOSE_SOCKET:<@@PRODUCTNAME:<", "@@PRODUCTNAME:>Rerevidir 2.1", "@@PRODUCTNAME:<"},
        // Several commands in one packet, answered in order.
        {"@@COMPUTERNAME:<@@X:<@@PRODUCTNAME:<", "@@COMPUTERNAME:>" + HostName() + "@@X:>NOT FOUND@@PRODUCTNAME:>Rerevidir 2.1",
         "@@PRODUCTNAME:<"},
    });

    // A command split over packets is answered once it is whole.
    server.received.clear();
    server.receivedCount = 0;
    server.Send("@@PRODU");
    Serve(50);
    server.Send("CTNAME:");
    Serve(50);
    EXPECT_EQ(server.receivedCount, 0);
    server.Send("<@@COMPUTERNAME:<");
    const QByteArray both = "@@PRODUCTNAME:>Rerevidir 2.1@@COMPUTERNAME:>" + HostName();
    ASSERT_TRUE(server.WaitForBytes(both.size()));
    EXPECT_EQ(server.received, both);
    EXPECT_EQ(l.shown, std::vector<bool>{true});
}

TEST(MonitorLink, SurvivesAHostileServer) {
    FakeMonitorServer server;
    server.Configure();
    Link l;
    ASSERT_TRUE(l.Connect());
    ASSERT_TRUE(WaitUntil([&] { return server.peer != nullptr; }, 2000));

    // A megabyte without ":<", then its end and a real command.
    server.Send(QByteArray(1024 * 1024, 'A'));
    server.Send(":<@@COMPUTERNAME:<");
    const QByteArray reply = "@@COMPUTERNAME:>" + HostName();
    ASSERT_TRUE(server.WaitForBytes(reply.size()));
    Serve(20);
    EXPECT_EQ(server.received, reply);

    // The server goes away in the middle of a command.
    server.Send("@@GET_DA");
    server.peer->disconnectFromHost();
    ASSERT_TRUE(WaitUntil([&] { return !l.link.IsConnected(); }, 2000));
    EXPECT_EQ(l.link.SendReceive("@@CLOSE_SOCKET:>"), "@@COMPUTERNAME:<");  // not connected: the stored reply
    EXPECT_EQ(server.received, reply);
}

TEST(MonitorLink, RepliesWaitingToBeSentHoldBackFurtherCommands) {
    // 20 KB of player file, asked for 200 times in one burst: four times what
    // the tutor lets wait to be sent.
    ASSERT_TRUE(WriteEncodedFile(DataFile("Tonquill.txt"), QString(15000, u'p')));
    QString stored;
    ASSERT_TRUE(ReadPlainFile(DataFile("Tonquill.txt"), stored));
    const qint64 replySize = QByteArray("@@GET_DATA:>").size() + stored.size();
    FakeMonitorServer server;
    server.keep = false;
    server.Configure();
    Link l;
    ASSERT_TRUE(l.Connect());
    ASSERT_TRUE(WaitUntil([&] { return server.peer != nullptr; }, 2000));

    const int n = 200;
    QByteArray burst;
    for (int i = 0; i < n; ++i) burst += "@@GET_DATA:<";
    server.peer->write(burst);
    qint64 most = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            most = std::max(most, l.link.BytesToWrite());
            return server.receivedCount >= n * replySize;
        },
        20000));
    // The 4 MB of replies never wait in the tutor all at once: no more than
    // the bound and one reply.
    EXPECT_GT(most, 0);
    EXPECT_LE(most, 1024 * 1024 + replySize);
    Serve(20);
    EXPECT_EQ(server.receivedCount, n * replySize);
}

TEST(MonitorLink, ReconnectsOnTheTimerWhileTheLinkIsDown) {
    FakeMonitorServer server;
    server.Configure();
    const quint16 port = server.Port();
    Link l;
    EXPECT_EQ(l.link.tmrConnect.interval(), 20000);
    ASSERT_TRUE(l.Connect());
    ASSERT_EQ(l.shown, std::vector<bool>{true});

    // Connected: a tick does nothing.
    l.link.tmrConnect_Timer();
    EXPECT_EQ(server.connections, 1);
    EXPECT_EQ(l.shown, std::vector<bool>{true});

    // The server ends the connection: the status bar keeps "Connected" until a tick.
    server.Send("@@CLOSE_SERVER:<");
    ASSERT_TRUE(WaitUntil([&] { return !l.link.IsConnected(); }));
    EXPECT_EQ(l.shown, std::vector<bool>{true});
    EXPECT_EQ(server.received, "");  // no reply to the close
    ASSERT_TRUE(l.Tick());
    EXPECT_EQ(l.shown, (std::vector<bool>{true, true}));
    ASSERT_TRUE(WaitUntil([&] { return server.connections == 2; }));

    // The server goes away and comes back on the same port.
    server.Stop();
    ASSERT_TRUE(WaitUntil([&] { return !l.link.IsConnected(); }));
    ASSERT_TRUE(l.Tick());
    EXPECT_EQ(l.shown, (std::vector<bool>{true, true, false}));
    ASSERT_TRUE(server.Listen(port));
    {
        // While a connection attempt or the Network dialog's wait is under
        // way, a tick leaves the link alone.
        MonitorLink::Busy busy(l.link);
        l.link.tmrConnect_Timer();
        Serve(50);
        EXPECT_EQ(server.connections, 2);
        EXPECT_EQ(l.shown.size(), 3u);
    }
    ASSERT_TRUE(l.Tick());
    EXPECT_EQ(l.shown, (std::vector<bool>{true, true, false, true}));
    ASSERT_TRUE(WaitUntil([&] { return server.connections == 3; }));

    // The timer drives the same tick.
    l.link.tmrConnect.setInterval(10);
    l.link.tmrConnect.start();
    server.peer->abort();
    ASSERT_TRUE(WaitUntil([&] { return server.connections == 4; }));
    EXPECT_TRUE(l.link.IsConnected());
}

TEST(MonitorLink, ShutdownSendsTheCloseNoticeAndWaitsAtMostTwoSeconds) {
    struct Case {
        const char* what;
        std::function<void(QTcpSocket&, const QByteArray&)> server;
        QString reply;
        bool waitsFullTime;
    };
    const std::vector<Case> cases{
        {"server answers", [](QTcpSocket& s, const QByteArray&) { s.write("@@CLOSE_SOCKET:<bye"); }, "bye", false},
        {"server hangs up", [](QTcpSocket& s, const QByteArray&) { s.disconnectFromHost(); }, "", false},
        {"server never answers", nullptr, "", true},
    };
    for (const auto& c : cases) {
        FakeMonitorServer server;
        server.onData = c.server;
        server.Configure();
        Link l;
        ASSERT_TRUE(l.Connect());
        l.link.tmrConnect.start();
        ASSERT_TRUE(WaitUntil([&] { return server.peer != nullptr; }));

        QElapsedTimer t;
        t.start();
        l.link.Shutdown();
        const qint64 ms = t.elapsed();
        std::cout << "[          ] " << c.what << ": shutdown took " << ms << " ms\n";
        EXPECT_EQ(l.link.ServerReply(), c.reply) << c.what;
        EXPECT_EQ(server.received, "@@CLOSE_SOCKET:>") << c.what;
        EXPECT_EQ(l.link.SocketState(), TcpTransport::State::Unconnected) << c.what;
        EXPECT_FALSE(l.link.tmrConnect.isActive()) << c.what;
        if (c.waitsFullTime) {
            EXPECT_GE(ms, 1900) << c.what;
            EXPECT_LT(ms, 10000) << c.what;
        } else {
            EXPECT_LT(ms, 1900) << c.what;
        }
        // The server sees the connection end.
        EXPECT_TRUE(WaitUntil([&] { return !server.peer || server.peer->state() != QAbstractSocket::ConnectedState; }))
            << c.what;
    }

    // Not connected: nothing is sent and the stored reply comes back at once.
    Link l;
    EXPECT_EQ(l.link.SendReceive("@@CLOSE_SOCKET:>"), "");
}

TEST(MonitorLink, AnswersABurstWithoutHoldingUpTheEventLoop) {
    FakeMonitorServer server;
    server.Configure();
    Link l;
    ASSERT_TRUE(l.Connect());
    ASSERT_TRUE(WaitUntil([&] { return server.peer != nullptr; }));

    const int n = 1000;
    QByteArray burst, replies;
    for (int i = 0; i < n; ++i) {
        burst += "@@COMPUTERNAME:<";
        replies += "@@COMPUTERNAME:>" + HostName();
    }
    int ticks = 0;
    QTimer other;
    QObject::connect(&other, &QTimer::timeout, [&] { ++ticks; });
    other.start(0);

    QElapsedTimer t;
    t.start();
    server.peer->write(burst);
    ASSERT_TRUE(server.WaitForBytes(replies.size(), 10000));
    const qint64 ms = t.elapsed();
    other.stop();
    std::cout << "[          ] " << n << " commands answered in " << ms << " ms, other timer ran " << ticks
              << " times meanwhile\n";
    EXPECT_EQ(server.received, replies);
    EXPECT_GT(ticks, 0);
    EXPECT_LT(ms, 10000);  // a sanity bound only
}

}  // namespace monitor_link_test
