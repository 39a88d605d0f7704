// Command 11003: the drawing's 8 font slots in "SetFontTypeDlgBox": each slot's face and
// script, whether texts use it, defined and deleted from the end, chosen through the
// font chooser.
#include <cstring>
#include <initializer_list>

#include "cp1250.h"
#include "db_elem_group.h"
#include "dialog_place.h"
#include "font_slots.h"
#include "qv_settings.h"
#include "record_api.h"
#include "settings_frame.h"
#include "text_block.h"
#include "work_area.h"
#include "win32_user_commdlg.h"

namespace {

// While this bit is set in the host's option bits, the box only shows the slots: define, delete
// and OK are disabled.
constexpr int32_t kProjectFixesFonts = 128;
// Each id is a base plus the slot number: slot 3 has face 2004, script 2023, mark 2031, delete
// 2123 and define 2223.
constexpr int kFace = 2001, kScript = 2020, kMark = 2028, kDelete = 2120, kDefine = 2220;

// Three parallel arrays indexed by slot. SetFontType copies FONT_TABLE_SIZE bytes in and out of
// g_Fonts, so 8 slots must take 336 bytes, 42 each.
FontSlot g_Fonts[8] = {};
char g_Scripts[8][32] = {};
bool g_Used[8] = {};

// Without a host record the box counts as editable.
bool ReadOnly() {
  const ApplDllVezMu* host = SettingsHost();
  return host && (host->SystemOptionBits & kProjectFixesFonts) != 0;
}

// An empty name is the only sign of an undefined slot; deleting therefore zeroes the slot.
bool Defined(int k) { return g_Fonts[k].Name[0] != 0; }

// The text may fill its field without a terminator, so at most size bytes are copied into a zeroed
// buffer. Size must stay below 64 to leave the closing zero.
void NameShow(HWND dialog, int id, const char* text, size_t size) {
  char shown[64] = "";
  std::memcpy(shown, text, strnlen(text, size));
  SetDlgItemTextA(dialog, id, shown);
}

// Rebuilds the controls from the working copy, so it must run after every change to it. With slots
// 0 to 2 defined, slot 2 gets the delete button, slot 3 the placeholder and a define button, and 4
// to 7 stay blank. Slot 0 can only be modified.
void FontTypeDlgRefresh(HWND dialog) {
  const char* none = SettingsText(3031, 20, "<Nincs megadva>...."_cp.c_str());
  const char* define = SettingsText(3032, 10, "Megad...."_cp.c_str());
  const char* modify = SettingsText(3033, 12, "Módosít...."_cp.c_str());
  const bool readOnly = ReadOnly();
  NameShow(dialog, kFace, g_Fonts[0].Name, sizeof g_Fonts[0].Name);
  NameShow(dialog, kScript, g_Scripts[0], sizeof g_Scripts[0]);
  SetDlgItemTextA(dialog, kDefine, modify);
  DlgEnable(dialog, kDefine, !readOnly);
  // Stays 8 when slots 1 to 7 are all defined: then slot 7 can be deleted (7 == 8 - 1) and no slot
  // offers a new definition.
  int firstEmpty = 8;
  for (int k = 1; k < 8; ++k)
    if (!Defined(k)) {
      firstEmpty = k;
      break;
    }
  for (int k = 1; k < 8; ++k) {
    if (Defined(k)) {
      NameShow(dialog, kFace + k, g_Fonts[k].Name, sizeof g_Fonts[k].Name);
      NameShow(dialog, kScript + k, g_Scripts[k], sizeof g_Scripts[k]);
      SetDlgItemTextA(dialog, kDefine + k, modify);
      DlgShow(dialog, kDefine + k, true);
      DlgEnable(dialog, kDefine + k, !readOnly);
      // Slots are deleted from the end.
      const bool last = k == firstEmpty - 1;
      DlgShow(dialog, kDelete + k, last);
      DlgEnable(dialog, kDelete + k, last && !readOnly);
    } else {
      DlgShow(dialog, kDelete + k, false);
      DlgEnable(dialog, kDelete + k, false);
      SetDlgItemTextA(dialog, kScript + k, "");
      const bool first = k == firstEmpty;
      SetDlgItemTextA(dialog, kFace + k, first ? none : "");
      SetDlgItemTextA(dialog, kDefine + k, define);
      DlgShow(dialog, kDefine + k, first);
      DlgEnable(dialog, kDefine + k, first && !readOnly);
    }
    InvalidateRect(GetDlgItem(dialog, kMark + k), nullptr, TRUE);
  }
  InvalidateRect(GetDlgItem(dialog, kMark), nullptr, TRUE);
  // With OK disabled a fixed table can only be left through Cancel, which writes nothing back.
  DlgEnable(dialog, IDOK, !readOnly);
}

// A dot of radius 4 in the middle: green for a slot texts use, red for one they do not.
void FontUsedMarkDraw(const DRAWITEMSTRUCT* item, bool used) {
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(item->hDC, &item->rcItem, face);
  DeleteObject(face);
  HBRUSH dot = CreateSolidBrush(used ? RGB(0, 202, 0) : RGB(255, 0, 0));
  HGDIOBJ oldBrush = SelectObject(item->hDC, dot);
  HGDIOBJ oldPen = SelectObject(item->hDC, GetStockObject(NULL_PEN));
  const int cx = (item->rcItem.left + item->rcItem.right) / 2, cy = (item->rcItem.top + item->rcItem.bottom) / 2;
  // The bounding rectangle excludes its right and bottom edges, so -4 and +5 reach equally far on
  // both sides of the centre.
  Ellipse(item->hDC, cx - 4, cy - 4, cx + 5, cy + 5);
  // The old objects go back first, because a brush must not be deleted while it is selected into a
  // device context.
  SelectObject(item->hDC, oldPen);
  SelectObject(item->hDC, oldBrush);
  DeleteObject(dot);
}

INT_PTR CALLBACK SetFontTypeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      FontTypeDlgRefresh(dialog);
      if (ApplDllVezMu* host = SettingsHost()) DialogBoxKozepre(host->MainWindowHandle, dialog);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id >= kDefine && id < kDefine + 8) {
        // Must precede FontSlotChoose: the chooser's hook places its window beside the button
        // remembered here.
        ControlAnchorRemember(dialog, id);
        if (FontSlotChoose(dialog, id - kDefine)) FontTypeDlgRefresh(dialog);
      } else if (id > kDelete && id < kDelete + 8) {
        // The range test above starts after kDelete, so slot 0 never gets here. Only the working
        // copy is cleared; the drawing's table changes after OK.
        std::memset(&g_Fonts[id - kDelete], 0, sizeof g_Fonts[0]);
        std::memset(g_Scripts[id - kDelete], 0, sizeof g_Scripts[0]);
        FontTypeDlgRefresh(dialog);
      } else if (id == 2082) {
        SettingsHelp("ReveRozara", 324);
      } else if (id == IDOK || id == IDCANCEL) {
        EndDialog(dialog, id == IDOK ? 1 : 0);
      }
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int k = static_cast<int>(item->CtlID) - kMark;
      if (k >= 0 && k < 8) FontUsedMarkDraw(item, g_Used[k]);
      return TRUE;
    }
    case WM_HELP:
      SettingsHelp("ReveRozara", 324);
      return TRUE;
    default:
      return FALSE;
  }
}

int CALLBACK FontScriptEnumProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM context) {
  // The first face of the wanted name and character set gives the script.
  auto* script = reinterpret_cast<char*>(context);
  // For this enumeration the LOGFONTA is the first member of an ENUMLOGFONTEXA, which also carries
  // the script name.
  const auto* full = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
  std::memset(script, 0, 32);
  std::memcpy(script, full->elfScript, strnlen(reinterpret_cast<const char*>(full->elfScript), 31));
  // Zero ends the enumeration, so later matches cannot overwrite the script.
  return 0;
}

}  // namespace

FontSlot* WorkingFonts() { return g_Fonts; }
char (*WorkingFontScripts())[32] { return g_Scripts; }
bool* FontUsageMarks() { return g_Used; }

// Walks all records from the start to the terminator, so the caller's place in the record sequence
// is not kept. Slot numbers of 8 and above are ignored; without a host all marks stay cleared.
void FontUsageMark() {
  std::memset(g_Used, 0, sizeof g_Used);
  ApplDllVezMu* host = SettingsHost();
  if (!host) return;
  rewind_record();
  for (;;) {
    // Set anew before each read and put back to 0 after the loop, so later readers do not inherit
    // the mode.
    host->GroupSkipMode = 2;
    const uint8_t type = next_record(251, 1);
    if (type == REC_TERMINATOR) break;
    if (type == 5) {
      record_data_read(5);
      TextAttrib attrib{};
      GetText(&attrib, nullptr, nullptr, nullptr);
      if (attrib.fontSlot < 8) g_Used[attrib.fontSlot] = true;
    } else if (type == 248 && GetGrafikType() == 512) {
      if (ReadTextBlokkData() == 1)
        if (const TextBlokkAttrib* block = TextBlokkCurrentAttrib())
          if (block->text.fontSlot < 8) g_Used[block->text.fontSlot] = true;
    }
  }
  host->GroupSkipMode = 0;
  const TranslationSettings* translation = host->TranslationSettingsRecord;
  // The two translation slots count as used while translation is on, even if no text uses them
  // yet.
  if (translation && translation->On) {
    if (translation->FontSlotA < 8) g_Used[translation->FontSlotA] = true;
    if (translation->FontSlotB < 8) g_Used[translation->FontSlotB] = true;
  }
}

// The script stays empty when there is no display context or no matching font.
void FontScriptLookup(const char* face, uint8_t charSet, char* script32) {
  std::memset(script32, 0, 32);
  ApplDllVezMu* host = SettingsHost();
  HWND main = host ? host->MainWindowHandle : nullptr;
  HDC dc = GetDC(main);
  if (!dc) return;
  LOGFONTA wanted{};
  // Copies at most 31 characters; the zeroed structure supplies the terminator.
  std::strncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
  wanted.lfCharSet = charSet;
  EnumFontFamiliesExA(dc, &wanted, FontScriptEnumProc, reinterpret_cast<LPARAM>(script32), 0);
  ReleaseDC(main, dc);
}

int32_t FontChooserRun(HWND dialog, char* face40, uint8_t* charSet) {
  LOGFONTA font{};
  std::memcpy(font.lfFaceName, face40, strnlen(face40, 39));
  font.lfCharSet = *charSet;
  // Height, width and weight are only starting values for the chooser; what it returns for them is
  // dropped.
  font.lfHeight = 30;
  font.lfWidth = 20;
  font.lfWeight = 400;
  CHOOSEFONTA choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = dialog;
  choose.lpLogFont = &font;
  choose.Flags = CF_SCREENFONTS | CF_ENABLEHOOK | CF_ENABLETEMPLATE | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_APPLY;
  choose.rgbColors = RGB(0, 0, 255);
  choose.nFontType = SCREEN_FONTTYPE;
  choose.lpfnHook = ChooseFontHookProc;
  choose.lpTemplateName = MAKEINTRESOURCEA(1543);
  choose.hInstance = SettingsResources();
  // Zero means cancelled or failed; either way the caller's face and character set stay untouched.
  if (!ChooseFontA(&choose)) return 0;
  std::memset(face40, 0, 40);
  std::memcpy(face40, font.lfFaceName, strnlen(font.lfFaceName, 39));
  *charSet = font.lfCharSet;
  return 1;
}

int32_t FontSlotChoose(HWND dialog, int k) {
  FontSlot& slot = g_Fonts[k];
  uint8_t charSet = slot.CharSetFound;
  if (!FontChooserRun(dialog, slot.Name, &charSet)) return 0;
  // The chooser has already replaced slot.Name in place, so the character sets and the script must
  // follow to keep the slot consistent.
  slot.CharSetWanted = slot.CharSetFound = charSet;
  FontScriptLookup(slot.Name, charSet, g_Scripts[k]);
  return 1;
}

int32_t FontTypeBoxRun(HWND owner) {
  HINSTANCE resources = SettingsResources();
  if (!resources) return 0;
  // A box that could not be created returns 0 or -1 and counts as cancelled.
  return DialogBoxParamA(resources, "SetFontTypeDlgBox", owner, SetFontTypeDlgProc, 0) == 1 ? 1 : 0;
}

extern "C" TARVO_EXPORT int32_t SetFontType(HWND owner, ApplDllVezMu* host, void* fonts, HWND notify) {
  if (!fonts) return 0;
  std::memcpy(g_Fonts, fonts, FONT_TABLE_SIZE);
  if (!SettingsHostAccepted(host)) return 0;
  std::memcpy(g_Scripts, host->FontSlotScripts, sizeof g_Scripts);
  FontUsageMark();
  // OK without a difference in the table returns 0, with nothing written and no message posted.
  if (!FontTypeBoxRun(owner) || std::memcmp(g_Fonts, fonts, FONT_TABLE_SIZE) == 0) return 0;
  std::memcpy(fonts, g_Fonts, FONT_TABLE_SIZE);
  std::memcpy(host->FontSlotScripts, g_Scripts, sizeof g_Scripts);
  // Posted, not sent, so the window handles it from its message queue, after both tables are
  // written.
  if (notify) PostMessageA(notify, WM_COMMAND, 29007, 0);
  return 1;
}

extern "C" TARVO_EXPORT UINT_PTR CALLBACK ChooseFontHookProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  // Zero leaves every other message to the chooser's own procedure.
  if (message != WM_INITDIALOG) return 0;
  // Only the face and the script are chosen here.
  for (int id : {1040, 1041, 1139, 1137, 1138, 1089, 1090, 1091, 1072})
    if (HWND control = GetDlgItem(dialog, id)) EnableWindow(control, FALSE);
  PlaceBesideAnchor(dialog, false);
  return 1;
}
