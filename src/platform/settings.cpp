#include "platform/settings.h"

#include <QSettings>

#include "platform/codec.h"
#include "platform/paths.h"

namespace tq {
namespace {
QString Read(const QString& name, const QString& fallback) {
    QSettings s(SettingsFile(), QSettings::IniFormat);
    const QString v = s.value(name).toString();
    return v.isEmpty() ? fallback : v;
}
}  // namespace

QString SettingsFile() { return DataFile("Tonquill.ini"); }
QString SettingKey() { return Read("key", codec::DefaultKey()); }
QString SettingMaster() { return Read("master", DefaultMasterPassword()); }
QString SettingSysInfo() { return Read("sysinfo", QString()); }
QString DefaultMasterPassword() { return QStringLiteral("proctor"); }

}  // namespace tq
