// The places and the layout of the documentation list dialogs.
#include "base/document_dialog_places.h"

#include <string>
#include <vector>

#include "frame/combo_history.h"
#include "frame/user_settings.h"

using namespace modulekit;

namespace {

constexpr char kSection[] = "DocumentsHandle";
constexpr int kTree = 8001;
constexpr int kShareWhole = 100000;

struct Anchored {
  HWND control;
  RECT rect;          // in the client area at the template's size
  bool right;         // keeps its distance from the right edge
};
struct TemplateLayout {
  HWND dialog = nullptr;
  RECT client{};
  RECT tree{}, list{};
  int listId = 8002;
  std::vector<Anchored> bottom;
};
TemplateLayout g_layouts[2];

RECT ChildRect(HWND dialog, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  POINT topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
  ScreenToClient(dialog, &topLeft);
  ScreenToClient(dialog, &bottomRight);
  return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

TemplateLayout* LayoutOf(HWND dialog) {
  for (TemplateLayout& l : g_layouts)
    if (l.dialog == dialog) return &l;
  return nullptr;
}

void PlaceExchange(const char* file, const char* section, const char* suffix, DocumentDialogPlace& place,
                   int read) {
  const std::string point = std::string("Point") + suffix, size = std::string("Size") + suffix;
  const int32_t most = GetSystemMetrics(SM_CXMAXTRACK) > 0 ? GetSystemMetrics(SM_CXMAXTRACK) : 16384;
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  IniIntExchange(file, section, (point + ".X").c_str(), kDialogNotPlaced, &place.x, kDialogNotPlaced, most, read);
  IniIntExchange(file, section, (point + ".Y").c_str(), kDialogNotPlaced, &place.y, kDialogNotPlaced, most, read);
  IniIntExchange(file, section, (size + ".X").c_str(), kDialogNotPlaced, &place.width, kDialogNotPlaced, most, read);
  IniIntExchange(file, section, (size + ".Y").c_str(), kDialogNotPlaced, &place.height, kDialogNotPlaced, most, read);
  IniIntExchange(file, section, size.c_str(), 20000, &place.share, 10000, 90000, read);
  if (!read) return;
  // A place outside the screen or a size too small counts as not placed.
  if (place.x != kDialogNotPlaced && place.x < left) place.x = kDialogNotPlaced;
  if (place.y != kDialogNotPlaced && place.y < top) place.y = kDialogNotPlaced;
  if (place.width != kDialogNotPlaced && place.width < 100) place.width = kDialogNotPlaced;
  if (place.height != kDialogNotPlaced && place.height < 100) place.height = kDialogNotPlaced;
}

}  // namespace

DocumentDialogPlaces& DocumentPlaces() {
  static DocumentDialogPlaces places;
  return places;
}

void LoadDocumentDialogPlaces() {
  DocumentDialogPlaces& p = DocumentPlaces();
  if (p.loaded) return;
  const std::string ini = UserSettingsPath("User.ini");
  PlaceExchange(ini.c_str(), kSection, "", p.list, 1);
  PlaceExchange(ini.c_str(), kSection, "D", p.check, 1);
  p.loaded = 1;
}

void SaveDocumentDialogPlaces() {
  DocumentDialogPlaces& p = DocumentPlaces();
  const std::string ini = UserSettingsPath("User.ini");
  PlaceExchange(ini.c_str(), kSection, "", p.list, 0);
  PlaceExchange(ini.c_str(), kSection, "D", p.check, 0);
}

void DialogPlaceExchange(const char* section, const char* suffix, DocumentDialogPlace& place, int read) {
  const std::string ini = UserSettingsPath("User.ini");
  PlaceExchange(ini.c_str(), section, suffix, place, read);
}

void DocumentDialogLayoutTake(HWND dialog, const DocumentDialogPlace& place, int listId) {
  // The list dialog and its check dialog are open at once: each keeps a slot of its own.
  TemplateLayout* layout = LayoutOf(dialog);
  for (TemplateLayout& l : g_layouts)
    if (!layout && (!l.dialog || !IsWindow(l.dialog))) layout = &l;
  if (!layout) layout = &g_layouts[1];
  *layout = TemplateLayout{};
  layout->dialog = dialog;
  layout->listId = listId;
  GetClientRect(dialog, &layout->client);
  layout->tree = ChildRect(dialog, GetDlgItem(dialog, kTree));
  layout->list = ChildRect(dialog, GetDlgItem(dialog, listId));
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const RECT r = ChildRect(dialog, child);
    if (r.top >= layout->list.bottom) layout->bottom.push_back({child, r, r.left >= layout->list.left + 200});
  }
  RECT window{};
  GetWindowRect(dialog, &window);
  const int x = place.x != kDialogNotPlaced ? place.x : window.left;
  const int y = place.y != kDialogNotPlaced ? place.y : window.top;
  const int w = place.width != kDialogNotPlaced ? place.width : window.right - window.left;
  const int h = place.height != kDialogNotPlaced ? place.height : window.bottom - window.top;
  MoveWindow(dialog, x, y, w, h, TRUE);
}

void LayoutDocumentListDlg(HWND dialog, int32_t share) {
  const TemplateLayout* layout = LayoutOf(dialog);
  if (!layout) return;
  RECT client{};
  GetClientRect(dialog, &client);
  const int dy = client.bottom - layout->client.bottom, dx = client.right - layout->client.right;
  const int left = layout->tree.left, right = layout->list.right + dx;
  const int top = layout->tree.top, bottom = layout->list.bottom + dy;
  const int gap = layout->list.left - layout->tree.right;
  const int width = right - left - gap;
  if (width < 40 || bottom - top < 40) return;
  const int treeWidth = static_cast<int>(static_cast<int64_t>(width) * share / kShareWhole);
  MoveWindow(GetDlgItem(dialog, kTree), left, top, treeWidth, bottom - top, TRUE);
  MoveWindow(GetDlgItem(dialog, layout->listId), left + treeWidth + gap, top, width - treeWidth, bottom - top, TRUE);
  for (const Anchored& a : layout->bottom) {
    const int shift = a.right ? dx : 0;
    MoveWindow(a.control, a.rect.left + shift, a.rect.top + dy, a.rect.right - a.rect.left, a.rect.bottom - a.rect.top,
               TRUE);
  }
}

void LayoutCheckDocumentListDlg(HWND dialog) { LayoutDocumentListDlg(dialog, DocumentPlaces().check.share); }

void DocumentDialogPlaceKeep(HWND dialog, DocumentDialogPlace& place) {
  RECT window{};
  if (!GetWindowRect(dialog, &window)) return;
  place.x = window.left;
  place.y = window.top;
  place.width = window.right - window.left;
  place.height = window.bottom - window.top;
}

bool DocumentSplitterMouse(HWND dialog, UINT message, LPARAM position, int32_t& share) {
  static HWND dragging = nullptr;
  const TemplateLayout* layout = LayoutOf(dialog);
  if (!layout) return false;
  const int x = static_cast<int16_t>(LOWORD(position)), y = static_cast<int16_t>(HIWORD(position));
  const RECT tree = ChildRect(dialog, GetDlgItem(dialog, kTree));
  const RECT list = ChildRect(dialog, GetDlgItem(dialog, layout->listId));
  switch (message) {
    case WM_LBUTTONDOWN:
      if (x < tree.right || x >= list.left || y < tree.top || y >= tree.bottom) return false;
      dragging = dialog;
      SetCapture(dialog);
      return true;
    case WM_MOUSEMOVE: {
      if (dragging != dialog) return false;
      // The bar's middle follows the mouse, as the layout puts it.
      const int gap = list.left - tree.right;
      const int width = list.right - tree.left - gap;
      if (width <= 0) return true;
      const int64_t wanted = static_cast<int64_t>(x - tree.left - gap / 2) * kShareWhole / width;
      share = static_cast<int32_t>(wanted < 10000 ? 10000 : wanted > 90000 ? 90000 : wanted);
      LayoutDocumentListDlg(dialog, share);
      return true;
    }
    case WM_LBUTTONUP:
      if (dragging != dialog) return false;
      dragging = nullptr;
      ReleaseCapture();
      return true;
    default: return false;
  }
}
