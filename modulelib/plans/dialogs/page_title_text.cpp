// Page-title texts: their dialog, commands and highlight.
#include "plans/page_title_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "dialog_place.h"
#include "dictionary.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/combo_history.h"
#include "moduleentry/module_entry.h"
#include "moduleentry/text_entry_dialog.h"
#include "highlight.h"
#include "identify.h"
#include "message_box.h"
#include "paths.h"
#include "plans/page_context.h"
#include "point_input.h"
#include "record_api.h"
#include "output_targets.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "shape_draw.h"
#include "text_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "work_area.h"
#include "frame/module_shell.h"
#include "packed_field.h"
#include "plans/page_command_ids.h"

using namespace modulekit;

namespace modulelib {

namespace {

// kTitleCombo is the same control id as the shared text-entry helpers use, so they and this dialog
// work on one combo box.
constexpr int kTitleCombo = kTextEntryCombo, kAdd = 2071, kRemove = 2072, kAttributes = 2100,
              kTranslate = 16102, kDictionary = 16104, kHelp = 2082;
// The size includes the closing zero: the combo box is limited to 127 characters, and Accept
// copies the full 128 bytes.
constexpr int kTitleSize = 128;
constexpr int kPlaceCommand = IDM_PAGE_TITLE_PLACE, kSelectCommand = IDM_PAGE_TITLE_SELECT;
constexpr int kPrompt = 114, kPointPrompt = 13;
constexpr int kHelpTopic = 301;
constexpr int32_t kMenuTextAttrib = 2;   // the host's attribute-command word
constexpr int kPositionOffset = 274;   // x, y of the dialog in the system paths record
constexpr const char* kHistoryFile = "Context.ini";

// Two saved settings with different lifetimes. saved is taken when the dialog opens and put back
// by OK and Cancel alike. rubberSaved is taken before the dialog opens and lasts until the title
// is placed, because the title's own attributes stay in the shared setting while it follows the
// cursor. The two must not be merged.
struct DialogState : TextEntryControls {
  TextAttrib saved{};
  char section[96] = {};
  TextAttrib rubberSaved{};
};
DialogState g_dialog;
// Title and attributes used when there is no Ell record or the module has no slot in it; both then
// live for the run of the module.
char g_localTitle[kTitleSize];
TextAttrib g_localAttributes{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.0, 5.0, 0.0};

HINSTANCE Resources() { return ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance(); }

// Gives the module's index into the per-module texts and attributes, or -1 when there is no record
// or the number is past the table. Callers test for slot >= 0 before indexing.
int ModuleSlot() {
  const Ell* ell = ModuleEll();
  return ell && ell->ModuleNumber < ELL_CONTEXT_TEXTS ? ell->ModuleNumber : -1;
}

int32_t* DialogPosition() {
  // -16384 means that no position has been kept yet; Init compares against the same number and
  // then picks a default place.
  static int32_t local[2] = {-16384, -16384};
  return TextEntryPosition(kPositionOffset, local);
}

// Builds the history section name from module slot, font and character set, so titles typed in
// different fonts keep separate histories. Slot 3 with font Arial and character set 238 gives
// "Context-3-Arial.238". The font name is cut at 39 characters, which keeps the longest result
// within the 96 bytes. It must run again whenever the font slot changes.
void HistorySection(HWND) {
  const ApplDllVezMu* host = ModuleHost();
  const BaseState* s = ModuleBaseState();
  const char* font = "";
  int charset = 0;
  if (host && host->DrawingSettingsRecord && s) {
    // The mask keeps the slot within 0 to 7, whatever the setting holds.
    const FontSlot& f = host->DrawingSettingsRecord->Fonts[s->TextAttribSetting.fontSlot & 7];
    font = f.Name;
    charset = f.CharSetWanted;
  }
  std::snprintf(g_dialog.section, sizeof g_dialog.section, "Context-%i-%.39s.%i", ModuleSlot(), font, charset);
}

void Init(HWND dialog) {
  int32_t* pos = DialogPosition();
  // The position lies at any offset of the system paths block: by its bytes.
  int32_t x = PackedLoad(pos), y = PackedLoad(pos + 1);
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  POINT p{x, y};
  const ApplDllVezMu* host = ModuleHost();
  // The kept position is relative to the client area of the main window, so it is turned into
  // screen coordinates before the range checks.
  if (host && host->MainWindowHandle) ClientToScreen(host->MainWindowHandle, &p);
  // The marker is compared with the raw x, since p.x has already been shifted by the window's
  // origin. A missing or out-of-range position becomes 80 pixels in from the left edge of the
  // virtual screen; y is treated the same way.
  if (p.x > GetSystemMetrics(SM_CXMAXTRACK) || p.x < left || x == -16384) p.x = left + 80;
  if (p.y > GetSystemMetrics(SM_CYMAXTRACK) || p.y < top || y == -16384) p.y = top + 80;
  RECT r{};
  GetWindowRect(dialog, &r);
  int32_t px = p.x, py = p.y;
  MoveDialogBoxToPoint(&px, &py, r.right - r.left, r.bottom - r.top);
  MoveWindow(dialog, px, py, r.right - r.left, r.bottom - r.top, FALSE);
  SendDlgItemMessageA(dialog, kTitleCombo, CB_LIMITTEXT, kTitleSize - 1, 0);
  HistorySection(dialog);
  ComboHistoryLoad(dialog, kTitleCombo, g_dialog.section, kHistoryFile);
  SetDlgItemTextA(dialog, kTitleCombo, PageTitleLastText());
  // The dialog's controls and SetTextAttrib work on the shared setting, so the title's own
  // attributes are swapped in here and the previous ones kept for OK or Cancel. The translation
  // checks further down already read the swapped-in values.
  if (BaseState* s = ModuleBaseState()) {
    g_dialog.saved = s->TextAttribSetting;
    s->TextAttribSetting = *PageTitleAttributes();
  }
  TextEntryControlsStart(dialog, g_dialog);
  const BaseState* s = ModuleBaseState();
  CheckDlgButton(dialog, kTranslate, s && s->TextAttribSetting.translation ? BST_CHECKED : BST_UNCHECKED);
  const bool dictionary = GetDictionaryFileEnabled() != 0;
  EnableWindow(GetDlgItem(dialog, kTranslate), dictionary);
  // The dictionary button needs both an enabled dictionary file and the translation flag; the
  // check box above it needs the file alone.
  EnableWindow(GetDlgItem(dialog, kDictionary), dictionary && s && s->TextAttribSetting.translation);
}

// The typed text becomes the module's last title and the work-area text.
void Accept(HWND dialog) {
  BaseState* s = ModuleBaseState();
  // The edited attributes must be copied out before the last line of this function puts the
  // previous setting back, or the changes would be lost.
  if (s && IsDiffrentTextAttrib(&s->TextAttribSetting, PageTitleAttributes()))
    *PageTitleAttributes() = s->TextAttribSetting;
  // The buffer starts zeroed and is copied whole, so no remains of a longer earlier title are left
  // behind the new one.
  char text[kTitleSize] = {};
  GetDlgItemTextA(dialog, kTitleCombo, text, kTitleSize);
  std::memcpy(PageTitleLastText(), text, kTitleSize);
  TextAttrib attrib{};
  double position[2] = {};
  // Reads the attributes and position now in the work area, so that SetText replaces just the text
  // and its length.
  GetText(&attrib, nullptr, position, nullptr);
  SetText(&attrib, static_cast<int32_t>(std::strlen(text)), position, text);
  if (s) s->TextAttribSetting = g_dialog.saved;
}

}  // namespace

// Returns the live buffer, not a copy: Accept writes through it and PlacePageTitleStep reads it.
// The buffer must hold kTitleSize bytes.
char* PageTitleLastText() {
  Ell* ell = ModuleEll();
  const int slot = ModuleSlot();
  return ell && slot >= 0 ? ell->ContextTexts[slot] : g_localTitle;
}

TextAttrib* PageTitleAttributes() {
  Ell* ell = ModuleEll();
  const int slot = ModuleSlot();
  // The record's slot is used directly as a TextAttrib, so its layout must stay equal to that
  // type. The choice between record and local fallback is the same as in PageTitleLastText, which
  // keeps text and attributes together.
  return ell && slot >= 0 ? reinterpret_cast<TextAttrib*>(ell->ContextAttributes[slot]) : &g_localAttributes;
}

// Tooltip messages and the shared text-entry commands are offered to their helpers first; what
// those handle does not reach the switch. The dialog ends with 1 for OK and 0 for Cancel, and
// PlacePageTitleText goes on only for 1.
INT_PTR CALLBACK PageTitleTextDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (TextEntryToolTipMessage(g_dialog, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      return TRUE;
    case WM_COMMAND:
      if (TextEntryCommand(dialog, LOWORD(wParam))) return TRUE;
      switch (LOWORD(wParam)) {
        case kAdd:
          ComboHistoryWrite(dialog, kTitleCombo, g_dialog.section, kHistoryFile, kTitleSize, nullptr);
          return TRUE;
        case kRemove:
          ComboHistoryRemoveText(dialog, kTitleCombo, g_dialog.section, kHistoryFile, kTitleSize, nullptr);
          return TRUE;
        case kAttributes: {
          BaseState* s = ModuleBaseState();
          const int before = s ? s->TextAttribSetting.fontSlot : 0;
          SetTextAttrib(dialog);
          // A new font slot means another history section, so the list is reloaded. The typed text
          // is read first because CB_RESETCONTENT also empties the edit field, and it is put back
          // at the end.
          if (s && s->TextAttribSetting.fontSlot != before) {
            char typed[kTitleSize] = {};
            GetDlgItemTextA(dialog, kTitleCombo, typed, kTitleSize);
            TextEntryComboFont(dialog, g_dialog, 14);
            HistorySection(dialog);
            SendDlgItemMessageA(dialog, kTitleCombo, CB_RESETCONTENT, 0, 0);
            ComboHistoryLoad(dialog, kTitleCombo, g_dialog.section, kHistoryFile);
            SetDlgItemTextA(dialog, kTitleCombo, typed);
          }
          return TRUE;
        }
        case kHelp: {
          char help[512] = {};
          SetSystemHelpName("Register", help, sizeof help);
          HtmlHelpA(GetDesktopWindow(), help, HH_HELP_CONTEXT, kHelpTopic);
          return TRUE;
        }
        case IDOK:
          Accept(dialog);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          // SetTextAttrib may already have changed the shared setting, so Cancel has to undo it.
          if (BaseState* s = ModuleBaseState()) s->TextAttribSetting = g_dialog.saved;
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    case WM_HELP:
      SendMessageA(dialog, WM_COMMAND, kHelp, 0);
      return TRUE;
    case WM_MOVE:
      TextEntryPositionKeep(dialog, DialogPosition());
      return TRUE;
    case WM_DESTROY:
      TextEntryControlsEnd(dialog, g_dialog);
      return TRUE;
  }
  return FALSE;
}

// Computes the four corners of a text box of length e and height h around its anchor. Alignment
// modulo 3 picks left, middle or right, and alignment divided by 3 picks the vertical shift of 0,
// half or full height. Alignment 4 with e = 10 and h = 4 shifts by (-5, -2), so the first corner
// is (-5, -2) from position; turned by 90 degrees it becomes (2, -5). Corners come out in drawing
// order around the box.
void PageTitleHighlightBox(const TextAttrib& a, double e, double h, const double* position, double* c) {
  double dx = 0.0, dy = 0.0;
  const int align = a.alignment;
  if (align == 1 || align == 4 || align == 7) dx = -e / 2;
  if (align == 2 || align == 5 || align == 8) dx = -e;
  if (align >= 3 && align <= 5) dy = -h / 2;
  if (align >= 6 && align <= 8) dy = -h;
  const double local[8] = {0, 0, 0, h, e, h, e, 0};
  const double angle = a.angle * M_PI / 180.0;
  const double cs = std::cos(angle), sn = std::sin(angle);
  for (int i = 0; i < 4; ++i) {
    const double x = local[2 * i] + dx, y = local[2 * i + 1] + dy;
    c[2 * i] = position[0] + x * cs - y * sn;
    c[2 * i + 1] = position[1] + x * sn + y * cs;
  }
}

// Fills the highlight box behind the text now in the work area, then sets that text again so the
// caller can draw it over the box.
void TextHighlightBoxFill() {
  TextAttrib a{};
  int32_t count = 0;
  double position[2] = {};
  char text[MAX_TEXT_CHARS + 1] = {};
  GetText(&a, &count, position, text);
  constexpr double kTiny = 1.0 / 8388608.0;
  // Sizes under 2^-23 count as zero and become 0.001, so the box does not collapse.
  if (a.height < kTiny) a.height = 0.001;
  if (a.width < kTiny) a.width = 0.001;
  double height = a.height;
  const ApplDllVezMu* host = ModuleHost();
  const double scale = host && host->DrawingSettingsRecord ? host->DrawingSettingsRecord->DrawingScale : 1.0;
  // A paper-size height is converted to drawing units: height 5 at scale 0.5 gives 10. The scale
  // test avoids dividing by zero, and a.height itself keeps its value for the final SetText.
  if (a.paperSize && scale > 0) height /= scale;
  const double length = TxtBefHosszUserKiszamol(&a, text, count);
  double corners[8];
  PageTitleHighlightBox(a, length, height, position, corners);
  BaseState* s = ModuleBaseState();
  uint32_t colours[32] = {};
  if (s) {
    // With all colours replaced by the highlight colour, the box is filled in it whichever colour
    // index the brush uses. The copy has to be large enough for the whole table, as it is restored
    // from here after the fill.
    std::memcpy(colours, s->ColorsInUse, sizeof colours);
    for (size_t i = 0; i < std::size(s->ColorsInUse); ++i) s->ColorsInUse[i] = s->HighlightColor;
  }
  const LineAttrib line{0, 0, 1};
  double points[10];
  std::memcpy(points, corners, sizeof corners);
  // The first corner is repeated as the fifth point to close the outline.
  points[8] = corners[0];
  points[9] = corners[1];
  SetLine(&line, 5, points);
  BrushAttrib brush{0, 0, 0, 0};
  SetBrush(&brush);
  FillLineDraw(0);
  if (s) std::memcpy(s->ColorsInUse, colours, sizeof colours);
  SetText(&a, count, position, text);
}

// Walks the records from the start and redraws each page title on a highlight box. The order in
// the loop matters: the record is read into the work area, the box is filled from it, and the text
// goes on top. A flag of 0 draws nothing.
void HighlightPageTitles(int flag) {
  if (!flag) return;
  set_draw_maszk(1);
  ScreenON();
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    if (type != REC_TEXT || GetGrafikType() != kPageTitleGraphicType) continue;
    record_data_read(REC_TEXT);
    TextHighlightBoxFill();
    SetHighLight();
    TextDraw(0);
  }
  ScreenOFF();
  SetDrawLight();
}

void PlacePageTitleText() {
  PressedToolBar(kPlaceCommand);
  BaseState* s = ModuleBaseState();
  // Taken before the dialog opens, so this is the user's setting from before the command, not the
  // title's.
  if (s) g_dialog.rubberSaved = s->TextAttribSetting;
  const char* name = GetDictionaryFileEnabled() ? "SetTextStringBoxTranslate" : "SetTextStringBox";
  // Anything but 1 ends the command, be it Cancel or a dialog that could not be created.
  if (DialogBoxParamA(Resources(), name, ModuleMainWindow(), PageTitleTextDlgProc, 0) != 1) {
    if (s) s->TextAttribSetting = g_dialog.rubberSaved;
    MessageLine(kPrompt, Resources());
    EnabledToolBarAll();
    return;
  }
  if (s) {
    // Accept has just restored the previous setting, so the title's attributes are put in again
    // for the text that follows the cursor.
    s->TextAttribSetting = *PageTitleAttributes();
    s->ElementTextAttrib = *PageTitleAttributes();
  }
  ProcessClear();
  PressedToolBar(kPlaceCommand);
  ProcessItem(Point, rubber_text, kPointPrompt, nullptr, 0);
  ProcessItem(PlacePageTitleStep, nullptr, 0, nullptr, 0);
  // The text attributes may be changed while the title follows the cursor.
  if (ApplDllVezMu* host = ModuleHost()) host->CommandMenuBits |= kMenuTextAttrib;
  CommandProcessing();
}

int32_t PlacePageTitleStep() {
  double point[8] = {};
  // The point must be fetched before ProcessClear ends the step.
  const uint8_t entered = GetPoint(point);
  ProcessClear();
  MessageLine(kPrompt, Resources());
  if (!entered) return 0;
  BaseState* s = ModuleBaseState();
  // Read only now, because the attributes may have been changed while the title followed the
  // cursor; a change is then kept for the next title.
  const TextAttrib attrib = s ? s->TextAttribSetting : *PageTitleAttributes();
  const char* text = PageTitleLastText();
  SetText(&attrib, static_cast<int32_t>(strnlen(text, kTitleSize)), point, text);
  if (IsDiffrentTextAttrib(&attrib, PageTitleAttributes())) *PageTitleAttributes() = attrib;
  // The graphic type marks the record as a page title, which is how HighlightPageTitles finds it.
  // It goes back to 0 after writing so that later records are not marked.
  SetWriteGrafikType(kPageTitleGraphicType);
  SetWriteLayer(GetWriteLayer());
  CommandTypeChange();
  record_write(REC_TEXT);
  SetWriteGrafikType(0);
  TextDraw(3);
  // Must come before the restart: PlacePageTitleText takes rubberSaved afresh from this setting
  // and would otherwise save the title's attributes as the user's.
  if (s) s->TextAttribSetting = g_dialog.rubberSaved;
  PlacePageTitleText();
  return 1;
}

void SelectPageTitleCommand() {
  ProcessClear();
  PressedToolBar(kSelectCommand);
  ProcessItem(Point, nullptr, kPointPrompt, nullptr, 11);
  ProcessItem(SelectPageTitleStep, nullptr, 0, nullptr, 0);
  // Every redraw while the command runs shows the titles highlighted again.
  if (ApplDllVezMu* host = ModuleHost()) host->CommandRedrawHook = HighlightPageTitles;
  HighlightPageTitles(1);
  CommandProcessing();
}

int32_t SelectPageTitleStep() {
  double point[8] = {};
  const uint8_t entered = GetPoint(point);
  ProcessClear();
  MessageLine(kPrompt, Resources());
  if (!entered) {
    WindowRedraw();
    return 0;
  }
  if (SearchExistItem(REC_TEXT)) {
    // Toggles the mark: a title becomes ordinary text and ordinary text becomes a title. The type
    // is read before the old record is deleted, and the text is then written again with the new
    // one.
    const int32_t graphicType = GetGrafikType() == kPageTitleGraphicType ? 0 : kPageTitleGraphicType;
    CommandTypeChange();
    DeleteNextRecord();
    SetWriteGrafikType(graphicType);
    record_write(REC_TEXT);
    SetWriteGrafikType(0);
    TextDraw(3);
    WindowRedraw();
    HighlightPageTitles(1);
  } else {
    MessageBeep(MB_OK);
  }
  // Starts the command again for the next pick; it goes on until no point is entered.
  SelectPageTitleCommand();
  return 1;
}

}  // namespace modulelib
