#pragma once
// frmTime: the time-signature builder. Beat, grouping and value buttons
// compose a metre in the preview Metre1; the preview itself is the tool:
// a click presses it (the bevel around it sunken), a second click releases
// it (raised). While it is down and the builder is shown, a click on a staff
// that allows time signatures adds one with the preview's kind and value.
#include <QPushButton>
#include <array>

#include "palettes/palette_windows.h"
#include "platform/basic_controls.h"
#include "symbols/metre.h"

namespace tq {

class frmTime : public PaletteWindow {
    Q_OBJECT
public:
    frmTime(const PaletteInfo& info, LessonFrame& owner);

    std::array<QPushButton*, 3> cmdBeat{};   // Duple, Triple, Quadruple
    std::array<QPushButton*, 2> cmdGroup{};  // Simple, Compound
    std::array<QPushButton*, 5> cmdValue{};  // half .. thirty-second
    Shape* Shape1 = nullptr;
    Metre* Metre1 = nullptr;                 // the preview
    std::array<Line*, 9> Line_{};            // Line1..Line8 (element 0 unused): the bevel

    // The builder's state.
    bool fSimple = true;
    int nPulses = 3;
    bool fButtonDown = false;

    void Load() override;
    // Draws the raised look and releases the tool.
    void ButtonUp() override;
    int GetNoteValue() const { return Metre1->noteValue; }
    int GetPulses() const { return Metre1->Pulses; }
    bool IsButtonDown() const { return fButtonDown; }
    void ResetTime();

    void cmdBeat_Click(int index);
    void cmdGroup_Click(int index);
    void cmdValue_Click(int index);
    void Metre1_MouseDown();
    void Metre1_MouseUp();

    // Whether the bevel shows the sunken look.
    bool Sunken() const { return sunken_; }

private:
    void SyncMetre();
    void DrawLook(bool sunken);
    bool sunken_ = false;
};

// The builder, created hidden when it does not exist yet.
frmTime& TimePalette(LessonFrame& frm);

}  // namespace tq
