// A second tutor in a process of its own, for the tests of two tutors that
// write the player file at once. It changes the player file through the
// program's own code, and while it holds the file's lock it says so on its
// output, then holds the lock as long as a slow write of a large file would
// before it adds a player of its own.
//
//   tonquill_lock_holder DATA_FOLDER HOME_FOLDER HOLD_MS NAME
//
// Exits 0 once the player is written, 1 when the change failed, 2 on wrong
// arguments.
#include <QCoreApplication>
#include <QString>
#include <QThread>
#include <cstdio>

#include "platform/paths.h"
#include "players/player_file.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool ok = false;
    const unsigned long holdMs = args.size() == 5 ? args[3].toULong(&ok) : 0;
    if (!ok) {
        std::fputs("usage: tonquill_lock_holder DATA_FOLDER HOME_FOLDER HOLD_MS NAME\n", stderr);
        return 2;
    }
    tq::SetDataFolder(args[1]);
    tq::SetHomeFolder(args[2]);
    const QString block = "begin\r\nname=" + args[4] + "\r\nupper=89\r\nlower=79\r\nend\r\n";
    const tq::PlayerFileChange outcome = tq::ChangePlayerFile([&](QString& text) {
        std::puts("held");
        std::fflush(stdout);
        QThread::msleep(holdMs);
        text = tq::AppendBlock(text, block);
        return true;
    });
    return outcome == tq::PlayerFileChange::Written ? 0 : 1;
}
