// The page connection work file's record and the upgrade of its older sizes.
#include "raster/connections/page_wire_record.h"

#include <cstring>

// Recognises from its signature line which program version wrote a page connection file, and
// brings one raw record at a time to the 240-byte layout. The size PageWireRecordSizeOf returns is
// the one PageWireRecordUpgrade expects with each record. Neither keeps state between calls.
const char kPageWireSignature[kPageWireSignatureSize] = "TarvoCAD_VOLMARK Windows'NT/XP V8.41 Lap conectings:";

namespace {

struct SignatureSize {
  const char* text;
  int size;
};
const SignatureSize kSignatures[] = {
    {kPageWireSignature, 240},
    {"TarvoCAD_VOLMARK Windows'NT/XP V8.00 Lap conectings:", 240},
    {"TarvoCAD_VOLMARK Windows'9x/NT V7.10 Lap conectings:", 168},
    {"TarvoCAD_VOLMARK Windows'95/NT V6.30 Lap conectings:", 111},
    {"TarvoCAD_VOLMARK Windows'95/NT V7.00 Lap conectings:", 135},
};

int16_t Int16At(const uint8_t* bytes, int at) {
  return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Overwrites the last byte, so a full field loses its last character: eight letters in PlaceName
// come back as seven.
template <size_t N>
void EndInside(char (&text)[N]) {
  text[N - 1] = 0;
}

}  // namespace

int PageWireRecordSizeOf(const char* signature, size_t length) {
  // Compared as whole zero-terminated texts: the signature must end inside the line.
  const size_t end = strnlen(signature, length);
  // strnlen gives length itself when no zero byte lies inside the line; leaving here keeps strcmp
  // from reading past it.
  if (end >= length) return 0;
  for (const SignatureSize& known : kSignatures)
    if (std::strcmp(signature, known.text) == 0) return known.size;
  return 0;
}

void PageWireRecordUpgrade(uint8_t* record, int size) {
  if (size == kPageWireRecordSize) {
    PageWireRecord current;
    std::memcpy(&current, record, sizeof current);
    EndInside(current.PlaceName);
    EndInside(current.RailName);
    EndInside(current.DeviceText);
    EndInside(current.TerminalText);
    EndInside(current.SecondText);
    EndInside(current.ConnectionName);
    std::memcpy(record, &current, sizeof current);
    return;
  }
  if (size != 111 && size != 135 && size != 168) {
    // A cleared record has page, column, row and partner field 0, which PageWireRecordEndsList
    // takes as the end of the list.
    std::memset(record, 0, 168);
    return;
  }
  // The older records kept their seven position words at the front as 16-bit values;
  // from byte 14 on they already had the current order.
  const int16_t page = Int16At(record, 0), column = Int16At(record, 2), row = Int16At(record, 4);
  const int16_t partnerField = Int16At(record, 6), partnerPage = Int16At(record, 8);
  const int16_t partnerColumn = Int16At(record, 10), partnerRow = Int16At(record, 12);
  // Byte 111 lies inside TerminalText (72 to 114), so the last four bytes of that text become zero
  // as well.
  std::memset(record + 111, 0, kPageWireRecordSize - 111);
  PageWireRecord current;
  std::memcpy(&current, record, sizeof current);
  current.Number = 0;
  current.working = 0;
  // Seven 16-bit words fill 14 bytes, the same room as Number to PartnerRow, so State stays at
  // byte 14. The byte-wide fields keep the low byte of their word.
  current.Page = static_cast<uint16_t>(page);
  current.Column = static_cast<uint8_t>(column);
  current.Row = static_cast<uint8_t>(row);
  current.PartnerNumber = 0;
  current.PartnerField = static_cast<uint8_t>(partnerField);
  current.PartnerPage = partnerPage;
  current.PartnerColumn = static_cast<uint8_t>(partnerColumn);
  current.PartnerRow = static_cast<uint8_t>(partnerRow);
  EndInside(current.TerminalText);
  std::memcpy(record, &current, sizeof current);
}
