#pragma once
// A monitor server for the tests: listens on 127.0.0.1 at a port the system
// chooses, keeps what the tutor sends, and can answer it.
#include <QByteArray>
#include <QEventLoop>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

#include "monitor/monitor_link.h"

namespace tqtest {

// Serves events in an event loop, as the program does, until `done` holds or
// `ms` have passed; true when it holds. (Repeated processEvents calls, as in
// QTest::qWaitFor, can leave a socket's write notifications unserved.)
inline bool WaitUntil(const std::function<bool()>& done, int ms = 5000) {
    if (done()) return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(2);
    limit.start(ms);
    loop.exec();
    return done();
}

// Serves events for `ms`.
inline void Serve(int ms) { WaitUntil([] { return false; }, ms); }

class FakeMonitorServer {
public:
    QTcpServer server;
    QPointer<QTcpSocket> peer;  // the last connection accepted
    QByteArray received;        // everything the tutor sent on any connection
    qint64 receivedCount = 0;   // bytes received, also when keep is off
    bool keep = true;           // false: count the bytes only
    int connections = 0;
    // Called with each piece of data the tutor sends.
    std::function<void(QTcpSocket&, const QByteArray&)> onData;

    explicit FakeMonitorServer(quint16 port = 0) {
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                ++connections;
                peer = s;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { Take(*s); });
            }
        });
        Listen(port);
    }

    bool Listen(quint16 port = 0) { return server.listen(QHostAddress::LocalHost, port); }
    quint16 Port() const { return server.serverPort(); }

    // Writes Client.cfg so that the tutor connects here.
    void Configure() const { tq::WriteClientConfig(QStringLiteral("127.0.0.1"), QString::number(Port())); }

    // Sends bytes to the tutor and waits until they have left.
    void Send(const QByteArray& bytes) {
        ASSERT_TRUE(peer);
        peer->write(bytes);
        ASSERT_TRUE(WaitUntil([this] { return !peer || peer->bytesToWrite() == 0; }));
    }

    // Waits until the tutor has sent at least n bytes in all.
    bool WaitForBytes(qint64 n, int ms = 5000) {
        return WaitUntil([&] { return receivedCount >= n; }, ms);
    }

    // Stops listening and drops the connections.
    void Stop() {
        server.close();
        if (peer) peer->abort();
    }

private:
    void Take(QTcpSocket& s) {
        const QByteArray data = s.readAll();
        receivedCount += data.size();
        if (keep) received += data;
        if (onData) onData(s, data);
    }
};

// A port on 127.0.0.1 where nobody listens.
inline quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// A host that does not answer: a listening socket that accepts nothing and
// whose queue holds one connection already, so that the system drops every
// further connection request unanswered. Only a host on 127.0.0.1, and as
// silent as a machine that is switched off.
class SilentHost {
public:
    SilentHost() {
        server_.setListenBacklogSize(0);
        if (!server_.listen(QHostAddress::LocalHost, 0)) return;
        server_.pauseAccepting();
        filler_.connectToHost(QHostAddress::LocalHost, server_.serverPort());
        ready_ = filler_.waitForConnected(5000);
    }
    bool IsReady() const { return ready_; }
    quint16 Port() const { return server_.serverPort(); }
    void Configure() const { tq::WriteClientConfig(QStringLiteral("127.0.0.1"), QString::number(Port())); }

private:
    QTcpServer server_;
    QTcpSocket filler_;
    bool ready_ = false;
};

// A link whose status-bar calls are recorded.
struct Link {
    tq::MonitorLink link;
    std::vector<bool> shown;
    Link() {
        link.ShowState = [this](bool c) { shown.push_back(c); };
    }
    // ConnectToServer, then events until its outcome is shown; false when
    // none came within ms.
    bool Connect(int ms = 5000) { return Settle([this] { link.ConnectToServer(); }, ms); }
    // The same for a tick of the reconnect timer.
    bool Tick(int ms = 5000) { return Settle([this] { link.tmrConnect_Timer(); }, ms); }

private:
    bool Settle(const std::function<void()>& start, int ms) {
        const size_t before = shown.size();
        start();
        return WaitUntil([&] { return shown.size() > before; }, ms);
    }
};

}  // namespace tqtest
