// The install: what `cmake --install` puts under a prefix, checked as a
// desktop would read it; the installed program finding its modules in the
// installed library folder; and `make uninstall` taking it all away again.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/modal.h"
#include "platform/module.h"
#include "report/student_store.h"
#include "shell/app_icon.h"
#include "support/golden.h"

namespace install_test {

using namespace tq;

// The test program lives in the build folder it tests.
QString BuildFolder() { return QCoreApplication::applicationDirPath(); }

struct ToolRun {
    int exitCode = -1;
    QString output;
};

// Runs a command to its end (a minute at most) with stdout and stderr together.
ToolRun RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {-1, program + QStringLiteral(" did not finish: ") + p.errorString()};
    }
    const QString output = QString::fromLocal8Bit(p.readAll());
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, output};
}

// The environment of the tools: this one, without what a make that runs the
// tests hands its own children (a child make would look for its job slots).
QProcessEnvironment ToolEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"MAKEFLAGS", "MFLAGS", "MAKELEVEL", "DESTDIR"}) env.remove(QString::fromLatin1(name));
    return env;
}

// The files under `root`, as paths relative to it, sorted.
QStringList FilesUnder(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The folders under `root`, as paths relative to it, sorted.
QStringList FoldersUnder(const QString& root) {
    QStringList folders;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) folders << QDir(root).relativeFilePath(it.next());
    folders.sort();
    return folders;
}

// The files a process maps whose name is `fileName`, by their paths.
QStringList MappedFiles(const QString& maps, const QString& fileName) {
    QStringList paths;
    QFile f(maps);
    if (!f.open(QIODevice::ReadOnly)) return paths;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0) continue;
        const QString path = QString::fromLocal8Bit(line.mid(slash));
        if (QFileInfo(path).fileName() == fileName && !paths.contains(path)) paths << path;
    }
    return paths;
}

// The value of `key` in a desktop entry or "" without one.
QString EntryValue(const QString& entry, const QString& key) {
    for (const QString& line : entry.split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char('='))) return line.mid(key.size() + 1);
    return {};
}

QString ReadText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Installing writes the build folder's install manifest and its records of
// the DESTDIR and the folders made; those a real install left there are put
// back, so that its `make uninstall` still works.
class KeptManifest {
public:
    KeptManifest() {
        for (const char* name : {"install_manifest.txt", "install_destdir.txt", "install_folders.txt"}) {
            Kept k{BuildFolder() + QLatin1Char('/') + QLatin1String(name), false, {}};
            QFile f(k.path);
            k.existed = f.open(QIODevice::ReadOnly);
            if (k.existed) k.bytes = f.readAll();
            kept_.push_back(k);
        }
    }
    ~KeptManifest() {
        for (const Kept& k : kept_) {
            if (!k.existed) {
                QFile::remove(k.path);
                continue;
            }
            QFile f(k.path);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(k.bytes);
        }
    }
    KeptManifest(const KeptManifest&) = delete;
    KeptManifest& operator=(const KeptManifest&) = delete;

private:
    struct Kept {
        QString path;
        bool existed;
        QByteArray bytes;
    };
    std::vector<Kept> kept_;
};

TEST(Install, InstallsUnderAPrefixFindsItsModulesThereAndUninstallsWhole) {
    // A prefix no real install uses: an uninstall that wrongly left out the
    // staging folder would find nothing there to remove.
    const QString prefix = QStringLiteral("/opt/tonquill-test-%1").arg(QCoreApplication::applicationPid());
    QTemporaryDir stage;
    ASSERT_TRUE(stage.isValid());
    const QString root = stage.path() + prefix;
    const QString bin = root + QStringLiteral("/" TONQUILL_INSTALL_BINDIR);
    const QString share = root + QStringLiteral("/" TONQUILL_INSTALL_DATADIR);
    // The modules go where the installed program looks for them.
    const QString modules = QDir::cleanPath(bin + QLatin1Char('/') + QLatin1String(kInstalledModuleFolder));
    ASSERT_TRUE(modules.startsWith(root + QLatin1Char('/'))) << modules.toStdString();
    const QString icons = share + QStringLiteral("/icons/hicolor");
    const QString entry = share + QStringLiteral("/applications/tonquill.desktop");
    const QString metainfo = share + QStringLiteral("/metainfo/example.tonquill.Tonquill.metainfo.xml");

    // Folders that were there before the install stay after the uninstall.
    const QString top = prefix.mid(1);
    const QStringList before = {"opt", top, top + QStringLiteral("/" TONQUILL_INSTALL_BINDIR),
                                top + QStringLiteral("/" TONQUILL_INSTALL_DATADIR),
                                top + QStringLiteral("/" TONQUILL_INSTALL_DATADIR "/icons")};
    for (const QString& folder : before) ASSERT_TRUE(QDir(stage.path()).mkpath(folder));

    const KeptManifest keep;
    QProcessEnvironment env = ToolEnvironment();
    env.insert(QStringLiteral("DESTDIR"), stage.path());
    const ToolRun install = RunTool(QStringLiteral("cmake"), {"--install", BuildFolder(), "--prefix", prefix}, env);
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();

    QStringList expected = {bin + QStringLiteral("/tonquill"),
                            modules + QStringLiteral("/tonquill_tcp.so"),
                            modules + QStringLiteral("/tonquill_sql.so"),
                            entry,
                            metainfo,
                            icons + QStringLiteral("/scalable/apps/tonquill.svg"),
                            root + QStringLiteral("/" TONQUILL_INSTALL_MANDIR "/man1/tonquill.1")};
    for (int side : kAppIconSides) expected << icons + QStringLiteral("/%1x%1/apps/tonquill.png").arg(side);
    for (QString& file : expected) file = QDir(stage.path()).relativeFilePath(file);
    expected.sort();
    EXPECT_EQ(FilesUnder(stage.path()), expected);
    EXPECT_TRUE(QFileInfo(bin + QStringLiteral("/tonquill")).isExecutable());

    // The menu entry and the metadata pass the desktop's own checks, and
    // name the program, the icon and the entry as installed.
    const ToolRun entryCheck = RunTool(QStringLiteral("desktop-file-validate"), {entry}, env);
    EXPECT_EQ(entryCheck.exitCode, 0) << entryCheck.output.toStdString();
    EXPECT_TRUE(entryCheck.output.trimmed().isEmpty()) << entryCheck.output.toStdString();
    const ToolRun metainfoCheck = RunTool(QStringLiteral("appstreamcli"), {"validate", "--no-net", metainfo}, env);
    EXPECT_EQ(metainfoCheck.exitCode, 0) << metainfoCheck.output.toStdString();
    const QString entryText = ReadText(entry);
    EXPECT_EQ(EntryValue(entryText, QStringLiteral("Exec")), QStringLiteral("tonquill"));
    EXPECT_EQ(EntryValue(entryText, QStringLiteral("Icon")), QStringLiteral("tonquill"));
    EXPECT_TRUE(ReadText(metainfo).contains(QStringLiteral(
        "<launchable type=\"desktop-id\">tonquill.desktop</launchable>")));
    // The manual page names the program and its version as the window does.
    EXPECT_TRUE(ReadText(root + QStringLiteral("/" TONQUILL_INSTALL_MANDIR "/man1/tonquill.1"))
                    .startsWith(".TH TONQUILL 1 \"\" \"" + AppCaption() + "\""));

    // The pictures are the window's own icon.
    QFile svg(icons + QStringLiteral("/scalable/apps/tonquill.svg"));
    QFile source(tqtest::SourceFile(QStringLiteral("data/images/app.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
    EXPECT_EQ(svg.readAll(), source.readAll());
    const QIcon window = AppIcon();
    for (int side : kAppIconSides) {
        const QImage png(icons + QStringLiteral("/%1x%1/apps/tonquill.png").arg(side));
        const QImage drawn = window.pixmap(side, side).toImage();
        EXPECT_EQ(png.size(), QSize(side, side));
        EXPECT_TRUE(png.convertToFormat(QImage::Format_ARGB32) == drawn.convertToFormat(QImage::Format_ARGB32))
            << side << " pixels";
    }

    // The installed program, started with a fresh home, opens the monitor's
    // module from the installed folder once its window is up.
    QTemporaryDir home;
    QProcessEnvironment programEnv = ToolEnvironment();
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        programEnv.remove(QString::fromLatin1(name));
    programEnv.insert(QStringLiteral("HOME"), home.path());
    programEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(programEnv);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(bin + QStringLiteral("/tonquill"), {});
    ASSERT_TRUE(program.waitForStarted()) << program.errorString().toStdString();
    const auto stop = qScopeGuard([&program] {
        program.kill();
        program.waitForFinished();
    });
    const QString maps = QStringLiteral("/proc/%1/maps").arg(program.processId());
    QStringList socketModule;
    QElapsedTimer waited;
    waited.start();
    while (socketModule.isEmpty() && program.state() == QProcess::Running && waited.elapsed() < 60000) {
        QThread::msleep(50);
        socketModule = MappedFiles(maps, QStringLiteral("tonquill_tcp.so"));
    }
    EXPECT_EQ(socketModule, QStringList{modules + QStringLiteral("/tonquill_tcp.so")});
    EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1/exe").arg(program.processId())).symLinkTarget(),
              bin + QStringLiteral("/tonquill"));

    // The report's module, looked up as the installed program looks it up,
    // is the installed file, and a working one.
    const QString databaseModule = FindModule(bin, QStringLiteral("tonquill_sql.so"));
    EXPECT_EQ(databaseModule, modules + QStringLiteral("/tonquill_sql.so"));
    QString error;
    const StudentStoreFactory factory = OpenStudentStoreModule(databaseModule, &error);
    ASSERT_NE(factory, nullptr) << error.toStdString();
    const std::unique_ptr<StudentStore> store(
        factory(home.filePath(QStringLiteral("student.db")), kStudentDatabaseBudgetMs, &error));
    ASSERT_NE(store, nullptr) << error.toStdString();
    EXPECT_TRUE(store->Fill(QStringLiteral("Ann"), LessonProgressRows(), &error)) << error.toStdString();
    EXPECT_EQ(MappedFiles(QStringLiteral("/proc/self/maps"), QStringLiteral("tonquill_sql.so")).count(databaseModule), 1);

    // `make uninstall` with a DESTDIR other than the install's refuses and
    // removes nothing: the files it names would be another tree's.
    const QStringList installed = FilesUnder(stage.path());
    auto uninstall = [](const QStringList& destdir) {
        return RunTool(QStringLiteral("make"),
                       QStringList{"-s", "-C", tqtest::SourceFile(QString()), "uninstall", "BUILD=" + BuildFolder()} +
                           destdir,
                       ToolEnvironment());
    };
    for (const QString& other : {QString(), stage.path() + QStringLiteral("/elsewhere")}) {
        SCOPED_TRACE(other.toStdString());
        const ToolRun refused = uninstall({"DESTDIR=" + other});
        EXPECT_NE(refused.exitCode, 0);
        EXPECT_TRUE(refused.output.contains(QStringLiteral("nothing was removed"))) << refused.output.toStdString();
        EXPECT_EQ(FilesUnder(stage.path()), installed);
    }

    // Without a DESTDIR it uninstalls from the install's own: every file the
    // install wrote and every folder it made go, the folders that were there
    // before stay.
    const ToolRun removed = uninstall({});
    EXPECT_EQ(removed.exitCode, 0) << removed.output.toStdString();
    EXPECT_EQ(FilesUnder(stage.path()), QStringList());
    EXPECT_EQ(FoldersUnder(stage.path()), before);
}

}  // namespace install_test
