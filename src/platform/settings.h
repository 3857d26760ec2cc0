#pragma once
// The settings file of the data folder ("Tonquill.ini"): values an
// administrator may change without rebuilding the program.
//   key      the key string of the data-file codec
//   master   the master password that may delete or import any player
//   sysinfo  the system-information program the About box starts
//
// The file is plain "key=value" lines. The value is the whole text after the
// first "=" (commas, semicolons and backslashes are part of it), a key
// matches without regard to case, and "[section]" lines, blank lines and
// anything else without a known key are ignored. Where a key stands on more
// than one line the last one counts.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

namespace tq {

// One setting as the file has it.
struct Setting {
    bool present = false;          // a line names it (or the file exists but cannot be read)
    std::optional<QString> value;  // its value; none when empty or not UTF-8 text
};

// The setting `name` in the bytes of a settings file.
Setting FindSetting(const QByteArray& file, QStringView name);

QString SettingsFile();
// The codec's key string; the default when no usable value is set.
QString SettingKey();
// The master password. The default when the file does not set it; none at
// all when the setting is there but empty or unreadable, or the file cannot
// be read: then no text is the master password.
std::optional<QString> SettingMaster();
// The system-information program; empty when none is set.
QString SettingSysInfo();

// The default used when the file or the master setting is missing.
QString DefaultMasterPassword();

}  // namespace tq
