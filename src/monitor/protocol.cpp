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
    // Consumed bytes are dropped once they outnumber the held ones, so each
    // byte is moved a bounded number of times however small the reads are.
    if (pos_ > 0 && pos_ >= buf_.size() - pos_) {
        buf_.remove(0, pos_);
        scan_ -= pos_;
        pos_ = 0;
    }
    buf_.append(bytes);
}

qsizetype CommandStream::FindCommandStart(qsizetype from, qsizetype& hold) const {
    const qsizetype n = buf_.size();
    for (qsizetype q = buf_.indexOf(kCommandPrefix, from); q >= 0 && q + 2 < n; ++q) {
        // In a run of '@' the command starts at its last two.
        if (buf_[q + 2] != '@') return q;
    }
    // None yet: only a last "@" or "@@" may still begin one.
    hold = n;
    for (int i = 0; i < 2 && hold > from && buf_[hold - 1] == '@'; ++i) --hold;
    return -1;
}

std::optional<QByteArray> CommandStream::Next() {
    for (;;) {
        switch (mode_) {
        case Mode::Command: {
            const qsizetype end = buf_.indexOf(kCommandEnd, scan_);
            if (end >= 0 && end - pos_ <= kMaxCommandBytes) {
                QByteArray command = buf_.mid(pos_, end - pos_);
                pos_ = scan_ = end + kCommandEnd.size();
                mode_ = Mode::Payload;
                payload_.clear();
                payloadGrew_ = false;
                return command;
            }
            // Without its ":<" the command is as long as the bytes held, less
            // a last ':' that may be the start of its ":<".
            const qsizetype known = end >= 0 ? end : buf_.size() - (buf_.endsWith(':') ? 1 : 0);
            if (end < 0 && known - pos_ <= kMaxCommandBytes) {
                scan_ = std::max(pos_, buf_.size() - 1);
                return std::nullopt;
            }
            // Too long: the command is dropped and reading starts again at the
            // next command. A start more than the limit before `known` would
            // run to the same ":<" (or past the bytes held) and be dropped in
            // turn, so the search skips straight past them: linear however
            // long the flood.
            pos_ = std::max(pos_ + 1, known - kMaxCommandBytes);
            mode_ = Mode::Resync;
            break;
        }
        case Mode::Payload:
        case Mode::Resync: {
            qsizetype hold = 0;
            const qsizetype start = FindCommandStart(pos_, hold);
            TakePayloadUpTo(start >= 0 ? start : hold);
            scan_ = pos_;
            if (start < 0) return std::nullopt;
            mode_ = Mode::Command;
            break;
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
