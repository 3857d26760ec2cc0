// The rows of the scales and keys lessons, 9-36. Every lesson of the family
// opens with its group's template layout (scales_templates.cpp).
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "lessons/scales/add_key_signature.h"
#include "lessons/scales/chromatic_scales.h"
#include "lessons/scales/complete_scales.h"
#include "lessons/scales/key_relations.h"
#include "lessons/scales/minor_scale_from_degree.h"
#include "lessons/scales/name_key.h"
#include "lessons/scales/note_with_accidentals.h"
#include "lessons/scales/relative_key.h"
#include "lessons/scales/scales_to_write.h"
#include "lessons/scales/technical_names.h"
#include "lessons/scales/write_scale_generators.h"
#include "lessons/scales/write_scales.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

// 9, 11: keys of up to nWidestKey sharps or flats.
LessonRoutine NameKeyGenerator(int nWidestKey) {
    return [nWidestKey](frmTonquill& f) {
        SetupNameKey(f, nWidestKey, f.ChordSymbol, f.StaffLines, f.KeySign, f.ClefSymbol, f.LineBase);
    };
}
void NameKeyChecker(frmTonquill& f) { CalculateNameKey(f, f.ChordSymbol, f.StaffLines, f.KeySign, f.ClefSymbol, f.LineBase); }

void RelativeKeyGenerator(frmTonquill& f) { SetupNameRelativeKey(f, f.ChordRoman, f.LineBase, f.ChordSymbol); }
void RelativeKeyChecker(frmTonquill& f) { CalculateNameRelativeKey(f, f.ChordSymbol, f.LineBase, f.ChordRoman); }

void TechnicalNamesGenerator(frmTonquill& f) {
    SetupAddTechnicalNames(f, f.ChordSymbol, f.StaffLines, f.KeySign, f.ClefSymbol, f.NoteSymbol, f.ChordRoman,
                           f.LineBase, f.lblMusic, f.lblAs, f.lnLeger);
}
void TechnicalNamesChecker(frmTonquill& f) {
    CalculateAddTechnicalNames(f, f.ChordSymbol, f.StaffLines, f.KeySign, f.ClefSymbol, f.LineBase, f.ChordRoman,
                               f.lnLeger, f.NoteSymbol);
}

void KeyRelationsGenerator(frmTonquill& f) {
    SetupNameKeyRelationship(f, f.lblResult, f.ChordRoman, f.LineBase, f.ChordSymbol, f.lblMusic, f.lblAs, f.lblPunc);
}
void KeyRelationsChecker(frmTonquill& f) {
    CalculateNameKeyRelationship(f, f.ChordRoman, f.LineBase, f.lblResult, f.lblMusic, f.lblAs, f.lblPunc,
                                 f.ChordSymbol);
}

// 10, 12: keys of up to nWidestKey sharps or flats.
LessonRoutine AddKeySignatureGenerator(int nWidestKey) {
    return [nWidestKey](frmTonquill& f) {
        SetupAddKeySignature(f, nWidestKey, f.ChordSymbol, f.StaffLines, f.KeySign, f.ClefSymbol, f.LineBase);
    };
}
void AddKeySignatureChecker(frmTonquill& f) {
    CalculateAddKeySignature(f, f.ChordSymbol, f.StaffLines, f.KeySign, f.ClefSymbol);
}

// 13: keys of up to four signs, degree I or V; 14: up to seven, any degree.
LessonRoutine AddNoteWithKeySignatureGenerator(int nWidestKey, bool fTonicOrDominant) {
    return [nWidestKey, fTonicOrDominant](frmTonquill& f) {
        SetupAddNoteWithKeySignature(f, nWidestKey, fTonicOrDominant, f.ChordSymbol, f.StaffLines, f.KeySign,
                                     f.ClefSymbol, f.NoteSymbol, f.ChordRoman, f.lblMusic);
    };
}
void AddNoteWithKeySignatureChecker(frmTonquill& f) {
    CalculateAddKeySignature(f, f.ChordSymbol, f.StaffLines, f.KeySign, f.ClefSymbol, &f.NoteSymbol, &f.ChordRoman);
}

void NoteWithAccidentalsGenerator(frmTonquill& f) {
    SetupAddNoteWithAccidentals(f, f.ChordSymbol, f.StaffLines, f.KeySign, f.ClefSymbol, f.NoteSymbol, f.ChordRoman,
                                f.lblMusic);
}
void NoteWithAccidentalsChecker(frmTonquill& f) {
    CalculateAddNoteWithAccidentals(f, f.ChordSymbol, f.StaffLines, f.ClefSymbol, f.NoteSymbol, f.ChordRoman,
                                    f.KeySign);
}

void WriteScalesOneDirectionGenerator(frmTonquill& f) {
    SetupWriteScalesOneDirection(f, f.KeySign, f.NoteSymbol, f.ClefSymbol, f.StaffLines, f.ChordSymbol, f.lblMusic,
                                 &f.ChordRoman, &f.PhraseMark);
}
void WriteMajorScaleFromDegreeGenerator(frmTonquill& f) {
    SetupWriteMajorScaleFromDegree(f, f.KeySign, f.NoteSymbol, f.ClefSymbol, f.StaffLines, f.ChordSymbol,
                                   f.lblMusic, &f.lblAs, &f.AccidentalSymbol);
}

// 18-28, 31-33: the arrays each lesson's exercise shows and grades with.
void WriteScalesGenerator(frmTonquill& f) {
    const WrittenScaleArrays a = WrittenScaleArraysFor(f, g.nLesson);
    SetupWriteScales(f, f.KeySign, f.NoteSymbol, f.ClefSymbol, f.StaffLines, f.ChordSymbol, a.objCaption,
                     a.objRoman, a.objSlur);
}
void WriteMinorScaleFromDegreeGenerator(frmTonquill& f) {
    SetupWriteMinorScaleFromDegree(f, f.KeySign, f.NoteSymbol, f.ClefSymbol, f.StaffLines, f.ChordSymbol,
                                   f.lblMusic, &f.PhraseMark, &f.lblAs, &f.AccidentalSymbol);
}

void CompleteScalesGenerator(frmTonquill& f) {
    SetupCompleteScales(f, f.KeySign, f.NoteSymbol, f.ClefSymbol, f.StaffLines, f.ChordSymbol, f.lblMusic);
}
void WriteChromaticScalesGenerator(frmTonquill& f) {
    SetupWriteChromaticScales(f, f.KeySign, f.NoteSymbol, f.ClefSymbol, f.StaffLines, f.ChordSymbol, &f.lblMusic,
                              &f.lblAs, &f.AccidentalSymbol, &f.Bar);
}

}  // namespace

void RegisterScalesLessons(LessonDispatch& lessons) {
    // Up to lesson 33 a C clef is the tenor clef only when the instruction
    // names it; in the written-scale lessons the student places and moves
    // the clefs.
    const CanvasRules keys{.tenorClefNamedInInstruction = true};
    const CanvasRules scales{.clefs = ClefDrag::All, .tenorClefNamedInInstruction = true};

    const LessonRules nameKey{.allowance = 30, .finalCounter = 6, .restartCounter = 2, .cutScore = true};

    lessons.Register(9, {NameKeyGenerator(4), NameKeyChecker, {}, nameKey, keys});
    lessons.Register(11, {NameKeyGenerator(7), NameKeyChecker, {}, nameKey, keys});
    // 9-16 keep only the whole part of a score. 10, 12-15: six exercises,
    // the last restarting at exercise 5.
    auto addSigns = [](int allowance) {
        return LessonRules{.allowance = allowance, .finalCounter = 8, .restartCounter = 6, .cutScore = true};
    };
    lessons.Register(10, {AddKeySignatureGenerator(4), AddKeySignatureChecker, {}, addSigns(30), keys});
    lessons.Register(12, {AddKeySignatureGenerator(7), AddKeySignatureChecker, {}, addSigns(60), keys});
    lessons.Register(13, {AddNoteWithKeySignatureGenerator(4, true), AddNoteWithKeySignatureChecker, {},
                          addSigns(60), keys});
    lessons.Register(14, {AddNoteWithKeySignatureGenerator(7, false), AddNoteWithKeySignatureChecker, {},
                          addSigns(120), keys});
    lessons.Register(15, {NoteWithAccidentalsGenerator, NoteWithAccidentalsChecker, {}, addSigns(90), keys});
    lessons.Register(16, {TechnicalNamesGenerator, TechnicalNamesChecker, {},
                          {.allowance = 90, .finalCounter = 4, .restartCounter = 2, .cutScore = true}, keys});
    lessons.Register(23, {RelativeKeyGenerator, RelativeKeyChecker, {},
                          {.allowance = 90, .finalCounter = 4, .restartCounter = 2}, keys});
    // The written scales: six items of 16.7 points.
    lessons.Register(17, {WriteScalesOneDirectionGenerator, CheckWrittenScales, {},
                          {.allowance = 240, .finalCounter = 10, .restartCounter = 2}, scales});
    lessons.Register(20, {WriteMajorScaleFromDegreeGenerator, CheckWrittenScales, {},
                          {.allowance = 240, .finalCounter = 6, .restartCounter = 2}, scales});
    // Three scales up and down, 33.4 points each.
    auto upAndDown = [](int allowance, int finalCounter) {
        return LessonRules{.allowance = allowance, .finalCounter = finalCounter, .restartCounter = 2};
    };
    lessons.Register({18, 19, 21, 27}, {WriteScalesGenerator, CheckWrittenScales, {}, upAndDown(150, 6), scales});
    lessons.Register(22, {WriteScalesGenerator, CheckWrittenScales, {}, upAndDown(150, 10), scales});
    lessons.Register({24, 25, 31, 32, 33},
                     {WriteScalesGenerator, CheckWrittenScales, {}, upAndDown(180, 10), scales});
    lessons.Register(26, {WriteScalesGenerator, CheckWrittenScales, {}, upAndDown(210, 6), scales});
    lessons.Register(28, {WriteScalesGenerator, CheckWrittenScales, {}, upAndDown(210, 10), scales});
    lessons.Register(29, {WriteMinorScaleFromDegreeGenerator, CheckWrittenScales, {}, upAndDown(150, 10), scales});
    // 30, 34: six given scales to complete; 36: three chromatic scales.
    const LessonRules completeScales{.allowance = 240, .finalCounter = 6, .restartCounter = 2};
    lessons.Register(30, {CompleteScalesGenerator, CheckWrittenScales, {}, completeScales, scales});
    const CanvasRules anyClef{.clefs = ClefDrag::All};
    lessons.Register(34, {CompleteScalesGenerator, CheckWrittenScales, {}, completeScales, anyClef});
    lessons.Register(36, {WriteChromaticScalesGenerator, CheckWrittenScales, {},
                          {.allowance = 240, .finalCounter = 10, .restartCounter = 2}, anyClef});
    // 35: key-relation tiles dragged above the answer lines.
    lessons.Register(35, {KeyRelationsGenerator, KeyRelationsChecker, {},
                          {.allowance = 180, .finalCounter = 4, .restartCounter = 2}, {.relationTiles = true}});

    FillScalesTemplates(lessons);
    FillScalesCanvas(lessons);
}

}  // namespace tq
