/*
 * Keeps the data and home folders in two process-wide strings, where empty means the default is
 * looked up on request.
 */
#include "platform/paths.h"

#include <QDir>
#include <QStandardPaths>

namespace tq {
namespace {
QString gData;
QString gHome;
}  // namespace

QString DataFolder() {
    if (gData.isEmpty()) {
        gData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (gData.isEmpty()) gData = QDir::home().filePath(".tonquill");
    }
    // Repeated on each call, since SetDataFolder only stores the name and creates nothing.
    QDir().mkpath(gData);
    return gData;
}

void SetDataFolder(const QString& folder) { gData = folder; }

QString DataFile(const QString& name) { return QDir(DataFolder()).filePath(name); }

QString HomeFolder() { return gHome.isEmpty() ? QDir::homePath() : gHome; }

void SetHomeFolder(const QString& folder) { gHome = folder; }

}  // namespace tq
