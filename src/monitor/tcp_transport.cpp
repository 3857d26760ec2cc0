/*
 * Looks up the transport module's factory by name at run time and wraps what it makes in an owning
 * pointer.
 */
#include "monitor/tcp_transport.h"

#include "platform/module.h"

namespace tq {

TcpTransportFactory OpenTcpModule(const QString& file) {
    return reinterpret_cast<TcpTransportFactory>(OpenModuleSymbol(file, kTcpTransportFactory));
}

std::unique_ptr<TcpTransport> NewTcpTransport(qint64 readBufferBytes) {
    // A null result is kept too, so a failed load is not retried.
    static const TcpTransportFactory factory =
        OpenTcpModule(FindModule(QStringLiteral(TONQUILL_TCP_MODULE)));
    if (!factory) return nullptr;
    return std::unique_ptr<TcpTransport>(factory(readBufferBytes));
}

}  // namespace tq
