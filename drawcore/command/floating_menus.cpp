// The right-click floating menu of the work area, the base menu, the entry that
// repeats the last command, the floating menu list of the selection menus, and the
// measuring and painting of owner-drawn menu entries for every window of the system.
#include "floating_menus.h"

#include <cstdio>
#include <cstring>

#include "../base/base.h"
#include "../base/context.h"
#include "clipboard.h"
#include "cp1250.h"
#include "command.h"
#include "menus_internal.h"
#include "selection_lists.h"
#include "toolbar_state.h"
#include "undo.h"
#include "base_command_ids.h"

using drawbase::Host;
using drawbase::State;

namespace {

constexpr int16_t kRepeatId = 1015;
constexpr int32_t kNoLastCommand = 105;
constexpr uint8_t kDefaultPicture = 16;
constexpr uint32_t kOwnerDrawBit = 0x4;  // "FloatingBmp"
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr int kDoubleLabelString = 208;
constexpr int kMouseLabelString = 209;

// The all-zero entry that every owner-drawn separator carries.
MenuEntry g_Separator{};

// The repeat entry: where entry 1015 sits in the base table and its first form.
int32_t RepeatIndex = -1;
// The entry as the table first held it, cut after its prefix. It is kept because
// CheckCommandRepeat writes the finished repeat entry over the table's own.
MenuEntry RepeatTemplate{};
const MenuEntry* g_RepeatTable = nullptr;

// The key labels of the selection menus, loaded once.
int32_t g_LabelsPending = 1;
char DoubleLabel[9] = "Dupla...";
char MouseLabel[8] = {};
// Six characters of prefix and at most eight of DoubleLabel make 14, which with the terminator
// fits in 16.
char g_SpaceMouse[16];
char g_SpaceDouble[16];
char g_ShiftDouble[16];

// The height of "TEXT" in the menu font, measured once for the popup entries.
int32_t g_PopupTextHeight = -1;

// The result points into the host's table, not to a copy. Owner-drawn menu items keep this
// pointer, so the table must outlive the menu. With repeated ids the first one wins, and a null
// table or an unknown id gives null.
MenuEntry* BaseEntry(int32_t id) {
  ApplDllVezMu* host = Host();
  for (int32_t i = 0; host->MenuTable && i < host->MenuTableCount; ++i)
    if (host->MenuTable[i].Id == id) return &host->MenuTable[i];
  return nullptr;
}

int32_t BaseIndex(int32_t id) {
  ApplDllVezMu* host = Host();
  for (int32_t i = 0; host->MenuTable && i < host->MenuTableCount; ++i)
    if (host->MenuTable[i].Id == id) return i;
  return -1;
}

MenuEntry* FloatingEntry(int32_t id) {
  MenuEntry* entry = nullptr;
  // The list is searched by a 16-bit id, so a larger one must be refused before the cast: 70000
  // would turn into 4464 and might match another entry.
  if (id < -32768 || id > 32767) return nullptr;
  return FindFloatingMenu(static_cast<int16_t>(id), &entry) == 0 ? entry : nullptr;
}

BOOL EntryAppend(HMENU menu, MenuEntry* entry, UINT_PTR item, int32_t enabled, bool ownerDraw) {
  UINT flags = MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED);
  // A negative id with a menu handle is a submenu; for MF_POPUP the item argument has to be the
  // handle instead of a command id.
  if (entry->Id < 0 && entry->Popup) {
    flags |= MF_POPUP;
    item = reinterpret_cast<UINT_PTR>(entry->Popup);
  }
  // Position -1 appends at the end. An owner-drawn item stores the entry's address, which comes
  // back as itemData in MeasureMenuBar and MenuBarOwnerDraw, so the entry must stay in place while
  // the menu exists.
  if (ownerDraw) return InsertMenuA(menu, static_cast<UINT>(-1), flags | MF_OWNERDRAW, item, reinterpret_cast<LPCSTR>(entry));
  return InsertMenuA(menu, static_cast<UINT>(-1), flags | MF_STRING, item, entry->Text);
}

int16_t TextWidthOf(HDC dc, const char* text) {
  SIZE size{};
  GetTextExtentPoint32A(dc, text, static_cast<int>(strnlen(text, 64)), &size);
  return static_cast<int16_t>(size.cx);
}

// Runs f with the host's menu font selected into the main window's device context.
template <class F>
void WithMenuFont(F f) {
  HWND main = Host()->MainWindowHandle;
  HDC dc = GetDC(main);
  HGDIOBJ old = Host()->MenuFont ? SelectObject(dc, Host()->MenuFont) : nullptr;
  f(dc);
  if (old) SelectObject(dc, old);
  ReleaseDC(main, dc);
}

void LabelsLoad() {
  if (!g_LabelsPending) return;
  // Cleared before loading, so a missing string is not tried again and the built-in label stays.
  g_LabelsPending = 0;
  HINSTANCE rc = Host()->BaseResourceInstance;
  char text[64] = {};
  std::memcpy(MouseLabel, "Egér..."_cp.c_str(), sizeof MouseLabel - 1);
  if (LoadStringA(rc, kDoubleLabelString, text, sizeof text) > 0)
    std::snprintf(DoubleLabel, sizeof DoubleLabel, "%s", text);
  if (LoadStringA(rc, kMouseLabelString, text, sizeof text) > 0)
    std::snprintf(MouseLabel, sizeof MouseLabel, "%s", text);
  // The combined labels come last, since they take in whatever the loading above left in
  // MouseLabel and DoubleLabel.
  std::snprintf(g_SpaceMouse, sizeof g_SpaceMouse, "Space+%s", MouseLabel);
  std::snprintf(g_SpaceDouble, sizeof g_SpaceDouble, "Space+%s", DoubleLabel);
  std::snprintf(g_ShiftDouble, sizeof g_ShiftDouble, "Shift+%s", DoubleLabel);
}

// Whether the command of the repeat entry can run now.
bool RepeatEnabled(int32_t command) {
  const bool selected = GetDesignationElemNumber() > 0;
  switch (command) {
    case IDM_BASE_PASTE:
    case IDM_BASE_PASTE_IDENTIFIED: return drawcmd::ClipboardHoldsDrawing();
    case IDM_BASE_COPY: return selected && CallApplicationHook(13, 0, 0, 0) == 1;
    case IDM_BASE_CUT:
    case IDM_SELECTION_MOVE:
    case IDM_SELECTION_COPY_REPEATED:
    case 8007:
    case IDM_SELECTION_DELETE: return selected;
    default: return true;
  }
}

// The base table's entry 1015 found again (the sub-system library may have rebuilt
// the table since it was last seen); false when the table has none.
bool RepeatTemplateFind() {
  MenuEntry* table = Host()->MenuTable;
  // The id is tested as well as the address, because a rebuilt table may lie at the same place
  // with its entries moved. CheckCommandRepeat keeps id 1015 in the slot, so its own writing does
  // not make the template be read again from a filled entry.
  if (table == g_RepeatTable && RepeatIndex >= 0 && RepeatIndex < Host()->MenuTableCount &&
      table[RepeatIndex].Id == kRepeatId)
    return true;
  g_RepeatTable = table;
  RepeatIndex = BaseIndex(kRepeatId);
  if (RepeatIndex < 0) return false;
  RepeatTemplate = table[RepeatIndex];
  RepeatTemplate.Text[sizeof RepeatTemplate.Text - 1] = '\0';
  // What follows the first colon and space is dropped: "Again: Line" becomes "Again: ", ready for
  // a command's text.
  if (char* colon = std::strstr(RepeatTemplate.Text, ": ")) colon[2] = '\0';
  return true;
}

// A copied bitmap's light-grey pixels take the menu colour, once per entry.
void PictureBackgroundSet(MenuEntry* entry, HBITMAP picture, COLORREF background) {
  // Bit 1 of DrawFlags records that the pixels were changed, so the slow pixel loop is skipped at
  // later drawings of the entry. PictureBoxDraw relies on the result: pixels equal to the menu
  // colour count as empty when it greys a picture.
  if (entry->DrawFlags & 1) return;
  entry->DrawFlags |= 1;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, picture);
  for (int y = 0; y < entry->PictureHeight; ++y)
    for (int x = 0; x < entry->PictureWidth; ++x)
      if (GetPixel(dc, x, y) == kLightGrey) SetPixel(dc, x, y, background);
  SelectObject(dc, old);
  DeleteDC(dc);
}

void Line(HDC dc, COLORREF color, int x0, int y0, int x1, int y1, int x2, int y2) {
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void Fill(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void PictureBoxDraw(const DRAWITEMSTRUCT* item, MenuEntry* entry, bool selected, bool grey, COLORREF background,
                    COLORREF greyColor) {
  HDC dc = item->hDC;
  const RECT& r = item->rcItem;
  const int w = entry->PictureWidth;
  // Two pixels of border on each side of the picture: at width 16 the box is 20 wide, and the
  // picture starts at offset 2.
  const RECT box{r.left, r.top, r.left + w + 4, r.bottom};
  const COLORREF face = selected ? GetSysColor(COLOR_BTNFACE) : background;
  Fill(dc, box, face);
  const COLORREF light = selected ? RGB(255, 255, 255) : background;
  const COLORREF dark = selected ? greyColor : background;
  Line(dc, light, r.left + 1, r.bottom - 2, r.left + 1, r.top + 1, r.left + w + 3, r.top + 1);
  Line(dc, dark, r.left + w + 2, r.top + 2, r.left + w + 2, r.bottom - 2, r.left + 1, r.bottom - 2);
  HBITMAP picture = entry->Picture;
  if (!picture && (item->itemState & ODS_CHECKED)) picture = Host()->CheckBitmap;
  if (!picture) return;
  // This must come before the picture is selected below, as a bitmap can be in only one device
  // context at a time.
  PictureBackgroundSet(entry, picture, background);
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, picture);
  BitBlt(dc, r.left + 2, r.top + 2, w, entry->PictureHeight, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
  if (!grey) return;
  for (int y = 0; y < entry->PictureHeight; ++y)
    for (int x = 0; x < w; ++x)
      if (GetPixel(dc, r.left + 2 + x, r.top + 2 + y) != background) SetPixel(dc, r.left + 2 + x, r.top + 2 + y, greyColor);
}

// A text drawn embossed (greyed items) or plain.
void TextDraw(HDC dc, const char* text, RECT r, UINT format, bool emboss, COLORREF color, COLORREF greyColor) {
  if (emboss) {
    // The highlight copy lies one pixel down and right and is drawn first, with the grey text over
    // it. The background mode must be transparent, as MenuBarOwnerDraw sets it, or the second text
    // would wipe out the first.
    RECT shifted{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextA(dc, text, -1, &shifted, format);
    color = greyColor;
  }
  SetTextColor(dc, color);
  DrawTextA(dc, text, -1, &r, format);
}

}  // namespace

namespace drawcmd {

bool OwnerDrawMenus() { return (static_cast<uint32_t>(Host()->MouseModeBits) & kOwnerDrawBit) != 0; }

int32_t EditingEnabled() { return Host()->EditAllowed != 0 ? 1 : 0; }

void MenuSeparatorAppend(HMENU menu) {
  // Separators are owner-drawn even when OwnerDrawMenus is false. The measuring and drawing
  // functions know them by id 0, so one shared entry can serve for several menus.
  InsertMenuA(menu, static_cast<UINT>(-1), MF_BYPOSITION | MF_OWNERDRAW, 0, reinterpret_cast<LPCSTR>(&g_Separator));
}

bool ClipboardHoldsDrawing() { return IsDataInBaseClipboard() != 0; }

}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT int32_t AddBaseMenu(HMENU menu, int32_t id, int32_t enabled) {
  MenuEntry* entry = BaseEntry(id);
  if (!entry) return 0;
  return EntryAppend(menu, entry, static_cast<UINT_PTR>(id), enabled, OwnerDrawMenus()) ? 1 : 0;
}

TARVO_EXPORT BOOL AddFloatingMenu(HMENU menu, int32_t id, int32_t enabled) {
  MenuEntry* entry = FloatingEntry(id);
  if (!entry) return FALSE;
  return EntryAppend(menu, entry, static_cast<UINT_PTR>(id), enabled, OwnerDrawMenus());
}

TARVO_EXPORT BOOL AddFloatingMenuAs(HMENU menu, int32_t entryId, int32_t commandId, int32_t enabled) {
  MenuEntry* entry = FloatingEntry(entryId);
  if (!entry) return FALSE;
  // Text, picture and key label come from entryId while the chosen item reports commandId. For a
  // submenu entry EntryAppend replaces commandId with the menu handle.
  return EntryAppend(menu, entry, static_cast<UINT_PTR>(commandId), enabled, OwnerDrawMenus());
}

TARVO_EXPORT int32_t CheckCommandRepeat(HMENU menu, int32_t forceOwnerDraw) {
  const bool ownerDraw = OwnerDrawMenus() || forceOwnerDraw != 0;
  if (!RepeatTemplateFind()) return 0;
  ApplDllVezMu* host = Host();
  MenuEntry* command = nullptr;
  if (host->LastCommandId != kNoLastCommand) {
    // Ids of 0 and below are not looked up: 0 marks separators and negative ids submenus. An id
    // not found is reset to 105, so the entry is built in its empty form.
    const int32_t at = host->LastCommandId > 0 ? BaseIndex(host->LastCommandId) : -1;
    if (at < 0) host->LastCommandId = kNoLastCommand;
    else command = &host->MenuTable[at];
  }
  MenuEntry& slot = host->MenuTable[RepeatIndex];
  if (!command) {
    // With nothing to repeat, the slot shows the prefix and a dash, greyed. Starting again from
    // the template keeps the dash from piling up over repeated calls.
    slot = RepeatTemplate;
    const size_t length = strnlen(slot.Text, sizeof slot.Text - 1);
    std::snprintf(slot.Text + length, sizeof slot.Text - length, " -");
    slot.TextWidth = static_cast<int16_t>(slot.TextWidth + 4);
    EntryAppend(menu, &slot, kRepeatId, 0, ownerDraw);
    return 1;
  }
  // Picture and text come from the command, the key label from the template. The result is stored
  // in the table's slot because an owner-drawn item refers to it after this function has returned.
  MenuEntry entry = *command;
  entry.Id = kRepeatId;
  entry.LabelWidth = RepeatTemplate.LabelWidth;
  std::memcpy(entry.KeyLabel, RepeatTemplate.KeyLabel, sizeof entry.KeyLabel);
  entry.TextWidth = static_cast<int16_t>(entry.TextWidth + RepeatTemplate.TextWidth);
  // The prefix and the command's text stay below 64 characters together.
  const size_t prefix = strnlen(RepeatTemplate.Text, sizeof entry.Text - 1);
  // With 64 bytes and a prefix of 8 characters the room is 55; a command text of 60 is cut to 55
  // and the terminator lands in the last byte, 63.
  const size_t room = sizeof entry.Text - 1 - prefix;
  const size_t own = strnlen(command->Text, sizeof command->Text);
  std::memcpy(entry.Text, RepeatTemplate.Text, prefix);
  std::memcpy(entry.Text + prefix, command->Text, own < room ? own : room);
  entry.Text[prefix + (own < room ? own : room)] = '\0';
  slot = entry;
  EntryAppend(menu, &slot, kRepeatId, RepeatEnabled(host->LastCommandId) ? 1 : 0, ownerDraw);
  return 1;
}

TARVO_EXPORT int32_t BaseMenu(HMENU menu, int32_t flags) {
  // The flag value 2 leaves the repeat entry out; its separator is added only if the entry was.
  if (!(flags & 2) && CheckCommandRepeat(menu, 0) != 0) MenuSeparatorAppend(menu);
  if (GetDesignationElemNumber() > 0) return DesignationMenu(menu, flags);
  const int32_t edit = EditingEnabled();
  const int32_t paste = ClipboardHoldsDrawing() ? edit : 0;
  AddBaseMenu(menu, 8003, paste);
  AddBaseMenu(menu, 8004, paste);
  MenuSeparatorAppend(menu);
  for (int32_t id : {303, -1, 305, 626, -2, -3}) AddBaseMenu(menu, id, edit);
  MenuSeparatorAppend(menu);
  for (int32_t id : {501, 502}) AddBaseMenu(menu, id, edit);
  MenuSeparatorAppend(menu);
  for (int32_t id : {513, 309, 624, 637}) AddBaseMenu(menu, id, edit);
  MenuSeparatorAppend(menu);
  for (int32_t id : {307, 323}) AddBaseMenu(menu, id, edit);
  MenuSeparatorAppend(menu);
  AddBaseMenu(menu, 1005, Is_Undo_Command(1) != 0 ? edit : 0);
  AddBaseMenu(menu, 1006, Is_Undo_Command(2) != 0 ? edit : 0);
  return 1;
}

TARVO_EXPORT void BaseFloatingMenu(int32_t x, int32_t y) {
  ApplDllVezMu* host = Host();
  const RECT& work = host->WorkAreaRect;
  if (x < work.left || x > work.right || y < work.top || y > work.bottom) {
    MessageBeep(MB_OK);
    return;
  }
  // A hook 12 that answers 1 has dealt with the click, and no menu is made.
  if (CallApplicationHook(12, x, y, 0) == 1) return;
  std::memset(&g_Separator, 0, sizeof g_Separator);
  HMENU popup = CreatePopupMenu();
  if (!popup) return;
  const bool input = IsPointInputFlag() != 0;
  if (input) {
    if (host->PointInputMenuHook) host->PointInputMenuHook(popup);
    else PointIsMenu(popup);
  } else if (host->FloatingMenuHook) {
    // The hook may fill the menu itself: 0 or less shows just that, and a positive result is
    // passed on to BaseMenu as its flags, so 2 adds the base entries without the repeat entry.
    const int32_t flags = host->FloatingMenuHook(popup);
    if (flags > 0) BaseMenu(popup, flags);
  } else {
    BaseMenu(popup, 1);
  }
  HWND window = WorkAreaWindow();
  POINT at{x, y};
  ClientToScreen(window, &at);
  if (input) SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  const bool symbolWindow = drawbase::SymbolWindow() != nullptr;
  // With a symbol window open the cursor is kept inside the main client area as long as the menu
  // is up; the host's own clip rectangle is put back afterwards.
  if (symbolWindow) {
    const BaseState& s = State();
    POINT corners[2] = {{s.MainClientRect[0], s.MainClientRect[1]}, {s.MainClientRect[2], s.MainClientRect[3]}};
    ClientToScreen(host->MainWindowHandle, &corners[0]);
    ClientToScreen(host->MainWindowHandle, &corners[1]);
    const RECT clip{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    ClipCursor(&clip);
  }
  TrackPopupMenuEx(popup, TPM_RIGHTBUTTON, at.x, at.y, window, nullptr);
  if (symbolWindow) ClipCursor(&host->CursorClipRect);
  // The submenus belong to the base menu table and so to the main menu: they are taken
  // out before the popup goes, or destroying it would destroy them too.
  for (int i = GetMenuItemCount(popup) - 1; i >= 0; --i)
    if (GetSubMenu(popup, i)) RemoveMenu(popup, static_cast<UINT>(i), MF_BYPOSITION);
  // The loop above runs backwards because taking an item out shifts the positions after it.
  DestroyMenu(popup);
}

TARVO_EXPORT int32_t FloatingMenuEntryMake(int32_t source, int32_t id, const char* label) {
  FloatingMenuEntry made{};
  MenuEntry& e = made.Item;
  HINSTANCE rc = Host()->BaseResourceInstance;
  // The source decides where the picture comes from: -1 loads the bitmap resource with the entry's
  // own id, another negative value makes an entry without a picture, and the rest copies a base
  // entry. Source 361 for id 8022 gives the picture of base entry 361 with the text of string
  // 8022.
  if (source == -1) {
    e.Picture = LoadBitmapA(rc, MAKEINTRESOURCEA(id));
    BITMAP bm{};
    if (e.Picture && GetObjectA(e.Picture, sizeof bm, &bm)) {
      e.PictureHeight = static_cast<uint8_t>(bm.bmHeight);
      e.PictureWidth = static_cast<uint8_t>(bm.bmWidth);
    } else {
      e.PictureHeight = e.PictureWidth = kDefaultPicture;
    }
    made.OwnsPicture = 1;
  } else if (source < 0) {
    e.PictureHeight = e.PictureWidth = kDefaultPicture;
    made.OwnsPicture = 1;
  } else {
    const MenuEntry* base = BaseEntry(source);
    if (!base) return 1;
    e = *base;
    // The copied bitmap handle still belongs to the base entry, so it must not be freed through
    // this one.
    made.OwnsPicture = 0;
  }
  e.Id = static_cast<int16_t>(id);
  std::memset(e.Text, 0, sizeof e.Text);
  if (LoadStringA(rc, static_cast<UINT>(id), e.Text, sizeof e.Text) <= 0) e.Text[0] = '\0';
  std::memset(e.KeyLabel, 0, sizeof e.KeyLabel);
  e.LabelWidth = 0;
  e.Reserved = 0;
  if (label) std::snprintf(e.KeyLabel, sizeof e.KeyLabel, "%s", label);
  WithMenuFont([&](HDC dc) {
    e.TextWidth = TextWidthOf(dc, e.Text);
    if (e.KeyLabel[0]) e.LabelWidth = TextWidthOf(dc, e.KeyLabel);
  });
  AddNextFloatingMenu(&e, made.OwnsPicture);
  return 0;
}

TARVO_EXPORT void MadeDesignationMenus(void) {
  // The rows hold pointers to the label buffers, so the buffers must be filled before
  // FloatingMenuEntryMake copies the labels from them.
  LabelsLoad();
  const char* none = "";
  const char* end = "End";
  const char* spaceDelete = "Space+Delete";
  // One row makes the entries first to last, both included: {8026, 8032, -1, none} makes seven,
  // with bitmaps 8026 to 8032 and no key label.
  struct Row {
    int32_t first;
    int32_t last;
    int32_t source;
    const char* label;
  };
  const Row rows[] = {
      {8009, 8009, -2, end},           {8010, 8010, 32025, none},         {8011, 8011, 32026, none},
      {8012, 8012, 32035, none},       {8013, 8013, 32036, none},         {8014, 8014, 32037, none},
      {8015, 8015, 32038, none},       {8016, 8016, 626, none},           {8017, 8017, 32025, none},
      {8018, 8018, 32024, none},       {8019, 8020, -1, none},            {8021, 8021, 32027, DoubleLabel},
      {8022, 8022, 361, g_ShiftDouble}, {8023, 8023, 329, g_SpaceDouble}, {8024, 8024, -1, spaceDelete},
      {8025, 8025, -1, g_SpaceMouse},  {8026, 8032, -1, none},            {8041, 8041, 32028, DoubleLabel},
      {8042, 8044, -1, g_SpaceMouse},  {8045, 8046, -1, none},            {8051, 8051, 32030, DoubleLabel},
      {8052, 8052, 365, g_ShiftDouble}, {8053, 8053, 332, g_SpaceDouble}, {8054, 8055, -1, none},
      {8061, 8061, 32029, DoubleLabel}, {8062, 8062, 363, g_ShiftDouble}, {8063, 8063, 330, g_SpaceDouble},
      {8064, 8064, 331, none},         {8065, 8066, -1, g_SpaceMouse},    {8067, 8067, 626, none},
      {8081, 8081, -1, DoubleLabel}, {8082, 8082, 395, g_ShiftDouble}, {8083, 8083, 19022, g_SpaceDouble},
      {8084, 8084, -1, none},          {8071, 8071, 32031, DoubleLabel}, {8072, 8072, 364, g_ShiftDouble},
      {8073, 8073, 333, g_SpaceDouble}, {8074, 8074, -1, none},           {8091, 8091, 32032, DoubleLabel},
      {8092, 8092, 615, g_SpaceMouse}, {8101, 8101, 32028, DoubleLabel}, {8102, 8105, -1, g_SpaceMouse},
      {8106, 8107, -1, none},          {8201, 8201, 32033, DoubleLabel}, {8202, 8202, 331, none},
      {8203, 8203, -1, g_SpaceMouse},  {8204, 8204, 363, g_ShiftDouble}, {8205, 8205, 330, g_SpaceDouble},
      {8206, 8206, -1, g_ShiftDouble}, {8207, 8207, -1, g_SpaceDouble}, {8208, 8208, -1, none},
      {8217, 8218, -1, none},
  };
  for (const Row& row : rows)
    for (int32_t id = row.first; id <= row.last; ++id) FloatingMenuEntryMake(row.source, id, row.label);
}

TARVO_EXPORT int32_t MeasureMenuBar(MEASUREITEMSTRUCT* item) {
  if (!item || item->CtlType != ODT_MENU) return 0;
  auto* entry = reinterpret_cast<MenuEntry*>(item->itemData);
  if (!entry) return 1;
  ApplDllVezMu* host = Host();
  if (entry->Id == 0) {
    item->itemHeight = 9;
    return 1;
  }
  HWND main = host->MainWindowHandle;
  HDC dc = GetDC(main);
  // The base knows one menu font; a second one would take its place here.
  HGDIOBJ old = host->MenuFont ? SelectObject(dc, host->MenuFont) : nullptr;
  if (entry->Id > 0) {
    SIZE text{};
    GetTextExtentPoint32A(dc, entry->Text, static_cast<int>(strnlen(entry->Text, sizeof entry->Text)), &text);
    // The widths are stored in the entry as well, since MenuBarOwnerDraw places the key label by
    // TextWidth.
    entry->TextWidth = static_cast<int16_t>(text.cx);
    if (entry->KeyLabel[0]) {
      SIZE label{};
      GetTextExtentPoint32A(dc, entry->KeyLabel, static_cast<int>(strnlen(entry->KeyLabel, sizeof entry->KeyLabel)),
                            &label);
      entry->LabelWidth = static_cast<int16_t>(label.cx);
      // Text 80, label 40 and a picture of 16 give 80 + 40 + 32 + 7 = 159; the picture counts
      // twice because the drawing keeps its width free at the right end too.
      item->itemWidth = static_cast<UINT>(entry->TextWidth + entry->LabelWidth + 2 * entry->PictureWidth + 7);
    } else {
      item->itemWidth = static_cast<UINT>(entry->TextWidth + entry->PictureWidth + 5);
    }
    const int height = entry->PictureHeight + 4;
    item->itemHeight = static_cast<UINT>(text.cy > height ? text.cy : height);
  } else {
    if (g_PopupTextHeight < 0) {
      SIZE size{};
      GetTextExtentPoint32A(dc, "TEXT", 4, &size);
      g_PopupTextHeight = size.cy;
    }
    // For submenu entries the height is raised but not lowered, and the width is left as it was
    // passed in.
    if (static_cast<int32_t>(item->itemHeight) < g_PopupTextHeight) item->itemHeight = static_cast<UINT>(g_PopupTextHeight);
  }
  if (old) SelectObject(dc, old);
  ReleaseDC(main, dc);
  return 1;
}

TARVO_EXPORT int32_t MenuBarOwnerDraw(WPARAM, DRAWITEMSTRUCT* item) {
  if (!item || item->CtlType != ODT_MENU) return 0;
  auto* entry = reinterpret_cast<MenuEntry*>(item->itemData);
  HDC dc = item->hDC;
  if (!entry || !dc) return 1;
  const RECT& r = item->rcItem;
  const COLORREF background = GetSysColor(COLOR_MENU);
  const COLORREF greyColor = GetSysColor(COLOR_GRAYTEXT);
  if (entry->Id == 0) {
    // In a row from 0 to 9 the grey line lies at 4 and the white one at 5, which looks like a
    // groove.
    const int middle = (r.top + r.bottom) / 2;
    Line(dc, greyColor, r.left + 1, middle, r.right + 1, middle, r.right + 1, middle);
    Line(dc, RGB(255, 255, 255), r.left + 1, middle + 1, r.right + 1, middle + 1, r.right + 1, middle + 1);
    return 1;
  }
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool grey = (item->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  COLORREF fill = background, text = GetSysColor(COLOR_MENUTEXT);
  bool emboss = grey;
  if (selected && grey) {
    fill = GetSysColor(COLOR_BTNFACE);
    text = greyColor;
    emboss = false;
  } else if (selected) {
    fill = GetSysColor(COLOR_HIGHLIGHT);
    text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  }
  const bool boxed = entry->Picture || (item->itemState & ODS_CHECKED);
  // The left part is left for PictureBoxDraw, which fills its own background; an entry without a
  // box is filled over its full width.
  RECT area = r;
  if (boxed) area.left += entry->PictureWidth + 5;
  Fill(dc, area, fill);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = Host()->MenuFont ? SelectObject(dc, Host()->MenuFont) : nullptr;
  const UINT format = DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
  RECT textRect{r.left + entry->PictureWidth + 7, r.top, r.right, r.bottom};
  TextDraw(dc, entry->Text, textRect, format, emboss, text, greyColor);
  if (entry->KeyLabel[0]) {
    // TextWidth is the value MeasureMenuBar stored. DT_RIGHT pushes the label to the right end,
    // one picture width short of the edge.
    RECT labelRect{textRect.left + entry->TextWidth, r.top, r.right - entry->PictureWidth, r.bottom};
    TextDraw(dc, entry->KeyLabel, labelRect, format | DT_RIGHT, emboss, text, greyColor);
  }
  if (oldFont) SelectObject(dc, oldFont);
  SetBkMode(dc, oldMode);
  if (boxed) PictureBoxDraw(item, entry, selected, grey, background, greyColor);
  return 1;
}
