// The GOOSE link objects of the current page: the elements (Boolean logic elements)
// whose "Goose" item names a published data attribute of a control block, with the
// place they stand on the page, which the ends of a GOOSE bus wire connect to.
#pragma once

#include <cstdint>
#include <vector>

namespace modulelib {

struct GooseLinkObject {
  int32_t dataAttributeId = 0, controlBlockId = 0;
  int32_t page = 0;
  double x = 0, y = 0;  // the element's reference point
  int32_t key = 0;      // page grid key of the point (`PageCellCode`)
};
std::vector<GooseLinkObject>& GooseLinkObjects();
// Collects them from the drawing buffer of the current page; the buffer that was current
// stays current.
void GooseLinkObjectsCollect();

}  // namespace modulelib
