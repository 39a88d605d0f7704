// The shared rows of the cost-code dialogs: assignment, buttons and the confirmation
// box's summary.
#include "costs/cost_code_items.h"

#include <cstdio>

namespace {

constexpr int32_t kCodes = 5;
// The module strings of the summary.
constexpr int32_t kTotalText = 640, kCountedText = 641, kFaultyText = 642, kNotLoadedText = 643;
constexpr int32_t kStoredTexts[kCodes] = {644, 645, 646, 678, 682};
constexpr int32_t kNewCodeFormat = 647;
constexpr int32_t kChangedText = 627, kQuestionText = 615, kNothingText = 639;
constexpr int32_t kTemplateLessWidth = 200, kTemplateLessHeight = 250;

std::string Number(int32_t value, const char* format = "%i.") {
  char text[24];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

bool Listed(const CostListedRow& row) { return row.item && row.item->load == kCostItemLoaded; }

}  // namespace

bool CostItemChanged(const CostItem& item) { return item.newCode != item.storedCode || item.pending; }

int32_t CostAssign(std::vector<CostListedRow>& rows, CostAssignment action, uint8_t chosen) {
  int32_t changed = 0;
  for (CostListedRow& row : rows) {
    if (!Listed(row)) continue;
    const bool selectedOnly = action == kCostAssignSelected || action == kCostResetSelected;
    if (selectedOnly && !row.selected) continue;
    CostItem& item = *row.item;
    const uint8_t code = action == kCostAssignSelected || action == kCostAssignAll ? chosen : item.storedCode;
    if (item.newCode == code) continue;
    item.newCode = code;
    ++changed;
  }
  return changed;
}

CostButtons CostButtonsCompute(const std::vector<CostListedRow>& rows, uint8_t chosen) {
  CostButtons buttons;
  for (const CostListedRow& row : rows) {
    if (!Listed(row)) continue;
    const CostItem& item = *row.item;
    if (item.newCode != chosen) {
      buttons.assignAll = true;
      if (row.selected) buttons.assignSelected = true;
    }
    if (item.newCode != item.storedCode) buttons.resetAll = true;
    if (CostItemChanged(item)) buttons.record = true;
  }
  return buttons;
}

void CostStatisticsOfListed(const std::vector<CostListedRow>& rows, CostStatistics* statistics) {
  for (const CostListedRow& row : rows) {
    if (!Listed(row)) continue;
    const CostItem& item = *row.item;
    if (item.storedCode < kCodes) ++statistics->stored[item.storedCode];
    if (!CostItemChanged(item)) continue;
    ++statistics->changed;
    if (item.newCode < kCodes) ++statistics->byNewCode[item.newCode];
  }
}

CostSummary CostSummaryBuild(const CostStatistics& s, CostTextSource text, CostTextSource codeText) {
  CostSummary summary;
  std::vector<CostSummaryLine>& lines = summary.lines;
  lines.push_back({kSummaryRule, "", ""});
  lines.push_back({kSummaryBold, text(kTotalText), Number(s.total)});
  lines.push_back({kSummaryNormal, text(kCountedText), ""});
  if (s.faulty > 0) lines.push_back({kSummaryRed, text(kFaultyText), Number(s.faulty)});
  if (s.notLoaded > 0) lines.push_back({kSummaryRed, text(kNotLoadedText), Number(s.notLoaded)});
  for (int32_t code = 0; code < kCodes; ++code)
    if (s.stored[code] > 0) lines.push_back({kSummaryIndented, text(kStoredTexts[code]) + " :", Number(s.stored[code])});
  for (int32_t code = 0; code < kCodes; ++code) {
    if (s.byNewCode[code] <= 0) continue;
    char line[256];
    std::snprintf(line, sizeof line, text(kNewCodeFormat).c_str(), codeText(code).c_str());
    lines.push_back({kSummaryBlue, line, Number(s.byNewCode[code])});
  }
  lines.push_back({kSummaryRule, "", ""});
  if (s.changed > 0) {
    lines.push_back({kSummaryCentredBlue, text(kChangedText) + " " + Number(s.changed), ""});
    lines.push_back({kSummaryQuestion, text(kQuestionText), ""});
    summary.recordAllowed = true;
  } else {
    lines.push_back({kSummaryStop, text(kNothingText), ""});
  }
  return summary;
}

SIZE CostDialogSizeAtLeast(SIZE wanted, SIZE templateSize) {
  const LONG width = templateSize.cx - kTemplateLessWidth, height = templateSize.cy - kTemplateLessHeight;
  return {wanted.cx < width ? width : wanted.cx, wanted.cy < height ? height : wanted.cy};
}
