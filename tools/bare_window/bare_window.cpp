// The floor for the tutor's start-up: a Qt main window with a menu bar and
// nothing else, built with the tutor's compiler flags, for
// tools/time-startup.py --against-bare to time beside the tutor.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    QObject::connect(file->addAction(QStringLiteral("E&xit")), &QAction::triggered, &window, &QWidget::close);
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    window.resize(969, 497);
    window.show();
    return QApplication::exec();
}
