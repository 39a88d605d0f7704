// The floating menu of the current selection: the general selection commands, then
// what the kinds of the selected elements allow, and for a single element what its
// identified point and, for groups, its graphic type and name allow.
#include <cmath>
#include <cstring>

#include "../base/context.h"
#include "command.h"
#include "db_elem.h"
#include "floating_menus.h"
#include "menus_internal.h"
#include "record_api.h"
#include "record_render.h"

using drawbase::Host;
using drawbase::State;

namespace {

// The kinds counted, in the order of the counters.
constexpr uint8_t kKinds[11] = {1, 2, 3, 4, 5, 6, 7, 8, 21, 22, 248};
constexpr int32_t kTextBlockType = 512;
constexpr int32_t kDimensionBlockType = 516;

// Finds the counter through the kind's place in kKinds: kind 21 stands at index 8, so
// KindCounts[8] is returned. A kind outside the table counts as 0.
int32_t Count(const int32_t* KindCounts, uint8_t kind) {
  for (int k = 0; k < 11; ++k)
    if (kKinds[k] == kind) return KindCounts[k];
  return 0;
}

// The second argument is compared with the index of a grip, not with the kind of an element.
bool HasPoint(int32_t address, int32_t kind) {
  double point[2];
  return GetAdressIndentPoint(address, kind, point) != 0;
}

// The work-area polyline is closed when it ends where it starts.
bool WorkLineClosed() {
  const BaseState& s = State();
  const int32_t n = s.PointCount;
  // Fewer than three points never count as closed, and the upper limit keeps n - 1 inside the
  // point table.
  if (n < 3 || n > MAX_WORK_POINTS) return false;
  return s.PointList[0][0] == s.PointList[n - 1][0] && s.PointList[0][1] == s.PointList[n - 1][1];
}

// Add passes on the editing state, so its entries follow whether editing is enabled; Always passes
// 1 regardless.
struct MenuBuild {
  HMENU menu;
  int32_t edit;
  void Add(int32_t id) const { AddFloatingMenu(menu, id, edit); }
  void Always(int32_t id) const { AddFloatingMenu(menu, id, 1); }
  void Separator() const { drawcmd::MenuSeparatorAppend(menu); }
};

// Here r is the index of the picked vertex, negative when no vertex was picked, and n the number
// of points. An open, unfilled line with n = 3 and r = 2 gets 8021 to 8026, no 8027 because it is
// the last vertex, then 8028, 8029, 8031, 8032 and 8030.
void PolylineEntries(const MenuBuild& m, int32_t r, int32_t n, bool filled) {
  m.Add(filled ? 8051 : 8021);
  m.Always(filled ? 8052 : 8022);
  m.Add(filled ? 8053 : 8023);
  if (r >= 0) {
    m.Add(8024);
    m.Add(8025);
  }
  if (r > 0) m.Add(8026);
  const bool closed = WorkLineClosed();
  if (filled) {
    if (r >= 0 && r != n - 1) m.Add(8027);
    if (!closed && r >= 0) m.Add(8028);
    m.Separator();
    m.Add(8054);
    // Filled polylines end here; the entries for open lines below are not for them.
    return;
  }
  if (r >= 0) {
    if (r != n - 1) m.Add(8027);
    m.Add(8028);
  }
  if (closed) return;
  if (r >= 0 && n > 2) m.Add(8029);
  if (r == 0 || r == n - 1) {
    m.Separator();
    m.Add(8031);
    m.Add(8032);
  }
  if (n > 2) {
    m.Separator();
    m.Add(8030);
  }
}

// Depends on the grips the element has, not on the one that was picked.
void ArcPointEntries(const MenuBuild& m, int32_t address) {
  if (HasPoint(address, 1)) m.Add(8042);
  if (HasPoint(address, 5)) m.Add(8043);
  if (HasPoint(address, 6)) m.Add(8044);
}

void DimensionEntries(const MenuBuild& m) {
  char name[51] = {};  // the header's 50 bytes and an end
  DbElemNamesGet(name, nullptr, nullptr);
  if (std::strcmp(name, "DimensionBlokk-Line") == 0) {
    AddFloatingMenuAs(m.menu, 8025, 8213, m.edit);
    AddFloatingMenuAs(m.menu, 8028, 8215, m.edit);
    // Stays 0 when the data is not found, so the entry below is left out then as well.
    int32_t count = 0;
    if (JellOlvAdat_Nev("DimensionBlokk-Line-LengV8.20", reinterpret_cast<uint8_t*>(&count), sizeof count) > 0 &&
        count > 2)
      AddFloatingMenuAs(m.menu, 8024, 8214, m.edit);
  } else if (std::strcmp(name, "DimensionBlokk-Circ") == 0) {
    AddFloatingMenuAs(m.menu, 8042, 8210, m.edit);
    AddFloatingMenuAs(m.menu, 8025, 8213, m.edit);
  } else if (std::strcmp(name, "DimensionBlokk-Angle") == 0) {
    AddFloatingMenuAs(m.menu, 8042, 8210, m.edit);
    AddFloatingMenuAs(m.menu, 8043, 8211, m.edit);
    AddFloatingMenuAs(m.menu, 8044, 8212, m.edit);
  }
}

void GroupEntries(const MenuBuild& m) {
  m.Add(8201);
  const int32_t type = GetGrafikType();
  if (type == kTextBlockType) {
    m.Separator();
    m.Add(8202);
    m.Always(8204);
    m.Add(8205);
    uint8_t attributes[346] = {};
    int32_t fieldOn = 0;
    // The field is copied bytewise because a position inside a byte array need not be aligned for
    // an int32_t. Without the data it stays 0 and 8203 is left out.
    if (JellOlvAdat_Nev("TextBlokkAttributumV8.20", attributes, sizeof attributes) > 0)
      std::memcpy(&fieldOn, attributes + 108, sizeof fieldOn);
    if (fieldOn != 0) m.Add(8203);
  } else if (type == kDimensionBlockType) {
    m.Separator();
    m.Add(8208);
    m.Always(8206);
    m.Add(8207);
    m.Separator();
    DimensionEntries(m);
  }
}

// The entries of one selected element; false when the element's kind does not match
// the deciding kind (the menu then ends without its closing entry).
bool SingleEntries(const MenuBuild& m, const int32_t* KindCounts) {
  uint8_t kind = 0;
  int32_t address = 0;
  // Called for its rewind: DesignationKindCount has walked the list to its end, and without this
  // the next call would find no element.
  GetDesignationElemNumber();
  double reference[2];
  int32_t r = -1;
  // A selection without a reference point also ends the menu early, since r decides many of the
  // entries below.
  if (!GetNextDesignationElem(&kind, &address) || !GetDesignationReference(reference, &r)) return false;
  // The record is read before its layer, its points and its group data are used below.
  ReadRecordAdress(address);
  if (get_record_layer() != ActiveLayerGet()) m.Add(8017);
  m.Add(8018);
  const uint8_t order[11] = {2, 3, 5, 1, 4, 6, 7, 8, 21, 22, 248};
  uint8_t deciding = 0;
  for (uint8_t k : order)
    if (Count(KindCounts, k) > 0) {
      deciding = k;
      break;
    }
  // A kind outside the table leaves deciding at 0 and stops here; the entries added above stay in
  // the menu.
  if (deciding != 1 && deciding != 4 && deciding != kind) return false;
  const int32_t n = State().PointCount;
  switch (deciding) {
    case 2: PolylineEntries(m, r, n, false); break;
    case 6: PolylineEntries(m, r, n, true); break;
    case 3:
      m.Add(8041);
      m.Always(8022);
      m.Add(8023);
      ArcPointEntries(m, address);
      if (r == 5 || r == 6) {
        m.Separator();
        m.Add(8046);
      }
      m.Separator();
      m.Add(8045);
      break;
    case 7:
      m.Add(8051);
      m.Always(8052);
      m.Add(8053);
      ArcPointEntries(m, address);
      m.Separator();
      m.Add(8055);
      break;
    case 5:
      m.Add(8061);
      m.Always(8062);
      m.Add(8063);
      m.Add(8064);
      m.Add(r == 0 ? 8066 : 8065);
      m.Separator();
      m.Add(8067);
      break;
    case 1:
      m.Add(8081);
      m.Always(8082);
      m.Add(8083);
      m.Separator();
      m.Add(8084);
      break;
    case 4:
      m.Add(8071);
      m.Always(8072);
      m.Add(8073);
      m.Separator();
      m.Add(8074);
      break;
    case 8:
      m.Add(8091);
      if (r >= 0) m.Add(8092);
      break;
    case 21:
    case 22:
      // Kind 21 shares 8022 and 8023 with the unfilled shapes, kind 22 shares 8051 to 8053 with
      // the filled ones.
      m.Add(deciding == 21 ? 8101 : 8051);
      m.Always(deciding == 21 ? 8022 : 8052);
      m.Add(deciding == 21 ? 8023 : 8053);
      m.Add(8102);
      m.Add(8103);
      if (HasPoint(address, 5)) m.Add(8104);
      if (HasPoint(address, 6)) m.Add(8105);
      if (deciding == 21 && (r == 5 || r == 6)) {
        m.Separator();
        m.Add(8046);
      }
      m.Separator();
      m.Add(deciding == 21 ? 8106 : 8107);
      break;
    case 248: GroupEntries(m); break;
    default: break;
  }
  return true;
}

}  // namespace

using namespace drawcmd;

// The array must have room for 11 counters. The result also includes elements whose kind is not in
// the table, so it can exceed the sum of the counters. The element walk is left at its end.
TARVO_EXPORT int32_t DesignationKindCount(int32_t* KindCounts) {
  std::memset(KindCounts, 0, 11 * sizeof(int32_t));
  const int32_t selected = GetDesignationElemNumber();
  uint8_t kind = 0;
  int32_t address = 0;
  while (GetNextDesignationElem(&kind, &address))
    for (int k = 0; k < 11; ++k)
      if (kKinds[k] == kind) ++KindCounts[k];
  return selected;
}

// Returns 1 for a complete menu and 0 when the part for a single element stopped early, in which
// case the last separator and 8009 are not added.
TARVO_EXPORT int32_t DesignationMenu(HMENU menu, int32_t flags) {
  const MenuBuild m{menu, EditingEnabled()};
  // Pasting needs both a drawing on the clipboard and editing enabled.
  const int32_t paste = ClipboardHoldsDrawing() ? m.edit : 0;
  AddBaseMenu(menu, 8001, 1);
  AddBaseMenu(menu, 8002, m.edit);
  AddBaseMenu(menu, 8003, paste);
  AddBaseMenu(menu, 8004, paste);
  m.Separator();
  AddBaseMenu(menu, 8005, (flags & 4) ? 0 : m.edit);
  AddBaseMenu(menu, 8006, (flags & 8) ? 0 : m.edit);
  AddBaseMenu(menu, 8007, (flags & 16) ? 0 : m.edit);
  // Bit 64 wins over everything: flags 96 (64 and 32) give 1 even with editing off, while 32 alone
  // gives 0.
  AddBaseMenu(menu, 8008, (flags & 64) || (m.edit && !(flags & 32)) ? 1 : 0);
  m.Separator();
  int32_t KindCounts[11];
  const int32_t selected = DesignationKindCount(KindCounts);
  if (selected >= 2) {
    m.Add(8010);
    m.Add(8011);
    // The kinds are added up, so one element of kind 2 and one of kind 3 are enough. One of kind 2
    // and one of kind 6 bring neither 8012 nor 8014, because they fall into different sums.
    if (Count(KindCounts, 21) + Count(KindCounts, 2) + Count(KindCounts, 3) > 1) m.Add(8012);
    if (Count(KindCounts, 5) > 1) m.Add(8013);
    if (Count(KindCounts, 22) + Count(KindCounts, 6) + Count(KindCounts, 7) > 1) m.Add(8014);
    if (Count(KindCounts, 5) > 1) {
      m.Separator();
      m.Add(8015);
      m.Add(8016);
    }
    m.Separator();
    // A single group in the selection is enough to switch this entry off.
    AddFloatingMenu(menu, 8019, Count(KindCounts, 248) > 0 ? 0 : m.edit);
    m.Always(8020);
  } else if (selected == 1) {
    if (!SingleEntries(m, KindCounts)) return 0;
  }
  m.Separator();
  m.Always(8009);
  return 1;
}
