// The page connection file "PageWire.Inf" of a field: its header texts with their record
// sizes, and the upgrade of every older record to the current 240-byte layout.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// The current record; the fields the cable list reads are named, the rest belongs to
// the connection analysis.
struct [[gnu::packed]] PageWireRecord {
  uint8_t head[3];
  int16_t page;                // 1-512
  uint8_t column;              // 0-80
  uint8_t row;                 // 0-49
  uint8_t spare7[2];
  uint8_t linkedField;         // 0 none
  int16_t linkedPage;          // 0 none
  uint8_t linkedColumn;
  uint8_t linkedRow;
  int16_t kind;                // 1: the connection is a cable
  uint8_t spare16[2];
  int16_t cableIndex;          // 1-1022
  int16_t cableFile;           // 1-255
  uint8_t data22[85];
  uint8_t cableMarkByte;
  uint8_t rest[132];
};
static_assert(sizeof(PageWireRecord) == 240);
static_assert(offsetof(PageWireRecord, page) == 3);
static_assert(offsetof(PageWireRecord, column) == 5);
static_assert(offsetof(PageWireRecord, row) == 6);
static_assert(offsetof(PageWireRecord, linkedField) == 9);
static_assert(offsetof(PageWireRecord, linkedPage) == 10);
static_assert(offsetof(PageWireRecord, linkedColumn) == 12);
static_assert(offsetof(PageWireRecord, linkedRow) == 13);
static_assert(offsetof(PageWireRecord, kind) == 14);
static_assert(offsetof(PageWireRecord, cableIndex) == 18);
static_assert(offsetof(PageWireRecord, cableFile) == 20);
static_assert(offsetof(PageWireRecord, cableMarkByte) == 107);

#pragma pack(pop)

constexpr size_t kPageWireHeaderSize = 53;
constexpr size_t kPageWireRecordSize = 240;

// The record size a header announces (compared as a zero-terminated text), 0 when none.
size_t PageWireRecordSizeOf(const char* header53);
// Brings the `size` bytes read into `record` (240 bytes) to the current layout in place.
void PageWireRecordUpgrade(uint8_t* record, size_t size);
// The first `size` bytes into a zeroed record, field by field, written back whole.
void PageWireRecordCopy(uint8_t* record, size_t size);

// A field's page connection file, opened and checked: its records upgraded one by one.
class PageWireFile {
 public:
  PageWireFile() = default;
  ~PageWireFile();
  PageWireFile(const PageWireFile&) = delete;
  PageWireFile& operator=(const PageWireFile&) = delete;
  // 0 open, 759 missing or unreadable, 760 an unrecognised header.
  int Open(const char* path);
  // The next record, upgraded; false at the end of the file (a short last read).
  bool Next(PageWireRecord& record);

 private:
  void* handle_ = nullptr;
  size_t recordSize_ = 0;
};
// 1-512, 0-80 and 0-49: a record outside the page grid is not looked at.
bool PageWireRecordOnGrid(const PageWireRecord& record);
