// Fuzzes the readers of a field's page connection work file "PageWire.Inf": the bytes
// are the file of field 1. It is opened and walked record by record (every older record
// size upgraded), listed as the connection dialogs list it, and a partner is stored in
// it as a pairing does. Whatever the bytes, every record read has the texts its size
// promises ended inside their fields (the older sizes only the terminal text; the
// others are read by their size), and the list's selection is one of its rows.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "raster/connections/page_wire.h"
#include "logical/logical_page.h"
#include "module_fuzz_base.h"
#include "stores/designations.h"
#include "stores/places.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace {

// A current record stays as read (its readers bound every text); an older one starts
// without numbers and without a connection name.
void CheckRecord(const PageWireRecord& r, int size) {
  if (size == kPageWireRecordSize) return;
  FUZZ_CHECK(r.Number == 0 && r.PartnerNumber == 0 && r.working == 0 && r.ConnectionName[0] == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace module_fuzz;
  static const bool ready = [] {
    ProjectOpenWithFieldOne();
    std::strcpy(ProjectFieldNames().designation[0], "F1");
    std::strcpy(ProjectFieldNames().designation[1], "F2");
    PlaceStore& places = Places();
    places.count = 1;
    places.records.assign(1, PlaceRecord{});
    std::strcpy(places.records[0].name, "S1");
    places.records[0].field = 1;
    return logical::LogicalPageAllocate();
  }();
  if (!ready) abort();
  Started();
  logical::ClearLogicalPage();
  WriteDriveFile("Data/Minta.All/MEZO__1/PageWire.Inf", data, size);

  raster::PageWireFile file;
  if (raster::PageWireFileOpen(1, false, file) == 0) {
    PageWireRecord record;
    size_t records = 0;
    while (raster::PageWireRecordNext(file, record)) {
      CheckRecord(record, file.recordSize);
      FUZZ_CHECK(++records <= size);
    }
    raster::PageWireFileClose(file);
  }
  if (raster::PageWireFileOpen(1, false, file) == 0) {
    raster::ConnectListContext context;
    context.currentField = 1;
    context.currentPage = 1;
    raster::SelectedConnection selected;
    selected.page = 1, selected.column = 2, selected.row = 3, selected.partnerField = 1;
    int selectedRow = -2;
    const std::vector<raster::ConnectListRow> rows = raster::ConnectListRowsBuild(file, context, &selectedRow, selected);
    raster::PageWireFileClose(file);
    FUZZ_CHECK(selectedRow >= -1 && selectedRow < static_cast<int>(rows.size()));
    for (const raster::ConnectListRow& row : rows) FUZZ_CHECK(row.size() == raster::kConnectListColumns);
  }
  char device[64] = "", place[64] = "";
  int placeField = -1;
  raster::PageWireRecordUpdate(nullptr, 1, 0, 1, device, place, &placeField, 1, 2, 3, 1, 4, 5, 6, 7, "K1", 8);
  FUZZ_CHECK(std::memchr(device, 0, sizeof device) && std::memchr(place, 0, sizeof place));
  return 0;
}
