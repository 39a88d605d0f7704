// Before a field is deleted: the mounting places of the project's other fields that are
// assigned to it, collected on a worker while a progress dialog waits, and the question
// that lists them by the field holding them.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

struct AssignedPlace {
  std::string name;
  std::string description;
};
struct FieldPlacesEntry {
  int field = 0;
  std::string name;
  std::vector<AssignedPlace> places;
};
std::vector<FieldPlacesEntry>& FieldPlacesList();

// 0 the delete may go on (nothing assigned, or the user confirmed); 1 it must not.
int CollectFieldPlaces(HWND owner);
DWORD WINAPI CollectFieldPlacesThread(LPVOID dialog);
// The places of field `field` assigned to the field being deleted (the current one),
// shown in the progress dialog when there is one.
void CollectFieldPlacesOfField(HWND dialog, int field);
INT_PTR CALLBACK FieldPlacesQuestionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The height the list needs; draws only with `draw`.
int FieldPlacesQuestionPaint(HWND dialog, HFONT bold, int draw);
void FieldPlacesQuestionLayout(HWND dialog, int height);
