// The cable comb as a drawing element "KabelComb": its block "KabelCombGrafikAttributum"
// written and read, its code text, the comb found near a point, and the cables of the
// channel segment under a point read from the plan's channel parts report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/state_files.h"

#pragma pack(push, 1)
// The comb's block: its offset from the point on the channel, the channel segment it
// stands on and its drawing settings as they were when it was made.
struct [[gnu::packed]] CombAttributes {
  char version[6];
  double offsetX;     // the comb's placed point less its channel point
  double offsetY;
  int16_t segment;    // the channel segment's index + 1, from the parts report
  CombSettings settings;
};
static_assert(sizeof(CombAttributes) == 282);
static_assert(offsetof(CombAttributes, offsetX) == 6);
static_assert(offsetof(CombAttributes, offsetY) == 14);
static_assert(offsetof(CombAttributes, segment) == 22);
static_assert(offsetof(CombAttributes, settings) == 24);
#pragma pack(pop)

constexpr int32_t kCombGroupType = 88003;
constexpr int32_t kCombArmType = 88803;
constexpr char kCombElementName[] = "KabelComb";
constexpr char kCombBlockName[] = "KabelCombGrafikAttributum";
constexpr char kCombVersion[] = "V8.10";

// Every live record of the current buffer made one comb element of `graphicType`,
// framed by the four corners (x, y each) and carrying the block.
void WriteCombElementData(CombAttributes attributes, const double corners[8], int32_t graphicType);
// The block of the group whose header was read just before: 1 read, 0 absent or of
// another version (the record cleared). Keeps its segment as the current one.
int32_t ReadCombElementData(CombAttributes& out);
// The comb's code: its own number wins over `n`; decimal, letters, or its own text.
void CombCodeText(int32_t n, CombSettings& settings);
// The comb of the current drawing (the last one met) whose point lies within 5 paper
// millimetres of (x, y): 1 found, `point` its point on the channel.
int32_t FindCombNear(double x, double y, double point[2], CombAttributes& out);

// The module's comb words: the segment of the comb last read or snapped and the cable
// index list of the channel segment under it (rows of the loaded cable list).
int16_t& CombSegmentNumber();
std::vector<int32_t>& CombCableIndexList();
void CombCableIndexListFree();

// The segment of page `page` of the parts report `text` under (x, y): 1 found, its
// cables into the index list, its number + 1 the segment number and `angle` its
// direction, turned by 180 when the point lies on the other side. 0 otherwise.
int32_t ChannelCablesAtPointRead(const std::string& text, int32_t page, double x, double y, double& angle);
// The same over the current plan's report "ChanelList" of the current page.
int32_t ReadChannelCablesAtPoint(double x, double y, double& angle);
