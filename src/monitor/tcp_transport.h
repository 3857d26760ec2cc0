#pragma once
// The connection under the monitor link. Its implementation lives in a module
// of its own (src/monitor/tcp/), which the link opens when it first connects:
// the network libraries it needs are then loaded after the main window is
// shown rather than before `main`. Nothing in this header needs them.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace tq {

class TcpTransport {
public:
    enum class State { Unconnected, HostLookup, Connecting, Connected, Closing };

    TcpTransport() = default;
    TcpTransport(const TcpTransport&) = delete;
    TcpTransport& operator=(const TcpTransport&) = delete;
    virtual ~TcpTransport() = default;

    virtual State GetState() const = 0;
    // Resolves the host and connects without waiting; the outcome arrives
    // through onStateChanged and onError.
    virtual void ConnectToHost(const QString& host, quint16 port) = 0;
    // Close sends what is still buffered first; Abort drops it.
    virtual void Close() = 0;
    virtual void Abort() = 0;
    virtual void Flush() = 0;
    virtual void Write(const QByteArray& data) = 0;
    virtual QByteArray Read(qint64 maxBytes) = 0;
    virtual qint64 BytesAvailable() const = 0;
    virtual qint64 BytesToWrite() const = 0;
    // The last error in the socket's own words ("Connection refused").
    virtual QString ErrorString() const = 0;

    // Called on the thread the transport was made on, from inside the
    // socket's own routines.
    std::function<void()> onReadyRead;
    std::function<void()> onBytesWritten;
    std::function<void()> onError;
    std::function<void(State)> onStateChanged;
};

// What the module exports under kTcpTransportFactory: a new transport that
// buffers at most readBufferBytes of unread input and connects directly
// (never through a proxy).
using TcpTransportFactory = TcpTransport* (*)(qint64 readBufferBytes);
inline constexpr char kTcpTransportFactory[] = "tq_new_tcp_transport";

// The factory of the module in `file`; null when it cannot be opened or does
// not export one.
TcpTransportFactory OpenTcpModule(const QString& file);
// A transport from the module beside the program; null when the module cannot
// be opened (the link then stays down). The module is opened once.
std::unique_ptr<TcpTransport> NewTcpTransport(qint64 readBufferBytes);

}  // namespace tq
