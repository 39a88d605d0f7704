// The confirmation of a page append, "QuestionForKabelErBox": the summary of what the
// append would do (pages, places, devices, circuit-wire groups, circuit wires, terminal
// and wire types, cables; the new ones, the limits exceeded, what cannot be copied),
// measured first so that the dialog fits it; OK only when nothing blocks the append.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "append/append_state.h"
#include "win32.h"

// The counts and texts the summary is written from.
struct AppendSummaryFacts {
  PageAppendStatistics statistics;
  int32_t pages = 0;
  bool otherProject = false;
  std::string projectName, projectText1, projectText2;
  int32_t unidentifiedSymbols = 0, unidentifiedFacilitySymbols = 0;
  int32_t terminalTypesFromProject = 0;
  int32_t cablesExisting = 0, cablesOfPages = 0;
  int32_t cablesBeyond = 0, breaksChanged = 0, numbersNotKept = 0, cablesFromProject = 0;
};

enum class SummaryColour { Black, Red, Green, Blue, Orange };
enum class SummaryLineKind { Text, Rule, SmallText };

// One line: a module string (textId > 0) or a literal, the count written at its right
// ("%i.") when it has one, a second text of another colour after it when the line has
// two parts (a limit: the existing count in green, then the refusal in red).
struct AppendSummaryLine {
  SummaryLineKind kind = SummaryLineKind::Text;
  int32_t textId = 0;
  std::string text;
  bool hasCount = false;
  int32_t count = 0;
  SummaryColour colour = SummaryColour::Black;
  bool centred = false;
  bool summaryFont = false;
};
// The lines in order, and whether the append is blocked (a limit, a facility type or
// symbol that cannot be copied).
std::vector<AppendSummaryLine> AppendSummaryLines(const AppendSummaryFacts& facts, bool* blocked);
// The facts of the current page append.
AppendSummaryFacts AppendSummaryFactsOf();

// Draws (draw 1) or only measures (draw 0) the summary in the dialog's control 32102;
// the height either way.
int32_t AppendSummaryPaint(HWND dialog, HFONT summaryFont, int32_t draw);
// Runs the confirmation: 1 append, 7 back to the append dialog, 2 leave the append.
int32_t AppendConfirmationRun(HWND owner, int32_t* graphics);
INT_PTR CALLBACK AppendConfirmationProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
