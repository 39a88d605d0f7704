// How a terminal of a fitting plan is drawn over its strip: not at all, as a line, as a
// frame or as a filled rectangle. The fitting plan graphics keep three such records;
// "SetTerminalDrawBox" edits one of them with a preview of each kind.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"
#include "stores/project_settings.h"
#include "win32.h"

namespace settings {

#pragma pack(push, 1)
struct [[gnu::packed]] TerminalDrawRecord {
  uint8_t kind;           // 0 not drawn, 1 line, 2 frame, 3 filled rectangle
  LineAttrib line;        // of kind 1
  LineAttrib outline;     // of the frame and of the rectangle's edge
  double frameAbove;      // mm from the strip's centre line
  double frameBelow;
  BrushAttrib fill;
  double fillAbove;
  double fillBelow;
};
#pragma pack(pop)
static_assert(sizeof(TerminalDrawRecord) == 73);
static_assert(offsetof(TerminalDrawRecord, frameAbove) == 25);
static_assert(offsetof(TerminalDrawRecord, fill) == 41);
static_assert(offsetof(TerminalDrawRecord, fillBelow) == 65);

// The three records in "Project.Sta", with their buttons in the fitting graphics box.
struct TerminalDrawSlot {
  int32_t offset;
  int button;
  int32_t title;         // text of the module's string table
  int32_t lengthFactor;  // of the preview
  int32_t helpTopic;
};
constexpr TerminalDrawSlot kTerminalDrawSlots[3] = {
    {5728, 32121, 1901, 1, 121}, {5801, 32122, 1902, 1, 122}, {5874, 32123, 1903, 2, 123}};

constexpr double kTerminalDrawExtentMaximum = 2.5;

void TerminalDrawDefaults(modulekit::ProjectSettingsRecord& record);
// An extent held between minus its partner's and 2.5 mm.
double TerminalDrawExtentClamp(double value, double partner);

// Edits the record on a copy: 1 when the user confirmed a change (the record is then
// replaced and the settings record marked changed), else 0.
INT_PTR TerminalDrawSettings(HWND owner, int button, int32_t titleId, TerminalDrawRecord* record,
                             int32_t lengthFactor);
// The box of the slot of a fitting graphics button, over the live settings record.
INT_PTR TerminalDrawSlotSettings(HWND owner, int button);
INT_PTR CALLBACK TerminalDrawDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace settings
