// What the append dialog and its source dialog show about the source: the chosen pages
// as runs of page numbers, the version mark of a project data file, whether a project
// and field may be chosen as the source (with the state icon and text), the project and
// field texts of the append dialog, and the page list of the page choice dialog.
#pragma once

#include <cstdint>
#include <string>

#include "cp1250.h"
#include "list_control.h"
#include "win32.h"

// The texts the page choice is written with (module strings 4904-4906).
struct AppendChoiceWords {
  std::string currentPage = "Aktuális tervlap!!!...."_cp.c_str();
  std::string onePage = "lap....";
  std::string pages = "lapok....";
};
// The chosen pages of the 512 entries, each shown as offset + page number: the current
// page alone as " %i. -" and the current-page word, else runs "11-13, 15, 17-18." and the
// one-page or pages word; no page at all " - ?".
std::string AppendPageChoiceText(const int16_t* selection, int32_t offset, bool currentPageOnly,
                                 int32_t currentPage, const AppendChoiceWords& words);

// Whether the chosen project and field may become the source, and how the state icon
// says it: OK enabled, the module string and the icon name.
struct AppendSourceVerdict {
  bool okEnabled = false;
  int32_t textId = 0;
  const char* icon = "";
};
AppendSourceVerdict AppendSourceVerdictOf(bool fieldCheck, int32_t field, bool fieldExists, int32_t versionCode);

// Sets the page append's current-page-only flag from the source and the page choice.
void AppendCurrentPageOnlyCheck();
// The texts of the append dialog: project (2001, 2003, 2004), field (2021, 2032, 2022,
// 2023) and page choice (1851).
void AppendProjectTextsShow(HWND dialog);
void AppendSourceFieldShow(HWND dialog);
void AppendPageChoiceShow(HWND dialog);
// The source field's name and first title, from the source project's tables when it is
// another project.
std::string AppendSourceFieldName(int32_t field);
std::string AppendSourceFieldTitle(int32_t field, int32_t which);
// A name with its mark before it ("=", "+"), which names typed with their mark keep once.
std::string MarkedName(char mark, const std::string& name);

// The page choice dialog's list: one row per source page, the chosen ones selected; OK
// and the selection buttons only when there are pages. The buttons 2061 (select all),
// 2063 (none) and 1614 (invert) change the rows.
void AppendPageListFill(HWND dialog, HWND list, ListControlDesc* record);
void AppendPageListSelect(HWND list, int32_t command);
