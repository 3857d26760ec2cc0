#include "monitor/tcp_transport.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>

namespace tq {

TcpTransportFactory OpenTcpModule(const QString& file) {
    void* handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    auto factory = reinterpret_cast<TcpTransportFactory>(dlsym(handle, kTcpTransportFactory));
    if (!factory) dlclose(handle);
    // A module that made a transport stays loaded for the life of the
    // process: the transports' code and vtables live in it.
    return factory;
}

std::unique_ptr<TcpTransport> NewTcpTransport(qint64 readBufferBytes) {
    static const TcpTransportFactory factory =
        OpenTcpModule(QCoreApplication::applicationDirPath() + QStringLiteral("/" TONQUILL_TCP_MODULE));
    if (!factory) return nullptr;
    return std::unique_ptr<TcpTransport>(factory(readBufferBytes));
}

}  // namespace tq
