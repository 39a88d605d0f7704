// The logical elements of a circuit page in the graphic base's selection.
#include "attributes/selection_commands.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attributes/element_designation.h"
#include "attributes/raster_elements.h"
#include "cables/core_mark_edit.h"
#include "raster/connections/link_jump.h"
#include "elementopen/page_connect_action.h"
#include "raster/connections/page_connector.h"
#include "designation.h"
#include "devices/device_modify_dialog.h"
#include "exchange/symbol_change.h"
#include "floating_menus.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "menu_entry.h"
#include "plans/device_edit.h"
#include "potnumbering/potential_signs.h"
#include "potnumbering/sign_edit_flow.h"
#include "record_api.h"
#include "point_input.h"
#include "selection_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "terminals/place_areas.h"
#include "terminals/terminal_modify.h"
#include "toolbar_state.h"
#include "ui/circuit_command_starts.h"
#include "volmarkmain.h"
#include "raster/wires/bus_wires.h"
#include "wirecommands/cable_marks.h"
#include "raster/wires/marks.h"
#include "elementopen/raster_edit_commands.h"
#include "raster/wires/raster_trace.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDeleteQuestion = 365;
constexpr int32_t kCircuitWireFirst = 800000, kCircuitWireLast = 800127;
constexpr uint32_t kOriginBit = 1u << 17;

struct Selected {
  uint8_t kind;
  int32_t address;
};
using Selection = std::vector<Selected>;

// The selection as it stands, the walk restarted.
std::vector<Selected> SelectionSnapshot() {
  std::vector<Selected> all;
  GetDesignationElemNumber();
  uint8_t kind = 0;
  int32_t address = 0;
  while (GetNextDesignationElem(&kind, &address)) all.push_back({kind, address});
  GetDesignationElemNumber();
  return all;
}

bool PotentialOption() { return SettingsFlagTest(CurrentProjectSettings(), 0) != 0; }

bool Logical(uint8_t kind) { return kind >= 101 && kind <= 199; }

void Cell(int32_t address, int32_t* column, int32_t* row) { RasterPositionUnpack(address, column, row); }

void Refresh() {
  RefreshScreenGrafiks();
  DesignationWindowRedraw();
  SetEnabledToolBar(0);
}

void Last(int32_t command) {
  if (ApplDllVezMu* host = ModuleHost()) host->LastCommandId = command;
}

void Remove(uint8_t kind, int32_t address) { DesignationElemListaAdd(static_cast<int8_t>(kind), address, 1); }
void Add(uint8_t kind, int32_t address) { DesignationElemListaAdd(static_cast<int8_t>(kind), address, 0); }

// An element selected again with its designation and reference points.
void Reselect(uint8_t kind, int32_t column, int32_t row) {
  int32_t address = 0;
  RasterPositionPack(column, row, &address);
  Add(kind, address);
  DesignateElementPoints(kind, address);
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  SetDesignationReference(x, y, 0);
}

bool First(const std::vector<Selected>& all, uint8_t kind, Selected* found) {
  for (const Selected& s : all)
    if (s.kind == kind) {
      *found = s;
      return true;
    }
  return false;
}

// The first selected element of the kind and its cell; a warning beep when there is none.
bool FirstCell(const Selection& all, uint8_t kind, Selected* s, int32_t* column, int32_t* row) {
  if (!First(all, kind, s)) {
    MessageBeep(MB_ICONWARNING);
    return false;
  }
  Cell(s->address, column, row);
  return true;
}

int32_t Fallback(const std::vector<Selected>& all) {
  if (all.empty()) {
    MessageBeep(MB_ICONWARNING);
    return 1;
  }
  for (const Selected& s : all)
    if (!Logical(s.kind)) return 0;
  MessageBeep(MB_ICONWARNING);
  return 1;
}

// The potential dialog for the cell; true when it changed something.
bool PotentialDialog(int32_t column, int32_t row) {
  const int32_t result = potnumbering::EditPotentialSignAtCell(ModuleMainWindow(), column, row);
  return result == 1 || result == 6;
}

// The page connector's target kept for the jump, as the cursor would have left it.
bool ConnectorTargetRead(int32_t column, int32_t row) {
  const raster::RasterLinkTarget target = raster::ConnectorLinkTarget(column, row);
  raster::JumpTargetClear();
  if (!target.found) return false;
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  raster::JumpTargetStore(target, x, y);
  return true;
}

int32_t ConnectorFollow(int32_t column, int32_t row) {
  ConnectorTargetRead(column, row);
  DesignationElemListaReset();
  raster::ConnectionJumpTarget& jump = raster::CurrentJumpTarget();
  jump.lastJump = 0;
  if (raster::JumpToLinkTarget(0) != 1 || !jump.lastJump || !raster::IsPageConnectorCell(jump.lastColumn, jump.lastRow)) {
    RefreshScreenGrafiks();
    DesignationWindowRedraw();
    return 1;
  }
  Reselect(kToolPageConnector, jump.lastColumn, jump.lastRow);
  Refresh();
  Last(16007);
  return 1;
}

// The symbol part at the entry's cell: its origin, element, part code and origin bit.
struct SymbolAt {
  int32_t originColumn = 0, originRow = 0, box = 0, element = 0, part = 0;
};
bool SymbolOrigin(int32_t address, SymbolAt* s) {
  int32_t column = 0, row = 0;
  Cell(address, &column, &row);
  return raster::RasterSymbolOrigin(column, row, &s->originColumn, &s->originRow, &s->box, &s->element, &s->part, 0) == 0;
}

bool OriginBit(const SymbolAt& s) {
  return (static_cast<uint32_t>(logical::LogicalWord(1, s.originColumn, s.originRow)) & kOriginBit) != 0 && s.box;
}

int32_t DeleteSelection(const std::vector<Selected>& all) {
  bool handled = false, asked = false, rejected = false;
  for (const Selected& s : all) {
    int32_t column = 0, row = 0;
    Cell(s.address, &column, &row);
    switch (s.kind) {
      case kToolFieldName:
        PlaceIdentifierClear(column, row);
        Remove(s.kind, s.address);
        handled = true;
        break;
      case kToolPotentialName:
        raster::BusWireNameUnmark(column, row);
        Remove(s.kind, s.address);
        handled = true;
        break;
      case kToolCableCoreMark:
      case kToolPotential:
        if (!asked) {
          asked = true;
          rejected = ConfirmRejected(ModuleMainWindow(), kDeleteQuestion);
        }
        if (rejected) break;
        if (s.kind == kToolCableCoreMark) CableMarkRemove(column, row);
        else if (PotentialOption()) potnumbering::RemovePotentialSign(column, row, true);
        Remove(s.kind, s.address);
        handled = true;
        break;
      default: break;
    }
  }
  if (!handled) {
    MessageBeep(MB_ICONWARNING);
    return 0;
  }
  Refresh();
  return 1;
}

// Every element of the kind: the action, the entry removed when asked; beep and 0 when
// there is none.
template <typename Action>
int32_t EveryOfKind(const std::vector<Selected>& all, uint8_t kind, bool remove, int32_t last, Action action) {
  bool any = false;
  for (const Selected& s : all) {
    if (s.kind != kind) continue;
    int32_t column = 0, row = 0;
    Cell(s.address, &column, &row);
    action(column, row);
    if (remove) Remove(s.kind, s.address);
    any = true;
  }
  if (!any) {
    MessageBeep(MB_ICONWARNING);
    return 0;
  }
  Refresh();
  Last(last);
  return 1;
}

int32_t NameMarksOnRuns(const std::vector<Selected>& all, int32_t last) {
  return EveryOfKind(all, kToolWireRun, false, last, [](int32_t column, int32_t row) {
    raster::BusWireNameMark(column, row);
    int32_t address = 0;
    RasterPositionPack(column, row, &address);
    Remove(kToolWireRun, address);
    Add(kToolPotentialName, address);
  });
}

int32_t ConnectorDialog(const std::vector<Selected>& all) {
  Selected s{};
  int32_t column = 0, row = 0;
  if (!FirstCell(all, kToolPageConnector, &s, &column, &row)) return 0;
  ConnectorTargetRead(column, row);
  raster::CurrentJumpTarget().lastJump = 0;
  const int32_t changed = PageConnectAction(column, row, 0, 0);
  DesignationElemListaReset();
  const raster::ConnectionJumpTarget& jump = raster::CurrentJumpTarget();
  if (changed != 0) {
    if (jump.lastJump) Reselect(kToolPageConnector, jump.lastColumn, jump.lastRow);
    else Reselect(kToolPageConnector, column, row);
    Refresh();
    Last(10111);
  } else {
    Reselect(kToolPageConnector, column, row);
  }
  return 1;
}

int32_t WireRunDialog(const std::vector<Selected>& all, uint8_t kind) {
  Selected s{};
  int32_t column = 0, row = 0;
  if (!FirstCell(all, kind, &s, &column, &row)) return 0;
  if (raster::BusWireChangeRun(column, row, 0) == 0) return 1;
  for (const Selected& run : all) {
    if (run.kind != kind) continue;
    Cell(run.address, &column, &row);
    int32_t c1 = 0, c2 = 0, r1 = 0, r2 = 0;
    raster::RasterWireRunExtent(column, row, &c1, &c2, &r1, &r2);
    raster::BusWireRunDraw(1, c1, c2, r1, r2);
  }
  Refresh();
  Last(10108);
  return 1;
}

int32_t PotentialsDialog(const std::vector<Selected>& all) {
  if (!PotentialOption() || all.empty()) return 0;
  for (const Selected& s : all)
    if (s.kind != kToolPotential && s.kind != kToolConnectionLine) return 0;
  int32_t column = 0, row = 0;
  Cell(all.back().address, &column, &row);
  if (!PotentialDialog(column, row)) return 1;
  Refresh();
  Last(14656);
  return 1;
}

int32_t PotentialsDelete(const std::vector<Selected>& all) {
  Selected s{};
  if (!First(all, kToolPotential, &s)) {
    MessageBeep(MB_ICONWARNING);
    return 0;
  }
  if (ConfirmRejected(ModuleMainWindow(), kDeleteQuestion)) return 0;
  return EveryOfKind(all, kToolPotential, true, 14657,
                     [](int32_t column, int32_t row) { potnumbering::RemovePotentialSign(column, row, true); });
}

// An entry the menu tables do not hold, with the module's own text.
void ModuleEntryAppend(HMENU menu, int32_t id, int32_t enabled) {
  char text[96] = "";
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text) <= 0) return;
  AppendMenuA(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), static_cast<UINT_PTR>(id), text);
}

}  // namespace

int32_t SelectionKindIndex(int32_t kind, bool potentialOption) {
  if (kind >= 1 && kind <= 8) return kind - 1;
  switch (kind) {
    case 21: return 8;
    case 22: return 9;
    case 248: return 10;
    case 101: return 11;
    case 102: return 12;
    case 103: case 112: return 13;
    case 104: return 14;
    case 105: return 15;
    case 107: return 16;
    case 108: return 17;
    case 109: return 18;
    case 110: return 19;
    case 113: return potentialOption ? 21 : -1;
    default: return -1;
  }
}

int32_t CountSelectedElementKinds(int32_t* counters) {
  std::memset(counters, 0, sizeof(int32_t) * kSelectionKindCounters);
  const bool option = PotentialOption();
  int32_t logical = 0;
  GetDesignationElemNumber();
  uint8_t kind = 0;
  int32_t address = 0;
  while (GetNextDesignationElem(&kind, &address)) {
    const int32_t index = SelectionKindIndex(kind, option);
    if (index < 0) continue;
    ++counters[index];
    if (index >= 11) ++logical;
  }
  GetDesignationElemNumber();
  return logical;
}

int32_t FindSelectedElementOfKind(int32_t kind, int32_t* address, int32_t beep) {
  uint8_t k = 0;
  int32_t a = 0;
  while (GetNextDesignationElem(&k, &a)) {
    if (k == kind) {
      if (address) *address = a;
      return 0;
    }
  }
  if (beep) MessageBeep(MB_ICONWARNING);
  return 1;
}

int32_t HasSelectedCircuitElements() {
  int32_t counters[kSelectionKindCounters];
  return CountSelectedElementKinds(counters) > 0 ? 1 : 0;
}

int32_t EditSelectedCircuitElement(int32_t kind, int32_t address) {
  int32_t column = 0, row = 0;
  Cell(address, &column, &row);
  switch (kind) {
    case 2: {
      const int32_t type = GetGrafikType();
      if (!PotentialOption() || type < kCircuitWireFirst || type > kCircuitWireLast) return 0;
      double point[2] = {};
      GetRubPoint(point);
      PointToGridCell(point[0], point[1], &column, &row);
      const bool changed = PotentialDialog(column, row);
      DesignationWindowRedraw();
      return changed ? -1 : 1;
    }
    case kToolFieldName:
      PlaceIdentifierTurn(column, row);
      return -1;
    case kToolPageConnector:
      ConnectorTargetRead(column, row);
      return PageConnectAction(column, row, 0, 0) == 0 ? 1 : -1;
    case kToolCableCoreMark: return circuit::CoreMarkEdit(column, row, 0) == 0 ? 1 : -1;
    case kToolTerminal: return LogicalTerminalModify(column, row, 0) == 0 ? 1 : -1;
    case kToolSymbolOrigin: {
      SymbolAt s;
      if (!SymbolOrigin(address, &s) || s.part != 0) return -1;
      return SymbolChangeDispatch(s.originColumn, s.originRow, s.element, s.box, kContinueNothing, 0) == 0 ? 1 : -1;
    }
    case kToolSymbolPart: {
      SymbolAt s;
      if (!SymbolOrigin(address, &s) || s.part <= 0) return -1;
      return DeviceModifyDlg(s.originColumn, s.originRow, s.element, s.part, s.box, 0) == 0 ? 1 : -1;
    }
    case kToolWireRun:
    case kToolPotentialName: return raster::BusWireChangeRun(column, row, 0) == 0 ? 1 : -1;
    case kToolConnectionLine:
    case kToolPotential: {
      if (!PotentialOption()) return kind == kToolConnectionLine ? -1 : 0;
      const bool changed = PotentialDialog(column, row);
      DesignationWindowRedraw();
      return changed ? -1 : 1;
    }
    default: return 0;
  }
}

namespace {

using Id = SelectionCommandId;

// The graphic base's own commands on the selection: what they do to logical elements,
// else the base's answer for the rest.
int32_t NameMarksPlace(const Selection& all) {
  Selected s{};
  if (!First(all, kToolWireRun, &s)) return Fallback(all);
  NameMarksOnRuns(all, 0);
  return 1;
}

int32_t ConnectorJump(const Selection& all) {
  Selected s{};
  if (!First(all, kToolPageConnector, &s)) return Fallback(all);
  int32_t column = 0, row = 0;
  Cell(s.address, &column, &row);
  return ConnectorFollow(column, row);
}

int32_t FieldNamesTurn(const Selection& all) {
  return EveryOfKind(all, kToolFieldName, false, 10013, PlaceIdentifierTurn);
}

int32_t FieldNamesDelete(const Selection& all) {
  return EveryOfKind(all, kToolFieldName, true, 10012, PlaceIdentifierClear);
}

int32_t ConnectorTargetFollow(const Selection& all) {
  Selected s{};
  int32_t column = 0, row = 0;
  if (!FirstCell(all, kToolPageConnector, &s, &column, &row)) return 0;
  return ConnectorFollow(column, row);
}

// The editor of the first selected element of the kind; a change refreshes the page and
// records `last` as the last command.
int32_t FirstEdited(const Selection& all, uint8_t kind, int32_t last,
                    int32_t (*edit)(int32_t column, int32_t row, int32_t highlight)) {
  Selected s{};
  int32_t column = 0, row = 0;
  if (!FirstCell(all, kind, &s, &column, &row)) return 0;
  if (edit(column, row, 0) != 0) {
    Refresh();
    Last(last);
  }
  return 1;
}

int32_t CoreMarkModify(const Selection& all) {
  return FirstEdited(all, kToolCableCoreMark, 10110, circuit::CoreMarkEdit);
}

int32_t CoreMarksDelete(const Selection& all) {
  Selected s{};
  int32_t column = 0, row = 0;
  if (!FirstCell(all, kToolCableCoreMark, &s, &column, &row)) return 0;
  if (ConfirmRejected(ModuleMainWindow(), kDeleteQuestion)) return 0;
  return EveryOfKind(all, kToolCableCoreMark, true, 10105, CableMarkRemove);
}

int32_t TerminalModify(const Selection& all) { return FirstEdited(all, kToolTerminal, 10109, LogicalTerminalModify); }

int32_t SymbolModify(const Selection& all) {
  Selected s{};
  int32_t column = 0, row = 0;
  if (!FirstCell(all, kToolSymbolOrigin, &s, &column, &row)) return 0;
  SymbolAt at;
  if (!SymbolOrigin(s.address, &at)) return 1;
  if (at.part == 0 &&
      SymbolChangeDispatch(at.originColumn, at.originRow, at.element, at.box, kContinueNothing, 0) != 0) {
    Refresh();
    Last(10107);
    Remove(kToolSymbolOrigin, s.address);
    Add(kToolSymbolPart, s.address);
  }
  return 1;
}

int32_t DeviceModify(const Selection& all) {
  Selected s{};
  int32_t column = 0, row = 0;
  if (!FirstCell(all, kToolSymbolPart, &s, &column, &row)) return 0;
  SymbolAt at;
  if (!SymbolOrigin(s.address, &at)) return 1;
  if (at.part > 0 && DeviceModifyDlg(at.originColumn, at.originRow, at.element, at.part, at.box, 0) != 0) {
    Refresh();
    Last(10106);
    // A part that became a plain symbol is selected as one.
    SymbolAt after;
    if (SymbolOrigin(s.address, &after) && after.part == 0) {
      Remove(kToolSymbolPart, s.address);
      Add(kToolSymbolOrigin, s.address);
    }
  }
  return 1;
}

int32_t WireRunModify(const Selection& all) { return WireRunDialog(all, kToolWireRun); }
int32_t WireRunNameModify(const Selection& all) { return WireRunDialog(all, kToolPotentialName); }

int32_t WireRunNamesDelete(const Selection& all) {
  return EveryOfKind(all, kToolPotentialName, true, 10104, raster::BusWireNameUnmark);
}

int32_t WireRunNamesPlace(const Selection& all) { return NameMarksOnRuns(all, 10104); }

int32_t SymbolRemove(const Selection& all) {
  Selected s{};
  int32_t column = 0, row = 0;
  if (!FirstCell(all, kToolSymbolOrigin, &s, &column, &row)) return 0;
  SymbolAt at;
  if (SymbolOrigin(s.address, &at) && at.part == 0 && !OriginBit(at) &&
      SymbolDelete(at.originColumn, at.originRow) != 0) {
    SetEnabledToolBar(0);
    Last(16008);
  }
  return 1;
}

// A selection command as a row of the module's command table: the selection it acts on
// comes as the row's parameter, its 1 or 0 as the answer.
template <int32_t (*Command)(const Selection&)>
ModuleCommandOutcome SelectionRow(HWND, int32_t, LPARAM selection) {
  return Command(*reinterpret_cast<const Selection*>(selection)) != 0 ? ModuleCommandOutcome::kDoneOne
                                                                      : ModuleCommandOutcome::kDone;
}

const ModuleCommand kSelectionRows[] = {
    {Id::kDelete, CircuitStart::kNone, SelectionRow<DeleteSelection>},
    {Id::kDeleteKey, CircuitStart::kNone, SelectionRow<DeleteSelection>},
    {Id::kNameMarks, CircuitStart::kNone, SelectionRow<NameMarksPlace>},
    {Id::kConnectorJump, CircuitStart::kNone, SelectionRow<ConnectorJump>},
    {Id::kBaseCommand, CircuitStart::kNone, SelectionRow<Fallback>},
    {Id::kFieldNamesTurn, CircuitStart::kNone, SelectionRow<FieldNamesTurn>},
    {Id::kFieldNamesDelete, CircuitStart::kNone, SelectionRow<FieldNamesDelete>},
    {Id::kConnectorModify, CircuitStart::kNone, SelectionRow<ConnectorDialog>},
    {Id::kConnectorTargetJump, CircuitStart::kNone, SelectionRow<ConnectorTargetFollow>},
    {Id::kCoreMarkModify, CircuitStart::kNone, SelectionRow<CoreMarkModify>},
    {Id::kCoreMarksDelete, CircuitStart::kNone, SelectionRow<CoreMarksDelete>},
    {Id::kTerminalModify, CircuitStart::kNone, SelectionRow<TerminalModify>},
    {Id::kSymbolModify, CircuitStart::kNone, SelectionRow<SymbolModify>},
    {Id::kDeviceModify, CircuitStart::kNone, SelectionRow<DeviceModify>},
    {Id::kWireRunModify, CircuitStart::kNone, SelectionRow<WireRunModify>},
    {Id::kWireRunNameModify, CircuitStart::kNone, SelectionRow<WireRunNameModify>},
    {Id::kWireRunNamesDelete, CircuitStart::kNone, SelectionRow<WireRunNamesDelete>},
    {Id::kWireRunNamesPlace, CircuitStart::kNone, SelectionRow<WireRunNamesPlace>},
    {Id::kSymbolDelete, CircuitStart::kNone, SelectionRow<SymbolRemove>},
    {Id::kPotentialModify, CircuitStart::kNone, SelectionRow<PotentialsDialog>},
    {Id::kPotentialsDelete, CircuitStart::kNone, SelectionRow<PotentialsDelete>},
};

}  // namespace

int32_t ExecuteSelectionCommand(int32_t command, int32_t value) {
  (void)value;
  const Selection all = SelectionSnapshot();
  const ModuleCommand* row = ModuleCommandFind(kSelectionRows, command);
  if (!row) return 0;
  return ModuleCommandRun(*row, nullptr, command, reinterpret_cast<LPARAM>(&all)) == ModuleCommandOutcome::kDoneOne
             ? 1
             : 0;
}

void AddFloatingMenuSeparator(HMENU menu, int32_t* pending, int32_t insert) {
  static MenuEntry separator{};
  if (pending && *pending) separator = MenuEntry{};
  if (insert && menu) AppendMenuA(menu, MF_OWNERDRAW, 0, reinterpret_cast<LPCSTR>(&separator));
  if (pending) *pending = 0;
}

std::vector<SelectionMenuStep> SelectionMenuPlan(const int32_t* n, bool option, bool connectorTarget,
                                                 bool drawingSelected, bool locked) {
  const int32_t fieldNames = n[11], connectors = n[12], cableMarks = n[13], terminals = n[14], symbols = n[15],
                parts = n[16], runs = n[17], names = n[18], lines = n[19], potentials = n[21];
  const int32_t facts = (fieldNames >= 1) + (connectors == 1) + (cableMarks == 1) + (terminals == 1) +
                        (symbols == 1) + (parts == 1) + (runs >= 1) + (names >= 1) + (option && lines == 1) +
                        (option && potentials == 1);
  std::vector<SelectionMenuStep> plan;
  bool pending = true;
  auto entry = [&](int32_t id, int32_t command) {
    if (facts < 2) plan.push_back({SelectionMenuStep::Entry, id, 0});
    else plan.push_back({SelectionMenuStep::Borrowed, id, command});
  };
  auto plain = [&](int32_t id) { plan.push_back({SelectionMenuStep::Entry, id, 0}); };
  auto borrowed = [&](int32_t id, int32_t command) { plan.push_back({SelectionMenuStep::Borrowed, id, command}); };
  if (fieldNames >= 1) {
    entry(Id::kFieldNamesTurn, 10013);
    plain(Id::kFieldNamesDelete);
    pending = false;
  }
  if (connectors == 1) {
    if (connectorTarget) plain(Id::kConnectorTargetJump);
    entry(Id::kConnectorModify, 10111);
    pending = false;
  }
  if (cableMarks == 1) entry(Id::kCoreMarkModify, 10110);
  if (cableMarks >= 1) {
    plain(Id::kCoreMarksDelete);
    pending = false;
  }
  if (terminals == 1) {
    entry(Id::kTerminalModify, 10109);
    pending = false;
  }
  if (symbols == 1) {
    entry(Id::kSymbolModify, 10107);
    borrowed(Id::kSymbolDelete, 16008);
    pending = false;
  }
  if (parts == 1) {
    entry(Id::kDeviceModify, 10106);
    plan.push_back({SelectionMenuStep::Separator, 0, 0});
    pending = false;
  }
  if (runs >= 1) {
    entry(Id::kWireRunModify, 10108);
    plain(Id::kWireRunNamesPlace);
    pending = false;
  }
  if (names >= 1) {
    if (runs < 1) entry(Id::kWireRunNameModify, 10108);
    plain(Id::kWireRunNamesDelete);
    pending = false;
  }
  if (lines >= 1) {
    if (option) borrowed(Id::kPotentialModify, 14655);
    pending = false;
  }
  if (option && potentials == 1) {
    entry(Id::kPotentialModify, 14656);
    plain(Id::kPotentialsDelete);
    pending = false;
  } else if (option && potentials >= 2) {
    plain(Id::kPotentialsDelete);
    pending = false;
  }
  if (pending && drawingSelected) {
    plan.push_back({locked ? SelectionMenuStep::BaseMenuLocked : SelectionMenuStep::BaseMenu, 0, 0});
    return plan;
  }
  plan.push_back({SelectionMenuStep::Separator, 0, 0});
  plan.push_back({SelectionMenuStep::Closing, 8009, 0});
  return plan;
}

int32_t BuildSelectionContextMenu(HMENU menu) {
  int32_t counters[kSelectionKindCounters];
  CountSelectedElementKinds(counters);
  const std::vector<Selected> all = SelectionSnapshot();
  bool drawing = false, target = false;
  for (const Selected& s : all) drawing = drawing || (s.kind >= 1 && s.kind <= 8) || s.kind == 21 || s.kind == 22 || s.kind == 248;
  Selected connector{};
  if (counters[12] == 1 && First(all, kToolPageConnector, &connector)) {
    int32_t column = 0, row = 0;
    Cell(connector.address, &column, &row);
    const raster::RasterLinkTarget t = raster::ConnectorLinkTarget(column, row);
    target = t.found && t.field >= 1 && t.field <= 255 && t.page > 0;
  }
  const ApplDllVezMu* host = ModuleHost();
  const int32_t enabled = host ? host->EditAllowed : 1;
  const bool locked = host && (host->ModuleOptionBits & 0x20) && IsDiffrent(4) != 0;
  int32_t pending = 1;
  for (const SelectionMenuStep& step : SelectionMenuPlan(counters, PotentialOption(), target, drawing, locked)) {
    switch (step.kind) {
      case SelectionMenuStep::Entry:
        if (!AddFloatingMenu(menu, step.id, enabled)) ModuleEntryAppend(menu, step.id, enabled);
        break;
      case SelectionMenuStep::Borrowed:
        if (!AddVOLMARKMenuChanged(menu, step.command, step.id, enabled)) ModuleEntryAppend(menu, step.id, enabled);
        break;
      case SelectionMenuStep::Separator: AddFloatingMenuSeparator(menu, &pending, 1); break;
      case SelectionMenuStep::BaseMenu: DesignationMenu(menu, 2); break;
      case SelectionMenuStep::BaseMenuLocked:
        AddVOLMARKMenu(menu, 32704, enabled);
        AddFloatingMenuSeparator(menu, &pending, 1);
        DesignationMenu(menu, 66);
        break;
      case SelectionMenuStep::Closing: AddFloatingMenu(menu, step.id, enabled); break;
    }
  }
  return 0;
}

int32_t SelectionRequest(int32_t request, intptr_t kindPointer, intptr_t addressPointer, intptr_t value,
                         bool locked, int32_t* result) {
  // Only these requests carry pointers; the others pass plain values.
  if (request != 6 && request != 7 && request != 8 && request != 32001) return 0;
  const uint8_t kind = request == 6 && kindPointer ? *reinterpret_cast<const uint8_t*>(kindPointer) : 0;
  const int32_t address = request != 8 && addressPointer ? *reinterpret_cast<const int32_t*>(addressPointer) : 0;
  switch (request) {
    case 6: *result = locked ? 0 : EditSelectedCircuitElement(kind, address); return 1;
    case 7: *result = locked ? 0 : ExecuteSelectionCommand(address, static_cast<int32_t>(value)); return 1;
    case 8: *result = locked ? 0 : HasSelectedCircuitElements(); return 1;
    case 32001: {
      static const int32_t kKeep[][2] = {{622, 622},     {8801, 8801},   {13003, 13005}, {13037, 13041},
                                          {14658, 14658}, {16002, 16003}, {22101, 22106}, {26001, 26010},
                                          {26014, 26016}, {27101, 27101}};
      bool keep = false;
      for (const auto& range : kKeep) keep = keep || (address >= range[0] && address <= range[1]);
      if (!keep) raster::ClearMarkList();
      *result = 0;
      return 1;
    }
    default: return 0;
  }
}
