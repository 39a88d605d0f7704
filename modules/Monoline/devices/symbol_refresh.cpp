// The single-line symbol refresh over the field's single-line pages and devices.
#include "devices/symbol_refresh.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "db_elem_group.h"
#include "devices/monoline_device_modify.h"
#include "enclosed/enclosed_frame.h"
#include "enclosed/enclosed_members.h"
#include "frame/module_shell.h"
#include "base/page_bookkeeping.h"
#include "grafik_record.h"
#include "plans/device_placement.h"
#include "plans/error_log.h"
#include "single_line_templates.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "devices/symbol_choice.h"
#include "undo.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kDevicesMost = 4090;
constexpr int kLogTitle = 1901, kLogFirstLine = 1902;
constexpr char kLogName[] = "Refresh";
constexpr double kSamePlace = 1e-6;

struct RefreshRun {
  std::array<uint8_t, kDevicesMost + 1> seen{};
  std::vector<SingleLineRefreshFinding> findings;

  bool Seen(int32_t device) const { return device >= 1 && device <= kDevicesMost && seen[device] != 0; }
  void MarkSeen(int32_t device) {
    if (device >= 1 && device <= kDevicesMost) seen[device] = 2;
  }
  // A finding about the device whose record was read last.
  void Found(int32_t id, int32_t device, int32_t page, double x, double y) {
    const ApparatusRecord& r = Apparatus().record;
    std::string designation(1, '-');
    designation.append(r.designation, strnlen(r.designation, sizeof r.designation));
    findings.push_back(SingleLineRefreshFinding{id, device, page, x, y, designation, ""});
  }
};

bool Differs(double a, double b) { return std::fabs(a - b) > kSamePlace; }

// The symbol of the device's record as its database holds it: a finding (301 no
// drawing, 302 no name, 304 a name other than the record's) when the symbol is to stay
// as drawn, 0 when it is to be drawn again. A record without the name takes the
// element's (303). A database that cannot be opened leaves the check to the drawing,
// and the symbol as drawn: `readable` says whether its drawing can be read.
int32_t ElementFinding(RefreshRun& run, int32_t device, int32_t page, const double reference[3], bool* readable) {
  ApparatusRecord& r = Apparatus().record;
  const SymbolElementLook look = SymbolElementCheck(kSymbolSingleLine, r.singleLineSymbol);
  *readable = look.opened && look.drawing;
  if (!look.opened) return 0;
  if (!look.drawing) return kRefreshNoElement;
  if (!look.name[0]) return kRefreshElementUnnamed;
  const std::string recorded(r.singleLineSymbolName, strnlen(r.singleLineSymbolName, sizeof r.singleLineSymbolName));
  if (recorded.empty()) {
    run.Found(kRefreshRecordUnnamed, device, page, reference[0], reference[1]);
    run.findings.back().detail = look.name;
    std::snprintf(r.singleLineSymbolName, sizeof r.singleLineSymbolName, "%s", look.name);
    ApparatusRecordWrite(FieldUnit().unit, device, 1, 0, 0);
    return 0;
  }
  if (recorded != std::string(look.name).substr(0, sizeof r.singleLineSymbolName)) {
    run.Found(kRefreshNamesDiffer, device, page, reference[0], reference[1]);
    run.findings.back().detail = recorded + " / " + look.name + " [" + std::to_string(r.singleLineSymbol) + "]";
    return kRefreshNamesDiffer;
  }
  return 0;
}

// A device entered with a template shows the template's text settings: where the
// template has changed since, the record takes them (313).
void TemplateFollow(RefreshRun& run, int32_t device, int32_t page, const double reference[3]) {
  ApparatusRecord& r = Apparatus().record;
  const SingleLineTemplateTable& table = SingleLineTemplates().loaded;
  const int letter = static_cast<uint8_t>(r.singleLinePosition);
  if (letter < 1 || letter > table.count || letter > kSingleLineTemplates) return;
  const SingleLineTemplateEntry& slot = table.slots[letter - 1];
  const TextAttrib text = r.singleLineText;
  if (std::memcmp(&text, &slot.text, sizeof text) == 0 && !Differs(r.singleLineValue1, slot.offsetX) &&
      !Differs(r.singleLineValue2, slot.offsetY))
    return;
  run.Found(kRefreshTemplate, device, page, reference[0], reference[1]);
  run.findings.back().detail = std::string("[") + static_cast<char>('A' + letter - 1) + "]";
  r.singleLineText = slot.text;
  r.singleLineValue1 = slot.offsetX;
  r.singleLineValue2 = slot.offsetY;
  ApparatusRecordWrite(FieldUnit().unit, device, 1, 0, 0);
}

// A plain single-line symbol checked against its element: one whose element is not
// there, has no name or another name than the symbol's stays as drawn (308, 309, 311);
// otherwise it is drawn again from the element, one without a name taking the
// element's (310). A plain symbol never takes a device's colours.
void PlainSymbol(RefreshRun& run, int32_t address, int32_t page) {
  if (DbElemReadAt(address) != 1) return;
  const int32_t layer = get_record_layer();
  SymbolGroupItem item{};
  if (JellOlvAdat_Nev(kSymbolItemName, reinterpret_cast<uint8_t*>(&item), sizeof item) <
          static_cast<int32_t>(sizeof item) ||
      item.number < 1)
    return;
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  char name[51] = {}, code1[51] = {}, code2[51] = {};
  DbElemNamesGet(name, code1, code2);
  const SymbolElementLook look = SymbolElementCheck(kSymbolSingleLine, item.number);
  if (!look.opened) return;
  auto found = [&](int32_t id, const std::string& detail) {
    run.findings.push_back(SingleLineRefreshFinding{id, 0, page, reference[0], reference[1], "", detail});
  };
  const std::string number = std::to_string(item.number);
  if (!look.drawing) return found(kRefreshPlainNoElement, number);
  if (!look.name[0]) return found(kRefreshPlainElementUnnamed, number);
  if (!name[0]) found(kRefreshPlainUnnamed, std::string(look.name) + " [" + number + "]");
  else if (std::string(name) != look.name)
    return found(kRefreshPlainNamesDiffer, std::string(name) + " / " + look.name + " [" + number + "]");
  SingleLineEditState& e = SingleLineEdit();
  e = SingleLineEditState{};
  e.symbol = item.number;
  e.x = reference[0];
  e.y = reference[1];
  e.angle = reference[2];
  e.mirror = item.mirror;
  e.ownLine = item.lineSet;
  e.lineType = item.lineStyle;
  e.lineColour = item.lineColour;
  e.lineWidth = item.lineWidth;
  std::snprintf(e.symbolName, sizeof e.symbolName, "%s", look.name);
  DbElemDeleteAt(address);
  SingleLinePlainSymbolDraw(layer, 0);
}

// The bound group at the address drawn again from its device's record (read last):
// its symbol, designation, text attribute and offsets, mirror and own line, on the
// group's layer at the group's point and angle; the old group goes first. What is
// drawn lies behind the page's records as the walk found them.
void SymbolRedraw(int32_t address, const double reference[3]) {
  DbElemReadAt(address);
  const int32_t layer = get_record_layer();
  SingleLinePlacementData placing{};
  if (JellOlvAdat_Nev(kSingleLinePlacementName, reinterpret_cast<uint8_t*>(&placing), sizeof placing) <
      static_cast<int32_t>(sizeof placing))
    return;
  placing.x = reference[0];
  placing.y = reference[1];
  placing.angle = reference[2];
  SingleLineEditStateLoad(placing);
  DbElemDeleteAt(address);
  SingleLineDeviceSymbolDraw(0, layer);
}

bool BelixMode() { return utilitymode::UtilityDataMode() == utilitymode::kUtilityModeBelix; }

// The record (read last) takes the drawing's placement where they differ (307): true
// when it changed.
bool PlacementFollow(RefreshRun& run, int32_t device, int32_t page, const double reference[3]) {
  ApparatusRecord& r = Apparatus().record;
  const uint8_t pageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
  if (!Differs(r.singleLineX, reference[0]) && !Differs(r.singleLineY, reference[1]) &&
      !Differs(r.singleLineAngle, reference[2]) && r.singleLinePage == page && r.singleLinePageKind == pageKind)
    return false;
  run.Found(kRefreshMoved, device, page, reference[0], reference[1]);
  r.singleLineX = reference[0];
  r.singleLineY = reference[1];
  r.singleLineAngle = reference[2];
  r.singleLinePage = static_cast<int16_t>(page);
  r.singleLinePageKind = pageKind;
  return true;
}

// An enclosed device drawn as a frame (BELIX; its record read last): the frame stays as
// drawn, its record follows the frame's corner, and the frame is checked where it now
// lies (in one field and place, overlapping nothing), logged.
void EnclosedFrame(RefreshRun& run, int32_t address, int32_t device, int32_t page, const double reference[3]) {
  if (run.Seen(device)) {
    run.Found(kRefreshDuplicate, device, page, reference[0], reference[1]);
    return;
  }
  if (PlacementFollow(run, device, page, reference)) ApparatusRecordWrite(FieldUnit().unit, device, 1, 0, 0);
  DbElemReadAt(address);
  EnclosedCurrentNumber() = device;
  EnclosedFrameCheck(1, 1);
  run.MarkSeen(device);
}

bool EnclosedFrameOfPage(const ApparatusRecord& r) {
  return BelixMode() && r.singleLineSymbol < 1 && EnclosedRoleOf(r) == kEnclosedDeviceRole &&
         r.singleLinePageKind == static_cast<uint8_t>(CurrentFieldState().pageKind);
}

// One bound symbol of the page: the group goes when its device has no symbol or was
// met before; one whose element disagrees with the record stays as drawn; otherwise the
// record takes the drawing's placement where they differ, and the symbol is drawn again
// from the record.
void BoundSymbol(RefreshRun& run, int32_t address, int32_t device, int32_t page) {
  double reference[3] = {};
  if (!SingleLineDeviceGroupRead(address, device, reference)) return;
  const int unit = FieldUnit().unit;
  ApparatusRecord& r = Apparatus().record;
  // An enclosed device has its frame in place of a symbol: the frame stays.
  if (EnclosedFrameOfPage(r)) return EnclosedFrame(run, address, device, page, reference);
  if (r.singleLineSymbol < 1) {
    DbElemDeleteAt(address);
    run.Found(kRefreshNoSymbolNumber, device, page, reference[0], reference[1]);
    return;
  }
  bool readable = false;
  const int32_t stays = ElementFinding(run, device, page, reference, &readable);
  if (stays == kRefreshNoElement || stays == kRefreshElementUnnamed) {
    run.Found(stays, device, page, reference[0], reference[1]);
    run.findings.back().detail = std::to_string(r.singleLineSymbol);
  }
  if (run.Seen(device)) {
    DbElemDeleteAt(address);
    run.Found(kRefreshDuplicate, device, page, reference[0], reference[1]);
    return;
  }
  if (stays != 0) {
    run.MarkSeen(device);
    return;
  }
  TemplateFollow(run, device, page, reference);
  bool changed = PlacementFollow(run, device, page, reference);
  // A BELIX device belongs to the enclosed device whose frame holds it where it now lies.
  if (BelixMode()) {
    DbElemReadAt(address);
    changed = EnclosedMembershipUpdate(1, 1) != 0 || changed;
  }
  if (changed) ApparatusRecordWrite(unit, device, 1, 0, 0);
  run.MarkSeen(device);
  if (readable) SymbolRedraw(address, reference);
}

void PageWalk(RefreshRun& run, int32_t page) {
  CommandTypeChange();
  SingleLineSymbolGroupsWalk([&](int32_t address, int32_t device) {
    if (device > 0)
      BoundSymbol(run, address, device, page);
    else
      PlainSymbol(run, address, page);
  });
  PageNumberRegister(page);
}

// The devices of the current page kind whose symbol no page holds lose it; a letter
// whose last device goes leaves the list, and the letter moving up into its place is
// looked at next.
void DevicesWithoutSymbol(RefreshRun& run) {
  const int unit = FieldUnit().unit;
  const uint8_t pageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
  LetterListStore& lists = LetterLists();
  if (SignCodesRead(unit) < 0) return;
  for (int c = 0; c < lists.codeCount;) {
    const SignCodeEntry letter = lists.codes[c];
    if (SignNumbersRead(unit, letter.group) >= 0) {
      const std::vector<SignNumberEntry> numbers(lists.numbers, lists.numbers + lists.numberCount);
      for (const SignNumberEntry& entry : numbers) {
        if (entry.apparatus <= 0 || run.Seen(entry.apparatus)) continue;
        if (ApparatusRecordRead(unit, entry.apparatus, 0, 0) < 0) continue;
        const ApparatusRecord& r = Apparatus().record;
        // An enclosed device has its frame in place of a symbol.
        const bool placed = r.singleLineSymbol >= 1 || (BelixMode() && EnclosedRoleOf(r) == kEnclosedDeviceRole);
        if (!placed || r.singleLinePageKind != pageKind) continue;
        run.Found(kRefreshNotOnAnyPage, entry.apparatus, r.singleLinePage, r.singleLineX, r.singleLineY);
        RemoveDeviceSymbol(entry.apparatus, -1, -1);
      }
    }
    SignCodesRead(unit);
    const bool moved = c < lists.codeCount && (lists.codes[c].group != letter.group ||
                                               std::string(lists.codes[c].code, 4) != std::string(letter.code, 4));
    if (!moved) ++c;
  }
}

int32_t LogViewerShow(const char* path) {
  int32_t shown = 0;
  return OpenLogFile(path, &shown) != 0 && shown ? 1 : 0;
}

}  // namespace

std::vector<SingleLineRefreshFinding> SingleLineRefreshRun() {
  RefreshRun run;
  // The templates as the file holds them now: a device shows its template's settings.
  LoadSingleLineTemplates();
  const int32_t keptPage = CurrentFieldState().pageNumber;
  const int32_t keptLayer = GetWriteLayer();
  if (keptPage >= 1) PageNumberRegister(keptPage);
  const int32_t pages = PageList().currentCount;
  for (int32_t page = 1; page <= pages; ++page) {
    CurrentPageSet(page);
    if (CurrentFieldState().pageNumber != page) continue;
    PageWalk(run, page);
  }
  DevicesWithoutSymbol(run);
  SetWriteLayer(keptLayer);
  if (keptPage >= 1) CurrentPageSet(keptPage);
  return run.findings;
}

int SingleLineSymbolRefresh(HWND dialog) {
  HCURSOR kept = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  if (WriteErrorLogHeader(dialog, FieldUnit().currentField, kLogName, ModuleString(kLogTitle).c_str()) != 0) {
    SetCursor(kept);
    return 0;
  }
  ErrorLogWriteStartTime();
  ErrorLogHeaderLine(ModuleString(kLogFirstLine).c_str());
  for (const SingleLineRefreshFinding& f : SingleLineRefreshRun()) {
    ErrorListAddPointMessage(f.id, f.page, f.x, f.y);
    char detail[128];
    std::snprintf(detail, sizeof detail, "   %s  %i. [X=%.2f, Y=%.2f]", f.designation.c_str(), f.page, f.x, f.y);
    HibaNaplo(kErrorContinuation, detail);
    if (!f.detail.empty()) HibaNaplo(kErrorContinuation, ("   " + f.detail).c_str());
  }
  WriteErrorSummary();
  ErrorLogClose();
  SetCursor(kept);
  WindowRedraw();
  return 1;
}

void SingleLineSymbolRefreshLogShow(HWND dialog) { OpenLogInEditor(dialog, 0, FieldUnit().currentField, kLogName); }

void SingleLineErrorLogContextSet() {
  ErrorLogContext& c = ErrorLogContextGet();
  c.settings = &CurrentProjectSettings();
  c.project = &ProjectHeader();
  c.field = &CurrentFieldHeader();
  c.electricalString = ElSysString;
  c.logViewerOpen = LogViewerShow;
}

void SingleLineErrorLogContextReset() { ErrorLogContextReset(); }
