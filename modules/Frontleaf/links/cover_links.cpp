// The cover page's link list in the module's link list of the IEC 61850 entities.
#include "links/cover_links.h"

#include <cmath>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "iec/cross_links.h"
#include "stores/project_database.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// Set by the project database's opener while the database holds the links.

bool LinkDataEnabled() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kOptionProjectSqlOpen);
}

constexpr double kCatch = 2.5;
constexpr double kMarkerLength = 10.0;
constexpr int32_t kChoiceLimit = 50;
constexpr int32_t kFirstChoiceCommand = 2056;

// The loaded links, or none while link data are off.
const std::vector<Link>* LoadedLinks() {
  if (!LinkDataEnabled()) return nullptr;
  const ModuleLinkList& list = LinkList();
  return list.loaded ? &list.links : nullptr;
}

// The link index behind each entry of the last choice menu, by its position: the menu's
// commands name positions, so that a link beyond the first fifty can be chosen too.
struct ChoiceMap {
  int32_t links[kChoiceLimit] = {};
  int32_t count = 0;
};
ChoiceMap& Choices() {
  static ChoiceMap map;
  return map;
}

bool Near(double qx, double qy, double px, double py) {
  return std::fabs(qx - px) < kCatch && std::fabs(qy - py) < kCatch;
}

// How many of the link's two catch points (its point, its marker's end) (x, y) hits.
int32_t HitsOf(const Link& link, double x, double y) {
  const double end = link.POS_Y + ((link.STATE & 1) ? kMarkerLength : -kMarkerLength);
  return (Near(x, y, link.POS_X, link.POS_Y) ? 1 : 0) + (Near(x, y, link.POS_X, end) ? 1 : 0);
}

}  // namespace

void CoverLinksLoad(const char* planType, int32_t field) {
  if (!LinkDataEnabled()) return;
  ModuleLinkList& list = LinkList();
  try {
    std::vector<Link> links = Link().QueryByPlanField(planType ? planType : "", field);
    list.links = std::move(links);
    list.loaded = !list.links.empty();
  } catch (const std::string&) {
    // A failed query leaves the links as they were.
  }
}

void CoverLinksRelease() { LinkListClear(); }

int32_t CoverLinkGet(int32_t index, int32_t* field, int32_t* page, double* x, double* y) {
  const std::vector<Link>* links = LoadedLinks();
  if (!links || index < 0 || static_cast<size_t>(index) >= links->size()) return 0;
  const Link& link = (*links)[static_cast<size_t>(index)];
  if (field) *field = link.LINK_FIELD;
  if (page) *page = link.LINK_PAGE;
  if (x) *x = link.LINK_X;
  if (y) *y = link.LINK_Y;
  return 1;
}

int32_t CoverLinkAtPoint(int32_t page, double* x, double* y, int32_t* field, int32_t* targetPage) {
  const std::vector<Link>* links = LoadedLinks();
  if (!links || !x || !y) return 0;
  for (const Link& link : *links) {
    if (link.POS_PAGE != page || HitsOf(link, *x, *y) == 0) continue;
    *x = link.LINK_X;
    *y = link.LINK_Y;
    if (field) *field = link.LINK_FIELD;
    if (targetPage) *targetPage = link.LINK_PAGE;
    return 1;
  }
  return 0;
}

int32_t CoverLinkAmbiguous(int32_t page, double x, double y) {
  const std::vector<Link>* links = LoadedLinks();
  if (!links) return 0;
  int32_t hits = 0;
  for (const Link& link : *links) {
    if (link.POS_PAGE != page) continue;
    hits += HitsOf(link, x, y);
    if (hits >= 2) return 1;
  }
  return 0;
}

int32_t CoverLinkChoiceEntries(int32_t page, double x, double y, int32_t* indices, int32_t capacity) {
  const std::vector<Link>* links = LoadedLinks();
  if (!links || !indices) return 0;
  int32_t count = 0;
  for (size_t i = 0; i < links->size() && count < kChoiceLimit; ++i) {
    const Link& link = (*links)[i];
    if (link.POS_PAGE != page) continue;
    const int32_t hits = HitsOf(link, x, y);
    for (int32_t h = 0; h < hits && count < capacity; ++h) indices[count++] = static_cast<int32_t>(i);
  }
  return count;
}

void CoverLinkChoiceMenu(int32_t page, double x, double y) {
  ChoiceMap& choices = Choices();
  choices.count = CoverLinkChoiceEntries(page, x, y, choices.links, kChoiceLimit);
  if (choices.count == 0) return;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  char text[512];
  for (int32_t i = 0; i < choices.count; ++i) {
    LinkListEntryText(choices.links[i], text);
    AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(kFirstChoiceCommand + i), text);
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, ModuleMainWindow(), nullptr);
  DestroyMenu(menu);
}

int32_t CoverLinkChoiceLink(int32_t position) {
  const ChoiceMap& choices = Choices();
  return position >= 0 && position < choices.count ? choices.links[position] : -1;
}
