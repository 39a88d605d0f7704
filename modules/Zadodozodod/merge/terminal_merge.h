// The terminal step of the field copy's merge: the field's terminal types name a group
// and a terminal of the project's terminal catalogue ("Sorkapoc") by number and name;
// each takes the target's numbers of the same names, and a group or terminal the target
// lacks is made from the source catalogue's, with its level-1 parent.
#pragma once

#include <cstdint>
#include <vector>

#include "win32.h"

struct TerminalCatalogueRow {
  int parent = 0;
  char parentName[21] = "";
  int group = 0;
  char groupName[21] = "";
  int terminal = 0;  // 0: a group without terminals
  char terminalName[21] = "";
};

struct TerminalCatalogueTable {
  std::vector<TerminalCatalogueRow> rows;  // at most 8192
};

void TerminalCatalogueTableBuild(int unit, TerminalCatalogueTable& table);
// Terminal type k (0-29) of the field's record takes the target's numbers; true when
// they changed.
bool MergeTerminalTypeReference(int k, TerminalCatalogueTable& target, const TerminalCatalogueTable& source);
// 0 the step ended normally (also with nothing to do), 1 it failed or was stopped.
int MergeTerminalDatabase(HWND progress);
