// The cabinet symbol and cabinet view placement.
#include "layout/layout_cabinet_placing.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/duvezido_command_ids.h"
#include "moduleframe/page_module_command_ids.h"
#include "appl_dll_vez_mu.h"
#include "command_sequencer.h"
#include "base/duvezido_module_state.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/segment_readers.h"
#include "layout/layout_device_placing.h"
#include "cableentry/layout_group.h"
#include "layout/layout_list_window.h"
#include "layout/layout_removal.h"
#include "base/layout_table.h"
#include "message_box.h"
#include "paste_buffer.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/place_symbol_record.h"
#include "stores/project_state.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symbol_place.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kCabinetPrompt = 504, kPlacedQuestion = 505, kNoDepthQuestion = 506, kDepthQuestion = 507,
                  kDepthText = 491, kNotUsable = 509, kDonePrompt = 114;
constexpr int32_t kYesNo = 4, kQuestionIcon = 32, kStopIcon = 16;
constexpr int32_t kCabinetUnit = 7, kCabinetKindCode = 5, kCabinetQualifiedKind = 4;
constexpr int32_t kCabinetTool = IDM_CATALOGUE_CABINET_SYMBOL_PLACE, kCatalogueTool = 128001;
constexpr int32_t kSideViewSegmentBase = 9;
constexpr char kDataFolder[] = "TarvoWin32\\Data\\";

// The cabinet placement running: whether option A hid the window, the view placed, the
// keep-cabinet flag (an existing cabinet's view: no other symbol offered, its data kept).
struct CabinetRun {
  bool hidden = false;
  int view = kFrontView;
  bool keep = false;
};
CabinetRun& C() {
  static CabinetRun c;
  return c;
}

HWND Window() { return LayoutModule().layoutListWindow; }

std::string Fixed(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void TextPut(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// The cabinet database of the symbol: the manufacturer's (kind 4, units 17..127) when the
// reference names one, else the data folder's "Szekreny" opened for the read. -1 when it
// cannot be opened; `opened` tells that the unit is to be closed.
int32_t CabinetDatabaseOpen(const ManufacturerReference& maker, bool* opened) {
  *opened = false;
  if (maker.Name[0] != 0) {
    const int32_t unit = OpenQualifiedDataBase_Manufacturer(ModuleMainWindow(), kCabinetQualifiedKind, maker.Name, 1);
    return unit >= 17 && unit <= 127 ? unit : -1;
  }
  const std::string folder = std::string(ModuleInstallRoot()) + kDataFolder;
  if (MsfDataBaseOpen(kCabinetUnit, folder.c_str(), kCabinetKindCode, "Szekreny",
                      "FieldSymbolData for TarvoCAD VOLMARK V9.3", 0) < 0)
    return -1;
  *opened = true;
  return kCabinetUnit;
}

void CabinetDatabaseClose(int32_t unit, bool opened) {
  if (opened) DataBaseUnitCloseQuiet(unit);
}

// What the cabinet symbol's database gives: its drawing record, its views data and its
// 15-character text.
struct CabinetSymbolRead {
  PlaceSymbolRecord record{};
  std::vector<uint8_t> data = std::vector<uint8_t>(terminalcatalogue::kSymbolDataSize, 0);
  char text[16] = {};
};
void CabinetSymbolDataRead(int32_t unit, int32_t number, CabinetSymbolRead& r) {
  if (PlaceSymbolRecordRead(unit, 1, number, 2, &r.record) < 0) r.record = PlaceSymbolRecord{};
  terminalcatalogue::SymbolDataV10Read(unit, 1, number, r.data.data());
  int length = 0;
  if (SegmentText15Read4(unit, 1, number, r.text, &length) < 0) r.text[0] = 0;
  r.text[15] = 0;
}

// A view's drawing segment: 1 the front view, n + 9 side view n - 1.
int ViewSegment(int view) { return view >= 2 ? view + kSideViewSegmentBase : 1; }

// A view's drawing as the database keeps it (whether the view can be drawn); empty when
// none was read.
std::vector<uint8_t> ViewDrawingRead(int32_t unit, int32_t number, int view) {
  std::vector<uint8_t> drawing(kSymbolDrawingMost);
  int read = 0;
  const int segment = ViewSegment(view);
  if (DataBaseSegmensRead(unit, 1, number, segment, drawing.data(), kSymbolDrawingMost, &read) != 0 || read <= 0)
    return {};
  drawing.resize(static_cast<size_t>(read));
  return drawing;
}

// A view's drawing into the paste buffer; false when none was read.
bool ViewDrawingLoad(int32_t unit, int32_t number, int view) {
  return SymbolDrawingToPaste(unit, 1, number, ViewSegment(view));
}

// A side view's name text goes where its block of the views data places it.
void SideViewLabelTake(const CabinetSymbolRead& r, int view, PlaceSymbolRecord& record) {
  if (view < 2) return;
  float label[3];
  terminalcatalogue::SymbolDataSideViewLabel(r.data.data(), view - 2, label);
  record.labelX = label[0];
  record.labelY = label[1];
  record.labelAngle = label[2];
}

// The cabinet group from the placement state, with the symbol the placement holds now.
void CabinetGroupBuild(uint8_t) {
  const SymbolPlaceState& s = SymbolPlace();
  cableentry::LayoutPlacementState& g = cableentry::LayoutPlacement();
  g.symbolNumber = s.number;
  g.manufacturer = s.manufacturer;
  std::snprintf(g.symbolName, sizeof g.symbolName, "%.36s", s.name);
  cableentry::MakeDrawingGroupElement(0, LayoutList().cabinetGraphicType);
}

// The build the symbol position dialog asks for, as for a device: another cabinet picked
// gives its drawing and record; a pick that chose nothing brings the view placed so far
// back; a group already made stays.
void CabinetGroupRebuild(uint8_t mirror) {
  SymbolPlaceState& s = SymbolPlace();
  cableentry::LayoutPlacementState& g = cableentry::LayoutPlacement();
  if (s.number <= 0) {
    s.placeRecordRead = 0;
    if (g.symbolNumber <= 0) return;
    s.number = g.symbolNumber;
    s.manufacturer = g.manufacturer;
    std::snprintf(s.name, sizeof s.name, "%.36s", g.symbolName);
    bool opened = false;
    const int32_t unit = CabinetDatabaseOpen(g.manufacturer, &opened);
    if (unit < 0) return;
    CabinetSymbolRead read;
    CabinetSymbolDataRead(unit, g.symbolNumber, read);
    const bool loaded = ViewDrawingLoad(unit, g.symbolNumber, g.viewNumber);
    CabinetDatabaseClose(unit, opened);
    if (!loaded) return;
    g.record = read.record;
    SideViewLabelTake(read, g.viewNumber, g.record);
    CabinetGroupBuild(mirror);
    return;
  }
  if (cableentry::LayoutGroupInPasteBuffer(LayoutList().cabinetGraphicType)) return;
  LayoutPickedRecordTake();
  CabinetGroupBuild(mirror);
}

// The placement state of a cabinet view: kind 7, element 0, name without frame.
void CabinetStateSet(int view) {
  LayoutListState& list = LayoutList();
  SymbolPlaceState& s = SymbolPlace();
  s.kind = kSymbolCabinet;
  s.groupGraphicType = list.cabinetGraphicType;
  s.nameTextOn = 0;
  s.readPlaceRecord = 1;
  s.placeRecordRead = 0;
  s.addOutline = 0;
  s.optionByte = list.optionB ? 0 : 1;
  s.positionStep = CabinetPlaceStep;
  s.groupBuild = CabinetGroupRebuild;
  LayoutPlacementBegin();
  cableentry::LayoutPlacementState& g = cableentry::LayoutPlacement();
  g.groupKind = cableentry::kLayoutGroupCabinet;
  g.elementNumber = 0;
  g.viewNumber = view;
  g.groupFlag = list.optionB ? 0 : 1;
  g.nameFlag = 1;
  g.frameFlag = 0;
  AppendPlacePrefix(g.designation);
  const PlaceAparatEntry& cabinet = CabinetEntry();
  std::strncat(g.designation, Fixed(cabinet.designation, sizeof cabinet.designation).c_str(),
               sizeof g.designation - std::strlen(g.designation) - 1);
}

void WindowHide() { C().hidden = LayoutWindowHide(); }

void WindowBack() { LayoutWindowBack(C().hidden); }

// A newly chosen cabinet: its databases forgotten, its symbol and type named by the
// symbol.
void CabinetNamesTake(const char* name) {
  PlaceAparatEntry& cabinet = CabinetEntry();
  std::memset(cabinet.manufacturer, 0, sizeof cabinet.manufacturer);
  std::memset(cabinet.texts234, 0, sizeof cabinet.texts234);
  TextPut(cabinet.text267, sizeof cabinet.text267, name);
  TextPut(cabinet.typeText, sizeof cabinet.typeText, name);
}

void Ended() {
  WindowBack();
  ShowDeviceState(Window(), LayoutList().selectedRow, 1);
}

int Ask(int32_t id, const char* text, int32_t icon, int32_t buttons) {
  return VolmarkBoxQuestion(Window() ? Window() : ModuleMainWindow(), ModuleResourceInstance(), id, text, icon,
                            buttons);
}

// The depth check of a cabinet of depth `depth`: false when the user declined.
bool DepthCheck(double depth, const char* symbolName) {
  if (depth <= 0) return Ask(kNoDepthQuestion, symbolName, kQuestionIcon, kYesNo) == IDYES;
  char format[256] = "";
  LoadStringA(ModuleResourceInstance(), kDepthText, format, sizeof format);
  bool asked = false;
  for (int row = 0; row < LayoutDeviceCount(); ++row) {
    const PlaceAparatEntry& e = LayoutDeviceEntry(row);
    if (!e.value191 || e.value192 < depth) continue;
    char designation[64] = "";
    AppendDevicePrefix(designation);
    std::strncat(designation, Fixed(e.designation, sizeof e.designation).c_str(),
                 sizeof designation - std::strlen(designation) - 1);
    char text[512];
    std::snprintf(text, sizeof text, format, designation, Fixed(e.typeText, sizeof e.typeText).c_str(), e.value192,
                  symbolName, depth);
    if (Ask(kDepthQuestion, text, kQuestionIcon, kYesNo) != IDYES) return false;
    asked = true;
  }
  if (asked) LayoutDeviceRowsRefill(LayoutList().selectedRow);
  return true;
}

// The cabinet's data from its symbol: sizes and rating, nominal text, side views and the
// mounting plate block.
void CabinetDataTake(const CabinetSymbolRead& r) {
  PlaceAparatEntry& cabinet = CabinetEntry();
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&cabinet);
  cabinet.value191 = 1;
  cabinet.value192 = r.record.sizeZ;
  const double width = r.record.sizeX, height = r.record.sizeY;
  std::memcpy(bytes + layout_entry::kSize1, &width, sizeof width);
  std::memcpy(bytes + layout_entry::kSize2, &height, sizeof height);
  std::memcpy(bytes + layout_entry::kRating, &r.record.ipRating, sizeof r.record.ipRating);
  TextPut(cabinet.nominalText, sizeof cabinet.nominalText, r.text);
  PlaceAparatHead& head = LayoutTableHead();
  head.sideViewCount = static_cast<uint8_t>(terminalcatalogue::SymbolDataSideViewCount(r.data.data()));
  for (int j = 1; j <= head.sideViewCount; ++j)
    TextPut(head.views[j].name, sizeof head.views[j].name,
            Fixed(terminalcatalogue::SymbolDataSideViewName(r.data.data(), j - 1), sizeof head.views[j].name));
  std::memcpy(head.plateBlock, terminalcatalogue::SymbolDataPlateBlock(r.data.data()), sizeof head.plateBlock);
}

void CommandStart(int onPage) {
  LayoutOptionsStore();
  LayoutPlaceCommandSetUp(kCabinetPrompt, CabinetPlaceStep);
  LayoutRubberStart(onPage, Window());
  CommandProcessing();
}

// A picked cabinet symbol: the picker's buttons pressed while it runs; false when nothing
// usable was picked (the placement then ends).
bool CabinetPick(int32_t* view) {
  PressedToolBar(-kCabinetTool);
  PressedToolBar(kCatalogueTool);
  const int32_t picked =
      PlaceSymbolSelectViaCatpicker(ModuleMainWindow(), 1, 0, reinterpret_cast<intptr_t>(view), 0, 1);
  EnabledToolBarAll();
  if (!picked) {
    PressedToolBar(LayoutModule().openWindowCommand);
    Ended();
    return false;
  }
  if (SymbolPlace().number <= 0) {
    MessageBeep(0);
    Ended();
    return false;
  }
  return true;
}

}  // namespace

namespace {

// The cabinet entry and the table head as they were before a new cabinet was taken.
class CabinetKept {
 public:
  CabinetKept() : cabinet_(CabinetEntry()), head_(LayoutTableHead()) {}
  void Back() const {
    CabinetEntry() = cabinet_;
    LayoutTableHead() = head_;
    LayoutViewRowsRefill();
    if (Window()) ShowCabinetData(Window());
    Ended();
  }

 private:
  PlaceAparatEntry cabinet_;
  PlaceAparatHead head_;
};

}  // namespace

void PlaceCabinetSymbol() {
  PlaceAparatEntry& cabinet = CabinetEntry();
  if (IsAnyCabinetViewPlaced() && cabinet.symbolNumber > 0) {
    char text[1024];
    CabinetPlacementText(text, sizeof text, LayoutModule().pageText);
    if (Ask(kPlacedQuestion, text, kQuestionIcon, kYesNo) != IDYES) return;
  }
  WindowHide();
  CabinetStateSet(kFrontView);
  C().keep = false;
  ShowDeviceState(Window(), 0, 0);
  int32_t view = kFrontView;
  if (!CabinetPick(&view)) return;
  SymbolPlaceState& s = SymbolPlace();
  C().view = view < 2 ? kFrontView : view;
  cableentry::LayoutPlacement().viewNumber = C().view;
  // The new symbol's names and data are taken before the depth check; a cabinet that is
  // not placed in the end gives the old one's back.
  const CabinetKept kept;
  CabinetNamesTake(s.name);
  bool opened = false;
  const int32_t unit = CabinetDatabaseOpen(s.manufacturer, &opened);
  if (unit < 0) return kept.Back();
  CabinetSymbolRead read;
  CabinetSymbolDataRead(unit, s.number, read);
  bool drawn = true;
  cableentry::LayoutPlacement().record = read.record;
  if (C().view >= 2) {
    SideViewLabelTake(read, C().view, cableentry::LayoutPlacement().record);
    drawn = ViewDrawingLoad(unit, s.number, C().view);
    if (drawn) CabinetGroupBuild(0);
  } else {
    // The picker built the front view's group before its record was read.
    drawn = ViewDrawingLoad(unit, s.number, kFrontView);
    if (drawn) CabinetGroupBuild(0);
  }
  CabinetDatabaseClose(unit, opened);
  if (!drawn) {
    MessageBeep(0);
    return kept.Back();
  }
  CabinetDataTake(read);
  if (!DepthCheck(read.record.sizeZ, s.name)) return kept.Back();
  int onPage = 0;
  if (CabinetViewPlaced(kFrontView)) {
    onPage = RemovePlacedCabinetViews();
    s.angle = LastLayoutRemoval().angle;
    const int32_t rotation = RotationCodeOf(s.angle);
    if (rotation >= 0) s.rotationCode = rotation;
  }
  ClearCabinet();
  C().keep = false;
  CommandStart(onPage);
}

int32_t CabinetPlaceStep() {
  SymbolPlaceState& s = SymbolPlace();
  const int choice = LayoutPlaceStepBegin(kCabinetPrompt, CabinetPlaceStep, C().keep);
  if (choice == kLayoutStepRestarted) return 0;
  if (choice == kLayoutStepPlace) {
    SymbolPlaceDrawScreenAndVirtual(s.angle - UserSystemAngle(), s.point);
    PlaceAparatEntry& cabinet = CabinetEntry();
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&cabinet);
    PlaceAparatHead& head = LayoutTableHead();
    cabinet.typeElement = cabinet.symbolNumber = static_cast<int16_t>(s.number);
    if (!C().keep) {
      head.sideViewCount = 0;
      std::memset(head.views, 0, sizeof head.views);
      std::memset(head.plateBlock, 0, sizeof head.plateBlock);
    }
    const uint8_t option = LayoutList().optionB ? 1 : 0;
    if (C().view < 2) {
      cabinet.page = static_cast<int16_t>(CurrentFieldState().pageNumber);
      cabinet.x = s.point[0];
      cabinet.y = s.point[1];
      cabinet.value179 = s.angle;
      bytes[layout_entry::kPlacedOption] = option;
    } else {
      CabinetSideView& side = head.views[C().view - 1];
      side.page = CurrentFieldState().pageNumber;
      side.x = s.point[0];
      side.y = s.point[1];
      side.angle = s.angle;
      side.placedOption = option;
    }
    if (!C().keep) {
      cabinet.value192 = 0;
      std::memset(bytes + layout_entry::kSize1, 0, 16);
      std::memset(bytes + layout_entry::kRating, 0, 4);
      CabinetNamesTake(s.name);
      bool opened = false;
      const int32_t unit = CabinetDatabaseOpen(s.manufacturer, &opened);
      if (unit >= 0) {
        if (s.manufacturer.Name[0] != 0) {
          std::memcpy(cabinet.manufacturer, &s.manufacturer, sizeof cabinet.manufacturer);
          std::memcpy(cabinet.texts234, &s.manufacturer, sizeof cabinet.texts234);
        }
        CabinetSymbolRead read;
        CabinetSymbolDataRead(unit, s.number, read);
        CabinetDatabaseClose(unit, opened);
        CabinetDataTake(read);
      }
    }
    LayoutViewRowsRefill();
    if (Window()) InvalidateRect(GetDlgItem(Window(), 1651), nullptr, TRUE);
    LayoutList().tableChanged = true;
  }
  WindowBack();
  if (Window()) ShowCabinetData(Window());
  MessageLine(kDonePrompt, nullptr);
  ShowDeviceState(Window(), LayoutList().selectedRow, 1);
  return 0;
}

int GetSelectedCabinetView() {
  const int row = LayoutList().selectedView;
  if (CabinetEntry().typeElement < 1 || row < 0 || row > LayoutTableHead().sideViewCount) {
    MessageBeep(0);
    return 0;
  }
  return row + 1;
}

namespace {

// The checks that open both view commands: a cabinet that can be used and a chosen view,
// asked about with `question` when it is placed. 0 when the command ends here.
int ViewCommandBegin(int32_t question) {
  if (CabinetEntry().typeElement < 0) {
    Ask(kNotUsable, "", kStopIcon, 0);
    return 0;
  }
  const int view = GetSelectedCabinetView();
  if (view == 0) return 0;
  if (CabinetViewPlaced(view)) {
    char text[512];
    ViewPlacementText(view, text, sizeof text, LayoutModule().pageText);
    if (Ask(question, text, kQuestionIcon, kYesNo) != IDYES) return 0;
  }
  return view;
}

int ViewRemove(int view) {
  return view == kFrontView ? RemovePlacedLayoutItem(0, LayoutList().cabinetGraphicType, 0)
                            : RemoveCabinetSideView(view);
}

}  // namespace

void DeleteCabinetView(HWND window) {
  constexpr int32_t kDeleteQuestion = 511;
  const int view = ViewCommandBegin(kDeleteQuestion);
  if (view == 0) return;
  ViewRemove(view);
  ShowDeviceState(window, LayoutList().selectedRow, 1);
  LayoutViewRowsRefill();
}

void PlaceCabinetView() {
  const int view = ViewCommandBegin(kPlacedQuestion);
  if (view == 0) return;
  WindowHide();
  CabinetStateSet(view);
  C().view = view;
  C().keep = true;
  PlaceAparatEntry& cabinet = CabinetEntry();
  SymbolPlaceState& s = SymbolPlace();
  s.number = cabinet.symbolNumber;
  std::snprintf(s.name, sizeof s.name, "%s", Fixed(cabinet.text267, sizeof cabinet.text267).c_str());
  std::memcpy(&s.manufacturer, cabinet.manufacturer, sizeof s.manufacturer);
  ShowDeviceState(Window(), 0, 0);
  PressedToolBar(-kCabinetTool);
  PressedToolBar(kCatalogueTool);
  bool opened = false;
  const int32_t unit = CabinetDatabaseOpen(s.manufacturer, &opened);
  if (unit < 0) {
    Ended();
    PressedToolBar(LayoutModule().openWindowCommand);
    return;
  }
  CabinetSymbolRead read;
  CabinetSymbolDataRead(unit, s.number, read);
  cableentry::LayoutPlacement().record = read.record;
  SideViewLabelTake(read, view, cableentry::LayoutPlacement().record);
  const bool drawn = ViewDrawingLoad(unit, s.number, view);
  CabinetDatabaseClose(unit, opened);
  if (!drawn) {
    MessageBeep(0);
    Ended();
    PressedToolBar(LayoutModule().openWindowCommand);
    return;
  }
  CabinetGroupBuild(0);
  const bool wasPlaced = CabinetViewPlaced(view);
  const int onPage = ViewRemove(view);
  if (wasPlaced) {
    s.angle = LastLayoutRemoval().angle;
    const int32_t rotation = RotationCodeOf(s.angle);
    if (rotation >= 0) s.rotationCode = rotation;
  }
  CommandStart(onPage);
}

bool CabinetDataRefresh() {
  PlaceAparatEntry& cabinet = CabinetEntry();
  if (cabinet.symbolNumber <= 0) return false;
  const int32_t unit = UnitNumber_From_ManufacturerName(Window(), cabinet.manufacturer, kCabinetUnit,
                                                        kCabinetQualifiedKind);
  int elements = 0;
  int lengths[64];
  if ((unit != kCabinetUnit && (unit < 17 || unit > 127)) ||
      DataBaseGetSegmens(unit, 1, cabinet.symbolNumber, &elements, lengths, 64) != 0 || elements < 1) {
    cabinet.symbolNumber = 0;
    return false;
  }
  char name[40] = "";
  DataBaseNameRead(unit, 1, cabinet.symbolNumber, name, 36);
  TextPut(cabinet.text267, sizeof cabinet.text267, name);
  CabinetSymbolRead read;
  CabinetSymbolDataRead(unit, cabinet.symbolNumber, read);
  CabinetDataTake(read);
  return true;
}

namespace {

// The unit of the cabinet's symbol while the data folder's cabinet symbols are open; -1
// when it is not usable.
int32_t CabinetRedrawUnit() {
  const int32_t unit = UnitNumber_From_ManufacturerName(Window(), CabinetEntry().manufacturer, kCabinetUnit,
                                                        kCabinetQualifiedKind);
  return unit == kCabinetUnit || (unit >= 17 && unit <= 127) ? unit : -1;
}

}  // namespace

bool CabinetViewReadable(int view) {
  const PlaceAparatEntry& cabinet = CabinetEntry();
  const int32_t unit = CabinetRedrawUnit();
  return cabinet.symbolNumber > 0 && unit >= 0 && !ViewDrawingRead(unit, cabinet.symbolNumber, view).empty();
}

bool CabinetViewRedraw(int view, double x, double y, double angle, bool groupFlag) {
  const PlaceAparatEntry& cabinet = CabinetEntry();
  const int32_t unit = CabinetRedrawUnit();
  if (unit < 0) return false;
  CabinetSymbolRead read;
  CabinetSymbolDataRead(unit, cabinet.symbolNumber, read);
  if (!ViewDrawingLoad(unit, cabinet.symbolNumber, view)) return false;
  CabinetStateSet(view);
  SymbolPlaceState& s = SymbolPlace();
  s.number = cabinet.symbolNumber;
  std::snprintf(s.name, sizeof s.name, "%s", Fixed(cabinet.text267, sizeof cabinet.text267).c_str());
  std::memcpy(&s.manufacturer, cabinet.manufacturer, sizeof s.manufacturer);
  cableentry::LayoutPlacementState& g = cableentry::LayoutPlacement();
  g.groupFlag = groupFlag ? 1 : 0;
  g.record = read.record;
  SideViewLabelTake(read, view, g.record);
  CabinetGroupBuild(0);
  const double point[2] = {x, y};
  SymbolPlaceDraw(kSymbolCabinet, s.number, angle, point);
  return true;
}
