// The potentials of a copied field: each potential of a copied page's grid becomes a new
// row of the target project's database, placed in the target field. The target
// project's database is on connection slot 0, the source project's on slot 1 when the
// projects differ.
#pragma once

#include <cstdint>

#include "win32.h"

struct PotencialCopyState {
  bool twoProjects = false;
  bool targetOpen = false;
  bool sourceOpen = false;
  int32_t targetField = 0;
  bool noMoreFailureBoxes = false;   // lasts while the module is loaded
};
PotencialCopyState& PotencialCopy();

void OpenProjectSqlite(HWND owner, const char* targetProject, int sourceField, int targetField,
                       const char* sourceProject);
// The new row's ID, or 0 when no copy was made; column and row name the grid cell in the
// failure message.
int32_t LoadPotencialForCopy(HWND owner, int column, int row, int32_t potentialId);
void CloseProjectSqlite();
