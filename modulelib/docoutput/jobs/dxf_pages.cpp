// The DXF export of documentation pages: naming settings, folders, the dialog and the
// page written through the output engine's DXF writer.
#include "docoutput/dxf_pages.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "docoutput/bus_wire_names.h"
#include "cp1250.h"
#include "docoutput/doc_job.h"
#include "drawing_settings.h"
#include "moduleentry/module_entry.h"
#include "frame/module_root.h"
#include "frame/path_component.h"
#include "frame/user_settings.h"
#include "logical/logical_output.h"
#include "logical/logical_page_draw.h"
#include "moduleframe/module_frame.h"
#include "output_engine.h"
#include "docoutput/page_output.h"
#include "docfiles/plan_kinds.h"
#include "plan_page_file.h"
#include "plandata/plan_data.h"
#include "docoutput/doc_output_state.h"
#include "record_api.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "docoutput/title_block_draw.h"
#include "volmarkmain.h"
#include "win32_shell_browse.h"

using namespace modulekit;
using namespace modulelib;

namespace docoutput {

namespace {

constexpr char kSection[] = "DXF_Files";
constexpr char kSampleField[] = "AE.01";
constexpr int32_t kMessageProjectFolder = 74;
constexpr int32_t kMessageFieldFolder = 80;
constexpr int32_t kHelpTopic = 205;

DxfPagesState& D() { return DxfPages(); }

const char* BuiltInGroupName(int group) {
  static const char* const names[kDxfPlanGroups] = {"Tervjegyzék"_cp, "Áramut"_cp,  "Szekrényelrendezés"_cp, "Szerelés"_cp,
                                                    "Egyvonalas",     "Műszaki"_cp, "Kábel"_cp,      "Anyag"};
  return names[group];
}

void DefaultsBuild() {
  DxfPagesState& d = D();
  DxfNamingSettings& v = d.value;
  v = DxfNamingSettings{};
  // The designer's DXF files go to a folder of their own, not among the system's
  // temporary files.
  std::snprintf(v.path, sizeof v.path, "%sTarvoWin32\\Dxf\\", ModuleInstallRoot());
  std::snprintf(d.defaultFieldText, sizeof d.defaultFieldText, "Mezo");
  PlanString(153, d.defaultFieldText, sizeof d.defaultFieldText);
  std::snprintf(v.fieldText, sizeof v.fieldText, "%.16s", d.defaultFieldText);
  for (int g = 0; g < kDxfPlanGroups; ++g) {
    std::snprintf(d.groupNames[g], sizeof d.groupNames[g], "%s", BuiltInGroupName(g));
    PlanString(190 + g, d.groupNames[g], sizeof d.groupNames[g]);
    std::snprintf(v.planTexts[g], sizeof v.planTexts[g], "%.16s", d.groupNames[g]);
  }
  d.saved = v;
}

const char* FieldNameOf(int field) {
  if (field < 1 || field > kFieldSlots) return "";
  return ProjectFieldNames().designation[field - 1];
}

std::string Text16(const char* text) { return std::string(text, strnlen(text, 16)); }

// The field part of a folder name of the field (mode 2: the field's own name), one
// folder whatever the name holds.
std::string FieldPart(int field) {
  const DxfNamingSettings& v = D().value;
  char number[4];
  DxfFieldNumberText(field, number);
  if (v.fieldMode == 2) {
    const char* name = FieldNameOf(field);
    return PathComponentMake(std::string(name, strnlen(name, 17)));
  }
  if (v.fieldMode == 1) return PathComponentMake(Text16(v.fieldText) + number);
  return PathComponentMake(Text16(D().defaultFieldText) + number);
}

std::string ProjectPart() {
  const DxfNamingSettings& v = D().value;
  std::string folder = v.path;
  if (v.projectFolder) folder += PathComponentMake(FieldProject().projectName) + "\\";
  return folder;
}

// The folder made, or there already: true.
bool FolderMake(const std::string& folder) {
  if (CreateDirectoryA(folder.c_str(), nullptr)) return true;
  return GetLastError() == ERROR_ALREADY_EXISTS;
}

std::string GroupNamePart(int group) {
  const DxfNamingSettings& v = D().value;
  if (v.planMode == 2) return Text16(v.planTexts[group]);
  return D().groupNames[group];
}

std::string PlaceSample(int placeMode) {
  if (placeMode == 1) return "-AE.01-NE";
  if (placeMode == 2) return "-iii";
  return "=AE.01+NE";
}

}  // namespace

void DxfLogicalPageWrite() {
  logical::LogicalOutputOps& ops = logical::LogicalOutput();
  ops.line = [](int32_t) { DxfRecordWrite(REC_POLYLINE); };
  ops.text = [](int32_t) { DxfRecordWrite(REC_TEXT); };
  ops.arc = [](int32_t) { DxfRecordWrite(REC_ARC); };
  ops.fillLine = [](int32_t) { DxfRecordWrite(REC_FILLED_POLYLINE); };
  ops.fillArc = [](int32_t) { DxfRecordWrite(REC_FILLED_ARC); };
  ops.symbol = [](int32_t) { DxfRecordWrite(REC_SYMBOL); };
  ops.paste = [](int32_t, int32_t) {
    DrawingDataAdress(0);
    DxfLayerRecordsWrite(252);
    DrawingDataAdress(1);
  };
  DxfProgressWheelStep();
  SetDxfLayer(1);
  logical::LogicalPageDrawFieldNames(0, 1);
  DxfProgressWheelStep();
  DrawingDataAdress(0);
  logical::LogicalPageDrawMarkedCells(0);
  DrawingDataAdress(1);
  DxfProgressWheelStep();
  SetDxfLayer(1);
  logical::LogicalPageDraw(0);
}

// What the page's drawing does not hold, written after its records: the logical page of
// a circuit page, the bus wire names of a circuit cover or single-line page, and every
// page's frame and title block.
void PageExportOverlayHook() {
  ApplDllVezMu* host = ModuleHost();
  DrawingDataPage* page = host ? static_cast<DrawingDataPage*>(host->DrawingDataPage) : nullptr;
  const int kind = CurrentFieldState().pageKind;
  logical::LogicalOutputOps& ops = logical::LogicalOutput();
  // The routes into the DXF writers hold for this call only: a print or a redraw after
  // the export draws through the page's own output again.
  const logical::LogicalOutputOps kept = ops;
  if (kind == kPlanKindCircuit) {
    DxfLogicalPageWrite();
  } else if (kind == kPlanKindCircuitCover || kind == kPlanKindSingleLine) {
    ops.text = [](int32_t) { DxfRecordWrite(REC_TEXT); };
    DrawBusWireNames();
  }
  DxfProgressWheelStep();
  // A general plan made by this system carries its texts in its drawing already.
  if (kind == kPlanKindGeneral && D().value.noTitleTexts) TitleBlockDrawing().suppressed = 1;
  if (kind > 0) {
    // The title block is drawn in paper units: the writer takes them back to the
    // drawing's scale, the view's, as the page's records stand in the file.
    const DrawingSettings* view = host ? host->DrawingSettingsRecord : nullptr;
    const double scale = view && view->DrawingScale > 0   ? view->DrawingScale
                         : page && page->DrawingScale > 0 ? page->DrawingScale
                                                          : 1.0;
    SetDxfTransform(0, 0, 1.0 / scale);
    TitleBlockDraw(PageOutput().generalPage, nullptr, page, DxfRecordWrite);
    SetDxfTransform(0, 0, 1.0);
  }
  TitleBlockDrawing().suppressed = 0;
  ops = kept;
}

namespace {

// The browser opens on the folder set, captioned and labelled from the module's texts,
// with the system's text on its OK button.
int CALLBACK FolderBrowseStart(HWND browser, UINT message, LPARAM, LPARAM data) {
  if (message != BFFM_INITIALIZED) return 0;
  char caption[128], status[256], ok[64] = "";
  ModuleStringCopy(501, caption, sizeof caption, "A DXF fájlok célmappája"_cp);
  ModuleStringCopy(503, status, sizeof status, "Válassza ki a mappát, amelybe a lapok DXF fájljai kerülnek:"_cp);
  SetWindowTextA(browser, caption);
  SendMessageA(browser, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(status));
  ElSysString(1832, ok, sizeof ok);
  if (!ok[0]) std::snprintf(ok, sizeof ok, "%s", "Kiválaszt"_cp.c_str());
  WCHAR wide[64] = {};
  MultiByteToWideChar(CP_ACP, 0, ok, -1, wide, 64);
  SendMessageA(browser, BFFM_SETOKTEXT, 0, reinterpret_cast<LPARAM>(wide));
  SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, data);
  return 0;
}

void HelpShow(HWND dialog) {
  HtmlHelpA(dialog, ModuleFrame().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kHelpTopic));
}

void FolderChoose(HWND dialog) {
  char label[128], name[MAX_PATH] = "";
  ModuleStringCopy(502, label, sizeof label, "DXF mappa");
  BROWSEINFOA info{};
  info.hwndOwner = dialog;
  info.pszDisplayName = name;
  info.lpszTitle = label;
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;
  info.lpfn = FolderBrowseStart;
  info.lParam = reinterpret_cast<LPARAM>(D().value.path);
  LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
  if (!chosen) return;
  char folder[MAX_PATH] = "";
  const BOOL got = SHGetPathFromIDListA(chosen, folder);
  CoTaskMemFree(chosen);
  if (!got) return;
  // The setting always ends with a backslash; a cut folder would be another folder, so
  // one that does not fit is refused.
  size_t length = std::strlen(folder);
  if (length == 0 || folder[length - 1] != '\\') {
    if (length + 1 >= sizeof folder) return;
    folder[length++] = '\\';
    folder[length] = 0;
  }
  if (length >= sizeof D().value.path) {
    MessageBeep(0);
    return;
  }
  std::memcpy(D().value.path, folder, length + 1);
  DxfFolderShow(dialog);
  DxfFieldFolderSample(dialog);
}

void FieldEditShow(HWND dialog) {
  const DxfNamingSettings& v = D().value;
  const char* text = v.fieldMode == 0 ? D().defaultFieldText : v.fieldMode == 1 ? v.fieldText : kSampleField;
  SetDlgItemTextA(dialog, 32104, text);
  EnableWindow(GetDlgItem(dialog, 32104), v.fieldMode == 1 ? TRUE : FALSE);
}

void ChecksShow(HWND dialog) {
  const DxfNamingSettings& v = D().value;
  CheckDlgButton(dialog, 32103, v.projectFolder ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 32135, v.noTitleTexts ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 1004, D().lineWidths ? BST_CHECKED : BST_UNCHECKED);
  CheckRadioButton(dialog, 32106, 32108, 32106 + v.fieldMode);
  CheckRadioButton(dialog, 32119, 32121, 32119 + v.planMode);
  DxfPlanRowsShow(dialog);
}

int32_t g_filling = 0;

void InitDialog(HWND dialog) {
  g_filling = 1;
  SendDlgItemMessageA(dialog, 32104, EM_LIMITTEXT, 16, 0);
  for (int g = 0; g < kDxfPlanGroups; ++g) SendDlgItemMessageA(dialog, 32211 + g, EM_LIMITTEXT, 16, 0);
  DxfFolderShow(dialog);
  DxfFieldFolderSample(dialog);
  FieldEditShow(dialog);
  char text[64];
  ModuleStringCopy(2000, text, sizeof text, "AutoCAD R12 DXF");
  SendDlgItemMessageA(dialog, 1006, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  ModuleStringCopy(2001, text, sizeof text, "AutoCAD R14 DXF");
  SendDlgItemMessageA(dialog, 1006, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  SendDlgItemMessageA(dialog, 1006, LB_SETCURSEL, 1, 0);
  ChecksShow(dialog);
  g_filling = 0;
}

void Accept(HWND dialog) {
  D().release14 = SendDlgItemMessageA(dialog, 1006, LB_GETCURSEL, 0, 0) == 1 ? 1 : 0;
  DxfSettingsSave();
}

bool Command(HWND dialog, int id, int code) {
  DxfNamingSettings& v = D().value;
  switch (id) {
    case IDOK:
      Accept(dialog);
      EndDialog(dialog, 1);
      return true;
    case 101:
      DxfSettingsSave();
      EndDialog(dialog, 101);
      return true;
    case IDCANCEL: EndDialog(dialog, 2); return true;
    case 2082: HelpShow(dialog); return true;
    case 32102: FolderChoose(dialog); return true;
    case 32103:
      v.projectFolder = !v.projectFolder;
      DxfFolderShow(dialog);
      DxfFieldFolderSample(dialog);
      ChecksShow(dialog);
      return true;
    case 32135: v.noTitleTexts = !v.noTitleTexts; ChecksShow(dialog); return true;
    case 1004: D().lineWidths = !D().lineWidths; ChecksShow(dialog); return true;
    case 32106:
    case 32107:
    case 32108:
      v.fieldMode = id - 32106;
      g_filling = 1;
      FieldEditShow(dialog);
      g_filling = 0;
      DxfFieldFolderSample(dialog);
      ChecksShow(dialog);
      return true;
    case 32119:
    case 32120:
    case 32121:
      v.planMode = id - 32119;
      ChecksShow(dialog);
      return true;
    case 32122:
    case 32123:
    case 32124:
      v.placeMode = id - 32122;
      DxfPlanRowsShow(dialog);
      return true;
    case 32104:
      if (code == EN_CHANGE && !g_filling && v.fieldMode == 1) {
        GetDlgItemTextA(dialog, 32104, v.fieldText, sizeof v.fieldText);
        DxfFieldFolderSample(dialog);
      }
      return true;
    default:
      if (id >= 32211 && id < 32211 + kDxfPlanGroups) {
        if (code == EN_CHANGE && !g_filling && v.planMode == 2) {
          const int g = id - 32211;
          GetDlgItemTextA(dialog, id, v.planTexts[g], sizeof v.planTexts[g]);
          char name[32], sample[96];
          DxfPlanNameSample(g, name, sample);
          SetDlgItemTextA(dialog, 32311 + g, sample);
        }
        return true;
      }
      return false;
  }
}

}  // namespace

DxfPagesState& DxfPages() {
  static DxfPagesState state;
  return state;
}

int32_t DxfPlanGroupOf(int32_t kind) {
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4: return 1;
    case kPlanKindLayout: return 2;
    case kPlanKindFitting: return 3;
    case kPlanKindSingleLine: return 4;
    case kPlanKindGeneral: return 5;
    case kPlanKindCablePlan: return 6;
    case kPlanKindMaterialList: return 7;
    default: return 0;
  }
}

void DxfFieldNumberText(int32_t field, char* out4) {
  std::snprintf(out4, 4, "%3i", field < 0 ? 0 : field > 999 ? 999 : field);
  for (int i = 0; i < 2; ++i)
    if (out4[i] == ' ') out4[i] = '_';
}

void DxfSettingsLoad() {
  DxfPagesState& d = D();
  if (!d.loaded) DefaultsBuild();
  d.loaded = 1;
  DxfNamingSettings& v = d.value;
  DxfNamingSettings& s = d.saved;
  SettingsFileSet("");
  SettingTextRead(kSection, "sDXFPath", v.path, s.path, sizeof v.path);
  SettingIntRead(kSection, "bProjetName", &v.projectFolder, &s.projectFolder, 0, 1);
  SettingTextRead(kSection, "sDXFField", v.fieldText, s.fieldText, sizeof v.fieldText);
  SettingIntRead(kSection, "bFieldMod", &v.fieldMode, &s.fieldMode, 0, 2);
  SettingIntRead(kSection, "bPlanMod", &v.planMode, &s.planMode, 0, 2);
  SettingIntRead(kSection, "bPlaceMod", &v.placeMode, &s.placeMode, 0, 2);
  SettingIntRead(kSection, "bMadeByTarvoCADFlag", &v.noTitleTexts, &s.noTitleTexts, 0, 1);
  for (int g = 0; g < kDxfPlanGroups; ++g) {
    char key[16];
    std::snprintf(key, sizeof key, "sDXFPlan%i", g + 1);
    SettingTextRead(kSection, key, v.planTexts[g], s.planTexts[g], sizeof v.planTexts[g]);
  }
  // A folder read without its closing backslash still names a folder.
  const size_t n = strnlen(v.path, sizeof v.path);
  if (n > 0 && n + 1 < sizeof v.path && v.path[n - 1] != '\\') std::strcat(v.path, "\\");
}

void DxfSettingsSave() {
  DxfNamingSettings& v = D().value;
  DxfNamingSettings& s = D().saved;
  SettingsFileSet("");
  SettingTextWrite(kSection, "sDXFPath", s.path, v.path);
  SettingIntWrite(kSection, "bProjetName", s.projectFolder, v.projectFolder);
  SettingTextWrite(kSection, "sDXFField", s.fieldText, v.fieldText);
  SettingIntWrite(kSection, "bFieldMod", s.fieldMode, v.fieldMode);
  SettingIntWrite(kSection, "bPlanMod", s.planMode, v.planMode);
  SettingIntWrite(kSection, "bPlaceMod", s.placeMode, v.placeMode);
  SettingIntWrite(kSection, "bMadeByTarvoCADFlag", s.noTitleTexts, v.noTitleTexts);
  for (int g = 0; g < kDxfPlanGroups; ++g) {
    char key[16];
    std::snprintf(key, sizeof key, "sDXFPlan%i", g + 1);
    SettingTextWrite(kSection, key, s.planTexts[g], v.planTexts[g]);
  }
  s = v;
}

namespace {

std::string FieldFolder() { return ProjectPart() + FieldPart(FieldUnit().currentField) + "\\"; }

// A cut path would name another file or folder: a path that does not fit is refused
// and `out` left empty.
bool PathPut(char* out, const std::string& path) {
  if (path.size() >= kDxfPathSize) {
    out[0] = 0;
    return false;
  }
  std::memcpy(out, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

bool DxfFieldFolderPath(char* out) { return PathPut(out, FieldFolder()); }

int32_t DxfFieldFolderCreate() {
  const std::string folder = FieldFolder();
  if (folder.size() < kDxfPathSize && FolderMake(folder)) return 0;
  VolmarkBoxQuestion(DocJob().progress, ModuleResourceInstance(), kMessageFieldFolder, folder.c_str(), 16, 0);
  DocJob().cancel = 1;
  return 1;
}

bool ExportPageToDxfFile(char* path) {
  const DxfNamingSettings& v = D().value;
  const FieldStateRecord& state = CurrentFieldState();
  const int kind = state.pageKind;
  const int group = DxfPlanGroupOf(kind);
  std::string name;
  if (v.planMode == 1) {
    const char* number = PlanData().record.drawingNumber;
    name = number[0] == '?' ? "-" : std::string(number, strnlen(number, 24));
  } else {
    name = GroupNamePart(group);
  }
  if (v.planMode != 1 && ExtendedCircuitOption()) {
    if (kind == 3) name += "-D";
    if (kind == 4) name += "-C";
  }
  if (v.planMode != 1 && (group == 2 || group == 3)) {
    const DocJobState& job = DocJob();
    const PlaceStore& places = Places();
    std::string placeName;
    if (job.pagePlace >= 1 && job.pagePlace <= places.count &&
        job.pagePlace <= static_cast<int>(places.records.size()))
      placeName = Text16(places.records[static_cast<size_t>(job.pagePlace - 1)].name);
    const std::string field = FieldNameOf(job.pageField);
    if (v.placeMode == 0) name += "=" + field + "+" + placeName;
    else if (v.placeMode == 1) name += "-" + field + "-" + placeName;
    else name.append(1, '-').append(std::to_string(job.pagePlace));
  } else if (v.planMode != 1 && group == 5) {
    name.append(1, '-').append(std::to_string(state.subNumber));
  }
  const int pageNumber = PageList().firstPage + state.pageNumber;
  // The designations, place names and drawing numbers in it are the project's: the
  // page is one file of the field's folder whatever they hold.
  return PathPut(path, FieldFolder() + PathComponentMake(name + "-" + std::to_string(pageNumber) + ".Dxf"));
}

void DxfFolderShow(HWND dialog) { SetDlgItemTextA(dialog, 32101, ProjectPart().c_str()); }

void DxfFieldFolderSample(HWND dialog) {
  const DxfNamingSettings& v = D().value;
  std::string sample = "...\\";
  if (v.projectFolder) sample += std::string(FieldProject().projectName) + "\\";
  if (v.fieldMode == 0) sample += Text16(D().defaultFieldText) + "__1";
  else if (v.fieldMode == 1) sample += Text16(v.fieldText) + "__1";
  else sample += kSampleField;
  SetDlgItemTextA(dialog, 32105, sample.c_str());
}

void DxfPlanNameSample(int group, char* name, char* sample) {
  const DxfNamingSettings& v = D().value;
  std::string part;
  if (v.planMode == 2) part = Text16(v.planTexts[group]);
  else if (v.planMode == 1) part = "ABC.00" + std::to_string(group);
  else part = D().groupNames[group];
  std::snprintf(name, 32, "%s", part.c_str());
  std::string s = part;
  if (v.planMode != 1 && (group == 2 || group == 3)) s += PlaceSample(v.placeMode);
  if (v.planMode != 1 && group == 5) s += "-iii";
  s += "-nnn.Dxf";
  std::snprintf(sample, 96, "%s", s.c_str());
}

void DxfPlanRowsShow(HWND dialog) {
  const DxfNamingSettings& v = D().value;
  const int32_t filling = g_filling;
  g_filling = 1;
  for (int g = 0; g < kDxfPlanGroups; ++g) {
    char name[32], sample[96];
    DxfPlanNameSample(g, name, sample);
    SetDlgItemTextA(dialog, 32211 + g, name);
    EnableWindow(GetDlgItem(dialog, 32211 + g), v.planMode == 2 ? TRUE : FALSE);
    SetDlgItemTextA(dialog, 32311 + g, sample);
  }
  g_filling = filling;
  const bool places = v.planMode != 1;
  for (int i = 0; i < 3; ++i) {
    EnableWindow(GetDlgItem(dialog, 32122 + i), places ? TRUE : FALSE);
    CheckDlgButton(dialog, 32122 + i, places && v.placeMode == i ? BST_CHECKED : BST_UNCHECKED);
  }
}

INT_PTR CALLBACK DxfFilesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_HELP: HelpShow(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

void DxfExportCommand(HWND parent) {
  if (DocJob().busy || DocumentProject().jobFlag) {
    MessageBeep(0);
    return;
  }
  DxfSettingsLoad();
  if (DialogBoxParamA(ModuleResourceInstance(), "DXFFileMadeBox", parent, DxfFilesDlgProc, 0) != 1) return;
  DocJob().dxfMode = 1;
  // The target folder is made when it is not there yet (an installation made before it
  // had one), then the project's folder in it.
  for (const std::string& folder : {std::string(D().value.path), ProjectPart()}) {
    if (FolderMake(folder)) continue;
    VolmarkBoxQuestion(parent, ModuleResourceInstance(), kMessageProjectFolder, folder.c_str(), 16, 0);
    return;
  }
  DocJobDialogShow("DXFFilesBox");
}

void DxfPageWrite(HWND progress) {
  char path[kDxfPathSize];
  if (!ExportPageToDxfFile(path)) {
    // No page is written under a cut name: the job stops rather than leave a page out.
    MessageBeep(0);
    DocJob().cancel = 1;
    return;
  }
  if (progress) SetDlgItemTextA(progress, 2100, path);
  DxfWriterState& w = DxfWriter;
  w.progressWindow = progress;
  w.content = PageExportOverlayHook;
  w.release14 = D().release14;
  w.widths = D().lineWidths;
  std::snprintf(w.outputPath, sizeof w.outputPath, "%s", path);
  ApplDllVezMu* host = ModuleHost();
  DrawingSettings* settings = host ? host->DrawingSettingsRecord : nullptr;
  const bool circuit = CurrentFieldState().pageKind == kPlanKindCircuit;
  const double scale = settings ? settings->DrawingScale : 1.0;
  // A logical page is drawn in paper millimetres: its page is written at scale 1.
  if (circuit && settings) settings->DrawingScale = 1.0;
  const PagePlacementCleared placement;
  DxfExportRun();
  if (circuit && settings) settings->DrawingScale = scale;
  w.content = nullptr;
}

}  // namespace docoutput
