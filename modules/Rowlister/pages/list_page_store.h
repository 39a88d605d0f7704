// Where the list pages of a data source are kept: their drawing files in the source's
// list folder, and per list group the page counts and page titles in the group's element
// of the list unit (level 1, element = group). A group runs to 2,048 pages; page 2,049
// only parks a page while two are exchanged.
#pragma once

#include <cstdint>
#include <string>

#include "stores/page_lists.h"

constexpr int kListPageLast = 2048;
constexpr int kListPageParked = 2049;
// The group's titles are indexed in the module library's page list, which keeps a start
// for every list page.
static_assert(modulekit::kPageTitleStarts >= kListPageLast);

// The group's segments of the list unit.
constexpr int kListPlanDataSegment = 1;
constexpr int kListCountSegment = 2;
constexpr int kListTitleLengthSegment = 3;
constexpr int kListTitleSegment = 4;
constexpr int kListSelectionSegment = 5;
// The construction-state words of the pages, after the group's five segments.
constexpr int kListMarkerSegment = 6;

namespace rowlister {
// The page selector of the module library pointed at the current group's element of the
// list unit, so that the plan data and title block data of a list page are the group's.
void PageStoreSelect();
// The group's page counts (0-2,048; a count beyond that no writer makes is held to it),
// the free count 2,048 minus the count.
void PageCountsLoad();
// 0 when stored; nothing while the list unit may not be written.
int PageCountsSave();
// The list folder with its closing '\' and the file name of page `page` of the current
// group ("AdatLista_<group>_<page>.Grf"); false for a page kind without files.
bool PageFileNameMake(int page, std::string* folder, std::string* name);
}  // namespace rowlister

// The group's page count and the number added to a page number wherever one is shown.
int ListPageCount();
int ListPageOffset();
