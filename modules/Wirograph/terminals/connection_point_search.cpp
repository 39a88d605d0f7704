// The connection point search and the jumps to junction points and terminals.
#include "terminals/connection_point_search.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <vector>

#include "cables/core_marks.h"
#include "cp1250.h"
#include "drawing_size.h"
#include "stores/cable_file.h"
#include "pointfiles/point_files.h"
#include "raster/base/module_run.h"
#include "circuitshell/junction_list.h"
#include "frame/list_ctrl.h"
#include "raster/connections/page_connector.h"
#include "stores/field_records.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "plans/place_dialogs.h"
#include "plans/plan_pages.h"
#include "record_render.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "moduleentry/module_boxes.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "moduleentry/dialog_tips.h"
#include "strips/drawing/strip_rows.h"
#include "strips/model/strip_texts.h"
#include "terminals/search_position.h"
#include "terminals/strip_tables.h"
#include "volmarkmain.h"
#include "terminals/terminal_cell_words.h"
#include "terminals/terminal_links.h"
#include "toolbar_state.h"
#include "view.h"
#include "stores/apparatus.h"
#include "strips/model/strip_entry_fields.h"
#include "raster/wires/element_show.h"
#include "window_redraw.h"
#include "raster/wires/marks.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kCommand = IDM_WIROGRAPH_CONNECTION_POINT_SEARCH;
constexpr int kNoJunctionList = 308;
constexpr int kTab = 1651, kList = 1652, kPlaceChange = 1616, kGoTo = 10414, kClearMarks = 26018, kHelp = 2082;
constexpr int kSearchHelp = 133, kRestoreDefaults = 1006, kTabTitles = 22481;
constexpr int kPointBytes = 169, kPointsOffset = 10, kEndBytes = 40, kEnds = 4;
constexpr int kChainColumn = 0, kReferenceColumn = 1;
constexpr int kPages = 512;
constexpr int kCableWord = 161, kNoJunctionPoints = 901, kTabTips = 22491;
// Where a terminal end keeps the parts of its designation besides place and number.
constexpr int kTerminalStrip = 10, kTerminalNameFlags = 12, kTerminalSuffix = 13;
constexpr size_t kWireTypeNameChars = 11;

struct SearchState {
  std::vector<uint8_t> points;
  int32_t entry = -1;
  int32_t chosen = -1;
  HWND page = nullptr, list = nullptr;
  int32_t tabIndex = 0;
  // The chain page: the field's chains, the chosen chain's members and where each
  // member's ends stand.
  std::vector<uint8_t> chains, members, links;
  std::vector<ChainMemberPosition> positions;
  int32_t chain = -1, member = -1, position = 0;
  bool secondEnd = false;
  HWND chainList = nullptr, memberList = nullptr;
  // The glyphs of the members' link kinds, while the command runs.
  HBITMAP linkGlyphs = nullptr;
  int32_t cachedPlace = -1, cachedStrip = -1;
  // The field's junction mode: 2 names each point's chain in the junction list.
  int32_t junctionMode = 0;
  SearchDialogPosition place{"BindingsSearch.Point.X", "BindingsSearch.Point.Y"};
  ToolTipList tips{};
};
SearchState& Search() {
  static SearchState state;
  return state;
}

ListControlDesc& PointList() {
  // The point's kind glyph with its chain's name (junction mode 2), its page
  // reference, its four ends.
  static const int32_t widths[6] = {110, 70, 120, 120, 120, 120};
  static ListControlDesc record = ListCtrlRecordMake("ConnectPointSearch", 6, 22501, kList, widths);
  return record;
}

constexpr int kChainList = 18001, kMemberList = 18002, kPositionList = 1828;
constexpr int kLinkColumn = 2;
constexpr int kChainsCaption = 10501, kMembersCaption = 10502;
constexpr int kChainEntries = 7, kChainBytes = 49, kMemberEntries = 7, kMemberBytes = 136;

ListControlDesc& ChainList() {
  static const int32_t widths[2] = {160, 110};
  static ListControlDesc record = ListCtrlRecordMake("ConnectPotSearch", 2, 35440, kChainList, widths);
  return record;
}
ListControlDesc& MemberList() {
  static const int32_t widths[5] = {130, 96, 40, 130, 96};
  static ListControlDesc record = ListCtrlRecordMake("ConnectLanSearch", 5, 35442, kMemberList, widths);
  return record;
}

const uint8_t* Point(int32_t a) {
  if (a < 0 || a >= JunctionPointCount()) return nullptr;
  const size_t at = kPointsOffset + static_cast<size_t>(a) * kPointBytes;
  return at + kPointBytes <= Search().points.size() ? Search().points.data() + at : nullptr;
}

int16_t I16(const uint8_t* p) {
  int16_t v = 0;
  std::memcpy(&v, p, 2);
  return v;
}

// A cable is stored by its entry in the field's cable table; the designer knows it by the
// number counted from the field's first cable number.
int32_t FieldCableNumber(int32_t field, int32_t entry) {
  const int32_t first = field >= 1 && field <= kFieldSlots ? ProjectFieldNames().indent[field - 1] : 1;
  return (first >= 1 ? first : 1) + entry - 1;
}

std::string Text17(const uint8_t* p) {
  return std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), 16));
}


// The word a cable end begins with, from the electrical library once it is there.
std::string CableWord() {
  char word[32];
  std::snprintf(word, sizeof word, "%s", "Kábel.."_cp.c_str());
  ElSysString(kCableWord, word, sizeof word);
  return word;
}

// The name of a wire type of the field's list, at most 11 characters; empty for a slot
// the list does not hold.
std::string WireTypeText(int32_t slot) {
  const WireTypeList& list = FieldRecords().wireTypes;
  if (slot < 0 || slot >= list.count || slot >= kWireTypesMaximum) return "";
  const char* name = list.entry[slot].name;
  return std::string(name, strnlen(name, kWireTypeNameChars));
}

}  // namespace

std::string JunctionEndText(const uint8_t* e) {
  const int kind = e[0];
  const int field = e[1] >= 1 && e[1] <= 254 ? e[1] : 1;
  char text[160] = "";
  switch (kind) {
    case 1:
      std::snprintf(text, sizeof text, "%s:(%i) %i/%i,", CableWord().c_str(), field,
                    FieldCableNumber(field, I16(e + 6)), e[26]);
      return text;
    case 2: {
      std::snprintf(text, sizeof text, "%s", "");
      AppendDevicePrefix(text);
      std::string shown = text + Text17(e + 8);
      char strip[40] = "";
      AppendTerminalStripPrefix(strip);
      if (e[25]) shown += strip + Text17(e + 25);
      return shown;
    }
    case 3: {
      // A terminal: its place, number, strip, name flags and suffix, and its name.
      char strip[18] = "", terminal[10] = "";
      raster::TerminalDesignationText(strip, terminal, e[1], I16(e + 6), e[kTerminalStrip], e[kTerminalNameFlags],
                              e[kTerminalSuffix], Text17(e + 25).c_str());
      return std::string(strip) + terminal;
    }
    case 5:
    case 8: return WireTypeText(I16(e + 6));
    case 4:
    case 255: return "";
    default: return "?";
  }
}

namespace {

void PageShow(int32_t page) {
  const int32_t current = CurrentFieldState().pageNumber;
  if (page == current) return;
  PageNumberRegister(current);
  CurrentPageSet(page);
  SetDrawingSize();
  ViewSet();
  SetSrollButtom();
  SetPageToolbarButtons();
}

void CellMark(int32_t c, int32_t r, int32_t selector) {
  raster::DrawMarkLine(c, r, c, r, -2.5, -2.5, 2.5, 2.5, selector, 0, 1);
}

void PageRowsFill() {
  SearchState& s = Search();
  if (s.list) ListCtrlRowsReset(s.list, &PointList(), JunctionPointCount(), 0);
}

void RecordsRead() {
  SearchState& s = Search();
  s.points.assign(static_cast<size_t>(circuitshell::JunctionLayout(circuitshell::kJunctionProject).bufferSize), 0);
  circuitshell::JunctionProjectListRead(Places().currentIndex, s.points.data(), &s.entry);
  s.chosen = -1;
  s.chains.assign(static_cast<size_t>(circuitshell::JunctionLayout(circuitshell::kJunctionFields).bufferSize), 0);
  int32_t entry = -1;
  circuitshell::JunctionFieldListRead(0, s.chains.data(), &entry);
  s.members.clear();
  s.positions.clear();
  s.chain = s.member = -1;
}

void PointChosen(HWND page, intptr_t row) {
  HWND main = GetParent(page);
  if (row < 0 || row >= JunctionPointCount()) {
    MessageBeep(0);
    return;
  }
  Search().chosen = static_cast<int32_t>(row);
  EnableWindow(GetDlgItem(main, IDOK), TRUE);
  EnableWindow(GetDlgItem(main, kGoTo), TRUE);
}

void PointDoubleClick(HWND page) { PostMessageA(GetParent(page), WM_COMMAND, IDOK, 0); }

// ---- the chain page

// Offsets in a member entry: its state, the texts of its ends, the link, then end A's
// and end B's data.
constexpr int kMemberState = 0, kATexts = 1, kAStrip = 18, kBTexts = 27, kBStrip = 44, kLinkKind = 53;
constexpr int kLinkIndex = 55, kCoreA = 82;
struct EndOffsets {
  int kind, place, number, strip, level, device, symbol, box;
};
constexpr EndOffsets kEndA{56, 57, 62, 66, 69, 90, 92, 94};
constexpr EndOffsets kEndB{96, 97, 102, 106, 109, 130, 132, 134};

const uint8_t* EntryOf(const std::vector<uint8_t>& record, int32_t index, int32_t count, int first, int size) {
  if (index < 0 || index >= count) return nullptr;
  const size_t at = static_cast<size_t>(first) + static_cast<size_t>(index) * static_cast<size_t>(size);
  return at + static_cast<size_t>(size) <= record.size() ? record.data() + at : nullptr;
}

int32_t CountOf(const std::vector<uint8_t>& record, int first, int size) {
  if (record.size() < 7) return 0;
  const int16_t count = I16(record.data() + 5);
  const int32_t fit = static_cast<int32_t>((record.size() - static_cast<size_t>(first)) / static_cast<size_t>(size));
  return count < 0 ? 0 : count > fit ? fit : count;
}

// The strip table of a place and strip, read again only when they change.
const ConnectionPointTable* StripTableOf(int32_t place, int32_t strip) {
  SearchState& s = Search();
  if (place < 1 || strip < 1 || strip > kStripsPerPlace) return nullptr;
  if (place != s.cachedPlace || strip != s.cachedStrip) {
    ReadFieldConnectionPoints(kConnectionPointsUnit, place, strip);
    s.cachedPlace = place;
    s.cachedStrip = strip;
  }
  return &ConnectionPoints();
}

// The connection points of a terminal end: its level's points with a page (at most four).
int32_t TerminalEndPoints(const uint8_t* m, const EndOffsets& e, int16_t* pages, int16_t* columns, int16_t* rows) {
  const ConnectionPointTable* table = StripTableOf(m[e.place], m[e.strip]);
  const int32_t slot = I16(m + e.number) - 1;
  if (!table || slot < 0 || slot >= table->count || slot >= kConnectionPointsBuffer) return 0;
  const ConnectionPointEntry& entry = table->entries[slot];
  if (!StripSlotUsed(entry)) return 0;
  const int level = entry.subPoints > 1 && m[e.level] < 4 ? m[e.level] : 0;
  int32_t found = 0;
  for (int p = 0; p < 4; ++p) {
    const ConnectionPointLevel& l = entry.sub[level];
    if (l.values9[p] <= 0) continue;
    pages[found] = l.values9[p];
    columns[found] = l.values17[p];
    rows[found] = l.values21[p];
    ++found;
  }
  return found;
}

// Where a device end stands: its placed symbol, or its box part.
bool DeviceEndPlace(const uint8_t* m, const EndOffsets& e, int16_t* page, int16_t* column, int16_t* row) {
  const int32_t device = I16(m + e.device), symbol = I16(m + e.symbol), box = I16(m + e.box);
  if (device < 1 || ApparatusRecordRead(FieldUnit().unit, device, 1, 1) < 0) return false;
  raster::ShownElementPlace place;
  const bool found = symbol >= 0 && symbol < kApparatusSymbols ? raster::ShownElementLocate(raster::kShowSymbol, 0, symbol, &place) == 0
                                                              : raster::ShownElementLocate(raster::kShowBoxPart, box, 0, &place) == 0;
  if (!found) return false;
  *page = static_cast<int16_t>(place.page);
  *column = static_cast<int16_t>(place.column);
  *row = static_cast<int16_t>(place.row);
  return true;
}

// A cable end's field, cable (1-based in the field's cable table) and core.
struct CableEnd {
  int32_t field = 0, cable = 0, core = 0;
};
CableEnd CableEndOf(const uint8_t* m) {
  const int32_t field = m[kEndA.place];
  return CableEnd{field >= 1 && field <= 254 ? field : FieldUnit().currentField, I16(m + kEndA.number), m[kCoreA]};
}

// Where a cable end's core stands, from the cable file of the end's field; the file the
// module holds is read again when another one had to be read.
bool CableEndPlace(const uint8_t* m, int16_t* page, int16_t* column, int16_t* row) {
  const CableEnd end = CableEndOf(m);
  if (end.cable < 1 || end.core < 1 || end.core > kCableCoresMaximum) return false;
  CableStore& cables = Cables();
  const int held = cables.currentFile;
  if (held != end.field && CableFileRead(end.field) == -1) {
    if (held > 0) CableFileRead(held);
    return false;
  }
  bool found = false;
  if (CableRecordRead(end.cable - 1, 2) == 2) {
    const CableCore& core = cables.record.core[end.core - 1];
    if (core.page > 0) {
      *page = core.page;
      *column = core.column;
      *row = core.row;
      found = true;
    }
  }
  if (held != end.field && held > 0) CableFileRead(held);
  return found;
}

ChainMemberPosition MemberResolve(const uint8_t* m) {
  ChainMemberPosition p;
  p.kindA = m[kEndA.kind];
  if (p.kindA == 1) {
    CableEndPlace(m, &p.pageA, &p.columnA, &p.rowA);
  } else if (p.kindA == 2) {
    DeviceEndPlace(m, kEndA, &p.pageA, &p.columnA, &p.rowA);
  } else if (p.kindA == 3) {
    int16_t pages[4] = {}, columns[4] = {}, rows[4] = {};
    if (TerminalEndPoints(m, kEndA, pages, columns, rows) > 0) p.pageA = pages[0], p.columnA = columns[0], p.rowA = rows[0];
  }
  if (!m[kBTexts]) return p;
  p.kindB = m[kEndB.kind];
  if (p.kindB == 2) DeviceEndPlace(m, kEndB, &p.pageB[0], &p.columnB[0], &p.rowB[0]);
  else if (p.kindB == 3) TerminalEndPoints(m, kEndB, p.pageB, p.columnB, p.rowB);
  return p;
}

std::string PageReference(int16_t page, int16_t column, int16_t row) {
  char reference[32] = "";
  PageGridRefFormat(page + PageList().firstPage, column, row, reference);
  return reference;
}

void ChainPageButtons(HWND page, bool on) {
  HWND main = GetParent(page);
  EnableWindow(GetDlgItem(main, IDOK), on);
  EnableWindow(GetDlgItem(main, kGoTo), on);
}

void ChainChosen(HWND page, intptr_t row) {
  if (row < 0 || row >= ChainCount()) return void(MessageBeep(0));
  ChainChoose(static_cast<int32_t>(row));
  SearchState& s = Search();
  ChainPageButtons(page, false);
  ShowWindow(GetDlgItem(page, kPositionList), SW_HIDE);
  if (s.memberList) ListCtrlRowsReset(s.memberList, &MemberList(), ChainMemberCount(), 0);
}

void MemberChosen(HWND page, intptr_t row) {
  SearchState& s = Search();
  if (row < 0 || row >= ChainMemberCount()) return void(MessageBeep(0));
  s.member = static_cast<int32_t>(row);
  s.position = 0;
  s.secondEnd = false;
  HWND positions = GetDlgItem(page, kPositionList);
  SendMessageA(positions, LB_RESETCONTENT, 0, 0);
  const ChainMemberPosition* p = ChainMemberPositionOf(s.member);
  if (p && p->kindB) {
    for (int k = 0; k < 4 && p->pageB[k] > 0; ++k)
      SendMessageA(positions, LB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(PageReference(p->pageB[k], p->columnB[k], p->rowB[k]).c_str()));
    SendMessageA(positions, LB_SETCURSEL, 0, 0);
  }
  ShowWindow(positions, p && p->kindB ? SW_SHOW : SW_HIDE);
  ChainPageButtons(page, true);
}

// A double click on a member: in end A's columns it goes to end A, in end B's columns to
// the chosen end B position (a beep without one); the link column does nothing.
constexpr int kMemberEndBColumn = 3;
void MemberDoubleClick(HWND page, int32_t row, int32_t column) {
  SearchState& s = Search();
  if (row < 0 || row >= ChainMemberCount()) return;
  if (row != s.member) MemberChosen(page, row);
  if (column < kLinkColumn) {
    s.secondEnd = false;
    PostMessageA(GetParent(page), WM_COMMAND, IDOK, 0);
    return;
  }
  if (column < kMemberEndBColumn) return;
  const ChainMemberPosition* p = ChainMemberPositionOf(row);
  const LRESULT line = SendDlgItemMessageA(page, kPositionList, LB_GETCURSEL, 0, 0);
  if (!p || !p->kindB || line < 0 || line > 3) return void(MessageBeep(0));
  s.position = static_cast<int32_t>(line);
  s.secondEnd = true;
  PostMessageA(GetParent(page), WM_COMMAND, IDOK, 0);
}

// The link state of a member: the int32 state of the page link record's entry at the
// member's link index (-1 broken, 1 made, 0 open); a link the record does not hold has
// no state of its own.
constexpr int kLinkEntries = 7, kLinkBytes = 77, kLinkState = 26, kNoLinkState = 2;
int32_t MemberLinkState(const uint8_t* m) {
  const std::vector<uint8_t>& links = Search().links;
  const uint8_t* link = EntryOf(links, m[kLinkIndex], CountOf(links, kLinkEntries, kLinkBytes), kLinkEntries, kLinkBytes);
  if (!link) return kNoLinkState;
  int32_t state = 0;
  std::memcpy(&state, link + kLinkState, 4);
  return state;
}

// The member's row takes the colour of its state; a member in use is coloured by the
// state of its link: broken as a chain without junctions, made as a closed one, open
// as an open one.
uint8_t MemberColourState(const uint8_t* m) {
  if (m[kMemberState] == 255) return 255;
  switch (MemberLinkState(m)) {
    case -1: return 255;
    case 1: return 1;
    case 0: return 2;
    default: return m[kMemberState];
  }
}

// The glyph of a link kind (1, 2, 3, 10, 30, 40) in the member row's link column.
void LinkGlyphDraw(const DRAWITEMSTRUCT* item, const ListControlDesc* record, uint8_t kind) {
  static const uint8_t kKinds[] = {1, 2, 3, 10, 30, 40};
  constexpr int kGlyph = 16;
  const uint8_t* found = std::find(std::begin(kKinds), std::end(kKinds), kind);
  HBITMAP glyphs = Search().linkGlyphs;
  if (!glyphs || found == std::end(kKinds) || record->columnCount <= kLinkColumn) return;
  int left = item->rcItem.left;
  for (int c = 0; c < kLinkColumn; ++c) left += record->currentWidths[c] & 0xFFFF;
  HDC source = CreateCompatibleDC(item->hDC);
  if (!source) return;
  HGDIOBJ old = SelectObject(source, glyphs);
  const int top = item->rcItem.top + (item->rcItem.bottom - item->rcItem.top - kGlyph) / 2;
  BitBlt(item->hDC, left + 2, top, kGlyph, kGlyph, source, kGlyph * static_cast<int>(found - std::begin(kKinds)), 0,
         SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}

COLORREF StateColour(uint8_t state, bool selected) {
  switch (state) {
    case 255: return selected ? RGB(160, 0, 0) : RGB(255, 200, 200);
    case 1: return selected ? RGB(0, 110, 0) : RGB(200, 255, 200);
    case 2: return selected ? RGB(128, 128, 0) : RGB(255, 255, 200);
    default: return selected ? RGB(0, 0, 127) : GetSysColor(COLOR_WINDOW);
  }
}

void RowCellsPaint(const DRAWITEMSTRUCT* item, const ListControlDesc* record, COLORREF background,
                   const std::vector<std::pair<std::string, COLORREF>>& cells) {
  RECT whole = item->rcItem;
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(item->hDC, &whole, brush);
  DeleteObject(brush);
  SetBkMode(item->hDC, TRANSPARENT);
  int left = whole.left;
  for (int c = 0; c < record->columnCount && c < static_cast<int>(cells.size()); ++c) {
    const int width = record->currentWidths[c] & 0xFFFF;
    RECT cell = {left + 2, whole.top, left + width - 2, whole.bottom};
    left += width;
    std::vector<char> text(cells[static_cast<size_t>(c)].first.begin(), cells[static_cast<size_t>(c)].first.end());
    if (text.empty() || cell.right <= cell.left) continue;
    text.push_back(0);
    SetTextColor(item->hDC, cells[static_cast<size_t>(c)].second);
    TextDrawFitted(item->hDC, text.data(), static_cast<int32_t>(text.size() - 1), static_cast<int32_t>(text.size()),
                   &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
}

std::string DesignationText(const uint8_t* device, const uint8_t* strip) {
  char text[48] = "";
  AppendDevicePrefix(text);
  std::string shown = device[0] ? text + Text17(device) : "";
  if (strip[0]) {
    char prefix[40] = "";
    AppendTerminalStripPrefix(prefix);
    shown += prefix + Text17(strip);
  }
  return shown;
}

}  // namespace

uint8_t* JunctionPoints() { return Search().points.data(); }

int32_t JunctionPointCount() {
  const std::vector<uint8_t>& points = Search().points;
  if (points.size() < 2) return 0;
  const int16_t count = I16(points.data());
  const int32_t fit = static_cast<int32_t>((points.size() - kPointsOffset) / kPointBytes);
  return count < 0 ? 0 : count > fit ? fit : count;
}

std::string JunctionPointChainText(int32_t a) {
  for (int32_t i = 0; i < ChainCount(); ++i) {
    const uint8_t* chain = ChainEntry(i);
    if (!chain || a < I16(chain + 3) || a > I16(chain + 5)) continue;
    std::string text = Text17(chain + 7);
    if (chain[25]) text += " :" + Text17(chain + 25);
    return text;
  }
  return "";
}

std::string JunctionPointColumnText(int32_t a, int32_t column) {
  const uint8_t* p = Point(a);
  if (!p) return "";
  if (column == kChainColumn) return Search().junctionMode == 2 ? JunctionPointChainText(a) : "";
  if (column == kReferenceColumn) {
    char reference[32] = "";
    PageGridRefFormat(I16(p + 3) + PageList().firstPage, p[5], p[6], reference);
    return reference;
  }
  const int32_t end = column - kReferenceColumn - 1;
  if (end >= 0 && end < kEnds) return JunctionEndText(p + 7 + end * kEndBytes);
  return "";
}

void PlaceTitleShow(HWND dialog) {
  char text[64] = "";
  const PlaceStore& places = Places();
  if (places.currentPlace >= 1 && places.currentPlace <= static_cast<int>(places.records.size()))
    PlaceSignText(1, places.currentPlace, 0, text);
  SetDlgItemTextA(dialog, 10504, text);
}


int32_t GoToJunctionPoint(int32_t a) {
  const uint8_t* p = Point(a);
  if (!p) return 1;
  const int32_t page = I16(p + 3), c = p[5], r = p[6];
  if (page < 1 || page > kPages || c > 79 || r > 49) return 1;
  PageShow(page);
  CellMark(c, r, 1);
  raster::AddMarkAtRaster(4, c, r);
  WindowRedraw();
  return 0;
}

int32_t GoToTerminal(int32_t page, int32_t c, int32_t r, int32_t markSame) {
  if (page < 1 || page > kPages || !logical::LogicalCellInside(c, r)) return 1;
  PageShow(page);
  auto mark = [](int32_t column, int32_t row, int32_t selector) {
    raster::DrawMarkLine(column, row, column + 1, row, -2.5, -2.5, 2.5, 2.5, selector, 0, 1);
    int32_t pc = 0, pr = 0;
    if (logical::LogicalCellPartner(column, row, &pc, &pr)) raster::DrawMarkLine(pc, pr, pc + 1, pr, -2.5, -2.5, 2.5, 2.5, selector, 0, 1);
    raster::AddMarkAtRaster(5, column, row);
  };
  mark(c, r, 1);
  if (markSame && logical::IsLogicalCellTerminal(c, r)) {
    const uint32_t number = CellWord(kContentPlane, c, r) & kContentNumber;
    const int32_t place = logical::LogicalCellPlaceNumber(c, r, nullptr, nullptr), strip = LogicalCellFieldPart(c, r);
    for (int32_t row = 0; row < logical::kLogicalRows; ++row)
      for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
        if ((column == c && row == r) || !logical::IsLogicalCellTerminal(column, row)) continue;
        if (RasterContentBit29(column, row) && !RasterContentBit30(column, row)) continue;
        if ((CellWord(kContentPlane, column, row) & kContentNumber) != number) continue;
        if (logical::LogicalCellPlaceNumber(column, row, nullptr, nullptr) != place || LogicalCellFieldPart(column, row) != strip)
          continue;
        mark(column, row, 0);
      }
  }
  WindowRedraw();
  return 0;
}

void JunctionPointRowPaint(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW || static_cast<int>(item->CtlID) != record->controlId) return;
  const int row = static_cast<int>(item->itemData);
  const bool placeholder = row == LIST_MODULE_PLACEHOLDER_ROW;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool focused = !selected && (item->itemState & ODS_FOCUS) != 0;
  COLORREF background = selected ? RGB(0, 0, 127) : focused ? RGB(167, 167, 167) : GetSysColor(COLOR_WINDOW);
  COLORREF text = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
  if (placeholder) background = RGB(192, 192, 192), text = RGB(255, 0, 0);
  RECT whole = item->rcItem;
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(item->hDC, &whole, brush);
  DeleteObject(brush);
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, text);
  int left = whole.left;
  for (int c = 0; c < record->columnCount; ++c) {
    const int width = record->currentWidths[c] & 0xFFFF;
    RECT cell = {left + 2, whole.top, left + width - 2, whole.bottom};
    left += width;
    std::string shown = placeholder ? (c == 0 ? ModuleStringOr(kNoJunctionPoints, "Nincsenek átkötéspontok...."_cp.c_str(), 64) : "")
                                    : JunctionPointColumnText(row, c);
    const uint8_t* point = placeholder ? nullptr : Point(row);
    if (c == kChainColumn && point && point[2] >= 1 && point[2] <= 3) {
      // The point's kind as a glyph of the row marks before its chain's name.
      HDC glyphs = CreateCompatibleDC(item->hDC);
      HGDIOBJ old = glyphs ? SelectObject(glyphs, StripGlyphs()) : nullptr;
      if (glyphs) {
        BitBlt(item->hDC, cell.left, cell.top + (cell.bottom - cell.top - 16) / 2, 10, 16, glyphs, 20 + 10 * point[2], 0,
               SRCCOPY);
        SelectObject(glyphs, old);
        DeleteDC(glyphs);
      }
      cell.left += 12;
    }
    SetTextColor(item->hDC, c == kChainColumn && point && !selected ? (I16(point) < 0 ? RGB(255, 128, 0) : RGB(255, 0, 0))
                                                                      : text);
    if (shown.empty() || cell.right <= cell.left) continue;
    std::vector<char> buffer(shown.begin(), shown.end());
    buffer.push_back(0);
    TextDrawFitted(item->hDC, buffer.data(), static_cast<int32_t>(shown.size()), static_cast<int32_t>(buffer.size()),
                   &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
}

namespace {

// The lists' rows are as high as the row glyphs of "SorLec".
void RowHeightMeasure(LPARAM lParam) {
  auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
  BITMAP glyphs{};
  if (measure && StripGlyphs() && GetObjectA(StripGlyphs(), sizeof glyphs, &glyphs) && glyphs.bmHeight > 0)
    measure->itemHeight = static_cast<UINT>(glyphs.bmHeight);
}

}  // namespace

INT_PTR CALLBACK JunctionListPageDlgProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  SearchState& s = Search();
  switch (message) {
    case WM_INITDIALOG:
      s.chosen = s.chain = s.member = -1;
      s.position = 0;
      s.secondEnd = false;
      EnableWindow(GetDlgItem(GetParent(dialog), IDOK), FALSE);
      EnableWindow(GetDlgItem(GetParent(dialog), kGoTo), FALSE);
      s.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &PointList(), kUserList);
      PageRowsFill();
      return TRUE;
    case WM_MEASUREITEM:
      RowHeightMeasure(lParam);
      return TRUE;
    case WM_DRAWITEM:
      JunctionPointRowPaint(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &PointList());
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kList) return FALSE;
      ListControlNotify(dialog, kList, n, &PointList(), PointChosen, nullptr, nullptr, PointDoubleClick, nullptr, 0);
      return TRUE;
    }
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&s.list, &PointList(), kUserList);
      return FALSE;
    default:
      return FALSE;
  }
}

uint8_t* JunctionChains() { return Search().chains.data(); }
int32_t ChainCount() { return CountOf(Search().chains, kChainEntries, kChainBytes); }
const uint8_t* ChainEntry(int32_t chain) {
  return EntryOf(Search().chains, chain, ChainCount(), kChainEntries, kChainBytes);
}
uint8_t* ChainMembers() { return Search().members.data(); }
int32_t ChainMemberCount() { return CountOf(Search().members, kMemberEntries, kMemberBytes); }
const uint8_t* ChainMemberEntry(int32_t member) {
  return EntryOf(Search().members, member, ChainMemberCount(), kMemberEntries, kMemberBytes);
}

void ChainChoose(int32_t chain) {
  SearchState& s = Search();
  s.chain = chain;
  s.member = -1;
  s.secondEnd = false;
  s.members.assign(static_cast<size_t>(circuitshell::JunctionLayout(circuitshell::kJunctionPages).bufferSize), 0);
  int32_t entry = -1;
  circuitshell::JunctionPageListRead(chain, 0, s.members.data(), &entry);
  s.links.assign(static_cast<size_t>(circuitshell::JunctionLayout(circuitshell::kJunctionLinks).bufferSize), 0);
  entry = -1;
  circuitshell::JunctionPageLinksRead(chain, 0, s.links.data(), &entry);
  s.positions.assign(static_cast<size_t>(ChainMemberCount()), ChainMemberPosition{});
  for (int32_t m = 0; m < ChainMemberCount(); ++m) {
    const uint8_t* e = ChainMemberEntry(m);
    if (e && e[kMemberState] != 255) s.positions[static_cast<size_t>(m)] = MemberResolve(e);
  }
}

const ChainMemberPosition* ChainMemberPositionOf(int32_t member) {
  const SearchState& s = Search();
  return member >= 0 && member < static_cast<int32_t>(s.positions.size()) ? &s.positions[static_cast<size_t>(member)]
                                                                           : nullptr;
}

std::string ChainMemberEndText(int32_t member, int32_t end) {
  const uint8_t* m = ChainMemberEntry(member);
  if (!m) return "";
  return end == 0 ? DesignationText(m + kATexts, m + kAStrip) : DesignationText(m + kBTexts, m + kBStrip);
}

void ChainRowPaint(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW) return;
  const uint8_t* chain = ChainEntry(static_cast<int32_t>(item->itemData));
  if (!chain) return;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const COLORREF text = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
  char prefix[40] = "";
  AppendTerminalStripPrefix(prefix);
  const std::string strip = chain[25] ? prefix + Text17(chain + 25) : "";
  RowCellsPaint(item, record, StateColour(chain[0], selected), {{Text17(chain + 7), text}, {strip, text}});
}

void ChainMemberRowPaint(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW) return;
  const int32_t member = static_cast<int32_t>(item->itemData);
  const uint8_t* m = ChainMemberEntry(member);
  const ChainMemberPosition* p = ChainMemberPositionOf(member);
  if (!m || !p) return;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const COLORREF text = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
  std::vector<std::pair<std::string, COLORREF>> cells;
  cells.emplace_back(ChainMemberEndText(member, 0), text);
  if (m[kMemberState] == 255) cells.emplace_back("-", RGB(255, 0, 0));
  else cells.emplace_back(p->pageA > 0 ? PageReference(p->pageA, p->columnA, p->rowA) : " !", text);
  cells.emplace_back("", text);  // the link kind's glyph
  if (p->kindB) {
    cells.emplace_back(ChainMemberEndText(member, 1), text);
    cells.emplace_back(p->pageB[0] > 0 ? PageReference(p->pageB[0], p->columnB[0], p->rowB[0]) : " !", text);
  }
  RowCellsPaint(item, record, StateColour(MemberColourState(m), selected), cells);
  LinkGlyphDraw(item, record, m[kLinkKind]);
}

int32_t GoToChainMember(int32_t member, bool secondEnd, int32_t position) {
  const uint8_t* m = ChainMemberEntry(member);
  const ChainMemberPosition* p = ChainMemberPositionOf(member);
  if (!m || !p || m[kMemberState] == 255) return 1;
  auto deviceShow = [m](const EndOffsets& e) {
    const int32_t device = I16(m + e.device), symbol = I16(m + e.symbol), box = I16(m + e.box);
    if (device < 1 || ApparatusRecordRead(FieldUnit().unit, device, 1, 1) < 0) return 1;
    return symbol >= 0 && symbol < kApparatusSymbols ? raster::ShowElementOnPage(raster::kShowSymbol, 0, symbol, 1)
                                                     : raster::ShowElementOnPage(raster::kShowBoxPart, box, 0, 1);
  };
  if (secondEnd && p->kindB && position >= 0 && position < 4) {
    if (p->kindB == 2) return position == 0 ? deviceShow(kEndB) : 1;
    if (p->kindB == 3) return GoToTerminal(p->pageB[position], p->columnB[position], p->rowB[position], 0);
    return 1;
  }
  if (p->kindA == 2) return deviceShow(kEndA);
  if (p->kindA == 3) return GoToTerminal(p->pageA, p->columnA, p->rowA, 0);
  if (p->kindA == 1 && p->pageA >= 1 && p->pageA <= kPages) {
    const CableEnd end = CableEndOf(m);
    circuit::CableCoreMarksShow(p->pageA, end.field, end.cable, end.core);
    return 0;
  }
  MessageBeep(0);
  return 1;
}

INT_PTR CALLBACK ChainListPageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  SearchState& s = Search();
  switch (message) {
    case WM_INITDIALOG:
      s.chosen = s.chain = s.member = -1;
      s.position = 0;
      s.secondEnd = false;
      ChainPageButtons(dialog, false);
      s.chainList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ChainList(), kUserList);
      s.memberList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &MemberList(), kUserList);
      ShowWindow(GetDlgItem(dialog, kPositionList), SW_HIDE);
      for (int id : {kChainsCaption, kMembersCaption})
        ShowWindow(GetDlgItem(dialog, id), s.junctionMode == 2 ? SW_HIDE : SW_SHOW);
      if (s.chainList) ListCtrlRowsReset(s.chainList, &ChainList(), ChainCount(), 0);
      if (s.memberList) ListCtrlRowsReset(s.memberList, &MemberList(), 0, 0);
      return TRUE;
    case WM_MEASUREITEM:
      RowHeightMeasure(lParam);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      if (static_cast<int>(item->CtlID) == kChainList) ChainRowPaint(item, &ChainList());
      else if (static_cast<int>(item->CtlID) == kMemberList) ChainMemberRowPaint(item, &MemberList());
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n) return FALSE;
      if (static_cast<int>(n->idFrom) == kChainList)
        ListControlNotify(dialog, kChainList, n, &ChainList(), ChainChosen, nullptr, nullptr, nullptr, nullptr, 0);
      else if (static_cast<int>(n->idFrom) == kMemberList && n->code == NM_DBLCLK) {
        const auto* hit = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        MemberDoubleClick(dialog, hit->iItem, hit->iSubItem);
      } else if (static_cast<int>(n->idFrom) == kMemberList)
        ListControlNotify(dialog, kMemberList, n, &MemberList(), MemberChosen, nullptr, nullptr, nullptr, nullptr, 0);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) != kPositionList) return FALSE;
      {
        const LRESULT line = SendDlgItemMessageA(dialog, kPositionList, LB_GETCURSEL, 0, 0);
        if (line < 0 || line > 3) return MessageBeep(0), TRUE;
        s.position = static_cast<int32_t>(line);
        s.secondEnd = true;
        if (HIWORD(wParam) == LBN_DBLCLK) PostMessageA(GetParent(dialog), WM_COMMAND, IDOK, 0);
      }
      return TRUE;
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&s.chainList, &ChainList(), kUserList);
      ListCtrlColumnWidthsSave(&s.memberList, &MemberList(), kUserList);
      return FALSE;
    default: return FALSE;
  }
}

HWND BindingsSearchPageCreate(HWND tab, int32_t page) {
  SearchState& s = Search();
  if (s.page && IsWindow(s.page)) DestroyWindow(s.page);
  s.page = nullptr;
  if (page != 0 && page != 1) return nullptr;
  s.tabIndex = page;
  HWND dialog = GetParent(tab);
  s.page = page == 0 ? CreateDialogParamA(ModuleResourceInstance(), "AtkotesListaBox", dialog, JunctionListPageDlgProc, 0)
                     : CreateDialogParamA(ModuleResourceInstance(), "LancolasListaBox", dialog, ChainListPageDlgProc, 0);
  if (s.page) {
    RECT area{};
    GetWindowRect(tab, &area);
    POINT at = {area.left, area.top};
    ScreenToClient(dialog, &at);
    SetWindowPos(s.page, nullptr, at.x + 4, at.y + 24, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(s.page, SW_SHOW);
  }
  return s.page;
}

INT_PTR CALLBACK BindingsSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  SearchState& s = Search();
  if (message != WM_INITDIALOG && DialogToolTipMessage(&s.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      SearchPositionRestore(s.place, dialog);
      SetDlgSysMenu(dialog);
      PlaceTitleShow(dialog);
      s.junctionMode = circuitshell::JunctionFieldMode();
      RecordsRead();
      HWND tab = TabItemsInsert(dialog, ModuleResourceInstance(), kTab, 2, kTabTitles);
      SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(s.tabIndex), 0);
      BindingsSearchPageCreate(tab, s.tabIndex);
      SetModulRc(ModuleResourceInstance());
      s.tips = ToolTipList{};
      SetToolTipWindow(&s.tips, dialog, kClearMarks, 4801, 0);
      SetToolTipWindow(&s.tips, dialog, kPlaceChange, 4802, 0);
      SetToolTipWindow(&s.tips, dialog, kGoTo, 4825, 0);
      return TRUE;
    }
    case WM_MOVE:
      SearchPositionFollow(s.place, dialog);
      return FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != kRestoreDefaults) return FALSE;
      SearchPositionDefault(s.place, dialog);
      for (auto [list, record] : {std::pair{s.list, &PointList()}, std::pair{s.chainList, &ChainList()},
                                  std::pair{s.memberList, &MemberList()}})
        if (list) ListCtrlColumnWidthsSet(list, record->storedWidths, record->columnCount);
      return TRUE;
    case WM_NOTIFY: {
      // The tabs' own tooltips ask with the tab's index; the tab change with the control's.
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || (n->code != TTN_NEEDTEXTA && static_cast<int>(n->idFrom) != kTab)) return FALSE;
      return TabNotifyHandle(&s.page, ModuleResourceInstance(), kTab, n, &s.tabIndex, BindingsSearchPageCreate,
                             kTabTips) != 0;
    }
    case WM_HELP:
      raster::CircuitHelpTopicShow(kSearchHelp);
      return TRUE;
    case WM_DESTROY:
      if (s.page) DestroyWindow(s.page);
      s.page = nullptr;
      SearchPositionSave(s.place);
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kPlaceChange:
          if (SelectMountingPlaceBox(dialog) == 0) return TRUE;
          // The choice gives the place number; the index the junction readers take
          // follows it before the new place's points and chains are read.
          PlaceOrderIndexBuild();
          PlaceTitleShow(dialog);
          s.junctionMode = circuitshell::JunctionFieldMode();
          RecordsRead();
          BindingsSearchPageCreate(GetDlgItem(dialog, kTab), s.tabIndex);
          return TRUE;
        case kGoTo:
          if (s.chosen >= 0) GoToJunctionPoint(s.chosen);
          else if (s.member >= 0) GoToChainMember(s.member, s.secondEnd, s.position);
          return TRUE;
        case kClearMarks:
          raster::ClearMarksAndRedraw(1);
          return TRUE;
        case kHelp:
          raster::CircuitHelpTopicShow(kSearchHelp);
          return TRUE;
        case IDOK:
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

void ConnectionPointSearchCommand() {
  PressedToolBar(kCommand);
  raster::ClearMarksAndRedraw(0);
  // The search is of the mounting place the shown page belongs to; the junction
  // readers take its index.
  StripPlaceFromPage();
  PlaceOrderIndexBuild();
  // A missing file is told here; a file that cannot be read tells its own message.
  const int32_t opened = circuitshell::JunctionListOpen(0, 1);
  if (opened != -1) {
    if (opened == 0) ModuleMessageBox(ModuleMainWindow(), kNoJunctionList, "", 16, 0);
    EnabledToolBarAll();
    return;
  }
  if (OpenConnectionPointsFile(kConnectionPointsUnit, 1, 1) != -1) {
    DataBaseUnitClose(circuitshell::kJunctionUnit);
    EnabledToolBarAll();
    return;
  }
  SearchState& s = Search();
  const int32_t tab = s.tabIndex;
  s = SearchState{};
  s.tabIndex = tab;
  s.linkGlyphs = LoadBitmapA(ModuleResourceInstance(), "Atkotes");
  if (DialogBoxParamA(ModuleResourceInstance(), "AtkotesKeresBox", ModuleMainWindow(), BindingsSearchDlgProc, 0) ==
      IDOK) {
    if (s.chosen >= 0) GoToJunctionPoint(s.chosen);
    else if (s.member >= 0) GoToChainMember(s.member, s.secondEnd, s.position);
  }
  s.points.clear();
  s.chains.clear();
  s.members.clear();
  if (s.linkGlyphs) DeleteObject(s.linkGlyphs);
  s.linkGlyphs = nullptr;
  DataBaseUnitClose(kConnectionPointsUnit);
  DataBaseUnitClose(circuitshell::kJunctionUnit);
  EnabledToolBarAll();
}
