// The shared pieces of the drawn tables' dialogs and page walks.
#include "logicalnodes/table_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "frame/combo_history.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "output_targets.h"
#include "record_api.h"
#include "record_render.h"
#include "spin_buttons.h"
#include "work_area.h"

using namespace modulekit;

namespace logicalnodes {

namespace {

constexpr int32_t kWalkAll = 252;
constexpr int32_t kCurrentAddress = 1002;

// The drawing's length unit, as its settings name it.
std::string UnitText() {
  const ApplDllVezMu* host = ModuleHost();
  if (!host || !host->DrawingSettingsRecord) return "";
  const char* unit = host->DrawingSettingsRecord->UnitText;
  return std::string(unit, strnlen(unit, sizeof host->DrawingSettingsRecord->UnitText));
}

}  // namespace

bool TableLineAttribEdit(HWND dialog, LineAttrib& line) {
  BaseState* s = ModuleBaseState();
  if (!s) return false;
  const LineAttrib kept = s->LineAttribSetting;
  s->LineAttribSetting = line;
  const bool changed = SetLineAttrib(dialog) == IDOK;
  if (changed) line = s->LineAttribSetting;
  s->LineAttribSetting = kept;
  return changed;
}

bool TableTextAttribEdit(HWND dialog, TextAttrib& text) {
  BaseState* s = ModuleBaseState();
  if (!s) return false;
  const TextAttrib kept = s->TextAttribSetting;
  const TextAttrib before = text;
  s->TextAttribSetting = before;
  SetTextAttrib(dialog);
  const bool changed = std::memcmp(&s->TextAttribSetting, &before, sizeof before) != 0;
  if (changed) text = s->TextAttribSetting;
  s->TextAttribSetting = kept;
  return changed;
}

bool TableHeaderTyped(HWND dialog, int32_t control, int32_t code, char* header, size_t size) {
  if (size == 0) return false;
  char text[512] = {};
  if (code == CBN_SELCHANGE) {
    const LRESULT i = SendDlgItemMessageA(dialog, control, CB_GETCURSEL, 0, 0);
    if (i < 0) return false;
    if (SendDlgItemMessageA(dialog, control, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) >=
        static_cast<LRESULT>(sizeof text))
      return false;
    SendDlgItemMessageA(dialog, control, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
  } else if (code == CBN_EDITCHANGE) {
    GetDlgItemTextA(dialog, control, text, sizeof text);
  } else {
    return false;
  }
  std::memset(header, 0, size);
  std::memcpy(header, text, strnlen(text, size - 1));
  return true;
}

void TableHeaderBoxOpen(HWND dialog, const TableHeaderBox& box) {
  ComboHistoryLoad(dialog, box.box, box.section, box.file);
  SendDlgItemMessageA(dialog, box.box, CB_LIMITTEXT, static_cast<WPARAM>(box.bytes - 1), 0);
}

void TableHeaderBoxShow(HWND dialog, const TableHeaderBox& box, const char* header, bool& showing) {
  const std::string text(header, strnlen(header, static_cast<size_t>(box.bytes)));
  showing = true;
  SetDlgItemTextA(dialog, box.box, text.c_str());
  showing = false;
}

bool TableHeaderBoxCommand(HWND dialog, int32_t id, int32_t code, const TableHeaderBox& box, char* header,
                           bool showing, void (*changed)(HWND dialog)) {
  if (id == box.box) {
    if (!showing && TableHeaderTyped(dialog, box.box, code, header, static_cast<size_t>(box.bytes))) changed(dialog);
    return true;
  }
  if (id != box.add && id != box.remove) return false;
  int written = 0;
  if (id == box.add)
    ComboHistoryWrite(dialog, box.box, box.section, box.file, box.bytes, &written);
  else
    ComboHistoryRemoveText(dialog, box.box, box.section, box.file, box.bytes, &written);
  return true;
}

void TableGeneralButtonsIcons(HWND dialog, int32_t toGeneral, int32_t fromGeneral) {
  SendDlgItemMessageA(dialog, toGeneral, BM_SETIMAGE, IMAGE_ICON,
                      reinterpret_cast<LPARAM>(LoadIconA(ModuleResourceInstance(), "LoadSablonIco")));
  SendDlgItemMessageA(dialog, fromGeneral, BM_SETIMAGE, IMAGE_ICON,
                      reinterpret_cast<LPARAM>(LoadIconA(ModuleResourceInstance(), "SaveSablonIco")));
}

std::string TableValueText(double value, bool whole) {
  char text[48];
  if (whole)
    std::snprintf(text, sizeof text, "%i", static_cast<int32_t>(value));
  else
    std::snprintf(text, sizeof text, "%6.2f%s", value, UnitText().c_str());
  return text;
}

bool TableValueDrawItem(HWND dialog, const DRAWITEMSTRUCT* item, const TableValueControl* controls, size_t count) {
  const int32_t id = static_cast<int32_t>(item->CtlID);
  for (size_t i = 0; i < count; ++i) {
    if (id != controls[i].up && id != controls[i].down) continue;
    CheckIncrementButton(item, id == controls[i].up ? 1 : 2, dialog);
    return true;
  }
  return false;
}

bool TableValueMessage(HWND dialog, UINT message, WPARAM wParam) {
  // Only the spin buttons' own timer: the dialog's other timers (its tooltips') are its.
  if (message == WM_TIMER && wParam == INCREMENT_BUTTON_TIMER) {
    IncrementButtonTimer(nullptr, dialog);
    return true;
  }
  if (message == WM_DESTROY) KillTimer(dialog, INCREMENT_BUTTON_TIMER);
  return false;
}

bool TableValueCommand(HWND dialog, int32_t id, int32_t code, const TableValueControl* controls, size_t count,
                       const TableValueActions& actions, bool showing) {
  for (size_t i = 0; i < count; ++i) {
    const TableValueControl& v = controls[i];
    if (id == v.edit) {
      if (code == EN_KILLFOCUS) {
        if (actions.correct(v.value)) {
          MessageBeep(MB_OK);
          actions.changed(dialog);
        }
        actions.show(dialog, v);
      } else if (code == EN_CHANGE && !showing) {
        char text[48] = {};
        GetDlgItemTextA(dialog, v.edit, text, sizeof text);
        char* end = nullptr;
        const double typed = std::strtod(text, &end);
        if (end != text && std::isfinite(typed) && typed != actions.get(v.value)) {
          if (actions.set(v.value, typed)) {
            MessageBeep(MB_OK);
            actions.show(dialog, v);
          }
          actions.changed(dialog);
        }
      }
      return true;
    }
    if (id == v.up || id == v.down) {
      if (!actions.step(v.value, id == v.up ? 1 : -1)) {
        MessageBeep(MB_OK);
        return true;
      }
      actions.show(dialog, v);
      actions.changed(dialog);
      return true;
    }
  }
  return false;
}

void TableDialogPlaceTrack(HWND dialog, TableDialogPlace& place) {
  RECT r{};
  GetWindowRect(dialog, &r);
  place.pos = DialogPosRecord{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void TableDialogPlaceWrite(const char* section, TableDialogPlace& place) {
  DialogPosWrite(section, &place.written, &place.pos);
  DialogSizeWrite(section, &place.written, &place.pos);
  place.written = place.pos;
}

void TableDialogOriginalSize(HWND dialog, TableDialogPlace& place) {
  const RECT& r = place.first;
  MoveWindow(dialog, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  place.pos = DialogPosRecord{DIALOG_POS_UNSET, DIALOG_POS_UNSET, DIALOG_POS_UNSET, DIALOG_POS_UNSET};
}

std::vector<TableGroupStart> TableGroupsOfTypes(const std::vector<int32_t>& types) {
  DrawingDataAdress(1);
  ApplDllVezMu* host = ModuleHost();
  const int32_t skip = host ? host->GroupSkipMode : 0;
  if (host) host->GroupSkipMode = 0;
  std::vector<TableGroupStart> groups;
  rewind_record();
  for (uint8_t type = next_record(kWalkAll, 1); type != 0; type = next_record(kWalkAll, 1)) {
    if (type != REC_GROUP_START) continue;
    const int32_t graphicType = GetGrafikType();
    if (std::find(types.begin(), types.end(), graphicType) != types.end())
      groups.push_back({get_record_adress(kCurrentAddress), graphicType});
  }
  if (host) host->GroupSkipMode = skip;
  return groups;
}

std::vector<int32_t> TableGroupsOfType(int32_t graphicType) {
  std::vector<int32_t> addresses;
  for (const TableGroupStart& g : TableGroupsOfTypes({graphicType})) addresses.push_back(g.address);
  return addresses;
}

int32_t TableGroupMembers(int32_t graphicType, std::vector<TableMember>& members) {
  DrawingDataAdress(1);
  ApplDllVezMu* host = ModuleHost();
  const int32_t skip = host ? host->GroupSkipMode : 0;
  if (host) host->GroupSkipMode = 0;
  int32_t groups = 0, depth = 0;
  rewind_record();
  for (uint8_t type = next_record(kWalkAll, 1); type != 0; type = next_record(kWalkAll, 1)) {
    if (depth == 0 && !(type == REC_GROUP_START && GetGrafikType() == graphicType)) continue;
    if (depth == 0) ++groups;
    members.push_back({get_record_adress(kCurrentAddress), type});
    if (type == REC_GROUP_START) ++depth;
    if (type == REC_GROUP_END) --depth;
  }
  if (host) host->GroupSkipMode = skip;
  return groups;
}

void TableGroupsHighlight(int32_t graphicType, bool on) {
  std::vector<TableMember> members;
  if (TableGroupMembers(graphicType, members) == 0) return;
  set_draw_maszk(1);
  ScreenON();
  if (on) SetHighLight();
  for (const TableMember& m : members) {
    if (m.type == REC_GROUP_START || m.type == REC_GROUP_END) continue;
    set_record_adress(m.address);
    record_data_read(m.type);
    record_wiew(m.type);
  }
  SetDrawLight();
  ScreenOFF();
}

}  // namespace logicalnodes
