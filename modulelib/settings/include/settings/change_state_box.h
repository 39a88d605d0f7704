// The change-state marks of the chart's device and cable tables: for each of five states
// (new, existing, re-installed, dismantled, replaced) a text written into the row and a
// band behind it, edited in "SetNewAparatMod" and "SetNewKabelMod" over a sample table
// on which a click opens the attribute of the mark hit.
#pragma once

#include <cstdint>

#include "stores/project_settings.h"
#include "win32.h"

namespace settings {

constexpr int kChangeStateMarkCount = 5;
constexpr int32_t kDeviceMarkHelpTopic = 113;
constexpr int32_t kCableMarkHelpTopic = 114;

// Where one table's marks sit in "Project.Sta".
struct ChangeStateMarkFields {
  int32_t text;        // TextAttrib
  int32_t fill;        // BrushAttrib
  int32_t characters;  // 31 bytes, at most 30 characters
};
struct ChangeStateTable {
  bool cable;
  int32_t optionOffset;  // int32 option word
  int32_t alignment;     // forced on every mark text
  ChangeStateMarkFields marks[kChangeStateMarkCount];
};
extern const ChangeStateTable kDeviceMarkTable;
extern const ChangeStateTable kCableMarkTable;

// The option word's bits of mark m (0..4): text shown, band shown, and for the cables the
// row used at all (mark 1 always is).
constexpr uint32_t kMarkTextBits[kChangeStateMarkCount] = {0x1, 0x4, 0x10, 0x40, 0x1000};
constexpr uint32_t kMarkFillBits[kChangeStateMarkCount] = {0x2, 0x8, 0x20, 0x80, 0x2000};
constexpr uint32_t kMarkRowBits[kChangeStateMarkCount] = {0, 0x200, 0x400, 0x800, 0x4000};

// The controls of mark m (0..4); the cable box also has a row check box.
constexpr int MarkFillCheck(int m) { return 32102 + 5 * m; }
constexpr int MarkFillButton(int m) { return 32103 + 5 * m; }
constexpr int MarkTextCheck(int m) { return 32104 + 5 * m; }
constexpr int MarkTextButton(int m) { return 32105 + 5 * m; }
constexpr int MarkTextEdit(int m) { return 32106 + 5 * m; }
constexpr int MarkRowCheck(int m) { return 32202 + 5 * m; }

// The marks of both tables at their defaults: texts from the plan texts, attributes, bands
// and option words.
void ChangeStateMarkDefaults(modulekit::ProjectSettingsRecord& record);

// A mark's text or band shown: for the cables only on a row in use.
bool MarkShown(const ChangeStateTable& table, uint32_t flags, int mark, uint32_t bit);
// The flags after a text or band check box was toggled: when no text and no band is left
// on, mark 1's text comes back (its band, when mark 1's text was the one switched off).
uint32_t MarkToggle(uint32_t flags, uint32_t bit);
// The command of a click at (x, y) of the sample table (drawing units), given each
// mark's text width and height: the text attribute button of a text hit, else the fill
// button of the row's band; 0 when nothing shown is hit.
int MarkPreviewHit(const ChangeStateTable& table, uint32_t flags, double x, double y,
                   const double textWidth[kChangeStateMarkCount], const double textHeight[kChangeStateMarkCount]);

INT_PTR SetNewAparatModOpen(HWND owner);
INT_PTR SetNewKabelModOpen(HWND owner);
INT_PTR CALLBACK SetNewAparatModDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SetNewKabelModDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The sample table of each box painted into its preview control (32101), and a click on
// it: the command of the element under the cursor is posted to the box.
void DeviceMarkPreviewPaint(HWND dialog, int control);
void CableMarkPreviewPaint(HWND dialog, int control);
void DeviceMarkPreviewClick(HWND dialog);
void CableMarkPreviewClick(HWND dialog);

}  // namespace settings
