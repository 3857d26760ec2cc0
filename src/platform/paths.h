#pragma once
// Where the program keeps the files it writes. "The program folder" of the
// lessons is the data folder; the backup of the player file goes to the
// user's home folder. Tests point both at fresh temporary folders.
#include <QString>

namespace tq {

QString DataFolder();
void SetDataFolder(const QString& folder);
// The full path of a file in the data folder.
QString DataFile(const QString& name);

// The files the tutor keeps in the data folder: the player file, the monitor
// link's and the report's settings, the student database and the settings
// file. Only the tutor writes them.
inline constexpr const char* kDataFileNames[] = {"Tonquill.txt", "Client.cfg", "ReportOpt.cfg", "student.db",
                                                  "Tonquill.ini"};

QString HomeFolder();
void SetHomeFolder(const QString& folder);

}  // namespace tq
