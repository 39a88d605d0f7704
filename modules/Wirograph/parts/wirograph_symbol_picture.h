// How the current symbol part of a device is drawn: its device-name label (shown or not,
// one of 24 places around the symbol, upright or turned, its text and text attributes)
// and the connection display of the part, set in the dialog "SymbolPictureSet". The
// settings belong to the device being edited; the device dialogs write them back.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "win32_base.h"

constexpr uint8_t kLabelShown = 0x01, kLabelAutomatic = 0x02, kLabelAutomaticAlternate = 0x04;
constexpr int32_t kLabelPlaces = 24;

struct SymbolPictureSettings {
  uint8_t label = kLabelShown;  // kLabel* bits
  int32_t place = 0;            // 0..23, one per place button
  float angle = 0;              // 0 or 90 degrees
  char text[73] = "";
  TextAttrib labelAttributes{};
  TextAttrib secondAttributes{};
  uint8_t connections = 0;      // the connection display is on
  uint8_t firstChoice = 0;      // 0 or 1
  uint8_t secondChoice = 0;     // 0 or 1
  uint8_t further = 0;
  uint8_t option = 0;           // control 1616
  // Set when the attributes were edited, so that the write-back stores them even when
  // their bytes came out unchanged.
  bool labelAttributesForced = false;
  bool secondAttributesForced = false;
};
SymbolPictureSettings& SymbolPicture();

// Opens the dialog for the current symbol part of the device being edited: 0 with a
// beep when no symbol part of the device is current, else 1. OK and Cancel alike keep
// what the dialog set in the editing state; the device dialog's own OK or Cancel decides
// whether it is written.
int32_t SymbolPictureDlg(HWND owner);
// The same from the device functions dialog, whose working copy of the symbol parts is
// its own.
int32_t OpenSymbolPictureSet(HWND owner);

// The example window of the dialog: the current part built upright in the paste buffer
// as the settings would draw it; with flag 0 (the window's start) its extent becomes the
// example's view. The redraw builds it again and draws it.
void BoxExamplePrepare(int32_t flag);
void BoxExampleRedraw();

// The settings after one command of the dialog (the dialog calls it for every button):
// what a press of control `id` changes. False when the press changes nothing.
bool SymbolPictureCommand(SymbolPictureSettings& s, int32_t id);
