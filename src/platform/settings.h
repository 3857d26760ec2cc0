#pragma once
// The settings file of the data folder ("Tonquill.ini"): values an
// administrator may change without rebuilding the program.
//   key      the key string of the data-file codec
//   master   the master password that may delete or import any player
//   sysinfo  the system-information program the About box starts
#include <QString>

namespace tq {

QString SettingsFile();
QString SettingKey();
QString SettingMaster();
QString SettingSysInfo();

// The defaults used when the file or the value is missing.
QString DefaultMasterPassword();

}  // namespace tq
