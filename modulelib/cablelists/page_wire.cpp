// The page connection records of the fields: the header check, the old layouts brought
// to the current one, and the reading of a field's file record by record.
#include "page_wire.h"

#include <cstring>

#include "win32.h"

namespace {

struct HeaderKind {
  const char* text;
  size_t recordSize;
};
// In the order they are compared.
const HeaderKind kHeaders[] = {
    {"TarvoCAD_VOLMARK Windows'NT/XP V8.41 Lap conectings:", 240},
    {"TarvoCAD_VOLMARK Windows'NT/XP V8.00 Lap conectings:", 240},
    {"TarvoCAD_VOLMARK Windows'9x/NT V7.10 Lap conectings:", 168},
    {"TarvoCAD_VOLMARK Windows'95/NT V6.30 Lap conectings:", 111},
    {"TarvoCAD_VOLMARK Windows'95/NT V7.00 Lap conectings:", 135},
};

struct Move {
  size_t to, width, from;
};

}  // namespace

size_t PageWireRecordSizeOf(const char* header53) {
  char text[kPageWireHeaderSize + 1] = {};
  std::memcpy(text, header53, kPageWireHeaderSize);
  for (const HeaderKind& h : kHeaders)
    if (std::strcmp(text, h.text) == 0) return h.recordSize;
  return 0;
}

void PageWireRecordCopy(uint8_t* record, size_t size) {
  PageWireRecord copy;
  std::memset(&copy, 0, sizeof copy);
  std::memcpy(&copy, record, size < kPageWireRecordSize ? size : kPageWireRecordSize);
  std::memcpy(record, &copy, kPageWireRecordSize);
}

void PageWireRecordUpgrade(uint8_t* record, size_t size) {
  if (size == kPageWireRecordSize) {
    PageWireRecordCopy(record, size);
    return;
  }
  if (size > 168) {
    std::memset(record, 0, 168);
    return;
  }
  uint8_t old[168] = {};
  std::memcpy(old, record, size);
  std::memset(record, 0, 3);
  std::memset(record + 7, 0, 2);
  std::memset(record + 111, 0, kPageWireRecordSize - 111);
  // The old layouts keep their first numbers on even offsets.
  static constexpr Move kFirst[] = {{3, 2, 0}, {5, 1, 2}, {6, 1, 4}, {9, 1, 6}, {10, 2, 8}, {12, 1, 10},
                                    {13, 1, 12}, {14, 22, 14}, {36, 75, 36}};
  for (const Move& m : kFirst) std::memcpy(record + m.to, old + m.from, m.width);
  if (size < 111) return;
  static constexpr Move kSecond[] = {{115, 16, 111}, {131, 4, 127}, {135, 2, 131}, {137, 1, 133}, {142, 1, 134}};
  for (const Move& m : kSecond) std::memcpy(record + m.to, old + m.from, m.width);
  if (size < 135) return;
  std::memcpy(record + 143, old + 135, 32);
  record[175] = old[167];
}

bool PageWireRecordOnGrid(const PageWireRecord& record) {
  const int16_t page = record.page;
  return page >= 1 && page <= 512 && record.column <= 80 && record.row <= 49;
}

PageWireFile::~PageWireFile() {
  if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
}

int PageWireFile::Open(const char* path) {
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 759;
  handle_ = h;
  char header[kPageWireHeaderSize] = {};
  DWORD done = 0;
  if (!ReadFile(h, header, sizeof header, &done, nullptr) || done != sizeof header) return 759;
  recordSize_ = PageWireRecordSizeOf(header);
  return recordSize_ ? 0 : 760;
}

bool PageWireFile::Next(PageWireRecord& record) {
  if (!handle_ || !recordSize_) return false;
  auto* bytes = reinterpret_cast<uint8_t*>(&record);
  std::memset(bytes, 0, sizeof record);
  DWORD done = 0;
  if (!ReadFile(static_cast<HANDLE>(handle_), bytes, static_cast<DWORD>(recordSize_), &done, nullptr) ||
      done != recordSize_)
    return false;
  PageWireRecordUpgrade(bytes, recordSize_);
  return true;
}
