#pragma once
// The fixtures of lessons 1-4's tests: lessons opened at an exercise
// counter, notes named with the Letter Names palette, and lessons 2 and 4
// answered on the staff with real mouse events.
#include <QString>
#include <vector>
#include <gtest/gtest.h>

#include "canvas/staff_geometry.h"
#include "common/state.h"
#include "common/values.h"
#include "palettes/palette_tools.h"
#include "platform/numeric.h"
#include "players/player_file.h"
#include "support/lesson_fixture.h"
#include "theory/data_files.h"

namespace tqtest {

struct LetterNamesTest : LessonTest {
    // Opens the lesson at an exercise counter, as a player file holding it
    // gives it.
    void OpenAt(int lesson, int counter, Mode mode) {
        ASSERT_TRUE(tq::WriteEncodedFile(tq::PlayerFilePath(),
                                     QStringLiteral("begin\r\nname=Ann\r\nlesson%1=L%2S80M%3Q4\r\nend\r\n")
                                         .arg(lesson)
                                         .arg(counter)
                                         .arg(counter - 2)));
        Open(lesson, mode);
    }

    // A click on the letter's button of the Letter Names palette.
    void ClickLetter(const QString& letter) { ClickPaletteButton(tq::PaletteId::LetterNames, "Letter" + letter); }

    // Names notes 1..count, each by its own letter but note `wrong` by
    // another one.
    void NameNotes(int count, int wrong = 0) {
        for (int i = 1; i <= count; ++i) {
            const QString letter = frm.NoteSymbol(i).Tag;
            ClickLetter(i == wrong ? (letter == "C" ? "D" : "C") : letter);
        }
    }

    QString PlayerFile() {
        QString text;
        EXPECT_TRUE(tq::ReadEncodedFile(tq::PlayerFilePath(), text));
        return text;
    }

    // The staff step of note i of lesson 1, measured on the staff it belongs
    // to (down to G below the treble staff the upper one), and its letter
    // under that staff's clef.
    QString GrandStaffLetter(int i) {
        const int onTreble = tq::NoteMouseMove(frm, i, 0, 0, frm.NoteSymbol, frm.StaffLines(0));
        if (onTreble >= -5) return tq::AdjustNoteToStaff(frm, frm.ClefSymbol(0), onTreble, frm.StaffLines(0));
        const int onBass = tq::NoteMouseMove(frm, i, 0, 0, frm.NoteSymbol, frm.StaffLines2(0));
        return tq::AdjustNoteToStaff(frm, frm.ClefSymbol2(0), onBass, frm.StaffLines2(0));
    }

    // Lesson 1's step of note i, from its place (a raised note rounds back).
    int GrandStaffStep(int i) { return tq::RoundHalfEven((frm.NoteSymbol(i).Top - frm.NoteSymbol(0).Top) / 75); }
};

// Lessons 2 and 4, answered on the staff: a whole note written by a click
// above a tile, a note dragged to another step or tile.
struct PlaceNotesTest : LetterNamesTest {
    tq::Staff& staff() { return frm.StaffLines(0); }

    // The letter on step s of the exercise's clef, s = 0 the bottom line and
    // one step up per 75 twips.
    QString LetterOnStep(int s) {
        // The bottom lines: E (treble), G (bass), D (tenor), F (alto).
        static const QString kLetters = "CDEFGAB";
        int bottom = 0;
        if (tq::g.nLesson == 2)
            bottom = frm.ClefSymbol(0).Clef == tq::clefTreble ? 2 : 4;
        else
            bottom = frm.fTenorClef ? 1 : 3;
        return kLetters.at(((bottom + s) % 7 + 7) % 7);
    }

    // A step that answers tile i: its letter, on a line (even step) or in a
    // space as the caption says.
    int AnswerStep(int i) {
        const bool onLine = frm.lblMusic(i).Caption.v() == "on a Line";
        for (int s = -4; s <= 9; ++s)
            if (LetterOnStep(s) == frm.lblLetter(i).Caption.v() && (s % 2 == 0) == onLine) return s;
        ADD_FAILURE() << "no step answers tile " << i;
        return 0;
    }

    // The frame's Top of a note standing on step s (the bottom line's Top is 1125).
    static double TopOfStep(int s) { return 1125 - 75.0 * s; }

    // A click on the staff above tile i, at step s; returns the note written.
    // The staff puts the new note's Top 570 twips above the press and takes
    // the step below, so the press goes 30 twips below the step's place.
    tq::Note& ClickAbove(int i, int s) {
        std::vector<bool> loaded;
        for (int k = 0; k <= frm.NoteSymbol.UBound(); ++k) loaded.push_back(frm.NoteSymbol.IsLoaded(k));
        Click(staff(), frm.lblLetter(i).Left - staff().Left + 200, TopOfStep(s) + 540);
        for (int k = 1; k <= frm.NoteSymbol.UBound(); ++k)
            if (frm.NoteSymbol.IsLoaded(k) && (k >= static_cast<int>(loaded.size()) || !loaded[k]))
                return frm.NoteSymbol(k);
        ADD_FAILURE() << "no note written above tile " << i;
        return frm.NoteSymbol(0);
    }

    // Drags the note by its head to step s above tile i.
    void DragTo(tq::Note& note, int i, int s) {
        Drag(note, frm.lblLetter(i).Left + 200, TopOfStep(s) + 1100, 100, 1100);
    }

    // Answers tiles from..to, each by a click at its answer step.
    void AnswerTiles(int from, int to) {
        for (int i = from; i <= to; ++i) ClickAbove(i, AnswerStep(i));
    }

    // The first tile with this letter and caption; 0 when there is none.
    int TileOf(const QString& letter, const QString& caption) {
        for (int i = 1; i <= 20; ++i)
            if (frm.lblLetter(i).Caption.v() == letter && frm.lblMusic(i).Caption.v() == caption) return i;
        return 0;
    }
};

}  // namespace tqtest
