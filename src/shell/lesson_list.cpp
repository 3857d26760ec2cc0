#include "shell/lesson_list.h"

#include <QIcon>
#include <QTreeWidget>

#include "common/state.h"
#include "lesson_table/lesson_catalogue.h"
#include "lesson_table/lesson_dispatch.h"
#include "palettes/intervals_palette.h"
#include "platform/numeric.h"
#include "players/player_file.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

const char* const kDifficultyOfFilter[] = {nullptr, nullptr, "Beginner", "Intermediate", "Advanced"};

bool Shown(int filter, const QString& difficulty) {
    if (filter == 1) return true;
    if (filter < 2 || filter > 4) return false;
    return difficulty == QLatin1String(kDifficultyOfFilter[filter]);
}

QIcon CategoryPicture(int icon) {
    return QIcon(QStringLiteral(":/images/cat_%1.svg").arg(QString(CategoryNames()[static_cast<size_t>(icon)]).toLower()));
}

// Applies the lines of the player's own block: settings and progress.
void ApplyBlock(frmTonquill& frm, const QString& block) {
    bool own = false;
    for (const QString& line : SplitCrLf(block)) {
        QString key, value;
        SplitBlockLine(line, key, value);
        if (key == u"begin") {
            own = false;
        } else if (key == u"name") {
            if (value == g.sPlayerName) own = true;
        } else if (!own) {
            continue;
        } else if (key == u"upper") {
            g.nUpperBound = ClampedNumber(value, 0, 100);
        } else if (key == u"lower") {
            g.nLowerBound = ClampedNumber(value, 0, 100);
        } else if (key == u"practice") {
            frm.mnuPracticeMode->setChecked(value == u"true");
        } else if (key == u"interval") {
            g.nIntervalTerm = ClampedNumber(value, 1, 3);
        } else if (key.startsWith(u"lesson")) {
            bool ok = false;
            const int n = key.mid(6).toInt(&ok);
            if (!ok || n < 1 || n > kLessonCount || key != QStringLiteral("lesson%1").arg(n)) continue;
            ParseLessonProgress(g.LessonStats, n, LessonInfoOf(n).exercises, value, frm.nExerciseCounter,
                                g.LessonAverage, g.LessonHighest, g.LessonAttempts);
            // A few lessons finish before the catalogue's last exercise; a
            // line saved past that finish opens the lesson's last exercise,
            // so that it can still reach its finish.
            const int finish = Lessons()[n].rules.finalCounter;
            if (finish > 2 && frm.nExerciseCounter >= finish) {
                frm.nExerciseCounter = finish - 1;
                g.LessonStats[static_cast<size_t>(n)][1] = QString::number(finish - 2);
            }
            const QChar last = value.isEmpty() ? QChar() : value.back();
            if (n == 2) frm.fLesson2Treble = last != u'B';
            if (n == 3) frm.fLesson3Tenor = last != u'A';
            if (n == 4) frm.fTenorClef = last != u'A';
        }
    }
}

}  // namespace

void ShowPracticeMode(frmTonquill& frm) {
    const bool on = frm.mnuPracticeMode->isChecked();
    frm.ToolbarButton[4]->setIcon(frm.ToolbarImage(on ? 4 : 5));
    if (on)
        frm.tmrPractice.start();
    else
        frm.tmrPractice.stop();
}

void SetupLessonList(frmTonquill& frm) {
    QTreeWidget* list = frm.lvwLesson->get();

    // The exercise state starts afresh.
    frm.nExerciseCounter = 2;
    frm.fLesson3Tenor = false;
    frm.fLesson2Treble = false;
    frm.fTenorClef = false;
    frm.ExerciseDeadline = 0;
    frm.cmdGo->Enabled = false;
    frm.cmdStop->Enabled = false;
    frm.lblPlayerName->Caption = g.sPlayerName;
    list->clear();

    // The player's block; a missing file is an empty one.
    QString text;
    const bool read = ReadPlayerFile(text) != PlayerFileState::Unreadable;
    const QString block = FindPlayerBlock(text, "name=" + g.sPlayerName);

    // Defaults for everything the block may set. The figures of an unreadable
    // file are left as they were rather than shown as lost progress.
    if (read) {
        for (int i = 1; i <= kLessonCount; ++i) {
            auto& s = g.LessonStats[static_cast<size_t>(i)];
            s[1] = QStringLiteral("1");
            s[2] = QStringLiteral("0%");
            s[3] = QStringLiteral("0%");
            s[4] = QStringLiteral("0");
        }
    }
    for (int i = 0; i <= kLessonCount; ++i) {
        g.LessonAverage[static_cast<size_t>(i)] = 100;
        g.LessonAttempts[static_cast<size_t>(i)] = 0;
        g.LessonHighest[static_cast<size_t>(i)] = 0;
    }
    g.nUpperBound = 90;
    g.nLowerBound = 80;
    g.nIntervalTerm = 1;

    // The player's own settings and progress over the defaults.
    if (read) ApplyBlock(frm, block);

    // Titles and difficulties from the catalogue; lesson 37's title speaks the
    // player's interval terminology.
    for (int i = 1; i <= kLessonCount; ++i) {
        const LessonInfo& info = LessonInfoOf(i);
        g.LessonTitles[static_cast<size_t>(i)] = QString::fromUtf8(info.title);
        g.LessonDifficulty[static_cast<size_t>(i)] = QString::fromLatin1(info.difficulty);
    }
    const QString title37 = Lesson37Title(g.nIntervalTerm);
    if (!title37.isEmpty()) g.LessonTitles[37] = title37;

    // The note range follows the exercise counter the block may have set.
    frm.nNoteRange = 2 * frm.nExerciseCounter - 2;

    // The rows, each with its category's picture.
    std::array<QIcon, 10> pictures;
    QList<QTreeWidgetItem*> rows;
    for (int i = 1; i <= kLessonCount; ++i) {
        const auto n = static_cast<size_t>(i);
        if (!Shown(frm.nListFilter, g.LessonDifficulty[n])) continue;
        const int icon = CategoryIcon(i);
        if (pictures[static_cast<size_t>(icon)].isNull()) pictures[static_cast<size_t>(icon)] = CategoryPicture(icon);
        auto* row = new QTreeWidgetItem(QStringList{g.LessonTitles[n], g.LessonDifficulty[n], g.LessonStats[n][1],
                                                    g.LessonStats[n][2], g.LessonStats[n][3], g.LessonStats[n][4]});
        row->setIcon(0, pictures[static_cast<size_t>(icon)]);
        row->setData(0, kRowIconRole, icon);
        const Qt::CheckState check = Val(g.LessonStats[n][1]) > 1 ? Qt::Checked : Qt::Unchecked;
        row->setData(0, kRowCheckRole, static_cast<int>(check));
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, check);
        rows << row;
    }
    list->addTopLevelItems(rows);

    // The row chosen last stays selected and in view.
    if (frm.nListIndex >= 1 && frm.nListIndex <= list->topLevelItemCount()) {
        QTreeWidgetItem* selected = list->topLevelItem(frm.nListIndex - 1);
        list->setCurrentItem(selected);
        list->scrollToItem(selected);
    }
    frm.lvwLesson->Visible = true;

    // The toolbar's Practice button shows the player's mode.
    ShowPracticeMode(frm);

    // The intervals palette shows the player's terminology.
    ShowIntervalPictures(frm);

    // Only the player's terminology is checked in the Options menu.
    for (int i = 1; i <= 3; ++i) frm.mnuIntervalTerm[static_cast<size_t>(i)]->setChecked(false);
    if (g.nIntervalTerm >= 1 && g.nIntervalTerm <= 3)
        frm.mnuIntervalTerm[static_cast<size_t>(g.nIntervalTerm)]->setChecked(true);
}

void optLesson_Click(frmTonquill& frm, int index) {
    frm.nListIndex = 1;
    frm.nListFilter = index;
    SetupLessonList(frm);
}

void lvwLesson_ItemCheck(QTreeWidgetItem* item) {
    if (!item) return;
    const QVariant keep = item->data(0, kRowCheckRole);
    if (!keep.isValid()) return;
    const auto state = static_cast<Qt::CheckState>(keep.toInt());
    if (item->checkState(0) != state) item->setCheckState(0, state);
}

void WireLessonList(frmTonquill& frm) {
    for (int i = 1; i <= 4; ++i)
        QObject::connect(frm.optLesson[static_cast<size_t>(i)], &QRadioButton::clicked, &frm,
                         [&frm, i] { optLesson_Click(frm, i); });
    QObject::connect(frm.lvwLesson->get(), &QTreeWidget::itemChanged, &frm,
                     [](QTreeWidgetItem* item, int column) {
                         if (column == 0) lvwLesson_ItemCheck(item);
                     });
}

}  // namespace tq
