// The source texts of the page append dialogs.
#include "append/append_texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "append/append_state.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

constexpr int32_t kSelectAll = 2061, kSelectNone = 2063, kSelectInvert = 1614;
constexpr int32_t kCommonPartField = 255;
constexpr char kNothing[] = "Nincs...  ";

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Show(HWND dialog, int32_t id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); }

AppendChoiceWords ModuleChoiceWords() {
  AppendChoiceWords words;
  char text[32];
  if (LoadStringA(ModuleResourceInstance(), 4904, text, 24) > 0) words.currentPage = text;
  if (LoadStringA(ModuleResourceInstance(), 4905, text, 8) > 0) words.onePage = text;
  if (LoadStringA(ModuleResourceInstance(), 4906, text, 10) > 0) words.pages = text;
  return words;
}

}  // namespace

std::string AppendPageChoiceText(const int16_t* selection, int32_t offset, bool currentPageOnly,
                                 int32_t currentPage, const AppendChoiceWords& words) {
  char number[16];
  if (currentPageOnly) {
    std::snprintf(number, sizeof number, " %i. -", offset + currentPage);
    return number + words.currentPage;
  }
  std::string text;
  int32_t pages = 0;
  for (int32_t i = 0; i < kAppendPages; ++i) {
    if (!selection[i]) continue;
    int32_t last = i;
    while (last + 1 < kAppendPages && selection[last + 1]) ++last;
    if (!text.empty()) text += ", ";
    text += std::to_string(offset + i + 1);
    if (last > i) text += "-" + std::to_string(offset + last + 1);
    pages += last - i + 1;
    i = last;
  }
  if (pages == 0) return " - ?";
  return text + "." + (pages == 1 ? words.onePage : words.pages);
}

AppendSourceVerdict AppendSourceVerdictOf(bool fieldCheck, int32_t field, bool fieldExists, int32_t versionCode) {
  const bool format = versionCode == 29 || versionCode == 33 || versionCode == 37 || versionCode == 39;
  if (!format) return {false, 4943, "IconStop"};
  if (fieldCheck && field == kCommonPartField) return {false, 4941, "IconStop"};
  if (fieldCheck && field >= 1 && fieldExists) return {true, 4942, "IconOk"};
  if (fieldCheck && field >= 1) return {false, 4940, "IconHand"};
  return {false, 4939, "IconQuest"};
}

void AppendCurrentPageOnlyCheck() {
  PageAppendState& s = PageAppend();
  const int32_t page = CurrentFieldState().pageNumber;
  s.currentPageOnly = !s.otherProject && s.sourceField == FieldUnit().currentField && AppendSelectedCount() == 1 &&
                      page >= 1 && page <= kAppendPages && s.pageSelection[page - 1] != 0;
}

std::string AppendSourceFieldName(int32_t field) {
  if (field < 1 || field > kFieldSlots) return "";
  const PageAppendState& s = PageAppend();
  const FieldNameTable& names =
      s.otherProject && !s.sourceFieldNames.empty() ? s.sourceFieldNames.front() : ProjectFieldNames();
  return Bounded(names.designation[field - 1], 17);
}

std::string AppendSourceFieldTitle(int32_t field, int32_t which) {
  if (field < 1 || field > kFieldSlots) return "";
  const PageAppendState& s = PageAppend();
  const FieldTitleTable& titles =
      s.otherProject && !s.sourceFieldTitles.empty() ? s.sourceFieldTitles.front() : ProjectFieldTitles();
  return Bounded(which == 0 ? titles.title[field - 1] : titles.title2[field - 1], 37);
}

std::string MarkedName(char mark, const std::string& name) {
  return !name.empty() && name[0] == mark ? name : std::string(1, mark) + name;
}

void AppendProjectTextsShow(HWND dialog) {
  const PageAppendState& s = PageAppend();
  if (s.otherProject) {
    Show(dialog, 2001, Bounded(s.sourceProject, sizeof s.sourceProject));
    Show(dialog, 2003, Bounded(s.sourceProjectTexts[0], 41));
    Show(dialog, 2004, Bounded(s.sourceProjectTexts[1], 41));
    return;
  }
  Show(dialog, 2001, Bounded(FieldProject().projectName, 33));
  Show(dialog, 2003, Bounded(ProjectHeader().designation, sizeof ProjectHeader().designation));
  Show(dialog, 2004, Bounded(ProjectHeader().title, sizeof ProjectHeader().title));
}

void AppendSourceFieldShow(HWND dialog) {
  const int32_t field = PageAppend().sourceField;
  Show(dialog, 2021, field ? std::to_string(field) + "." : std::string());
  Show(dialog, 2032, field ? MarkedName('=', AppendSourceFieldName(field)) : std::string());
  Show(dialog, 2022, AppendSourceFieldTitle(field, 0));
  Show(dialog, 2023, AppendSourceFieldTitle(field, 1));
}

void AppendPageChoiceShow(HWND dialog) {
  const PageAppendState& s = PageAppend();
  static const AppendChoiceWords words = ModuleChoiceWords();
  Show(dialog, 1851,
       AppendPageChoiceText(s.pageSelection, s.sourcePageOffset, s.currentPageOnly != 0, CurrentFieldState().pageNumber, words));
}

void AppendPageListFill(HWND dialog, HWND list, ListControlDesc* record) {
  const PageAppendState& s = PageAppend();
  const int32_t pages = std::min<int32_t>(s.sourcePageCount, kAppendPages);
  for (int32_t id : {IDOK, kSelectAll, kSelectNone, kSelectInvert}) EnableWindow(GetDlgItem(dialog, id), pages > 0);
  int32_t focus = 0;
  for (int32_t i = 0; i < pages; ++i)
    if (!s.pageSelection[i]) {
      focus = i;
      break;
    }
  ListCtrlRowsReset(list, record, pages, focus);
  for (int32_t i = 0; i < pages; ++i) ListCtrlSelectRow(list, record, i, s.pageSelection[i] ? 1 : 0);
  if (pages > 0) ListView_SetItemState(list, focus, LVIS_FOCUSED, LVIS_FOCUSED);
  ListCtrlSelectionShow(list, record);
}

void AppendPageListSelect(HWND list, int32_t command) {
  if (command != kSelectAll && command != kSelectNone && command != kSelectInvert) return;
  const int32_t rows = ListView_GetItemCount(list);
  for (int32_t i = 0; i < rows; ++i) {
    const bool selected = ListView_GetItemState(list, i, LVIS_SELECTED) != 0;
    const bool want = command == kSelectAll ? true : command == kSelectNone ? false : !selected;
    ListView_SetItemState(list, i, want ? LVIS_SELECTED : 0, LVIS_SELECTED);
  }
}
