#pragma once
// What the interval lessons' end-to-end tests share: opening a lesson at an
// exercise, naming an answer line with the intervals palette as the student
// does, and a picture of the lesson frame.
#include <QImage>
#include <QSet>
#include <array>
#include <gtest/gtest.h>

#include "canvas/staff_geometry.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/intervals/interval_names.h"
#include "palettes/palette_tools.h"
#include "players/player_file.h"
#include "support/lesson_fixture.h"
#include "theory/data_files.h"

namespace tqtest {

struct IntervalLessonTest : LessonTest {
    // Lays out the exercise of `counter` in the lesson open.
    void Generate(int counter) {
        frm.nExerciseCounter = counter;
        tq::Lessons()[tq::g.nLesson].generate(frm);
    }
    // Starts the player at exercise `exercise` of `lesson`, then opens it.
    void OpenAt(int lesson, int exercise, Mode mode) {
        ASSERT_TRUE(tq::WriteEncodedFile(tq::PlayerFilePath(),
                                         QStringLiteral("begin\r\nname=Ann\r\nlesson%1=L%2S0M0Q0\r\nend\r\n")
                                             .arg(lesson)
                                             .arg(exercise + 1)));
        Open(lesson, mode);
    }

    // Names the next free answer line as the student does: the number's
    // button of the intervals palette puts its tile on the line, then the
    // quality's tool is pressed and the tile clicked. Returns the tile.
    tq::Label& Answer(const QString& name) {
        static const std::array<const char*, 8> kNumbers = {"Unis", "2th", "3rd", "4th", "5th", "6th", "7th", "8ve"};
        static const std::array<const char*, 5> kQualities = {"Plus", "Minus", "Dim", "Aug", "Perfect"};
        const QString last = name.right(1);
        const int number = last == "U" ? 1 : last.toInt();
        const QSet<int> before = LoadedTiles();
        ClickPaletteButton(tq::PaletteId::Intervals, kNumbers[static_cast<size_t>(number - 1)]);
        int tile = 0;
        for (int t : LoadedTiles())
            if (!before.contains(t)) tile = t;
        EXPECT_GT(tile, 0) << "no tile for " << name.toStdString();
        if (tile == 0) return frm.lblLetter(0);
        const QString quality = name.left(name.size() - 1);
        for (int q = tq::kMajorInterval; q <= tq::kPerfectInterval; ++q) {
            if (tq::QualitySymbol(tq::g.nIntervalTerm, q) != quality) continue;
            ClickPaletteButton(tq::PaletteId::Intervals, kQualities[static_cast<size_t>(q - 1)]);
            Click(frm.lblLetter(tile), 20, 20);
        }
        EXPECT_EQ(frm.lblLetter(tile).Caption.v(), name);
        return frm.lblLetter(tile);
    }
    // Whether the intervals palette can make `name`: a quality and a number
    // from unison to octave, in the player's terminology.
    static bool PaletteCanName(const QString& name) {
        for (int n = 1; n <= 8; ++n)
            for (int q = tq::kMajorInterval; q <= tq::kPerfectInterval; ++q)
                if (name == tq::QualitySymbol(tq::g.nIntervalTerm, q) + tq::NumberSymbol(n)) return true;
        return false;
    }
    QSet<int> LoadedTiles() const {
        QSet<int> r;
        for (int t = 1; t <= frm.lblLetter.UBound(); ++t)
            if (frm.lblLetter.IsLoaded(t)) r.insert(t);
        return r;
    }

    // The letter and accidental of note i of `notes` on staff k, as "F#".
    QString Spelled(tq::ControlArray<tq::Note>& notes, int i, int k = 1) {
        static const char* kSigns[] = {"", "#", "b", "bb", "x", "n", "n#", "nb"};
        return tq::LetterFromNote(frm, i, notes, frm.ClefSymbol(k), frm.StaffLines(k)) +
               kSigns[notes(i).AccidentalName.v()];
    }

    // The lesson frame alone, as the student sees it after grading.
    void HideListScreen() {
        for (tq::Control* c : std::initializer_list<tq::Control*>{frm.lvwLesson, frm.lblPlayer, frm.lblPlayerName,
                                                                  frm.cmdStart, frm.cmdHelp, frm.fraLevels})
            c->Visible = false;
    }
    QImage Picture(double width, double height) {
        QImage img(static_cast<int>(width / 15), static_cast<int>(height / 15), QImage::Format_RGB32);
        img.fill(Qt::white);
        frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
        return img;
    }
};

}  // namespace tqtest
