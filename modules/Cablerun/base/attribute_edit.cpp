// The line and fill attribute editing of the channel dialogs.
#include "base/attribute_edit.h"

#include <algorithm>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "fill_dialogs.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace {

// The base's attribute swapped for the given one while its dialog is open, the button
// pressed meanwhile.
template <typename Attribute>
int32_t AttributeEdit(Attribute* attribute, HWND dialog, uint8_t* guard, int32_t buttonId, Attribute BaseState::*setting,
                      int32_t (*run)(HWND)) {
  BaseState* base = ModuleBaseState();
  if (!attribute || !guard || !base) return 0;
  HWND button = GetDlgItem(dialog, buttonId);
  if (button) SendMessageA(button, BM_SETSTATE, TRUE, 0);
  if (*guard == 0) return 0;
  *guard = 0;
  // The base's own value is saved before the caller's replaces it, and is put back whether or not
  // the dialog reports a change.
  const Attribute own = base->*setting;
  base->*setting = *attribute;
  const int32_t changed = run(dialog) ? 1 : 0;
  // Must run before the base's own value returns, or the caller would receive that instead of the
  // edit. Without a change the caller's attribute stays as it was.
  if (changed) *attribute = base->*setting;
  if (button) SendMessageA(button, BM_SETSTATE, FALSE, 0);
  *guard = 1;
  base->*setting = own;
  return changed;
}

}  // namespace

int32_t LineAttribEdit(LineAttrib* attribute, HWND dialog, uint8_t* guard, int32_t buttonId) {
  return AttributeEdit(attribute, dialog, guard, buttonId, &BaseState::LineAttribSetting, SetLineAttrib);
}

int32_t BrushAttribEdit(BrushAttrib* attribute, HWND dialog, uint8_t* guard, int32_t buttonId) {
  return AttributeEdit(attribute, dialog, guard, buttonId, &BaseState::BrushAttribSetting, SetFilling);
}

int32_t EditTextAttribByBox(TextAttrib* attribute, HWND dialog, uint8_t* guard, int32_t buttonId) {
  return AttributeEdit(attribute, dialog, guard, buttonId, &BaseState::TextAttribSetting, SetTextAttrib);
}

// Out-of-range indices are clamped, so 40 reads entry 31 and -3 reads entry 0. Without a host or
// its settings the result is 0, black.
COLORREF DrawingColour(int32_t index) {
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* d = host ? host->DrawingSettingsRecord : nullptr;
  return d ? static_cast<COLORREF>(d->Colors[std::clamp(index, 0, 31)]) : 0;
}

// The caller owns the returned brush and must delete it. A null result with beyond set means the
// pattern number is out of range; null with beyond false can mean that the bitmap is missing.
HBRUSH FillAttribBrush(HDC dc, const BrushAttrib& fill, bool& beyond) {
  beyond = false;
  const ApplDllVezMu* host = ModuleHost();
  const int32_t pattern = fill.pattern;
  if (fill.kind == 0) return CreateSolidBrush(DrawingColour(fill.color));
  if (fill.kind == 2) {
    // Checked before the table is indexed: 111 is still looked up, 112 is reported as beyond.
    if (pattern > 111 || pattern < 0) {
      beyond = true;
      return nullptr;
    }
    if (!host || !host->PatternBitmaps || !host->PatternBitmaps[pattern]) return nullptr;
    // A monochrome pattern brush is painted in the device context's colours, so the fill colour
    // goes there. It remains the text colour of dc after the return.
    SetTextColor(dc, DrawingColour(fill.color));
    return CreatePatternBrush(host->PatternBitmaps[pattern]);
  }
  if (fill.kind == 3) {
    const BaseState* base = ModuleBaseState();
    return CreateSolidBrush(base ? base->BackgroundColor : 0xFFFFFF);
  }
  // Every other kind is a hatch. Its pattern is clamped, not reported, so 9 uses entry 5.
  const int style = host && host->HatchStyleTable ? host->HatchStyleTable[std::clamp(pattern, 0, 5)] : HS_BDIAGONAL;
  return CreateHatchBrush(style, DrawingColour(fill.color));
}
