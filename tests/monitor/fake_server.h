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

// A link whose status-bar calls are recorded.
struct Link {
    tq::MonitorLink link;
    std::vector<bool> shown;
    Link() {
        link.ShowState = [this](bool c) { shown.push_back(c); };
    }
};

}  // namespace tqtest
