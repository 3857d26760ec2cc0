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
#include <memory>
#include <vector>

#include "monitor/monitor_link.h"

namespace tqtest {

// A bound on a wait for an event that only a hang reaches.
inline constexpr int kHangMs = 60000;

// Serves events in an event loop, as the program does, until `done` holds or
// `ms` have passed; true when it holds. (Repeated processEvents calls, as in
// QTest::qWaitFor, can leave a socket's write notifications unserved.)
inline bool WaitUntil(const std::function<bool()>& done, int ms = kHangMs) {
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

// Serves events until those posted before the call have been handled.
inline bool ServePosted() {
    bool done = false;
    QObject context;
    QMetaObject::invokeMethod(&context, [&done] { done = true; }, Qt::QueuedConnection);
    return WaitUntil([&done] { return done; });
}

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
    bool WaitForBytes(qint64 n) {
        return WaitUntil([&] { return receivedCount >= n; });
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
        ready_ = filler_.waitForConnected(kHangMs);
    }
    bool IsReady() const { return ready_; }
    quint16 Port() const { return server_.serverPort(); }
    void Configure() const { tq::WriteClientConfig(QStringLiteral("127.0.0.1"), QString::number(Port())); }

private:
    QTcpServer server_;
    QTcpSocket filler_;
    bool ready_ = false;
};

// A link whose status-bar calls are recorded. The tests' clock stands still
// unless a test moves it, so an attempt is never out of time on its own and
// its one outcome is the socket's.
struct Link {
    tq::MonitorLink link;
    std::vector<bool> shown;
    Link() {
        link.ShowState = [this](bool c) { shown.push_back(c); };
    }
    // ConnectToServer, then events until its outcome is shown; false when
    // none came.
    bool Connect() { return Settle([this] { link.ConnectToServer(); }); }
    // The same for a tick of the reconnect timer.
    bool Tick() { return Settle([this] { link.tmrConnect_Timer(); }); }

private:
    bool Settle(const std::function<void()>& start) {
        const size_t before = shown.size();
        start();
        return WaitUntil([&] { return shown.size() > before; });
    }
};

// A socket that the test moves from state to state, for orders of events
// that a real one cannot be made to keep.
class ManualTransport : public tq::TcpTransport {
public:
    State state = State::Unconnected;
    int connects = 0;

    State GetState() const override { return state; }
    void ConnectToHost(const QString&, quint16) override {
        ++connects;
        Reach(State::HostLookup);
    }
    void Close() override { Reach(State::Unconnected); }
    void Abort() override { Reach(State::Unconnected); }
    void Flush() override {}
    void Write(const QByteArray&) override {}
    QByteArray Read(qint64) override { return {}; }
    qint64 BytesAvailable() const override { return 0; }
    qint64 BytesToWrite() const override { return 0; }
    QString ErrorString() const override { return {}; }

    void Reach(State s) {
        if (s == state) return;
        state = s;
        if (onStateChanged) onStateChanged(s);
    }
};

// Gives the link a ManualTransport; `socket` points at it once it is made.
inline void UseManualTransport(tq::MonitorLink& link, ManualTransport*& socket) {
    link.NewTransport = [&socket](qint64) {
        auto made = std::make_unique<ManualTransport>();
        socket = made.get();
        return made;
    };
}

// What the link has read from and written to its socket, in bytes.
struct Traffic {
    qint64 read = 0;
    qint64 written = 0;
};

// The program's socket, with its traffic counted.
class CountingTransport : public tq::TcpTransport {
public:
    CountingTransport(std::unique_ptr<tq::TcpTransport> real, Traffic& traffic)
        : real_(std::move(real)), traffic_(traffic) {
        real_->onReadyRead = [this] {
            if (onReadyRead) onReadyRead();
        };
        real_->onBytesWritten = [this] {
            if (onBytesWritten) onBytesWritten();
        };
        real_->onError = [this] {
            if (onError) onError();
        };
        real_->onStateChanged = [this](State s) {
            if (onStateChanged) onStateChanged(s);
        };
    }

    State GetState() const override { return real_->GetState(); }
    void ConnectToHost(const QString& host, quint16 port) override { real_->ConnectToHost(host, port); }
    void Close() override { real_->Close(); }
    void Abort() override { real_->Abort(); }
    void Flush() override { real_->Flush(); }
    void Write(const QByteArray& data) override {
        traffic_.written += data.size();
        real_->Write(data);
    }
    QByteArray Read(qint64 maxBytes) override {
        QByteArray data = real_->Read(maxBytes);
        traffic_.read += data.size();
        return data;
    }
    qint64 BytesAvailable() const override { return real_->BytesAvailable(); }
    qint64 BytesToWrite() const override { return real_->BytesToWrite(); }
    QString ErrorString() const override { return real_->ErrorString(); }

private:
    std::unique_ptr<tq::TcpTransport> real_;
    Traffic& traffic_;
};

// Gives the link the program's socket with its traffic counted.
inline void CountTraffic(tq::MonitorLink& link, Traffic& traffic) {
    link.NewTransport = [&traffic](qint64 readBufferBytes) -> std::unique_ptr<tq::TcpTransport> {
        std::unique_ptr<tq::TcpTransport> real = tq::NewTcpTransport(readBufferBytes);
        if (!real) return nullptr;
        return std::make_unique<CountingTransport>(std::move(real), traffic);
    };
}

}  // namespace tqtest
