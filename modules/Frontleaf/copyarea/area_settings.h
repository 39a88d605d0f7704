// The copy areas' settings "FirstBlokkSets" of User.ini: read once a module run by the
// first copy-area dialog, each value beside the value last read or written so that
// only changed keys are written back when the module ends.
#pragma once

#include <cstdint>

#include "copyarea/area_data.h"
#include "grafik_record.h"

constexpr int32_t kCopyAreaUnset = -16384;

struct CopyAreaStoredSettings {
  int32_t PointX = kCopyAreaUnset, PointY = kCopyAreaUnset;  // the dialogs' left and top edges
  int32_t SizeX = kCopyAreaUnset, SizeY = kCopyAreaUnset;
  int32_t Size = 32548;   // the sizing bar, in 1/100000 of the dialog's width
  int32_t Support = 0;    // the position dialog after the insertion point
  LineAttrib Outline{2, 0, 4};
  int32_t BlokkColor = 0xFDDED7;
  int32_t ThisColorOn = 1, ThisColor = 0xB6E8EA;
  int32_t PageColorOn = 1, PageColor = 0xFEFEE6;
  int32_t FieldColorOn = 1, FieldColor = 0x96D2B8;
  int32_t ChangeColor = 0xAAF0C2;
  int32_t KeepColor = 1;  // the recolour flag of new blocks
  int32_t SelectedColor = 0x90FFF4, DeletedColor = 0xC4F6FF, RefresColor = 0x5200A4;
  int32_t DifferenceElemColor = 0x028CFD;
  int32_t LineCut = 1, TextCut = 1, SymbolCut = 2, GroupCut = 0;
  double DistortionX = 1.0, DistortionY = 1.0;
  int32_t Graphics = 1;  // pages drawn while the refresh works
  int32_t Message = 100;
};

struct CopyAreaSettings {
  CopyAreaStoredSettings current, saved;
  bool loaded = false;
  int32_t pictureCut = 1;         // no key sets it
  int32_t highestIdentifier = 0;  // the highest area identifier met
  int32_t tableCapacity = 0;
  int32_t pointInputAsked = 0;    // the copy dialog's accept button
  int32_t refreshMode = 0;        // while the refresh dialog runs
  int32_t previewShowsCover = 0;  // the refresh dialog's preview
  int32_t progressPos[2] = {100, 0};
};

CopyAreaSettings& CopyAreaSettingsRecord();
void CopyAreaSettingsLoad();
void CopyAreaSettingsSave();
// The settings' cut values, for the items that are older than the cut values.
CopyAreaCuts CopyAreaCurrentCuts();
// The placement help of the running area copy (commands 8217 on, 8218 off): the
// setting "Support" and the host's command state bit that asks for the position dialog.
void PlacementSupportSet(int32_t on);
