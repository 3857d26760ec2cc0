#include <QFile>
#include <QSysInfo>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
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
using tqtest::WaitUntil;

namespace {

QByteArray HostName() { return QSysInfo::machineHostName().toLatin1(); }

// A command whose reply marks a place in what the tutor sends: replies come in
// the order of their commands, so whatever the tutor sends for earlier
// commands has come before it.
const QByteArray kMark = "@@PRODUCTNAME:<";
const QByteArray kMarkReply = "@@PRODUCTNAME:>Rerevidir 2.1";

// Sends the mark and waits for its reply; then server.received holds all the
// tutor sent before it, and the mark's reply.
bool SendMark(FakeMonitorServer& server) {
    const qint64 before = server.receivedCount;
    server.Send(kMark);
    return server.WaitForBytes(before + kMarkReply.size());
}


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
        ASSERT_TRUE(WaitUntil([&] { return server.connections == before + (c.connects ? 1 : 0); })) << c.what;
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
    // The link never reached the server: the first connection it accepts is
    // one made after all that.
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, server.Port());
    ASSERT_TRUE(WaitUntil([&] {
        return probe.state() == QAbstractSocket::ConnectedState && server.peer &&
               server.peer->peerPort() == probe.localPort();
    }));
    EXPECT_EQ(server.connections, 1);
}

// On a busy machine the event loop may first serve a connection attempt long
// after it was started: the socket's module loads before it, and start-up
// shows its windows after it. None of that time counts against the host's
// time to answer, so a server that is there is connected on the first try.
TEST(MonitorLink, TimeTheEventLoopIsHeldTakesNothingFromTheHostsTimeToAnswer) {
    struct Case {
        const char* what;
        bool slowModule, busyAfterwards;
    };
    const Case cases[] = {
        {"loading the socket's module", true, false},
        {"start-up work after the call", false, true},
    };
    // Busy work moves the program's clock on far past an attempt's time.
    auto busy = [] { tqtest::Fakes().clock.Advance(5000); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeMonitorServer server;
        // By name, so that the host is looked up before it is connected to.
        ASSERT_TRUE(WriteClientConfig("localhost", QString::number(server.Port())));
        Link l;
        l.link.NewTransport = [&c, &busy](qint64 readBufferBytes) {
            if (c.slowModule) busy();
            return NewTcpTransport(readBufferBytes);
        };
        l.link.ConnectToServer();
        if (c.busyAfterwards) busy();
        // Once the thread is free, the attempt's look at the clock may come
        // before any socket event.
        l.link.LookAtAttempt();
        ASSERT_TRUE(WaitUntil([&] { return !l.link.IsAttempting() && !l.shown.empty(); }));
        EXPECT_EQ(l.shown, std::vector<bool>{true});
        EXPECT_TRUE(WaitUntil([&] { return server.connections == 1; }));
    }
}

// An attempt has 600 ms of the program's clock from when the event loop first
// served it. One still connecting then shows the link down and goes on: its
// outcome shows when it comes (a host that answers late is connected to, not
// dropped), unless the next tick of the reconnect timer starts over first.
TEST(MonitorLink, AnAttemptOutOfTimeShowsTheLinkDownAndItsOutcomeWhenItComes) {
    using State = TcpTransport::State;
    struct Case {
        const char* what;
        std::function<void(Link&, tqtest::ManualTransport&)> then;
        std::vector<bool> shown;
        State state;
        int connects;
    };
    const std::vector<Case> cases{
        {"it connects", [](Link&, tqtest::ManualTransport& s) { s.Reach(State::Connected); }, {false, true},
         State::Connected, 1},
        {"it fails", [](Link&, tqtest::ManualTransport& s) { s.Reach(State::Unconnected); }, {false, false},
         State::Unconnected, 1},
        {"a tick comes first", [](Link& l, tqtest::ManualTransport&) { l.link.tmrConnect_Timer(); }, {false},
         State::HostLookup, 2},
    };
    auto& clock = tqtest::Fakes().clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteClientConfig("127.0.0.1", "2001"));
        Link l;
        tqtest::ManualTransport* socket = nullptr;
        tqtest::UseManualTransport(l.link, socket);
        l.link.ConnectToServer();
        ASSERT_NE(socket, nullptr);
        socket->Reach(State::Connecting);
        // Time before the event loop serves the attempt does not count.
        clock.Advance(5000);
        l.link.LookAtAttempt();
        ASSERT_TRUE(tqtest::ServePosted());
        clock.Advance(599);
        l.link.LookAtAttempt();
        EXPECT_TRUE(l.link.IsAttempting());
        EXPECT_TRUE(l.shown.empty());
        clock.Advance(1);
        l.link.LookAtAttempt();
        EXPECT_FALSE(l.link.IsAttempting());
        EXPECT_EQ(l.shown, std::vector<bool>{false});
        EXPECT_EQ(l.link.SocketState(), State::Connecting);

        c.then(l, *socket);
        EXPECT_EQ(l.shown, c.shown);
        EXPECT_EQ(l.link.SocketState(), c.state);
        EXPECT_EQ(socket->connects, c.connects);
    }
}

TEST(MonitorLink, AnswersEachCommandWithItsExactReply) {
    FakeMonitorServer server;
    server.Configure();
    Link l;
    tqtest::Traffic traffic;
    tqtest::CountTraffic(l.link, traffic);
    ASSERT_TRUE(l.Connect());
    ASSERT_EQ(l.shown, std::vector<bool>{true});
    ASSERT_TRUE(WaitUntil([&] { return server.peer != nullptr; }));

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
            EXPECT_EQ(l.link.ServerReply(), c.stored) << c.send.toStdString();
            // Nothing more came before the mark's reply.
            ASSERT_TRUE(SendMark(server)) << c.send.toStdString();
            EXPECT_EQ(server.received, c.reply + kMarkReply) << c.send.toStdString();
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

    // A command split over packets is answered once it is whole: the link has
    // read each piece, and answered nothing, before the next is sent.
    server.received.clear();
    server.receivedCount = 0;
    const qint64 written = traffic.written;
    for (const QByteArray& piece : {QByteArray("@@PRODU"), QByteArray("CTNAME:")}) {
        const qint64 read = traffic.read;
        server.Send(piece);
        ASSERT_TRUE(WaitUntil([&] { return traffic.read == read + piece.size(); })) << piece.toStdString();
        EXPECT_EQ(traffic.written, written) << piece.toStdString();
    }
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
    ASSERT_TRUE(WaitUntil([&] { return server.peer != nullptr; }));

    // A megabyte without ":<", then its end and a real command.
    server.Send(QByteArray(1024 * 1024, 'A'));
    server.Send(":<@@COMPUTERNAME:<");
    const QByteArray reply = "@@COMPUTERNAME:>" + HostName();
    ASSERT_TRUE(server.WaitForBytes(reply.size()));
    ASSERT_TRUE(SendMark(server));
    EXPECT_EQ(server.received, reply + kMarkReply);

    // The server goes away in the middle of a command.
    server.Send("@@GET_DA");
    server.peer->disconnectFromHost();
    ASSERT_TRUE(WaitUntil([&] { return !l.link.IsConnected(); }));
    EXPECT_EQ(l.link.SendReceive("@@CLOSE_SOCKET:>"), "@@PRODUCTNAME:<");  // not connected: the stored reply
    EXPECT_EQ(server.received, reply + kMarkReply);
}

TEST(MonitorLink, RepliesWaitingToBeSentHoldBackFurtherCommands) {
    // 20 KB of player file, asked for 200 times in one burst: four times what
    // the tutor lets wait to be sent.
    ASSERT_TRUE(WriteEncodedFile(DataFile("Tonquill.txt"), QString(15000, u'p')));
    QString stored;
    ASSERT_TRUE(ReadPlainFile(DataFile("Tonquill.txt"), stored));
    const qint64 replySize = QByteArray("@@GET_DATA:>").size() + stored.size();
    FakeMonitorServer server;
    server.Configure();
    Link l;
    ASSERT_TRUE(l.Connect());
    ASSERT_TRUE(WaitUntil([&] { return server.peer != nullptr; }));

    const int n = 200;
    QByteArray burst;
    for (int i = 0; i < n; ++i) burst += "@@GET_DATA:<";
    server.peer->write(burst);
    qint64 most = 0;
    ASSERT_TRUE(WaitUntil([&] {
        most = std::max(most, l.link.BytesToWrite());
        return server.receivedCount >= n * replySize;
    }));
    // The 4 MB of replies never wait in the tutor all at once: no more than
    // the bound and one reply.
    EXPECT_GT(most, 0);
    EXPECT_LE(most, 1024 * 1024 + replySize);
    // Every command answered once, and nothing more.
    ASSERT_TRUE(SendMark(server));
    EXPECT_EQ(server.receivedCount, n * replySize + kMarkReply.size());
    EXPECT_TRUE(server.received.endsWith(kMarkReply));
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
        EXPECT_FALSE(l.link.IsAttempting());
        EXPECT_EQ(l.link.SocketState(), TcpTransport::State::Unconnected);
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
    // The tests' clock stands still: a wait that ends here ended on the
    // server's answer or its hanging up.
    struct Case {
        const char* what;
        std::function<void(QTcpSocket&, const QByteArray&)> server;
        QString reply;
    };
    const std::vector<Case> cases{
        {"server answers", [](QTcpSocket& s, const QByteArray&) { s.write("@@CLOSE_SOCKET:<bye"); }, "bye"},
        {"server hangs up", [](QTcpSocket& s, const QByteArray&) { s.disconnectFromHost(); }, ""},
    };
    for (const auto& c : cases) {
        FakeMonitorServer server;
        server.onData = c.server;
        server.Configure();
        Link l;
        ASSERT_TRUE(l.Connect());
        l.link.tmrConnect.start();
        ASSERT_TRUE(WaitUntil([&] { return server.peer != nullptr; }));

        l.link.Shutdown();
        EXPECT_EQ(l.link.ServerReply(), c.reply) << c.what;
        EXPECT_EQ(server.received, "@@CLOSE_SOCKET:>") << c.what;
        EXPECT_EQ(l.link.SocketState(), TcpTransport::State::Unconnected) << c.what;
        EXPECT_FALSE(l.link.tmrConnect.isActive()) << c.what;
        // The server sees the connection end.
        EXPECT_TRUE(WaitUntil([&] { return !server.peer || server.peer->state() != QAbstractSocket::ConnectedState; }))
            << c.what;
    }

    // A server that neither answers nor hangs up: the wait goes on, serving
    // events, until two seconds have passed on the program's clock, and not
    // one millisecond less.
    {
        FakeMonitorServer server;
        server.Configure();
        Link l;
        ASSERT_TRUE(l.Connect());
        ASSERT_TRUE(WaitUntil([&] { return server.peer != nullptr; }));
        auto& clock = tqtest::Fakes().clock;
        std::vector<std::string> seen;
        bool returned = false;
        QObject context;
        server.onData = [&](QTcpSocket&, const QByteArray&) {
            seen.push_back("notice");
            clock.Advance(1999);
            // Later than the link's next look at the clock: it has seen 1999.
            QTimer::singleShot(300, &context, [&] {
                seen.push_back(returned ? "returned at 1999" : "waiting at 1999");
                clock.Advance(1);
                // Ends a wait that the clock did not end.
                QTimer::singleShot(tqtest::kHangMs, &context, [&] {
                    seen.push_back("still waiting at 2000");
                    if (server.peer) server.peer->abort();
                });
            });
        };
        l.link.Shutdown();
        returned = true;
        ASSERT_TRUE(WaitUntil([&] { return seen.size() >= 2; }));
        EXPECT_EQ(seen, (std::vector<std::string>{"notice", "waiting at 1999"}));
        EXPECT_EQ(l.link.ServerReply(), "");
        EXPECT_EQ(server.received, "@@CLOSE_SOCKET:>");
        EXPECT_EQ(l.link.SocketState(), TcpTransport::State::Unconnected);
    }

    // Not connected: nothing is sent and the stored reply comes back at once.
    Link l;
    EXPECT_EQ(l.link.SendReceive("@@CLOSE_SOCKET:>"), "");
}

// Each read gives the link what its socket buffers (64 KiB); it answers that
// and lets the event loop run before it reads more.
TEST(MonitorLink, AnswersABurstWithoutHoldingUpTheEventLoop) {
    FakeMonitorServer server;
    server.Configure();
    Link l;
    tqtest::Traffic traffic;
    tqtest::CountTraffic(l.link, traffic);
    ASSERT_TRUE(l.Connect());
    ASSERT_TRUE(WaitUntil([&] { return server.peer != nullptr; }));

    const int n = 20000;  // 320 KB of commands
    QByteArray burst, replies;
    for (int i = 0; i < n; ++i) {
        burst += "@@COMPUTERNAME:<";
        replies += "@@COMPUTERNAME:>" + HostName();
    }
    // What the link had answered each time the event loop came round.
    std::vector<qint64> answered;
    bool watching = true;
    QObject context;
    std::function<void()> look = [&] {
        answered.push_back(traffic.written);
        if (watching) QMetaObject::invokeMethod(&context, look, Qt::QueuedConnection);
    };
    look();
    server.peer->write(burst);
    ASSERT_TRUE(server.WaitForBytes(replies.size()));
    watching = false;
    EXPECT_EQ(server.received, replies);
    const qint64 all = replies.size();
    EXPECT_TRUE(std::any_of(answered.begin(), answered.end(), [all](qint64 w) { return w > 0 && w < all; }))
        << "the event loop came round " << answered.size() << " times, never in the middle of the burst";
}

}  // namespace monitor_link_test
