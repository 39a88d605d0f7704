// The comparison of the IEC 61850 link phase (connection analyses layer): element by
// element, the drawing side brought up to date with the database side and the LINK
// rows with the elements (marked to update or delete, or created at once), the GOOSE
// bus-wire segments of one bus chained across pages, and the cover pages whose
// elements changed.
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/analysis_state.h"
#include "connections/iec_links.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "iec/boolean_element_writer.h"
#include "iec/goose_bus_wire_drawing.h"
#include "iec/goose_graphics.h"
#include "iec/goose_link_positions.h"
#include "message_box.h"
#include "moduleentry/page_grid.h"
#include "moduleentry/progress_dialogs.h"
#include "logicalnodes/page_connect.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "db_elem_group.h"
#include "identify.h"
#include "record_render.h"
#include "user_transform.h"
#include "base/analysis_run.h"
#include "plans/error_log.h"
#include "plandata/stamp.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kLinkError[] = "Logical Link Creation/update Error!!!";
constexpr char kGooseBlockTag[] = "Goose-V8.50", kConnectBlockTag[] = "Connect-V8.50";
constexpr int32_t kStateKnown = 1, kStateKnownOther = 2, kStateLost = 8, kStateLostOther = 4;

void LinkErrorShown() {
  SetMessageText(kLinkError);
  MessageLine(32000, nullptr);
}

std::string Bounded(const LogicElementRecord& e, size_t at, size_t width) {
  const char* text = IecText(e, at);
  return std::string(text, strnlen(text, width));
}

template <typename T>
void Take(LogicElementRecord& a, const LogicElementRecord& r, size_t at) {
  if (IecGet<T>(a, at) == IecGet<T>(r, at)) return;
  IecSet<T>(a, at, IecGet<T>(r, at));
  a.flags |= kElementRewrite;
}

void TakeText(LogicElementRecord& a, const LogicElementRecord& r, size_t at, size_t width) {
  if (std::strncmp(IecText(a, at), IecText(r, at), width) == 0) return;
  std::memset(IecText(a, at), 0, width);
  std::memcpy(IecText(a, at), IecText(r, at), strnlen(IecText(r, at), width));
  a.flags |= kElementRewrite;
}

// The element loses its link: the known position turns into a lost one, and the device
// connection is cleared.
void ClearElementLink(LogicElementRecord& a) {
  int32_t state = IecGet<int32_t>(a, iec_at::kConnectState);
  if (state & (kStateKnown | kStateKnownOther)) {
    a.flags |= kElementRewrite;
    state |= (state & kStateKnown) ? kStateLost : kStateLostOther;
    state &= ~(kStateKnown | kStateKnownOther);
    IecSet<int32_t>(a, iec_at::kConnectState, state);
  }
  if (IecGet<int32_t>(a, iec_at::kConnection) > 0 || IecGet<int32_t>(a, iec_at::kApparatus) > 0 ||
      IecGet<int32_t>(a, iec_at::kPart) > 0 || IecGet<int16_t>(a, iec_at::kLinkedPage) > 0) {
    a.flags |= kElementRewrite;
    IecSet<int32_t>(a, iec_at::kConnection, 0);
    IecSet<int32_t>(a, iec_at::kApparatus, 0);
    IecSet<int32_t>(a, iec_at::kPart, 0);
    IecSet<int16_t>(a, iec_at::kLinkedPage, 0);
    IecSet<double>(a, iec_at::kLinkedX, 0);
    IecSet<double>(a, iec_at::kLinkedY, 0);
  }
}

template <typename T, typename V>
void RowSet(Link& row, T& member, V value) {
  if (member == static_cast<T>(value)) return;
  member = static_cast<T>(value);
  row.OLDID = kLinkRowUpdate;
}

void RowToDeviceLink(Link& row, const LogicElementRecord& a) {
  row.STATE |= kLinkStateApparatus;
  row.OLDID = kLinkRowUpdate;
  row.DEVICE = IecGet<int32_t>(a, iec_at::kApparatus);
  row.PART = 0;
  row.CONECTION = 0;
  row.POS_FIELD = IecGet<int16_t>(a, iec_at::kDeviceField);
  row.POS_PAGE = 0;
  row.POS_X = 0;
  row.POS_Y = 0;
}

// A data block of the element replaced by what the look-up made of it, when that differs.
void ElementBlockTake(LogicElementRecord& a, uint8_t* block, const void* found, size_t size) {
  if (std::memcmp(block, found, size) == 0) return;
  std::memcpy(block, found, size);
  a.flags |= kElementRewrite;
}

void RowObsolete(Link& row, LogicElementRecord& a) {
  row.OLDID = kLinkRowDelete;
  ClearElementLink(a);
  if (IecGet<int32_t>(a, iec_at::kGooseInput) > 0 || IecGet<int32_t>(a, iec_at::kGooseControlBlock) > 0) {
    a.flags |= kElementRewrite;
    for (size_t at : {iec_at::kGooseInput, iec_at::kGooseFurther[0], iec_at::kGooseControlBlock,
                      iec_at::kGooseFurther[1], iec_at::kGooseFurther[2], iec_at::kGoosePart,
                      iec_at::kGooseConnection})
      IecSet<int32_t>(a, at, 0);
  }
}

// No row for the element: the link is written at once.
void RowCreate(const LogicElementRecord& a, int32_t linkedField) {
  const int32_t source = IecGet<int32_t>(a, iec_at::kSource);
  if (source != 0 && source != 1) return;
  int32_t state = IecGet<int32_t>(a, iec_at::kKind) == 2 ? kLinkStateKind2 : 0;
  std::string planType = "CURRENT-LOGICAL";
  int32_t posField = linkedField;
  int32_t device = IecGet<int32_t>(a, iec_at::kApparatus);
  int32_t part = IecGet<int32_t>(a, iec_at::kPart);
  int32_t connection = IecGet<int32_t>(a, iec_at::kConnection);
  if (source == 1) {
    planType = "CURRENT-COVER";
    device = IecGet<int32_t>(a, iec_at::kGooseControlBlock);
    part = IecGet<int32_t>(a, iec_at::kGoosePart);
    connection = IecGet<int32_t>(a, iec_at::kGooseConnection);
    const int16_t deviceField = IecGet<int16_t>(a, iec_at::kDeviceField);
    const int32_t apparatus = IecGet<int32_t>(a, iec_at::kApparatus);
    if (device == 0 && part == 0 && connection == 0 && deviceField > 0 && apparatus > 0) {
      state += kLinkStateApparatus;
      device = apparatus;
      posField = deviceField;
    }
  }
  const bool failed = LinkSave(planType, a.planText, Bounded(a, iec_at::kConnectText, iec_at::kConnectTextWidth),
                               state, posField, IecGet<int16_t>(a, iec_at::kLinkedPage),
                               IecGet<double>(a, iec_at::kLinkedX), IecGet<double>(a, iec_at::kLinkedY), device,
                               part, connection, IecGet<int32_t>(a, iec_at::kLinkId), a.field, a.page, a.linkX,
                               a.linkY);
  if (failed) LinkErrorShown();
}

Link* RowOf(int32_t field, int32_t linkId) {
  for (Link& row : IecLinks().rows)
    if (row.LINK_FIELD == field && row.LINK_ID == linkId) return &row;
  return nullptr;
}

void UpdateGooseRow(Link& row, LogicElementRecord& a) {
  const bool input = IecGet<int32_t>(a, iec_at::kKind) == 0 && IecGet<int32_t>(a, iec_at::kGooseInput) > 0;
  const bool block = IecGet<int32_t>(a, iec_at::kGooseControlBlock) > 0;
  const int16_t deviceField = IecGet<int16_t>(a, iec_at::kDeviceField);
  const bool names = deviceField > 0 && IecGet<int32_t>(a, iec_at::kApparatus) > 0;
  if (!input && !block && !names) {
    RowObsolete(row, a);
    return;
  }
  // The element's GOOSE object looked up where the cover pages draw it; no window is
  // given, so a failed look-up shows nothing and counts as failed, as one not made does.
  auto goose = std::make_unique<GooseObjectDescriptor>();
  auto connect = std::make_unique<BooleanConnectRecord>();
  std::memcpy(goose.get(), a.goose, sizeof a.goose);
  std::memcpy(connect.get(), a.connect, sizeof a.connect);
  const int32_t controlBlock = IecGet<int32_t>(a, iec_at::kGooseControlBlock);
  bool failed = true;
  if (input)
    failed = GooseInputPositionGet(nullptr, IecGet<int32_t>(a, iec_at::kGooseInput), goose.get(), connect.get());
  else if (block)
    failed = GooseObjectPositionGet(nullptr, controlBlock, IecGet<int32_t>(a, iec_at::kGooseConnection), goose.get(),
                                    connect.get());
  const bool deviceCase = names && IecFieldTakesPart(deviceField);
  const bool deviceFound = deviceCase && MatchDatabaseLinkRecord(a, nullptr, false);
  if (deviceCase && !deviceFound) return;
  if (!input && !block) {
    if (deviceFound) RowToDeviceLink(row, a);
    return;
  }
  std::memcpy(goose->head, kGooseBlockTag, sizeof kGooseBlockTag);
  ElementBlockTake(a, a.goose, goose.get(), sizeof a.goose);
  // The look-up fills where the object stands; the element keeps its own plan text,
  // connection offset and state bits.
  std::memcpy(connect->version, kConnectBlockTag, sizeof kConnectBlockTag);
  std::memcpy(connect->otherFieldTitle, a.planText, sizeof connect->otherFieldTitle);
  constexpr size_t kOffsetInConnect = iec_at::kConnectOffsetX - offsetof(LogicElementRecord, connect);
  std::memcpy(reinterpret_cast<uint8_t*>(connect.get()) + kOffsetInConnect, a.connect + kOffsetInConnect, sizeof(double));
  connect->linkKind = IecGet<int32_t>(a, iec_at::kConnectState);
  ElementBlockTake(a, a.connect, connect.get(), sizeof a.connect);
  if (failed) {
    if (deviceFound) RowToDeviceLink(row, a);
    return;
  }
  // The control block as the look-up left it in the element's block: an input finds the
  // block it subscribes to only there.
  RowSet(row, row.DEVICE, IecGet<int32_t>(a, iec_at::kGooseControlBlock));
  RowSet(row, row.CONECTION, IecGet<int32_t>(a, iec_at::kGooseConnection));
  RowSet(row, row.PART, IecGet<int32_t>(a, iec_at::kGoosePart));
  RowSet(row, row.POS_FIELD, connect->field);
  RowSet(row, row.POS_PAGE, connect->page);
  RowSet(row, row.POS_X, connect->x);
  RowSet(row, row.POS_Y, connect->y);
}

void UpdateElement(LogicElementRecord& a, int32_t field) {
  const int32_t linked = IecGet<int16_t>(a, iec_at::kLinkedField);
  if (!IecFieldInUse(linked)) {
    ClearElementLink(a);
    return;
  }
  if (!IecFieldTakesPart(linked)) return;
  Link* row = RowOf(field, IecGet<int32_t>(a, iec_at::kLinkId));
  if (!row) {
    RowCreate(a, linked);
    return;
  }
  const int32_t source = IecGet<int32_t>(a, iec_at::kSource);
  if (source == 0) {
    int32_t index = -1;
    if (row->PLANTYPE != "CURRENT-LOGICAL" || !MatchDatabaseLinkRecord(a, &index, true)) {
      RowObsolete(*row, a);
      return;
    }
    const LogicElementRecord& d = IecLinks().database[static_cast<size_t>(index)];
    SyncLinkRowFromElement(*row, a);
    RowSet(*row, row->DEVICE, IecGet<int32_t>(a, iec_at::kApparatus));
    RowSet(*row, row->CONECTION, IecGet<int32_t>(d, iec_at::kConnection));
    RowSet(*row, row->PART, IecGet<int32_t>(d, iec_at::kPart));
    RowSet(*row, row->POS_FIELD, IecGet<int16_t>(d, iec_at::kLinkedField));
    RowSet(*row, row->POS_PAGE, IecGet<int16_t>(d, iec_at::kLinkedPage));
    RowSet(*row, row->POS_X, IecGet<double>(d, iec_at::kLinkedX));
    RowSet(*row, row->POS_Y, IecGet<double>(d, iec_at::kLinkedY));
    return;
  }
  if (source != 1) return;
  if (row->PLANTYPE != "CURRENT-COVER") {
    RowObsolete(*row, a);
    return;
  }
  if (row->STATE & kLinkStateApparatus) {
    if (!MatchDatabaseLinkRecord(a, nullptr, true)) {
      RowObsolete(*row, a);
      return;
    }
    SyncLinkRowFromElement(*row, a);
    RowSet(*row, row->DEVICE, IecGet<int32_t>(a, iec_at::kApparatus));
    return;
  }
  UpdateGooseRow(*row, a);
}

bool PageHasChangedLogicElements(int32_t field, int32_t page) {
  for (const LogicElementRecord& e : IecLinks().elements)
    if (e.field == field && e.page == page && (e.flags & kElementRewrite)) return true;
  return false;
}
bool PageHasChangedConnectors(int32_t field, int32_t page) {
  for (const CoverPageConnectorRecord& c : IecLinks().connectors)
    if (c.field == field && c.page == page && (c.flags & 1)) return true;
  return false;
}
bool PageHasChangedBusWires(int32_t field, int32_t page) {
  for (const GooseBusWireSegmentRecord& b : IecLinks().busWires)
    if (b.startField == field && b.startPage == page && (b.flags & 1)) return true;
  return false;
}

// The old group of an element of the loaded page taken out of the drawing, from the
// screen too while the pages are shown.
void ElementGroupRemove(int32_t address) {
  constexpr int32_t kRecordsOfGroup = 252;
  DrawingDataAdress(1);
  SetIndentJel(address);
  SetScreenDrawFlag(ProgressOption(kOptionPagesShown) ? 1 : 0);
  DbEDelFromDraw(kRecordsOfGroup);
}

void PageChangedMark() {
  if (RecordBufferDesc* desc = DrawingDataAdress(1); desc && desc->position) desc->position->changed = 1;
}

// One connector drawn anew where it stood: its block as the checks left it, its texts,
// their attributes and its colour as its record holds them; a colour that follows the
// target's wire takes the target's.
void ConnectorRedraw(CoverPageConnectorRecord& c) {
  const bool shown = ProgressOption(kOptionPagesShown) != 0;
  logicalnodes::PageConnect& connect = logicalnodes::CurrentPageConnect();
  std::memcpy(&connect, c.block, sizeof connect);
  logicalnodes::PageConnectGraphic& graphic = logicalnodes::CurrentPageConnectGraphic();
  static_assert(sizeof graphic == sizeof c.text);
  std::memcpy(&graphic, c.text, sizeof graphic);
  graphic.nameText[sizeof graphic.nameText - 1] = 0;
  graphic.fieldText[sizeof graphic.fieldText - 1] = 0;
  if ((connect.options & logicalnodes::kPageConnectColourFollows) && (c.flags & kConnectorTargetFound)) graphic.flags |= logicalnodes::kGraphicFromWire;
  ElementGroupRemove(c.address);
  logicalnodes::PageConnectBuild(c.angle);
  c.address = logicalnodes::PageConnectPaste(shown ? 1 : 0, c.layer, c.x, c.y, c.angle);
  c.flags &= ~kConnectorRedraw;
}

// An element drawn anew may end its link elsewhere (its texts widen or narrow it): the
// record and its LINK row, unless the row goes, take the new link point, or the circuit
// pages would point at the old one.
void LinkPointFollow(LogicElementRecord& e, double linkX) {
  if (linkX == e.linkX) return;
  e.linkX = linkX;
  Link* row = RowOf(e.field, IecGet<int32_t>(e, iec_at::kLinkId));
  if (row && row->OLDID != kLinkRowDelete) RowSet(*row, row->LINK_X, linkX);
}

BooleanPieceBlocks PiecesOf(const LogicElementRecord& e) {
  BooleanPieceBlocks p{};
  std::memcpy(p.boolean, e.boolean, sizeof p.boolean);
  std::memcpy(p.attrib, e.attrib, sizeof p.attrib);
  std::memcpy(p.physical, e.physical, sizeof p.physical);
  std::memcpy(p.goose, e.goose, sizeof p.goose);
  std::memcpy(p.connect, e.connect, sizeof p.connect);
  return p;
}

// One out-of-date element of the loaded page drawn anew where it stood: its old group
// taken out of the drawing, its graphics and blocks written from the record, the group
// placed with the record's transform on its layer.
void LogicElementRewrite(LogicElementRecord& e) {
  const bool shown = ProgressOption(kOptionPagesShown) != 0;
  ElementGroupRemove(e.address);
  const int32_t kind = IecGet<int32_t>(e, iec_at::kKind), source = IecGet<int32_t>(e, iec_at::kSource);
  BooleanPieceBlocks pieces = PiecesOf(e);
  DrawingDataAdress(0);
  Sort_grafik_layers_clear();
  all_grafik_layers_clear();
  const double offset = BooleanPinElementDraw(pieces, kind == 0, source, 1);
  // The drawing gives the link point's distance; the element's Connect block keeps it.
  IecSet<double>(e, iec_at::kConnectOffsetX, offset);
  LinkPointFollow(e, e.x + offset);
  std::memcpy(pieces.connect, e.connect, sizeof pieces.connect);
  DbElemHeaderReset();
  BooleanPinBlocksAppend(pieces, source);
  int32_t target = 0;
  std::memcpy(&target, e.connect + offsetof(BooleanConnectRecord, rowId), sizeof target);
  BooleanElementGroupClose(IecGet<int32_t>(e, iec_at::kLinkId), target);
  DrawingDataAdress(1);
  PasteBufferPlace(e.layer, e.x, e.y, e.angle, shown ? 1 : 0);
  e.flags &= ~kElementRewrite;
}

}  // namespace

bool RewriteLogicElements(int32_t field, int32_t page) {
  bool any = false;
  for (LogicElementRecord& e : IecLinks().elements) {
    if (e.field != field || e.page != page || !(e.flags & kElementRewrite)) continue;
    const int32_t kind = IecGet<int32_t>(e, iec_at::kKind), source = IecGet<int32_t>(e, iec_at::kSource);
    if (source == 2 || kind == 1 || kind == 3) continue;
    if (!WorkerKeepRunning()) break;
    LogicElementRewrite(e);
    any = true;
  }
  if (any) PageChangedMark();
  return any;
}

void DrawBusWireGraphics(const GooseBusWireSegmentRecord& s) {
  GooseBusWireRecord wire;
  static_assert(sizeof wire == sizeof s.block);
  std::memcpy(&wire, s.block, sizeof wire);
  // The neighbours' references are this module's: a neighbour in the same field names
  // no field, so its page tells whether there is one, and the references stand off the
  // ends by the settings' cross-reference distance.
  GooseBusWireRecord bare = wire;
  bare.left.field = bare.right.field = 0;
  GooseBusWireDraw(bare, 0, s.right, s.left, true);
  TextAttrib attrib = GooseNormalText();
  double distance = 0;
  if (ModuleSettingsRecord()) {
    const ProjectSettingsRecord& settings = CurrentProjectSettings();
    attrib = settings.pageConnectText;
    distance = settings.pageConnectReference;
  }
  attrib.angle = 0;
  char reference[64];
  if (wire.left.page > 0) {
    FormatPageGridReference(wire.left.page, wire.left.x, wire.left.y, reference);
    attrib.alignment = 5;
    GooseTextWrite(true, attrib, s.left - distance, 0, reference);
  }
  if (wire.right.page > 0) {
    FormatPageGridReference(wire.right.page, wire.right.x, wire.right.y, reference);
    attrib.alignment = 3;
    GooseTextWrite(true, attrib, s.right + distance, 0, reference);
  }
}

bool RewriteBusWires(int32_t field, int32_t page) {
  constexpr int32_t kBusWireGroupType = 643000;
  constexpr char kBusWireItem[] = "Goose-BusWire", kBusWireVersion[] = "DataBus-V8.50";
  bool any = false;
  for (GooseBusWireSegmentRecord& s : IecLinks().busWires) {
    if (s.startField != field || s.startPage != page || !(s.flags & 1)) continue;
    if (!WorkerKeepRunning()) break;
    const bool shown = ProgressOption(kOptionPagesShown) != 0;
    ElementGroupRemove(s.address);
    DrawingDataAdress(0);
    Sort_grafik_layers_clear();
    all_grafik_layers_clear();
    DrawBusWireGraphics(s);
    DbElemHeaderReset();
    std::memset(s.block, 0, sizeof kBusWireVersion);
    std::memcpy(s.block, kBusWireVersion, sizeof kBusWireVersion);
    JellDataAppend(kBusWireItem, s.block, sizeof s.block);
    const double frame[4] = {s.left, -2.5, s.right, 2.5};
    const double reference[3] = {0, 0, 0};
    DbElemFrameSet(frame, reference);
    DbElemNamesSet(kBusWireItem, "", "");
    RecordsToDbElem(kBusWireGroupType);
    DrawingDataAdress(1);
    const int32_t keptLayer = GetWriteLayer();
    const int32_t keptType = SetWriteGrafikType(kBusWireGroupType);
    PasteBufferPlaceAs(kBusWireGroupType, s.layer, s.x, s.y, s.angle, shown ? 1 : 0);
    SetWriteLayer(keptLayer);
    SetWriteGrafikType(keptType);
    s.flags &= ~1;
    any = true;
  }
  if (any) PageChangedMark();
  return any;
}

bool RedrawPageConnectors(int32_t field, int32_t page) {
  bool any = false;
  for (CoverPageConnectorRecord& c : IecLinks().connectors) {
    if (c.field != field || c.page != page || !(c.flags & kConnectorRedraw)) continue;
    if (!WorkerKeepRunning()) break;
    ConnectorRedraw(c);
    any = true;
  }
  if (any) PageChangedMark();
  return any;
}

namespace {
}  // namespace

bool MatchDatabaseLinkRecord(LogicElementRecord& a, int32_t* databaseIndex, bool withPlanData) {
  const std::vector<LogicElementRecord>& database = IecLinks().database;
  for (size_t i = 0; i < database.size(); ++i) {
    const LogicElementRecord& r = database[i];
    if (IecGet<int16_t>(r, iec_at::kLinkedField) != IecGet<int16_t>(a, iec_at::kLinkedField) ||
        IecGet<int32_t>(r, iec_at::kApparatus) != IecGet<int32_t>(a, iec_at::kApparatus) ||
        r.address != IecGet<int32_t>(a, iec_at::kLinkId))
      continue;
    Take<uint16_t>(a, r, iec_at::kPlaceField);
    TakeText(a, r, iec_at::kPlace, iec_at::kPlaceWidth);
    TakeText(a, r, iec_at::kApparatusType, iec_at::kTypeWidth);
    TakeText(a, r, iec_at::kApparatusName, iec_at::kNameWidth);
    TakeText(a, r, iec_at::kApparatusComment, iec_at::kCommentWidth);
    if (withPlanData) {
      TakeText(a, r, iec_at::kConnectPlanText, 25);
      Take<int16_t>(a, r, iec_at::kLinkedPage);
      Take<double>(a, r, iec_at::kLinkedX);
      Take<double>(a, r, iec_at::kLinkedY);
    }
    if (databaseIndex) *databaseIndex = static_cast<int32_t>(i);
    return true;
  }
  return false;
}

void SyncLinkRowFromElement(Link& row, const LogicElementRecord& a) {
  const std::string name(a.planText, strnlen(a.planText, sizeof a.planText));
  if (row.NAME != name) {
    row.NAME = name;
    row.OLDID = kLinkRowUpdate;
  }
  const std::string description = Bounded(a, iec_at::kConnectText, iec_at::kConnectTextWidth);
  if (row.DESCRIPTION != description) {
    row.DESCRIPTION = description;
    row.OLDID = kLinkRowUpdate;
  }
  RowSet(row, row.LINK_PAGE, a.page);
  RowSet(row, row.LINK_X, a.linkX);
  RowSet(row, row.LINK_Y, a.linkY);
}

void UpdateIecLogicalLinks(int32_t field) {
  IecLinkLists& l = IecLinks();
  for (LogicElementRecord& a : l.elements) {
    if (a.field != field) continue;
    if (!WorkerKeepRunning()) return;
    UpdateElement(a, field);
  }
  for (Link& row : l.rows) {
    if (row.LINK_FIELD != field) continue;
    if (!WorkerKeepRunning()) return;
    const LogicElementRecord* found = nullptr;
    for (const LogicElementRecord& a : l.elements)
      if (a.field == field && IecGet<int32_t>(a, iec_at::kLinkId) == row.LINK_ID) {
        found = &a;
        break;
      }
    const int32_t source = found ? IecGet<int32_t>(*found, iec_at::kSource) : -1;
    if (source != 0 && source != 1) row.OLDID = kLinkRowDelete;
  }
}

void ChainBusWireSegments(int32_t field) {
  std::vector<GooseBusWireSegmentRecord>& wires = IecLinks().busWires;
  struct Point {
    int32_t field, page;
    double x, y;
  };
  auto pointAt = [](const GooseBusWireSegmentRecord& r, size_t at) {
    Point p{};
    p.field = IecGet<int32_t>(r, at);
    p.page = IecGet<int32_t>(r, at + 4);
    p.x = IecGet<double>(r, at + 8);
    p.y = IecGet<double>(r, at + 16);
    return p;
  };
  auto pointSet = [](GooseBusWireSegmentRecord& r, size_t at, const Point& p) {
    IecSet<int32_t>(r, at, p.field);
    IecSet<int32_t>(r, at + 4, p.page);
    IecSet<double>(r, at + 8, p.x);
    IecSet<double>(r, at + 16, p.y);
  };
  auto moved = [](const Point& a, const Point& b) {
    return a.page != b.page || std::fabs(a.x - b.x) > 0.1 || std::fabs(a.y - b.y) > 0.1;
  };
  for (size_t i = 0; i < wires.size(); ++i) {
    GooseBusWireSegmentRecord& s = wires[i];
    if (s.startField != field) continue;
    const Point oldPrevious = pointAt(s, iec_at::kPrevious), oldNext = pointAt(s, iec_at::kNext);
    pointSet(s, iec_at::kPrevious, Point{});
    pointSet(s, iec_at::kNext, Point{});
    GooseBusWireSegmentRecord n = s;
    int32_t bestPrevious = 0, bestNext = 0;
    const int32_t busA = IecGet<int32_t>(s, iec_at::kBusFirst), busB = IecGet<int32_t>(s, iec_at::kBusSecond);
    for (size_t j = 0; j < wires.size(); ++j) {
      if (j == i) continue;
      const GooseBusWireSegmentRecord& t = wires[j];
      if (IecGet<int32_t>(t, iec_at::kBusFirst) != busA || IecGet<int32_t>(t, iec_at::kBusSecond) != busB) continue;
      if (t.endKey < s.startKey && t.endKey > bestPrevious) {
        pointSet(n, iec_at::kPrevious, Point{t.endField, t.endPage, t.endX, t.endY});
        bestPrevious = t.startKey;
      }
      if (t.startKey > s.endKey && (t.startKey < bestNext || bestNext == 0)) {
        pointSet(n, iec_at::kNext, Point{t.startField, t.startPage, t.startX, t.startY});
        bestNext = t.endKey;
      }
    }
    int32_t changed = 0;
    if (moved(pointAt(n, iec_at::kPrevious), oldPrevious)) changed |= 8;
    if (moved(pointAt(n, iec_at::kNext), oldNext)) changed |= 0x10;
    if (changed) {
      n.flags = changed | 1;
      s = n;
    }
  }
}

bool RewriteChangedCoverPages() {
  const int32_t field = FieldUnit().currentField;
  const int32_t pages = CurrentAnalysisRun().pages;
  for (int32_t i = 1; i <= pages; ++i) {
    if (!WorkerKeepRunning()) return true;
    const bool b = PageHasChangedConnectors(field, i), c = PageHasChangedBusWires(field, i),
               d = PageHasChangedLogicElements(field, i);
    if (!b && !c && !d) {
      PageProgressAdvance(2);
      continue;
    }
    if (i == 1 || CurrentFieldState().pageNumber == 1) AnalysisTitleBlockLoad(CurrentFieldState().pageKind, i);
    AnalysisPageLoadProgress(i, 1, 1);
    bool rewritten = false;
    if (b && WorkerKeepRunning()) rewritten = RedrawPageConnectors(field, i);
    if (c && WorkerKeepRunning()) rewritten = RewriteBusWires(field, i) || rewritten;
    if (d && WorkerKeepRunning()) rewritten = RewriteLogicElements(field, i) || rewritten;
    if (rewritten) AnalysisPageSaveProgress(i, 1);
    else PageProgressAdvance(1);
  }
  return !WorkerKeepRunning();
}
