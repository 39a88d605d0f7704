// The stamp dialog and the stamp kinds' title blocks.
#include "stamp/stamp_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "archive/data_archive.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "companysign/company_sign_dialog.h"
#include "cp1250.h"
#include "datasources/data_sources.h"
#include "datasources/manufacturer_choice.h"
#include "designation.h"
#include "frame/ell.h"
#include "floating_menus.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "moduleframe/page_module_command_ids.h"
#include "plandata/stamp.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stamp/stamp_fields.h"
#include "stores/field_unit.h"
#include "uniform/uniform_settings.h"
#include "text_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "work_area.h"
#include "ziradad_command_ids.h"
#include "ziradad_frame.h"

using namespace modulekit;

namespace {

constexpr int32_t kDialogCommand = IDM_ZIRADAD_STAMP_DIALOG, kSettingsCommand = IDM_PAGE_DRAWING_SETTINGS,
                  kToolCommand = 128001;
constexpr int kSourceList = 1111, kKindList = 19001, kFieldList = 19002, kPlaceButton = 19003, kHideBox = 19004,
              kCompanySignButton = 19005, kTextAttribButton = 19006, kUniformButton = 19007, kArchiveSave = 1113,
              kArchiveLoad = 1114, kManufacturerInfo = 4103, kManufacturerLogo = 4104, kManufacturerChoose = 4105,
              kAboutButton = 21006, kHelpButton = 21005;
constexpr int32_t kSaveQuestion = 401, kPlacePrompt = 402, kPointPrompt = 32000, kBaseReadyPrompt = 114;
constexpr int32_t kSaveFailed = 406, kCloseSaveFailed = 409;
constexpr int32_t kYes = 6;
constexpr int kNotSelected = -1;

struct DialogState {
  int textAttribBusy = 0;
  int aboutBusy = 0;
  ToolTipList tips{};
  RECT buttonRect{};  // the button that opened a sub-dialog, on the screen
};
DialogState g_state;

int32_t EditWord() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->EditAllowed : 0;
}

void Enable(HWND dialog, int id, bool on) {
  if (HWND item = GetDlgItem(dialog, id)) EnableWindow(item, on ? TRUE : FALSE);
}

std::string Text(int32_t id, const char* fallback) { return ModuleString(id, fallback); }

std::string SourceText(int source) {
  switch (source) {
    case datasources::kDataSourceWorkplace: return Text(109, "Munkahelyi adatok"_cp);
    case datasources::kDataSourceCentral: return Text(110, "Központi adatok"_cp);
    case datasources::kDataSourceProject: return Text(142, "Létesítmény adatai"_cp);
    default: return ZiradadModule().qualifiedName;
  }
}

void KindListFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kKindList);
  SendMessageA(list, CB_RESETCONTENT, 0, 0);
  const bool qualified = ZiradadSource() == datasources::kDataSourceQualified;
  const int first = qualified ? 13 : 1, last = qualified ? 14 : kStampKinds;
  for (int kind = first; kind <= last; ++kind)
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(StampKindName(kind)));
  SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(ZiradadKind() - first), 0);
}

void SourceListFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kSourceList);
  SendMessageA(list, CB_RESETCONTENT, 0, 0);
  const Ell* ell = ModuleEll();
  auto add = [list](const std::string& text, bool selected) {
    const LRESULT at = SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (selected && at != CB_ERR) SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  };
  if (ell && ell->SingleLineProjectKind > 0) {
    std::string text = SourceText(datasources::kDataSourceCentral);
    if (ell->UtilityCentreFolder[0] && ell->SingleLineProjectKind == 1) text = "DUNO Központi adatbázis"_cp;
    if (ell->UtilityCentreFolder[0] && ell->SingleLineProjectKind == 2) text = "PELO Központi adatbázis"_cp;
    add(text, true);
    EnableWindow(list, FALSE);
    ZiradadSourceSet(datasources::kDataSourceCentral);
    datasources::DataSourceEditFlagSet(datasources::kDataSourceCentral, dialog);
    return;
  }
  const datasources::DataHandleSettings& s = datasources::DataSources().settings;
  if (!s.isCenter && ZiradadSource() == datasources::kDataSourceCentral) ZiradadSourceSet(datasources::kDataSourceWorkplace);
  if (!s.isWork && ZiradadSource() == datasources::kDataSourceWorkplace) ZiradadSourceSet(datasources::kDataSourceCentral);
  const int source = ZiradadSource();
  if (datasources::DataSourceProjectOpen()) add(SourceText(datasources::kDataSourceProject), source == datasources::kDataSourceProject);
  if (s.isWork) add(SourceText(datasources::kDataSourceWorkplace), source == datasources::kDataSourceWorkplace);
  if (s.isCenter) add(SourceText(datasources::kDataSourceCentral), source == datasources::kDataSourceCentral);
  add(SourceText(datasources::kDataSourceQualified), source == datasources::kDataSourceQualified);
}

// The buttons that follow the edit word and the source.
void EditButtonsSet(HWND dialog) {
  Enable(dialog, kPlaceButton, EditWord() != 0);
  Enable(dialog, kUniformButton, EditWord() != 0);
  if (HWND uniform = GetDlgItem(dialog, kUniformButton))
    ShowWindow(uniform, ZiradadSource() == datasources::kDataSourceProject ? SW_SHOW : SW_HIDE);
}

void QualifiedKindForce() {
  ZiradadModuleState& m = ZiradadModule();
  if (m.source.stampKind != 13 && m.source.stampKind != 14) {
    m.source.stampKind = 13;
    ZiradadStateChanged();
  }
}

void SourceChange(HWND dialog) {
  DestroyRunningCommand();
  HWND list = GetDlgItem(dialog, kSourceList);
  const LRESULT at = SendMessageA(list, CB_GETCURSEL, 0, 0);
  char text[64] = "";
  if (at != CB_ERR) SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  int source = kNotSelected;
  if (SourceText(datasources::kDataSourceWorkplace) == text) source = datasources::kDataSourceWorkplace;
  else if (SourceText(datasources::kDataSourceQualified) == text) source = datasources::kDataSourceQualified;
  else if (SourceText(datasources::kDataSourceCentral) == text) source = datasources::kDataSourceCentral;
  else if (SourceText(datasources::kDataSourceProject) == text && datasources::DataSourceProjectOpen()) source = datasources::kDataSourceProject;
  if (source == kNotSelected) {
    MessageBeep(MB_OK);
  } else if (!StampSaveIfChanged(dialog, 1)) {
    // The source's stamp would replace the edits that could not be written.
    SourceListFill(dialog);
    return;
  } else {
    ZiradadSourceSet(source);
    ZiradadStampFolderSet();
    if (source == datasources::kDataSourceQualified) {
      datasources::QualifiedFolderPrepare(datasources::DataSources().stampFolder);
      QualifiedKindForce();
    }
  }
  datasources::DataSourceSymbolTableLoad(ZiradadSource(), 1);
  KindListFill(dialog);
  datasources::DataSourceEditFlagSet(ZiradadSource(), dialog);
  Enable(dialog, kArchiveLoad, datasources::DataSources().editFlag != 0);
  datasources::DataSourceWriteWordsSet(1);
  DesignationWindowClear(0);
  StampKindSelect(ZiradadKind());
  CheckModulRootBars(EditWord() ? 0 : 1);
  StampFieldListFill(dialog);
  EditButtonsSet(dialog);
  datasources::DataSourceShow(dialog, ZiradadSource());
  InvalidateRect(GetDlgItem(dialog, kManufacturerLogo), nullptr, TRUE);
}

void KindChange(HWND dialog) {
  const LRESULT at = SendDlgItemMessageA(dialog, kKindList, CB_GETCURSEL, 0, 0);
  if (at < 0 || at > 15) return;
  if (!StampSaveIfChanged(dialog, 1)) {
    KindListFill(dialog);
    return;
  }
  ZiradadModule().source.stampKind =
      static_cast<uint8_t>(ZiradadSource() == datasources::kDataSourceQualified ? at + 13 : at + 1);
  ZiradadStateChanged();
  DesignationWindowClear(0);
  StampKindSelect(ZiradadKind());
  CheckModulRootBars(EditWord() ? 0 : 1);
  StampFieldListFill(dialog);
}

void FieldChange(HWND dialog) {
  DestroyRunningCommand();
  const LRESULT at = SendDlgItemMessageA(dialog, kFieldList, CB_GETCURSEL, 0, 0);
  const int field = StampFieldOfListPosition(ZiradadKind(), static_cast<int>(at));
  if (field < 0) return;
  ZiradadModuleState& m = ZiradadModule();
  if (field == m.sys.selectedField) return;
  m.sys.selectedField = field;
  ZiradadSysChanged();
  StampFieldPlaceStart();
}

// A sub-dialog of the stamp dialog: the dialog, its button and OK disabled while it runs.
template <class Run>
void SubDialogRun(HWND dialog, int button, bool placeBeside, Run run) {
  DestroyRunningCommand();
  EnableWindow(dialog, FALSE);
  Enable(dialog, button, false);
  Enable(dialog, IDOK, false);
  PressedToolBar(kToolCommand);
  if (placeBeside) GetWindowRect(GetDlgItem(dialog, button), &g_state.buttonRect);
  run(ModuleMainWindow());
  EnabledToolBarExact(kToolCommand);
  EnableWindow(dialog, TRUE);
  Enable(dialog, button, true);
  Enable(dialog, IDOK, true);
}

void TextAttribRun(HWND dialog, bool about) {
  int& busy = about ? g_state.aboutBusy : g_state.textAttribBusy;
  const int button = about ? kAboutButton : kTextAttribButton;
  if (busy) {
    MessageBeep(MB_OK);
    return;
  }
  busy = 1;
  EnableWindow(dialog, FALSE);
  Enable(dialog, button, false);
  Enable(dialog, IDOK, false);
  PressedToolBar(kToolCommand);
  if (about) BoxAbout(ModuleMainWindow(), ModuleResourceInstance(), 1, "V10.1.220410");
  else SetTextAttrib(ModuleMainWindow());
  EnabledToolBarExact(kToolCommand);
  EnableWindow(dialog, TRUE);
  Enable(dialog, button, true);
  if (!(about ? g_state.textAttribBusy : g_state.aboutBusy)) Enable(dialog, IDOK, true);
  busy = 0;
}

void DialogInit(HWND dialog) {
  ZiradadModuleState& m = ZiradadModule();
  datasources::DataSourceEditFlagSet(ZiradadSource(), dialog);
  POINT corner{m.sys.dialogX, m.sys.dialogY};
  ClientToScreen(ModuleMainWindow(), &corner);
  SetWindowPos(dialog, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SourceListFill(dialog);
  KindListFill(dialog);
  SetModulRc(ModuleResourceInstance());
  g_state.tips = ToolTipList{};
  SetToolTipWindow(&g_state.tips, dialog, kManufacturerInfo, 1673, 1);
  SetToolTipWindow(&g_state.tips, dialog, kManufacturerChoose, 1674, 1);
  datasources::DataSourceShow(dialog, ZiradadSource());
  StampFieldListFill(dialog);
  g_state.textAttribBusy = g_state.aboutBusy = 0;
  EditButtonsSet(dialog);
}

BOOL Command(HWND dialog, int id, int notification) {
  switch (id) {
    case IDOK:
    case IDCANCEL:
      if (g_state.textAttribBusy || g_state.aboutBusy) {
        MessageBeep(MB_OK);
        return TRUE;
      }
      DestroyRunningCommand();
      StampDialogClose();
      return TRUE;
    case kSourceList:
      if (notification == CBN_SELCHANGE) SourceChange(dialog);
      return TRUE;
    case kKindList:
      if (notification == CBN_SELCHANGE) {
        KindChange(dialog);
        FieldChange(dialog);
      }
      return TRUE;
    case kFieldList:
      if (notification == CBN_SELCHANGE) FieldChange(dialog);
      return TRUE;
    case kPlaceButton:
      DestroyRunningCommand();
      StampFieldPlaceStart();
      return TRUE;
    case kHideBox: {
      ZiradadModuleState& m = ZiradadModule();
      m.sys.hideWhilePlacing = m.sys.hideWhilePlacing ? 0 : 1;
      ZiradadSysChanged();
      CheckDlgButton(dialog, kHideBox, m.sys.hideWhilePlacing ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;
    }
    case kCompanySignButton:
      SubDialogRun(dialog, id, true, [](HWND owner) { CompanySignDialog(owner, g_state.buttonRect); });
      return TRUE;
    case kTextAttribButton: TextAttribRun(dialog, false); return TRUE;
    case kUniformButton:
      SubDialogRun(dialog, id, true, [](HWND owner) { UniformSettingsDialog(owner, g_state.buttonRect); });
      return TRUE;
    case kArchiveSave:
      SubDialogRun(dialog, id, false,
                   [](HWND owner) { ArchiveDataDlg(owner, kArchiveSaveTemplate, "DataSaveMod"); });
      return TRUE;
    case kArchiveLoad:
      SubDialogRun(dialog, id, false,
                   [](HWND owner) { ArchiveDataDlg(owner, kArchiveLoadTemplate, "DataLoadMod"); });
      return TRUE;
    case kManufacturerInfo: datasources::ManufacturerPropertyShow(dialog); return TRUE;
    case kManufacturerChoose:
      if (datasources::ManufacturerTypeDialog(dialog)) {
        if (!StampSaveIfChanged(dialog, 1)) return TRUE;
        ZiradadStampFolderSet();
        datasources::QualifiedFolderPrepare(datasources::DataSources().stampFolder);
        DesignationWindowClear(0);
        datasources::DataSourceShow(dialog, ZiradadSource());
        InvalidateRect(GetDlgItem(dialog, kManufacturerLogo), nullptr, TRUE);
        StampKindSelect(ZiradadKind());
      }
      return TRUE;
    case kHelpButton: ZiradadHelpTopic(100); return TRUE;
    case kAboutButton: TextAttribRun(dialog, true); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK StampDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_MOVE: {
      RECT r{};
      GetWindowRect(dialog, &r);
      POINT corner{r.left, r.top};
      ScreenToClient(ModuleMainWindow(), &corner);
      ZiradadModuleState& m = ZiradadModule();
      m.sys.dialogX = corner.x;
      m.sys.dialogY = corner.y;
      ZiradadSysChanged();
      return FALSE;
    }
    case WM_PAINT:
      CheckDlgButton(dialog, kHideBox, ZiradadModule().sys.hideWhilePlacing ? BST_CHECKED : BST_UNCHECKED);
      return FALSE;
    case WM_SETCURSOR: CallToolTipWindow(&g_state.tips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&g_state.tips, dialog); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_state.tips, dialog);
      return FALSE;
    case WM_DESTROY: DestroyToolTipWindow(&g_state.tips, dialog); return FALSE;
    case WM_DRAWITEM:
      if (wParam == kManufacturerLogo) {
        datasources::ManufacturerLogoButtonDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), datasources::Manufacturer().row, kManufacturerLogo);
        return TRUE;
      }
      return FALSE;
    case WM_HELP: ZiradadHelpTopic(100); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam));
    default: return FALSE;
  }
}

void StampDialogOpen() {
  ZiradadModuleState& m = ZiradadModule();
  if (m.dialog) {
    MessageBeep(MB_OK);
    return;
  }
  PressedToolBar(-kDialogCommand);
  m.dialog = CreateDialogParamA(ModuleResourceInstance(), "ZiradadDialogBox", ModuleMainWindow(), StampDlgProc, 0);
  if (!m.dialog) {
    EnabledToolBarExact(-kDialogCommand);
    return;
  }
  ShowWindow(m.dialog, SW_SHOW);
  DisabledVOLMARKToolBar(kSettingsCommand, 1);
}

void StampDialogClose() {
  ZiradadModuleState& m = ZiradadModule();
  if (!m.dialog) return;
  DestroyWindow(m.dialog);
  m.dialog = nullptr;
  if (HWND main = ModuleMainWindow()) {
    SetWindowPos(main, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(main, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(main, SW_SHOW);
    SetFocus(main);
  }
  EnabledToolBarExact(-kDialogCommand);
  DisabledVOLMARKToolBar(kSettingsCommand, 0);
}

void StampFieldListFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kFieldList);
  SendMessageA(list, CB_RESETCONTENT, 0, 0);
  const int kind = ZiradadKind();
  const StampFieldList fields = StampFieldListOf(kind);
  for (int i = 0; i < fields.count; ++i)
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(StampFieldTable().fields[fields.positions[i]].name));
  ZiradadModuleState& m = ZiradadModule();
  const int selected = StampFieldClamp(kind, m.sys.selectedField);
  if (selected != m.sys.selectedField) {
    m.sys.selectedField = selected;
    ZiradadSysChanged();
  }
  SendMessageA(list, CB_SELECTSTRING, static_cast<WPARAM>(-1),
               reinterpret_cast<LPARAM>(StampFieldTable().fields[selected].name));
}

int32_t StampEditableCheck(int kind, int pageClass) {
  char name[40] = "";
  int32_t editable = 0;
  if (StampFileNameMake(kind, pageClass, name, sizeof name)) {
    const std::string path = std::string(datasources::DataSources().stampFolder) + name;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      editable = datasources::DataSources().editFlag;
    } else if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
               GetFileAttributesA(datasources::DataSources().stampFolder) != INVALID_FILE_ATTRIBUTES) {
      // A kind without its file yet gets one at the first save.
      editable = datasources::DataSources().editFlag;
    }
  }
  if (ApplDllVezMu* host = ModuleHost()) host->EditAllowed = editable;
  if (Ell* ell = ModuleEll()) ell->FieldDataWritable = editable;
  return editable;
}

void StampDrawingNameSet(const char* name) {
  if (ApplDllVezMu* host = ModuleHost()) std::snprintf(host->DrawingFileName, sizeof host->DrawingFileName, "%s", name);
}

void StampKindSelect(int kind) {
  if (kind < 1 || kind > kStampKinds) kind = 1;
  ZiradadModuleState& m = ZiradadModule();
  if (m.source.stampKind != kind) {
    m.source.stampKind = static_cast<uint8_t>(kind);
    ZiradadStateChanged();
  }
  const int pageClass = StampPageClass(kind);
  StampFileLoad(kind, pageClass, 0);
  if (const ApplDllVezMu* host = ModuleHost(); host && host->DrawingSettingsRecord) {
    m.loadedScale[0] = host->DrawingSettingsRecord->ScaleFactor;
    m.loadedScale[1] = host->DrawingSettingsRecord->DrawingScale;
  }
  StampEditableCheck(kind, pageClass);
  const int mode = kind == 3 ? 2 : kind == 4 ? 3 : pageClass == 2 ? 1 : 0;
  ApplPageToolSet(1, 1, mode);
  if (Ell* ell = ModuleEll()) {
    std::memset(ell->PageTitleText, 0, sizeof ell->PageTitleText);
    for (size_t i = 0; i < sizeof ell->PageTitleStart / sizeof ell->PageTitleStart[0]; ++i) ell->PageTitleStart[i] = -1;
    ell->PageTitleStart[0] = 0;
    const char* description = StampFieldTable().descriptions[kind - 1];
    const size_t length = strnlen(description, kStampKindDescriptionSize);
    std::memcpy(ell->PageTitleText, description, length);
    ell->PageTitleText[length] = '\n';
    ell->PageTitleLength = static_cast<int32_t>(length + 1);
  }
  ZiradadTitleSet(kind);
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
}

bool StampSaveIfChanged(HWND owner, int ask, bool closing) {
  if (EditWord() == 0) return true;
  ZiradadModuleState& m = ZiradadModule();
  ApplDllVezMu* host = ModuleHost();
  DrawingSettings* settings = host ? host->DrawingSettingsRecord : nullptr;
  // A scale set in the drawing settings changes no record, yet the title block is drawn
  // at the scale it was loaded with.
  if (settings && (settings->ScaleFactor != m.loadedScale[0] || settings->DrawingScale != m.loadedScale[1]))
    settings->Modified = 1;
  const RecordBufferDesc* drawing = DrawingDataAdressExt(nullptr, 0);
  const bool changed = (drawing && drawing->position && drawing->position->changed) || (settings && settings->Modified);
  if (!changed) return true;
  const int kind = ZiradadKind();
  if (ask && VolmarkBoxQuestion(owner, ModuleResourceInstance(), kSaveQuestion, StampKindName(kind), 16, 4) != kYes)
    return true;
  if (StampFileSave(kind, StampPageClass(kind), 0) == 0) {
    m.loadedScale[0] = settings ? settings->ScaleFactor : 0.0;
    m.loadedScale[1] = settings ? settings->DrawingScale : 0.0;
    return true;
  }
  char name[40] = "";
  StampFileNameMake(kind, StampPageClass(kind), name, sizeof name);
  const std::string path = std::string(Stamp().folder) + name;
  ApplBoxQuestion(owner, ModuleResourceInstance(), closing ? kCloseSaveFailed : kSaveFailed, path.c_str(), MB_ICONSTOP);
  return false;
}

void StampFieldPlaceStart() {
  ZiradadModuleState& m = ZiradadModule();
  m.sys.selectedField = StampFieldClamp(ZiradadKind(), m.sys.selectedField);
  if (m.dialog) {
    EnableWindow(m.dialog, FALSE);
    Enable(m.dialog, kPlaceButton, false);
    Enable(m.dialog, IDOK, false);
  }
  const StampFieldEntry& field = StampFieldTable().fields[m.sys.selectedField];
  if (BaseState* s = ModuleBaseState()) {
    s->ElementTextAttrib = s->TextAttribSetting;
  }
  const std::string format = ModuleString(kPlacePrompt, "Jelölje ki a(z) %s mező helyét!"_cp, 72);
  char prompt[128];
  std::snprintf(prompt, sizeof prompt, format.c_str(), field.name);
  SetMessageText(prompt);
  ProcessClear();
  ProcessItem(Point, rubber_text, kPointPrompt, ModuleResourceInstance(), 0);
  ProcessItem(StampFieldPlaceFinish, nullptr, 0, nullptr, 0);
  if (m.dialog && m.sys.hideWhilePlacing) ShowWindow(m.dialog, SW_HIDE);
  CommandProcessing();
}

int32_t StampFieldPlaceFinish() {
  ZiradadModuleState& m = ZiradadModule();
  if (m.dialog) {
    EnableWindow(m.dialog, TRUE);
    Enable(m.dialog, kPlaceButton, true);
    Enable(m.dialog, IDOK, true);
  }
  double point[8] = {};
  const uint8_t entered = GetPoint(point);
  ProcessClear();
  MessageLine(kBaseReadyPrompt, nullptr);
  if (entered == 1) {
    const StampFieldEntry& field = StampFieldTable().fields[m.sys.selectedField];
    BaseState* s = ModuleBaseState();
    const TextAttrib attrib = s ? s->TextAttribSetting : TextAttrib{};
    SetText(&attrib, static_cast<int32_t>(strnlen(field.placeholder, kStampFieldNameSize)), point, field.placeholder);
    SetWriteGrafikType(kStampFieldTypeBase + field.code);
    SetWriteLayer(GetWriteLayer());
    set_draw_maszk(1);
    TextDraw(3);
    CommandTypeChange();
    record_write(REC_TEXT);
    SetWriteGrafikType(0);
    EnabledToolBarAll();
  }
  if (m.dialog && m.sys.hideWhilePlacing) ShowWindow(m.dialog, SW_SHOW);
  return entered == 1 ? 1 : 0;
}
