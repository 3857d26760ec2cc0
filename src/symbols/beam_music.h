#pragma once
// BeamMusic: a beam over a group of notes, one item per note from left to
// right. Left is the first item's stem x. Each item's beam lines stand on
// the tip of its note's stem as the note draws it (the note on the beam's
// staff, Tag, with the item's stem position and direction), so a beam meets
// its stems whatever lengths they were given. An item whose note is not
// shown stands where the beaming code puts the stems' tip: 255 twips above
// Top when the stems point up, 5 twips above Top when they point down, each
// moved down by the notes' head offset (NoteTop). The widget paints over its
// box and every item's lines, wherever the stems put them, and lets every
// mouse event through to the notes under it.
#include <QPolygonF>
#include <QRectF>
#include <functional>
#include <vector>

#include "platform/control.h"

namespace tq {

class Note;

struct BeamItem {
    int LeftBeams = 0;    // beam lines joining the note to the previous note
    int RightBeams = 0;   // ... to the next note
    bool StemUp = false;  // the stems point up (equals StemDirection == -1)
    int StemX = 0;        // the note's StemPosition, lesson-frame twips
    bool operator==(const BeamItem&) const = default;
};

class BeamMusic : public Control {
public:
    explicit BeamMusic(QWidget* parent = nullptr);

    // The head offset (pixels) of the notes it joins, as their NoteTop: it
    // moves the drawn lines with the stems' tip. Drawing only.
    Prop<int> NoteTop{this, 0};

    void Add(const BeamItem& item);
    // Takes item k (1-based) away; the later items move up one.
    void RemoveItem(int k);
    int Count() const { return static_cast<int>(items_.size()); }
    // Item k, 1-based; every field may be written through the reference.
    BeamItem& Item(int k);
    const BeamItem& Item(int k) const;

    // The ink of each of its lines, in lesson-frame twips.
    std::vector<QRectF> LineRects() const;

    void CopyFrom(const Control& other) override;
    void PropertyChanged(const void* member) override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void SyncPaintArea();
    // Its lines as outlines in its own twips, each item's stem line at
    // stemX(item).
    std::vector<QPolygonF> Lines(const std::function<double(const BeamItem&)>& stemX) const;
    // The shown notes on the beam's staff (its Tag) that may carry a stem.
    std::vector<const Note*> StemmedNotesOnStaff() const;
    // The height, in the beam's own twips, of the far end of the stem the
    // item joins, as the note of `staffNotes` with that stem draws it.
    double TipOf(const BeamItem& it, const std::vector<const Note*>& staffNotes) const;
    // Records the items for a dry run's undo.
    void KeepForDryRun();
    std::vector<BeamItem> items_;
};

// Which note of a beamed group (given left to right) its stems are measured
// from: the highest head when the stems point up, the lowest when they point
// down, the earlier of two at one height. Each stem then reaches from its
// head past every other head to the beam, so the beam keeps clear of them.
size_t StemReference(const std::vector<const Note*>& group, bool up);

}  // namespace tq
