// The tutor's entry point: no arguments; everything it needs is built in or
// lives in its data folder.
#include <QApplication>

#include "platform/random.h"
#include "shell/frm_tonquill.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tonquill");
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(TONQUILL_VERSION_MAJOR)
                                            .arg(TONQUILL_VERSION_MINOR)
                                            .arg(TONQUILL_VERSION_PATCH));
    tq::Randomize();
    tq::frmTonquill window;
    window.show();
    return QApplication::exec();
}
