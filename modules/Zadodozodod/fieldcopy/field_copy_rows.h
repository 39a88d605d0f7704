// The rows of "FieldDataListBox": each field that the copied field's places refer to,
// with the field of the target project it becomes, coloured and marked by what happens
// to it (the copied field itself, a field the target lacks, one that will be made, the
// others), and its per-field number in red where the two projects differ or in purple
// where the target takes the source's over.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

struct FieldMappingRow {
  int source = 0;            // field number in the source project
  int target = 0;            // in the target project
  bool isSource = false;     // the copied field itself
  bool missing = false;      // no field of that name in the target
  bool created = false;      // and it will be made
  int sourceTag = 0, targetTag = 0;
  bool takeTag = false;      // the made field takes the source's per-field number
};

struct FieldMappingStyle {
  COLORREF text = 0;
  int image = 15;            // offset in the "Check" picture strip
  COLORREF tag = 0;
};
FieldMappingStyle FieldMappingRowStyle(const FieldMappingRow& row);
// The columns: number, name, titles, tag, "->", target number, name, tag.
std::vector<std::string> FieldMappingCells(const FieldMappingRow& row, const std::string& sourceName,
                                           const std::string& title1, const std::string& title2,
                                           const std::string& targetName);
// Paints one row of the owner-drawn list, the tag columns in their own colour.
void DrawFieldMappingItem(const DRAWITEMSTRUCT* item, const FieldMappingRow& row,
                          const std::vector<std::string>& cells);

// The status picture of the field copy's source dialog (item 10501) for its status text:
// a question (151), a stop (153, 154), an OK (155) or a raised hand (152).
const char* FieldCopyStatusIconName(int textId);
void FieldCopyStatusIconShow(HWND dialog, int textId);
