// The save of the edited cable list and its question dialog.
#include "cablelist/cable_list_save.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "cablelist/cable_changes.h"
#include "cablelist/cable_list_core_walk.h"
#include "cablelist/cable_list_optical.h"
#include "cables/core_renumber_walk.h"
#include "cables/core_sign_settings.h"
#include "costs/cost_code_dialog.h"
#include "cp1250.h"
#include "raster/base/module_run.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "platform_paths.h"
#include "stores/cable_end_text.h"
#include "stores/field_unit.h"
#include "strips/dialogs/strip_editors.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace circuit {

namespace {

namespace fs = std::filesystem;

constexpr char kSection[] = "CablesSet";
constexpr int32_t kScratchFile = 0;
constexpr int32_t kIconRoom = 40;
constexpr int32_t kHeading = 32101, kGraphics = 1810, kHelp = 2082, kHelpTopic = 107;

std::string LinuxPath(int32_t file) { return PlatformMapPathStr(CableFileNameMake(file).c_str()); }

// The run of one field: its file copied beside it as the scratch file, which the
// records and the index are written into, and which takes the file's place at the end.
class FieldRun {
 public:
  bool Begin(int32_t field) {
    field_ = 0;
    if (!CableFieldFileOpen(field)) return false;
    // A file of the older kind is first rewritten whole in the current kind (that
    // rewrite takes the file's place in one step as well).
    if (Cables().oldKind && (CableFileCompact(field) != 0 || CableFileRead(field) == -1)) return false;
    std::error_code error;
    fs::remove(LinuxPath(kScratchFile), error);
    fs::copy_file(LinuxPath(field), LinuxPath(kScratchFile), fs::copy_options::overwrite_existing, error);
    if (error) return false;
    Cables().currentFile = kScratchFile;
    field_ = field;
    indexChanged_ = false;
    return true;
  }
  int32_t field() const { return field_; }
  void IndexChanged() { indexChanged_ = true; }
  // The scratch file takes the field file's place; false when it could not.
  bool Commit() {
    if (!field_) return true;
    const int32_t field = field_;
    field_ = 0;
    if (indexChanged_ && CableFileCreate() != 2) {
      Discard(field);
      return false;
    }
    std::error_code error;
    fs::rename(LinuxPath(kScratchFile), LinuxPath(field), error);
    Cables().currentFile = field;
    if (error) {
      Discard(field);
      return false;
    }
    return true;
  }
  // Drops the scratch file: the field's file stays as it was.
  void Abandon() {
    if (!field_) return;
    const int32_t field = field_;
    field_ = 0;
    Discard(field);
  }
  ~FieldRun() { Abandon(); }

 private:
  static void Discard(int32_t field) {
    std::error_code error;
    Cables().currentFile = kScratchFile;
    fs::remove(LinuxPath(kScratchFile), error);
    Cables().currentFile = field;
  }
  int32_t field_ = 0;
  bool indexChanged_ = false;
};

bool DialogStop() { return CostEscapePressed(); }

bool CoresDiffer(const CableEditEntry& e) {
  const size_t count = e.current.coreCount > kCableCoresMaximum ? kCableCoresMaximum : e.current.coreCount;
  return std::memcmp(e.current.core, e.asRead.core, sizeof(CableCore) * count) != 0;
}

// A write that did not go through: the field's file stays as it was, and the user hears.
CableSaveResult WriteFailed(int32_t field) {
  char text[512];
  std::snprintf(text, sizeof text,
                ModuleString(36208, "A(z) %i. mező kábelfájlja nem írható: a fájl változatlan maradt, a "
                                       "kábellista módosításai nem kerültek rögzítésre."_cp.c_str())
                    .c_str(),
                field);
  MessageBoxA(nullptr, text, ModuleString(36201, "Kábellista"_cp.c_str()).c_str(), MB_OK | MB_ICONSTOP);
  return kSaveFailed;
}
bool WalkStop() { return !WorkerKeepRunning(); }

}  // namespace

CableSaveResult CableListSaveTable(CableEditTable& table, CableSaveStopProbe stop, CableSaveProgress progress) {
  if (table.entries.empty()) return kSaveDone;
  const CableStoreKept keep;
  FieldRun run;
  CableStore& s = Cables();
  for (CableEditEntry& e : table.entries) {
    if (e.entryState != kEntryCable || (e.changeFlags & ~kComparisonOpenBit) == 0) continue;
    // A field whose cables were all written takes its new file before the next stop.
    const int32_t field = e.fieldIndex + 1;
    const int32_t written = run.field();
    if (field != written && !run.Commit()) return WriteFailed(written);
    if (stop && stop()) return kSaveStopped;
    if (field != run.field() && !run.Begin(field)) return kSaveFailed;
    s.record = e.current;
    if (progress) progress(CableEntryNumber(e), e.current.fieldText);
    int32_t mode = 0;
    if (e.asRead.coreCount < e.current.coreCount || e.forceFullWrite) {
      s.index[e.cableIndex].offset = 0;
      run.IndexChanged();
      mode = 2;
    } else if ((e.changeFlags & kCoreOrderChangedBit) || CoresDiffer(e)) {
      // The cores go with the record when their order or their contents changed (a type
      // picked in the list names its cores).
      mode = 2;
    }
    // A record written at the end of the file moves its index entry.
    const int32_t offset = s.index[e.cableIndex].offset;
    if (CableRecordWrite(e.cableIndex, mode) != 2) return WriteFailed(field);
    if (s.index[e.cableIndex].offset != offset) run.IndexChanged();
  }
  const int32_t last = run.field();
  if (!run.Commit()) return WriteFailed(last);
  // What was written is now the record as read.
  for (CableEditEntry& e : table.entries) {
    if (e.entryState != kEntryCable || (e.changeFlags & ~kComparisonOpenBit) == 0) continue;
    e.asRead = e.current;
    e.changeFlags &= kComparisonOpenBit;
  }
  return kSaveDone;
}

namespace {

// The cables being saved are shown in the walk's progress dialog.
void WalkProgress(int32_t number, const char* designation) {
  HWND window = Worker().progressDialog;
  if (!window) return;
  char text[160];
  std::snprintf(text, sizeof text, "%s: %i. [%s]", CableSharedText(347, "Kábel"_cp.c_str()).c_str(), number,
                designation);
  SetDlgItemTextA(window, kProgressInfoItem, text);
  PageProgressAdvance(1);  // the walk counted one step for each changed cable
}

}  // namespace

CableSaveResult CableListSave(HWND dialog) {
  return CableListSaveTable(CableEdits(), dialog ? DialogStop : WalkStop, dialog ? nullptr : WalkProgress);
}

void CableListSettingsWrite() {
  CablesSetSettings& s = CablesSet();
  SettingIntWrite(kSection, "Kab-Point.X", s.pointXSaved, s.pointX);
  SettingIntWrite(kSection, "Kab-Point.Y", s.pointYSaved, s.pointY);
  SettingIntWrite(kSection, "Kab-Size.X", s.sizeXSaved, s.sizeX);
  SettingIntWrite(kSection, "Kab-Size.Y", s.sizeYSaved, s.sizeY);
  SettingIntWrite(kSection, "CableLongSet", s.cableLongSetSaved, s.cableLongSet);
  s.pointXSaved = s.pointX;
  s.pointYSaved = s.pointY;
  s.sizeXSaved = s.sizeX;
  s.sizeYSaved = s.sizeY;
  s.cableLongSetSaved = s.cableLongSet;
}

namespace {

struct QuestionState {
  HFONT font = nullptr;
  bool coreOrders = false;
};
QuestionState g_question;

void QuestionInit(HWND dialog) {
  const int32_t field = FieldUnit().currentField;
  char argument[96];
  // Field 0 (the common part) names the first field.
  const std::string name = CableFieldName(field >= 1 ? field : 1);
  std::snprintf(argument, sizeof argument, "(%i.) =%s", field, name.c_str());
  const std::string format = ModuleString(278, "A %s mező kábellistájában módosított kábelek:"_cp.c_str());
  char heading[256];
  std::snprintf(heading, sizeof heading, format.c_str(), argument);
  SetDlgItemTextA(dialog, kHeading, heading);
  SetWindowTextA(dialog, ModuleString(36200, "Kábellista módosításainak rögzítése"_cp.c_str()).c_str());
  g_question.font = SummaryFontCreate(dialog);
  if (g_question.coreOrders) {
    CableWireSortSettingsRead();
    CheckDlgButton(dialog, kGraphics, CableWireSort().graphics ? BST_CHECKED : BST_UNCHECKED);
  }
  // The icons stand left of the heading and of the summary.
  for (int32_t id : {kHeading, 32102}) {
    HWND control = GetDlgItem(dialog, id);
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    const int32_t left = std::max<int32_t>(r.left, kIconRoom);
    SetWindowPos(control, nullptr, left, r.top, r.right - left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  FitListDialogHeight(dialog, CableChangeSummaryPaint(dialog, g_question.font, 0), g_question.coreOrders ? 1 : 0);
}

void QuestionHelp() {
  HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kHelpTopic));
}

}  // namespace

INT_PTR CALLBACK CableListQuestionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: QuestionInit(dialog); return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(dialog, &paint);
      EndPaint(dialog, &paint);
      CableChangeSummaryPaint(dialog, g_question.font, 1);
      return TRUE;
    }
    case WM_DRAWITEM: CableChangeSummaryPaint(dialog, g_question.font, 1); return TRUE;
    case WM_HELP: QuestionHelp(); return TRUE;
    case WM_DESTROY:
      if (g_question.font) DeleteObject(g_question.font);
      g_question.font = nullptr;
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 2); return TRUE;
        case 7:
          if (g_question.coreOrders) CableWireSortSettingsWrite();
          EndDialog(dialog, 7);
          return TRUE;
        case kGraphics: CableWireSort().graphics ^= 1; return TRUE;
        case kHelp: QuestionHelp(); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

int32_t CableListQuestion(HWND owner, bool coreOrders) {
  g_question.coreOrders = coreOrders;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), coreOrders ? "QuestionForKabelErBox" : "QuestionForBarBox",
                                         owner, CableListQuestionDlgProc, 0);
  return result < 0 ? 2 : static_cast<int32_t>(result);
}

void CableListCoreWalkStart() { CoreWalkDialogRun(CoreRenumberPageWalk); }

}  // namespace circuit
