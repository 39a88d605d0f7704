// The icons of a terminal row in its picture cell, copied from the "SorLec" strip:
// bridges, busbar links, the wire flags' cuts, the lamella kind, the marking, the
// multi-level mark and the shading of the icon columns.
#include "strip_content_list.h"

#include <algorithm>
#include <cstring>

#include "attribute_samples.h"
#include "pointfiles/point_records.h"
#include "stores/field_records.h"
#include "stores/project_settings.h"

using namespace modulekit;
using namespace modulelib;

namespace terminalcatalogue {

namespace {

constexpr int kColumnX[5] = {11, 31, 61, 21, 51};
constexpr int kIconWidth = 10, kFlagWidth = 5;
constexpr int kShadeImage = 773, kMultiLevelImage = 823;
constexpr uint8_t kShadeBits[5] = {1, 4, 16, 2, 8};

struct Icons {
  HDC dc, images;
  RECT cell;
  int Height() const { return cell.bottom - cell.top; }
  void Put(int x, int width, int source, DWORD rop = SRCCOPY) const {
    BitBlt(dc, cell.left + x, cell.top, width, Height(), images, source, 0, rop);
  }
  void Column(int column, int source) const { Put(kColumnX[std::clamp(column, 0, 4)], kIconWidth, source); }
};

int LinkImage(uint8_t code) {
  switch (code) {
    case 3: return 70;
    case 4: return 80;
    case 2: return 90;
    case 10: return 100;
    case 30: return 110;
    case 20: return 120;
    default: return 60;
  }
}

int BridgeImage(uint8_t mark, int column) {
  if (column == 0 || column == 3) return mark == connectionplace::kBridgeToNext ? 753 : 763;
  return mark == connectionplace::kBridgeToNext ? 10 : 20;
}

// The cut a wire flag word's low (`high` false) or high code gives, or 0 for none.
int FlagImage(int16_t flags, bool high, int base) {
  if (!high) {
    if (!(flags & 0x01)) return 0;
    const int code = flags & 7;
    return code == 3 ? base : code == 5 ? base + 5 : code == 7 ? base + 10 : 0;
  }
  if (!(flags & 0x08)) return 0;
  const int code = flags & 56;
  return code == 24 ? base : code == 40 ? base + 5 : code == 56 ? base + 10 : 0;
}

// The marking of a terminal row: its type's style as a symbol turned a quarter (the
// other way when the terminal's first level says so); a line sample when the type has
// no style that can be made.
void MarkingDraw(const Icons& icons, const connectionplace::TerminalStripRow& row, const ConnectionPointTable* terminals) {
  const RECT sample{icons.cell.left + 41, icons.cell.top, icons.cell.left + 51, icons.cell.bottom};
  const int32_t count = terminals ? std::clamp<int32_t>(terminals->count, 0, kConnectionPointsBuffer) : 0;
  if (row.number >= 0 && row.number < count) {
    const ConnectionPointEntry& terminal = terminals->entries[row.number];
    const int type = terminal.typeCode - 2;
    if (type >= 0 && type < kTerminalTypes) {
      StyleRecord style{};
      std::memcpy(&style, FieldRecords().terminalTypes.block1[type], sizeof style);
      StyleRecord made{};
      if (StyleRecordMake(style.kind, style.index, style.values[0], style.values[1], style.values[2], style.size[0],
                          style.size[1], made) == 1) {
        SymbolAttrib symbol{};
        std::memcpy(&symbol, &made, sizeof symbol);
        SymbolSampleDraw(icons.dc, sample, symbol, 1, 0, (terminal.sub[0].marker & 0x08) ? -90.0 : 90.0);
        return;
      }
    }
  }
  LineSampleDraw(icons.dc, sample, LineAttrib{0, 0, 1}, 1, 0);
}

}  // namespace

void TerminalStripIconsDraw(const connectionplace::TerminalStripRowList& list, const ConnectionPointTable* terminals, int32_t index,
                            const RECT& cell, HDC dc, HDC images) {
  if (index < 0 || index >= std::clamp(list.count, 0, connectionplace::kStripRowListMost) || !dc || !images) return;
  const connectionplace::TerminalStripRow& row = list.rows[index];
  const Icons icons{dc, images, cell};
  if (row.bridge1) {
    const int column = row.iconColumns[1] & 0x0F;
    icons.Column(column, BridgeImage(row.bridge1, column));
  }
  if (row.busbar1) icons.Column(row.iconColumns[0] & 0x0F, LinkImage(row.busbar1));
  if (const int source = FlagImage(row.wireFlagsA, false, 708)) icons.Put(0, kFlagWidth, source);
  if (const int source = FlagImage(row.wireFlagsB, false, 738)) icons.Put(5, kFlagWidth, source);
  if (const int source = FlagImage(row.wireFlagsA, true, 693)) icons.Put(77, kFlagWidth, source);
  if (const int source = FlagImage(row.wireFlagsB, true, 723)) icons.Put(72, kFlagWidth, source);
  if (row.lamella >= 1 && row.lamella <= 3) icons.Column(row.iconColumns[3] & 0x0F, 20 + 10 * row.lamella);
  if (row.marking) MarkingDraw(icons, row, terminals);
  const bool terminal = row.kind == connectionplace::kRowTerminal;
  if (terminal && terminals && row.number >= 0 && row.number < std::clamp<int32_t>(terminals->count, 0, kConnectionPointsBuffer) &&
      terminals->entries[row.number].subPoints > 1)
    icons.Put(11, 24, kMultiLevelImage);
  if (row.busbar2) icons.Column(row.iconColumns[0] >> 4, LinkImage(row.busbar2));
  if (row.bridge2) {
    const int column = row.iconColumns[1] >> 4;
    icons.Column(column, BridgeImage(row.bridge2, column));
  }
  for (int column = 0; column < 5; ++column)
    if (row.iconColumns[4] & kShadeBits[column]) icons.Put(kColumnX[column], kIconWidth, kShadeImage, SRCAND);
}

}  // namespace terminalcatalogue
