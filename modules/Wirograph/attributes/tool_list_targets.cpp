// The targets of the detail windows' lists and the jumps of their target buttons.
#include "attributes/tool_list_targets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attributes/element_tool_open.h"
#include "attributes/tool_symbol_rows.h"
#include "attributes/tool_windows.h"
#include "cablesearch/cable_search_dialog.h"
#include "cables/core_marks.h"
#include "cables/cable_data.h"
#include "designation.h"
#include "element_tool.h"
#include "frame/elem_tool_window.h"
#include "frame/module_shell.h"
#include "menu_entry.h"
#include "potnumbering/potential_result_list.h"
#include "stores/apparatus.h"
#include "stores/cable_file.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "strips/drawing/strip_rows.h"
#include "terminals/connection_point_search.h"
#include "volmarkmain.h"
#include "raster/wires/element_show.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kSides = 4, kLevelsMost = 4;
constexpr int32_t kMenusDrawnByHost = 4;
constexpr size_t kLevelLetterOffset = 9320;

ToolWindowState& T() { return ToolWindows(); }

int32_t OpenListRow() {
  const ToolWindowState& t = T();
  return t.subRecord == kListCount ? -1 : ToolListRecord(t.subRecord).currentRow;
}

int32_t PointCount() {
  const ConnectionPointTable& table = ConnectionPoints();
  return std::clamp<int32_t>(table.count, 0, kConnectionPointsStored);
}

bool CoreChoice(int32_t row, bool* beep) {
  const CableRecord& cable = Cables().record;
  if (row < 0 || row >= cable.coreCount || row >= kCableCoresMaximum) {
    *beep = true;
    return false;
  }
  return cable.core[row].inUse > 0 && row + 1 != circuit::CableWork().currentCore;
}

bool DeviceChoice(int32_t row, int32_t* flag, bool* beep) {
  const ToolWindowState& t = T();
  const ApparatusStore& device = Apparatus();
  if (t.subRecord == kListDoboz) {
    if (row < 0 || row >= std::clamp<int32_t>(device.record.terminalCount, 0, kApparatusTerminals)) {
      *beep = true;
      return false;
    }
    const int32_t part = device.terminals.point[row].placement;
    *flag = kTargetTerminal;
    return part > 0 && part != ToolListState().ToolShownPartCode;
  }
  if (row < 0 || row >= ToolSymbolRowCount(device)) {
    *beep = true;
    return false;
  }
  *flag = kTargetSymbol;
  return device.symbols.symbol[row].placed > 0 && row + 1 != ToolListState().ToolShownSymbolEntry;
}

bool TerminalChoice(int32_t row, bool* beep) {
  ToolWindowState& t = T();
  if (row < 0 || row >= PointCount()) {
    *beep = true;
    return false;
  }
  const ConnectionPointEntry& entry = ConnectionPoints().entries[row];
  if (entry.inUse <= 0) return false;
  const int32_t levels = ToolPointLevels(entry);
  const ToolListShownState& picked = ToolListState();
  const int32_t pickedLevel = picked.ToolTargetStateLevel;
  t.targetSide = 0;
  if (row != picked.ToolPickedPointRow) {
    t.targetLevel = 0;
    for (int32_t l = 0; l < levels && levels > 1; ++l) {
      bool found = false;
      for (int32_t s = 0; s < kSides; ++s) found = found || ToolPointPage(entry, l, s) > 0;
      if (found) {
        t.targetLevel = l;
        break;
      }
    }
    return true;
  }
  // The picked terminal names only another wired side of its own: with none, side 0
  // would be a side without a page, which no jump can reach.
  if (levels <= 1) {
    for (int32_t s = 0; s < kSides; ++s)
      if (s != picked.ToolPickedSide && ToolPointPage(entry, 0, s) > 0) {
        t.targetSide = s;
        return true;
      }
    return false;
  }
  t.targetLevel = pickedLevel;
  for (int32_t l = 0; l < levels; ++l)
    for (int32_t s = 0; s < kSides; ++s)
      if (ToolPointPage(entry, l, s) > 0 && (l != pickedLevel || s != picked.ToolPickedSide)) {
        t.targetLevel = l;
        t.targetSide = s;
        return true;
      }
  return false;
}

char LevelLetterBase() {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&CurrentProjectSettings());
  const uint8_t base = bytes[kLevelLetterOffset];
  return base < '!' ? 'a' : static_cast<char>(base);
}

std::string Reference(int32_t page, int32_t column, int32_t row) {
  char text[32] = "";
  PageGridRefFormat(page + PageList().firstPage, column, row, text);
  return text;
}

HWND& Owner() {
  static HWND owner = nullptr;
  return owner;
}

}  // namespace

int32_t ToolPointLevels(const ConnectionPointEntry& entry) {
  return entry.subPoints <= 1 ? 1 : std::min<int32_t>(entry.subPoints, kLevelsMost);
}

int32_t ToolPointPage(const ConnectionPointEntry& entry, int32_t level, int32_t side) {
  if (level < 0 || level >= kLevelsMost || side < 0 || side >= kSides) return 0;
  return entry.sub[level].values9[side];
}

void ToolListSelectionChanged(HWND dialog, intptr_t) {
  ToolWindowState& t = T();
  const int32_t kind = ToolShown().kind;
  const int32_t row = OpenListRow();
  bool beep = false, valid = false;
  int32_t flag = 0;
  switch (kind) {
    case 103:
    case 112:
      valid = CoreChoice(row, &beep);
      flag = kind == 103 ? kTargetCoreMark : kTargetFieldCable;
      break;
    case 107: valid = DeviceChoice(row, &flag, &beep); break;
    case 104:
      valid = TerminalChoice(row, &beep);
      flag = kTargetTerminal;
      break;
    default: break;
  }
  if (beep) {
    MessageBeep(MB_OK);
    return;
  }
  if (valid) {
    t.targetState[1] |= flag;
    t.targetIndex = row;
  } else {
    t.targetState[1] = 0;
    t.targetIndex = -1;
  }
  if (dialog) EnableWindow(GetDlgItem(dialog, kToolTargetButton), valid ? TRUE : FALSE);
}

std::vector<ToolMenuEntry> ToolRightClickEntries(const std::string& caption, const std::string& marker) {
  const ToolWindowState& t = T();
  std::vector<ToolMenuEntry> entries;
  const bool chosen = t.targetState[1] > 0 && t.targetIndex >= 0;
  if (ToolShown().kind == 104 && (t.targetState[1] & kTargetTerminal) && t.targetIndex >= 0 &&
      t.targetIndex < PointCount()) {
    const ConnectionPointEntry& entry = ConnectionPoints().entries[t.targetIndex];
    const int32_t levels = ToolPointLevels(entry);
    const ToolListShownState& picked = ToolListState();
    const int32_t pickedLevel = picked.ToolTargetStateLevel;
    int32_t connected = 0;
    for (int32_t l = 0; l < levels; ++l)
      for (int32_t s = 0; s < kSides; ++s) connected += ToolPointPage(entry, l, s) > 0 ? 1 : 0;
    if (connected > 1) {
      int32_t running = 0;
      bool marked = false;
      for (int32_t l = 0; l < levels; ++l)
        for (int32_t s = 0; s < kSides; ++s) {
          const int32_t page = ToolPointPage(entry, l, s);
          if (page <= 0) continue;
          ToolMenuEntry e;
          e.text = caption + " (" + Reference(page, entry.sub[l].values17[s], entry.sub[l].values21[s]);
          if (levels > 1) {
            e.text += " [";
            for (int32_t k = 0; k < levels; ++k) e.text += k == l ? static_cast<char>(LevelLetterBase() + k) : '-';
            e.text += "])";
          } else {
            e.text += ")";
          }
          e.greyed = t.targetIndex == picked.ToolPickedPointRow && s == picked.ToolPickedSide && (levels <= 1 || l == pickedLevel);
          e.id = levels <= 1 ? 3 + s : 4 + running;
          ++running;
          if (!marked && !e.greyed && (levels <= 1 || l != pickedLevel)) {
            e.marker = marker;
            marked = true;
          }
          entries.push_back(e);
        }
      return entries;
    }
  }
  ToolMenuEntry single;
  single.id = kToolTargetButton;
  single.text = caption;
  single.marker = marker;
  single.greyed = !chosen;
  entries.push_back(single);
  return entries;
}

void ToolListRightClickMenu(HWND dialog) {
  static char hint[9] = "Dupla...";
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    char text[9] = "";
    if (LoadStringA(ModuleResourceInstance(), 208, text, sizeof text) > 0) std::snprintf(hint, sizeof hint, "%s", text);
  }
  const int32_t captionId = ToolTargetCaptionId(ToolShown().kind);
  char caption[128] = "???";
  if (captionId) LoadStringA(ModuleResourceInstance(), static_cast<UINT>(captionId), caption, sizeof caption);
  const std::vector<ToolMenuEntry> entries = ToolRightClickEntries(caption, std::string("---> ") + hint);
  HMENU menu = CreatePopupMenu();
  POINT at{};
  GetCursorPos(&at);
  int32_t command = 0;
  switch (ToolShown().kind) {
    case 103: command = 13040; break;
    case 112: command = 26009; break;
    case 107: command = 13038; break;
    case 104: command = 13041; break;
    default: break;
  }
  const ApplDllVezMu* host = ModuleHost();
  static MenuEntry items[32];
  MenuEntry found{};
  const bool ownerDraw = host && (host->MouseModeBits & kMenusDrawnByHost) && command &&
                         GetVOLMARKMenuItembyId(command, &found);
  HDC dc = ownerDraw && host->MainWindowHandle ? GetDC(host->MainWindowHandle) : nullptr;
  HGDIOBJ oldFont = dc && host->MenuFont ? SelectObject(dc, host->MenuFont) : nullptr;
  size_t n = 0;
  for (const ToolMenuEntry& e : entries) {
    const UINT state = e.greyed ? MF_GRAYED : MF_ENABLED;
    if (ownerDraw && n < std::size(items)) {
      MenuEntry& item = items[n++];
      item = found;
      std::snprintf(item.Text, sizeof item.Text, "%s", e.text.c_str());
      std::snprintf(item.KeyLabel, sizeof item.KeyLabel, "%s", e.marker.c_str());
      SIZE size{};
      if (dc) {
        GetTextExtentPoint32A(dc, item.Text, static_cast<int>(std::strlen(item.Text)), &size);
        item.TextWidth = static_cast<int16_t>(size.cx);
        GetTextExtentPoint32A(dc, item.KeyLabel, static_cast<int>(std::strlen(item.KeyLabel)), &size);
        item.LabelWidth = static_cast<int16_t>(size.cx);
      }
      AppendMenuA(menu, MF_OWNERDRAW | state, static_cast<UINT_PTR>(e.id), reinterpret_cast<LPCSTR>(&item));
    } else {
      const std::string text = e.marker.empty() ? e.text : e.text + "\t " + e.marker;
      AppendMenuA(menu, MF_STRING | state, static_cast<UINT_PTR>(e.id), text.c_str());
    }
  }
  if (oldFont) SelectObject(dc, oldFont);
  if (dc) ReleaseDC(host->MainWindowHandle, dc);
  Owner() = dialog;
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

bool ToolTerminalMenuSide(const ConnectionPointEntry& entry, int32_t command, int32_t* level, int32_t* side) {
  const int32_t wanted = command - 4;
  int32_t running = 0;
  for (int32_t l = 0; l < ToolPointLevels(entry); ++l)
    for (int32_t s = 0; s < kSides; ++s) {
      if (ToolPointPage(entry, l, s) <= 0) continue;
      if (running++ == wanted) {
        *level = l;
        *side = s;
        return true;
      }
    }
  return false;
}

ToolTerminalRowTexts ToolTerminalRow(const ConnectionPointEntry& entry, int32_t slot) {
  ToolTerminalRowTexts r;
  r.column[0] = StripTerminalDesignation(entry, slot);
  std::string manufacturer, article;
  StripTypeTexts(ConnectionPointTypeIndex(entry), &manufacturer, &r.column[1], &article);
  const int32_t levels = ToolPointLevels(entry);
  r.column[2] = levels > 1 ? std::to_string(levels) : "";
  r.column[3] = std::string(entry.sub[0].text, strnlen(entry.sub[0].text, sizeof entry.sub[0].text));
  for (int32_t s = 0; s < kSides; ++s) {
    const int32_t page = ToolPointPage(entry, 0, s);
    if (page > 0) r.column[4 + s] = Reference(page, entry.sub[0].values17[s], entry.sub[0].values21[s]);
  }
  r.column[8] = manufacturer;
  return r;
}

void ToolTargetCommand(HWND dialog, ToolTargetWindow window, int32_t command) {
  // What the chosen row names, kept before the windows go.
  ToolWindowState& t = T();
  const intptr_t flags = t.targetState[1];
  const int32_t index = t.targetIndex;
  DesignationWindowClear(0);
  ClearGrafikAreaTools();
  if (dialog && IsWindow(dialog)) DestroyWindow(dialog);
  ToolHostMainToFront();
  const ApparatusStore& device = Apparatus();
  switch (window) {
    case ToolTargetWindow::Box:
      if ((flags & kTargetTerminal) && index >= 0 && index < device.record.terminalCount) {
        raster::ShowElementOnPage(raster::kShowBoxPart, index, 0, 0);
        return;
      }
      break;
    case ToolTargetWindow::Symbols:
      if ((flags & kTargetSymbol) && index >= 0 && index < device.record.symbolCount) {
        raster::ShowElementOnPage(raster::kShowSymbol, 0, index, 0);
        return;
      }
      break;
    case ToolTargetWindow::Cores: {
      const CableRecord& cable = Cables().record;
      const circuit::CableWorkingSet& work = circuit::CableWork();
      if (index < 0 || index >= cable.coreCount || !(flags & (kTargetCoreMark | kTargetFieldCable))) break;
      const CableCore& core = cable.core[index];
      circuit::CableCoreMarksShow(core.page, work.cableField, work.number, index + 1);
      if (flags & kTargetFieldCable)
        circuit::ArrivalPointShow(core.page, core.column, core.row, FieldUnit().currentField, work.cableField, work.number,
                         index + 1);
      return;
    }
    case ToolTargetWindow::Terminal: {
      if (!(flags & kTargetTerminal) || index < 0 || index >= PointCount()) break;
      const ConnectionPointEntry& entry = ConnectionPoints().entries[index];
      const int32_t levels = ToolPointLevels(entry);
      if (command >= 3) {
        if (levels <= 1) {
          t.targetSide = command - 3;
          t.targetLevel = 0;
        } else if (!ToolTerminalMenuSide(entry, command, &t.targetLevel, &t.targetSide)) {
          break;
        }
      }
      const int32_t page = ToolPointPage(entry, t.targetLevel, t.targetSide);
      if (page <= 0) break;
      // Every level's sides count for the same page, also those beyond the point's own
      // level count.
      bool same = false;
      for (int32_t l = 0; l < kLevelsMost; ++l)
        for (int32_t s = 0; s < kSides; ++s)
          if ((l != t.targetLevel || s != t.targetSide) && ToolPointPage(entry, l, s) == page) same = true;
      const int32_t level = std::clamp(t.targetLevel, 0, kLevelsMost - 1);
      GoToTerminal(page, entry.sub[level].values17[t.targetSide], entry.sub[level].values21[t.targetSide],
                   same ? 1 : 0);
      return;
    }
    case ToolTargetWindow::Potential:
      if (potnumbering::PotentialJumpValid()) {
        potnumbering::PotentialTargetShow();
        return;
      }
      break;
    case ToolTargetWindow::None: break;
  }
  MessageBeep(MB_OK);
}
