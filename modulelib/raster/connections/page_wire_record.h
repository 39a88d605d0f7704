// The page connection work file of a field ("PageWire.Inf"): its record of one page
// connector end, the signatures of the program versions that wrote it with their record
// sizes, and the upgrade of a record read in an older size.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kPageWireSignatureSize = 53;
constexpr int kPageWireRecordSize = 240;

#pragma pack(push, 1)
struct [[gnu::packed]] PageWireRecord {
  uint16_t Number;             // connection number of the end, 0 none
  uint8_t working;             // 0 in the file
  uint16_t Page;               // 1-512
  uint8_t Column;              // 0-79
  uint8_t Row;                 // 0-49
  uint16_t PartnerNumber;
  uint8_t PartnerField;        // 0 none
  int16_t PartnerPage;
  uint8_t PartnerColumn;
  uint8_t PartnerRow;
  int16_t State;               // 0 not analysed, 1 terminal, 2 and 3 device, 4 junction, 8 device only
  int16_t analysis16[6];
  int16_t PlaceField;
  int16_t analysis30;
  int16_t RailNumber;          // above 0: the rail name is shown
  int16_t analysis34;
  uint8_t analysis36;
  char PlaceName[8];
  uint8_t analysis45;
  char RailName[8];
  uint8_t analysis54;
  char DeviceText[16];
  uint8_t analysis71;
  char TerminalText[43];
  char SecondText[61];
  char ConnectionName[64];
};
#pragma pack(pop)
static_assert(sizeof(PageWireRecord) == kPageWireRecordSize);
static_assert(offsetof(PageWireRecord, working) == 2);
static_assert(offsetof(PageWireRecord, Page) == 3);
static_assert(offsetof(PageWireRecord, Column) == 5);
static_assert(offsetof(PageWireRecord, Row) == 6);
static_assert(offsetof(PageWireRecord, PartnerNumber) == 7);
static_assert(offsetof(PageWireRecord, PartnerField) == 9);
static_assert(offsetof(PageWireRecord, PartnerPage) == 10);
static_assert(offsetof(PageWireRecord, PartnerColumn) == 12);
static_assert(offsetof(PageWireRecord, PartnerRow) == 13);
static_assert(offsetof(PageWireRecord, State) == 14);
static_assert(offsetof(PageWireRecord, PlaceField) == 28);
static_assert(offsetof(PageWireRecord, RailNumber) == 32);
static_assert(offsetof(PageWireRecord, PlaceName) == 37);
static_assert(offsetof(PageWireRecord, RailName) == 46);
static_assert(offsetof(PageWireRecord, DeviceText) == 55);
static_assert(offsetof(PageWireRecord, TerminalText) == 72);
static_assert(offsetof(PageWireRecord, SecondText) == 115);
static_assert(offsetof(PageWireRecord, ConnectionName) == 176);

// The signature the module writes, and the record size that a signature announces (in
// the order they are compared: V8.41, V8.00, V7.10, V6.30, V7.00); 0 for an unknown one.
extern const char kPageWireSignature[kPageWireSignatureSize];
int PageWireRecordSizeOf(const char* signature, size_t length);

// Converts in place a record of `size` bytes (the buffer holds 240) to the current
// layout: a 240-byte record keeps its fields with every text ended inside its field; a
// 111-, 135- or 168-byte one has its position words moved into the current fields,
// Number and PartnerNumber 0 and bytes 111-239 cleared; any other size clears the first
// 168 bytes.
void PageWireRecordUpgrade(uint8_t* record, int size);

// The list ends at a record whose page, column, row and partner field are all 0.
inline bool PageWireRecordEndsList(const PageWireRecord& record) {
  return record.Page == 0 && record.Column == 0 && record.Row == 0 && record.PartnerField == 0;
}
inline bool PageWireRecordInRange(const PageWireRecord& record) {
  return record.Page <= 512 && record.Column <= 79 && record.Row <= 49;
}
