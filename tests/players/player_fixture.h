#pragma once
// The player tests' fixture (the window loaded, no player chosen yet), with
// helpers to write and read the player file and to answer the password
// dialog.
#include <QFile>
#include <QLocale>
#include <QString>
#include <gtest/gtest.h>

#include "common/state.h"
#include "players/frm_password.h"
#include "players/player_file.h"
#include "shell/frm_tonquill.h"
#include "shell/startup.h"
#include "support/lesson_fixture.h"
#include "theory/data_files.h"

namespace tqtest {

inline QString Lines(std::initializer_list<const char*> lines) {
    QString t;
    for (const char* l : lines) t += QString::fromUtf8(l) + tq::sCrLf;
    return t;
}

inline void WritePlayers(const QString& text) { ASSERT_TRUE(tq::WriteEncodedFile(tq::PlayerFilePath(), text)); }

inline QString ReadPlayers() {
    QString text;
    EXPECT_TRUE(tq::ReadEncodedFile(tq::PlayerFilePath(), text));
    return text;
}

inline QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The next password dialog gets `typed` (and `verify` in its second box),
// then OK; or Cancel when typed is nullopt.
inline void AnswerPassword(std::optional<QString> typed, std::optional<QString> verify = std::nullopt) {
    Fakes().modal.OnForm("frmPassword", [typed, verify](QWidget* w) {
        auto* p = static_cast<tq::frmPassword*>(w);
        if (!typed) {
            p->cmdCancel_Click();
            return;
        }
        p->txtPassword->setText(*typed);
        p->txtVerify->setText(verify.value_or(*typed));
        p->cmdOK_Click();
    });
}

// Numbers as a student of an English locale reads them ("1,048,576") for as
// long as it lives, whatever locale the tests run in.
class EnglishNumbers {
public:
    EnglishNumbers() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~EnglishNumbers() { QLocale::setDefault(before_); }
    EnglishNumbers(const EnglishNumbers&) = delete;
    EnglishNumbers& operator=(const EnglishNumbers&) = delete;

private:
    QLocale before_;
};

// The window as start-up leaves it, with no player chosen yet.
struct PlayerTest : LessonTest {
    PlayerTest() : LessonTest(Player::None) {}
};

}  // namespace tqtest
