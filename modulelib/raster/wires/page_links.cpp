// The link list of the circuit module.
#include "raster/wires/page_links.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"
#include "iec/cross_links.h"
#include "logical/logical_output.h"
#include "stores/field_unit.h"
#include "stores/project_database.h"
#include "stores/project_records.h"
#include "user_transform.h"
#include "logical/logical_page.h"

using namespace modulekit;
using namespace modulelib;

namespace raster {

namespace {

// The link word's bit of a potential's point.
constexpr uint32_t kPotentialPointBit = 0x20u;
constexpr int32_t kLinkMenuFirst = 2056;
constexpr double kLinkReach = 2.5;

bool LinkDataOn() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kOptionProjectSqlOpen) != 0;
}

// The mark's dots, its distance from the link's point, its stem and its arrow head.
constexpr double kMarkDot = 0.65;
constexpr double kMarkOffset = 10.0;
constexpr double kMarkStem = 3.75;
constexpr double kArrowHalf = 0.75;
constexpr double kArrowNear = 1.75;
constexpr int32_t kMarkMode = 2;

bool LiesAt(const Link& link, int32_t page, double x, double y) {
  return link.POS_PAGE == page && std::fabs(link.POS_X - x) < kLinkReach && std::fabs(link.POS_Y - y) < kLinkReach;
}

void LinkTexts(ModuleLinkList& list) {
  if (list.textsLoaded) return;
  list.textsLoaded = true;
  LoadStringA(ModuleResourceInstance(), 16, list.pageText, sizeof list.pageText);
  LoadStringA(ModuleResourceInstance(), 19, list.fieldText, sizeof list.fieldText);
}

}  // namespace

void LinkMarkDraw(int32_t state, double x, double y) {
  const BrushAttrib dot{};
  logical::LogicalEmitFilledCircle(kMarkMode, dot, x, y, kMarkDot);
  const bool output = (state & 1) != 0;
  const double d = output ? 1.0 : -1.0;
  const double y1 = y + kMarkOffset * d;
  logical::LogicalEmitLine(kMarkMode, LineAttrib{0, 7, 0}, x, y1, x, y1 + kMarkStem * d);
  // Both heads point towards decreasing y: an output's away from its point, an input's
  // towards it.
  const double head[6] = {x - kArrowHalf, output ? y1 + kMarkStem : y1 - kArrowNear,
                          x,              output ? y1 + kArrowNear : y1 - kMarkStem,
                          x + kArrowHalf, output ? y1 + kMarkStem : y1 - kArrowNear};
  logical::LogicalEmitPolyline(kMarkMode, LineAttrib{0, 2, 3}, head, 3);
  logical::LogicalEmitFilledCircle(kMarkMode, dot, x, y1, kMarkDot);
}

void LoadFieldLinks(const char* planType, int32_t field) {
  if (!LinkDataOn()) return;
  Link query;
  query.DEVICE = query.PART = query.CONECTION = 0;
  query.LINK_ID = -1;
  query.LINK_FIELD = -1;
  query.LINK_PAGE = 0;
  query.LINK_X = query.LINK_Y = 0;
  try {
    // The plan type and field reach the query as bound values.
    std::vector<Link> links = query.QueryByPlanField(planType ? planType : "", field);
    ModuleLinkList& list = LinkList();
    list.links = std::move(links);
    list.loaded = !list.links.empty();
  } catch (const std::string&) {
  }
}

void DrawPageLinks(int32_t page) {
  const ModuleLinkList& list = LinkList();
  if (!LinkDataOn() || !list.loaded) return;
  for (const Link& link : list.links)
    if (link.POS_PAGE == page) LinkMarkDraw(link.STATE, link.POS_X, link.POS_Y);
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
}

int32_t FindLinkAt(int32_t page, double* x, double* y, int32_t* field, int32_t* targetPage) {
  const ModuleLinkList& list = LinkList();
  if (!LinkDataOn() || !list.loaded || !x || !y) return 0;
  for (const Link& link : list.links) {
    if (!LiesAt(link, page, *x, *y)) continue;
    *x = link.LINK_X;
    *y = link.LINK_Y;
    if (field) *field = link.LINK_FIELD;
    if (targetPage) *targetPage = link.LINK_PAGE;
    return 1;
  }
  return 0;
}

int32_t HasSeveralLinksAt(int32_t page, double x, double y) {
  const ModuleLinkList& list = LinkList();
  if (!LinkDataOn() || !list.loaded) return 0;
  int count = 0;
  for (const Link& link : list.links)
    if (LiesAt(link, page, x, y) && ++count == 2) return 1;
  return 0;
}

void BuildLinkText(int32_t index, char* out) {
  out[0] = 0;
  ModuleLinkList& list = LinkList();
  if (index < 0 || static_cast<size_t>(index) >= list.links.size()) return;
  LinkTexts(list);
  const Link& link = list.links[static_cast<size_t>(index)];
  std::string text = std::string("Link ") + ((link.STATE & 1) ? "'Output'" : "'Input'") + " ---> " + link.NAME;
  if (!link.DESCRIPTION.empty()) text += " ," + link.DESCRIPTION;
  text += "\t  ";
  if (link.LINK_FIELD >= 1 && link.LINK_FIELD <= 254 && link.LINK_FIELD != FieldUnit().currentField) {
    const char* name = ProjectFieldNames().designation[link.LINK_FIELD - 1];
    text += "=" + std::string(name, strnlen(name, sizeof ProjectFieldNames().designation[0])) + " ";
  }
  text.append(list.pageText, strnlen(list.pageText, sizeof list.pageText));
  char target[96];
  std::snprintf(target, sizeof target, "%i. (X=%.1f, Y=%.1f)", link.LINK_PAGE, link.LINK_X, link.LINK_Y);
  text += target;
  std::snprintf(out, 512, "%s", text.c_str());
}

int32_t LinkTargetByIndex(int32_t index, int32_t* field, int32_t* page, double* x, double* y) {
  const ModuleLinkList& list = LinkList();
  if (index < 0 || static_cast<size_t>(index) >= list.links.size()) return 0;
  const Link& link = list.links[static_cast<size_t>(index)];
  *field = link.LINK_FIELD;
  *page = link.LINK_PAGE;
  *x = link.LINK_X;
  *y = link.LINK_Y;
  return 1;
}

void LinkPopupMenu(int32_t page, double x, double y) {
  const ModuleLinkList& list = LinkList();
  if (!LinkDataOn() || !list.loaded) return;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  int entries = 0;
  for (size_t i = 0; i < list.links.size(); ++i) {
    if (!LiesAt(list.links[i], page, x, y)) continue;
    char text[512];
    BuildLinkText(static_cast<int32_t>(i), text);
    AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(kLinkMenuFirst + static_cast<int>(i)), text);
    ++entries;
  }
  if (entries > 0) {
    POINT at{};
    GetCursorPos(&at);
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, ModuleMainWindow(), nullptr);
  }
  DestroyMenu(menu);
}

int32_t ShowLinkToolTip(int32_t page) { return LinkToolTipShow(page); }

int32_t RasterPointHasLink(int32_t column, int32_t row) {
  if (!LinkDataOn()) return 0;
  return (static_cast<uint32_t>(logical::LogicalWord(2, column, row)) & kPotentialPointBit) ? 1 : 0;
}

}  // namespace raster
