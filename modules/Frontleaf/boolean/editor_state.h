// The Boolean editor's state in "Boolean.ini": the gate dialog's window, the insertion's
// column switches, the template paths, the pin wires' line attribute and the four
// default graphic attribute sets; opening, docking and closing the gate dialog.
#pragma once

#include <cstddef>
#include <cstdint>

#include "boolean/boolean_blocks.h"
#include "grafik_record.h"
#include "record_buffer_layout.h"
#include "win32.h"

constexpr int32_t kBooleanUnset = -16384;
constexpr int32_t kGateDialogOpenBit = 0x20000, kDockedPanelBit = 0x8000;

#pragma pack(push, 1)
struct [[gnu::packed]] BooleanSettings {
  int32_t PointX, PointY, SizeX, SizeY;
  LineAttrib WireLine;
  int32_t Open, Fixid, InputXFix, OutputXFix;
  double InputXFixData, OutputXFixData;
  int32_t InputSetData, OutputSetData;
  char ClcName[260], ClcPath[260], SavePath[260];
};
#pragma pack(pop)
static_assert(sizeof(BooleanSettings) == 848);
static_assert(offsetof(BooleanSettings, WireLine) == 16 && offsetof(BooleanSettings, Open) == 28);
static_assert(offsetof(BooleanSettings, InputXFixData) == 44 && offsetof(BooleanSettings, InputSetData) == 60);
static_assert(offsetof(BooleanSettings, ClcName) == 68 && offsetof(BooleanSettings, SavePath) == 588);

BooleanSettings BooleanSettingsFactory();

// The four default attribute sets, each current and as read.
enum BooleanAttribSet { kSetGate = 0, kSetInBoard = 1, kSetPhysical = 2, kSetGoose = 3 };
struct BooleanEditorState {
  BooleanSettings settings{}, settingsRead{};
  GraphicBlock sets[4]{}, setsRead[4]{};
  bool loaded = false;
  bool open = false;
  bool docked = false;
  HWND dialog = nullptr;
  RecordBufferDesc gateMemory{};  // "BooleanGate", the previews' page memory
  bool gateMemoryReserved = false;
};
BooleanEditorState& BooleanEditor();
// The attribute set that an element of the type and kind takes.
const GraphicBlock& BooleanAttribSetOf(int32_t elementType, int32_t kind);

// Module start: reads "Boolean.ini" once and opens the gate dialog when "Open" is 1.
void BooleanStateLoad();
// Writes what differs from the values as read.
void BooleanStateSave();
// The whole file read again into both copies (for a later start of the module).
void BooleanStateReset();

void BooleanDialogOpen();
void BooleanDialogClose();
int BooleanDialogDock(int flag);
bool BooleanEditorBusy();
