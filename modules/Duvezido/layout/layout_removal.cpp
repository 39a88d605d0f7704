// The removal of placed layout symbols.
#include "layout/layout_removal.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "base_utils.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "layout/layout_list_window.h"
#include "base/layout_table.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "user_transform.h"
#include "view.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDifferencePageSwitch = 0x80;

struct Found {
  int32_t address;
  double reference[3];
};

constexpr int32_t kPlateCutoutGraphicType = 700030;
constexpr int kAnyView = -1;

// The groups of the type on the current page that name the item (and for the cabinet
// the view, or any view), in their order; a type of groups without item data gives all.
std::vector<Found> GroupsOf(int32_t graphicType, int32_t groupItem, int view) {
  std::vector<Found> found;
  DrawingDataAdress(1);
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_GROUP_START || GetGrafikType() != graphicType) continue;
    const int32_t address = get_record_adress(1002);
    if (DbElemReadAt(address) != 1) continue;
    cableentry::LayoutGroupData named{};
    const bool anyGroup = graphicType == kPlateCutoutGraphicType;
    if (!anyGroup && (!cableentry::LayoutGroupDataRead(&named) || named.item != groupItem ||
                      (groupItem == 0 && view != kAnyView && named.view != view)))
      continue;
    Found f{address, {}};
    DbElemFrameGet(nullptr, f.reference);
    found.push_back(f);
    set_record_adress(address);
    next_record(252, 1);
  }
  return found;
}

void PlacementClear(PlaceAparatEntry& e, bool forgetSymbol) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&e);
  e.page = 0;
  e.x = e.y = e.value179 = 0;
  bytes[layout_entry::kPlacedOption] = 0;
  if (!forgetSymbol) return;
  e.symbolNumber = 0;
  std::memset(e.texts234, 0, sizeof e.texts234);
  std::memset(e.text267, 0, sizeof e.text267);
}

double Normalized(double angle) {
  while (angle >= 360) angle -= 360;
  while (angle < 0) angle += 360;
  return angle;
}

double g_viewWindow[4];

// Deletes the groups found on the current page, the later first so that the addresses of
// the earlier ones stay valid (erased from the screen only on the page shown); the last
// one's point and angle become the removal's. True when there was one.
bool FoundDelete(const std::vector<Found>& found, bool shown) {
  for (auto f = found.rbegin(); f != found.rend(); ++f) {
    set_record_adress(f->address);
    DelNextDataBase(shown ? 1 : 0);
  }
  if (found.empty()) return false;
  LayoutRemoval& removal = LastLayoutRemoval();
  removal.x = found.back().reference[0];
  removal.y = found.back().reference[1];
  // The header keeps the angle on the page, the placement angle less the user
  // coordinate system's; the placement goes on in the user's angle.
  removal.angle = Normalized(found.back().reference[2] + UserSystemAngle());
  return true;
}

void SideViewClear(CabinetSideView& view) {
  view.page = 0;
  view.x = view.y = view.angle = 0;
  view.placedOption = 0;
}

// The groups naming the item on `page` deleted, visiting the page when it is not the
// current one and coming back; 1 when they lay on the current page.
int ItemGroupsRemove(int page, int32_t graphicType, int32_t groupItem, int view) {
  LastLayoutRemoval() = LayoutRemoval{};
  const int current = CurrentFieldState().pageNumber;
  const bool visit = page != current;
  if (visit) {
    ViewWindowSave();
    LayoutPageSwitch(page);
  }
  const bool found = FoundDelete(GroupsOf(graphicType, groupItem, view), !visit);
  LayoutList().tableChanged = true;
  if (visit) {
    LayoutPageSwitch(current);
    SetPageToolbarButtons();
    ViewWindowRestore();
    return 0;
  }
  return found ? 1 : 0;
}

}  // namespace

CabinetSideView* PlateView() {
  PlaceAparatHead& head = LayoutTableHead();
  const int named = head.plateBlock[0];
  if (named == 12) return head.sideViewCount >= 1 ? &head.views[std::min<int>(head.sideViewCount, kCabinetSideViews)] : nullptr;
  if (named >= 2 && named <= kCabinetSideViews) return &head.views[named - 1];
  return nullptr;
}

LayoutRemoval& LastLayoutRemoval() {
  static LayoutRemoval r;
  return r;
}

double UserSystemAngle() {
  ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* settings = host ? host->DrawingSettingsRecord : nullptr;
  if (!settings || settings->CoordinateLayer >= LAYER_COUNT) return 0;
  return settings->Layers.Angle[settings->CoordinateLayer];
}

void ViewWindowSave() {
  if (BaseState* base = ModuleBaseState()) std::memcpy(g_viewWindow, base->ViewRect, sizeof g_viewWindow);
}

void ViewWindowRestore() {
  if (BaseState* base = ModuleBaseState()) std::memcpy(base->ViewRect, g_viewWindow, sizeof g_viewWindow);
  ViewSet();
  SetSrollButtom();
}

void LayoutPageLoad(int page) {
  ApplDllVezMu* host = ModuleHost();
  const bool difference = host && IsDiffrent(4);
  if (difference) host->ModuleOptionBits |= kDifferencePageSwitch;
  CurrentPageSet(page);
  if (difference) host->ModuleOptionBits &= ~kDifferencePageSwitch;
}

void LayoutPageSwitch(int page) {
  PageNumberRegister(CurrentFieldState().pageNumber);
  LayoutPageLoad(page);
}

int RemovePlacedLayoutItem(int item, int32_t graphicType, int32_t groupItem) {
  PlaceAparatTable& table = PlaceAparats();
  if (item < 0 || item >= table.count) return 0;
  PlaceAparatEntry& e = table.entries[item];
  if (e.page <= 0) return 0;
  const int onPage = ItemGroupsRemove(e.page, graphicType, groupItem, kFrontView);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&e);
  const bool device = item > 0 && graphicType == LayoutList().deviceGraphicType;
  PlacementClear(e, device && bytes[layout_entry::kOwnCatalogue] == 0);
  return onPage;
}

int RemoveCabinetSideView(int view) {
  PlaceAparatHead& head = LayoutTableHead();
  if (view < 2 || view > head.sideViewCount + 1 || view > kCabinetSideViews + 1) return 0;
  CabinetSideView& side = head.views[view - 1];
  if (side.page <= 0) return 0;
  const int onPage = ItemGroupsRemove(side.page, LayoutList().cabinetGraphicType, 0, view);
  SideViewClear(side);
  return onPage;
}

bool IsAnyCabinetViewPlaced() {
  for (int view = kFrontView; view <= LayoutTableHead().sideViewCount + 1 && view <= kCabinetSideViews + 1; ++view)
    if (CabinetViewPlaced(view)) return true;
  return false;
}

int RemovePlacedCabinetViews() {
  PlaceAparatHead& head = LayoutTableHead();
  PlaceAparatEntry& cabinet = CabinetEntry();
  LastLayoutRemoval() = LayoutRemoval{};
  // The pages holding a view: the front view's and every side view slot's.
  std::vector<int> pages;
  auto note = [&](int page) {
    if (page > 0 && std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
  };
  note(cabinet.page);
  for (int j = 1; j <= kCabinetSideViews; ++j) note(head.views[j].page);
  std::sort(pages.begin(), pages.end());
  const int current = CurrentFieldState().pageNumber;
  if (auto here = std::find(pages.begin(), pages.end(), current); here != pages.end()) std::rotate(pages.begin(), here, here + 1);
  ViewWindowSave();
  bool visited = false, foundHere = false, foundAny = false;
  for (int page : pages) {
    const bool shown = page == current;
    if (!shown) {
      LayoutPageSwitch(page);
      visited = true;
    }
    const bool views = FoundDelete(GroupsOf(LayoutList().cabinetGraphicType, 0, kAnyView), shown);
    const bool plates = FoundDelete(GroupsOf(kPlateCutoutGraphicType, 0, kAnyView), shown);
    if (plates)
      if (CabinetSideView* plate = PlateView()) SideViewClear(*plate);
    foundAny |= views || plates;
    foundHere |= shown && (views || plates);
    if (cabinet.page == page) PlacementClear(cabinet, false);
    for (int j = 1; j <= kCabinetSideViews; ++j)
      if (head.views[j].page == page) SideViewClear(head.views[j]);
  }
  if (!foundAny) {
    PlacementClear(cabinet, false);
    for (int j = 1; j <= kCabinetSideViews; ++j) SideViewClear(head.views[j]);
  }
  LayoutList().tableChanged = true;
  if (visited) {
    LayoutPageSwitch(current);
    SetPageToolbarButtons();
    ViewWindowRestore();
  }
  return foundHere && !visited ? 1 : 0;
}
