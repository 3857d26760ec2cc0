#pragma once
// The command protocol between the tutor and the teacher's monitor server.
//
// A server message is a command name, ":<" and an optional payload; the
// tutor answers with the command name, ":>" and the reply's payload. There is
// no length prefix or terminator, and TCP may cut or join messages anywhere,
// so the incoming bytes are read as a stream, and what is read never depends
// on where the packets were cut:
//   - a command runs up to its ":<" (a partial one waits for more bytes);
//   - its payload runs up to the next "@@", the prefix of every command the
//     server sends, or continues with the next bytes that arrive; in a run of
//     more '@' the command begins at the last two, the others end the payload;
//   - a command longer than kMaxCommandBytes before its ":<" is dropped, and
//     reading starts again at the next command; a payload is kept up to
//     kMaxPayloadBytes and the rest is skipped.
// So whatever the server sends, the stream holds at most kMaxCommandBytes
// plus the bytes of one read, and it reads in time linear in the bytes.
//
// Text encoding on the wire: Latin-1, one byte per character both ways.
// Every byte the server sends maps to one character and back, so an unknown
// command (even one that is not valid UTF-8) is echoed back byte for byte,
// and a character can never be split between two packets. Everything the
// tutor sends of its own is ASCII (the Base64 player file, the host name,
// the product name), which is the same in Latin-1 and UTF-8.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace tq::monitor {

inline constexpr qsizetype kMaxCommandBytes = 4096;
inline constexpr qsizetype kMaxPayloadBytes = 64 * 1024;

inline const QByteArray kCloseNotice = QByteArrayLiteral("@@CLOSE_SOCKET:>");
inline const QString kProductName = QStringLiteral("Rerevidir 2.1");

QByteArray ToWire(const QString& text);
QString FromWire(const QByteArray& bytes);

// What the tutor does on a command; names compare exactly, letter case included.
enum class CommandKind { CloseSocket, CloseServer, GetData, ComputerName, ProductName, Unknown };
CommandKind KindOf(const QByteArray& command);

// Where the payloads of the replies come from.
struct ReplySources {
    std::function<QString()> storedPlayerFile;
    std::function<QString()> computerName;
};

// The bytes sent back for a command, or nullopt when it gets no reply
// ("@@CLOSE_SOCKET", "@@CLOSE_SERVER"). Any other unknown command, the empty
// one included, gets itself, ":>" and "NOT FOUND".
std::optional<QByteArray> ReplyTo(const QByteArray& command, const ReplySources& sources);

// Cuts the bytes the server sends into commands and their payloads.
class CommandStream {
public:
    // Adds bytes as they arrived from the socket.
    void Feed(const QByteArray& bytes);
    // Takes the next complete command off the stream; nullopt when no command
    // is complete yet (all bytes fed so far are then consumed or held as a
    // partial command).
    std::optional<QByteArray> Next();
    // The payload received so far of the command Next returned last.
    const QByteArray& Payload() const { return payload_; }
    // True when bytes were added to Payload() since the last call (or since
    // its command was returned); resets the mark.
    bool TakePayloadGrowth();
    // Bytes held: unread input and a partial command.
    qsizetype Held() const { return buf_.size() - pos_; }
    // Forgets everything, for a new connection.
    void Reset();

private:
    enum class Mode { Command, Payload, Resync };
    // Where the next command starts at or after `from`; -1 when that cannot
    // be told yet, with `hold` the first byte that may still belong to it.
    qsizetype FindCommandStart(qsizetype from, qsizetype& hold) const;
    // Consumes buf_ up to `end` as payload (kept up to the limit) or as skipped bytes.
    void TakePayloadUpTo(qsizetype end);

    QByteArray buf_;
    qsizetype pos_ = 0;   // first byte not yet consumed (the start of a partial command)
    qsizetype scan_ = 0;  // where the search for ":<" goes on in a partial command
    Mode mode_ = Mode::Command;
    QByteArray payload_;
    bool payloadGrew_ = false;
};

}  // namespace tq::monitor
