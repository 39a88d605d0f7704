// The GOOSE message rows of a control block.
#include "gooseconfig/message_rows.h"

#include <cmath>
#include <cstring>
#include <string>

#include "gooseconfig/dataset_membership.h"
#include "gooseconfig/goose_selection.h"
#include "iec/goose_elements.h"
#include "iec/iec61850_entities.h"

using namespace modulelib;

namespace {

constexpr double kPositionTolerance = 0.1;

void RowRepaint(HWND list, int32_t row) {
  if (!list) return;
  LVFINDINFOA find{};
  find.flags = LVFI_PARAM;
  find.lParam = row;
  const int item = ListView_FindItem(list, -1, &find);
  if (item >= 0) ListView_RedrawItems(list, item, item);
}

// The drawn publishers of the current control block compared with the rows.
void DrawingCompare() {
  GooseGraphicsState& g = GooseGraphics();
  const int32_t controlBlockId = GooseSelected().controlBlockId;
  for (const GoosePublisherElement& element : GooseElements().publishers) {
    GoosePublisherRecord publisher;
    std::memcpy(&publisher, element.publisher, sizeof publisher);
    if (publisher.controlBlock.id != controlBlockId) continue;
    GoosePublisherData data;
    std::memcpy(&data, element.data, sizeof data);
    const int32_t entries = std::min<int32_t>(std::max<int32_t>(publisher.entryCount, 0), kGooseMaxEntries);
    for (int32_t e = 0; e < entries; ++e) {
      const GooseDataEntry& entry = data.entries[e];
      const double x = element.head.x + entry.x;
      const double y = element.head.y;
      GooseMessageRow* found = nullptr;
      for (int32_t r = 0; r < g.rowCount; ++r)
        if (g.rows[r].attribute.id == entry.source.attributeId) found = found ? found : &g.rows[r];
      if (found && !(found->flags & kRowPlaced)) {
        found->flags |= kRowPlaced | 0xF8;
        found->field = element.head.field;
        found->page = element.head.page;
        found->x = x;
        found->y = y;
        continue;
      }
      if (found) {
        if (found->field != element.head.field) found->flags |= kRowFieldDiffers;
        if (found->page != element.head.page) found->flags |= kRowPageDiffers;
        if (std::fabs(found->x - x) > kPositionTolerance) found->flags |= kRowXDiffers;
        if (std::fabs(found->y - y) > kPositionTolerance) found->flags |= kRowYDiffers;
        continue;
      }
      if (g.rowCount >= kGooseMaxEntries) {
        MessageBeep(MB_OK);
        continue;
      }
      GooseMessageRow& row = g.rows[g.rowCount++];
      row = GooseMessageRow{};
      row.data.id = entry.source.dataId;
      FixedTextSet(row.data.name, entry.source.dataName);
      FixedTextSet(row.data.description, entry.source.dataDescription);
      row.data.logicalNodeId = entry.source.controlBlockNodeId;
      row.attribute.id = entry.source.attributeId;
      FixedTextCopy(row.attribute.name, sizeof row.attribute.name, entry.source.attributeName);
      row.attribute.dataId = entry.source.dataId;
      row.field = element.head.field;
      row.page = element.head.page;
      row.x = x;
      row.y = y;
      row.flags = kRowProblem;
    }
  }
}

// The data is still a row of the project database (a failed look-up counts as not).
bool DataStored(int32_t dataId) {
  if (dataId <= 0) return false;
  try {
    Data data;
    data.Select("ID=?", {SqlValue::Of(dataId)});
    return data.ID == dataId;
  } catch (const std::string&) {
    return false;
  }
}

bool Switchable(const GooseMessageRow& row) { return !(row.flags & (kRowPlaced | kRowProblem)); }

}  // namespace

void ControlBlockRowsBuild(HWND owner) {
  GooseSelection& s = GooseSelected();
  GooseGraphicsState& g = GooseGraphics();
  s.pending.clear();
  g.inputEntries.clear();
  MembersToRows(owner, "Too many DataAttrib for Gcb!: %s/%s/%s", "Too many DataAttrib for Gcb!: ???" "-%s");
  const IecDeviceTables& t = IecTables();
  for (int32_t r = 0; r < g.rowCount; ++r) {
    GooseMessageRow& row = g.rows[r];
    if (row.data.id == 0) {
      FixedTextSet(row.attribute.name, "???");
      continue;
    }
    for (const AttributePositionRow& position : t.goosePoints) {
      if (position.controlBlockId != s.controlBlockId || position.dataAttributeId != row.attribute.id ||
          position.posField <= 0)
        continue;
      row.field = position.posField;
      row.page = position.posPage;
      row.x = position.posX;
      row.y = position.posY;
      row.flags |= kRowPlaced;
    }
  }
  if (s.browseMode) {
    DrawingCompare();
    return;
  }
  for (int32_t r = 0; r < g.rowCount; ++r) {
    if (g.rows[r].flags != 0) continue;
    g.rows[r].flags = kRowOn;
    break;
  }
}

bool MessageRowSelected(HWND list, int32_t row) {
  if (!list) return row == GooseSelected().currentRow;
  for (int item = ListView_GetNextItem(list, -1, LVNI_SELECTED); item >= 0;
       item = ListView_GetNextItem(list, item, LVNI_SELECTED)) {
    LVITEMA lv{};
    lv.mask = LVIF_PARAM;
    lv.iItem = item;
    if (ListView_GetItem(list, &lv) && lv.lParam == row) return true;
  }
  return false;
}

bool MessageRowsSwitch(HWND list, bool on) {
  if (GooseSelected().browseMode) return false;
  GooseGraphicsState& g = GooseGraphics();
  bool changed = false, beeped = false;
  for (int32_t r = 0; r < g.rowCount; ++r) {
    if (!MessageRowSelected(list, r)) continue;
    GooseMessageRow& row = g.rows[r];
    if (!Switchable(row)) {
      if (!beeped) MessageBeep(MB_OK);
      beeped = true;
      continue;
    }
    const int32_t flags = on ? row.flags | kRowOn : row.flags & ~kRowOn;
    if (flags == row.flags) continue;
    row.flags = flags;
    RowRepaint(list, r);
    changed = true;
  }
  return changed;
}

bool MessageRowToggle(HWND list, int32_t r) {
  GooseGraphicsState& g = GooseGraphics();
  if (GooseSelected().browseMode) return false;
  if (r < 0 || r >= g.rowCount) {
    MessageBeep(MB_OK);
    return false;
  }
  GooseMessageRow& row = g.rows[r];
  if (row.flags & kRowPlaced) {
    if ((row.flags & (kRowPageDiffers | kRowXDiffers | kRowYDiffers)) && DataStored(row.data.id)) RowRepaint(list, r);
    MessageBeep(MB_OK);
    return false;
  }
  row.flags ^= kRowOn;
  RowRepaint(list, r);
  return true;
}

bool PendingInputsCollect(HWND list) {
  GooseSelection& s = GooseSelected();
  GooseGraphicsState& g = GooseGraphics();
  const IecDeviceTables& t = IecTables();
  bool took = false, beeped = false;
  for (int32_t r = 0; r < g.rowCount; ++r) {
    if (!(g.rows[r].flags & kRowOn) || !MessageRowSelected(list, r)) continue;
    std::erase_if(s.pending, [r](const PendingInput& p) { return p.row == r; });
    for (const SubscriberCandidate& candidate : s.candidates) {
      if (!(candidate.flags & kRowOn)) continue;
      PendingInput entry;
      entry.row = r;
      entry.logicalDevice = candidate.logicalDevice;
      entry.lln0 = candidate.lln0;
      if (r == s.currentRow) {
        entry.input = candidate.input;
        s.pending.push_back(entry);
        continue;
      }
      const InputRow* existing = nullptr;
      for (const InputRow& input : t.inputs)
        if (!existing && !input.deleted && !(input.state & kRowDeleted) && input.lln0Id == candidate.lln0.id &&
            input.controlBlockId == s.controlBlockId && input.dataAttributeId == g.rows[r].attribute.id)
          existing = &input;
      if (existing && existing->posField >= 1) {
        if (!beeped) MessageBeep(MB_OK);
        beeped = true;
        continue;
      }
      if (existing) entry.input = *existing;
      s.pending.push_back(entry);
    }
    took = true;
  }
  s.candidates.clear();
  return took;
}
