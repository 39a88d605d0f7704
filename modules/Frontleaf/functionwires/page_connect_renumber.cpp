// The page connects' target pages after the page moves of the field.
#include "functionwires/page_connect_renumber.h"

#include <vector>

#include "db_elem_group.h"
#include "logicalnodes/function_wire_pages.h"
#include "logicalnodes/page_connect.h"
#include "plans/page_moves.h"
#include "record_api.h"
#include "stores/page_lists.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kPages = 512;

int16_t g_map[kPages + 1] = {};
bool g_mapPending = false;

void MapIdentity() {
  for (int32_t p = 0; p <= kPages; ++p) g_map[p] = static_cast<int16_t>(p);
}

void Walk(int32_t first, int32_t last) {
  logicalnodes::FieldPagesWalk(first, last, 0, [](int32_t) { return PageConnectsRemapPage(); });
}

void Remap() {
  if (g_mapPending) PageConnectsRemapPage();
}

}  // namespace

int16_t* PageConnectPageMap() { return g_map; }

void PageConnectsRenumberOnInsert(int32_t first, int32_t count) {
  MapIdentity();
  for (int32_t p = first; p >= 1 && p <= kPages; ++p) g_map[p] = static_cast<int16_t>(p + count <= kPages ? p + count : 0);
  g_mapPending = true;
  Walk(1, first - 1);
}

void PageConnectsRenumberOnSwap(int32_t a, int32_t b) {
  MapIdentity();
  if (a >= 1 && a <= kPages && b >= 1 && b <= kPages) {
    g_map[a] = static_cast<int16_t>(b);
    g_map[b] = static_cast<int16_t>(a);
  }
  g_mapPending = false;
  Walk(1, PageList().currentCount);
}

void PageConnectsRenumberOnDelete(int32_t page) {
  if (page < 1 || page > kPages) return;
  MapIdentity();
  g_map[page] = 0;
  for (int32_t p = page + 1; p <= kPages; ++p) g_map[p] = static_cast<int16_t>(p - 1);
  g_mapPending = true;
  Walk(1, page - 1);
}

bool PageConnectsRemapPage() {
  std::vector<int32_t> groups;
  rewind_record();
  while (uint8_t type = next_record(252, 1))
    if (type == REC_GROUP_START && GetGrafikType() == logicalnodes::kPageConnectGroupType) groups.push_back(get_record_adress(1002));
  bool changed = false;
  // The later groups first: a group pasted anew goes to the end, the earlier addresses stay.
  for (auto at = groups.rbegin(); at != groups.rend(); ++at) {
    int32_t own = 0, target = 0;
    logicalnodes::PageConnectGroupNumbers(*at, &own, &target);
    if (target <= 0 || DbElemReadAt(*at) != 1 || logicalnodes::PageConnectRead() != 1) continue;
    logicalnodes::PageConnect& c = logicalnodes::CurrentPageConnect();
    if (c.kind != logicalnodes::kPageConnectSameField || c.targetPage < 1 || c.targetPage > kPages) continue;
    const int16_t mapped = g_map[c.targetPage];
    if (mapped == c.targetPage) continue;
    set_record_adress(*at);
    const int32_t layer = get_record_layer();
    record_data_read(REC_GROUP_START);
    double frame[4] = {}, reference[3] = {};
    DbElemFrameGet(frame, reference);
    logicalnodes::PageConnectGraphicRead(*at);
    logicalnodes::CurrentPageConnect().targetPage = mapped;
    DbElemDeleteAt(*at);
    logicalnodes::PageConnectBuild(reference[2]);
    logicalnodes::PageConnectPaste(0, layer, reference[0], reference[1], reference[2]);
    changed = true;
  }
  return changed;
}

void PageConnectRenumberHooksSet(bool install) {
  PageMoveHooks& hooks = PageMoveModuleHooks();
  if (install) {
    hooks.renumberForInsert = PageConnectsRenumberOnInsert;
    hooks.renumberForSwap = PageConnectsRenumberOnSwap;
    hooks.renumberForDelete = PageConnectsRenumberOnDelete;
    hooks.referencesUpdate = Remap;
    return;
  }
  if (hooks.renumberForInsert == PageConnectsRenumberOnInsert) hooks.renumberForInsert = nullptr;
  if (hooks.renumberForSwap == PageConnectsRenumberOnSwap) hooks.renumberForSwap = nullptr;
  if (hooks.renumberForDelete == PageConnectsRenumberOnDelete) hooks.renumberForDelete = nullptr;
  if (hooks.referencesUpdate == Remap) hooks.referencesUpdate = nullptr;
}
