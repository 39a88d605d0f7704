// The free texts of the cover and single-line pages: the field name text (command 13607,
// text kind 1) and the free text (13608, kind 0). The text dialog "SetTextStringBox"
// (or "SetTextStringBoxTranslate" with a translation dictionary) takes the text, the
// designer places it with one point and the dialog opens again for the next. Each kind
// remembers its last text in `Ell` and its last attribute in the project settings.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "win32.h"
#include "singleline/single_line_command_ids.h"

namespace singleline {

constexpr int32_t kFieldNameTextCommand = IDM_SINGLELINE_FIELD_NAME_TEXT;
constexpr int32_t kCoverTextCommand = IDM_SINGLELINE_FREE_TEXT;
constexpr int32_t kCoverTextBytes = 128;

// The running text command: its kind, its tool button and its help topic.
struct CoverTextState {
  int32_t kind = 0;
  int32_t commandId = kCoverTextCommand;
  int32_t helpTopic = 107;
  TextAttrib commandSaved{};   // the host's attribute while the command runs
};
CoverTextState& CoverText();

// The kind's remembered attribute in the project settings and its last text in `Ell`
// (a module without `Ell` keeps the texts of its own).
TextAttrib* CoverTextAttrib(int32_t kind);
char* CoverTextLast(int32_t kind);

void FieldNameTextCommand();
void CoverTextCommand();
void CoverTextDialogStart();
INT_PTR CALLBACK SetTextStringDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
int32_t CoverTextPlaceStep();

}  // namespace singleline
