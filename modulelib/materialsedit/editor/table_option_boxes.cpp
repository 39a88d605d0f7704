// The table file's option boxes of the materials list processing and the processing
// dialog's output controls.
#include "table_option_boxes.h"

#include <cstdio>
#include <cstring>

#include "frame/ell.h"
#include "frame/dialog_pos.h"
#include "frame/edit_values.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "docoutput/list_choosers.h"
#include "list_job_dialogs.h"
#include "material_plans_dialog.h"
#include "materialsedit/materials_plan_settings.h"
#include "moduleentry/dialog_tips.h"
#include "spin_buttons.h"
#include "volmarkmain.h"
#include "packed_field.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr char kHelpName[] = "Material";
constexpr int32_t kCommonHelp = 107, kCsvHelp = 108, kXlsHelp = 109, kHtmlHelp = 110;
constexpr int kHelpButton = 2082;
constexpr int kSlots = kMaterialsExportColumns;
// Per slot n (1..12).
constexpr int kColumnCheck = 32100, kUpButton = 32200, kColourButton = 32220, kDownButton = 32300,
              kDirectionCheck = 32320, kWidthEdit = 32400;
constexpr int kFontName = 29559, kFontSize = 29560, kBordersCheck = 29561, kHeaderColour = 29562,
              kTotalLabel = 29563, kTotalColour = 29564, kBlocksCheck = 29546, kFontButton = 1616;
constexpr int kSlotPriceTotal = 9, kSlotTimeTotal = 11;
constexpr double kXlsWidthMin = 10, kXlsWidthMax = 200;
constexpr int32_t kHtmlWidthMin = 20, kHtmlWidthMax = 500;
// The HTML colours after the twelve columns' own.
constexpr int kHtmlHeaderColour = 12, kHtmlTotalColour = 13;

bool Writable() {
  const Ell* ell = ModuleEll();
  return ell && ell->ProjectWritable != 0;
}
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Show(HWND dialog, int id, bool on) { ShowWindow(GetDlgItem(dialog, id), on ? SW_SHOW : SW_HIDE); }
void Help(HWND dialog, int32_t topic) { SystemHelpShow(dialog, kHelpName, topic); }

// The box's place beside the button that opened it.
void PlaceBesideAnchor(HWND dialog) { DialogPlaceRightOfAnchor(dialog); }

// ---- the common box ----

// The common box's column check boxes and the slots they switch.
struct ColumnBox {
  int id;
  int slot;
};
constexpr ColumnBox kCommonColumns[] = {{32101, 1}, {32102, 5},  {32103, 7},  {32104, 8}, {32105, 9},
                                        {32106, 10}, {32107, 11}, {32108, 12}, {32111, 2}};
constexpr int kCommonDataButton = 32110, kTypeSheetButton = 32121;

struct CommonBox {
  MaterialsListFile* values = nullptr;
  MaterialsListFile copy{};
  ToolTipList tips{};
} g_common;

// The five type data sheet switches of the plan settings, in the list's order (devices,
// terminals, cables, materials, cabinets).
int32_t* PlanSheetSwitch(int i) {
  MaterialPlansRecord& p = MaterialPlans().plans;
  int32_t* const fields[5] = {&p.TypeDataSheetDevice, &p.TypeDataSheetTerminal, &p.TypeDataSheetCable,
                              &p.TypeDataSheetMaterial, &p.TypeDataSheetCabinet};
  return fields[i];
}

void TypeDataSheetsEdit(HWND dialog) {
  int32_t kept[5];
  for (int i = 0; i < 5; ++i) {
    kept[i] = *PlanSheetSwitch(i);
    *PlanSheetSwitch(i) = g_common.copy.ownDescription[i];
  }
  DialogAnchorControl() = GetDlgItem(dialog, kTypeSheetButton);
  if (DialogBoxParamA(ModuleResourceInstance(), "SetTypeDataSheetBox", dialog, TypeDataSheetDlgProc, 0) == 1)
    for (int i = 0; i < 5; ++i) g_common.copy.ownDescription[i] = *PlanSheetSwitch(i);
  for (int i = 0; i < 5; ++i) *PlanSheetSwitch(i) = kept[i];
}

// The common data box over the box's working copy of the list's common names, taken back
// into the copy when its OK changed them.
void CommonDataEdit(HWND dialog) {
  ListCommonData data;
  data.mode = g_common.copy.textsSwitch;
  BoundedStrCopy(data.field, g_common.copy.commonText, sizeof data.field);
  BoundedStrCopy(data.place, g_common.copy.listNameText, sizeof data.place);
  DialogAnchorControl() = GetDlgItem(dialog, kCommonDataButton);
  DialogBoxParamA(ModuleResourceInstance(), "SetCommonDataBox", dialog, CommonDataDlgProc, reinterpret_cast<LPARAM>(&data));
  if (!data.changed) return;
  g_common.copy.textsSwitch = data.mode;
  BoundedStrCopy(g_common.copy.commonText, data.field, sizeof g_common.copy.commonText);
  BoundedStrCopy(g_common.copy.listNameText, data.place, sizeof g_common.copy.listNameText);
}

void CommonInit(HWND dialog, LPARAM lParam) {
  PlaceBesideAnchor(dialog);
  g_common.values = reinterpret_cast<MaterialsListFile*>(lParam);
  g_common.copy = *g_common.values;
  for (const ColumnBox& c : kCommonColumns) Check(dialog, c.id, TableSlotPresent(g_common.copy, c.slot));
  for (int id : {32112, 32113, 32114}) {
    Check(dialog, id, true);
    Enable(dialog, id, false);
  }
  SetModulRc(ModuleResourceInstance());
  g_common.tips = ToolTipList{};
  SetToolTipWindow(&g_common.tips, dialog, kCommonDataButton, 770, 0);
  SetToolTipWindow(&g_common.tips, dialog, kTypeSheetButton, 774, 0);
}

// ---- the CSV box ----

struct CsvChoice {
  int id;
  char character;
};
constexpr CsvChoice kDelimiters[] = {{32101, ';'}, {32102, ','}, {32103, ' '}, {32104, 7}};
constexpr CsvChoice kQuotes[] = {{32105, '"'}, {32106, 27}};

struct CsvBox {
  MaterialsListFile* values = nullptr;
  char delimiter = ';', quote = '"';
} g_csv;

template <size_t N>
char Offered(const CsvChoice (&choices)[N], char stored) {
  for (const CsvChoice& c : choices)
    if (c.character == stored) return stored;
  return choices[0].character;
}
template <size_t N>
void ChoiceCheck(HWND dialog, const CsvChoice (&choices)[N], char value) {
  for (const CsvChoice& c : choices) Check(dialog, c.id, c.character == value);
}

// ---- the Excel and HTML boxes ----

struct LayoutBox {
  bool html = false;
  MaterialsListFile* values = nullptr;
  MaterialsListFile copy{};
  // The HTML box's direction switches, kept for the module's life (the HTML table has no
  // turned captions).
  int32_t htmlVertical[kSlots] = {};
};
LayoutBox g_xls, g_html{true};

int32_t Vertical(const LayoutBox& box, int slot) {
  return box.html ? box.htmlVertical[slot - 1] : box.copy.excelColumnVertical[slot - 1];
}
void VerticalToggle(LayoutBox& box, int slot) {
  if (box.html) box.htmlVertical[slot - 1] = box.htmlVertical[slot - 1] ? 0 : 1;
  else box.copy.excelColumnVertical[slot - 1] = box.copy.excelColumnVertical[slot - 1] ? 0 : 1;
}

void WidthShow(HWND dialog, LayoutBox& box, int slot) {
  const bool present = TableSlotPresent(box.copy, slot);
  if (box.html)
    IntEditGroupSet(dialog, box.copy.htmlColumnWidth[slot - 1], present, kWidthEdit + slot, kUpButton + slot,
                    kDownButton + slot);
  else
    RealEditGroupSet(dialog, box.copy.excelColumnWidth[slot - 1], present, kWidthEdit + slot, kUpButton + slot,
                     kDownButton + slot);
}

bool TotalsPresent(const MaterialsListFile& values) {
  return TableSlotPresent(values, kSlotPriceTotal) || TableSlotPresent(values, kSlotTimeTotal);
}

void SlotShow(HWND dialog, LayoutBox& box, int slot) {
  const bool present = TableSlotPresent(box.copy, slot);
  Check(dialog, kColumnCheck + slot, present);
  Enable(dialog, kColumnCheck + slot, TableSlotSwitch(box.copy, slot) != nullptr);
  DirectionCheckSet(dialog, Vertical(box, slot), present, kDirectionCheck + slot);
  Enable(dialog, kColourButton + slot, present);
  WidthShow(dialog, box, slot);
  InvalidateRect(GetDlgItem(dialog, kColourButton + slot), nullptr, TRUE);
}

void TotalsShow(HWND dialog, const LayoutBox& box) {
  const bool totals = TotalsPresent(box.copy);
  Enable(dialog, kTotalColour, totals);
  Enable(dialog, kTotalLabel, totals);
  Enable(dialog, kHeaderColour, true);
  InvalidateRect(GetDlgItem(dialog, kTotalColour), nullptr, TRUE);
}

char* FontFace(LayoutBox& box) { return box.html ? box.copy.htmlFont : box.copy.excelFont; }
uint8_t& FontSize(LayoutBox& box) { return box.html ? box.copy.htmlFontSize : box.copy.excelFontSize; }

void FontShow(HWND dialog, LayoutBox& box) {
  char face[33];
  std::snprintf(face, sizeof face, "%.32s", FontFace(box));
  SetDlgItemTextA(dialog, kFontName, face);
  char size[8];
  std::snprintf(size, sizeof size, "%i", static_cast<int>(FontSize(box)));
  SetDlgItemTextA(dialog, kFontSize, size);
}

void LayoutInit(HWND dialog, LayoutBox& box, LPARAM lParam) {
  PlaceBesideAnchor(dialog);
  box.values = reinterpret_cast<MaterialsListFile*>(lParam);
  box.copy = *box.values;
  for (int slot = 1; slot <= kSlots; ++slot) {
    SendDlgItemMessageA(dialog, kWidthEdit + slot, EM_LIMITTEXT, 6, 0);
    SlotShow(dialog, box, slot);
  }
  TotalsShow(dialog, box);
  Check(dialog, kBordersCheck, (box.html ? box.copy.htmlGrid : box.copy.excelBorders) != 0);
  if (box.html) Check(dialog, kBlocksCheck, box.copy.htmlSwitch != 0);
  FontShow(dialog, box);
}

// The colour a colour button shows and edits: a column's, the header's or the totals'.
int32_t* ColourOf(LayoutBox& box, int id) {
  MaterialsListFile& v = box.copy;
  if (id == kHeaderColour) return box.html ? &v.htmlColour[kHtmlHeaderColour] : &v.excelHeadingColour;
  if (id == kTotalColour) return box.html ? &v.htmlColour[kHtmlTotalColour] : &v.excelSumColour;
  const int slot = id - kColourButton;
  if (slot < 1 || slot > kSlots) return nullptr;
  return box.html ? &v.htmlColour[slot - 1] : &v.excelColumnColour[slot - 1];
}

void ColourPaint(LayoutBox& box, const DRAWITEMSTRUCT* item) {
  const int32_t* colour = ColourOf(box, static_cast<int>(item->CtlID));
  if (!colour) return;
  const bool disabled = (item->itemState & ODS_DISABLED) != 0;
  if (box.html) {
    docoutput::ColourCellFaceDraw(item->hDC, item->rcItem, disabled, static_cast<COLORREF>(*colour), 2);
    docoutput::ColourCellFrameDraw(item->hDC, item->rcItem, disabled, (item->itemState & ODS_SELECTED) != 0);
  } else {
    docoutput::ExcelColorCellPaint(item, *colour, -2);
  }
}

void ColourChoose(HWND dialog, LayoutBox& box, int id) {
  int32_t* colour = ColourOf(box, id);
  if (!colour) return;
  int32_t chosen = *colour;
  const bool taken = box.html ? SetColor(dialog, &chosen, 0) == 0
                              : docoutput::ShowExcelColorDialog(dialog, ModuleResourceInstance(), &chosen) == 1;
  if (!taken) return;
  *colour = chosen;
  InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
}

// A width edit taken over: clamped into its limits and shown again.
void WidthTake(HWND dialog, LayoutBox& box, int slot, int count) {
  const int edit = kWidthEdit + slot;
  if (box.html) {
    int32_t width = box.copy.htmlColumnWidth[slot - 1];
    EditIntClamp(dialog, edit, count, kHtmlWidthMin, kHtmlWidthMax, &width);
    box.copy.htmlColumnWidth[slot - 1] = width;
    IntEditGroupSet(dialog, width, true, edit, kUpButton + slot, kDownButton + slot);
  } else {
    double width = box.copy.excelColumnWidth[slot - 1];
    EditDoubleUnitSet(MaterialPlans().plans.ValueDelta, "");
    EditDoubleUnitValidate(dialog, edit, count, kXlsWidthMin, kXlsWidthMax, &width);
    box.copy.excelColumnWidth[slot - 1] = width;
    RealEditGroupSet(dialog, width, true, edit, kUpButton + slot, kDownButton + slot);
  }
}

bool LayoutCommand(HWND dialog, LayoutBox& box, int id, int code) {
  if (id > kWidthEdit && id <= kWidthEdit + kSlots) {
    if (code == EN_KILLFOCUS) WidthTake(dialog, box, id - kWidthEdit, 0);
    return true;
  }
  if (id > kColumnCheck && id <= kColumnCheck + kSlots) {
    const int slot = id - kColumnCheck;
    if (int32_t* on = TableSlotSwitch(box.copy, slot)) PackedStore(on, PackedLoad(on) ? 0 : 1);
    SlotShow(dialog, box, slot);
    if (slot == kSlotPriceTotal || slot == kSlotTimeTotal) TotalsShow(dialog, box);
    return true;
  }
  if (id > kUpButton && id <= kUpButton + kSlots) {
    WidthTake(dialog, box, id - kUpButton, 1);
    return true;
  }
  if (id > kDownButton && id <= kDownButton + kSlots) {
    WidthTake(dialog, box, id - kDownButton, -1);
    return true;
  }
  if (id > kDirectionCheck && id <= kDirectionCheck + kSlots) {
    const int slot = id - kDirectionCheck;
    VerticalToggle(box, slot);
    DirectionCheckSet(dialog, Vertical(box, slot), TableSlotPresent(box.copy, slot), id);
    return true;
  }
  if (ColourOf(box, id)) {
    ColourChoose(dialog, box, id);
    return true;
  }
  switch (id) {
    case kBordersCheck:
      if (box.html) box.copy.htmlGrid = box.copy.htmlGrid ? 0 : 1;
      else box.copy.excelBorders = box.copy.excelBorders ? 0 : 1;
      Check(dialog, id, (box.html ? box.copy.htmlGrid : box.copy.excelBorders) != 0);
      return true;
    case kBlocksCheck:
      if (!box.html) return false;
      box.copy.htmlSwitch = box.copy.htmlSwitch ? 0 : 1;
      Check(dialog, id, box.copy.htmlSwitch != 0);
      return true;
    case kFontButton: {
      DialogAnchorControl() = GetDlgItem(dialog, kFontButton);
      char face[32];
      std::memcpy(face, FontFace(box), sizeof face);
      int8_t size = static_cast<int8_t>(FontSize(box));
      if (docoutput::ChooseFontDialog(dialog, face, &size) == 1) {
        std::memcpy(FontFace(box), face, sizeof face);
        FontSize(box) = static_cast<uint8_t>(size);
        FontShow(dialog, box);
      }
      return true;
    }
    default: return false;
  }
}

INT_PTR LayoutDlgProc(LayoutBox& box, int32_t help, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: LayoutInit(dialog, box, lParam); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDOK) {
        for (int slot = 1; slot <= kSlots; ++slot)
          if (TableSlotPresent(box.copy, slot)) WidthTake(dialog, box, slot, 0);
        *box.values = box.copy;
        EndDialog(dialog, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dialog, 0);
      } else if (id == kHelpButton) {
        Help(dialog, help);
      } else {
        LayoutCommand(dialog, box, id, HIWORD(wParam));
      }
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int id = static_cast<int>(item->CtlID);
      if (id > kUpButton && id <= kUpButton + kSlots) CheckIncrementButton(item, 1, dialog);
      else if (id > kDownButton && id <= kDownButton + kSlots) CheckIncrementButton(item, 2, dialog);
      else ColourPaint(box, item);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_HELP: Help(dialog, help); return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

int32_t* TableSlotSwitch(MaterialsListFile& values, int slot) {
  switch (slot) {
    case 1: return &values.columnShown[0];
    case 2: return &values.column2Shown;
    case 5: return &values.columnShown[1];
    case 7: case 8: case 9: case 10: case 11: case 12: return &values.columnShown[slot - 5];
    default: return nullptr;
  }
}

bool TableSlotPresent(const MaterialsListFile& values, int slot) {
  if (slot == 3 || slot == 4 || slot == 6) return true;
  const int32_t* on = TableSlotSwitch(const_cast<MaterialsListFile&>(values), slot);
  return on && PackedLoad(on) != 0;
}

INT_PTR CALLBACK TableCommonOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // The tooltips take the cursor and their timer, and go with the box.
  if (DialogToolTipMessage(&g_common.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: CommonInit(dialog, lParam); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      for (const ColumnBox& c : kCommonColumns) {
        if (c.id != id) continue;
        int32_t* on = TableSlotSwitch(g_common.copy, c.slot);
        PackedStore(on, PackedLoad(on) ? 0 : 1);
        Check(dialog, id, PackedLoad(on) != 0);
        return TRUE;
      }
      switch (id) {
        case kCommonDataButton: CommonDataEdit(dialog); return TRUE;
        case kTypeSheetButton: TypeDataSheetsEdit(dialog); return TRUE;
        case IDOK:
          for (const ColumnBox& c : kCommonColumns)
            PackedStore(TableSlotSwitch(*g_common.values, c.slot), PackedLoad(TableSlotSwitch(g_common.copy, c.slot)));
          std::memcpy(g_common.values->ownDescription, g_common.copy.ownDescription, sizeof g_common.copy.ownDescription);
          g_common.values->textsSwitch = g_common.copy.textsSwitch;
          std::memcpy(g_common.values->commonText, g_common.copy.commonText, sizeof g_common.copy.commonText);
          std::memcpy(g_common.values->listNameText, g_common.copy.listNameText, sizeof g_common.copy.listNameText);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelpButton: Help(dialog, kCommonHelp); return TRUE;
        default: return FALSE;
      }
    }
    case WM_HELP: Help(dialog, kCommonHelp); return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK TableCsvOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      PlaceBesideAnchor(dialog);
      g_csv.values = reinterpret_cast<MaterialsListFile*>(lParam);
      g_csv.delimiter = Offered(kDelimiters, g_csv.values->csvSeparator);
      g_csv.quote = Offered(kQuotes, g_csv.values->csvQuote);
      ChoiceCheck(dialog, kDelimiters, g_csv.delimiter);
      ChoiceCheck(dialog, kQuotes, g_csv.quote);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      for (const CsvChoice& c : kDelimiters)
        if (c.id == id) g_csv.delimiter = c.character;
      for (const CsvChoice& c : kQuotes)
        if (c.id == id) g_csv.quote = c.character;
      if (id == IDOK) {
        g_csv.values->csvSeparator = g_csv.delimiter;
        g_csv.values->csvQuote = g_csv.quote;
        EndDialog(dialog, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dialog, 0);
      } else if (id == kHelpButton) {
        Help(dialog, kCsvHelp);
      }
      return TRUE;
    }
    case WM_HELP: Help(dialog, kCsvHelp); return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK TableXlsOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return LayoutDlgProc(g_xls, kXlsHelp, dialog, message, wParam, lParam);
}

INT_PTR CALLBACK TableHtmlOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return LayoutDlgProc(g_html, kHtmlHelp, dialog, message, wParam, lParam);
}

INT_PTR TableOptionsBoxRun(HWND dialog, int format, HWND anchor, MaterialsListFile* values) {
  static constexpr const char* kTemplates[] = {"SetTextListTableCommonBox", "SetTextListTableCVSBox",
                                               "SetTextListTableXLSBox", "SetTextListTableHTMBox"};
  static constexpr DLGPROC kProcs[] = {TableCommonOptionsDlgProc, TableCsvOptionsDlgProc, TableXlsOptionsDlgProc,
                                       TableHtmlOptionsDlgProc};
  if (format < 0 || format > 3) return 0;
  DialogAnchorControl() = anchor;
  return DialogBoxParamA(ModuleResourceInstance(), kTemplates[format], dialog, kProcs[format],
                         reinterpret_cast<LPARAM>(values));
}

// ---- the processing dialog's output controls ----

namespace {
constexpr int kTextKindRadio = 32119, kTextOutput = 32122, kTableOutput = 32123, kTableFormatRadio = 32124;
constexpr int kTextListOnly[] = {32116, 1851, 1852, 1853, 1854};
constexpr int kDbaseOnly[] = {1516, 32112};
constexpr int kTextListControls[] = {32116, 32119, 32120, 32121, 32112, 1851, 1852, 1853, 1854, 1515, 1516, 1617};
constexpr int kTableControls[] = {32124, 32125, 32126, 32224, 32225, 32226, 32324, 32325, 32326};
constexpr int kOutputKindText = 32219, kCommonLabel = 32223, kCommonButton = 32323;
constexpr int kFormatLabel = 32224, kFormatButton = 32324;
}  // namespace

void TextListKindControlsUpdate(HWND dialog, const MaterialsListFile& values) {
  for (int i = 0; i < 3; ++i) Check(dialog, kTextKindRadio + i, values.textFormat == i);
  const bool writable = Writable();
  for (int id : kTextListOnly) Enable(dialog, id, writable && values.textFormat == 0);
  for (int id : kDbaseOnly) Enable(dialog, id, writable && values.textFormat == 1);
  if (!values.spreadsheetOutput) OutputFileNameShow(dialog, 0);
}

void OutputModeControlsUpdate(HWND dialog, const MaterialsListFile& values) {
  const bool table = values.spreadsheetOutput != 0;
  CheckRadioButton(dialog, kTextOutput, kTableOutput, table ? kTableOutput : kTextOutput);
  const bool writable = Writable();
  Enable(dialog, kCommonLabel, table && writable);
  Enable(dialog, kCommonButton, table && writable);
  for (int id : kTextListControls) Show(dialog, id, !table);
  for (int id : kTableControls) Show(dialog, id, table);
  char text[128] = "";
  LoadStringA(ModuleResourceInstance(), table ? 773 : 772, text, sizeof text);
  SetDlgItemTextA(dialog, kOutputKindText, text);
}

void TableFormatControlsUpdate(HWND dialog, const MaterialsListFile& values) {
  const int32_t format = values.spreadsheetFormat == 1 || values.spreadsheetFormat == 2 ? values.spreadsheetFormat : 0;
  CheckRadioButton(dialog, kTableFormatRadio, kTableFormatRadio + 2, kTableFormatRadio + format);
  const bool writable = Writable();
  for (int f = 0; f < 3; ++f) {
    Enable(dialog, kFormatLabel + f, writable && f == format);
    Enable(dialog, kFormatButton + f, writable && f == format);
  }
  if (values.spreadsheetOutput) OutputFileNameShow(dialog, 0);
}

}  // namespace materialsedit
