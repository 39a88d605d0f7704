// The strip editor's edits of one part of a row: the part popups' working copies written
// back into the strip, the module taken out of a working entry, and the single values
// the device, empty part and rail popups change.
#include "strip_part_edits.h"

#include <cstring>

namespace terminalcatalogue {

namespace {

constexpr int32_t kModuleSlot = 4;
constexpr uint8_t kSlotChanged = 0x10;

bool HasRow(const StripUnderCheck& strip, int32_t r) {
  return strip.rows && r >= 0 && r < StripRowCount(*strip.rows);
}

bool HasEntry(const StripUnderCheck& strip, int32_t r) {
  return strip.accessories && HasRow(strip, r) && r < kStripRowsMost;
}

}  // namespace

void StripRunMemberWrite(StripUnderCheck& strip, const StripPartWork& work, bool lamella,
                         uint8_t connectionplace::TerminalStripRow::*code) {
  if (work.slot < 0 || work.slot >= kAccessorySlots) return;
  const AccessoryPart& member = work.workEntry[work.slot];
  for (int32_t r = work.firstRow; r <= work.lastRow; ++r) {
    if (!HasEntry(strip, r)) continue;
    AccessoryPart& part = strip.accessories->rows[r][work.slot];
    const uint8_t runBits = part.runBits, span = part.runRows;
    part = member;
    if (!work.newSpan) {
      part.runBits = runBits, part.runRows = span;
      continue;
    }
    const uint8_t c = strip.rows->rows[r].*code;
    if (lamella) part.runBits = static_cast<uint8_t>(6 + (c == 1 ? 1 : 0));
    else part.runBits = static_cast<uint8_t>((c == 1 || c == 10 ? 1 : 0) + (c != 0 && c != 4 ? 6 : 0));
    part.runRows = member.runRows;
  }
}

StripEditOutcome StripPartWriteBack(StripUnderCheck& strip, const StripPartWork& work) {
  if (!HasRow(strip, work.row)) return StripEditOutcome::kNoRow;
  if (work.slot < 0) {
    strip.rows->rows[work.row] = work.workRow;
    return StripEditOutcome::kDone;
  }
  if (!HasEntry(strip, work.row) || work.slot >= kAccessorySlots) return StripEditOutcome::kNoRow;
  std::memcpy(strip.accessories->rows[work.row], work.workEntry, sizeof work.workEntry);
  switch (work.part) {
    case StripPart::kLamella: StripRunMemberWrite(strip, work, true, &connectionplace::TerminalStripRow::lamella); break;
    case StripPart::kBusbar:
      StripRunMemberWrite(strip, work, false,
                          work.slot == 2 ? &connectionplace::TerminalStripRow::busbar1
                                         : &connectionplace::TerminalStripRow::busbar2);
      break;
    case StripPart::kBridge:
      if (HasEntry(strip, work.partner)) {
        AccessoryPart& partner = strip.accessories->rows[work.partner][work.slot];
        const uint8_t runBits = partner.runBits, span = partner.runRows;
        partner = work.workEntry[work.slot];
        partner.runBits = runBits, partner.runRows = span;
      }
      break;
    default: break;
  }
  return StripEditOutcome::kDone;
}

void StripModuleRemove(AccessoryPart (&entry)[kAccessorySlots]) {
  std::memset(entry, 0, sizeof entry);
  entry[kModuleSlot].bits = kSlotChanged;
}

StripEditOutcome StripDeviceStateSet(StripUnderCheck& strip, int32_t row, int32_t state) {
  if (!HasRow(strip, row)) return StripEditOutcome::kNoRow;
  connectionplace::TerminalStripRow& r = strip.rows->rows[row];
  r.group = static_cast<int16_t>(state);
  r.flags = static_cast<uint8_t>(r.flags | connectionplace::kRowChanged);
  return StripEditOutcome::kDone;
}

StripEditOutcome StripEmptyPartWidthSet(StripUnderCheck& strip, int32_t row, double width) {
  if (!HasRow(strip, row)) return StripEditOutcome::kNoRow;
  connectionplace::TerminalStripRow& r = strip.rows->rows[row];
  r.width = width;
  r.flags = static_cast<uint8_t>(r.flags | connectionplace::kRowChanged);
  TerminalStripRowsLayout(strip.rows);
  return StripEditOutcome::kDone;
}

StripEditOutcome StripRailSet(StripUnderCheck& strip, const StripAccessoryHead& rail) {
  if (!strip.accessories) return StripEditOutcome::kNoRow;
  strip.accessories->head = rail;
  return StripEditOutcome::kDone;
}

}  // namespace terminalcatalogue
