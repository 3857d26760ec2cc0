#pragma once
// The check of a key signature that the student wrote sign by sign on one
// staff: the key-signature lessons, the written scales, and the triad,
// dominant-seventh, cadence and transposition lessons all judge the
// signatures of their staves with it.
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// Whether the signs on staff `nStaffIndex` of `objStaff` are the signature of
// `objKey`'s KeyScale under the clef `objClef`. The staff's signs are the
// elements of `objKeySign` flagged in the key-signature column whose Tag is
// the staff's index; they are taken in the order of their columns (150
// twips apart from staff Left + 510 + nOffsetX, a sign belonging to the
// nearest column, halves to the even one), then of their indexes, and the
// r-th must be the r-th sharp or flat of the key at its step: its row
// Int(Top / 75) less the staff's first row, Int((staff Top + LineTop) / 75)
// + 1 + nOffsetY. These rows are the frame's: the offsets of each lesson
// hold for its staves where it lays them. With fOwnGrid the rows are the
// staff's own: the staff and its signs are read as if moved up together
// onto the nearest height 15 twips past a multiple of 75, so that how far
// down the frame the staff stands never moves a sign to the next row. All signs must be of one kind, sharps in a sharp key and
// flats in a flat key, and there must be exactly as many as the key has; a
// key of 0 wants none, and more than seven signs never pass.
//
// A C clef reads as the alto clef when it stands at the alto place (Top =
// staff Top + 15 LineTop - 420) and the instruction does not name the tenor
// clef without the alto clef; in lesson 34 flats at the alto place read as
// alto whatever the instruction says. Any other C clef is the tenor clef.
// With fCClefAsPlaced the instruction is not read: a C clef at the alto
// place is the alto clef, any other the tenor clef.
//
// The staff's signs are reset to black without a tool tip; nothing is marked
// red (the caller decides what a wrong signature marks). A staff that is not
// loaded has no signature: False.
bool CheckKeySignature(frmTonquill& frm, int nStaffIndex, const MusicKey& objKey, const ControlArray<Staff>& objStaff,
                       ControlArray<Accidental>& objKeySign, const tq::Clef& objClef, int nOffsetX = 0,
                       int nOffsetY = 0, bool fOwnGrid = false, bool fCClefAsPlaced = false);

}  // namespace tq
