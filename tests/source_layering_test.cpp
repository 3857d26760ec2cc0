// The folders of src/ stand in layers: a folder includes headers of the
// folders below it only, so that the services, the canvas and the palettes
// can be read, built and tested without the main window and the lessons.
// The test reads every #include line of src/ against the list below; a new
// include that runs against it, or a new folder the list does not place,
// fails here.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

#include "support/golden.h"

namespace source_layering_test {

// Each folder with the folders it may include besides itself. A folder's
// subfolders (report/sql, monitor/tcp, lessons/<family>) count as the folder.
const std::map<QString, QStringList>& MayInclude() {
    static const QStringList kBase = {"platform", "common", "theory"};
    static const std::map<QString, QStringList> table = {
        {"platform", {}},
        {"common", {"platform"}},
        {"theory", {"platform", "common"}},
        {"symbols", kBase},
        {"monitor", kBase},
        // The player dialog offers the report, and the report reads the
        // player file: the two are one layer.
        {"players", kBase + QStringList{"report"}},
        {"report", kBase + QStringList{"players"}},
        // The lesson frame: the arrays the canvas, the palettes and the
        // layout work on, and what they ask of the window, which answers
        // from above them.
        {"lesson_frame", kBase + QStringList{"symbols"}},
        {"canvas", kBase + QStringList{"symbols", "lesson_frame", "palettes"}},
        {"palettes", kBase + QStringList{"symbols", "lesson_frame", "canvas", "layout"}},
        {"layout", kBase + QStringList{"symbols", "lesson_frame", "palettes"}},
        // The lesson table: its rows are made of the canvas, palette and
        // layout rules; the shell and the lessons read and fill it.
        {"lesson_table", kBase + QStringList{"lesson_frame", "canvas", "palettes", "layout"}},
        {"shell", kBase + QStringList{"symbols", "monitor", "players", "report", "lesson_frame", "canvas", "palettes",
                                      "layout", "lesson_table"}},
        {"lessons", kBase + QStringList{"symbols", "players", "lesson_frame", "canvas", "palettes", "layout",
                                        "lesson_table", "shell"}},
        {"app", kBase + QStringList{"symbols", "lesson_table", "shell", "lessons"}},
    };
    return table;
}

struct Include {
    QString file;  // under src/
    int line = 0;
    QString from;  // the including file's folder
    QString to;    // the included header's folder
};

QString TopFolder(const QString& path) { return path.section(u'/', 0, 0); }

std::vector<Include> ProjectIncludes() {
    const QString root = tqtest::SourceFile(QStringLiteral("src"));
    static const QRegularExpression kInclude(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"));
    std::vector<Include> found;
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size() + 1);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative.toStdString();
        int number = 0;
        while (!f.atEnd()) {
            ++number;
            const QRegularExpressionMatch m = kInclude.match(QString::fromUtf8(f.readLine()));
            // Only headers of a project folder: "moc_...", a file beside the
            // includer and the build's generated files have no folder.
            if (!m.hasMatch() || !m.captured(1).contains(u'/')) continue;
            found.push_back({relative, number, TopFolder(relative), TopFolder(m.captured(1))});
        }
    }
    return found;
}

TEST(SourceLayering, EveryIncludeOfSrcKeepsToTheFoldersItsFolderMayInclude) {
    const std::vector<Include> includes = ProjectIncludes();
    // The walk found the tree: an empty walk would pass anything.
    ASSERT_GT(includes.size(), 1000u);
    std::map<QString, int> seen;
    for (const Include& inc : includes) {
        ++seen[inc.from];
        const auto row = MayInclude().find(inc.from);
        ASSERT_NE(row, MayInclude().end()) << "src/" << inc.from.toStdString() << " is not in the layering list";
        EXPECT_TRUE(inc.to == inc.from || row->second.contains(inc.to))
            << "src/" << inc.file.toStdString() << ":" << inc.line << " includes a header of src/"
            << inc.to.toStdString() << ", which src/" << inc.from.toStdString() << " may not include";
    }
    // Every folder of the list is still there, so that the list says what it checks.
    for (const auto& [folder, _] : MayInclude()) EXPECT_GT(seen[folder], 0) << folder.toStdString();
}

}  // namespace source_layering_test
