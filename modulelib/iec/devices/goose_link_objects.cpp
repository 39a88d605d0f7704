// The GOOSE link objects of the current page, read from the "Goose" items of its element
// groups.
#include "iec/goose_link_objects.h"

#include <cstring>
#include <memory>

#include "db_elem_group.h"
#include "grafik_record.h"
#include "iec/goose_elements.h"
#include "iec/goose_lookup.h"
#include "record_api.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr char kGooseItem[] = "Goose";
constexpr char kGooseItemVersion[] = "Goose-V8.50";
// The GOOSE elements themselves are no link objects.
constexpr int32_t kGooseElementGraphicType = 643000;

}  // namespace

std::vector<GooseLinkObject>& GooseLinkObjects() {
  static std::vector<GooseLinkObject> objects;
  return objects;
}

void GooseLinkObjectsCollect() {
  std::vector<GooseLinkObject>& objects = GooseLinkObjects();
  objects.clear();
  const int32_t page = CurrentFieldState().pageNumber;
  RecordBufferDesc* previous = DrawingDataAdressExt(nullptr, 0);
  DrawingDataAdress(1);
  auto item = std::make_unique<GooseObjectDescriptor>();
  uint8_t* bytes = reinterpret_cast<uint8_t*>(item.get());
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_GROUP_START) continue;
    record_data_read(REC_GROUP_START);
    if (GetGrafikType() == kGooseElementGraphicType) continue;
    std::memset(bytes, 0, sizeof *item);
    if (JellOlvAdat_Nev(kGooseItem, bytes, sizeof *item) < static_cast<int32_t>(sizeof *item)) continue;
    if (std::strncmp(reinterpret_cast<const char*>(item->head), kGooseItemVersion, sizeof kGooseItemVersion)) continue;
    GooseLinkObject o;
    o.controlBlockId = item->controlBlock.id;
    o.dataAttributeId = item->attribute.id;
    double frame[4] = {}, reference[3] = {};
    DbElemFrameGet(frame, reference);
    o.page = page;
    o.x = reference[0];
    o.y = reference[1];
    o.key = PageCellCode(page, o.x, o.y);
    objects.push_back(o);
  }
  DrawingDataAdressExt(previous, 0);
}

}  // namespace modulelib
