// The cable route pages of the laying analysis: for every cable marked for its route, a
// copy of each channel plan page its route crosses, with everything off the route in the
// subdued colour, the route drawn over it and the table of the cables that share it.
// All of it runs on the analysis worker and stops when its keep-running word is cleared.
#pragma once

#include <cstdint>
#include <vector>

// The cables drawn along one route of a place pair on the pages being made.
struct RouteGroup {
  int32_t PairIndex = 0;
  uint8_t PathIndex = 0;
  std::vector<int32_t> Cables;  // cable list rows, in the order they were taken
  double LabelX = 0, LabelY = 0;
  double HeaderFromWidth = 0, HeaderSeparatorWidth = 0, HeaderToWidth = 0;
  double CombRowsHeight = 0;
  std::vector<int32_t> Combs;   // comb table rows along the route
  uint8_t TableSide = 0;        // bit 0 left, bit 1 right
};
std::vector<RouteGroup>& RouteGroups();

// The step of the analysis.
void GenerateCableRoutePages();
void LockChannelPlanPages();
void BuildCableRouteGroups();
// The route groups of lead cable `lead` (a row marked for its route that follows no other
// and is not taken yet): its own group of the cables on its pair and path, then a group
// for each cable that follows one of them with the cables on that one's pair and path;
// every taken row gets bit 7 of its route marks. False when the lead gets no pages.
bool RouteGroupsBuild(int32_t lead);
void DrawRouteGroupPages();
// False when the field has no page left for it: the route pages stop.
bool MakeCableRoutePage(int32_t page);
void RoutePageStatusText(int32_t page, char* buffer, int32_t size);
void CopyChannelPageForRoute(int32_t page);
// The element whose group header was just read: 1 when it lies off every current route.
int32_t CombIsOffRoute();
int32_t PlaceIsOffRoute();

// The group's pair made current with its path selected: false when the pair or the path
// is not in the tables.
bool RouteGroupCurrent(const RouteGroup& group);
// The first segment (in segment table order) of the group's route on page index `page`
// (0-based), -1 when the route does not cross it.
int32_t RouteFirstSegmentOnPage(const RouteGroup& group, int32_t page);
// The segment is one of the group's route.
bool RouteHasSegment(const RouteGroup& group, int32_t segment);
