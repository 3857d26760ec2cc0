#include "monitor/monitor_link.h"

#include <QEventLoop>
#include <QSysInfo>
#include <utility>

#include "platform/clock.h"
#include "platform/numeric.h"
#include "platform/paths.h"
#include "theory/data_files.h"

namespace tq {
namespace {

constexpr int kReconnectIntervalMs = 20000;
constexpr int kConnectWaitMs = 600;
constexpr int kReplyWaitMs = 2000;
// How often the waits look at the clock.
constexpr int kClockLookMs = 100;
// The socket buffers at most this much unread input; past it the server is
// held back by TCP itself until the tutor has caught up.
constexpr qint64 kReadBufferBytes = 64 * 1024;
constexpr qint64 kReadChunkBytes = 16 * 1024;
// A server that sends commands faster than it reads the replies: no further
// command is taken while this much of the replies is still unsent.
constexpr qint64 kMaxUnsentBytes = 1024 * 1024;

QString ClientConfigPath() { return DataFile(QStringLiteral("Client.cfg")); }

bool IsConnecting(TcpTransport::State s) {
    return s == TcpTransport::State::HostLookup || s == TcpTransport::State::Connecting;
}

// Serves events, user input held back, until `loop` is quit or `ms` have
// passed on the program's clock.
void RunBoundedLoop(QEventLoop& loop, int ms) {
    const qint64 deadline = TheClock().MonotonicMs() + ms;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&loop, deadline] {
        if (TheClock().MonotonicMs() >= deadline) loop.quit();
    });
    look.start(kClockLookMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

ClientConfig ReadClientConfig() {
    QString text;
    if (!ReadEncodedFile(ClientConfigPath(), text, kMaxSmallFileBytes)) return ClientConfig{};
    return ParseClientConfig(text);
}

ClientConfig ParseClientConfig(QString text) {
    ClientConfig cfg;
    if (text.isEmpty()) return cfg;
    QString key;
    cfg.found = true;
    cfg.computer = MonitorLink::GetValue(text, key);
    cfg.port = MonitorLink::GetValue(text, key);
    return cfg;
}

bool WriteClientConfig(const QString& computer, const QString& port) {
    return WriteEncodedFile(ClientConfigPath(), "computer=" + computer + sCrLf + "port=" + port + sCrLf);
}

int PortNumber(const QString& sPort) {
    const double v = Val(sPort);
    if (!(v >= 0.5 && v < 65535.5)) return 0;  // also keeps the rounding below in range
    return RoundHalfEven(v);
}

MonitorLink::MonitorLink(QObject* parent) : QObject(parent) {
    tmrConnect.setInterval(kReconnectIntervalMs);
    connect(&tmrConnect, &QTimer::timeout, this, &MonitorLink::tmrConnect_Timer);
    attemptLook.setInterval(kClockLookMs);
    connect(&attemptLook, &QTimer::timeout, this, &MonitorLink::LookAtAttempt);
}

MonitorLink::~MonitorLink() {
    tmrConnect.stop();
    attemptLook.stop();
    // The socket reports nothing more once it is gone; it aborts its connection.
    tcpClient.reset();
}

bool MonitorLink::MakeSocket() {
    if (tcpClient) return true;
    // The monitor server stands on the classroom network: the transport
    // always connects directly, never through a proxy.
    tcpClient = NewTransport ? NewTransport(kReadBufferBytes) : nullptr;
    if (!tcpClient) return false;
    tcpClient->onReadyRead = [this] { tcpClient_DataArrival(); };
    // Commands held back while replies were unsent are taken up again, once
    // the socket has left its own write routine.
    tcpClient->onBytesWritten = [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (BytesToWrite() < kMaxUnsentBytes) tcpClient_DataArrival();
            },
            Qt::QueuedConnection);
    };
    tcpClient->onError = [this] { tcpClient_Error(); };
    tcpClient->onStateChanged = [this](TcpTransport::State s) {
        if (!IsConnecting(s) && (attemptLook.isActive() || fOutcomeToShow)) EndAttempt();
        emit SocketStateChanged();
    };
    return true;
}

QString MonitorLink::GetValue(QString& sBuffer, QString& sKey) {
    if (sBuffer.isEmpty()) return {};
    const qsizetype eq = sBuffer.indexOf(u'=');
    if (eq < 0) return {};
    sKey = sBuffer.left(eq);
    const QString rest = sBuffer.mid(eq + 1);
    const qsizetype end = rest.indexOf(sCrLf);
    if (end < 0) {
        sBuffer.clear();
        return rest;
    }
    sBuffer = rest.mid(end + sCrLf.size());
    return rest.left(end);
}

void MonitorLink::ConnectToServer() {
    CloseSocket();
    QString host = kDefaultMonitorComputer;
    int port = kDefaultMonitorPort;
    if (const ClientConfig cfg = ReadClientConfig(); cfg.found) {
        host = cfg.computer;
        port = PortNumber(cfg.port);
    }
    MakeSocket();
    // A host that does not answer must not hold up the window: the attempt
    // goes on while events are served, and ends in EndAttempt. Its time is
    // the host's to answer in, so it starts when the event loop first serves
    // the attempt: loading the network code, and whatever holds the loop
    // before then (start-up builds and shows its windows after this call),
    // takes none of it.
    attemptStartMs = -1;
    attemptLook.start();
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (attemptLook.isActive() && attemptStartMs < 0) attemptStartMs = TheClock().MonotonicMs();
        },
        Qt::QueuedConnection);
    if (!StartConnect(host, port)) EndAttempt();
}

void MonitorLink::LookAtAttempt() {
    if (!attemptLook.isActive() || attemptStartMs < 0) return;
    if (TheClock().MonotonicMs() - attemptStartMs >= kConnectWaitMs) EndAttempt();
}

// Shows the outcome of a ConnectToServer attempt. One whose time is up while
// it still connects goes on: a host that answers late is connected to, not
// dropped, and ShowConnectionState shows the outcome once it comes.
void MonitorLink::EndAttempt() {
    attemptLook.stop();
    ShowConnectionState();
}

void MonitorLink::CloseSocket() {
    attemptLook.stop();
    fOutcomeToShow = false;
    if (tcpClient) {
        tcpClient->Close();
        if (tcpClient->GetState() != TcpTransport::State::Unconnected) tcpClient->Abort();
    }
    stream.Reset();
}

bool MonitorLink::StartConnect(const QString& host, int port) {
    fError = false;
    sErrorDescription.clear();
    stream.Reset();
    if (host.isEmpty() || port < 1 || port > 65535 || !MakeSocket()) {
        fError = true;
        return false;
    }
    tcpClient->ConnectToHost(host, static_cast<quint16>(port));
    return true;
}

void MonitorLink::WaitWhileConnecting(int maxMs) {
    if (!IsConnecting(SocketState())) return;
    QEventLoop loop;
    connect(this, &MonitorLink::SocketStateChanged, &loop, [this, &loop] {
        if (!IsConnecting(SocketState())) loop.quit();
    });
    RunBoundedLoop(loop, maxMs);
}

void MonitorLink::ShowConnectionState() {
    fOutcomeToShow = IsConnecting(SocketState());
    if (ShowState) ShowState(IsConnected());
}

void MonitorLink::tmrConnect_Timer() {
    if (nBusy > 0 || IsAttempting() || IsConnected()) return;
    ConnectToServer();
}

QString MonitorLink::SendReceive(const QString& sSend) {
    if (!IsConnected()) return sServerReply;
    sServerReply.clear();
    SendToServer(sSend);
    if (IsConnected()) tcpClient->Flush();
    if (IsConnected() && sServerReply.isEmpty()) {
        QEventLoop loop;
        connect(this, &MonitorLink::SocketStateChanged, &loop, [this, &loop] {
            if (!IsConnected()) loop.quit();
        });
        QEventLoop* outer = std::exchange(replyWait, &loop);
        RunBoundedLoop(loop, kReplyWaitMs);
        replyWait = outer;
    }
    return sServerReply;
}

void MonitorLink::SendToServer(const QString& s) {
    if (IsConnected()) tcpClient->Write(monitor::ToWire(s));
}

QString MonitorLink::GetData() {
    QString text;
    ReadPlainFile(DataFile(QStringLiteral("Tonquill.txt")), text);
    return text;
}

void MonitorLink::tcpClient_DataArrival() {
    if (!tcpClient) return;
    for (;;) {
        while (tcpClient->BytesToWrite() < kMaxUnsentBytes) {
            const auto command = stream.Next();
            if (!command) break;
            HandleCommand(*command);
            if (!IsConnected()) {
                stream.Reset();
                return;
            }
        }
        if (stream.TakePayloadGrowth()) sServerReply = monitor::FromWire(stream.Payload());
        if (tcpClient->BytesToWrite() >= kMaxUnsentBytes || tcpClient->BytesAvailable() <= 0) break;
        stream.Feed(tcpClient->Read(kReadChunkBytes));
    }
    if (replyWait && !sServerReply.isEmpty()) replyWait->quit();
}

void MonitorLink::HandleCommand(const QByteArray& command) {
    // The payload has not been read yet: until it comes the reply is the whole message.
    sServerReply = monitor::FromWire(command + ":<");
    if (monitor::KindOf(command) == monitor::CommandKind::CloseServer) {
        CloseSocket();
        return;
    }
    static const monitor::ReplySources sources{&MonitorLink::GetData, &QSysInfo::machineHostName};
    if (const auto reply = monitor::ReplyTo(command, sources); reply && IsConnected()) tcpClient->Write(*reply);
}

void MonitorLink::tcpClient_Error() {
    fError = true;
    sErrorDescription = tcpClient->ErrorString();
}

void MonitorLink::Shutdown() {
    tmrConnect.stop();
    SendReceive(monitor::FromWire(monitor::kCloseNotice));
    CloseSocket();
}

}  // namespace tq
