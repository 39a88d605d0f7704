// The device redirection list of a block paste.
#include "blocks/device_redirect_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "blocks/block_devices.h"
#include "blocks/block_dialog_positions.h"
#include "blocks/block_list_dialogs.h"
#include "blocks/block_symbols.h"
#include "blocks/device_type_resolve.h"
#include "blocks/redirect_catalogue.h"
#include "cp1250.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "plans/device_type.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "symbols/symbol_graphics.h"
#include "text_measure.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr char kTemplate[] = "DeviceBlockControlBox";
constexpr int kList = 1651, kSwitchOff = 1615, kRedirect = 1616, kRemoveAll = 1513, kHelp = 2082;
constexpr int32_t kHelpTopic = 239;
constexpr int32_t kRowHeight = 128;
constexpr int32_t kColumns = 8;
constexpr int32_t kStateColumn = 4;
constexpr int32_t kDeviceTypeKind = 34;
constexpr int kCatalogueUnit = 12;


ListControlDesc& Record() {
  static const int32_t widths[kColumns] = {80, 90, 102, 140, 94, 90, 102, 140};
  static ListControlDesc record =
      ListCtrlRecordMake("ListBlocksDevices", kColumns, BlockTextResource(21130), kList, widths);
  return record;
}

BlockListDialog g_List{&Record(), &BlockDialogPlaces().devices};

std::vector<DeviceRedirectRow>& Rows() { return RedirectCache().rows; }



bool Manufacturer(const DeviceRedirectRow& r) { return (r.automaticState & kTypeQualified) != 0; }

int32_t RowIndex(int32_t row) {
  const int32_t data = BlockListRowData(g_List, row);
  return data >= 0 && static_cast<size_t>(data) < Rows().size() ? data : -1;
}

int32_t SelectedRow() { return BlockListSelectedRow(g_List); }
DeviceRedirectRow* Selected() {
  const int32_t index = RowIndex(SelectedRow());
  return index < 0 ? nullptr : &Rows()[static_cast<size_t>(index)];
}

bool Changed() {
  for (const DeviceRedirectRow& r : Rows())
    if (r.manualType != r.manualTypeKept || r.manualData != r.manualDataKept || r.manualFlags != r.manualFlagsKept)
      return true;
  return false;
}

void ButtonsUpdate(HWND dialog) {
  const DeviceRedirectRow* r = Selected();
  EnableWindow(GetDlgItem(dialog, kSwitchOff), r && r->manualType > 0);
  EnableWindow(GetDlgItem(dialog, kRedirect), !r || !Manufacturer(*r));
  EnableWindow(GetDlgItem(dialog, IDOK), Changed());
}

void Rerun(HWND dialog) {
  WaitCursorBegin();
  BlockDevicesRedirectApply();
  if (g_List.list) ListCtrlRedrawVisible(g_List.list);
  ButtonsUpdate(dialog);
  WaitCursorEnd();
}

// The catalogue selection preset with the row's type and data: true when another type
// was chosen in the central catalogue.
// Set while the catalogue selection is open: the list then leaves the selected row
// unpainted, whose data the selection is about to change.
bool g_Choosing = false;

bool CatalogueChoose(HWND dialog, DeviceRedirectRow& r, int32_t presetType, int32_t presetData) {
  int32_t type = presetType, data = presetData, option = 0;
  uint8_t manufacturer[33] = {};
  g_Choosing = true;
  const bool chosen = SelectDeviceTypeFromCatalogue(dialog, r.letterCode, -1, &type, &data, &option, kDeviceTypeKind,
                                                    manufacturer) != 0;
  g_Choosing = false;
  DrawingDataAdress(1);
  if (!chosen || type < 1 || manufacturer[0] != 0) return false;
  DataBaseUnitClose(kCatalogueUnit);
  if (type == r.manualType && data == r.manualData) {
    MessageBeep(0);
    return false;
  }
  r.manualType = static_cast<int16_t>(type);
  r.manualData = static_cast<int16_t>(data);
  r.manualFlags = 0;
  return true;
}

void Redirect(HWND dialog) {
  DeviceRedirectRow* r = Selected();
  if (!r) return;
  if (Manufacturer(*r)) {
    MessageBeep(0);
    return;
  }
  if (r->manualType > 0 && r->manualState != 5 && (r->manualFlags & kTypeSwitchedOff)) {
    r->manualFlags &= static_cast<uint8_t>(~kTypeSwitchedOff);
  } else if (!CatalogueChoose(dialog, *r, r->manualType, r->manualData)) {
    return;
  }
  Rerun(dialog);
}

void SwitchOff(HWND dialog) {
  DeviceRedirectRow* r = Selected();
  if (!r) return;
  if (Manufacturer(*r)) {
    MessageBeep(0);
    return;
  }
  if (r->manualType > 0) {
    if (r->manualState == 5 || (r->manualFlags & kTypeSwitchedOff)) {
      r->manualType = 0;
      r->manualFlags = 0;
    } else {
      r->manualFlags |= kTypeSwitchedOff;
    }
  }
  Rerun(dialog);
}


void DoubleClick(HWND dialog, int32_t x) {
  DeviceRedirectRow* r = Selected();
  if (!r) return;
  if (Manufacturer(*r)) {
    MessageBeep(0);
    return;
  }
  if (r->manualType > 0) {
    if (r->manualState != 5 && BlockListColumnAt(g_List, x) == kStateColumn) {
      r->manualFlags ^= kTypeSwitchedOff;
    } else {
      r->manualType = 0;
      r->manualFlags = 0;
    }
  } else if (!CatalogueChoose(dialog, *r, std::max<int16_t>(r->automaticType, 0), std::max<int16_t>(r->automaticData, 0))) {
    return;
  }
  Rerun(dialog);
}

void RemoveAll(HWND dialog) {
  for (DeviceRedirectRow& r : Rows()) r.manualType = r.manualData = 0, r.manualFlags = 0;
  Rerun(dialog);
}

void PopupMenu(HWND dialog) {
  const DeviceRedirectRow* r = Selected();
  bool anyManual = false;
  for (const DeviceRedirectRow& row : Rows()) anyManual = anyManual || row.manualType > 0;
  char twice[64] = {};
  if (const ApplDllVezMu* host = ModuleHost()) LoadStringA(host->BaseResourceInstance, 208, twice, sizeof twice);
  if (!twice[0]) std::snprintf(twice, sizeof twice, "%s", "Dupla...");
  const std::string redirect =
      BlockDialogText(21105, "Készülék típus átirányítása......."_cp) + "\t /Insert, " + std::string(twice);
  BlockListPopupMenu(dialog, redirect, !(r && Manufacturer(*r)), r && r->manualType > 0, anyManual);
}

void Ok(HWND dialog) {
  RedirectCatalogue& c = RedirectCache();
  for (const DeviceRedirectRow& r : Rows()) {
    if (r.manualType != r.manualTypeKept && r.blockType >= 1 && static_cast<size_t>(r.blockType) <= c.types.size())
      c.types[static_cast<size_t>(r.blockType - 1)].redirect = r.manualType;
    if (r.manualData != r.manualDataKept && r.blockData >= 1 && static_cast<size_t>(r.blockData) <= c.datas.size())
      c.datas[static_cast<size_t>(r.blockData - 1)].redirect = r.manualData;
  }
  EndDialog(dialog, IDOK);
}

void Cancel(HWND dialog) {
  WaitCursorBegin();
  bool restored = false;
  for (DeviceRedirectRow& r : Rows()) {
    restored = restored || r.manualType != r.manualTypeKept || r.manualData != r.manualDataKept ||
               r.manualFlags != r.manualFlagsKept;
    r.manualType = r.manualTypeKept;
    r.manualData = r.manualDataKept;
    r.manualFlags = r.manualFlagsKept;
  }
  if (restored) BlockDevicesRedirectApply();
  WaitCursorEnd();
  EndDialog(dialog, IDCANCEL);
}

void Init(HWND dialog) {
  ListControlDesc& record = Record();
  BlockListDialogInit(g_List, dialog);
  for (size_t i = 0; i < Rows().size(); ++i) ListCtrlRowAppend(g_List.list, &record, static_cast<LPARAM>(i));
  ListCtrlSelectRow(g_List.list, &record, 0, 1);
  ListCtrlSelectionShow(g_List.list, &record);
  ButtonsUpdate(dialog);
}

void Notify(HWND dialog, const NMHDR* n) {
  static const BlockListNotifyActions actions{ButtonsUpdate, DoubleClick, PopupMenu, Redirect, SwitchOff};
  BlockListNotify(dialog, n, kList, actions);
}

// Painting -------------------------------------------------------------------------

const BlockDeviceEntry* DeviceOf(const DeviceRedirectRow& r) {
  const BlockDeviceTables* t = BlockDevices();
  if (!t || !t->devices || r.device < 0 || r.device >= std::min(t->deviceCount, kBlockDevices)) return nullptr;
  return &t->devices[r.device];
}

uint8_t FlagsInEffect(const DeviceRedirectRow& r) {
  if (r.manualState & 2) return r.manualFlags;
  if (r.automaticState & 2) return r.automaticFlags;
  return 0;
}

COLORREF Background(const DRAWITEMSTRUCT* item, const DeviceRedirectRow& r) {
  if (item->itemState & ODS_SELECTED) return 0x7F0000;
  if (item->itemState & ODS_FOCUS) return 0xA7A7A7;
  if (Manufacturer(r)) return 0xE2FFE2;
  const uint8_t flags = FlagsInEffect(r);
  if (flags & kTypeSameName) return 0xD8FFD8;
  if (flags & kTypeNameContained) return 0x8AF4F4;
  if (flags & kTypeFits) return 0x8CF2E8;
  return 0x4040FF;
}

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::vector<std::string> Labels() {
  const std::string data = ElectricalText(329, "Adat");
  return {std::string("Adatbázis:"_cp), ElectricalText(327, "Típus"_cp), ElectricalText(327, "Típus"_cp) + " [id]",
          data + " 1:", data + " 2:", data + " 3:", BlockDialogText(21107, "Adat...........") + ": [id]",
          ElectricalText(375, "Szimbólum"_cp) + ":", BlockDialogText(21108, "Doboz...........") + ":"};
}

std::vector<std::string> Values(const ApparatusRecord& a, int32_t part) {
  const bool isPart = part >= 0 && part < kApparatusGroups;
  const uint8_t* manufacturer = isPart ? a.groupManufacturer[part] : a.manufacturer;
  char source[64] = "";
  if (manufacturer[0]) {
    ManufacturerReference reference{};
    std::memcpy(&reference, manufacturer, sizeof reference);
    GetManufacturerNameText(reference, 1, source, sizeof source);
  }
  const std::string type = isPart ? Field(a.groupTypeText[part], 37) : Field(a.typeText, sizeof a.typeText);
  const std::string data = isPart ? Field(a.groupNominal[part], 63) : Field(a.nominal, sizeof a.nominal);
  std::vector<std::string> texts;
  size_t from = 0;
  while (texts.size() < 3 && from <= data.size()) {
    const size_t tab = data.find('\t', from);
    std::string t = data.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
    if (t.empty() || t[0] == '?') break;
    texts.push_back(t);
    if (tab == std::string::npos) break;
    from = tab + 1;
  }
  texts.resize(3);
  char number[16], dataNumber[16], symbols[16], terminals[16];
  std::snprintf(number, sizeof number, "%i.", isPart ? a.groupType[part] : a.typeNumber);
  std::snprintf(dataNumber, sizeof dataNumber, "%i.", isPart ? a.groupSecond[part] : a.secondNumber);
  // A part row counts the part's own symbols and terminals, a device row the device's.
  std::snprintf(symbols, sizeof symbols, "%i.", isPart ? a.tableA[part] : a.symbolCount);
  std::snprintf(terminals, sizeof terminals, "%i.", isPart ? a.tableB[part] : a.terminalCount);
  return {source, type, number, texts[0], texts[1], texts[2], dataNumber, symbols, terminals};
}

std::string TypeLine(uint8_t flags) {
  std::string reasons;
  auto add = [&reasons](const std::string& r) { reasons += (reasons.empty() ? "" : ", ") + r; };
  if (flags & kTypeSameNumber) add("[id]");
  if (flags & kTypeSameName) add(ElectricalText(334, "Név"_cp));
  if (flags & kTypeNameContained) add(BlockDialogText(21114, "Név szerint........"_cp));
  return reasons.empty() ? "T: - ..." : "T: " + reasons;
}

std::string DataLine(uint8_t flags) {
  std::string reasons;
  if (flags & kTypeDataNumber) reasons = "[id]";
  if (flags & kTypeDataTexts) reasons += (reasons.empty() ? "" : ", ") + BlockDialogText(21107, "Adat...........");
  return reasons.empty() ? "A:- ..." : "A: " + reasons;
}

// The state icons of the "Select" strip.
constexpr int32_t kIconApplied = 2, kIconSwitchedOff = 3, kIconInEffect = 4, kIconRefused = 5;

std::vector<BlockListLine> StateLines(const DeviceRedirectRow& r) {
  if (Manufacturer(r)) return {{std::string("Önmaga --->"_cp)}, {std::string("[Önmaga]"_cp), kIconInEffect}};
  std::vector<BlockListLine> lines;
  const bool redirected = (r.manualState & 2) || (r.automaticState & 2);
  lines.push_back({redirected ? BlockDialogText(21106, "Átirányítás --->........"_cp) : ""});
  if (r.automaticState) {
    // The automatic result is in effect unless a redirection by hand took its place.
    const int32_t icon = (r.automaticState & 2) && !(r.manualState & 2) ? kIconInEffect : kIconRefused;
    if (r.automaticFlags & kTypeFits) {
      lines.push_back({"[" + ElectricalText(3488, "Automatikus") + "]", icon});
      lines.push_back({TypeLine(r.automaticFlags)});
      lines.push_back({DataLine(r.automaticFlags)});
    } else {
      lines.push_back({"", icon});
    }
  }
  if (r.manualState) {
    char line[96];
    const CatalogueTypeEntry* t = CatalogueType(r.manualType);
    if (t)
      std::snprintf(line, sizeof line, "%s: %s [%i]", ElectricalText(334, "Név"_cp).c_str(), Field(t->name, sizeof t->name).c_str(),
                    r.manualType);
    else
      std::snprintf(line, sizeof line, "%s: ??? [%i]", ElectricalText(334, "Név"_cp).c_str(), r.manualType);
    const int32_t icon = r.manualState == 5                  ? kIconRefused
                         : (r.manualFlags & kTypeSwitchedOff) ? kIconSwitchedOff
                                                              : kIconApplied;
    lines.push_back({"[" + BlockDialogText(21113, "Kézi........"_cp) + "]", icon});
    lines.push_back({line});
    lines.push_back({TypeLine(r.manualFlags)});
    lines.push_back({DataLine(r.manualFlags)});
  }
  return lines;
}


}  // namespace

void TextFitToWidth(char* text, double width, TextAttrib* attribute) {
  if (!text || width <= 1) return;
  bool dotted = false;
  for (size_t length = std::strlen(text); length > 1 && TxtBefHosszUserKiszamol(attribute, text, static_cast<int32_t>(length)) > width;
       length = std::strlen(text)) {
    if (!dotted) {
      dotted = true;
      if (length == 2) {
        std::strcpy(text, "..");
        continue;
      }
      std::strcpy(text + length - 3, "...");
      continue;
    }
    if (length <= 3) break;
    // The character before the dots goes.
    std::memmove(text + length - 4, text + length - 3, 4);
  }
}

void DevicePreviewDraw(HDC dc, const RECT& cell, int32_t device, int32_t part, int32_t result, int32_t focused) {
  const int32_t w = cell.right - cell.left, h = cell.bottom - cell.top;
  if (w < 1 || h < 1 || w < h / 15) return;
  const BlockDeviceTables* t = BlockDevices();
  if (!t || !t->devices || device < 0 || device >= std::min(t->deviceCount, kBlockDevices)) return;
  const BlockDeviceEntry& d = t->devices[device];
  const ApparatusRecord& a = result ? d.record : d.stored;
  const ApparatusSymbolBlock& symbols = result ? d.symbols : d.storedSymbols;
  // A part shows its own symbols and terminals, which follow the device's own and those
  // of the parts before it; the device shows them all.
  int32_t firstSymbol = 0, firstTerminal = 0;
  int32_t symbolCount = std::clamp<int32_t>(a.symbolCount, 0, kApparatusSymbols);
  int32_t terminalCount = std::clamp<int32_t>(a.terminalCount, 0, kApparatusTerminals);
  if (part >= 0 && part < kApparatusGroups) {
    firstSymbol = std::max<int32_t>(a.tableAStart, 0);
    firstTerminal = std::max<int32_t>(a.tableBStart, 0);
    for (int32_t k = 0; k < part; ++k) {
      firstSymbol += std::max<int32_t>(a.tableA[k], 0);
      firstTerminal += std::max<int32_t>(a.tableB[k], 0);
    }
    symbolCount = std::clamp<int32_t>(firstSymbol + a.tableA[part], 0, symbolCount);
    terminalCount = std::clamp<int32_t>(firstTerminal + a.tableB[part], 0, terminalCount);
  }
  const COLORREF background = focused ? 0xBCFAFA : 0xBCEAFE;
  HBRUSH back = CreateSolidBrush(background);
  RECT inner{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
  FillRect(dc, &inner, back);
  DeleteObject(back);
  // The strip is 30 mm high (-15 .. 15); its width follows the cell.
  const double scale = h / 30.0, stripWidth = w / scale;
  auto px = [&](double x) { return cell.left + static_cast<int32_t>(x * scale); };
  auto py = [&](double y) { return cell.top + static_cast<int32_t>((15.0 - y) * scale); };
  HPEN pen = CreatePen(PS_SOLID, 1, 0x000000);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  SetBkMode(dc, TRANSPARENT);
  // Texts 3 mm high, written upwards.
  HFONT upwards = CreateFontA(-std::max(1, static_cast<int>(3.0 * scale)), 0, 900, 900, FW_NORMAL, 0, 0, 0,
                              EASTEUROPE_CHARSET, 0, 0, 0, 0, "Arial");
  HGDIOBJ oldFont = SelectObject(dc, upwards);
  auto upText = [&](double x, double y, const std::string& text) {
    TextOutA(dc, px(x), py(y), text.c_str(), static_cast<int>(text.size()));
  };
  auto arrow = [&](double x) {
    // More than the strip holds: a small arrow says so.
    POINT mark[3] = {{px(x), py(2.0)}, {px(x + 1.5), py(0.0)}, {px(x), py(-2.0)}};
    Polygon(dc, mark, 3);
  };
  double x = 0.0;
  bool full = false;
  for (int32_t k = firstSymbol; k < symbolCount && !full; ++k) {
    const ApparatusSymbolRecord& s = symbols.symbol[k];
    const double width = s.symbolNumber > 0 ? std::max(4.0, static_cast<double>(s.frame[2] - s.frame[0])) : 4.0;
    if (x + width + 2 > stripWidth) {
      arrow(x);
      full = true;
      break;
    }
    if (s.symbolNumber > 0) {
      // The symbol's own drawing, its frame's left edge at the strip's x.
      const RECT slot{px(x), cell.top + 1, std::max(px(x + width), px(x) + 1), cell.bottom - 1};
      const double world[4] = {s.frame[0], -15.0, s.frame[0] + width, 15.0};
      BlockListSymbolPaint(dc, slot, a, s, world, background);
      SelectObject(dc, pen);
      SelectObject(dc, GetStockObject(NULL_BRUSH));
      if (s.placed > 0) Rectangle(dc, px(x), py(14.72), px(x + width) + 1, py(-14.72) + 1);
    } else {
      char text[16];
      std::snprintf(text, sizeof text, "[%i]", k - firstSymbol + 1);
      upText(x + 1.0, -10.0, text);
    }
    x += width;
  }
  // The terminals in use, one narrow column each.
  const char prefix = SymbolPrefix(3);
  for (int32_t k = firstTerminal; k < terminalCount && !full; ++k) {
    const TerminalPointRecord& p = d.terminals.point[k];
    if (!p.number[0]) continue;
    if (x + 4.0 > stripWidth) {
      arrow(x);
      break;
    }
    std::string name = Field(p.number, 10);
    if (prefix > ' ') name.insert(name.begin(), prefix);
    upText(x, -14.0, name);
    char label[sizeof p.label + 4] = {};
    std::memcpy(label, p.label, strnlen(p.label, sizeof p.label));
    if (label[0] && std::strcmp(label, "?") != 0) {
      TextAttrib attrib{};
      attrib.height = 3.0;
      attrib.width = 2.0;
      TextFitToWidth(label, 23.0, &attrib);
      upText(x + 2.0, -14.0, label);
    }
    x += 4.0;
  }
  SelectObject(dc, oldFont);
  DeleteObject(upwards);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void FillDeviceRedirectList(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  if (!item || !record || item->CtlID != static_cast<UINT>(kList)) return;
  const size_t index = static_cast<size_t>(item->itemData);
  if (index >= Rows().size()) return;
  if (g_Choosing && (item->itemState & ODS_SELECTED)) return;
  const DeviceRedirectRow& r = Rows()[index];
  const BlockDeviceEntry* d = DeviceOf(r);
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(Background(item, r));
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, (item->itemState & ODS_SELECTED) ? 0xFFFFFF : 0x000000);
  const bool focused = (item->itemState & ODS_FOCUS) != 0;
  RECT cell = item->rcItem;
  cell.right = cell.left;
  for (int32_t c = 0; c < kColumns; ++c) {
    cell.left = cell.right;
    const int32_t width = g_List.list ? ListView_GetColumnWidth(g_List.list, c) : record->currentWidths[c] & 0xFFFF;
    cell.right = cell.left + width;
    if (!d) continue;
    switch (c) {
      case 0: {
        std::string name = Field(d->record.designation, sizeof d->record.designation);
        if (r.part >= 0 && r.part < kApparatusGroups) name += ":" + Field(d->record.groupName[r.part], 7);
        BlockListCellLines(dc, cell, {name});
        break;
      }
      case 1:
      case 5: BlockListCellLines(dc, cell, Labels()); break;
      case 2: BlockListCellLines(dc, cell, Values(d->stored, r.part)); break;
      case 3: DevicePreviewDraw(dc, cell, r.device, r.part, 0, focused); break;
      case 4: BlockListCellLines(dc, cell, StateLines(r), g_List.select); break;
      case 6: BlockListCellLines(dc, cell, Values(d->record, r.part)); break;
      default: DevicePreviewDraw(dc, cell, r.device, r.part, 1, focused); break;
    }
  }
  BlockListRowSeparator(item);
}

INT_PTR CALLBACK BlockDeviceListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static const BlockListActions actions{Init,  Notify,    [](const DRAWITEMSTRUCT* item) { FillDeviceRedirectList(item, &Record()); },
                                        Ok,    Cancel,    Redirect,
                                        SwitchOff, RemoveAll, kRowHeight, kHelpTopic};
  return BlockListDialogProc(g_List, actions, dialog, message, wParam, lParam);
}

int32_t ShowDeviceBlockControlBox(HWND parent) {
  const BlockDeviceTables* t = BlockDevices();
  if (!t || t->deviceCount <= 0 || Rows().empty()) return 0;
  for (DeviceRedirectRow& r : Rows()) {
    r.manualTypeKept = r.manualType;
    r.manualDataKept = r.manualData;
    r.manualFlagsKept = r.manualFlags;
  }
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), kTemplate, parent, BlockDeviceListDlgProc, 0);
  return result == IDOK ? 0 : 1;
}

}  // namespace circuit
