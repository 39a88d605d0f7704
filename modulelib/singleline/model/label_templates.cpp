// The label templates: the file "MonolineSablon.Sta" (the 15-byte head and the set as
// it lies in memory), the stored set and the list operations on a dialog's working
// copy. Sets and settings are compared byte by byte, so that a template matches exactly
// the label it was stored from.
#include "singleline/label_templates.h"

#include <cstring>

#include "frame/list_ctrl.h"
#include "frame/module_root.h"
#include "list_control.h"
#include "message_box.h"
#include "win32_file.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;

namespace singleline {

namespace {

constexpr char kHeader[kLabelTemplateHeaderBytes] = "TarvoCAD V8.23";
constexpr int32_t kNotWritable = 25;

void Beep() { MessageBeep(MB_OK); }

void Redraw(HWND list) {
  if (list != nullptr) ListCtrlRedrawVisible(list);
}

// The rows of the list again from the set: one a template, the new-template row after
// them in store mode, the current template selected.
void RowsShow(HWND list, ListControlDesc* record, LabelTemplateList& run) {
  if (list == nullptr || record == nullptr) return;
  TemplateListNewRowAdd(list, record, run);
  ListCtrlSelectionShow(list, record);
  Redraw(list);
}

}  // namespace

LabelTemplateSet LabelTemplateSetBuiltIn() {
  LabelTemplateSet set{};
  set.count = 1;
  set.current = 0;
  TextAttrib text{};
  text.color = 1;
  text.alignment = 3;
  text.paperSize = 1;
  text.width = 1.6;
  text.height = 5.0;
  set.slots[0] = LabelSettingsOf(5.0, 5.0, text);
  return set;
}

LabelSettings LabelSettingsOf(double offsetX, double offsetY, const TextAttrib& text) {
  LabelSettings settings;
  std::memset(&settings, 0, sizeof settings);
  settings.offsetX = offsetX;
  settings.offsetY = offsetY;
  settings.text = text;
  return settings;
}

bool LabelSettingsEqual(const LabelSettings& a, const LabelSettings& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool LabelTemplateSetsDiffer(const LabelTemplateSet& a, const LabelTemplateSet& b) {
  return std::memcmp(&a, &b, sizeof a) != 0;
}

void LabelTemplateSetClamp(LabelTemplateSet& set) {
  if (set.count < 0) {
    set.count = 0;
    set.current = -1;
  }
  if (set.count == 0) set.current = -1;
  if (set.count > kLabelTemplates) set.count = kLabelTemplates;
  if (set.current >= set.count) set.current = set.count - 1;
  if (set.current < -1) set.current = -1;
}

int32_t LabelTemplateFind(const LabelTemplateSet& set, const LabelSettings& settings) {
  const int32_t count = set.count < 0 ? 0 : (set.count > kLabelTemplates ? kLabelTemplates : set.count);
  for (int32_t i = 0; i < count; ++i)
    if (LabelSettingsEqual(set.slots[i], settings)) return i;
  return -1;
}

bool LabelTemplateFileRead(const std::string& path, LabelTemplateSet& set) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // The head of another build is read all the same. A short file is no set: taking the
  // part that was there would mix two sets, so the one in memory stands.
  uint8_t bytes[kLabelTemplateFileBytes];
  DWORD got = 0;
  const BOOL read = ReadFile(file, bytes, sizeof bytes, &got, nullptr);
  CloseHandle(file);
  if (!read || got != sizeof bytes) return false;
  std::memcpy(&set, bytes + kLabelTemplateHeaderBytes, sizeof set);
  return true;
}

int LabelTemplateFileWrite(HWND owner, const std::string& path, const LabelTemplateSet& set) {
  uint8_t bytes[kLabelTemplateFileBytes];
  std::memcpy(bytes, kHeader, sizeof kHeader);
  std::memcpy(bytes + kLabelTemplateHeaderBytes, &set, sizeof set);
  const std::string scratch = path + ".new";
  HANDLE file = CreateFileA(scratch.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  bool written = false;
  if (file != INVALID_HANDLE_VALUE) {
    DWORD put = 0;
    written = WriteFile(file, bytes, sizeof bytes, &put, nullptr) && put == sizeof bytes;
    written = CloseHandle(file) && written;
    written = written && MoveFileExA(scratch.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
    if (!written) DeleteFileA(scratch.c_str());
  }
  if (written) return 0;
  (void)owner;
  BoxQuestion(kNotWritable, path.c_str(), 0);
  return 1;
}

LabelTemplateState& LabelTemplates() {
  static LabelTemplateState state;
  return state;
}

std::string SingleLineLabelTemplatePath() {
  return std::string(ModuleInstallRoot()) + "TarvoWin32\\UserSettings\\MonolineSablon.Sta";
}

void LoadSingleLineLabelTemplates() { LabelTemplateFileRead(SingleLineLabelTemplatePath(), LabelTemplates().stored); }

int SaveSingleLineLabelTemplates(HWND owner) {
  return LabelTemplateFileWrite(owner, SingleLineLabelTemplatePath(), LabelTemplates().working);
}

bool InsertLabelTemplate(HWND list, int32_t row, ListControlDesc* record, LabelTemplateList& run) {
  if (run.mode == 1 || run.working == nullptr) return false;
  LabelTemplateSet& set = *run.working;
  if (set.count < 0) set.count = 0;
  if (set.count >= kLabelTemplates) {
    set.count = kLabelTemplates;
    Beep();
    return false;
  }
  const int32_t same = LabelTemplateFind(set, run.current);
  if (same >= 0) {
    set.current = same;
    if (record != nullptr) record->currentRow = same;
    if (list != nullptr && record != nullptr) {
      ListCtrlSelectRow(list, record, same, 1);
      ListCtrlSelectionShow(list, record);
    }
    Beep();
    return false;
  }
  if (row < 0) row = 0;
  if (row > set.count) row = set.count;
  std::memmove(&set.slots[row + 1], &set.slots[row], sizeof(LabelSettings) * static_cast<size_t>(set.count - row));
  set.slots[row] = run.current;
  set.count += 1;
  set.current = row;
  if (record != nullptr) record->currentRow = row;
  RowsShow(list, record, run);
  return true;
}

bool DeleteLabelTemplate(HWND list, ListControlDesc* record, LabelTemplateList& run) {
  if (run.working == nullptr) return false;
  LabelTemplateSet& set = *run.working;
  if (set.current < 0 || set.count == 0) return false;
  if (set.count < 0) set.count = 0;
  if (set.count > kLabelTemplates) set.count = kLabelTemplates;
  if (set.current >= set.count) set.current = set.count - 1;
  if (set.current < 0) return false;
  const int32_t at = set.current;
  std::memmove(&set.slots[at], &set.slots[at + 1], sizeof(LabelSettings) * static_cast<size_t>(set.count - at - 1));
  std::memset(&set.slots[set.count - 1], 0, sizeof(LabelSettings));
  set.count -= 1;
  if (set.current >= set.count) set.current = set.count - 1;
  if (record != nullptr) record->currentRow = set.current;
  RowsShow(list, record, run);
  return true;
}

bool MoveLabelTemplate(int32_t target, HWND list, ListControlDesc* record, LabelTemplateList& run) {
  if (run.working == nullptr) return false;
  LabelTemplateSet& set = *run.working;
  if (target == set.current || set.current < 0 || set.count <= 0) return false;
  if (set.count > kLabelTemplates) set.count = kLabelTemplates;
  if (set.current >= set.count) set.current = set.count - 1;
  if (target < 0) target = 0;
  if (target >= set.count) target = set.count - 1;
  if (target == set.current) return false;
  const LabelSettings dragged = set.slots[set.current];
  if (target < set.current) {
    std::memmove(&set.slots[target + 1], &set.slots[target],
                 sizeof(LabelSettings) * static_cast<size_t>(set.current - target));
  } else {
    std::memmove(&set.slots[set.current], &set.slots[set.current + 1],
                 sizeof(LabelSettings) * static_cast<size_t>(target - set.current));
  }
  set.slots[target] = dragged;
  // The set's current index stays; the selection of the target row sets it.
  if (record != nullptr) record->currentRow = target;
  if (list != nullptr && record != nullptr) ListCtrlSelectRow(list, record, target, 1);
  Redraw(list);
  return true;
}

void TemplateListNewRowAdd(HWND list, ListControlDesc* record, LabelTemplateList& run) {
  if (list == nullptr || record == nullptr || run.working == nullptr) return;
  LabelTemplateSet& set = *run.working;
  bool room = true;
  if (set.count < 0) set.count = 0;
  if (set.count >= kLabelTemplates) {
    set.count = kLabelTemplates;
    room = false;
  }
  ListCtrlRowsReset(list, record, set.count, set.current);
  if (set.count == 0) {
    // No rows: in store mode the list stays usable for the Insert key, in pick mode
    // there is nothing to pick from.
    EnableWindow(list, run.mode == 0 ? TRUE : FALSE);
    return;
  }
  if (run.mode != 0 || !room || LabelTemplateFind(set, run.current) >= 0) return;
  // The new-template row is no template: the record's row count stays the set's.
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = set.count;
  item.pszText = LPSTR_TEXTCALLBACKA;
  item.lParam = kLabelTemplateNewRow;
  SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

}  // namespace singleline
