#pragma once
// BeamMusic: a beam over a group of notes, one item per note from left to
// right. Left is the first item's stem x. The beam lines are drawn flat at
// the stems' common tip: 255 twips above Top when the stems point up, 5
// twips above Top when they point down, each moved down by the notes' head
// offset (NoteTop), which is where the stems of the notes end when the beam
// stands where the beaming code puts it (the highest note's Top + 450 or
// + 1250). The widget therefore paints a band above and below its box, wide
// enough for every item, and lets every mouse event through to the notes
// under it.
#include <vector>

#include "platform/control.h"

namespace tq {

struct BeamItem {
    int LeftBeams = 0;    // beam lines joining the note to the previous note
    int RightBeams = 0;   // ... to the next note
    bool StemUp = false;  // the stems point up (equals StemDirection == -1)
    int StemX = 0;        // the note's StemPosition, lesson-frame twips
};

class BeamMusic : public Control {
public:
    explicit BeamMusic(QWidget* parent = nullptr);

    // The head offset (pixels) of the notes it joins, as their NoteTop: it
    // moves the drawn lines with the stems' tip. Drawing only.
    Prop<int> NoteTop{this, 0};

    void Add(const BeamItem& item);
    int Count() const { return static_cast<int>(items_.size()); }
    // Item k, 1-based; every field may be written through the reference.
    BeamItem& Item(int k);
    const BeamItem& Item(int k) const;

    void CopyFrom(const Control& other) override;
    void PropertyChanged(const void* member) override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void SyncPaintArea();
    std::vector<BeamItem> items_;
};

}  // namespace tq
