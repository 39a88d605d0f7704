// The reading of a field's page connection file "PageWire.Inf" for the cable lists: the
// file opened by its signature and its records brought to the current layout one by one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "stores/page_wire_record.h"

namespace cablelists {

// A field's page connection file, opened and checked: its records upgraded one by one.
class PageWireReader {
 public:
  PageWireReader() = default;
  ~PageWireReader();
  PageWireReader(const PageWireReader&) = delete;
  PageWireReader& operator=(const PageWireReader&) = delete;
  // 0 open, 759 missing or unreadable, 760 an unrecognised header.
  int Open(const char* path);
  // The next record, upgraded; false at the end of the file (a short last read).
  bool Next(modulekit::PageWireRecord& record);

 private:
  void* handle_ = nullptr;
  size_t recordSize_ = 0;
};
// 1-512, 0-80 and 0-49: a record outside the page grid is not looked at.
bool PageWireRecordOnGrid(const modulekit::PageWireRecord& record);
// The path of field `field`'s page connection file.
std::string FieldPageWirePath(int32_t field);

}  // namespace cablelists
