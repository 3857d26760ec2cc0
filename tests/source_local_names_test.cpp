// The library compiles its sources in batches, several files to one
// translation unit, so a name a file keeps to itself in its anonymous
// namespace is seen by the files batched after it. Two files that give one
// name two meanings build only while the batches keep them apart: adding a
// file moves the batches and breaks the build (a constant defined twice) or,
// worse, quietly calls another file's overload. The test reads the names
// every source of src/ declares at the top of its anonymous namespaces and
// fails on a name that two files declare, so that batches may change freely.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "support/golden.h"

namespace source_local_names_test {

// Sources compiled on their own, never batched with another file.
const QStringList kUnbatched = {
    QStringLiteral("layout/notation_layout.cpp"),
};

// The text with comments, string and character literals blanked, so that
// braces and semicolons are the code's own.
QString CodeOnly(const QString& s) {
    QString out;
    out.reserve(s.size());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        if (s.mid(i, 2) == QLatin1String("//")) {
            const qsizetype j = s.indexOf(u'\n', i);
            i = j < 0 ? n : j;
        } else if (s.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype j = s.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? n : j + 2;
            out += u' ';
        } else if (c == u'R' && s.mid(i + 1, 1) == QLatin1String("\"") &&
                   (i == 0 || !(s[i - 1].isLetterOrNumber() || s[i - 1] == u'_'))) {
            // A raw string: R"delim( ... )delim".
            const qsizetype open = s.indexOf(u'(', i + 2);
            const QString end = u')' + s.mid(i + 2, open - i - 2) + u'"';
            const qsizetype j = open < 0 ? -1 : s.indexOf(end, open + 1);
            i = j < 0 ? n : j + end.size();
            out += QLatin1String("\"\"");
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && s[i - 1].isLetterOrNumber()))) {
            qsizetype j = i + 1;
            while (j < n && s[j] != c) j += s[j] == u'\\' ? 2 : 1;
            i = j + 1;
            out += QString(2, c);
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The text without template argument lists (`std::array<int, 3> k` reads as
// `std::array k`), so that their commas and parentheses do not count.
QString WithoutTemplateArguments(QString t) {
    static const QRegularExpression kInnermost(QStringLiteral("<[^<>]*>"));
    for (QString before; before != t;) {
        before = t;
        t.replace(kInnermost, QString());
    }
    return t;
}

// The names one declaration at namespace level introduces; `head` is its text
// up to its body or its end. An alias also gives what it stands for, since
// two files may alias one type under one name.
void DeclaredNames(QString head, std::vector<std::pair<QString, QString>>& names) {
    static const QRegularExpression kTemplate(QStringLiteral(R"(^template\s*<.*?>\s*)"),
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression kType(
        QStringLiteral(R"(^(?:enum\s+(?:class|struct)\s+|struct\s+|class\s+|union\s+|enum\s+|namespace\s+)(\w+))"));
    static const QRegularExpression kAlias(QStringLiteral(R"(^using\s+(\w+)\s*=\s*(.*)$)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression kFunctionName(QStringLiteral(R"((operator\s*\S+|\w+)\s*$)"));
    static const QRegularExpression kIdentifier(QStringLiteral(R"([A-Za-z_]\w*)"));
    head = head.trimmed().remove(kTemplate);
    if (head.isEmpty() || head.startsWith(QLatin1String("static_assert"))) return;
    if (const auto m = kType.match(head); m.hasMatch()) {
        names.push_back({m.captured(1), QString()});
        return;
    }
    if (const auto m = kAlias.match(head); m.hasMatch()) {
        names.push_back({m.captured(1), m.captured(2).simplified()});
        return;
    }
    if (head.startsWith(QLatin1String("using "))) return;
    const QString t = WithoutTemplateArguments(head);
    const qsizetype eq = t.indexOf(u'=');
    const qsizetype paren = t.indexOf(u'(');
    if (paren >= 0 && (eq < 0 || paren < eq)) {
        if (const auto m = kFunctionName.match(t.left(paren)); m.hasMatch()) names.push_back({m.captured(1), {}});
        return;
    }
    // Variables: each declarator of the list names one.
    int depth = 0;
    QString declarator;
    auto take = [&] {
        QString d = declarator.section(u'=', 0, 0).section(u'[', 0, 0).section(u'{', 0, 0);
        QString last;
        for (auto it = kIdentifier.globalMatch(d); it.hasNext();) last = it.next().captured();
        if (!last.isEmpty()) names.push_back({last, {}});
        declarator.clear();
    };
    for (const QChar ch : t) {
        if (ch == u'(' || ch == u'[' || ch == u'{') ++depth;
        if (ch == u')' || ch == u']' || ch == u'}') --depth;
        if (ch == u',' && depth == 0)
            take();
        else
            declarator += ch;
    }
    take();
}

// The names declared at the top level of a namespace body.
void NamesOfBody(const QString& body, std::vector<std::pair<QString, QString>>& names) {
    int depth = 0;
    QString head;      // the current declaration, at the body's level
    QString beforeBrace;  // a declaration's text up to its first brace
    for (const QChar c : body) {
        if (c == u'{') {
            if (depth == 0) beforeBrace = head;
            ++depth;
        } else if (c == u'}') {
            // A function's or a type's body ends the declaration; a braced
            // initialiser goes on to its semicolon, which then finds the
            // head empty.
            if (--depth == 0) {
                DeclaredNames(beforeBrace, names);
                head.clear();
            }
        } else if (c == u';' && depth == 0) {
            DeclaredNames(head, names);
            head.clear();
        } else if (depth == 0) {
            head += c;
        }
    }
}

struct LocalName {
    QString file;
    QString meaning;  // what an alias stands for; empty for any other name
};

// The names declared at the top of each block of `code` that `opening`
// (a pattern ending in the block's brace) begins.
void NamesOfBlocks(const QString& code, const QRegularExpression& opening,
                   std::vector<std::pair<QString, QString>>& names) {
    for (auto m = opening.globalMatch(code); m.hasNext();) {
        const qsizetype start = m.next().capturedEnd();
        qsizetype end = start;
        for (int depth = 1; end < code.size() && depth > 0; ++end) {
            if (code[end] == u'{') ++depth;
            if (code[end] == u'}') --depth;
        }
        NamesOfBody(code.mid(start, end - 1 - start), names);
    }
}

std::map<QString, std::vector<LocalName>> LocalNamesOfSrc() {
    const QString root = tqtest::SourceFile(QStringLiteral("src"));
    static const QRegularExpression kAnonymous(QStringLiteral(R"(\bnamespace\s*\{)"));
    std::map<QString, std::vector<LocalName>> found;
    QDirIterator it(root, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size() + 1);
        if (kUnbatched.contains(relative)) continue;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative.toStdString();
        const QString code = CodeOnly(QString::fromUtf8(f.readAll()));
        std::vector<std::pair<QString, QString>> names;
        NamesOfBlocks(code, kAnonymous, names);
        std::set<QString> once;  // overloads within one file are the file's own
        for (const auto& [name, meaning] : names)
            if (once.insert(name).second) found[name].push_back({relative, meaning});
    }
    return found;
}

// The names the headers of src/ declare directly in namespace tq (not in a
// class or a nested namespace), with the header that declares each.
std::map<QString, QString> HeaderNamesOfSrc() {
    const QString root = tqtest::SourceFile(QStringLiteral("src"));
    static const QRegularExpression kNamespaceTq(QStringLiteral(R"(\bnamespace\s+tq\s*\{)"));
    std::map<QString, QString> found;
    QDirIterator it(root, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString code = CodeOnly(QString::fromUtf8(f.readAll()));
        std::vector<std::pair<QString, QString>> names;
        NamesOfBlocks(code, kNamespaceTq, names);
        for (const auto& [name, meaning] : names) found.emplace(name, path.mid(root.size() + 1));
    }
    return found;
}

TEST(SourceLocalNames, NoTwoSourcesGiveAFileLocalNameTwoMeanings) {
    const auto names = LocalNamesOfSrc();
    // The reading found the names: an empty reading would pass anything.
    ASSERT_GT(names.size(), 1000u);
    for (const auto& [name, files] : names) {
        if (files.size() < 2) continue;
        // One alias for one type in several files is one meaning.
        const bool sameAlias = !files.front().meaning.isEmpty() &&
                               std::all_of(files.begin(), files.end(), [&](const LocalName& l) {
                                   return l.meaning == files.front().meaning;
                               });
        if (sameAlias) continue;
        QStringList where;
        for (const LocalName& l : files) where << QStringLiteral("src/") + l.file;
        ADD_FAILURE() << name.toStdString() << " is declared in the anonymous namespaces of "
                      << where.join(QStringLiteral(", ")).toStdString()
                      << ": batched together they collide; give each its own name";
    }
}

// A file's own name beside a header's name in namespace tq makes every use
// ambiguous in a file batched after it that includes the header.
TEST(SourceLocalNames, NoFileLocalNameIsAlsoAHeadersName) {
    const auto headers = HeaderNamesOfSrc();
    ASSERT_GT(headers.size(), 1000u);
    for (const auto& [name, files] : LocalNamesOfSrc()) {
        const auto header = headers.find(name);
        if (header == headers.end()) continue;
        for (const LocalName& l : files)
            ADD_FAILURE() << name.toStdString() << " is declared in the anonymous namespace of src/"
                          << l.file.toStdString() << " and in namespace tq by src/" << header->second.toStdString()
                          << ": give the file's own its own name";
    }
}

// The reader itself, on a small source: what it must find and pass by.
TEST(SourceLocalNames, ReadsEveryKindOfDeclarationAndSkipsBodiesAndLiterals) {
    const QString code = CodeOnly(QStringLiteral(R"src(
        constexpr double kA = 1, kB = 2;  // kC in a comment
        const std::array<int, 2> kPair = {1, 2};
        struct Row { int inner; };
        enum class Mode { One, Two };
        using Alias = std::vector<int>;
        template <class T> T Twice(T t) { int local = 0; return t + t + local; }
        bool Test(const QString& s) { return s == "}; int kD;"; }
        /* int kE; */ int kF[3];
    )src"));
    std::vector<std::pair<QString, QString>> found;
    NamesOfBody(code, found);
    QStringList names;
    for (const auto& [name, meaning] : found) names << name;
    EXPECT_EQ(names, (QStringList{"kA", "kB", "kPair", "Row", "Mode", "Alias", "Twice", "Test", "kF"}));
    EXPECT_EQ(found[5].second, QStringLiteral("std::vector<int>"));
}

}  // namespace source_local_names_test
