#include "platform/module.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>

namespace tq {

QString ModuleBesideProgram(const QString& fileName) {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName;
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
