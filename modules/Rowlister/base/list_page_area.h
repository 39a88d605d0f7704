// The usable area of a list page: what the stamp of the drawing leaves of the drawing's
// extent, which the drawn lists and the list settings dialogs lay their cells out in.
#pragma once

// The usable area of a list page in millimetres, computed at each opening.
struct ListPageArea {
  double usableHeight = 266;
  double usableWidth = 410;
  double firstPageBand = 25;
  double firstCellX = 5;
};
ListPageArea& ListPageAreaOf();
void ListPageAreaCompute();
