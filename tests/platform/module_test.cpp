// Where the program looks for a module: its own folder first (the build
// folder, or a program copied together with its modules), then the private
// library folder of an installed program.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

#include "platform/module.h"

namespace module_test {

using namespace tq;

TEST(FindModule, LooksBesideTheProgramThenInTheInstalledFolder) {
    struct Case {
        const char* what;
        bool beside;
        bool installed;
        bool expectInstalled;
    };
    const Case cases[] = {
        {"only beside the program", true, false, false},
        {"in both places", true, true, false},
        {"only in the installed folder", false, true, true},
        // The loader's reason then names the program's own folder.
        {"nowhere", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir prefix;
        ASSERT_TRUE(prefix.isValid());
        const QString bin = prefix.filePath(QStringLiteral("bin"));
        const QString installedFolder = QDir::cleanPath(bin + QLatin1Char('/') + QLatin1String(kInstalledModuleFolder));
        ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(installedFolder));
        const QString beside = bin + QStringLiteral("/m.so");
        const QString installed = installedFolder + QStringLiteral("/m.so");
        for (const auto& [wanted, file] : {std::pair{c.beside, beside}, std::pair{c.installed, installed}}) {
            if (wanted) {
                ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly)) << file.toStdString();
            }
        }
        EXPECT_EQ(FindModule(bin, QStringLiteral("m.so")), c.expectInstalled ? installed : beside);
    }
}

}  // namespace module_test
