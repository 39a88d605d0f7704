// The inscription table dialog of a device.
#include "plans/inscription_table_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "base_utils.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/combo_history.h"
#include "moduleentry/dialog_tips.h"
#include "frame/list_ctrl.h"
#include "frame/frame_tools.h"
#include "moduleentry/module_entry.h"
#include "frame/module_globals.h"
#include "frame/previews.h"
#include "onscreen_keyboard.h"
#include "paths.h"
#include "plans/device_signs.h"
#include "plans/linked_materials.h"
#include "record_api.h"
#include "record_render.h"
#include "spin_buttons.h"
#include "text_draw.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "win32_gdi.h"
#include "win32_gdi_shell.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr double kLargest = 1000.0;
constexpr int kTableOn = 32101, kSourceEntered = 32103, kSourceComposed = 32104, kSourceFree = 32105;
constexpr int kWithField = 32204, kWithPlace = 32304, kFrameCheck = 32212;
constexpr int kFreeText = 10409, kFreeKeyboard = 16103, kComment = 1668, kText2 = 34104, kText2Keyboard = 34105;
constexpr int kText2Changed = 34205, kFreeTextChanged = 343;
constexpr int kBackgroundName = 1656, kFrameName = 1101, kText1Name = 1221, kText2Name = 34113;
constexpr int kText1Attributes = 2100, kText2Attributes = 34116, kText1Face = 2066, kText2Face = 34115;
constexpr int kPreview = 1673, kHelpButton = 2082, kHelpTopic = 231, kRestoreWidths = 1006;
constexpr int kMaterialNew = 1315, kMaterialModify = 1316, kMaterialDelete = 1318, kMaterialInsert = 1319;
constexpr int32_t kScratchBytes = 128000;
constexpr const char* kHistoryFile = "TerminalsName.Ini";
constexpr int32_t kMaterialDefaultWidths[4] = {96, 86, 168, 64};

struct ValueControls {
  int edit, up, down;
};
constexpr ValueControls kValues[kInscriptionValueCount] = {
    {32108, 32208, 32308}, {32110, 32210, 32310}, {32114, 32214, 32314}, {32116, 32216, 32316},
    {32120, 32220, 32320}, {32122, 32222, 32322}, {34107, 34207, 34307}, {34109, 34209, 34309}};

struct History {
  int combo, store, remove;
  const char* section;
  int length;
};
constexpr History kHistories[7] = {{kFreeText, 2071, 2072, "TablesTexts", 30},
                                   {kBackgroundName, 2073, 2074, "TablesColor", 16},
                                   {kFrameName, 32317, 32217, "TablesFrameColor", 16},
                                   {kText1Name, 32323, 32223, "TablesTextColor", 16},
                                   {kText2, 34103, 34102, "TablesTexts2", 30},
                                   {kText2Name, 34112, 34111, "TablesTextColor2", 16},
                                   {kComment, 652, 653, "TablesComment", 30}};

struct Swatch {
  int swatch, choose;
};
constexpr Swatch kSwatches[4] = {{2001, 2002}, {2003, 2004}, {2005, 2006}, {2007, 2008}};

struct DialogState {
  InscriptionTableSettings edited{};
  ApparatusMaterialTable materials{};
  RecordBufferDesc scratch{};
  int32_t scratchLocked = 0;
  HFONT text1Font = nullptr;
  HFONT text2Font = nullptr;
  HBITMAP keyboard = nullptr;
  int32_t painting = 0;
  ToolTipList tips{};
};
DialogState& G() {
  static DialogState state;
  return state;
}

InscriptionTableSettings& Source() { return *reinterpret_cast<InscriptionTableSettings*>(DeviceEdit().inscription); }

bool On(const InscriptionTableSettings& s) { return (s.flags & kInscriptionOn) != 0; }
bool Frame(const InscriptionTableSettings& s) { return (s.content & kInscriptionFrame) != 0; }
bool SecondText(const InscriptionTableSettings& s) { return s.text2[0] != 0; }
double SecondHeight(const InscriptionTableSettings& s) { return SecondText(s) ? s.text2Height : 0.0; }

// The room a value may take by its rule; its minimum.
double Minimum(const InscriptionTableSettings& s, int v) {
  switch (v) {
    case kTableWidth:
      return 5;
    case kTableHeight:
      return std::max(5.0, s.text1Height + InscriptionFrameRoom(s) + SecondHeight(s));
    case kFrameInset:
      return 0;
    case kFrameLineWidth:
      return 0.1;
    default:
      return 1;
  }
}
double Maximum(const InscriptionTableSettings& s, int v) {
  switch (v) {
    case kFrameInset:
      return std::min(kLargest, (s.height - 2 * s.frameWidth - s.text1Height - SecondHeight(s)) / 2);
    case kFrameLineWidth:
      return std::min(kLargest, (s.height - 2 * s.frameInset - s.text1Height - SecondHeight(s)) / 2);
    case kText1Height:
      return std::min(kLargest, s.height - InscriptionFrameRoom(s) - SecondHeight(s));
    case kText2Height:
      return std::min(kLargest, s.height - InscriptionFrameRoom(s) - s.text1Height);
    default:
      return kLargest;
  }
}

bool ValueActive(const InscriptionTableSettings& s, int v) {
  if (!On(s)) return false;
  if (v == kFrameInset || v == kFrameLineWidth) return Frame(s);
  if (v == kText2Width || v == kText2Height) return SecondText(s);
  return true;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void EnableAll(HWND dialog, std::initializer_list<int> ids, bool on) {
  for (int id : ids) Enable(dialog, id, on);
}

void ValueShow(HWND dialog, int v, const InscriptionTableSettings& s) {
  if (On(s)) {
    SetDlgItemValueText(dialog, kValues[v].edit, InscriptionValueGet(s, v), "%.1f", "mm");
  } else {
    SetDlgItemTextA(dialog, kValues[v].edit, "");
  }
}

void Refresh(HWND dialog) {
  InscriptionTableOkButtonUpdate(dialog, &G().edited, &Source(), &G().materials, DeviceEdit().materials);
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, FALSE);
  InscriptionTablePreviewPaint(dialog);
}

void Reload(HWND dialog) {
  InscriptionTableControlsLoad(dialog, G().edited);
  Refresh(dialog);
}

std::string FaceName(int slot) {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->DrawingSettingsRecord ? host->DrawingSettingsRecord->Fonts[slot & 7].Name : "";
}

HFONT ComboFont(HWND dialog, int combo, int slot, HFONT old) {
  if (old) DeleteObject(old);
  const std::string face = FaceName(slot);
  const bool symbols = face == "Wingdings" || face == "Webdings";
  HFONT font = CreateHfontForDlgBoxControl(symbols ? 14 : 6, 16, 300, static_cast<int8_t>(slot & 7));
  if (font) SendDlgItemMessageA(dialog, combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  return font;
}

void ComboTextRead(HWND dialog, int id, int code, char* field, int size) {
  char text[64] = {};
  if (code == CBN_SELCHANGE) {
    const LRESULT index = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
    if (index >= 0) SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  } else {
    GetDlgItemTextA(dialog, id, text, sizeof text);
  }
  std::memset(field, 0, static_cast<size_t>(size));
  std::memcpy(field, text, std::min<size_t>(std::strlen(text), static_cast<size_t>(size - 1)));
}

bool HistoryAllowed(const InscriptionTableSettings& s, const History& h) {
  if (!On(s)) return false;
  if (h.combo == kFreeText) return (s.content & kInscriptionFreeText) != 0;
  if (h.combo == kText2 || h.combo == kText2Name) return SecondText(s);
  if (h.combo == kFrameName) return Frame(s);
  return true;
}

// The colours sit unaligned in the stored settings: read and write them by value, never through a pointer.
int32_t SwatchColour(const InscriptionTableSettings& s, int index) {
  switch (index) {
    case 0: return s.backgroundColor;
    case 1: return s.frameColor;
    case 2: return s.text1Color;
    default: return s.text2Color;
  }
}

void SwatchColourSet(InscriptionTableSettings& s, int index, int32_t colour) {
  switch (index) {
    case 0: s.backgroundColor = colour; break;
    case 1: s.frameColor = colour; break;
    case 2: s.text1Color = colour; break;
    default: s.text2Color = colour; break;
  }
}

bool SwatchActive(const InscriptionTableSettings& s, int index) {
  if (!On(s)) return false;
  if (index == 1) return Frame(s);
  if (index == 3) return SecondText(s);
  return true;
}

// The graphic base's text attribute dialog for one of the two texts.
void TextAttributesEdit(HWND dialog, bool second) {
  BaseState* state = ModuleBaseState();
  if (!state) return;
  InscriptionTableSettings& s = G().edited;
  const TextAttrib kept = state->TextAttribSetting;
  const uint32_t slot0 = state->ColorsInUse[0];
  int32_t colour = second ? s.text2Color : s.text1Color;
  int index = -1;
  for (int i = 0; i < 8 && index < 0; ++i)
    if (state->ColorsInUse[i] == static_cast<uint32_t>(colour)) index = i;
  const bool borrowed = index < 0;
  if (borrowed) {
    state->ColorsInUse[0] = static_cast<uint32_t>(colour);
    index = 0;
  }
  uint8_t& style = second ? s.text2Style : s.text1Style;
  uint8_t& font = second ? s.text2Font : s.text1Font;
  TextAttrib& a = state->TextAttribSetting;
  a.color = index;
  a.italic = style & 1;
  a.bold = (style >> 1) & 1;
  a.underline = (style >> 2) & 1;
  a.fontSlot = font;
  a.width = second ? s.text2Width : s.text1Width;
  a.height = second ? s.text2Height : s.text1Height;
  const bool confirmed = SetTextAttrib(dialog) == 1;
  if (confirmed) {
    if (a.fontSlot != font) {
      HFONT& combo = second ? G().text2Font : G().text1Font;
      combo = ComboFont(dialog, second ? kText2 : kFreeText, a.fontSlot, combo);
    }
    style = static_cast<uint8_t>((a.italic ? 1 : 0) | (a.bold ? 2 : 0) | (a.underline ? 4 : 0));
    colour = static_cast<int32_t>(state->ColorsInUse[a.color & 31]);
    (second ? s.text2Color : s.text1Color) = colour;
    font = a.fontSlot;
    const double room = s.height - InscriptionFrameRoom(s) - (second ? s.text1Height : SecondHeight(s));
    double height = a.height;
    if (height > room) {
      MessageBeep(MB_OK);
      height = room;
    }
    const int v = second ? kText2Width : kText1Width;
    InscriptionValueSet(s, v, a.width);
    InscriptionValueSet(s, v + 1, height);
    SetDlgItemValueText(dialog, kValues[v].edit, a.width, "%.1f", "mm");
    SetDlgItemValueText(dialog, kValues[v + 1].edit, height, "%.1f", "mm");
  }
  state->TextAttribSetting = kept;
  if (borrowed) state->ColorsInUse[0] = slot0;
  if (confirmed) {
    InvalidateRect(GetDlgItem(dialog, second ? 2007 : 2005), nullptr, TRUE);
    Reload(dialog);
  }
}

// A context call on the desktop window.
void HelpOpen(HWND) { LogicalHelpShow(GetDesktopWindow(), kHelpTopic); }

void InitDialog(HWND dialog) {
  DialogState& g = G();
  SetDlgSysMenu(dialog);
  std::memcpy(&g.edited, DeviceEdit().inscription, sizeof g.edited);
  std::memcpy(&g.materials, DeviceEdit().materials, sizeof g.materials);
  for (const History& h : kHistories) {
    SendDlgItemMessageA(dialog, h.combo, CB_LIMITTEXT, static_cast<WPARAM>(h.length), 0);
    ComboHistoryLoad(dialog, h.combo, h.section, kHistoryFile);
  }
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->BaseResourceInstance) g.keyboard = LoadBitmapA(host->BaseResourceInstance, "KeyBoard");
  for (int id : {kFreeKeyboard, kText2Keyboard})
    if (g.keyboard) SendDlgItemMessageA(dialog, id, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(g.keyboard));
  g.text1Font = ComboFont(dialog, kFreeText, g.edited.text1Font, nullptr);
  g.text2Font = ComboFont(dialog, kText2, g.edited.text2Font, nullptr);
  InscriptionTableControlsLoad(dialog, g.edited);
  InscriptionTableOkButtonUpdate(dialog, &g.edited, &Source(), &g.materials, DeviceEdit().materials);
  MaterialEdit().table = g.materials;
  MaterialListColumnsCreate(dialog);
  MaterialListFill(dialog, 0);
  SetModulRc(ModuleResourceInstance());
  g.tips = ToolTipList{};
  SetToolTipWindow(&g.tips, dialog, kFreeKeyboard, 188, 2);
  for (int id : {2071, 2073, 32317, 32323, 652}) SetToolTipWindow(&g.tips, dialog, id, 15001, 1);
  for (int id : {2072, 2074, 32217, 32223, 653}) SetToolTipWindow(&g.tips, dialog, id, 15002, 1);
}

void MaterialsChanged(HWND dialog) {
  G().materials = MaterialEdit().table;
  MaterialListFill(dialog, MaterialEdit().current);
  InscriptionTableOkButtonUpdate(dialog, &G().edited, &Source(), &G().materials, DeviceEdit().materials);
}

bool ValueCommand(HWND dialog, int id, int code) {
  InscriptionTableSettings& s = G().edited;
  for (int v = 0; v < kInscriptionValueCount; ++v) {
    const ValueControls& c = kValues[v];
    if (id != c.edit && id != c.up && id != c.down) continue;
    if (!ValueActive(s, v)) return true;
    if (id == c.edit && code == EN_CHANGE) {
      char text[32] = {};
      GetDlgItemTextA(dialog, c.edit, text, 30);
      const double number = std::strtod(text, nullptr);
      if (number != InscriptionValueGet(s, v)) {
        InscriptionValueSet(s, v, number);
        InscriptionTableSpinButtonsEnable(dialog, s);
        Refresh(dialog);
      }
    } else if (id == c.edit && code == EN_KILLFOCUS) {
      if (InscriptionValueCorrect(s, v)) {
        MessageBeep(MB_OK);
        SetDlgItemValueText(dialog, c.edit, InscriptionValueGet(s, v), "%.1f", "mm");
        InscriptionTableSpinButtonsEnable(dialog, s);
        Refresh(dialog);
      }
    } else if (id == c.up || id == c.down) {
      const int direction = id == c.up ? 1 : -1;
      const double next = InscriptionValueGet(s, v) + direction;
      if (!InscriptionStepAllowed(s, v, direction) || next >= kLargest + 1 || next < Minimum(s, v) ||
          next > Maximum(s, v)) {
        MessageBeep(MB_OK);
        return true;
      }
      SetDlgItemValueText(dialog, c.edit, InscriptionValueGet(s, v) + direction, "%.1f", "mm");
    }
    return true;
  }
  return false;
}

bool Command(HWND dialog, int id, int code) {
  DialogState& g = G();
  InscriptionTableSettings& s = g.edited;
  if (ValueCommand(dialog, id, code)) return true;
  for (const History& h : kHistories) {
    if (id != h.store && id != h.remove) continue;
    if (!HistoryAllowed(s, h)) return true;
    int changed = 0;
    if (id == h.store) {
      ComboHistoryWrite(dialog, h.combo, h.section, kHistoryFile, h.length, &changed);
    } else {
      ComboHistoryRemoveText(dialog, h.combo, h.section, kHistoryFile, h.length, &changed);
    }
    return true;
  }
  for (int i = 0; i < 4; ++i) {
    if (id != kSwatches[i].swatch && id != kSwatches[i].choose) continue;
    if (!SwatchActive(s, i)) return true;
    int32_t colour = SwatchColour(s, i);
    if (SetColor(dialog, &colour, 0) == 0) {
      SwatchColourSet(s, i, colour);
      InvalidateRect(GetDlgItem(dialog, kSwatches[i].swatch), nullptr, TRUE);
      Refresh(dialog);
    }
    return true;
  }
  switch (id) {
    case IDOK:
      std::memcpy(DeviceEdit().inscription, &g.edited, sizeof g.edited);
      std::memcpy(DeviceEdit().materials, &g.materials, sizeof g.materials);
      EndDialog(dialog, 1);
      return true;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return true;
    case kTableOn:
      s.flags ^= kInscriptionOn;
      if (On(s) && s.content == 0) {
        const uint8_t flags = s.flags;
        InscriptionTableDefaults(s);
        s.flags = flags;
      }
      Reload(dialog);
      MaterialListFill(dialog, MaterialEdit().current);
      return true;
    case kSourceEntered:
    case kSourceComposed:
    case kSourceFree: {
      if (!On(s)) return true;
      const uint8_t bit = id == kSourceEntered ? kInscriptionEntered
                          : id == kSourceComposed ? kInscriptionComposed
                                                  : kInscriptionFreeText;
      if (s.content & bit) return true;
      s.content = static_cast<uint8_t>((s.content & ~(kInscriptionEntered | kInscriptionComposed | kInscriptionFreeText)) | bit);
      Reload(dialog);
      return true;
    }
    case kWithField:
    case kWithPlace:
      if (!On(s) || !(s.content & kInscriptionComposed)) return true;
      s.content ^= id == kWithField ? kInscriptionWithField : kInscriptionWithPlace;
      CheckDlgButton(dialog, kWithField, (s.content & kInscriptionWithField) ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, kWithPlace, (s.content & kInscriptionWithPlace) ? BST_CHECKED : BST_UNCHECKED);
      Refresh(dialog);
      return true;
    case kFrameCheck:
      if (!On(s)) return true;
      s.content ^= kInscriptionFrame;
      Reload(dialog);
      return true;
    case kFreeText:
    case kFreeTextChanged:
      if (!On(s) || !(s.content & kInscriptionFreeText)) return true;
      if (id == kFreeText && code != CBN_EDITCHANGE && code != CBN_SELCHANGE) return true;
      ComboTextRead(dialog, kFreeText, id == kFreeText ? code : CBN_EDITCHANGE, s.freeText, 31);
      Refresh(dialog);
      return true;
    case kFreeKeyboard:
      if (On(s) && (s.content & kInscriptionFreeText))
        UsedVirtualKeyBord(dialog, s.text1Font, kFreeKeyboard, kFreeText, kFreeTextChanged);
      return true;
    case kComment:
      if (!On(s) || (code != CBN_EDITCHANGE && code != CBN_SELCHANGE)) return true;
      ComboTextRead(dialog, kComment, code, s.comment, 31);
      InscriptionTableOkButtonUpdate(dialog, &s, &Source(), &g.materials, DeviceEdit().materials);
      return true;
    case kText2:
    case kText2Changed:
      if (!On(s)) return true;
      if (id == kText2 && code != CBN_EDITCHANGE && code != CBN_SELCHANGE) return true;
      ComboTextRead(dialog, kText2, id == kText2 ? code : CBN_EDITCHANGE, s.text2, 31);
      Refresh(dialog);
      InscriptionTableSecondTextControlsLoad(dialog, s);
      InscriptionTableSpinButtonsEnable(dialog, s);
      return true;
    case kText2Keyboard:
      if (On(s)) UsedVirtualKeyBord(dialog, s.text2Font, kText2Keyboard, kText2, kText2Changed);
      return true;
    case kBackgroundName:
    case kText1Name:
    case kFrameName:
    case kText2Name: {
      if (code != CBN_EDITCHANGE && code != CBN_SELCHANGE) return true;
      const int index = id == kBackgroundName ? 0 : id == kFrameName ? 1 : id == kText1Name ? 2 : 3;
      if (!SwatchActive(s, index)) return true;
      char* names[4] = {s.backgroundName, s.frameName, s.text1Name, s.text2Name};
      ComboTextRead(dialog, id, code, names[index], 17);
      Refresh(dialog);
      return true;
    }
    case kText1Attributes:
      if (On(s)) TextAttributesEdit(dialog, false);
      return true;
    case kText2Attributes:
      if (On(s) && SecondText(s)) TextAttributesEdit(dialog, true);
      return true;
    case kMaterialNew:
    case kMaterialInsert:
    case kMaterialModify:
      MaterialEdit().table = g.materials;
      if (MaterialRowEdit(dialog, id == kMaterialNew ? -1 : id == kMaterialInsert ? -2 : MaterialEdit().current) == 0)
        MaterialsChanged(dialog);
      return true;
    case kMaterialDelete:
      MaterialEdit().table = g.materials;
      MaterialRowDelete();
      MaterialsChanged(dialog);
      return true;
    case kHelpButton:
      HelpOpen(dialog);
      return true;
    default:
      return false;
  }
}

void Destroy(HWND dialog) {
  DialogState& g = G();
  if (g.keyboard) DeleteObject(g.keyboard);
  if (g.text1Font) DeleteObject(g.text1Font);
  if (g.text2Font) DeleteObject(g.text2Font);
  g.keyboard = nullptr;
  g.text1Font = g.text2Font = nullptr;
  MaterialListColumnsSave(dialog);
}

}  // namespace

double InscriptionValueGet(const InscriptionTableSettings& s, int32_t v) {
  switch (v) {
    case kTableWidth: return s.width;
    case kTableHeight: return s.height;
    case kFrameInset: return s.frameInset;
    case kFrameLineWidth: return s.frameWidth;
    case kText1Width: return s.text1Width;
    case kText1Height: return s.text1Height;
    case kText2Width: return s.text2Width;
    case kText2Height: return s.text2Height;
    default: return 0;
  }
}

void InscriptionValueSet(InscriptionTableSettings& s, int32_t v, double n) {
  switch (v) {
    case kTableWidth: s.width = n; break;
    case kTableHeight: s.height = n; break;
    case kFrameInset: s.frameInset = n; break;
    case kFrameLineWidth: s.frameWidth = n; break;
    case kText1Width: s.text1Width = n; break;
    case kText1Height: s.text1Height = n; break;
    case kText2Width: s.text2Width = n; break;
    case kText2Height: s.text2Height = n; break;
    default: break;
  }
}

double InscriptionFrameRoom(const InscriptionTableSettings& s) {
  return Frame(s) ? 2 * s.frameInset + 2 * s.frameWidth : 0.0;
}

bool InscriptionStepAllowed(const InscriptionTableSettings& s, int32_t v, int32_t direction) {
  if (!ValueActive(s, v)) return false;
  const double value = InscriptionValueGet(s, v);
  if (direction < 0) {
    switch (v) {
      case kTableWidth:
        return value > 5;
      case kTableHeight:
        return value > 5 && value > s.text1Height + InscriptionFrameRoom(s) + SecondHeight(s);
      case kFrameInset:
        return value > 0;
      case kFrameLineWidth:
        return value > 0.1;
      default:
        return value > 1;
    }
  }
  if (value >= kLargest) return false;
  switch (v) {
    case kFrameInset:
      return s.height - 2 * s.frameWidth - s.text1Height - SecondHeight(s) > 2 * value;
    case kFrameLineWidth:
      return s.height - 2 * s.frameInset - s.text1Height - SecondHeight(s) > 2 * value;
    case kText1Height:
      return s.height - InscriptionFrameRoom(s) - SecondHeight(s) > value;
    case kText2Height:
      return s.height - InscriptionFrameRoom(s) - s.text1Height > value;
    default:
      return true;
  }
}

int InscriptionValueCorrect(InscriptionTableSettings& s, int32_t v) {
  const double value = InscriptionValueGet(s, v);
  const double low = Minimum(s, v), high = std::max(Maximum(s, v), v == kTableHeight ? low : 0.0);
  double corrected = value;
  if (v == kTableHeight) {
    corrected = std::clamp(value, low, std::max(low, kLargest));
  } else if (value < low) {
    corrected = low;
  } else if (value > high) {
    corrected = std::max(high, low);
  }
  if (corrected == value) return 0;
  InscriptionValueSet(s, v, corrected);
  return 1;
}

void SetDlgItemValueText(HWND dialog, int32_t control, double value, const char* format, const char* unit) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  std::string shown = std::string(text) + (unit ? unit : "");
  SetDlgItemTextA(dialog, control, shown.c_str());
}

void InscriptionTableSpinButtonsEnable(HWND dialog, InscriptionTableSettings s) {
  for (int v = 0; v < kInscriptionValueCount; ++v) {
    Enable(dialog, kValues[v].up, InscriptionStepAllowed(s, v, 1));
    Enable(dialog, kValues[v].down, InscriptionStepAllowed(s, v, -1));
  }
}

void InscriptionTableSecondTextControlsLoad(HWND dialog, InscriptionTableSettings s) {
  const bool on = On(s), second = on && SecondText(s);
  EnableAll(dialog, {34101, 34104, 34105}, on);
  EnableAll(dialog, {34102, 34103, 34106, 34107, 34108, 34109, 34110, 2007, 2008, 34111, 34112, 34113, 34114, 34116},
            second);
  SetDlgItemTextA(dialog, kText2, on ? s.text2 : "");
  SetDlgItemTextA(dialog, kText2Face, second ? FaceName(s.text2Font).c_str() : "");
  SetDlgItemTextA(dialog, kText2Name, second ? s.text2Name : "");
  for (int v : {kText2Width, kText2Height}) {
    if (second) {
      SetDlgItemValueText(dialog, kValues[v].edit, InscriptionValueGet(s, v), "%.1f", "mm");
    } else {
      SetDlgItemTextA(dialog, kValues[v].edit, "");
    }
  }
  InvalidateRect(GetDlgItem(dialog, 2007), nullptr, TRUE);
}

void InscriptionTableControlsLoad(HWND dialog, InscriptionTableSettings s) {
  const bool on = On(s);
  const bool composed = on && (s.content & kInscriptionComposed);
  const bool freeText = on && (s.content & kInscriptionFreeText);
  const bool frame = on && Frame(s);
  CheckDlgButton(dialog, kTableOn, on ? BST_CHECKED : BST_UNCHECKED);
  EnableAll(dialog, {32102, kSourceEntered, kSourceComposed, kSourceFree}, on);
  CheckDlgButton(dialog, kSourceEntered, on && (s.content & kInscriptionEntered) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kSourceComposed, composed ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kSourceFree, freeText ? BST_CHECKED : BST_UNCHECKED);
  EnableAll(dialog, {kWithField, kWithPlace}, composed);
  CheckDlgButton(dialog, kWithField, composed && (s.content & kInscriptionWithField) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kWithPlace, composed && (s.content & kInscriptionWithPlace) ? BST_CHECKED : BST_UNCHECKED);
  EnableAll(dialog, {kFreeText, kFreeKeyboard, 2071, 2072}, freeText);
  SetDlgItemTextA(dialog, kFreeText, freeText ? s.freeText : "");
  EnableAll(dialog, {32106, 32107, 32108, 32109, 32110}, on);
  for (int v : {kTableWidth, kTableHeight}) ValueShow(dialog, v, s);
  EnableAll(dialog, {32111, 2001, 2002, 2073, 2074, kBackgroundName}, on);
  SetDlgItemTextA(dialog, kBackgroundName, on ? s.backgroundName : "");
  EnableAll(dialog, {32112, kFrameCheck}, on);
  CheckDlgButton(dialog, kFrameCheck, frame ? BST_CHECKED : BST_UNCHECKED);
  EnableAll(dialog, {32113, 32114, 32115, 32116, 32117, 2003, 2004, 32217, 32317, kFrameName}, frame);
  for (int v : {kFrameInset, kFrameLineWidth}) ValueShow(dialog, v, s);
  SetDlgItemTextA(dialog, kFrameName, frame ? s.frameName : "");
  EnableAll(dialog, {32118, 32119, 32120, 32121, 32122, 32123, 2005, 2006, 32223, 32323, kText1Name, 2039, kText1Attributes},
            on);
  for (int v : {kText1Width, kText1Height}) ValueShow(dialog, v, s);
  SetDlgItemTextA(dialog, kText1Name, on ? s.text1Name : "");
  SetDlgItemTextA(dialog, kText1Face, on ? FaceName(s.text1Font).c_str() : "");
  EnableAll(dialog, {32124, 652, 653, kComment}, on);
  SetDlgItemTextA(dialog, kComment, on ? s.comment : "");
  for (int id : {2001, 2003, 2005}) InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
  InscriptionTableSecondTextControlsLoad(dialog, s);
  InscriptionTableSpinButtonsEnable(dialog, s);
}

void InscriptionTableOkButtonUpdate(HWND dialog, const InscriptionTableSettings* edited,
                                    const InscriptionTableSettings* source, const void* editedMaterials,
                                    const void* sourceMaterials) {
  // The base's comparison answers 1 for equal blocks.
  const bool changed = !IsDifferenceInThis(edited, source, sizeof *edited) ||
                       !IsDifferenceInThis(editedMaterials, sourceMaterials, sizeof(ApparatusMaterialTable));
  Enable(dialog, IDOK, changed);
}

void InscriptionTableColourSwatchPaint(HWND dialog, int32_t swatch, InscriptionTableSettings s) {
  HWND control = GetDlgItem(dialog, swatch);
  if (!control) return;
  int index = 0;
  while (index < 4 && kSwatches[index].swatch != swatch) ++index;
  if (index == 4) return;
  HDC dc = GetDC(control);
  RECT r{};
  GetClientRect(control, &r);
  r.right -= 1;
  r.bottom -= 1;
  auto fill = [dc](RECT area, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
  };
  const COLORREF colour = static_cast<COLORREF>(SwatchColour(s, index) & 0xFFFFFF);
  if (!SwatchActive(s, index)) {
    fill(r, 0x808080);
  } else if (index == 0) {
    fill(r, colour);
  } else {
    fill(r, 0xFFFFFF);
    const int h = r.bottom - r.top;
    if (index == 1) {
      const int inset = h / 6, bar = std::max(1, h / 6);
      RECT outer{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
      fill(outer, colour);
      RECT inner{outer.left + bar, outer.top + bar, outer.right - bar, outer.bottom - bar};
      if (inner.right > inner.left && inner.bottom > inner.top) fill(inner, 0xFFFFFF);
    } else {
      const int inset = h / 4;
      fill(RECT{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset}, colour);
    }
  }
  ReleaseDC(control, dc);
}

void InscriptionTablePreviewPaint(HWND dialog) {
  DialogState& g = G();
  HWND control = GetDlgItem(dialog, kPreview);
  if (!control || !g.scratchLocked || g.painting) return;
  g.painting = 1;
  uint32_t pageColors[kInscriptionColorSlotCount] = {};
  InscriptionColorSlotsSave(pageColors);
  RecordBufferDesc* previous = DrawingDataAdressExt(&g.scratch, 0);
  InscriptionTableDraw(g.edited);
  const InscriptionExtents& e = InscriptionTableExtents();
  HDC dc = GetDC(control);
  RECT r{};
  GetClientRect(control, &r);
  double saved[4] = {};
  const double width = std::max(1.0, e.x2 - e.x1), height = std::max(1.0, e.y2 - e.y1);
  const double kept = PreviewDrawBegin(dc, r.left, r.top, r.right, r.bottom, 2, 1, saved, width, height, r.left, r.right);
  const double x = -e.x1, y = -e.y1, angle = 0;
  SetTranszform(0, &x, &y, &angle);
  aktual_layer_redraw(252);
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  PreviewDrawEnd(kept, saved);
  ReleaseDC(control, dc);
  InscriptionColorSlotsRestore(pageColors);
  if (previous) DrawingDataAdressExt(previous, 0);
  g.painting = 0;
}

INT_PTR CALLBACK InscriptionTableDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&G().tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      for (const Swatch& s : kSwatches)
        if (item->CtlID == static_cast<UINT>(s.swatch)) {
          InscriptionTableColourSwatchPaint(dialog, s.swatch, G().edited);
          return TRUE;
        }
      if (item->CtlID == static_cast<UINT>(kPreview)) {
        InscriptionTablePreviewPaint(dialog);
        return TRUE;
      }
      for (const ValueControls& c : kValues)
        if (item->CtlID == static_cast<UINT>(c.up) || item->CtlID == static_cast<UINT>(c.down)) {
          CheckIncrementButton(item, item->CtlID == static_cast<UINT>(c.up) ? 1 : 2, dialog);
          return TRUE;
        }
      return FALSE;
    }
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom != static_cast<UINT_PTR>(kMaterialListId)) return FALSE;
      MaterialEdit().table = G().materials;
      const int32_t result = MaterialListNotify(dialog, n, 1);
      if (std::memcmp(&MaterialEdit().table, &G().materials, sizeof G().materials) != 0) MaterialsChanged(dialog);
      return result;
    }
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(kRestoreWidths)) return FALSE;
      ListCtrlColumnWidthsSet(GetDlgItem(dialog, kMaterialListId), kMaterialDefaultWidths, 4);
      return TRUE;
    case WM_HELP:
      HelpOpen(dialog);
      return TRUE;
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_MOUSEACTIVATE:
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      return FALSE;
    case WM_DESTROY:
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      Destroy(dialog);
      return FALSE;
    default:
      return FALSE;
  }
}

int ApparatTableBox(HWND dialog) {
  DialogState& g = G();
  if (LockPageMemoryAll(&g.scratch, "ApparatTable", 1, kScratchBytes, 0) != 0) return 0;
  g.scratchLocked = 1;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "Felirati_Tabla_Box", dialog, InscriptionTableDlgProc, 0);
  if (g.scratchLocked) UnLockPageMemoryAll(&g.scratch);
  g.scratchLocked = 0;
  return result == 1 ? 1 : 0;
}

}  // namespace modulelib
