#pragma once
// Writes the settings file of the test's data folder with the bytes given.
#include <QByteArray>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/settings.h"

namespace tqtest {

inline void WriteSettingsFile(const QByteArray& bytes) {
    QFile f(tq::SettingsFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

}  // namespace tqtest
