// The player file at its largest: reading 100 players with progress in every
// lesson and building the lesson list, the player dialog over tens of
// thousands of players, and the password check of a sign-in.
#include <benchmark/benchmark.h>

#include "common/state.h"
#include "players/frm_player.h"
#include "players/passwords.h"
#include "players/player_file.h"
#include "shell/frm_tonquill.h"
#include "shell/lesson_list.h"
#include "shell/startup.h"
#include "theory/data_files.h"

namespace {

QString LargePlayerFile(const QString& hash) {
    QString t;
    for (int p = 0; p < 100; ++p) {
        t += QStringLiteral("begin\r\nname=Player %1\r\npassword=%2\r\n").arg(p).arg(hash);
        for (int lesson = 1; lesson <= 98; ++lesson)
            t += QStringLiteral("lesson%1=L%2S%3M%4Q%5%6\r\n")
                     .arg(lesson)
                     .arg(2 + lesson % 5)
                     .arg(60 + lesson % 40)
                     .arg(lesson % 4)
                     .arg(lesson * 3)
                     .arg(lesson >= 2 && lesson <= 4 ? "T" : "");
        t += QStringLiteral("upper=90\r\nlower=80\r\npractice=false\r\ninterval=2\r\nend\r\n");
    }
    return t;
}

void BM_ReadPlayerFileAndBuildList(benchmark::State& state) {
    tq::WriteEncodedFile(tq::PlayerFilePath(), LargePlayerFile(tq::HashPassword("secret")));
    tq::frmTonquill frm;
    tq::InitializeMainWindow(frm);
    tq::g.sPlayerName = QStringLiteral("Player 99");  // the last block
    for (auto _ : state) tq::SetupLessonList(frm);
    if (frm.lvwLesson->get()->topLevelItemCount() != 98 || tq::g.nIntervalTerm != 2)
        state.SkipWithError("the list was not built from the file");
}
BENCHMARK(BM_ReadPlayerFileAndBuildList)->Unit(benchmark::kMillisecond);

// n players with a password and the settings of a new block, in no order
// (a list sorted as they are read in would hide a slow sorted insert).
QString ManyPlayers(int n, const QString& hash) {
    QString t;
    for (int i = 0; i < n; ++i) {
        const qint64 shuffled = (static_cast<qint64>(i) * 7919) % n;
        t += QStringLiteral("begin\r\nname=Player %1\r\npassword=%2\r\nupper=89\r\nlower=79\r\nend\r\n")
                 .arg(shuffled)
                 .arg(hash);
    }
    return t;
}

// Opening the player dialog: the file read and every name listed.
void BM_PlayerDialogListsPlayers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    tq::WriteEncodedFile(tq::PlayerFilePath(), ManyPlayers(n, tq::HashPassword("secret")));
    for (auto _ : state) {
        tq::frmPlayer dlg(nullptr);
        if (!dlg.Load() || dlg.lbxNames->count() != n) state.SkipWithError("the names were not listed");
    }
}
BENCHMARK(BM_PlayerDialogListsPlayers)->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The player file written back from the dialog, as OK and Delete write it.
void BM_PlayerDialogWritesTheFile(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    tq::WriteEncodedFile(tq::PlayerFilePath(), ManyPlayers(n, tq::HashPassword("secret")));
    tq::frmPlayer dlg(nullptr);
    if (!dlg.Load()) state.SkipWithError("the file was not read");
    for (auto _ : state) {
        if (!dlg.RebuildPlayerFile(tq::kNothingChanged)) state.SkipWithError("the file was not written");
    }
    QString text;
    if (!tq::ReadEncodedFile(tq::PlayerFilePath(), text) || tq::PlayerBlocks(text).size() != static_cast<size_t>(n))
        state.SkipWithError("the players were not written back");
}
BENCHMARK(BM_PlayerDialogWritesTheFile)->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SignInPasswordCheck(benchmark::State& state) {
    const QString hash = tq::HashPassword("Secret");
    for (auto _ : state) {
        if (!tq::VerifyPassword("SECRET", hash)) state.SkipWithError("password not accepted");
    }
}
BENCHMARK(BM_SignInPasswordCheck)->Unit(benchmark::kMillisecond);

// A hash of the right shape whose cost is not the program's own (4 GiB and
// 4000 passes, as a crafted file may hold): refused before anything runs.
void BM_RefusedHashCheck(benchmark::State& state) {
    QString hash = tq::HashPassword("Secret");
    hash.replace("m=65536,t=2,", "m=4194304,t=4000,");
    for (auto _ : state) {
        if (tq::VerifyPassword("SECRET", hash)) state.SkipWithError("a foreign hash was accepted");
    }
}
BENCHMARK(BM_RefusedHashCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
