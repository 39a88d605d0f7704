// The removal of placed layout symbols.
#include "layout_removal.h"

#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "base_utils.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "layout_list_window.h"
#include "layout_table.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "user_transform.h"
#include "view.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kDifferencePageSwitch = 0x80;

struct Found {
  int32_t address;
  double reference[3];
};

// The groups of the type on the current page that name the item, in their order.
std::vector<Found> GroupsOf(int32_t graphicType, int32_t groupItem, int view) {
  // Walks the current page from its first record and gathers each matching group's address and
  // reference values. The addresses hold only until something on the page is deleted, so the
  // caller must use them up before the next change.
  std::vector<Found> found;
  DrawingDataAdress(1);
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_GROUP_START || GetGrafikType() != graphicType) continue;
    const int32_t address = get_record_adress(1002);
    if (DbElemReadAt(address) != 1) continue;
    LayoutGroupData named{};
    // Item 0 is shared by the cabinet's views, so only there the view number decides as well:
    // asked for item 0 and the front view, a side view's group is passed over. For a device, say
    // item 5, the view is ignored.
    if (!LayoutGroupDataRead(&named) || named.item != groupItem || (groupItem == 0 && named.view != view)) continue;
    Found f{address, {}};
    DbElemFrameGet(nullptr, f.reference);
    found.push_back(f);
    // The element reads above may have moved the record position, so the walk is put back on the
    // matched group before the loop goes on.
    set_record_adress(address);
    next_record(252, 1);
  }
  return found;
}

// Page 0 marks an entry as not placed, and `RemovePlacedLayoutItem` returns early on it. Without
// `forgetSymbol` the symbol number and texts stay, ready for the next placement.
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

// Brings an angle into 0 up to but not including 360: 350 + 30 = 380 gives 20, and -90 gives 270.
double Normalized(double angle) {
  while (angle >= 360) angle -= 360;
  while (angle < 0) angle += 360;
  return angle;
}

// There is one buffer only, so saves do not nest: a second save before the restore overwrites the
// first window.
double g_viewWindow[4];

}  // namespace

LayoutRemoval& LastLayoutRemoval() {
  static LayoutRemoval r;
  return r;
}

double UserSystemAngle() {
  ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* settings = host ? host->DrawingSettingsRecord : nullptr;
  // The layer number is checked before it indexes the angle table; without a host, settings or a
  // valid layer the angle counts as 0.
  if (!settings || settings->CoordinateLayer >= LAYER_COUNT) return 0;
  return settings->Layers.Angle[settings->CoordinateLayer];
}

void ViewWindowSave() {
  ApplDllVezMu* host = ModuleHost();
  if (host && host->BaseStateRecord) std::memcpy(g_viewWindow, host->BaseStateRecord->ViewRect, sizeof g_viewWindow);
}

void ViewWindowRestore() {
  ApplDllVezMu* host = ModuleHost();
  if (host && host->BaseStateRecord) std::memcpy(host->BaseStateRecord->ViewRect, g_viewWindow, sizeof g_viewWindow);
  ViewSet();
  SetSrollButtom();
}

void LayoutPageSwitch(int page) {
  ApplDllVezMu* host = ModuleHost();
  // Must come before `CurrentPageSet`, while the field state still names the page being left.
  PageNumberRegister(CurrentFieldState().pageNumber);
  const bool difference = host && IsDiffrent(4);
  if (difference) host->ModuleOptionBits |= kDifferencePageSwitch;
  CurrentPageSet(page);
  if (difference) host->ModuleOptionBits &= ~kDifferencePageSwitch;
}

int RemovePlacedLayoutItem(int item, int32_t graphicType, int32_t groupItem) {
  PlaceAparatTable& table = PlaceAparats();
  if (item < 0 || item >= table.count) return 0;
  PlaceAparatEntry& e = table.entries[item];
  if (e.page <= 0) return 0;
  LayoutRemoval& removal = LastLayoutRemoval();
  // The last removal's values are reset only from here on; the early returns above leave them as
  // they were.
  removal = LayoutRemoval{};
  // Read before the switch, because this is the page to come back to.
  const int current = CurrentFieldState().pageNumber;
  const int page = e.page;
  const bool visit = page != current;
  if (visit) {
    ViewWindowSave();
    LayoutPageSwitch(page);
  }
  const std::vector<Found> found = GroupsOf(graphicType, groupItem, kFrontView);
  // The later groups first, so that the addresses of the earlier ones stay valid.
  for (auto f = found.rbegin(); f != found.rend(); ++f) {
    set_record_adress(f->address);
    DelNextDataBase(visit ? 0 : 1);
  }
  if (!found.empty()) {
    // When several groups matched, the last one in page order gives the point and angle.
    removal.x = found.back().reference[0];
    removal.y = found.back().reference[1];
    // The header keeps the angle on the page, the placement angle less the user
    // coordinate system's; the placement goes on in the user's angle.
    removal.angle = Normalized(found.back().reference[2] + UserSystemAngle());
  }
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&e);
  // The cabinet (item 0) and groups of another graphic type never lose their symbol here, only
  // their placement.
  const bool device = item > 0 && graphicType == LayoutList().deviceGraphicType;
  // Done even when no group was found, so an entry whose group is gone from its page does not stay
  // marked as placed.
  PlacementClear(e, device && bytes[layout_entry::kOwnCatalogue] == 0);
  LayoutList().tableChanged = true;
  if (visit) {
    LayoutPageSwitch(current);
    SetPageToolbarButtons();
    ViewWindowRestore();
    return 0;
  }
  // Reached only when the entry's page was the current one, so 0 here means that no group was
  // found on it.
  return found.empty() ? 0 : 1;
}
