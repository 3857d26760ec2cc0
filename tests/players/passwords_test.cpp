#include <gtest/gtest.h>

#include "players/passwords.h"

namespace passwords_test {

using namespace tq;

TEST(Passwords, OnlyAHashOfTheProgramsOwnKindAndCostIsChecked) {
    const QString own = HashPassword("Secret");
    ASSERT_TRUE(IsPasswordHash(own));
    EXPECT_TRUE(VerifyPassword("SECRET", own));
    EXPECT_FALSE(VerifyPassword("secret2", own));

    // Each would verify "secret" if it were checked; the costly ones would
    // take minutes or gigabytes. All are refused unchecked and are no clear text.
    const qsizetype salt = own.indexOf('$', own.indexOf("p=1$")) + 1;
    const QString params = own.left(salt);
    const QString rest = own.mid(salt);
    auto with = [&](const char* from, const char* to) { return QString(params).replace(from, to) + rest; };
    const QString refused[] = {
        with("m=65536,", "m=4194304,"),
        with("t=2,", "t=4000,"),
        with("p=1$", "p=64$"),
        with("m=65536,t=2", "m=32768,t=1"),
        with("$argon2id$", "$argon2i$"),
        with("v=19", "v=16"),
        own + "=",
        own + "\r",
        own.left(own.size() - 1),
        own.left(salt) + "!" + own.mid(salt + 1),
        "$argon2id$",
    };
    for (const QString& stored : refused) {
        SCOPED_TRACE(stored.toStdString());
        EXPECT_FALSE(IsPasswordHash(stored));
        EXPECT_FALSE(IsClearTextPassword(stored));
        EXPECT_FALSE(VerifyPassword("secret", stored));
    }

    // A password left in the clear is compared without regard to case.
    EXPECT_TRUE(IsClearTextPassword("Open Sesame"));
    EXPECT_TRUE(VerifyPassword("OPEN sesame", "Open Sesame"));
    EXPECT_FALSE(VerifyPassword("open", "Open Sesame"));
    EXPECT_FALSE(IsClearTextPassword(""));
    EXPECT_TRUE(VerifyPassword("", ""));
    EXPECT_FALSE(VerifyPassword("x", ""));
}

}  // namespace passwords_test
