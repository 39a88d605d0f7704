// The four name dialogs of the maintenance box.
#include "gooseconfig/name_dialogs.h"

#include <cstring>
#include <string>

#include "frame/combo_history.h"
#include "frame/dialog_pos.h"
#include "frame/module_shell.h"
#include "gooseconfig/goose_selection.h"
#include "iec/iec61850_entities.h"
#include "iec/iec_name_check.h"
#include "moduleentry/dialog_tips.h"
#include "paths.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr const char* kHistoryFile = "Goose.Ini";
constexpr int kNameBox = kIecNameBox, kDescriptionBox = kIecDescriptionBox;
constexpr int kNameRemove = kIecNameRemove, kNameAdd = kIecNameAdd;
constexpr int kDescriptionRemove = kIecDescriptionRemove, kDescriptionAdd = kIecDescriptionAdd;
constexpr int kAddTip = 15001, kRemoveTip = 15002;
constexpr int32_t kStopIcon = 16;

struct KindInfo {
  const char* templateName;
  const char* nameSection;
  const char* descriptionSection;  // null: the dialog has no description
  int32_t modifyTitle, deleteTitle;
  size_t minimumName;
  int32_t deleteQuestion;  // the question before the object is deleted
};
constexpr KindInfo kKinds[] = {
    {"GooseMessageMaintenanceBox", "GooseName", "GooseDescription", 5019, 5020, 2, 5024},
    {"DataSetMaintenanceBox", "DataSetName", "DataSetDescription", 5017, 5018, 2, 5025},
    {"DataMaintenanceBox", "DataName", "DataDescription", 5015, 5016, 2, 5026},
    {"DataAttribMaintenanceBox", "DataAttribName", nullptr, 5013, 5014, 1, 5027},
};

struct NameDialogState {
  GooseNameKind kind = GooseNameKind::ControlBlock;
  ToolTipList tips{};
};
NameDialogState& State() {
  static NameDialogState state;
  return state;
}

const KindInfo& Info() { return kKinds[static_cast<int>(State().kind)]; }

// The copy the dialog edits: its name field and its description field (or null).
struct Copy {
  char* name;
  size_t nameSize;
  char* description;
  size_t descriptionSize;
};
Copy CopyOf(GooseNameKind kind) {
  GoosePublisherRecord& p = GooseGraphics().publisher;
  GooseMessageRow& row = GooseCurrentRow();
  switch (kind) {
    case GooseNameKind::ControlBlock:
      return {p.controlBlock.name, sizeof p.controlBlock.name, p.controlBlock.description,
              sizeof p.controlBlock.description};
    case GooseNameKind::DataSet:
      return {p.dataSet.name, sizeof p.dataSet.name, p.dataSet.description, sizeof p.dataSet.description};
    case GooseNameKind::Data:
      return {row.data.name, sizeof row.data.name, row.data.description, sizeof row.data.description};
    case GooseNameKind::DataAttribute: break;
  }
  return {row.attribute.name, sizeof row.attribute.name, nullptr, 0};
}

void OkFollowsName(HWND dialog, const std::string& name) {
  EnableWindow(GetDlgItem(dialog, IDOK), name.size() >= Info().minimumName ? TRUE : FALSE);
}

void Init(HWND dialog, GooseNameKind kind) {
  NameDialogState& s = State();
  s.kind = kind;
  const KindInfo& info = Info();
  const Copy copy = CopyOf(kind);
  const uint8_t mode = GooseSelected().dialogMode;
  DialogPlaceBelowAnchor(dialog);
  SendDlgItemMessageA(dialog, kNameBox, CB_LIMITTEXT, 31, 0);
  ComboHistoryLoad(dialog, kNameBox, info.nameSection, kHistoryFile);
  if (info.descriptionSection) {
    SendDlgItemMessageA(dialog, kDescriptionBox, CB_LIMITTEXT, 127, 0);
    ComboHistoryLoad(dialog, kDescriptionBox, info.descriptionSection, kHistoryFile);
  }
  if (mode == 1 || mode == 2) {
    const std::string title =
        ModuleString(mode == 1 ? info.modifyTitle : info.deleteTitle) + ": " + copy.name;
    SetWindowTextA(dialog, title.c_str());
    SetDlgItemTextA(dialog, kNameBox, copy.name);
    if (copy.description) SetDlgItemTextA(dialog, kDescriptionBox, copy.description);
  }
  if (mode == 2) {
    for (int id : {kNameBox, kDescriptionBox}) EnableWindow(GetDlgItem(dialog, id), FALSE);
    for (int id : {kNameRemove, kNameAdd, kDescriptionRemove, kDescriptionAdd})
      ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
  } else {
    OkFollowsName(dialog, copy.name && mode == 1 ? copy.name : "");
  }
  std::memset(&s.tips, 0, sizeof s.tips);
  SetModulRc(ModuleResourceInstance());
  SetToolTipWindow(&s.tips, dialog, kNameRemove, kRemoveTip, 1);
  SetToolTipWindow(&s.tips, dialog, kNameAdd, kAddTip, 1);
  if (info.descriptionSection) {
    SetToolTipWindow(&s.tips, dialog, kDescriptionRemove, kRemoveTip, 1);
    SetToolTipWindow(&s.tips, dialog, kDescriptionAdd, kAddTip, 1);
  }
}

// The names of the object's siblings; a failed query is shown and leaves no names.
std::vector<std::string> SiblingNames(HWND dialog) {
  const GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
  std::vector<std::string> names;
  switch (State().kind) {
    case GooseNameKind::ControlBlock:
      for (const GooseControlBlockRow& cb : t.controlBlocks)
        if (!cb.deleted && cb.logicalNodeNumber == s.nodeIndex + 1) names.emplace_back(cb.name);
      break;
    case GooseNameKind::DataSet:
      for (const DataSetRow& ds : t.dataSets)
        if (!ds.deleted && ds.logicalNodeNumber == s.nodeIndex + 1) names.emplace_back(ds.name);
      break;
    case GooseNameKind::Data:
      try {
        Data query;
        for (const Data& d : query.QueryByLogicalNode(s.nodeId)) names.push_back(d.NAME);
      } catch (const std::string& error) {
        MessageBoxA(dialog, error.c_str(), "Modify Goose Message: [003]", MB_ICONERROR);
      }
      break;
    case GooseNameKind::DataAttribute:
      try {
        DataAttribute query;
        for (const DataAttribute& a : query.Query("WHERE T0.DATAID=?", {SqlValue::Of(s.dataId)}))
          names.push_back(a.NAME);
      } catch (const std::string& error) {
        MessageBoxA(dialog, error.c_str(), "Modify Goose Message: [004]", MB_ICONERROR);
      }
      break;
  }
  return names;
}

// OK: true when the dialog may end.
bool Accept(HWND dialog) {
  const uint8_t mode = GooseSelected().dialogMode;
  if (mode == 2) {
    return !SystemPathsWord(kPathsConfirmQuestions) ||
           VolmarkBoxQuestion(dialog, ModuleResourceInstance(), Info().deleteQuestion, "", kStopIcon, 1) == IDOK;
  }
  const std::string name = IecNameBoxText(dialog, false);
  const Copy copy = CopyOf(State().kind);
  const IecNameOutcome outcome =
      IecNameCheck(name, [dialog] { return SiblingNames(dialog); }, mode == 1, copy.name, {Info().minimumName, false});
  if (!IecNameOutcomeTell(dialog, ModuleResourceInstance(), outcome, name.c_str())) return false;
  FixedTextCopy(copy.name, copy.nameSize, name.c_str());
  if (copy.description) {
    char description[128] = {};
    GetDlgItemTextA(dialog, kDescriptionBox, description, sizeof description);
    FixedTextCopy(copy.description, copy.descriptionSize, description);
  }
  return true;
}

}  // namespace

const char* GooseNameTemplate(GooseNameKind kind) { return kKinds[static_cast<int>(kind)].templateName; }

INT_PTR GooseNameDialogRun(HWND owner, GooseNameKind kind) {
  HINSTANCE resources = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  return DialogBoxParamA(resources, GooseNameTemplate(kind), owner, GooseNameDlgProc,
                         static_cast<LPARAM>(kind));
}

void GooseConfigHelp(HWND dialog, int32_t context) {
  char help[MAX_PATH] = {};
  SetSystemHelpName("CoverPage", help, sizeof help);
  HtmlHelpA(dialog, help, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(context));
}

INT_PTR CALLBACK GooseNameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  NameDialogState& s = State();
  if (DialogToolTipMessage(&s.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog, static_cast<GooseNameKind>(lParam));
      return TRUE;
    case WM_COMMAND: {
      const KindInfo& info = Info();
      const IecNameDialogKind kind{info.nameSection, info.descriptionSection, info.minimumName, true, true};
      return IecNameDialogCommand(dialog, wParam, kind, Accept);
    }
    default:
      return FALSE;
  }
}
