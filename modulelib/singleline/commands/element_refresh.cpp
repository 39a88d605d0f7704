// The refresh of the single-line elements over the field's pages, with its log.
#include "element_refresh.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "db_elem_group.h"
#include "singleline/element_dialog_controls.h"
#include "singleline/element_edit_state.h"
#include "singleline/element_entry_dialog.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "singleline/label_templates.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "segbase.h"
#include "record_render.h"
#include "singleline/single_line_symbols.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "undo.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

namespace {

// Also sizes the seen table in Run, which has one slot more so that a device number indexes it
// directly; slot 0 stays unused.
constexpr int32_t kDevicesMost = 4090;
constexpr int32_t kBoundGroup = 640000, kFreeGroup = 200000, kSingleLineHeaderKind = 5;
constexpr int32_t kLogTitle = 1901, kLogFirstLine = 1902, kSymbolNumberLine = 1903, kDatabaseNameLine = 1904,
                  kStoredNameLine = 1905, kFoundOnPageLine = 1906, kStoredPositionLine = 1907,
                  kFoundPositionLine = 1908, kTemplateLine = 1909;
constexpr int32_t kDeviceLabel = 158, kSymbolLabel = 380, kPageLabel = 448, kPositionLabel = 449, kTypeLabel = 163;
constexpr int32_t kDetail = -1024;
constexpr double kSame = 1e-6;
constexpr uint8_t kCoverModule = 5;
// The host option bit of a page made current while differences are shown.
constexpr int32_t kDifferencePage = 0x80;

struct Place {
  int32_t page = 0;
  double x = 0, y = 0, angle = 0;
};

// Lives for one refresh and is passed through the whole page walk. A mark set on one page makes a
// second element of the same device on a later page a duplicate, and the marks left at the end
// decide which devices DevicesWithoutElement passes over.
struct Run {
  std::array<uint8_t, kDevicesMost + 1> seen{};
  int32_t locationKind = 3;
  int32_t field = 0;
  // A number outside 1 to kDevicesMost is reported as not seen, and Mark ignores it, so neither
  // call can index past the table.
  bool Seen(int32_t device) const { return device >= 1 && device <= kDevicesMost && seen[device] != 0; }
  void Mark(int32_t device) {
    if (device >= 1 && device <= kDevicesMost) seen[device] = 1;
  }
};

std::string Label(int32_t id) {
  char text[128] = "";
  ElSysString(id, text, sizeof text);
  return text;
}

bool Differs(double a, double b) { return std::fabs(a - b) > kSame; }

// The record's text fields have a fixed size and may be filled to the last byte without a
// terminator, so the length is bounded by the field size rather than found by strlen.
std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Line(const std::string& text) { HibaNaplo(kDetail, text.c_str()); }

void Location(const Run& run, const Place& at) {
  ErrorListAddLocation("", run.locationKind, run.field, 0, at.page, at.x, at.y);
}

// "   <label 158>: =field place-designation   <text 163>: type"
void DeviceLine() {
  const ApparatusRecord& r = Apparatus().record;
  std::string field;
  FieldSignAppend(field, r.place - 1, 1);
  char place[128] = "";
  PlaceFullSignText(1, r.place, r.rail, place);
  Line("   " + Label(kDeviceLabel) + ": " + field + place + "-" + Text(r.designation, sizeof r.designation) + "   " +
       Label(kTypeLabel) + ": " + Text(r.typeText, sizeof r.typeText));
}

void PositionLine(const Run& run, const Place& at) {
  char text[200];
  // The strings returned by Label live until the end of the full expression, so their c_str
  // pointers hold for this call but must not be kept. A longer text is cut to the buffer.
  std::snprintf(text, sizeof text, "   %s %s %i. [X=%.2f, Y=%.2f Fi=%.2f]", Label(kPositionLabel).c_str(),
                Label(kPageLabel).c_str(), at.page, at.x, at.y, at.angle);
  Line(text);
  // The location follows its text line; PlaceLine keeps the same order.
  Location(run, at);
}

// Texts 1906, 1907 and 1908: a label, the page and the point.
void PlaceLine(const Run& run, int32_t id, const Place& at) {
  char text[200];
  std::snprintf(text, sizeof text, "%s %s %i. [X=%.2f, Y=%.2f Fi=%.2f]", ModuleString(id).c_str(),
                Label(kPageLabel).c_str(), at.page, at.x, at.y, at.angle);
  Line(text);
  Location(run, at);
}

void SymbolNumberLine(int32_t symbol) {
  char text[128];
  std::snprintf(text, sizeof text, "   %s: %i", ModuleString(kSymbolNumberLine).c_str(), symbol);
  Line(text);
}

void NameLine(int32_t id, const std::string& name, int32_t symbol) {
  char text[200];
  std::snprintf(text, sizeof text, "  %s: %s, [%s %i]", ModuleString(id).c_str(), name.c_str(),
                Label(kSymbolLabel).c_str(), symbol);
  Line(text);
}

// Copies the placement out of the shared record, so the result stays valid after another device is
// read or the record is changed.
Place Stored() {
  const ApparatusRecord& r = Apparatus().record;
  return Place{r.singleLinePage, r.singleLineX, r.singleLineY, r.singleLineAngle};
}

void Finding(int32_t id, const Place& at) { ErrorListAddMessage(id, at.page, 0, 0); }

// The template linked to the record, where its offsets or text differ: the record takes
// them (313). A link past the templates there are is left alone.
bool TemplateFollow(Run& run) {
  ApparatusRecord& r = Apparatus().record;
  // The link is one-based, with 0 for none: link 3 selects slots[2] and is logged as [C]. The
  // unsigned cast keeps a byte above 127 from turning negative; it then fails the upper bound
  // instead.
  const int32_t link = static_cast<uint8_t>(r.singleLinePosition);
  const LabelTemplateSet& set = LabelTemplates().stored;
  if (link < 1 || link > set.count || link > kLabelTemplates) return false;
  const LabelSettings& t = set.slots[link - 1];
  const TextAttrib text = r.singleLineText;
  // The text attributes are compared byte for byte, the offsets within kSame, so rounding in an
  // offset alone does not count as a change.
  if (std::memcmp(&text, &t.text, sizeof text) == 0 && !Differs(r.singleLineValue1, t.offsetX) &&
      !Differs(r.singleLineValue2, t.offsetY))
    return false;
  r.singleLineValue1 = t.offsetX;
  r.singleLineValue2 = t.offsetY;
  r.singleLineText = t.text;
  Finding(313, Stored());
  DeviceLine();
  PositionLine(run, Stored());
  char line[64];
  std::snprintf(line, sizeof line, "   %s: [%c]", ModuleString(kTemplateLine).c_str(), static_cast<char>('A' + link - 1));
  Line(line);
  return true;
}

// The element drawn again from the record in the edit state, at the drawing's point.
void ElementRedraw(HWND dialog, const Place& found, int32_t layer) {
  SingleLineElementEditLoad(dialog);
  // The drawing's point and angle go in after the load, which would otherwise leave its own values
  // in the edit state. The view rotation is added to the angle here, as FreeSymbol also does when
  // it draws.
  SingleLineElementEdit& e = SingleLineElement();
  e.x = found.x;
  e.y = found.y;
  e.angle = found.angle + ElementViewRotation();
  const ApparatusRecord& r = Apparatus().record;
  DeviceEdit().device = e.device;
  std::snprintf(DeviceEdit().deviceName, sizeof DeviceEdit().deviceName, "%s",
                Text(r.designation, sizeof r.designation).c_str());
  // Placing depends on a built symbol; when the build fails nothing is painted or placed.
  if (!SingleLineElementSymbolBuild()) return;
  PaintSymbolExample(dialog, kElementExample);
  SingleLineElementPlace(0, layer);
}

// Brings one bound element and its device record into step. The drawing decides the position, the
// record and its template decide the look, and the symbol database decides whether a redraw is
// possible. Each exit before the delete leaves the element as it was, apart from a duplicate whose
// symbol cannot be used.
void DeviceElement(Run& run, HWND dialog, int32_t address, int32_t page) {
  // The layer, the named data and the frame fetched below belong to the element read here, so all
  // are taken before it is deleted; the redraw needs them afterwards.
  if (DbElemReadAt(address) != 1) return;
  const int32_t layer = get_record_layer();
  SingleLinePlacementData placing{};
  if (JellOlvAdat_Nev(kSingleLinePlacementName, reinterpret_cast<uint8_t*>(&placing), sizeof placing) <
      static_cast<int32_t>(sizeof placing))
    return;
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  const Place found{page, reference[0], reference[1], reference[2]};
  const int32_t device = placing.device;
  const int unit = FieldUnit().unit;
  if (device <= 0 || ApparatusRecordRead(unit, device, 0, 0) < 0) return;
  ApparatusRecord& r = Apparatus().record;
  SingleLineElement().device = device;
  const int32_t s = r.singleLineSymbol;
  const uint8_t pageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
  // A device kept without a symbol number on purpose: its element is neither examined,
  // deleted nor redrawn, only its placement is taken over.
  const bool exempt = r.singleLinePageKind == pageKind && s == 0 && (r.placementBits & 3) == 2;
  bool changed = false;
  if (s >= 1 && !exempt) {
    const SymbolElementLook look = SymbolElementCheck(kSymbolSingleLine, s);
    const std::string stored = Text(r.singleLineSymbolName, sizeof r.singleLineSymbolName);
    // Cut to the size of the record's field, so a longer database name still equals its stored,
    // shortened form, and the copy into the record further down cannot overrun.
    const std::string database = Text(look.name, sizeof r.singleLineSymbolName);
    // Nonzero is the number of the finding that keeps the element from being redrawn: 301 the
    // symbol does not open or has no drawing, 302 the database has no name for it, 304 the stored
    // and database names differ. An empty stored name is no obstacle; it is filled in below.
    int32_t stays = 0;
    if (!look.opened || !look.drawing) stays = 301;
    else if (database.empty()) stays = 302;
    else if (!stored.empty() && stored != database) stays = 304;
    if (stays != 0) {
      Finding(stays, Stored());
      if (stays == 304) {
        NameLine(kStoredNameLine, stored, s);
        Line("  " + ModuleString(kDatabaseNameLine) + ": " + database);
      } else {
        SymbolNumberLine(s);
      }
      DeviceLine();
      PositionLine(run, Stored());
      // An element that cannot be redrawn stays on the page only as the device's first one; a
      // further one is deleted.
      if (run.Seen(device)) {
        CommandTypeChange();
        DbElemDeleteAt(address);
        Finding(306, found);
        DeviceLine();
        PlaceLine(run, kFoundOnPageLine, found);
      }
      // Marked although nothing was redrawn, so that DevicesWithoutElement does not take the
      // symbol from a device whose element is still on a page.
      run.Mark(device);
      return;
    }
    if (stored.empty()) {
      Finding(303, found);
      NameLine(kDatabaseNameLine, database, s);
      DeviceLine();
      PositionLine(run, found);
      // The whole field is cleared first so that no bytes of an earlier value remain behind a
      // shorter name.
      std::memset(r.singleLineSymbolName, 0, sizeof r.singleLineSymbolName);
      std::memcpy(r.singleLineSymbolName, database.data(), database.size());
      changed = true;
    }
  }
  if (!exempt) {
    // The old element goes before the later checks. With no symbol number, or for a duplicate, the
    // function returns without a redraw and the deletion stands; otherwise ElementRedraw puts a
    // new one at the same point.
    DbElemDeleteAt(address);
    if (s < 1) {
      Finding(305, found);
      DeviceLine();
      PositionLine(run, found);
      return;
    }
    if (TemplateFollow(run)) changed = true;
  }
  // The first element met, in page order, keeps the device. A later one is logged with both
  // positions and must not reach the code below, or it would overwrite the placement taken from
  // the first. An exempt duplicate is reported but remains on the page.
  if (run.Seen(device)) {
    Finding(306, found);
    DeviceLine();
    PlaceLine(run, kStoredPositionLine, Stored());
    PlaceLine(run, kFoundOnPageLine, found);
    return;
  }
  // A moved element wins over the record. For example, a record with X=50 on page 2 and an element
  // found at X=60 on page 3 ends with X=60 and page 3.
  if (Differs(r.singleLineX, found.x) || Differs(r.singleLineY, found.y) || Differs(r.singleLineAngle, found.angle) ||
      r.singleLinePage != page) {
    Finding(307, found);
    DeviceLine();
    PlaceLine(run, kStoredPositionLine, Stored());
    PlaceLine(run, kFoundPositionLine, found);
    r.singleLineX = found.x;
    r.singleLineY = found.y;
    r.singleLineAngle = found.angle;
    r.singleLinePage = static_cast<int16_t>(page);
    r.singleLinePageKind = pageKind;
    changed = true;
  }
  // One write covers the filled-in name, the template values and the new placement; an unchanged
  // record is not written.
  if (changed) ApparatusRecordWrite(unit, device, 1, 0, 0);
  run.Mark(device);
  if (!exempt) ElementRedraw(dialog, found, layer);
}

// Redraws a symbol that is not tied to a device, from the item data stored with the element. There
// is no record to correct, so the findings only go to the log, and an element whose symbol is
// unusable or whose name differs is left as drawn.
void FreeSymbol(Run& run, HWND dialog, int32_t address, int32_t page) {
  if (DbElemReadAt(address) != 1) return;
  const int32_t layer = get_record_layer();
  SymbolGroupItem item{};
  if (JellOlvAdat_Nev(kSymbolItemName, reinterpret_cast<uint8_t*>(&item), sizeof item) <
          static_cast<int32_t>(sizeof item) ||
      item.kind != kSingleLineHeaderKind || item.number < 1)
    return;
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  char name[51] = {}, code1[51] = {}, code2[51] = {};
  DbElemNamesGet(name, code1, code2);
  const Place found{page, reference[0], reference[1], reference[2]};
  const SymbolElementLook look = SymbolElementCheck(kSymbolSingleLine, item.number);
  // Names are compared on their first 36 characters; a difference further on is not noticed.
  const std::string header = Text(name, 36), database = Text(look.name, 36);
  if (!look.opened || !look.drawing) {
    Finding(308, found);
    NameLine(kStoredNameLine, header, item.number);
    PositionLine(run, found);
    return;
  }
  if (database.empty()) {
    Finding(309, found);
    SymbolNumberLine(item.number);
    PositionLine(run, found);
    return;
  }
  // An element without a name is reported and still redrawn, unlike one with a different name,
  // which returns.
  if (header.empty()) {
    Finding(310, found);
    NameLine(kDatabaseNameLine, header, item.number);
    PositionLine(run, found);
  } else if (header != database) {
    Finding(311, found);
    NameLine(kStoredNameLine, header, item.number);
    Line("  " + ModuleString(kDatabaseNameLine) + ": " + database);
    PositionLine(run, found);
    return;
  }
  SymbolPlaceState& s = SymbolPlace();
  // SymbolPlace is shared state, so the line settings and group type borrowed for this drawing are
  // saved here and put back at the end, whether or not the symbol loads.
  const int32_t keptLineSet = s.lineSet;
  const LineAttrib keptLine = s.line;
  const int32_t keptType = s.groupGraphicType;
  s.lineSet = item.lineSet;
  s.line = LineAttrib{item.lineStyle, item.lineColour, item.lineWidth};
  DbElemDeleteAt(address);
  // The group is built as a free symbol's and keeps that graphic type on the page.
  s.groupGraphicType = kFreeGroup;
  if (LoadSingleLineSymbol(item.number, item.mirror)) {
    PaintSymbolExample(dialog, kElementExample);
    const int32_t keptLayer = GetWriteLayer();
    // The symbol returns to the layer it was read from; a number outside 1 to 255 leaves the
    // current write layer in force.
    if (layer >= 1 && layer <= 255) SetWriteLayer(layer);
    const double point[2] = {found.x, found.y};
    // Screen drawing is off only while the symbol is placed, and must be switched on again before
    // leaving.
    SetScreenDrawFlag(0);
    SymbolPlaceDraw(kSymbolSingleLine, item.number, found.angle + ElementViewRotation(), point);
    SetScreenDrawFlag(1);
    SetWriteLayer(keptLayer);
  }
  s.groupGraphicType = keptType;
  s.lineSet = keptLineSet;
  s.line = keptLine;
}

// The devices of this page kind whose element no page holds lose it (312).
void DevicesWithoutElement(Run& run) {
  const int unit = FieldUnit().unit;
  const uint8_t pageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
  LetterListStore& lists = LetterLists();
  if (SignCodesRead(unit) < 0) return;
  for (int c = 0; c < lists.codeCount; ++c) {
    const int32_t letters = lists.codeCount;
    if (SignNumbersRead(unit, lists.codes[c].group) < 0) continue;
    // A copy, so the loop does not depend on the shared number list while devices are being
    // removed.
    const std::vector<SignNumberEntry> numbers(lists.numbers, lists.numbers + lists.numberCount);
    for (const SignNumberEntry& entry : numbers) {
      if (entry.apparatus <= 0 || run.Seen(entry.apparatus)) continue;
      if (ApparatusRecordRead(unit, entry.apparatus, 0, 0) < 0) continue;
      const ApparatusRecord& r = Apparatus().record;
      if (r.singleLinePageKind != pageKind || r.singleLinePage < 1) continue;
      if (!(r.singleLineSymbol > 0 || (r.singleLineSymbol == 0 && (r.placementBits & 3) == 2))) continue;
      // Taken before the removal, because the record is read again afterwards and the finding
      // should still name the old position.
      const Place stored = Stored();
      RemoveDeviceSymbol(entry.apparatus, -1, -1);
      // Makes this device the current record again for DeviceLine.
      ApparatusRecordRead(unit, entry.apparatus, 0, 0);
      Finding(312, stored);
      DeviceLine();
    }
    // Removing devices can shorten the code list. When it has, the index steps back so that the
    // entry that moved up is not skipped: with 5 codes, c at 2 and 4 left, c becomes 1 and the
    // loop visits 2 again. It ends because a step back needs a shorter list.
    SignCodesRead(unit);
    if (lists.codeCount < letters) --c;
  }
}

// The page made current; while differences are shown, the host's difference bit is set
// around the change so that the page loads as it stands.
void PageMakeCurrent(int32_t page) {
  ApplDllVezMu* host = ModuleHost();
  // Without a host the page is still changed, just without the bit.
  const bool differences = host && IsDiffrent(4) != 0;
  if (differences) host->ModuleOptionBits |= kDifferencePage;
  CurrentPageSet(page);
  if (differences) host->ModuleOptionBits &= ~kDifferencePage;
}

}  // namespace

// Walks every page in order, hands bound groups to DeviceElement and free groups to FreeSymbol,
// then clears the devices no page accounted for. The current page, write layer, paste factors,
// error mapping and cursor are changed for the run and restored at the end, so a new early return
// must restore whatever has been changed by then.
void SingleLineElementsRefresh(HWND dialog) {
  HCURSOR kept = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  Run run;
  run.field = FieldUnit().currentField;
  if (const Ell* ell = ModuleGlobalsRecord().ell; ell && ell->ModuleNumber == kCoverModule) run.locationKind = 2;
  // Nothing but the cursor has been changed yet, so a failed log header needs only that restored.
  if (WriteErrorLogHeader(dialog, run.field, kSingleLineRefreshLog, ModuleString(kLogTitle).c_str()) != 0) {
    SetCursor(kept);
    return;
  }
  ErrorLogWriteStartTime();
  // Database errors go to the same log function as the findings until the kept mapping is put
  // back.
  const DataBaseErrorMapping keptMapping = DataBaseSetErrorMapping(HibaNaplo);
  ErrorLogHeaderLine(ModuleString(kLogFirstLine).c_str());
  const int32_t keptPage = CurrentFieldState().pageNumber;
  const int32_t keptLayer = GetWriteLayer();
  BaseState* state = ModuleBaseState();
  double keptFactors[2] = {1.0, 1.0};
  if (state) {
    std::memcpy(keptFactors, state->PasteFactors, sizeof keptFactors);
    // Both factors are 1 while elements are redrawn; the caller's values return after the last
    // page.
    state->PasteFactors[0] = state->PasteFactors[1] = 1.0;
  }
  if (keptPage >= 1) PageNumberRegister(keptPage);
  const int32_t pages = PageList().currentCount;
  for (int32_t page = 1; page <= pages; ++page) {
    PageMakeCurrent(page);
    // A page that did not become current is passed over, since the walk would otherwise work on
    // another page's elements under this page's number.
    if (CurrentFieldState().pageNumber != page) continue;
    CommandTypeChange();
    SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
      // Groups of other types are left untouched.
      if (type == kBoundGroup) DeviceElement(run, dialog, address, page);
      else if (type == kFreeGroup) FreeSymbol(run, dialog, address, page);
    });
    PageNumberRegister(page);
  }
  DevicesWithoutElement(run);
  ErrorLogClose();
  DataBaseSetErrorMapping(keptMapping);
  if (state) {
    state->GrafikType = 0;
    std::memcpy(state->PasteFactors, keptFactors, sizeof keptFactors);
  }
  SetWriteLayer(keptLayer);
  SetCursor(kept);
  // A page number below 1 means there was no page to return to.
  if (keptPage >= 1) PageMakeCurrent(keptPage);
  WindowRedraw();
}

}  // namespace singleline
