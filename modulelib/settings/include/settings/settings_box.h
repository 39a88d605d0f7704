// What every settings box shares: marking the live settings record changed, the user
// default of the record ("Project.Sta" in the user settings folder) saved and loaded by
// the common buttons 1121 and 1122, the help of a box, the real values of the spin
// buttons and the lending of the graphic base's current attributes to its attribute
// dialogs.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "win32.h"

struct ToolTipList;

namespace settings {

constexpr int kSettingsDefaults = 1120;
constexpr int kSettingsUserSave = 1121;
constexpr int kSettingsUserLoad = 1122;
constexpr int kSettingsHelp = 2082;

// The live settings record's bytes, and a field read by its offset in "Project.Sta".
inline uint8_t* SettingsRecordBytes() { return reinterpret_cast<uint8_t*>(&modulekit::CurrentProjectSettings()); }
template <typename T>
T SettingsRecordGet(int32_t offset) {
  T value;
  std::memcpy(&value, SettingsRecordBytes() + offset, sizeof value);
  return value;
}

inline void SettingsRecordMark(modulekit::ProjectSettingsRecord& record) { record.changed = 1; }
// A Cancel after edits puts the copy back: the changed byte says an edit happened.
inline bool SettingsRecordEdited(const modulekit::ProjectSettingsRecord& record) {
  return record.changed >= 1 && record.changed <= 127;
}

// A box's preview starts on an empty paste buffer, made current: the previous paint
// ended on the drawing buffer, and a preview's records must neither go into the open
// drawing nor show the records of another preview.
void PreviewRecordsBegin();
// After the paint: the preview's records leave the paste buffer, and the drawing buffer
// is current again, as the paint left it.
void PreviewRecordsEnd();

std::string SettingsUserDefaultPath();
// The open project's own "UserSettings.ini" in its ".All" folder.
std::string SettingsProjectIniPath();
// Writes the whole record as the user default; the changed byte is 1 for the write, so
// the file is always written, and is given back afterwards.
void SettingsUserDefaultSave(modulekit::ProjectSettingsRecord& record);
// Reads the user default into the record: the current field stays, an older record is
// upgraded, byte 6903 is cleared and the record is marked changed. False when there is
// no readable user default (the record then is as it was).
bool SettingsUserDefaultLoad(modulekit::ProjectSettingsRecord& record);

// The "Settings" help file at a box's topic.
void SettingsBoxHelp(int32_t contextId);

// The enabling of OK, Defaults and Load: only while the project is open for writing.
bool SettingsProjectWritable();
void SettingsWritableButtons(HWND dialog);

// A real edit: the text as a number (no number reads as 0), clamped to the range.
double SettingsRealRead(HWND dialog, int control, double minimum, double maximum);
void SettingsRealShow(HWND dialog, int control, double value);
// One spin press: the value steps only while the step keeps it inside the range.
double SettingsRealStep(double value, double step, double minimum, double maximum, int direction);

// The spin-button contract of a box's procedure: the repeat timer's ticks and its end
// with the box. True for a message it took (the procedure returns `result`).
bool SettingsSpinMessage(HWND dialog, UINT message, WPARAM wParam, INT_PTR& result);
// WM_DRAWITEM of a box whose only owner-drawn controls are one pair of spin buttons.
INT_PTR SettingsSpinDrawItem(HWND dialog, LPARAM lParam, int up, int down);

// The tooltip contract of a box's procedure (the shell's tooltips of the box's list).
bool SettingsTipMessage(ToolTipList& tips, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

// The cursor over a preview control, in the drawing units of the extent (x0, y0, x1, y1)
// painted into it; false when the control has no area.
bool SettingsPreviewCursor(HWND dialog, int control, const double extent[4], double& x, double& y);

// The graphic base's current line, text, fill and symbol attributes, kept while a box lends
// them to the attribute dialogs and given back after the box.
enum SettingsAttribKind { kSettingsLineAttrib, kSettingsTextAttrib, kSettingsFillAttrib, kSettingsSymbolAttrib };
struct SettingsAttribLoan {
  uint8_t line[12] = {};
  uint8_t text[52] = {};
  uint8_t fill[16] = {};
  uint8_t symbol[36] = {};
  bool lent[4] = {};
  bool editing = false;   // one attribute dialog at a time
};
void SettingsAttribLoanBegin(SettingsAttribLoan& loan);
void SettingsAttribLoanEnd(SettingsAttribLoan& loan);
// Edits the attribute at `at` with the graphic base's dialog of its kind; true when the
// user confirmed and the attribute was copied back. `confirmed`, when given, tells of an
// OK even when nothing changed.
bool SettingsAttribEdit(SettingsAttribLoan& loan, HWND dialog, SettingsAttribKind kind, uint8_t* at,
                        bool* confirmed = nullptr);
// The graphic base's current symbol attribute (36 bytes) replaced by the one given.
void SettingsSymbolAttribSet(const uint8_t* symbol);

// A field of a settings record by its offset in "Project.Sta", written or read whole.
template <typename T>
T SettingsFieldGet(const modulekit::ProjectSettingsRecord& record, int32_t offset) {
  T value;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&record) + offset, sizeof value);
  return value;
}
template <typename T>
void SettingsFieldSet(modulekit::ProjectSettingsRecord& record, int32_t offset, T value) {
  std::memcpy(reinterpret_cast<uint8_t*>(&record) + offset, &value, sizeof value);
}

}  // namespace settings
