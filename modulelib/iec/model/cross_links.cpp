// Links: the entity class, the one-link-per-object save and the texts of the module's
// link list.
#include "iec/cross_links.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "coordinates.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "stores/designations.h"
#include "stores/project_records.h"

#include "moduleentry/module_entry.h"
#include "iec/entity_query.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_database.h"
#include "win32.h"

using namespace modulekit;

namespace modulelib {

namespace {
constexpr int32_t kLinkVersion = 5;
}

Link::Link() {
  table = "LINK";
  minimumVersion = kLinkVersion;
  useNAME = true;
  useDESCRIPTION = true;
  useSTATE = true;
  usePosition = true;
  columnNames = OwnColumnNames();
  Clear();
}

Link::Link(int32_t id, std::string name, std::string description, int32_t state, int32_t device,
           int32_t part, int32_t connection, int32_t linkId, int32_t linkField, int32_t linkPage,
           double linkX, double linkY, std::string planType, int32_t planId, int32_t posField,
           int32_t posPage, double posX, double posY, double posDir)
    : Link() {
  ID = id;
  NAME = std::move(name);
  DESCRIPTION = std::move(description);
  STATE = state;
  DEVICE = device;
  PART = part;
  CONECTION = connection;
  LINK_ID = linkId;
  LINK_FIELD = linkField;
  LINK_PAGE = linkPage;
  LINK_X = linkX;
  LINK_Y = linkY;
  PLANTYPE = std::move(planType);
  PLANID = planId;
  POS_FIELD = posField;
  POS_PAGE = posPage;
  POS_X = posX;
  POS_Y = posY;
  POS_DIR = posDir;
}

const std::vector<EntityColumn<Link>>& Link::Columns() {
  static const std::vector<EntityColumn<Link>> kColumns = {
      {"DEVICE", &Link::DEVICE, nullptr},
      {"PART", &Link::PART, nullptr},
      {"CONECTION", &Link::CONECTION, nullptr},
      {"LINK_ID", &Link::LINK_ID, nullptr, nullptr, -1},
      {"LINK_FIELD", &Link::LINK_FIELD, nullptr, nullptr, -1},
      {"LINK_PAGE", &Link::LINK_PAGE, nullptr},
      {"LINK_X", nullptr, nullptr, &Link::LINK_X},
      {"LINK_Y", nullptr, nullptr, &Link::LINK_Y},
  };
  return kColumns;
}

std::vector<Link> Link::Query(const std::string& condition, const std::vector<SqlValue>& values) {
  return EntityQuery(*this, QueryForm::T0, "", condition, values, false);
}

// The plan kind is bound like every other value: it comes from drawing data.
std::vector<Link> Link::QueryByTarget(int32_t linkField, int32_t linkId) {
  return Query("WHERE LINK_FIELD=? AND LINK_ID=?", {SqlValue::Of(linkField), SqlValue::Of(linkId)});
}

std::vector<Link> Link::QueryByPlanTarget(const std::string& planType, int32_t linkField,
                                          int32_t linkId) {
  return Query("WHERE PLANTYPE=? AND LINK_FIELD=? AND LINK_ID=?",
               {SqlValue::Of(planType), SqlValue::Of(linkField), SqlValue::Of(linkId)});
}

std::vector<Link> Link::QueryByPlanField(const std::string& planType, int32_t posField) {
  return Query("WHERE PLANTYPE=? AND POS_FIELD=?", {SqlValue::Of(planType), SqlValue::Of(posField)});
}

void Link::DeleteByLinkField(int32_t field) {
  ExecuteSql("DELETE FROM " + TableName() + " WHERE LINK_FIELD =?", {SqlValue::Of(field)});
}

void Link::UpdateDevice(int32_t device, int32_t part, int32_t connection) {
  ExecuteSql("UPDATE " + table + " SET DEVICE=? ,PART=? ,CONECTION=? WHERE ID=?",
             {SqlValue::Of(device), SqlValue::Of(part), SqlValue::Of(connection), SqlValue::Of(ID)});
}

void Link::UpdateTarget(int32_t linkPage, double linkX, double linkY) {
  ExecuteSql("UPDATE " + table + " SET LINK_PAGE=? ,LINK_X=? ,LINK_Y=? WHERE ID=?",
             {SqlValue::Of(linkPage), SqlValue::Of(linkX), SqlValue::Of(linkY), SqlValue::Of(ID)});
}

void Link::UpdateTexts(const std::string& name, const std::string& description) {
  ExecuteSql("UPDATE " + table + " SET NAME=? ,DESCRIPTION=? WHERE ID=?",
             {SqlValue::Of(name), SqlValue::Of(description), SqlValue::Of(ID)});
}

bool LinkSave(const std::string& planType, const std::string& name,
              const std::string& description, int32_t state, int32_t posField, int32_t posPage,
              double posX, double posY, int32_t device, int32_t part, int32_t connection,
              int32_t linkId, int32_t linkField, int32_t linkPage, double linkX, double linkY) {
  try {
    std::vector<Link> found = Link().QueryByPlanTarget(planType, linkField, linkId);
    for (size_t i = 1; i < found.size(); ++i) found[i].Delete();
    if (posField < 1 || device < 1) {
      if (!found.empty()) found[0].Delete();
      return false;
    }
    if (found.empty()) {
      Link link(-1, name, description, state, device, part, connection, linkId, linkField,
                linkPage, linkX, linkY, planType, 0, posField, posPage, posX, posY, 0);
      link.Insert();
      return false;
    }
    Link& link = found[0];
    // An output link stays an output: the state only ever gains bit 0.
    if ((link.STATE & 1) != state) link.UpdateState((link.STATE & 1) | state);
    if (link.NAME != name || link.DESCRIPTION != description) link.UpdateTexts(name, description);
    if (link.POS_FIELD != posField || link.POS_PAGE != posPage || link.POS_X != posX ||
        link.POS_Y != posY) {
      link.POS_FIELD = posField;
      link.POS_PAGE = posPage;
      link.POS_X = posX;
      link.POS_Y = posY;
      link.UpdatePosition();
    }
    if (link.LINK_PAGE != linkPage || link.LINK_X != linkX || link.LINK_Y != linkY)
      link.UpdateTarget(linkPage, linkX, linkY);
    if (link.DEVICE != device || link.PART != part || link.CONECTION != connection)
      link.UpdateDevice(device, part, connection);
    return false;
  } catch (const std::string&) {
    return true;
  }
}

void LinksDeleteOfTarget(int32_t linkField, int32_t linkId) {
  try {
    for (Link& link : Link().QueryByTarget(linkField, linkId)) link.Delete();
  } catch (const std::string&) {
  }
}

ModuleLinkList& LinkList() {
  static ModuleLinkList list;
  return list;
}

void LinkListClear() {
  ModuleLinkList& list = LinkList();
  list.links.clear();
  list.loaded = false;
  CloseLinkInfoWindow();
}

namespace {

void LinkTextsLoad(ModuleLinkList& list) {
  if (list.textsLoaded) return;
  HINSTANCE from = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  if (from) {
    LoadStringA(from, 16, list.pageText, sizeof list.pageText);
    LoadStringA(from, 19, list.fieldText, sizeof list.fieldText);
  }
  list.textsLoaded = true;
}

bool OtherField(int32_t field) {
  return field >= 1 && field <= 254 && field != FieldUnit().currentField;
}

}  // namespace

void LinkListEntryText(int32_t index, char* out) {
  constexpr size_t kOut = 512;
  out[0] = 0;
  ModuleLinkList& list = LinkList();
  if (index < 0 || static_cast<size_t>(index) >= list.links.size()) return;
  LinkTextsLoad(list);
  const Link& link = list.links[static_cast<size_t>(index)];
  std::string text = "Link ";
  text += (link.STATE & 1) ? "'Output'" : "'Input'";
  text += " ---> " + link.NAME;
  if (!link.DESCRIPTION.empty()) text += " ," + link.DESCRIPTION;
  text += "\t  ";
  if (OtherField(link.LINK_FIELD)) {
    text += "=";
    text += FieldDesignation(link.LINK_FIELD);
    text += " ";
  }
  text.append(list.pageText, strnlen(list.pageText, sizeof list.pageText));
  char target[96];
  // A coordinate of more digits than a page has is cut with the rest of the text.
  const int n = std::snprintf(target, sizeof target, "%i.  X=%.1f, Y=%.1f)", link.LINK_PAGE, link.LINK_X,
                              link.LINK_Y);
  if (n > 0) text += target;
  // Names and descriptions come from the database: the caller's buffer bounds them.
  std::strncpy(out, text.c_str(), kOut - 1);
  out[kOut - 1] = 0;
}

namespace {

constexpr size_t kToolTipLimit = 2048;
constexpr int32_t kDefaultCatchPixels = 9;

std::string Designation(int32_t field) {
  const char* text = FieldDesignation(field);
  return std::string(text, strnlen(text, sizeof(FieldNameTable{}.designation[0])));
}

std::string ToolTipEntry(const ModuleLinkList& list, const Link& link) {
  std::string text = "Link ";
  text += (link.STATE & 1) ? "'Output'" : "'Input'";
  text += " ---> ";
  char piece[128];
  if (OtherField(link.LINK_FIELD)) {
    std::snprintf(piece, sizeof piece, "%s(%2i.): =", list.fieldText, link.LINK_FIELD);
    text += piece + Designation(link.LINK_FIELD) + ") ";
  }
  std::snprintf(piece, sizeof piece, "%s%i.  X=%.1f, Y=%.1f)", list.pageText, link.LINK_PAGE,
                link.LINK_X, link.LINK_Y);
  text += piece;
  int32_t column = 0, row = 0;
  PointToGridCell(link.LINK_X, link.LINK_Y, &column, &row);
  char reference[64] = {};
  PageGridRefFormat(link.LINK_PAGE, column, row, reference);
  text += "\n\n" + link.NAME + "\n---> " + reference + "\n" + link.DESCRIPTION;
  if (text.size() >= kToolTipLimit) text.resize(kToolTipLimit - 1);
  return text;
}

HWND DrawingWindow(const ApplDllVezMu* host) {
  if (host->ActiveWindowRef && *host->ActiveWindowRef) return *host->ActiveWindowRef;
  return host->MainWindowHandle;
}

}  // namespace

std::string LinkToolTipText(int32_t page, double x, double y, double distance) {
  ModuleLinkList& list = LinkList();
  LinkTextsLoad(list);
  const std::string separator = "\n" + std::string(53, '_') + "\n\n";
  std::string text;
  for (const Link& link : list.links) {
    if (link.POS_PAGE != page || std::fabs(link.POS_X - x) > distance ||
        std::fabs(link.POS_Y - y) > distance)
      continue;
    const std::string entry = ToolTipEntry(list, link);
    if (text.empty()) {
      text = entry;
      continue;
    }
    if (text.size() + separator.size() + entry.size() < kToolTipLimit) {
      text += separator + entry;
      continue;
    }
    if (text.size() + 4 < kToolTipLimit) text += "\n...";
    break;
  }
  return text;
}

int32_t LinkToolTipShow(int32_t page) {
  ModuleLinkList& list = LinkList();
  if (list.infoWindow) {
    DestroyWindow(static_cast<HWND>(list.infoWindow));
    list.infoWindow = nullptr;
  }
  ApplDllVezMu* host = ModuleHost();
  if (!list.loaded || !host || !(host->SystemOptionBits & kOptionProjectSqlOpen)) return 0;
  HWND drawing = DrawingWindow(host);
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(drawing, &cursor);
  double x = 0, y = 0;
  PointFromSreenToUser(cursor.x, cursor.y, &x, &y, 0);
  SetToolTipText("");
  const int32_t pixels = host->GorgetoKerekZoom != 0 && (host->MouseModeBits & 1)
                             ? host->CursorTrack
                             : kDefaultCatchPixels;
  const double perPixel = ModuleBaseState() ? ModuleBaseState()->XScale : 1.0;
  const std::string text = LinkToolTipText(page, x, y, pixels * perPixel);
  if (text.empty()) return 0;
  SetToolTipText(text.c_str());
  if (!list.toolTipCreated) {
    list.toolTipCreated = true;
    list.toolTip.Current = 1;
    SetToolTipWindow(&list.toolTip, nullptr, 0, 0, 4);
  }
  CallTimerToolTipWindow(&list.toolTip, host->MainWindowHandle);
  return 1;
}

}  // namespace modulelib
