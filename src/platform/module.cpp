#include "platform/module.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tq {

const char kInstalledModuleFolder[] = TONQUILL_INSTALLED_MODULE_FOLDER;

QString FindModule(const QString& fileName) { return FindModule(QCoreApplication::applicationDirPath(), fileName); }

QString FindModule(const QString& programFolder, const QString& fileName) {
    const QString beside = programFolder + QLatin1Char('/') + fileName;
    if (QFileInfo::exists(beside)) return beside;
    const QString installed = QDir::cleanPath(programFolder + QLatin1Char('/') +
                                              QLatin1String(kInstalledModuleFolder) + QLatin1Char('/') + fileName);
    return QFileInfo::exists(installed) ? installed : beside;
}

void* OpenModuleSymbol(const QString& file, const char* symbol, QString* error) {
    auto failed = [error] {
        const char* reason = dlerror();
        if (error) *error = QString::fromLocal8Bit(reason ? reason : "unknown error");
        return nullptr;
    };
    void* handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return failed();
    void* found = dlsym(handle, symbol);
    if (found) return found;
    failed();
    dlclose(handle);
    return nullptr;
}

}  // namespace tq
