// The refresh of the placed layout symbols.
#include "layout/layout_refresh.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base_utils.h"
#include "db_elem_group.h"
#include "base/duvezido_module_state.h"
#include "frame/frame_utils.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "layout/layout_cabinet_placing.h"
#include "layout/layout_device_placing.h"
#include "cableentry/layout_group.h"
#include "layout/layout_list_window.h"
#include "layout/layout_removal.h"
#include "base/layout_table.h"
#include "plans/plan_pages.h"
#include "qualified_db.h"
#include "record_api.h"
#include "record_render.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/page_lists.h"
#include "stores/place_symbol_record.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDeviceCatalogueUnit = 2, kLayoutSymbolUnit = 6, kCabinetUnit = 7;
constexpr int32_t kDeviceCatalogueKind = 5, kLayoutSymbolKind = 3;
constexpr int16_t kTypePicture = 5000, kNominalPicture = 10000, kOwnFirst = 5001, kOwnLast = 7048;
constexpr char kDataFolder[] = "TarvoWin32\\Data\\";
constexpr int32_t kNotRedrawn = 517, kStopIcon = 16;

std::string Fixed(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }
std::string DataFolder() { return std::string(ModuleInstallRoot()) + kDataFolder; }

// A designation with its prefix, as the placed group is named.
std::string Designated(void (*prefix)(char*), const char* designation, size_t size) {
  char text[80] = "";
  prefix(text);
  return text + Fixed(designation, size);
}
std::string DeviceDesignated(const PlaceAparatEntry& e) {
  return Designated(AppendDevicePrefix, e.designation, sizeof e.designation);
}
void LeftAdd(std::string& left, const std::string& name) { left += (left.empty() ? "" : ", ") + name; }

void TextPut(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

void SizesTake(PlaceAparatEntry& e, const PlaceSymbolRecord& r) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&e);
  e.value191 = 1;
  e.value192 = r.sizeZ;
  const double width = r.sizeX, height = r.sizeY;
  std::memcpy(bytes + layout_entry::kSize1, &width, sizeof width);
  std::memcpy(bytes + layout_entry::kSize2, &height, sizeof height);
  std::memcpy(bytes + layout_entry::kRating, &r.ipRating, sizeof r.ipRating);
}

// A device's symbol number and its data read again from its catalogue (unit 2 open).
void DeviceSymbolRefresh(PlaceAparatEntry& e, HWND window) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&e);
  const bool named = e.manufacturer[0] != 0;
  const int32_t unit = UnitNumber_From_ManufacturerName(window, e.manufacturer, kDeviceCatalogueUnit,
                                                        kDeviceCatalogueKind);
  const bool usable = named ? unit >= 17 && unit <= 127 : unit >= kDeviceCatalogueUnit;
  int16_t symbol = 0;
  if (usable) ElementSymbolNumberRead(unit, e.typeElement, e.secondElement, &symbol);
  EntrySizesClear(e);
  bytes[layout_entry::kOwnCatalogue] = 0;
  std::memset(e.text267, 0, sizeof e.text267);
  if (symbol >= 1) {
    e.symbolNumber = symbol;
    bytes[layout_entry::kOwnCatalogue] = 1;
    PlaceSymbolRecord record{};
    if (symbol == kTypePicture || symbol == kNominalPicture) {
      const bool type = symbol == kTypePicture;
      if (PlaceSymbolRecordRead(unit, type ? 3 : 4, type ? e.typeElement : e.secondElement, type ? 9 : 7, &record) >= 0)
        SizesTake(e, record);
    } else {
      const int32_t layout = UnitNumber_From_ManufacturerName(window, e.manufacturer, kLayoutSymbolUnit,
                                                              kLayoutSymbolKind);
      const bool layoutUsable = named ? layout >= 17 && layout <= 127 : layout >= kLayoutSymbolUnit;
      const int element = symbol >= kOwnFirst && symbol <= kOwnLast ? symbol - kTypePicture : symbol;
      if (layoutUsable && PlaceSymbolRecordRead(layout, 1, element, 2, &record) >= 0) {
        char name[40] = "";
        DataBaseNameRead(layout, 1, element, name, 36);
        TextPut(e.text267, sizeof e.text267, name);
        SizesTake(e, record);
      }
    }
  } else if (e.page <= 0) {
    e.symbolNumber = 0;
    std::memset(e.texts234, 0, sizeof e.texts234);
    e.page = 0;
    e.x = e.y = e.value179 = 0;
  }
  if (LayoutList().kind == 2 && usable && unit > 1) {
    char type[40] = "", nominal[70] = "";
    if (DataBaseNameRead(unit, 3, e.typeElement, type, 37) >= 0) TextPut(e.typeText, sizeof e.typeText, type);
    if (e.secondElement > 0 && DataBaseNameRead(unit, 4, e.secondElement, nominal, 63) >= 0)
      TextPut(e.nominalText, sizeof e.nominalText, nominal);
  }
}

// What the page walk found of a placed item's group.
struct GroupFound {
  bool seen = false;
  int32_t groupFlag = 0;
};

// Which placed items can be drawn again: per device entry, and per view (0 the front
// view, j side view j). Only their groups are deleted from the pages.
struct Redrawable {
  std::vector<bool> devices, views;
  int keptViewSlot = 0;  // the plate cut-outs' view the refresh adds again after the last
};

// Collects the placed groups of the current page into the table and deletes those that
// are drawn again.
void PageCollect(int page, const Redrawable& redrawable, std::vector<GroupFound>& devices,
                 std::vector<GroupFound>& views) {
  const LayoutListState& list = LayoutList();
  PlaceAparatTable& table = PlaceAparats();
  PlaceAparatHead& head = LayoutTableHead();
  std::vector<int32_t> found;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t != REC_GROUP_START) continue;
    const int32_t type = GetGrafikType();
    if (type != list.deviceGraphicType && type != list.cabinetGraphicType) continue;
    const int32_t at = get_record_adress(1002);
    // A group that no entry of the table describes (or whose data cannot be read) goes
    // from the page, as every group drawn again does; only a described item that cannot
    // be drawn again keeps its group.
    bool described = false, redrawn = false;
    cableentry::LayoutGroupData data{};
    if (DbElemReadAt(at) == 1 && cableentry::LayoutGroupDataRead(&data)) {
      double reference[3] = {};
      DbElemFrameGet(nullptr, reference);
      double angle = reference[2] + UserSystemAngle();
      while (angle >= 360) angle -= 360;
      const uint8_t option = data.groupFlag > 0 ? 0 : 1;
      if (type == list.deviceGraphicType) {
        for (int i = 1; i < table.count; ++i) {
          PlaceAparatEntry& e = table.entries[i];
          if (e.deviceNumber != data.item) continue;
          e.page = static_cast<int16_t>(page);
          e.x = reference[0];
          e.y = reference[1];
          e.value179 = angle;
          reinterpret_cast<uint8_t*>(&e)[layout_entry::kPlacedOption] = option;
          devices[static_cast<size_t>(i)] = GroupFound{true, data.groupFlag};
          described = true;
          redrawn |= redrawable.devices[static_cast<size_t>(i)];
        }
      } else if (data.view > 1) {
        const int slot = std::min<int>(data.view - 1, kCabinetSideViews);
        CabinetSideView& side = head.views[slot];
        side.page = page;
        side.x = reference[0];
        side.y = reference[1];
        side.angle = angle;
        side.placedOption = option;
        views[static_cast<size_t>(slot)] = GroupFound{true, data.groupFlag};
        described = slot <= head.sideViewCount || slot == redrawable.keptViewSlot;
        redrawn = redrawable.views[static_cast<size_t>(slot)];
      } else {
        PlaceAparatEntry& cabinet = CabinetEntry();
        cabinet.page = static_cast<int16_t>(page);
        cabinet.x = reference[0];
        cabinet.y = reference[1];
        cabinet.value179 = angle;
        reinterpret_cast<uint8_t*>(&cabinet)[layout_entry::kPlacedOption] = option;
        views[0] = GroupFound{true, data.groupFlag};
        described = true;
        redrawn = redrawable.views[0];
      }
      LayoutList().tableChanged = true;
    }
    if (redrawn || !described) found.push_back(at);
    set_record_adress(at);
    next_record(252, 1);
  }
  for (auto at = found.rbegin(); at != found.rend(); ++at) {
    set_record_adress(*at);
    DelNextDataBase(0);
  }
}

bool GroupFlagOf(const GroupFound& found, uint8_t optionByte) { return found.groupFlag > 0 || optionByte == 0; }

// The device's symbol drawn again on the current page at its placement; false when its
// drawing cannot be read.
bool DeviceRedraw(PlaceAparatEntry& e, const GroupFound& found) {
  char name[64] = "";
  PlaceSymbolRecord record{};
  if (!DeviceSymbolLoad(e, name, sizeof name, &record, kLayoutSymbolUnit)) return false;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&e);
  SizesTake(e, record);
  LayoutPlacementBegin();
  cableentry::LayoutPlacementState& g = cableentry::LayoutPlacement();
  g.groupKind = cableentry::kLayoutGroupDevice;
  g.symbolNumber = e.symbolNumber;
  g.elementNumber = e.deviceNumber;
  g.viewNumber = 0;
  g.groupFlag = GroupFlagOf(found, bytes[layout_entry::kPlacedOption]) ? 1 : 0;
  g.record = record;
  AppendDevicePrefix(g.designation);
  std::strncat(g.designation, Fixed(e.designation, sizeof e.designation).c_str(),
               sizeof g.designation - std::strlen(g.designation) - 1);
  if (e.symbolNumber == kTypePicture || e.symbolNumber == kNominalPicture)
    std::snprintf(g.symbolName, sizeof g.symbolName, "%s%.16s", e.symbolNumber == kTypePicture ? "T:" : "N:",
                  Fixed(e.designation, sizeof e.designation).c_str());
  else
    std::snprintf(g.symbolName, sizeof g.symbolName, "%.36s", name);
  std::memcpy(&g.manufacturer, e.texts234, sizeof g.manufacturer);
  SymbolPlace().groupGraphicType = LayoutList().deviceGraphicType;
  cableentry::MakeDrawingGroupElement(0, LayoutList().deviceGraphicType);
  const double point[2] = {e.x, e.y};
  SymbolPlaceDraw(kSymbolPlace, e.symbolNumber, e.value179 - UserSystemAngle(), point);
  return true;
}

// What can be drawn again, with unit 6 and unit 7 open; the designations of the placed
// items that cannot go into `left`.
Redrawable RedrawableFind(std::string& left) {
  const PlaceAparatTable& table = PlaceAparats();
  const PlaceAparatHead& head = LayoutTableHead();
  const PlaceAparatEntry& cabinet = CabinetEntry();
  Redrawable r;
  r.devices.assign(static_cast<size_t>(std::max<int>(table.count, 1)), false);
  r.views.assign(kCabinetSideViews + 1, false);
  for (int i = 1; i < table.count; ++i) {
    const PlaceAparatEntry& e = table.entries[i];
    if (e.symbolNumber <= 0) continue;
    r.devices[static_cast<size_t>(i)] = DeviceSymbolReadable(e, kLayoutSymbolUnit);
    if (!r.devices[static_cast<size_t>(i)] && e.page > 0) LeftAdd(left, DeviceDesignated(e));
  }
  const std::string cabinetName = Designated(AppendPlacePrefix, cabinet.designation, sizeof cabinet.designation);
  r.views[0] = CabinetViewReadable(kFrontView);
  if (!r.views[0] && cabinet.page > 0) LeftAdd(left, cabinetName);
  for (int j = 1; j <= kCabinetSideViews; ++j) {
    r.views[static_cast<size_t>(j)] = j <= head.sideViewCount && CabinetViewReadable(j + 1);
    if (!r.views[static_cast<size_t>(j)] && head.views[j].page > 0 && j <= head.sideViewCount)
      LeftAdd(left, cabinetName + " (" + Fixed(head.views[j].name, sizeof head.views[j].name) + ")");
  }
  return r;
}

}  // namespace

void RefreshPlacedLayoutSymbols() {
  HWND window = LayoutModule().layoutListWindow;
  const std::string folder = DataFolder();
  if (MsfDataBaseOpen(kLayoutSymbolUnit, folder.c_str(), 4, "Duvezido", "PlaceSymbolData for TarvoCAD VOLMARK V8.4",
                      0) < 0)
    return;
  WaitCursorBegin();
  ViewWindowSave();
  // The placed items whose symbols cannot be drawn again: they stay on their pages.
  std::string left;
  const int start = CurrentFieldState().pageNumber;
  PageNumberRegister(start);
  PlaceAparatTable& table = PlaceAparats();
  PlaceAparatHead& head = LayoutTableHead();
  PlaceAparatEntry& cabinet = CabinetEntry();
  // The cabinet's data; the record of the view that holds the plate cut-outs set aside.
  EntrySizesClear(cabinet);
  const CabinetSideView* plateNamed = PlateView();
  const bool plateKept = plateNamed != nullptr;
  const CabinetSideView plateView = plateKept ? *plateNamed : CabinetSideView{};
  std::memset(cabinet.text267, 0, sizeof cabinet.text267);
  if (MsfDataBaseOpen(kDeviceCatalogueUnit, folder.c_str(), kCatalogueApparatus, "Keszulek",
                      "AparatDataBase for TarvoCAD VOLMARK V9.3", 0) >= 0) {
    for (int i = 1; i < table.count; ++i)
      if (table.entries[i].typeElement > 0) DeviceSymbolRefresh(table.entries[i], window);
    DataBaseUnitCloseQuiet(kDeviceCatalogueUnit);
  }
  if (MsfDataBaseOpen(kCabinetUnit, folder.c_str(), 5, "Szekreny", "FieldSymbolData for TarvoCAD VOLMARK V9.3", 0) >=
      0) {
    CabinetDataRefresh();
    Redrawable redrawable = RedrawableFind(left);
    if (plateKept && head.plateBlock[0] == 0) redrawable.keptViewSlot = head.sideViewCount + 1;
    std::vector<GroupFound> devices(static_cast<size_t>(std::max<int>(table.count, 1)));
    std::vector<GroupFound> views(kCabinetSideViews + 1);
    for (int page = 1; page <= PageList().currentCount; ++page) {
      LayoutPageSwitch(page);
      PageCollect(page, redrawable, devices, views);
      PageNumberRegister(page);
    }
    for (int page = 1; page <= PageList().currentCount; ++page) {
      bool any = cabinet.page == page;
      for (int j = 1; j <= head.sideViewCount; ++j) any |= head.views[j].page == page;
      for (int i = 1; i < table.count; ++i) any |= table.entries[i].page == page;
      if (!any) continue;
      LayoutPageSwitch(page);
      // Nothing is shown while the pages are drawn anew.
      SetScreenDrawFlag(0);
      const uint8_t* cabinetBytes = reinterpret_cast<const uint8_t*>(&cabinet);
      if (cabinet.page == page && redrawable.views[0])
        CabinetViewRedraw(kFrontView, cabinet.x, cabinet.y, cabinet.value179 - UserSystemAngle(),
                          GroupFlagOf(views[0], cabinetBytes[layout_entry::kPlacedOption]));
      for (int j = 1; j <= head.sideViewCount && cabinet.symbolNumber > 0; ++j) {
        const CabinetSideView& side = head.views[j];
        if (side.page == page && redrawable.views[static_cast<size_t>(j)])
          CabinetViewRedraw(j + 1, side.x, side.y, side.angle - UserSystemAngle(),
                            GroupFlagOf(views[static_cast<size_t>(j)], side.placedOption));
      }
      for (int i = 1; i < table.count; ++i) {
        PlaceAparatEntry& e = table.entries[i];
        if (e.page == page && e.symbolNumber > 0 && redrawable.devices[static_cast<size_t>(i)] &&
            !DeviceRedraw(e, devices[static_cast<size_t>(i)]))
          LeftAdd(left, DeviceDesignated(e));
      }
      SetScreenDrawFlag(1);
      PageNumberRegister(page);
    }
    DataBaseUnitCloseQuiet(kCabinetUnit);
    // The plate cut-outs' view keeps its placement.
    if (plateKept && plateView.page > 0) {
      if (head.plateBlock[0] != 0) {
        if (CabinetSideView* plate = PlateView()) *plate = plateView;
      } else if (head.sideViewCount < kCabinetSideViews) {
        head.views[++head.sideViewCount] = plateView;
        head.plateBlock[0] = 12;
      }
    }
  }
  SymbolPlace().groupGraphicType = 0;
  DataBaseUnitCloseQuiet(kLayoutSymbolUnit);
  LayoutDeviceRowsRefill(LayoutList().selectedRow);
  LayoutViewRowsRefill();
  if (window) ShowCabinetData(window);
  WaitCursorEnd();
  LayoutPageSwitch(start);
  ViewWindowRestore();
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  SetPageToolbarButtons();
  if (!left.empty())
    VolmarkBoxQuestion(window ? window : ModuleMainWindow(), ModuleResourceInstance(), kNotRedrawn, left.c_str(),
                       kStopIcon, 0);
}
