#include "monitor/protocol.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tq::monitor {
namespace {

const QByteArray kCommandEnd = QByteArrayLiteral(":<");
const QByteArray kReplyMark = QByteArrayLiteral(":>");
const QByteArray kCommandPrefix = QByteArrayLiteral("@@");

const std::array<std::pair<const char*, CommandKind>, 5> kCommands{{
    {"@@CLOSE_SOCKET", CommandKind::CloseSocket},
    {"@@CLOSE_SERVER", CommandKind::CloseServer},
    {"@@GET_DATA", CommandKind::GetData},
    {"@@COMPUTERNAME", CommandKind::ComputerName},
    {"@@PRODUCTNAME", CommandKind::ProductName},
}};

}  // namespace

QByteArray ToWire(const QString& text) { return text.toLatin1(); }
QString FromWire(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

CommandKind KindOf(const QByteArray& command) {
    for (const auto& [name, kind] : kCommands)
        if (command == name) return kind;
    return CommandKind::Unknown;
}

std::optional<QByteArray> ReplyTo(const QByteArray& command, const ReplySources& sources) {
    QByteArray payload;
    switch (KindOf(command)) {
    case CommandKind::CloseSocket:
    case CommandKind::CloseServer: return std::nullopt;
    case CommandKind::GetData: payload = sources.storedPlayerFile ? ToWire(sources.storedPlayerFile()) : QByteArray(); break;
    case CommandKind::ComputerName: payload = sources.computerName ? ToWire(sources.computerName()) : QByteArray(); break;
    case CommandKind::ProductName: payload = ToWire(kProductName); break;
    case CommandKind::Unknown: payload = QByteArrayLiteral("NOT FOUND"); break;
    }
    return command + kReplyMark + payload;
}

void CommandStream::Feed(const QByteArray& bytes) {
    if (pos_ > 0) {
        buf_.remove(0, pos_);
        scan_ -= pos_;
        pos_ = 0;
    }
    buf_.append(bytes);
}

std::optional<QByteArray> CommandStream::Next() {
    for (;;) {
        switch (mode_) {
        case Mode::Command: {
            const qsizetype end = buf_.indexOf(kCommandEnd, scan_);
            if ((end >= 0 ? end : buf_.size()) - pos_ <= kMaxCommandBytes) {
                if (end < 0) {
                    // The last byte may be the ':' of a ":<" still on its way.
                    scan_ = std::max(pos_, buf_.size() - 1);
                    return std::nullopt;
                }
                QByteArray command = buf_.mid(pos_, end - pos_);
                pos_ = scan_ = end + kCommandEnd.size();
                mode_ = Mode::Payload;
                payload_.clear();
                payloadGrew_ = false;
                return command;
            }
            // Too long to be a command: drop it and start again at the next
            // command prefix after its first byte.
            const qsizetype next = buf_.indexOf(kCommandPrefix, pos_ + 1);
            if (next >= 0) {
                pos_ = next;
                // Without a ":<" nothing before the last byte needs searching again.
                scan_ = end >= 0 ? next : std::max(next, buf_.size() - 1);
            } else {
                pos_ = scan_ = buf_.endsWith('@') ? buf_.size() - 1 : buf_.size();
                mode_ = Mode::Resync;
            }
            break;
        }
        case Mode::Payload:
        case Mode::Resync: {
            const qsizetype next = buf_.indexOf(kCommandPrefix, pos_);
            if (next >= 0) {
                TakePayloadUpTo(next);
                scan_ = pos_;
                mode_ = Mode::Command;
                break;
            }
            // A last '@' may be the first half of the next command's prefix.
            TakePayloadUpTo(buf_.endsWith('@') ? buf_.size() - 1 : buf_.size());
            scan_ = pos_;
            return std::nullopt;
        }
        }
    }
}

void CommandStream::TakePayloadUpTo(qsizetype end) {
    if (end <= pos_) return;
    if (mode_ == Mode::Payload) {
        const qsizetype take = std::min(end - pos_, kMaxPayloadBytes - payload_.size());
        if (take > 0) {
            payload_.append(buf_.constData() + pos_, take);
            payloadGrew_ = true;
        }
    }
    pos_ = end;
}

bool CommandStream::TakePayloadGrowth() { return std::exchange(payloadGrew_, false); }

void CommandStream::Reset() { *this = CommandStream(); }

}  // namespace tq::monitor
