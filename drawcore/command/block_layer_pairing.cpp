// The block layer pairing dialog "BlokkRetegParosit": each layer of a block about to
// be placed is shown with the drawing layer it goes to; the user pairs selected block
// layers with any drawing layer or with a new layer named after a block layer, and
// Cancel gives the pairing back as it was.
#include "block_layer_pairing.h"

#include <cstring>
#include <vector>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../database/database.h"
#include "db_elem.h"
#include "block_commands.h"
#include "block_file.h"
#include "dialog_tooltips.h"
#include "layers.h"
#include "list_control.h"

using drawbase::Host;

namespace {

constexpr int kBlockList = 11034;
constexpr int kTargetList = 11040;
constexpr int kFreeNameList = 11041;
constexpr int kAssign = 11042;
constexpr int kNewLayer = 11043;
constexpr int kSelectAll = 11044;
constexpr int kReset = 11045;
constexpr int kInvert = 11046;
constexpr int kHelp = 2082;
constexpr int32_t kHelpTopic = 251;
constexpr int32_t kMaxTargets = BLOCK_LAYER_COUNT;
constexpr int32_t kNameSize = BLOCK_LAYER_NAME_SIZE;
constexpr const char* kListIni = "TarvoWin32\\UserSettings\\BaseUserList.ini";

// Kept for the whole program run, because column creation, row drawing, notifications and the
// width save at destruction all work on this one descriptor.
ListControlDesc g_Desc = {"BlkDwgLayPar", 0, 3, 255, 0, 137, kBlockList, {}, {84, 136, 136}, {84, 136, 136}};
// Copy of the whole pairing taken in Init. Edits go straight into the live pairing, so OK has
// nothing to store and Cancel copies this back.
drawdb::BlockLayerPairing g_Saved;
int32_t g_TargetSelection = 0;
int32_t g_FreeSelection = 0;
// Set by Init and cleared in WM_DESTROY; the selection and redraw helpers send to it without a
// check, so they belong between those two messages.
HWND g_List = nullptr;
DlgToolTipSet g_Tips;

// Numbering differs by array: map is indexed by block layer + 1 and holds target + 1, while
// result, list and kind count from 0. Block layer 0 going to target 4 is map[1] == 5, and a map
// value of 0 gives target -1, meaning none.
drawdb::BlockLayerPairing& P() { return drawdb::BlockPairing(); }
// Clamped to 0..BLOCK_LAYER_COUNT, so loops over block layers stay inside the range the pairing's
// map is walked with.
int32_t BlockLayers() {
  const int32_t n = Host()->BlockLayerTableCount;
  return n < 0 ? 0 : (n > BLOCK_LAYER_COUNT ? BLOCK_LAYER_COUNT : n);
}
const char* BlockName(int32_t b) { return Host()->BlockLayerTableNames ? Host()->BlockLayerTableNames[b] : ""; }
// Drawing layers come first in the list and new names follow, so an index at or above
// drawingLayers is a new layer.
int32_t Targets() { return P().drawingLayers + P().newLayers; }
// Bounded compare, because a name may fill all kNameSize bytes with no terminator; case matters.
bool SameName(const char* a, const char* b) { return std::strncmp(a, b, kNameSize) == 0; }

std::vector<int32_t> SelectedRows() {
  std::vector<int32_t> rows;
  for (int32_t b = 0; b < BlockLayers(); ++b)
    if (SendMessageA(g_List, LVM_GETITEMSTATE, static_cast<WPARAM>(b), LVIS_SELECTED) & LVIS_SELECTED) rows.push_back(b);
  return rows;
}

// Only the bits in mask change: selecting with LVIS_SELECTED alone leaves the focus where it was.
void RowStateSet(int32_t row, UINT state, UINT mask) {
  LVITEMA item{};
  item.state = state;
  item.stateMask = mask;
  SendMessageA(g_List, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void RowsRedraw() { InvalidateRect(g_List, nullptr, TRUE); }

// The caption of a target: the current layer, a shown or new layer, a background
// layer, or a hidden one.
int32_t CaptionOf(int32_t target) {
  // The order of tests matters: a new name has no drawing layer behind it yet, so it must be
  // answered before ActiveLayerGet and LayerState are asked. Those two count layers from 1, hence
  // target + 1.
  if (target < 0) return 77;
  if (target >= P().drawingLayers) return 78;
  if (target + 1 == ActiveLayerGet()) return 79;
  const uint8_t state = drawdb::LayerState(target + 1);
  return state == 1 ? 78 : state == 2 ? 119 : 77;
}

// Rows are added in target order, since assigning and drawing both take the row number as the
// target index; the list box has to keep that order.
void BlockPairTargetsFill(HWND dialog) {
  HWND box = GetDlgItem(dialog, kTargetList);
  SendMessageA(box, LB_RESETCONTENT, 0, 0);
  for (int32_t t = 0; t < Targets(); ++t) {
    // One byte longer than a name and zeroed, so a name that uses every byte still ends in a
    // terminator.
    char name[kNameSize + 1] = {};
    std::memcpy(name, P().list[t], kNameSize);
    SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  }
  SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(g_TargetSelection), 0);
}

// Offers the block layer names that could still become new layers, and enables the new-layer
// button only when at least one is left.
void BlockPairFreeNamesFill(HWND dialog) {
  HWND box = GetDlgItem(dialog, kFreeNameList);
  SendMessageA(box, LB_RESETCONTENT, 0, 0);
  int32_t count = 0;
  for (int32_t b = 0; b < BlockLayers(); ++b) {
    const int32_t state = P().result[b];
    // Results 1 and 2 mark a row already paired with a target of its own name, so that name exists
    // among the targets.
    if (state == 1 || state == 2) continue;
    bool taken = false;
    for (int32_t t = 0; t < Targets() && !taken; ++t) taken = SameName(BlockName(b), P().list[t]);
    if (taken) continue;
    char name[kNameSize + 1] = {};
    std::memcpy(name, BlockName(b), kNameSize);
    SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    ++count;
  }
  EnableWindow(GetDlgItem(dialog, kNewLayer), count > 0);
  if (count == 0) return;
  if (g_FreeSelection > BlockLayers() - 1) g_FreeSelection = BlockLayers() - 1;
  SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(g_FreeSelection), 0);
}

void ListsFill(HWND dialog) {
  BlockPairTargetsFill(dialog);
  BlockPairFreeNamesFill(dialog);
}

// A new name that no block layer goes to any more leaves the targets.
void UnusedNewNameRemove(int32_t old) {
  // Takes the 1-based map value. The caller must have moved its own row off it first, or the
  // search below still finds a user and nothing is removed. Drawing layers are never removed.
  drawdb::BlockLayerPairing& p = P();
  const int32_t index = old - 1;
  if (index < p.drawingLayers || index >= Targets()) return;
  for (int32_t b = 0; b < BlockLayers(); ++b)
    if (p.map[b + 1] == old) return;
  // With 3 drawing layers, 2 new names and old = 4, index is 3 and last is 4: slot 4 moves down to
  // 3, slot 4 is cleared, and newLayers becomes 1.
  const int32_t last = Targets() - 1;
  for (int32_t t = index; t < last; ++t) {
    std::memcpy(p.list[t], p.list[t + 1], kNameSize);
    p.kind[t] = p.kind[t + 1];
  }
  std::memset(p.list[last], 0, kNameSize);
  p.kind[last] = 0;
  --p.newLayers;
  // Map values above the removed one follow their names down, so 5 becomes 4 in the example.
  // Without this they would point one target too far.
  for (int32_t b = 1; b <= BLOCK_LAYER_COUNT; ++b)
    if (p.map[b] > old) --p.map[b];
}

void BlockPairAssign(HWND dialog) {
  const LRESULT chosen = SendDlgItemMessageA(dialog, kTargetList, LB_GETCURSEL, 0, 0);
  if (chosen == LB_ERR || chosen < 0 || chosen >= Targets()) {
    MessageBeep(MB_OK);
    return;
  }
  const int32_t t = static_cast<int32_t>(chosen);
  g_TargetSelection = t;
  const std::vector<int32_t> rows = SelectedRows();
  drawdb::BlockLayerPairing& p = P();
  for (int32_t b : rows) {
    // Read before the overwrite, because the old target may be a new name that this row was the
    // last to use.
    const int32_t old = p.map[b + 1];
    p.map[b + 1] = static_cast<int16_t>(t + 1);
    if (SameName(p.list[t], BlockName(b))) {
      // Result 1 is a drawing layer of the same name, 2 a new layer of the same name, 4 a target
      // with a different name. The row colours depend on these values.
      p.result[b] = t < p.drawingLayers ? 1 : 2;
    } else {
      p.result[b] = 4;
      if (old - 1 >= p.drawingLayers) {
        UnusedNewNameRemove(old);
        ListsFill(dialog);
      }
    }
  }
  if (rows.empty()) MessageBeep(MB_OK);
  RowsRedraw();
}

void BlockPairNewLayer(HWND dialog) {
  HWND box = GetDlgItem(dialog, kFreeNameList);
  const LRESULT chosen = SendMessageA(box, LB_GETCURSEL, 0, 0);
  if (chosen == LB_ERR || chosen < 0) {
    MessageBeep(MB_OK);
    return;
  }
  g_FreeSelection = static_cast<int32_t>(chosen);
  char name[kNameSize + 1] = {};
  // The buffer holds kNameSize characters plus the terminator that LB_GETTEXT writes, so a longer
  // text is refused before it is fetched.
  if (SendMessageA(box, LB_GETTEXTLEN, static_cast<WPARAM>(chosen), 0) > kNameSize) return;
  SendMessageA(box, LB_GETTEXT, static_cast<WPARAM>(chosen), reinterpret_cast<LPARAM>(name));
  const std::vector<int32_t> rows = SelectedRows();
  drawdb::BlockLayerPairing& p = P();
  bool appended = false;
  for (int32_t b : rows) {
    // The name is appended once, at the first selected row, and the remaining rows share it. With
    // no row selected nothing is added and only the beep follows.
    if (!appended) {
      const int32_t at = Targets();
      std::memset(p.list[at], 0, kNameSize);
      // At most kNameSize - 1 bytes are copied into the cleared slot, so a new name always ends in
      // a zero.
      std::memcpy(p.list[at], name, strnlen(name, kNameSize - 1));
      p.kind[at] = 2;
      ++p.newLayers;
      appended = true;
    }
    // Targets() already counts the appended name, so it equals that name's 1-based number: with 4
    // targets before, the name sits in list[4] and the map gets 5.
    p.map[b + 1] = static_cast<int16_t>(Targets());
    p.result[b] = SameName(BlockName(b), p.list[Targets() - 1]) ? 2 : 4;
  }
  if (rows.empty()) MessageBeep(MB_OK);
  ListsFill(dialog);
  RowsRedraw();
}

void Invert() {
  bool any = false;
  for (int32_t b = 0; b < BlockLayers(); ++b) {
    const bool selected = SendMessageA(g_List, LVM_GETITEMSTATE, static_cast<WPARAM>(b), LVIS_SELECTED) & LVIS_SELECTED;
    if (selected) {
      RowStateSet(b, 0, LVIS_FOCUSED | LVIS_SELECTED);
    } else {
      RowStateSet(b, LVIS_SELECTED, LVIS_SELECTED);
      any = true;
    }
  }
  // If every row was selected, inverting would leave none, so the first row is selected and
  // focused instead.
  if (!any && BlockLayers() > 0) RowStateSet(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
}

void Caption(int32_t id, char* out, int32_t size) { drawbase::BaseStringLoad(id, out, size); }

void CellDraw(HDC dc, const char* text, RECT cell) {
  // The copy cuts text to kNameSize bytes and terminates it, which lets unterminated layer names
  // and string captions share this path.
  char buffer[kNameSize + 1] = {};
  std::memcpy(buffer, text, strnlen(text, kNameSize));
  DrawTextEllipsis(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &cell,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  // A brush is created on each call, so it must be deleted here or every repaint would leak a GDI
  // handle.
  DeleteObject(brush);
}

void BlockPairRowDraw(DRAWITEMSTRUCT* item) {
  ListColumnWidthsGet(item, &g_Desc);
  const int32_t b = static_cast<int32_t>(item->itemID);
  if (b < 0 || b >= BlockLayers()) return;
  const int32_t state = P().result[b];
  COLORREF back = RGB(190, 190, 255), text = RGB(0, 0, 0);
  // Selection is tested first and hides the pairing colour. Result 4 matches no branch and keeps
  // the default pale blue.
  if (item->itemState & ODS_SELECTED) {
    back = RGB(0, 0, 127);
    text = RGB(255, 255, 255);
  } else if (state == 1) {
    back = RGB(255, 255, 255);
  } else if (state == 2) {
    back = RGB(127, 255, 190);
  } else if (state == 3) {
    back = RGB(255, 60, 60);
  }
  HDC dc = item->hDC;
  Fill(dc, item->rcItem, back);
  SetTextColor(dc, text);
  // Keeps DrawText from painting its own background box over the row colour just filled.
  SetBkMode(dc, TRANSPARENT);
  const int32_t target = P().map[b + 1] - 1;
  char caption[64] = {};
  Caption(CaptionOf(target), caption, sizeof caption);
  const char* cells[3] = {caption, BlockName(b), target >= 0 && target < Targets() ? P().list[target] : ""};
  // Each cell starts where the previous one ended: widths 84, 136 and 136 from 0 give edges at 84,
  // 220 and 356.
  RECT cell = item->rcItem;
  for (int i = 0; i < 3; ++i) {
    cell.right = cell.left + g_Desc.currentWidths[i];
    CellDraw(dc, cells[i], cell);
    cell.left = cell.right;
  }
}

void BlockPairTargetDraw(DRAWITEMSTRUCT* item) {
  const int32_t t = static_cast<int32_t>(item->itemID);
  // An empty list box can ask for item -1 to draw its focus, which this turns away.
  if (t < 0 || t >= Targets()) return;
  COLORREF back = RGB(255, 255, 255), text = RGB(0, 0, 0);
  if (item->itemState & ODS_SELECTED) {
    back = RGB(0, 0, 127);
    text = RGB(255, 255, 255);
  } else if (t >= P().drawingLayers) {
    back = RGB(127, 255, 190);
  } else if (t + 1 == ActiveLayerGet()) {
    back = RGB(255, 125, 125);
  }
  HDC dc = item->hDC;
  Fill(dc, item->rcItem, back);
  SetTextColor(dc, text);
  SetBkMode(dc, TRANSPARENT);
  char caption[64] = {};
  Caption(CaptionOf(t), caption, sizeof caption);
  RECT left = item->rcItem, right = item->rcItem;
  left.right = left.left + 70;
  right.left = left.right;
  CellDraw(dc, caption, left);
  CellDraw(dc, P().list[t], right);
}

void Init(HWND dialog) {
  // Must come before anything that edits the pairing, or Cancel would restore a changed state.
  g_Saved = P();
  LatszikBufBeallit();
  g_Desc.rowCount = BlockLayers();
  g_List = ListColumnsCreate(dialog, Host()->BaseResourceInstance, &g_Desc, kListIni);
  ListViewClearAndFill(g_List, &g_Desc, BlockLayers(), 0);
  g_TargetSelection = g_FreeSelection = 0;
  ListsFill(dialog);
  std::memset(&g_Tips, 0, sizeof g_Tips);
  DlgToolTipSetInstance(Host()->BaseResourceInstance);
  DlgToolTipAdd(&g_Tips, dialog, kAssign, 19015);
  DlgToolTipAdd(&g_Tips, dialog, kNewLayer, 19016);
}

INT_PTR Command(HWND dialog, int id, int notification) {
  switch (id) {
    case IDOK: EndDialog(dialog, IDOK); return 1;
    case IDCANCEL:
      P() = g_Saved;
      EndDialog(dialog, 0);
      return 1;
    case kTargetList:
      // A double click is posted as the button's own command, so it takes the same path and checks
      // as a press.
      if (notification == LBN_DBLCLK) PostMessageA(dialog, WM_COMMAND, kAssign, 0);
      return 1;
    case kFreeNameList:
      if (notification == LBN_DBLCLK) PostMessageA(dialog, WM_COMMAND, kNewLayer, 0);
      return 1;
    case kAssign: BlockPairAssign(dialog); return 1;
    case kNewLayer:
      // BlockPairNewLayer writes at list[Targets()] without testing for room, so the limit is kept
      // here.
      if (Targets() < kMaxTargets) BlockPairNewLayer(dialog);
      else MessageBeep(MB_OK);
      return 1;
    case kSelectAll:
      for (int32_t b = 0; b < BlockLayers(); ++b) RowStateSet(b, LVIS_SELECTED, LVIS_SELECTED);
      return 1;
    case kReset:
      // A null dialog makes it skip the radio buttons and only rebuild the pairing; the lists and
      // rows are then refreshed from the result.
      BlokkReteg_ParositasIni(nullptr);
      g_TargetSelection = g_FreeSelection = 0;
      ListsFill(dialog);
      RowsRedraw();
      return 1;
    case kInvert: Invert(); return 1;
    case kHelp: drawbase::HelpTopicShow("ReveRozara", kHelpTopic); return 1;
    default: return 0;
  }
}

}  // namespace

TARVO_EXPORT INT_PTR CALLBACK BlkRtgParositDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      return TRUE;
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == kBlockList) BlockPairRowDraw(item);
      else if (item->CtlID == kTargetList) BlockPairTargetDraw(item);
      return TRUE;
    }
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (item->CtlType == ODT_LISTBOX) item->itemHeight = 14;
      return TRUE;
    }
    case WM_NOTIFY:
      return ListControlNotify(dialog, kBlockList, reinterpret_cast<NMHDR*>(lParam), &g_Desc, nullptr, nullptr,
                               nullptr, nullptr, nullptr, 0);
    case WM_SETCURSOR:
      DlgToolTipMouseMove(&g_Tips, dialog, reinterpret_cast<HWND>(wParam), lParam);
      return FALSE;
    case WM_MOUSEACTIVATE:
      DlgToolTipCancel(&g_Tips, dialog);
      return FALSE;
    case WM_TIMER:
      DlgToolTipHide(&g_Tips, dialog);
      return TRUE;
    case WM_HELP:
      drawbase::HelpTopicShow("ReveRozara", kHelpTopic);
      return TRUE;
    case WM_DESTROY:
      DlgToolTipFree(&g_Tips, dialog);
      // The parent gets WM_DESTROY while its child windows still exist, so the column widths can
      // still be read from the list here.
      ListColumnWidthsSave(g_List, &g_Desc, kListIni);
      g_List = nullptr;
      return FALSE;
    case WM_COMMAND:
      return Command(dialog, LOWORD(wParam), HIWORD(wParam));
    default:
      return FALSE;
  }
}
