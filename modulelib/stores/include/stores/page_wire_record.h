// The page connection work file of a field ("PageWire.Inf"): its record of one page
// connector end, the signatures of the program versions that wrote it with their record
// sizes, and the upgrade of a record read in an older size. Written by the connection
// analysis; read by the circuit diagram, cable laying, fitting plan and analysis modules.
#pragma once

#include <cstddef>
#include <cstdint>

namespace modulekit {

constexpr int kPageWireSignatureSize = 53;
constexpr int kPageWireRecordSize = 240;

#pragma pack(push, 1)
// Bytes 72-114 as the analysis fills them: the element's text B and its two names as
// classified. Readers that show the terminal take the whole span as TerminalText.
struct [[gnu::packed]] PageWireElementTexts {
  char TextB[17];
  char NameA[17];
  char NameB[9];               // kind 1: byte 0 the break number, byte 1 the core number
};
// Bytes 115-175: what the element reaches and the drawn wire's type. Readers that show a
// second line take the whole span as SecondText.
struct [[gnu::packed]] PageWireWireTexts {
  char OtherEnd[27];           // kind 1: the core's other end; kind 9: byte 0 the marker
  uint8_t WireType;            // 0: found over the raster
  char WireTypeName[33];
};

struct [[gnu::packed]] PageWireRecord {
  uint16_t Number;             // connection number of the end, 0 none
  uint8_t working;             // 1 changed by the running analysis, 0 in the file
  uint16_t Page;               // 1-512
  uint8_t Column;              // 0-79
  uint8_t Row;                 // 0-49
  uint16_t PartnerNumber;      // 0 none
  uint8_t PartnerField;        // 0 none
  int16_t PartnerPage;
  uint8_t PartnerColumn;
  uint8_t PartnerRow;
  int16_t State;               // kind of the element wired to the end: 1 core mark, 2 device
                               // terminal, 3 terminal, 4 junction, 8 connection point, -1 none
  int16_t ValueA;
  // Value B of the element; for a core mark the cable's index in its cable file (1-1022).
  union [[gnu::packed]] {
    int16_t ValueB;
    int16_t CableIndex;
  };
  // Place byte of the element; for a core mark the field whose cable file holds the
  // cable (1-255).
  union [[gnu::packed]] {
    int16_t PlaceByte;
    int16_t CableFile;
  };
  int16_t DeviceNumber;        // kind 2, else -1
  int16_t SymbolIndex;         // kind 2, else -1
  int16_t TerminalIndex;       // kind 2, else -1
  int16_t PlaceField;          // field of the end's mounting place
  int16_t PlaceNumber;         // mounting place of the cell where the element was found
  int16_t RailNumber;          // above 0: the rail name is shown
  uint16_t PlaceElement;       // that place's first word (its element number)
  uint8_t FieldPart;           // kind 3: the terminal's field part
  char PlaceName[8];
  uint8_t PlaceNameEnd;        // 0: ends the place name
  char RailName[8];
  uint8_t RailNameEnd;
  char DeviceText[16];         // text A
  uint8_t DeviceTextEnd;
  union [[gnu::packed]] {
    char TerminalText[43];
    PageWireElementTexts Element;
  };
  union [[gnu::packed]] {
    char SecondText[61];
    PageWireWireTexts Wire;
  };
  char ConnectionName[64];     // the label text of the connector
};
#pragma pack(pop)
static_assert(sizeof(PageWireElementTexts) == 43);
static_assert(sizeof(PageWireWireTexts) == 61);
static_assert(offsetof(PageWireWireTexts, WireType) == 142 - 115);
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
static_assert(offsetof(PageWireRecord, ValueA) == 16);
static_assert(offsetof(PageWireRecord, CableIndex) == 18);
static_assert(offsetof(PageWireRecord, CableFile) == 20);
static_assert(offsetof(PageWireRecord, DeviceNumber) == 22);
static_assert(offsetof(PageWireRecord, PlaceField) == 28);
static_assert(offsetof(PageWireRecord, PlaceNumber) == 30);
static_assert(offsetof(PageWireRecord, RailNumber) == 32);
static_assert(offsetof(PageWireRecord, PlaceElement) == 34);
static_assert(offsetof(PageWireRecord, FieldPart) == 36);
static_assert(offsetof(PageWireRecord, PlaceName) == 37);
static_assert(offsetof(PageWireRecord, RailName) == 46);
static_assert(offsetof(PageWireRecord, DeviceText) == 55);
static_assert(offsetof(PageWireRecord, TerminalText) == 72);
static_assert(offsetof(PageWireRecord, Element) + offsetof(PageWireElementTexts, NameB) == 106);
static_assert(offsetof(PageWireRecord, SecondText) == 115);
static_assert(offsetof(PageWireRecord, ConnectionName) == 176);

// The signature the analysis writes, and the record size that a signature announces
// (compared as whole zero-terminated texts in the order V8.41, V8.00, V7.10, V6.30,
// V7.00); 0 for an unknown one or one that does not end inside `length`.
extern const char kPageWireSignature[kPageWireSignatureSize];
int PageWireRecordSizeOf(const char* signature, size_t length);

// Converts in place the `size` bytes read into `record` (a buffer of 240) to the current
// layout: a 240-byte record stays as read; a record of up to 168 bytes (an older layout)
// has its fields moved to their current places with the bytes it did not have zero; any
// other size clears the first 168 bytes.
void PageWireRecordUpgrade(uint8_t* record, int size);
// The first `size` bytes into a zeroed record, field by field, written back whole.
void PageWireRecordCopy(uint8_t* record, int size);

// The list ends at a record whose page, column, row and partner field are all 0.
inline bool PageWireRecordEndsList(const PageWireRecord& record) {
  return record.Page == 0 && record.Column == 0 && record.Row == 0 && record.PartnerField == 0;
}
inline bool PageWireRecordInRange(const PageWireRecord& record) {
  return record.Page <= 512 && record.Column <= 79 && record.Row <= 49;
}

}  // namespace modulekit
