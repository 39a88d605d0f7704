// The circuit diagram module's window procedure: every message of the main window
// passes it first while the module runs. Menu and toolbar commands go through one
// table to their features, each after its preamble (the selection window cleared, the
// command recorded, the running command ended, the toolbar button pressed); what the
// table does not hold goes on to the procedure before the module's.
#include <cstdint>
#include <cstring>

#include "append/append_command.h"
#include "appl_dll_vez_mu.h"
#include "blockfiles/block_options.h"
#include "blocks/block_selection.h"
#include "boxes/box_commands.h"
#include "boxes/box_terminals.h"
#include "blocks/block_files.h"
#include "blocks/block_move.h"
#include "blocks/block_stretch.h"
#include "blocks/block_placement.h"
#include "blocks/block_work.h"
#include "blocks/symbol_turn.h"
#include "clipboard/logical_clipboard.h"
#include "costs/cable_cost_dialog.h"
#include "costs/device_cost_dialog.h"
#include "costs/terminal_cost_dialog.h"
#include "designation.h"
#include "devices/device_data.h"
#include "devices/symbol_position.h"
#include "wirecommands/wire_connection.h"
#include "wires/bus_wires.h"
#include "wirecommands/cable_marks.h"
#include "wirecommands/drawn_wire_commands.h"
#include "wirecommands/raster_edit_commands.h"
#include "drawing_settings_dialog.h"
#include "floating_menus.h"
#include "fitdevices/fit_devices.h"
#include "frame/circuit_module.h"
#include "base/module_run.h"
#include "frame/module_shell.h"
#include "frame/module_entry.h"
#include "devices/module_settings.h"
#include "frame/page_print.h"
#include "frame/plan_graphics.h"
#include "frame/routewise_request.h"
#include "parts/part_exchange_pick.h"
#include "exchange/symbol_change.h"
#include "exchange/symbol_exchange.h"
#include "plans/all_page_text.h"
#include "plans/bus_wires.h"
#include "plans/field_groups.h"
#include "plans/page_list_dialog.h"
#include "plans/page_lock.h"
#include "plans/page_marker_jobs.h"
#include "plans/plan_data_dialog.h"
#include "plans/plan_pages.h"
#include "plans/page_title_text.h"
#include "plans/contents_table.h"
#include "plans/stamp.h"
#include "point_input.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "cablelist/cable_list_dialog.h"
#include "connections/connect_names.h"
#include "connections/contact_mirror.h"
#include "elementopen/element_open.h"
#include "connections/link_jump.h"
#include "elementopen/page_connect_action.h"
#include "elementopen/page_connect_pairing.h"
#include "terminals/panel_change_dialog.h"
#include "strips/strip_editors.h"
#include "terminals/connection_point_search.h"
#include "terminals/place_area_commands.h"
#include "terminals/terminal_areas.h"
#include "terminals/terminal_search.h"
#include "terminals/terminal_links.h"
#include "terminals/terminal_modify.h"
#include "terminals/terminal_placing.h"
#include "templates/plan_sign_list.h"
#include "potentials/potential_search.h"
#include "potentials/sign_point_commands.h"
#include "searches/device_search.h"
#include "searches/logical_searches.h"
#include "cables/core_mark_edit.h"
#include "cables/core_mark_area.h"
#include "cablemove/cable_move_dialog.h"
#include "cablesearch/cable_mark_search.h"
#include "cablesearch/cable_search_dialog.h"
#include "toolbar_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "wirograph.h"

namespace {

constexpr char kVersion[] = "V10.1.240131";
constexpr uint32_t kFeatureStartBit = 2;

enum Preamble {
  kNone,        // the action does its own
  kStart,       // C: selection window cleared, command recorded, running command ended
  kStartTool,   // CT: C, the button pressed, the action, every button enabled again
  kStartFlag,   // CF: C and the command flag bit; the action presses its own button
  kPointSafe,   // P: a running point input survives, its rubber band hidden meanwhile
};

// What an action answers: the message handled (0), handled with 1, or passed on.
enum Outcome { kDone, kDoneOne, kPassOn };

struct CommandContext {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  int32_t id;
};

typedef Outcome (*CommandAction)(const CommandContext& c);

struct CommandRow {
  int32_t first;
  int32_t last;
  Preamble preamble;
  CommandAction action;
};

ApplDllVezMu* Host() { return ModuleHost(); }

bool MessageBoxOpen() {
  const ApplDllVezMu* host = Host();
  return host && host->OpenMessageBoxCount > 0;
}

int32_t CurrentPage() { return CurrentFieldState().pageNumber; }

Outcome CloseModule(const CommandContext&) {
  EndCircuitModule();
  ModuleClose();
  return kDone;
}

// The end of the module while a box waits for its answer would take the box's module
// away under it.
Outcome CloseGuarded(const CommandContext& c) {
  if (MessageBoxOpen()) {
    MessageBeep(0);
    return kDone;
  }
  CloseModule(c);
  SetPlansWiewCommand(c.id);
  return kDone;
}

Outcome About(const CommandContext& c) {
  BoxAbout(c.window, ModuleResourceInstance(), 1, kVersion);
  return kDone;
}

Outcome Help(const CommandContext&) {
  CircuitHelpShow();
  return kDone;
}

Outcome AllPageText(const CommandContext& c) {
  PressedToolBar(c.id);
  AllPageTextCommand(ModuleMainWindow(), c.id);
  EnabledToolBarExact(c.id);
  return kDone;
}

Outcome SearchedText(const CommandContext& c) {
  SearchedTextShow(static_cast<int32_t>(c.lParam));
  return kDone;
}

Outcome NewPage(const CommandContext&) {
  AppendNewPage();
  return kDone;
}

Outcome StorePage(const CommandContext&) {
  PageNumberRegister(CurrentPage());
  return kDone;
}

Outcome DrawingSettings(const CommandContext&) {
  if (!IsPointInputFlag()) LastCommand(1007);
  PointInputEndStart(1);
  SetDrawing(ModuleMainWindow(), 7);
  PointInputEndStart(0);
  return kDone;
}

Outcome Difference(const CommandContext& c) { return DifferenceCommand(c.id) ? kPassOn : kDone; }

Outcome PageJump(const CommandContext& c) {
  DesignationWindowClear(8801);
  PointInputEndStart(1);
  GoToPage(static_cast<int>(c.lParam));
  PointInputEndStart(0);
  return kDone;
}

// The page that is left is stored with its title block; the first page has a title
// block of its own, so a switch to or from it loads the other one.
Outcome PageSwitch(const CommandContext& c) {
  const int32_t page = CurrentPage();
  const int32_t target = HIWORD(c.lParam);
  const int kind = CurrentFieldState().pageKind;
  PageNumberRegister(page);
  StampFileSave(kind, page, 1);
  if ((page == 1 && target > 1) || (page > 1 && target == 1)) StampFileLoad(kind, target, 1);
  CurrentPageSet(target);
  CurrentFieldState().changed = 1;
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  SetPageToolbarButtons();
  return kDone;
}

Outcome PageSelect(const CommandContext& c) {
  PressedToolBar(c.id);
  SelectPageDlg();
  EnabledToolBarExact(c.id);
  return kDone;
}

Outcome PageStep(const CommandContext& c) {
  PressedToolBar(c.id);
  StepPage(c.id == 13005 ? 1 : 0);
  EnabledToolBarExact(c.id);
  return kDone;
}

Outcome PlanDataList(const CommandContext&) {
  PlanDataListBox(ModuleMainWindow(), 1);
  return kDone;
}

Outcome PageTitlePlace(const CommandContext&) {
  PlacePageTitleText();
  return kDone;
}

Outcome PageTitleSelect(const CommandContext&) {
  HighlightPageTitles(1);
  if (ApplDllVezMu* host = Host()) host->CommandMenuBits |= kFeatureStartBit;
  SelectPageTitleCommand();
  return kDone;
}

Outcome ContentsTable(const CommandContext&) {
  ContentsTablePlaceCommand();
  return kDone;
}

// The Routewise and viewer requests are served only once the module's start finished.
Outcome RoutewiseRequest(const CommandContext& c) {
  if (CircuitModule().ready)
    HandleRoutewiseRequest(c.id == 2048 ? 1 : 0, reinterpret_cast<const char*>(c.lParam));
  return kDoneOne;
}

Outcome WireConnection(const CommandContext&) {
  WireConnectionStart();
  return kDone;
}

Outcome WireRemove(const CommandContext&) {
  WireDeleteStart();
  return kDone;
}

Outcome BusWireDraw(const CommandContext&) {
  BusWireCommandStart();
  return kDone;
}

Outcome BusWireList(const CommandContext&) {
  BusWireListCommand();
  return kDone;
}

Outcome BusWireName(const CommandContext&) {
  BusWireNameStart();
  return kDone;
}

Outcome BusWireChange(const CommandContext&) {
  BusWireChangeStart();
  return kDone;
}

// The direction modes of the bus wire command, only while it runs on an editable
// project.
Outcome BusWireMode(const CommandContext& c) {
  const ApplDllVezMu* host = Host();
  if (!host || host->CommandMenuId != kBusWireCommand || !host->EditAllowed) return kPassOn;
  BusWireModeSet(c.id <= 31721 ? 0 : 1, (c.id & 1) ? 1 : 0);
  return kDone;
}

Outcome WireTypeList(const CommandContext&) {
  WireTypeListCommand();
  return kDone;
}

Outcome DeviceSearchStart(const CommandContext&) {
  DeviceSearchCommand();
  return kDone;
}

Outcome PlaceSearch(const CommandContext&) {
  PlaceSearchCommand();
  return kDone;
}

Outcome BusWireSearch(const CommandContext&) {
  BusWireSearchCommand();
  return kDone;
}

Outcome ScrewPointSearch(const CommandContext&) {
  ScrewPointSearchCommand();
  return kDone;
}

Outcome TypedWire(const CommandContext&) {
  DrawnWireStart();
  return kDone;
}

Outcome WireConvert(const CommandContext&) {
  WireConvertStart(1);
  return kDone;
}

Outcome DrawnWireArea(const CommandContext&) {
  DrawnWireAreaStart();
  return kDone;
}

Outcome CableMarkPlace(const CommandContext&) {
  CableMarkPlaceStart();
  return kDone;
}

Outcome CoreMarkPick(const CommandContext&) {
  circuit::CoreMarkCommand();
  return kDone;
}

Outcome CoreMarkAreaPick(const CommandContext&) {
  circuit::CoreMarkAreaCommand();
  return kDone;
}

Outcome CableMoveOpen(const CommandContext&) {
  CableMoveCommand();
  return kDone;
}

Outcome DevicePlanList(const CommandContext&) {
  circuit::DevicePlanListCommand();
  return kDone;
}

Outcome FitDeviceList(const CommandContext&) {
  circuit::FitDeviceListCommand();
  return kDone;
}

Outcome PlanSignList(const CommandContext&) {
  circuit::PlanSignListCommand();
  return kDone;
}

Outcome PotentialSignPoint(const CommandContext&) {
  circuit::SignPointCommandStart();
  return kDone;
}

Outcome PotentialSignEdit(const CommandContext&) {
  circuit::SignEditCommandStart();
  return kDone;
}

Outcome PotentialSignRemove(const CommandContext&) {
  circuit::SignRemoveCommandStart();
  return kDone;
}

Outcome CableMarkDeletion(const CommandContext&) {
  CableMarkDeleteStart();
  return kDone;
}

Outcome CellMark(const CommandContext&) {
  CellMarkStart();
  return kDone;
}

Outcome ElementDelete(const CommandContext&) {
  ElementDeleteStart();
  return kDone;
}

Outcome SymbolDelete(const CommandContext&) {
  SymbolDeleteStart();
  return kDone;
}

Outcome BoxPinRemove(const CommandContext&) {
  BoxPinRemoveStart();
  return kDone;
}

// The log viewer's jump to a finding ("Viewer <kind letter>"), also only once the start
// finished.
Outcome ViewerRequest(const CommandContext& c) {
  const char* text = reinterpret_cast<const char*>(c.lParam);
  if (CircuitModule().ready && text) ViewerPositionRequest(text, std::strlen(text) > 7 ? text[7] : 0);
  return kDoneOne;
}

Outcome SymbolPlace(const CommandContext&) {
  StartSymbolPlaceCommand();
  return kDone;
}

Outcome PageMountingPlace(const CommandContext&) {
  SetPageMountingPlace();
  return kDone;
}

Outcome NameWindow(const CommandContext&) {
  NameWindowCommandStart();
  return kDone;
}

Outcome PlaceIdentifier(const CommandContext&) {
  PlaceIdentifierCommandStart();
  return kDone;
}

Outcome PlaceNameRotate(const CommandContext&) {
  PlaceNameRotateCommandStart();
  return kDone;
}

Outcome PageConnectSearch(const CommandContext&) {
  PageConnectSearchStart();
  return kDone;
}

Outcome ConnectAssign(const CommandContext& c) {
  ConnectAssignStart(c.id);
  return kDone;
}

Outcome PanelChange(const CommandContext&) {
  PanelChangeCommand();
  return kDone;
}

Outcome NewDevice(const CommandContext&) {
  NewDeviceDataBox();
  return kDone;
}

Outcome PlacementOption(const CommandContext& c) {
  SymbolPlacementOption(c.id - 31741);
  return kDone;
}

Outcome ElementModify(const CommandContext&) {
  StartElementModifyPick();
  return kDone;
}

Outcome LinkFollow(const CommandContext&) {
  LinkFollowStart();
  return kDone;
}

Outcome ConnectName(const CommandContext&) {
  ConnectNameStart();
  return kDone;
}

Outcome PageConnectOpen(const CommandContext&) {
  PageConnectOpenStart();
  return kDone;
}

Outcome PageConnectPick(const CommandContext& c) {
  PageConnectActionStart(c.id);
  return kDone;
}

Outcome ContactMirror(const CommandContext&) {
  ContactMirrorCommand(ModuleMainWindow());
  return kDone;
}

Outcome LinkMenuChoice(const CommandContext& c) {
  JumpToLinkTarget(c.id);
  return kDone;
}

Outcome PartExchangePick(const CommandContext&) {
  StartPartExchangePick();
  return kDone;
}

Outcome SymbolChange(const CommandContext&) {
  SymbolChangeStart();
  return kDone;
}

Outcome SymbolExchangePick(const CommandContext&) {
  SymbolExchangeStart();
  return kDone;
}

Outcome Settings(const CommandContext&) {
  ModuleSettingsBox(ModuleMainWindow());
  return kDone;
}

Outcome DeviceCostCodes(const CommandContext& c) {
  DeviceCostCodesBox(c.id);
  return kDone;
}

Outcome CableCostCodes(const CommandContext& c) {
  CableCostCodesBox(c.id);
  return kDone;
}

Outcome TerminalCostCodes(const CommandContext& c) {
  TerminalCostCodesBox(c.id);
  return kDone;
}

Outcome TerminalPlace(const CommandContext&) {
  StartTerminalPlacing();
  return kDone;
}

Outcome TerminalModify(const CommandContext&) {
  TerminalModifyCommandStart();
  return kDone;
}

Outcome ShortLink(const CommandContext&) {
  ShortLinkCommandStart();
  return kDone;
}

Outcome RailLink(const CommandContext&) {
  RailLinkCommandStart();
  return kDone;
}

Outcome LinkRemove(const CommandContext&) {
  LinkRemoveCommandStart();
  return kDone;
}

Outcome FieldSelect(const CommandContext&) {
  FieldSelectDlg(ModuleMainWindow(), 0, 1, CurrentProjectSettings().currentField);
  return kDone;
}

Outcome AppendPages(const CommandContext&) {
  PageAppendCommand(ModuleMainWindow());
  return kDone;
}

Outcome PlanGraphics(const CommandContext&) {
  PlanGraphicSettingsCommand();
  return kDone;
}

Outcome PagePrint(const CommandContext& c) {
  CallPagePrint(c.id == 1010 ? 1 : 0);
  return kDone;
}

Outcome TerminalAreaCommand(const CommandContext&) {
  TerminalAreaCommandStart();
  return kDone;
}

Outcome TerminalRemove(const CommandContext&) {
  TerminalRemoveCommandStart();
  return kDone;
}

Outcome ConnectionPointSearch(const CommandContext&) {
  ConnectionPointSearchCommand();
  return kDone;
}

Outcome TerminalSearch(const CommandContext&) {
  TerminalSearchCommand();
  return kDone;
}

Outcome PageTerminalSearch(const CommandContext& c) {
  PageTerminalSearchCommand(c.id);
  return kDone;
}

Outcome StripTypeChange(const CommandContext&) {
  StripTypeChangeCommandStart();
  return kDone;
}

Outcome StripExchange(const CommandContext&) {
  StripExchangeCommandStart();
  return kDone;
}

Outcome StripRenumber(const CommandContext&) {
  StripRenumberCommandStart();
  return kDone;
}

Outcome MarkerCommand(const CommandContext& c) {
  MarkerCommandRun(static_cast<uint32_t>(c.id));
  return kDone;
}

Outcome MarkerRefresh(const CommandContext&) {
  DesignationWindowClear(31730);
  DestroyRunningCommand();
  MarkerRefreshCommand();
  return kDone;
}

Outcome LogicalCopy(const CommandContext&) {
  circuit::WriteLogicalClipboard();
  return kDone;
}

Outcome LogicalPaste(const CommandContext& c) {
  circuit::ReadLogicalClipboard(c.id == 8003 ? 0 : 1);
  return kDone;
}

Outcome BlockWholePage(const CommandContext&) {
  circuit::SelectWholePage();
  EnabledToolBarAll();
  return kDone;
}

Outcome BlockSelect(const CommandContext&) {
  circuit::BlockWork().command = 25002;
  circuit::StartBlockSelection(circuit::kBlockKindSelect);
  return kDone;
}

Outcome BlockRelease(const CommandContext&) {
  circuit::FreeBlockBuffers();
  WindowRedraw();
  EnabledToolBarAll();
  return kDone;
}

Outcome BlockSave(const CommandContext&) {
  circuit::SaveBlockCommand();
  return kDone;
}

Outcome BlockOpen(const CommandContext&) {
  circuit::OpenBlockCommand();
  return kDone;
}

Outcome BlockOption(const CommandContext& c) {
  circuit::BlockOptionCommand(c.id);
  return kDone;
}

Outcome BlockDelete(const CommandContext&) {
  circuit::DeleteBlockCommand();
  return kDone;
}

Outcome BlockMove(const CommandContext&) {
  circuit::MoveBlockCommand();
  return kDone;
}

Outcome CableListEdit(const CommandContext&) {
  circuit::CableListEditCommand();
  return kDone;
}

Outcome BlockStretch(const CommandContext&) {
  circuit::StretchBlockCommand();
  return kDone;
}

Outcome BlockPlaceAgain(const CommandContext&) {
  circuit::RePlaceSelectedBlock();
  return kDone;
}

Outcome BoxPlace(const CommandContext&) {
  BoxPlaceCommand();
  return kDone;
}

Outcome BoxResize(const CommandContext&) {
  BoxResizeCommand();
  return kDone;
}

Outcome BoxConnectionPoints(const CommandContext&) {
  BoxConnectionPointCommand();
  return kDone;
}

Outcome BoxTerminalMove(const CommandContext&) {
  BoxTerminalMoveCommand();
  return kDone;
}

Outcome SymbolTurn(const CommandContext&) {
  circuit::StartSymbolTurnCommand();
  return kDone;
}

// The point input's menu while box terminals are placed: back, skip, end, nothing.
Outcome BoxPlacementMenu(const CommandContext& c) {
  static constexpr int32_t kKinds[] = {0, 1, 2, -1};
  BoxTerminalPlacementMenu(kKinds[c.id - 31737]);
  return kDone;
}

Outcome CableSearch(const CommandContext&) {
  circuit::CableSearchCommand();
  return kDone;
}

Outcome PotentialSearch(const CommandContext&) {
  circuit::ShowPotentialSignSearchDlg();
  return kDone;
}

Outcome CableMarkSearch(const CommandContext& c) {
  circuit::CableMarkSearchCommand(c.id);
  return kDone;
}

// The features of the module and the shared services it starts; the features of the
// module's later parts join the table as they are built.
// An entry of the selection's floating menu: the graphic base hands it to the module's
// selection commands through the application hook.
Outcome SelectionMenuCommand(const CommandContext& c) {
  DesignationWindowClear(c.id);
  return kDone;
}

const CommandRow kCommands[] = {
    {101, 101, kNone, CloseGuarded},
    {21002, 21002, kNone, CloseGuarded},
    {21004, 21004, kNone, CloseGuarded},
    {102, 102, kNone, About},
    {32121, 32121, kNone, About},
    {103, 103, kNone, Help},
    {655, 657, kPointSafe, AllPageText},
    {658, 658, kNone, SearchedText},
    {1001, 1001, kPointSafe, NewPage},
    {1003, 1003, kStartTool, StorePage},
    {1007, 1007, kNone, DrawingSettings},
    {1101, 1101, kNone, Difference},
    {8008, 8008, kNone, Difference},
    {32701, 32704, kNone, Difference},
    {2048, 2049, kNone, RoutewiseRequest},
    {2051, 2051, kNone, ViewerRequest},
    {8801, 8801, kNone, PageJump},
    {8805, 8805, kPointSafe, PageSwitch},
    {10020, 10020, kStartFlag, SymbolPlace},
    {13019, 13019, kStartFlag, SymbolPlace},
    {13027, 13027, kStartFlag, NewDevice},
    {10030, 10030, kStartFlag, WireConnection},
    {13022, 13022, kStartFlag, WireConnection},
    {10117, 10117, kStartFlag, WireRemove},
    {10031, 10031, kStartFlag, BusWireDraw},
    {13023, 13023, kStartFlag, BusWireDraw},
    {10034, 10034, kStartTool, BusWireList},
    {10104, 10104, kStartFlag, BusWireName},
    {10108, 10108, kStartFlag, BusWireChange},
    {31720, 31723, kNone, BusWireMode},
    {10550, 10550, kStart, WireTypeList},
    {10551, 10551, kStartFlag, TypedWire},
    {10552, 10552, kStartFlag, WireConvert},
    {10553, 10553, kStartFlag, DrawnWireArea},
    {13038, 13038, kStart, DeviceSearchStart},
    {26001, 26001, kStart, DeviceSearchStart},
    {13037, 13037, kStart, PlaceSearch},
    {26015, 26015, kStart, PlaceSearch},
    {13039, 13039, kStart, BusWireSearch},
    {26016, 26016, kStart, BusWireSearch},
    {16003, 16003, kStart, ScrewPointSearch},
    {10105, 10105, kStartFlag, CableMarkPlace},
    {10119, 10119, kStartFlag, CableMarkDeletion},
    {10110, 10110, kStartFlag, CoreMarkPick},
    {13033, 13033, kStartFlag, CoreMarkAreaPick},
    {10113, 10113, kStartFlag, CoreMarkAreaPick},
    {22028, 22028, kStart, CableMoveOpen},
    {22029, 22029, kStartTool, PlanSignList},
    {22024, 22024, kStartTool, DevicePlanList},
    {22025, 22025, kStartTool, FitDeviceList},
    {14655, 14655, kStartFlag, PotentialSignPoint},
    {14656, 14656, kStartFlag, PotentialSignEdit},
    {14657, 14657, kStartFlag, PotentialSignRemove},
    {13035, 13035, kStartFlag, CellMark},
    {10102, 10102, kStartFlag, CellMark},
    {13036, 13036, kStartFlag, ElementDelete},
    {10103, 10103, kStartFlag, ElementDelete},
    {10115, 10115, kStartFlag, SymbolDelete},
    {10116, 10116, kStartFlag, BoxPinRemove},
    {10010, 10010, kStartFlag, PageMountingPlace},
    {13017, 13017, kStartFlag, PageMountingPlace},
    {10011, 10011, kStartFlag, NameWindow},
    {13018, 13018, kStartFlag, NameWindow},
    {10012, 10012, kStartFlag, PlaceIdentifier},
    {10013, 10013, kStartFlag, PlaceNameRotate},
    {10040, 10040, kStartFlag, TerminalPlace},
    {13024, 13024, kStartFlag, TerminalPlace},
    {10109, 10109, kStartFlag, TerminalModify},
    {13025, 13025, kStartFlag, ShortLink},
    {13026, 13026, kStartFlag, RailLink},
    {10120, 10120, kStartFlag, LinkRemove},
    {27101, 27101, kStart, PageConnectSearch},
    {22026, 22026, kStart, PanelChange},
    {27104, 27105, kStart, ConnectAssign},
    {13030, 13030, kStartFlag, ElementModify},
    {10101, 10101, kStartFlag, ElementModify},
    {16007, 16007, kStartFlag, LinkFollow},
    {16006, 16006, kStartFlag, ConnectName},
    {10111, 10111, kStartFlag, PageConnectOpen},
    {27102, 27103, kStartFlag, PageConnectPick},
    {2056, 2105, kNone, LinkMenuChoice},
    {10124, 10124, kStartFlag, ContactMirror},
    {13031, 13031, kStartFlag, PartExchangePick},
    {10112, 10112, kStartFlag, PartExchangePick},
    {10107, 10107, kStartFlag, SymbolChange},
    {16008, 16008, kStartFlag, SymbolExchangePick},
    {13003, 13003, kPointSafe, PageSelect},
    {13004, 13005, kPointSafe, PageStep},
    {13007, 13007, kStartTool, PlanDataList},
    {13008, 13008, kStartFlag, PageTitlePlace},
    {13009, 13009, kStart, PageTitleSelect},
    {13010, 13010, kStartFlag, ContentsTable},
    {13762, 13762, kStart, AppendPages},
    {10122, 10122, kStartTool, Settings},
    {10123, 10123, kStartTool, PlanGraphics},
    {15050, 15050, kStartTool, FieldSelect},
    {13763, 13763, kStart, DeviceCostCodes},
    {13764, 13764, kStart, CableCostCodes},
    {13765, 13765, kStart, TerminalCostCodes},
    {22027, 22027, kStart, CableListEdit},
    {1010, 1010, kStartTool, PagePrint},
    {13801, 13801, kStart, PagePrint},
    {31724, 31729, kNone, MarkerCommand},
    {31730, 31730, kNone, MarkerRefresh},
    {31731, 31736, kNone, MarkerCommand},
    {31741, 31748, kNone, PlacementOption},
    {8001, 8001, kStart, LogicalCopy},
    {8003, 8004, kStart, LogicalPaste},
    {25001, 25001, kStart, BlockWholePage},
    {29228, 29228, kStart, BlockWholePage},
    {25002, 25002, kStartFlag, BlockSelect},
    {29229, 29229, kStartFlag, BlockSelect},
    {25005, 25005, kStart, BlockRelease},
    {29230, 29230, kStart, BlockRelease},
    {25007, 25007, kStartFlag, BlockPlaceAgain},
    {29233, 29233, kStartFlag, BlockPlaceAgain},
    {25003, 25003, kStartFlag, BlockOpen},
    {29232, 29232, kStartFlag, BlockOpen},
    {25004, 25004, kStartFlag, BlockSave},
    {29231, 29231, kStartFlag, BlockSave},
    {8217, 8218, kNone, BlockOption},
    {31718, 31719, kNone, BlockOption},
    {25009, 25009, kStartFlag, BlockDelete},
    {29235, 29235, kStartFlag, BlockDelete},
    {25008, 25008, kStartFlag, BlockMove},
    {29236, 29236, kStartFlag, BlockMove},
    {25006, 25006, kStartFlag, BlockStretch},
    {29234, 29234, kStartFlag, BlockStretch},
    {16001, 16001, kStart, StripTypeChange},
    {16004, 16004, kStart, StripExchange},
    {16005, 16005, kStart, StripRenumber},
    {10114, 10114, kStartFlag, TerminalAreaCommand},
    {13034, 13034, kStartFlag, TerminalAreaCommand},
    {10118, 10118, kStartFlag, TerminalRemove},
    {16002, 16002, kStart, ConnectionPointSearch},
    {13041, 13041, kStart, TerminalSearch},
    {26010, 26010, kStart, TerminalSearch},
    {22101, 22102, kStart, PageTerminalSearch},
    {22103, 22105, kStart, PageTerminalSearch},
    {13020, 13020, kStartFlag, BoxPlace},
    {13032, 13032, kStartFlag, BoxResize},
    {13021, 13021, kStartFlag, BoxConnectionPoints},
    {13043, 13043, kStartFlag, BoxTerminalMove},
    {31737, 31740, kNone, BoxPlacementMenu},
    {22106, 22106, kStart, PageTerminalSearch},
    {26014, 26014, kStart, PageTerminalSearch},
    {26002, 26002, kStart, CableSearch},
    {13040, 13040, kStart, CableSearch},
    {26003, 26009, kStart, CableMarkSearch},
    {14658, 14658, kStart, PotentialSearch},
    {13042, 13042, kStartFlag, SymbolTurn},
    {31701, 31716, kNone, SelectionMenuCommand},
};

const CommandRow* FindCommand(int32_t id) {
  for (const CommandRow& row : kCommands)
    if (id >= row.first && id <= row.last) return &row;
  return nullptr;
}

void CommandStart(int32_t id) {
  DesignationWindowClear(id);
  LastCommand(id);
  DestroyRunningCommand();
}

Outcome RunRow(const CommandRow& row, const CommandContext& c) {
  switch (row.preamble) {
    case kNone: return row.action(c);
    case kStart: CommandStart(c.id); return row.action(c);
    case kStartTool: {
      CommandStart(c.id);
      PressedToolBar(c.id);
      const Outcome outcome = row.action(c);
      EnabledToolBarAll();
      return outcome;
    }
    case kStartFlag:
      CommandStart(c.id);
      if (ApplDllVezMu* host = Host()) host->CommandMenuBits |= kFeatureStartBit;
      return row.action(c);
    case kPointSafe: {
      DesignationWindowClear(c.id);
      if (!IsPointInputFlag()) LastCommand(c.id);
      PointInputEndStart(1);
      const Outcome outcome = row.action(c);
      PointInputEndStart(0);
      return outcome;
    }
  }
  return kDone;
}

LRESULT Command(const CommandContext& c) {
  if (HideProjectTreePages(c.id)) return 1;
  if (c.wParam >= 32100 && c.wParam <= 32120) {
    if (MessageBoxOpen()) {
      MessageBeep(0);
      return 0;
    }
    const ApplDllVezMu* host = Host();
    if (host && c.id == host->ApplFunctionId) return 0;
    CloseModule(c);
    return 0;
  }
  if (const CommandRow* row = FindCommand(c.id)) {
    switch (RunRow(*row, c)) {
      case kDone: return 0;
      case kDoneOne: return 1;
      case kPassOn: break;
    }
  }
  return CallPreviousWndProc(c.window, c.message, c.wParam, c.lParam);
}

}  // namespace

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (wParam != VK_F1) break;
      CircuitHelpShow();
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != SC_CLOSE) break;
      if (MessageBoxOpen()) {
        MessageBeep(0);
        return 0;
      }
      EndCircuitModule();
      ModuleClose();
      return 0;
    case WM_INITMENUPOPUP: {
      const ApplDllVezMu* host = Host();
      HMENU bar = host ? GetMenu(host->MainWindowHandle) : nullptr;
      if (CheckMenuItems(bar, ModuleMenu(), reinterpret_cast<HMENU>(wParam), LOWORD(lParam)))
        EnableModuleMenuItems(LOWORD(lParam));
      return 0;
    }
    case WM_COMMAND:
      return Command({window, message, wParam, lParam, static_cast<int32_t>(LOWORD(wParam))});
    default: break;
  }
  return CallPreviousWndProc(window, message, wParam, lParam);
}
