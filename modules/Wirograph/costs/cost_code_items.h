// What the three cost-code dialogs share of their rows: each listed item carries the
// code as read and the code to be recorded; the assignment actions, the enabled state of
// the buttons and the counts the confirmation box shows work on the listed items only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

enum CostItemLoad : uint8_t { kCostItemNotLoaded = 0, kCostItemLoaded = 1, kCostItemFaulty = 2 };

struct CostItem {
  uint8_t load = kCostItemNotLoaded;
  uint8_t storedCode = 0;
  uint8_t newCode = 0;
  uint8_t pending = 0;  // terminals: the code still has to reach the plan pages
};

// Changed: its new code differs from the stored one (or, for terminals, it is pending).
bool CostItemChanged(const CostItem& item);

// One row of the main list: its item (null for a row that is no item) and whether the
// user selected it.
struct CostListedRow {
  CostItem* item;
  bool selected;
};

enum CostAssignment {
  kCostAssignSelected,  // 1828, Insert, double click
  kCostAssignAll,       // 2061
  kCostResetAll,        // 2063
  kCostResetSelected,   // Delete
};
// Sets the new codes of the rows the action takes; only loaded items change. The
// number of rows whose new code changed.
int32_t CostAssign(std::vector<CostListedRow>& rows, CostAssignment action, uint8_t chosen);

struct CostButtons {
  bool assignAll = false;       // 2061
  bool resetAll = false;        // 2063
  bool record = false;          // 1
  bool assignSelected = false;  // 1828
};
CostButtons CostButtonsCompute(const std::vector<CostListedRow>& rows, uint8_t chosen);

struct CostStatistics {
  int32_t total = 0;
  int32_t faulty = 0;
  int32_t notLoaded = 0;
  int32_t stored[5] = {};   // listed loaded items by stored code
  int32_t changed = 0;      // listed changed items
  int32_t byNewCode[5] = {};  // listed changed items by new code
};
// The listed counts of the rows (total, faulty and not loaded the member counts itself).
void CostStatisticsOfListed(const std::vector<CostListedRow>& rows, CostStatistics* statistics);

// The summary of the confirmation box, top down. A line has a caption, a count text
// (empty for none) and its look; `recordAllowed` says whether Record may be pressed.
enum CostSummaryLook { kSummaryBold, kSummaryNormal, kSummaryRed, kSummaryIndented, kSummaryBlue, kSummaryCentredBlue,
                       kSummaryQuestion, kSummaryStop, kSummaryRule };
struct CostSummaryLine {
  CostSummaryLook look;
  std::string text;
  std::string count;
};
struct CostSummary {
  std::vector<CostSummaryLine> lines;
  bool recordAllowed = false;
};
// `text` gives the module string of an id; `codeText` the choice text of a code.
typedef std::string (*CostTextSource)(int32_t id);
CostSummary CostSummaryBuild(const CostStatistics& statistics, CostTextSource text, CostTextSource codeText);

// A resized dialog keeps at least its template size less 200 by 250 pixels.
SIZE CostDialogSizeAtLeast(SIZE wanted, SIZE templateSize);
