// The monitor link's transport over a QTcpSocket, built as a module of its own
// so that only this file needs the network libraries.
#include <QNetworkProxy>
#include <QTcpSocket>

#include "monitor/tcp_transport.h"

namespace {

using tq::TcpTransport;

// Listening and bound sockets, which a client link does not use, also come out as Unconnected
// through the default case.
TcpTransport::State StateOf(QAbstractSocket::SocketState s) {
    switch (s) {
    case QAbstractSocket::HostLookupState: return TcpTransport::State::HostLookup;
    case QAbstractSocket::ConnectingState: return TcpTransport::State::Connecting;
    case QAbstractSocket::ConnectedState: return TcpTransport::State::Connected;
    case QAbstractSocket::ClosingState: return TcpTransport::State::Closing;
    default: return TcpTransport::State::Unconnected;
    }
}

class QtTcpTransport final : public TcpTransport {
public:
    // The lambdas test each callback when its signal fires, so the owner can set callbacks after
    // construction or leave any of them empty.
    explicit QtTcpTransport(qint64 readBufferBytes) {
        // Set on the socket itself, this overrides an application-wide proxy.
        socket_.setProxy(QNetworkProxy::NoProxy);
        // Once this many bytes lie unread, the socket stops taking more from the system and TCP
        // holds the sender back; 0 would mean no limit.
        socket_.setReadBufferSize(readBufferBytes);
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] {
            if (onReadyRead) onReadyRead();
        });
        QObject::connect(&socket_, &QTcpSocket::bytesWritten, [this] {
            if (onBytesWritten) onBytesWritten();
        });
        QObject::connect(&socket_, &QTcpSocket::errorOccurred, [this] {
            if (onError) onError();
        });
        QObject::connect(&socket_, &QAbstractSocket::stateChanged, [this](QAbstractSocket::SocketState s) {
            if (onStateChanged) onStateChanged(StateOf(s));
        });
    }
    ~QtTcpTransport() override {
        // Disconnecting must come first: abort() on an open socket emits stateChanged, which would
        // otherwise call back into an owner that may itself be half destroyed.
        QObject::disconnect(&socket_, nullptr, nullptr, nullptr);
        socket_.abort();
    }

    State GetState() const override { return StateOf(socket_.state()); }
    void ConnectToHost(const QString& host, quint16 port) override { socket_.connectToHost(host, port); }
    void Close() override { socket_.close(); }
    void Abort() override { socket_.abort(); }
    void Flush() override { socket_.flush(); }
    // Only queues the bytes; they leave from the event loop or on Flush, so an Abort right after
    // loses them.
    void Write(const QByteArray& data) override { socket_.write(data); }
    QByteArray Read(qint64 maxBytes) override { return socket_.read(maxBytes); }
    qint64 BytesAvailable() const override { return socket_.bytesAvailable(); }
    qint64 BytesToWrite() const override { return socket_.bytesToWrite(); }
    QString ErrorString() const override { return socket_.errorString(); }

private:
    QTcpSocket socket_;
};

}  // namespace

// C linkage keeps the name unmangled, so it must match kTcpTransportFactory letter for letter. The
// caller owns the returned object.
extern "C" __attribute__((visibility("default"))) TcpTransport* tq_new_tcp_transport(qint64 readBufferBytes) {
    return new QtTcpTransport(readBufferBytes);
}
