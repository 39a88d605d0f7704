// The usable area of a list page, from the drawing's extent and its stamp.
#include "base/list_page_area.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/module_shell.h"

using namespace modulekit;

ListPageArea& ListPageAreaOf() {
  static ListPageArea area;
  return area;
}

void ListPageAreaCompute() {
  ListPageArea& a = ListPageAreaOf();
  a = ListPageArea{};
  const ApplDllVezMu* host = ModuleHost();
  if (!ModuleBaseState()) return;
  double limits[4];
  std::memcpy(limits, ModuleBaseState()->DrawingExtent, sizeof limits);
  const double left = limits[0], bottom = limits[1], right = limits[2], top = limits[3];
  a.firstCellX = left + 5;
  const StampAreaRecord* stamp = host->StampArea;
  if (!stamp || (stamp->Flags & 1) == 0) return;
  a.usableHeight = top - bottom - 5 - stamp->FirstY;
  a.usableWidth = right - left - 10 - stamp->FirstX;
  a.firstPageBand = stamp->FirstY - stamp->FollowY;
  a.firstCellX = left + 5 + stamp->FirstX;
}
