// The entry templates file and the template match of the device dialogs. The file is
// the 15-byte header and the table as it lies in memory; a table is compared byte by
// byte, so that a template matches exactly the settings it was stored from.
#include "single_line_templates.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "frame/ell.h"
#include "cp1250.h"
#include "message_box.h"
#include "volmarkmain.h"
#include "stores/field_unit.h"
#include "win32_file.h"
#include "win32_user.h"

using namespace modulekit;

namespace {

constexpr int32_t kPathsCentralFolder = 18;
constexpr int32_t kPathsFolderSize = 64;
constexpr int kQxvMode = 2;

std::string FolderText(const char* text, size_t size) {
  return std::string(text, strnlen(text, size));
}

// The selection alone never makes two tables differ: the list's OK sets it.
bool TablesDiffer(const SingleLineTemplateTable& a, const SingleLineTemplateTable& b) {
  return a.count != b.count || std::memcmp(a.slots, b.slots, sizeof a.slots) != 0;
}

void EditFromEntry(SingleLineTemplateEdit& edit, const SingleLineTemplateEntry& entry) {
  edit.offsetX = entry.offsetX;
  edit.offsetY = entry.offsetY;
  edit.text = entry.text;
}

void OffsetShow(HWND dialog, int control, double value, const char* unit) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f%s", value, unit);
  SetDlgItemTextA(dialog, control, text);
}

void Enable(HWND dialog, int control, bool on) {
  if (HWND item = GetDlgItem(dialog, control)) EnableWindow(item, on ? TRUE : FALSE);
}

}  // namespace

SingleLineTemplateState& SingleLineTemplates() {
  static SingleLineTemplateState state;
  return state;
}

std::string SingleLineTemplateFilePath() {
  std::string folder = std::string(ModuleInstallRoot()) + "TarvoWin32\\UserSettings\\";
  const Ell* ell = ModuleGlobalsRecord().ell;
  if (FieldUnit().currentField == 255 && ell != nullptr && SingleLineTemplates().utilityMode == kQxvMode) {
    const std::string own = FolderText(ell->UtilityCentreFolder, sizeof ell->UtilityCentreFolder);
    if (!own.empty()) {
      folder = own;
    } else if (ell->SystemPaths != nullptr) {
      folder = FolderText(reinterpret_cast<const char*>(ell->SystemPaths) + kPathsCentralFolder,
                          kPathsFolderSize);
    }
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
  }
  return folder + "MonolineSablon.Sta";
}

void LoadSingleLineTemplates() { singleline::LabelTemplateFileRead(SingleLineTemplateFilePath(), SingleLineTemplates().loaded); }

int SaveSingleLineTemplates() {
  return singleline::LabelTemplateFileWrite(nullptr, SingleLineTemplateFilePath(), SingleLineTemplates().working);
}

SingleLineTemplateEntry SingleLineTemplateEntryOf(const SingleLineTemplateEdit& edit) {
  return singleline::LabelSettingsOf(edit.offsetX, edit.offsetY, edit.text);
}

int32_t SingleLineTemplateMatch(SingleLineTemplateEdit& edit) {
  SingleLineTemplateState& s = SingleLineTemplates();
  singleline::LabelTemplateSetClamp(s.loaded);
  if (s.loaded.count != 0) {
    s.current = SingleLineTemplateEntryOf(edit);
    s.working = s.loaded;
    if (edit.voltageColour)
      for (SingleLineTemplateEntry& slot : s.working.slots) slot.text.color = s.current.text.color;
    s.loaded.current = -1;
    for (int32_t i = 0; i < s.working.count; ++i) {
      if (std::memcmp(&s.current, &s.working.slots[i], sizeof s.current) == 0) {
        s.loaded.current = i;
        break;
      }
    }
  }
  const int32_t selection = s.loaded.current;
  edit.templateLetter = selection < 0 ? 0 : static_cast<uint8_t>(selection + 1);
  return selection;
}

void SingleLineTemplateStateShow(HWND dialog, SingleLineTemplateEdit& edit) {
  const int32_t selection = SingleLineTemplateMatch(edit);
  const SingleLineTemplateTable& t = SingleLineTemplates().loaded;
  Enable(dialog, kTemplateApplyButton, t.count > 0);
  Enable(dialog, kTemplateStoreButton, selection == -1);
  const char letter[2] = {selection < 0 ? '-' : static_cast<char>('A' + selection), 0};
  SetDlgItemTextA(dialog, kTemplateLetterText, letter);
  CheckDlgButton(dialog, kTemplateNoneRadio, selection < 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kTemplateSetRadio, selection < 0 ? BST_UNCHECKED : BST_CHECKED);
  Enable(dialog, kTemplateSetRadio, selection >= 0);
}

void SingleLineTemplateRadio(HWND, int control, SingleLineTemplateEdit& edit) {
  const int32_t selection = SingleLineTemplates().loaded.current;
  if (control == kTemplateNoneRadio) edit.templateLetter = 0;
  else if (control == kTemplateSetRadio && selection >= 0) edit.templateLetter = static_cast<uint8_t>(selection + 1);
}

int32_t SingleLineTemplateListPrepare(HWND dialog, int mode, SingleLineTemplateEdit& edit) {
  SingleLineTemplateState& s = SingleLineTemplates();
  s.current = SingleLineTemplateEntryOf(edit);
  if (s.lastUsed == -1) s.lastUsed = s.loaded.current;
  LoadSingleLineTemplates();
  SingleLineTemplateStateShow(dialog, edit);
  if (s.loaded.current == -1 && s.lastUsed >= 0 && s.lastUsed < s.loaded.count)
    s.loaded.current = s.lastUsed;
  s.listMode = mode;
  s.working = s.loaded;
  s.current = SingleLineTemplateEntryOf(edit);
  return edit.text.color;
}

int SingleLineTemplateListTake(HWND dialog, int mode, SingleLineTemplateEdit& edit, int32_t colour) {
  SingleLineTemplateState& s = SingleLineTemplates();
  const int32_t selection = s.working.current;
  int applied = 0;
  if (mode == 1) {
    s.loaded.current = selection;
    if (TablesDiffer(s.working, s.loaded)) {
      if (SaveSingleLineTemplates() != 0) return 0;
      s.loaded = s.working;
    }
    if (selection >= 0 && selection < s.loaded.count) {
      EditFromEntry(edit, s.loaded.slots[selection]);
      if (edit.voltageColour) edit.text.color = colour;
      s.current = SingleLineTemplateEntryOf(edit);
      OffsetShow(dialog, kTemplateOffsetXEdit, edit.offsetX, edit.unitText);
      OffsetShow(dialog, kTemplateOffsetYEdit, edit.offsetY, edit.unitText);
      if (HWND example = GetDlgItem(dialog, kTemplateExample)) InvalidateRect(example, nullptr, TRUE);
      SingleLineTemplateStateShow(dialog, edit);
      applied = 1;
    }
  } else {
    if (selection >= 0 && selection < kSingleLineTemplates) s.working.slots[selection] = s.current;
    if (TablesDiffer(s.working, s.loaded)) {
      if (SaveSingleLineTemplates() != 0) return 0;
      s.loaded = s.working;
      SingleLineTemplateStateShow(dialog, edit);
    }
  }
  if (selection >= 0) s.lastUsed = selection;
  return applied;
}

int SingleLineTemplateDlg(HWND dialog, int mode, SingleLineTemplateEdit& edit) {
  const int32_t colour = SingleLineTemplateListPrepare(dialog, mode, edit);
  SingleLineTemplateState& s = SingleLineTemplates();
  singleline::LabelTemplateList run;
  run.working = &s.working;
  run.stored = &s.loaded;
  run.current = s.current;
  run.mode = mode;
  run.preview = edit.preview;
  run.helpFile = edit.helpFile;
  const INT_PTR answer = DialogBoxParamA(ModuleGlobalsRecord().resource, "MonolineStandardBox", dialog,
                                         singleline::MonolineStandardDlgProc, reinterpret_cast<LPARAM>(&run));
  if (answer != IDOK) return 0;
  return SingleLineTemplateListTake(dialog, mode, edit, colour);
}

void SingleLineTemplateButtonsSet(HWND dialog, ToolTipList* tips) {
  struct Button { int control; const char* icon; int32_t tip; };
  for (const Button b : {Button{kTemplateStoreButton, "LoadSablonIco", 598}, {kTemplateApplyButton, "SaveSablonIco", 597}}) {
    if (HICON icon = LoadIconA(ModuleGlobalsRecord().resource, b.icon))
      SendDlgItemMessageA(dialog, b.control, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    if (tips != nullptr) SetToolTipWindow(tips, dialog, b.control, b.tip, 0);
  }
}
