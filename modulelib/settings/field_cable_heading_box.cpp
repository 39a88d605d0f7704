// The field connection cable heading box.
#include "settings/field_cable_heading_box.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "record_api.h"
#include "settings/settings_box.h"
#include "stores/project_state.h"
#include "text_measure.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;

namespace settings {

namespace {

constexpr int kPreview = 32101;
constexpr int32_t kLineOffset = 4913;
constexpr int32_t kFillOffset = 4925;
constexpr int32_t kTitleOffset = 4941;
constexpr int32_t kDesignationOffset = 4993;
constexpr double kExtent[4] = {-2.0, -2.0, 122.0, 14.0};
constexpr char kDesignation[] = "=AE.01";

struct Attribute {
  int button;
  int32_t offset;
  SettingsAttribKind kind;
};
constexpr Attribute kAttributes[] = {{32102, kLineOffset, kSettingsLineAttrib},
                                     {32103, kFillOffset, kSettingsFillAttrib},
                                     {32104, kTitleOffset, kSettingsTextAttrib},
                                     {32105, kDesignationOffset, kSettingsTextAttrib}};

SettingsAttribLoan g_loan;
ToolTipList g_tips = {};
char g_title[43] = "";
bool g_painting = false;

uint8_t* Bytes() { return SettingsRecordBytes(); }

template <typename T>
T Get(int32_t offset) {
  return SettingsRecordGet<T>(offset);
}

const char* Title() {
  if (!g_title[0]) {
    std::snprintf(g_title, sizeof g_title, "%s", "Mező kapcsolattal érkező kábelek:"_cp.c_str());
    PlanString(200, g_title, sizeof g_title);
    if (!g_title[0]) std::snprintf(g_title, sizeof g_title, "%s", "Mező kapcsolattal érkező kábelek:"_cp.c_str());
  }
  return g_title;
}

double Width(TextAttrib text, const char* characters) {
  return TxtBefHosszUserKiszamol(&text, characters, static_cast<int32_t>(std::strlen(characters)));
}

void TextWrite(TextAttrib text, double x, double y, const char* characters) {
  text.alignment = 3;
  const double position[2] = {x, y};
  SetText(&text, static_cast<int32_t>(std::strlen(characters)), position, characters);
  record_write(REC_TEXT);
}

void PreviewPaint(HWND dialog) {
  BaseState* state = ModuleBaseState();
  if (!state || g_painting) return;
  g_painting = true;
  std::memcpy(state->PasteFrame, kExtent, sizeof kExtent);
  PreviewRecordsBegin();
  LineAttrib border;
  std::memcpy(&border, g_loan.line, sizeof border);
  const BrushAttrib fill = Get<BrushAttrib>(kFillOffset);
  const double band[10] = {0, 0, 120, 0, 120, 12, 0, 12, 0, 0};
  SetLine(&border, 5, band);
  SetBrush(&fill);
  record_write(REC_FILLED_POLYLINE);
  const LineAttrib line = Get<LineAttrib>(kLineOffset);
  for (double y : {0.0, 12.0}) {
    const double points[4] = {0, y, 120, y};
    SetLine(&line, 2, points);
    record_write(REC_POLYLINE);
  }
  const TextAttrib title = Get<TextAttrib>(kTitleOffset);
  TextWrite(title, 2, 6, Title());
  TextWrite(Get<TextAttrib>(kDesignationOffset), Width(title, Title()) + 5, 6, kDesignation);
  ExamplePaint(dialog, kPreview, 0);
  PreviewRecordsEnd();
  g_painting = false;
}

void PreviewClick(HWND dialog) {
  double x = 0, y = 0;
  if (!SettingsPreviewCursor(dialog, kPreview, kExtent, x, y)) return;
  const TextAttrib title = Get<TextAttrib>(kTitleOffset), designation = Get<TextAttrib>(kDesignationOffset);
  const int command = FieldCableHeadingHit(x, y, Width(title, Title()), title.height, Width(designation, kDesignation),
                                           designation.height);
  if (command == 0) {
    MessageBeep(0);
    return;
  }
  PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

void AttributeEdit(HWND dialog, const Attribute& a) {
  if (SettingsAttribEdit(g_loan, dialog, a.kind, Bytes() + a.offset)) {
    SettingsRecordMark(CurrentProjectSettings());
    InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
  }
}

void InitDialog(HWND dialog) {
  SetModulRc(ModuleResourceInstance());
  g_tips = {};
  for (int id = 32101; id <= 32105; ++id) SetToolTipWindow(&g_tips, dialog, id, 12001 + id - 32101, 0);
}

}  // namespace

int FieldCableHeadingHit(double x, double y, double titleWidth, double titleHeight, double designationWidth,
                         double designationHeight) {
  if (x < 0 || x > 120 || y < 0 || y > 30) return 0;
  const double middle = (kExtent[1] + kExtent[3]) / 2;
  if (y < 2 || y > 10) return 32102;
  if (x > 2 && x < titleWidth + 2 && y > middle - 0.6 * titleHeight && y < middle + 0.6 * titleHeight) return 32104;
  if (x > titleWidth + 5 && x < titleWidth + 5 + designationWidth && y > middle - 0.6 * designationHeight &&
      y < middle + 0.6 * designationHeight)
    return 32105;
  return 32103;
}

void FieldCableHeadingPreviewPaint(HWND dialog, int control) {
  if (control == kPreview) PreviewPaint(dialog);
}
void FieldCableHeadingPreviewClick(HWND dialog) { PreviewClick(dialog); }

INT_PTR SetFieldKabelOpen(HWND owner) {
  uint8_t kept[12 + 16 + 52 + 52];
  std::memcpy(kept, Bytes() + kLineOffset, sizeof kept);
  const uint8_t changed = CurrentProjectSettings().changed;
  SettingsAttribLoanBegin(g_loan);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetFieldKabel", owner, SetFieldKabelDlgProc, 0);
  SettingsAttribLoanEnd(g_loan);
  if (result == 0) {
    std::memcpy(Bytes() + kLineOffset, kept, sizeof kept);
    CurrentProjectSettings().changed = changed;
  }
  return result;
}

INT_PTR CALLBACK SetFieldKabelDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_HELP: SettingsBoxHelp(kFieldCableHeadingHelpTopic); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item) FieldCableHeadingPreviewPaint(dialog, static_cast<int>(item->CtlID));
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDOK || id == IDCANCEL) {
        EndDialog(dialog, id == IDOK ? 1 : 0);
        return TRUE;
      }
      if (id == kSettingsHelp) {
        SettingsBoxHelp(kFieldCableHeadingHelpTopic);
        return TRUE;
      }
      if (id == kPreview) {
        FieldCableHeadingPreviewClick(dialog);
        return TRUE;
      }
      for (const Attribute& a : kAttributes)
        if (a.button == id) AttributeEdit(dialog, a);
      return TRUE;
    }
    default: {
      INT_PTR result = FALSE;
      SettingsTipMessage(g_tips, dialog, message, wParam, lParam, result);
      return result;
    }
  }
}

void FieldCableHeadingDefaults(ProjectSettingsRecord& record) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&record);
  const LineAttrib line{0, 2, 5};
  const BrushAttrib fill{0, 6, 10, 0};
  TextAttrib title{};
  title.color = 0;
  title.alignment = 3;
  title.width = 2.0;
  title.height = 6.0;
  title.paperSize = 1;
  TextAttrib designation = title;
  designation.color = 1;
  std::memcpy(bytes + kLineOffset, &line, sizeof line);
  std::memcpy(bytes + kFillOffset, &fill, sizeof fill);
  std::memcpy(bytes + kTitleOffset, &title, sizeof title);
  std::memcpy(bytes + kDesignationOffset, &designation, sizeof designation);
}

}  // namespace settings
