// The reading of a field's page connection file record by record.
#include "cablelists/page_wire_reader.h"

#include <cstring>

#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "win32.h"

using namespace modulekit;

namespace cablelists {

bool PageWireRecordOnGrid(const PageWireRecord& record) {
  const int page = record.Page;
  return page >= 1 && page <= 512 && record.Column <= 80 && record.Row <= 49;
}

PageWireReader::~PageWireReader() {
  if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
}

int PageWireReader::Open(const char* path) {
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 759;
  handle_ = h;
  char header[kPageWireSignatureSize] = {};
  DWORD done = 0;
  if (!ReadFile(h, header, sizeof header, &done, nullptr) || done != sizeof header) return 759;
  recordSize_ = static_cast<size_t>(PageWireRecordSizeOf(header, sizeof header));
  return recordSize_ ? 0 : 760;
}

bool PageWireReader::Next(PageWireRecord& record) {
  if (!handle_ || !recordSize_) return false;
  auto* bytes = reinterpret_cast<uint8_t*>(&record);
  std::memset(bytes, 0, sizeof record);
  DWORD done = 0;
  if (!ReadFile(static_cast<HANDLE>(handle_), bytes, static_cast<DWORD>(recordSize_), &done, nullptr) ||
      done != recordSize_)
    return false;
  PageWireRecordUpgrade(bytes, static_cast<int>(recordSize_));
  return true;
}

std::string FieldPageWirePath(int32_t field) {
  FieldUnitState& unit = FieldUnit();
  const int32_t current = unit.currentField;
  unit.currentField = field;
  char path[kFieldPathSize] = "";
  FieldFilePathMake("PageWire", ".Inf", path);
  unit.currentField = current;
  return path;
}

}  // namespace cablelists
