// The comb and list part of the cable laying analysis: the combs of the analysed pages
// collected and snapped onto their channels with the cables of the parts report at that
// point, ordered and numbered, then redrawn on their pages, drawn on the generated comb
// pages, the cable diameters taken from the cable catalogue and the route pages drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "base/channel_element.h"
#include "combs/comb_element.h"

struct CombTableRow {
  CombAttributes Attributes{};
  ChanelElement ChanelAtComb{};
  int32_t OnChannel = 0;
  int32_t SegmentNumber = 0;
  std::vector<int32_t> Cables;   // rows of the loaded cable list
  double PosX = 0, PosY = 0;     // the comb's point on its channel
  int32_t RecordAddress = 0;
  int32_t Page = 0;
  uint8_t Order = 0;             // 0x01 to be ordered, 0x02 taken into its page, 0x04 ordered in its band
};
std::vector<CombTableRow>& CombTable();
// Every comb's cable list and the table released.
void FreeCombTable();

void RunCombAndListSteps();
void CollectAllCombs();
void CollectPageCombs(int32_t page);
void ConnectPageCombs(int32_t page);
// The last channel of the current page in record order whose body holds the point: 1
// found (`foot` the point on its axis, `channel` its data), else 0 (`foot` the point).
int32_t FindChannelAtPoint(const double point[2], double foot[2], ChanelElement& channel);
// Reading order (bands of 1000 units left to right, each top to bottom), templates,
// duplicate codes and the automatic codes.
void OrderCombs();
// The comb at `index` exchanged with the first row of its page whose order has a bit of
// `mustHave` and none of `setBit`, which gets `setBit`; false when no row qualifies.
bool MoveCombRow(int32_t page, int32_t index, int32_t& newIndex, uint8_t mustHave, uint8_t setBit);
void RedrawAllCombs();
void RedrawPageCombs(int32_t page);
// The outer diameters of the list's cables from the cable catalogue; 10 for a cable the
// catalogue does not give one.
void LoadCableDatabase();
