#pragma once
// The tutor's link to the teacher's monitor server: a TCP client that
// connects to the server named in Client.cfg, tries again every 20 seconds
// while the link is down, and answers the server's commands whenever they
// arrive.
//
// The main window owns one link and
//   - sets ShowState to change its status bar (picture and "Connected" /
//     "Disconnected") and shows "Disconnected" itself before the first attempt;
//   - calls ConnectToServer() as the last step of its load, then starts tmrConnect;
//   - opens frmConfig with the link from Configure > Network...;
//   - calls Shutdown() when it unloads.
// Everything runs on the user-interface thread. Connecting never waits there:
// the outcome arrives as socket events. The waits below (the reply at
// shutdown, the Network dialog's connection) run a local event loop (timers
// and socket events are served, user input waits), so the link must not be
// deleted from inside one of its own waits. Their bounds, and the time a
// connection attempt is given, are counted on the program's clock
// (platform/clock.h), which is looked at every 100 ms.
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "monitor/protocol.h"
#include "monitor/tcp_transport.h"

class QEventLoop;

namespace tq {

// The monitor server used when Client.cfg is missing, unreadable or empty.
inline const QString kDefaultMonitorComputer = QStringLiteral("localhost");
inline constexpr int kDefaultMonitorPort = 2001;

// The two values of Client.cfg, as typed in the Network dialog.
struct ClientConfig {
    bool found = false;  // false: the file is missing, unreadable, over kMaxSmallFileBytes or empty
    QString computer;
    QString port;
};
ClientConfig ReadClientConfig();
// The values of a decoded Client.cfg text: the first two key=value lines.
ClientConfig ParseClientConfig(QString text);
// Writes Client.cfg whole; false when it could not be written.
bool WriteClientConfig(const QString& computer, const QString& port);

// The port a port text stands for (its leading number, rounded half to even),
// or 0 when that is not a port of 1..65535.
int PortNumber(const QString& sPort);

class MonitorLink : public QObject {
    Q_OBJECT
public:
    explicit MonitorLink(QObject* parent = nullptr);
    ~MonitorLink() override;

    // Makes the link's socket when it first connects, so that a link that
    // never connects never loads the network code.
    std::function<std::unique_ptr<TcpTransport>(qint64 readBufferBytes)> NewTransport = NewTcpTransport;
    // 20000 ms; the owner starts it after the first ConnectToServer.
    QTimer tmrConnect;
    // Called with the connection state whenever the status bar is to show it.
    std::function<void(bool connected)> ShowState;

    // Takes the first key=value line off the front of sBuffer: returns the
    // value, passes the key back in sKey and leaves the rest in sBuffer.
    static QString GetValue(QString& sBuffer, QString& sKey);

    // Closes the socket and starts connecting to the server of Client.cfg;
    // returns at once, without waiting for the host. The outcome is shown
    // when the attempt ends, connected or failed. An attempt still connecting
    // 600 ms after the event loop first served it shows the link down and
    // goes on: it shows again when it ends, unless the next tick of the
    // reconnect timer has started another one first.
    void ConnectToServer();
    // A ConnectToServer attempt is within its 600 ms.
    bool IsAttempting() const { return attemptLook.isActive(); }
    // Runs every 100 ms while an attempt is within its time, and gives its
    // outcome once the time is up.
    void LookAtAttempt();
    // Sends sSend while connected and waits (at most 2 s) for the server's
    // next message or the end of the connection; returns the stored reply.
    // Not connected: sends nothing and returns the stored reply at once.
    QString SendReceive(const QString& sSend);
    // Sends a text while connected; otherwise does nothing.
    void SendToServer(const QString& s);
    // The stored player file as it lies on disk, the payload of "@@GET_DATA".
    static QString GetData();

    // The reconnect timer's tick: connects again while the link is down,
    // unless a connection attempt within its time or the Network dialog's
    // wait is under way.
    void tmrConnect_Timer();
    // Answers every complete command that has arrived.
    void tcpClient_DataArrival();

    // Shutdown: stops the timer, sends the close notice and closes the socket.
    void Shutdown();

    // The last server message's payload, or the whole message when it had none.
    const QString& ServerReply() const { return sServerReply; }
    bool IsConnected() const { return SocketState() == TcpTransport::State::Connected; }
    // Unconnected before the socket is made.
    TcpTransport::State SocketState() const { return tcpClient ? tcpClient->GetState() : TcpTransport::State::Unconnected; }
    qint64 BytesToWrite() const { return tcpClient ? tcpClient->BytesToWrite() : 0; }

    // Pieces of the Network dialog's OK. Closing the socket also ends an
    // attempt of ConnectToServer without showing an outcome.
    void CloseSocket();
    // Starts connecting; false (and the attempt counts as failed) when the
    // host is empty, the port is not one of 1..65535 or no socket can be made.
    bool StartConnect(const QString& host, int port);
    // Serves events while the socket resolves the host name or connects, at
    // most maxMs (the Network dialog waits; ConnectToServer never does).
    void WaitWhileConnecting(int maxMs);
    bool IsResolving() const { return SocketState() == TcpTransport::State::HostLookup; }
    // The last StartConnect failed or the socket reported an error since.
    bool HadError() const { return fError; }
    // The socket's own description of that error ("Connection refused"), ""
    // when it gave none (StartConnect refused the host or port itself).
    const QString& ErrorDescription() const { return sErrorDescription; }
    // Shows the state in the status bar. Shown while the socket still
    // connects, the link is down; the outcome follows when the socket has
    // connected or failed.
    void ShowConnectionState();

    // While one of these lives, the reconnect timer does nothing.
    class Busy {
    public:
        explicit Busy(MonitorLink& link) : link_(link) { ++link_.nBusy; }
        ~Busy() { --link_.nBusy; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        MonitorLink& link_;
    };

signals:
    // After the socket's state changed and the link has seen it.
    void SocketStateChanged();

private:
    bool MakeSocket();
    void tcpClient_Error();
    void HandleCommand(const QByteArray& command);
    void EndAttempt();

    std::unique_ptr<TcpTransport> tcpClient;
    QString sServerReply;
    monitor::CommandStream stream;
    bool fError = false;
    QString sErrorDescription;
    int nBusy = 0;
    QEventLoop* replyWait = nullptr;
    // Runs LookAtAttempt while a ConnectToServer attempt is within its time.
    QTimer attemptLook;
    // When the event loop first served the attempt, on the program's clock;
    // -1 until then.
    qint64 attemptStartMs = -1;
    // The state was shown while the socket still connected.
    bool fOutcomeToShow = false;
};

}  // namespace tq
