#include "platform/settings.h"

#include <QStringDecoder>

#include "platform/codec.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

namespace tq {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

QByteArrayView Trimmed(QByteArrayView s) {
    while (!s.isEmpty() && IsBlank(s.front())) s = s.sliced(1);
    while (!s.isEmpty() && IsBlank(s.back())) s = s.chopped(1);
    return s;
}

// The value's text exactly: a byte order mark at its start is a character of
// the value, not dropped (a value of nothing else would otherwise read as an
// empty password).
std::optional<QString> DecodedValue(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError() || text.isEmpty()) return std::nullopt;
    return text;
}

Setting ReadSetting(QStringView name) {
    QByteArray bytes;
    switch (ReadRegularFile(SettingsFile(), bytes, kMaxSmallFileBytes)) {
    case FileRead::Missing:
        return Setting{};
    case FileRead::Unreadable:
    case FileRead::TooLarge:
        // Nothing can be told about the file's settings: none of them is
        // usable, and none falls back to a default that the file may have
        // meant to take away.
        return Setting{true, std::nullopt};
    case FileRead::Read:
        break;
    }
    return FindSetting(bytes, name);
}

}  // namespace

Setting FindSetting(const QByteArray& file, QStringView name) {
    const QByteArray key = name.toLatin1();
    QByteArrayView rest(file);
    if (rest.startsWith("\xEF\xBB\xBF")) rest = rest.sliced(3);  // a byte order mark some editors write
    Setting found;
    while (!rest.isEmpty()) {
        qsizetype end = 0;
        while (end < rest.size() && rest[end] != '\n' && rest[end] != '\r') ++end;
        const QByteArrayView line = rest.first(end);
        rest = rest.sliced(end < rest.size() ? end + 1 : end);
        const qsizetype equals = line.indexOf('=');
        if (equals < 0 || Trimmed(line.first(equals)).compare(key, Qt::CaseInsensitive) != 0) continue;
        found = Setting{true, DecodedValue(line.sliced(equals + 1))};
    }
    return found;
}

QString SettingsFile() { return DataFile(QStringLiteral("Tonquill.ini")); }

QString SettingKey() { return ReadSetting(u"key").value.value_or(codec::DefaultKey()); }

std::optional<QString> SettingMaster() {
    const Setting master = ReadSetting(u"master");
    if (!master.present) return DefaultMasterPassword();
    return master.value;
}

QString SettingSysInfo() { return ReadSetting(u"sysinfo").value.value_or(QString()); }

QString DefaultMasterPassword() { return QStringLiteral("proctor"); }

}  // namespace tq
