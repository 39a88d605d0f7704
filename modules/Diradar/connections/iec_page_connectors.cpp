// The page connectors of the function wires on the cover pages (connection analyses
// layer): the connectors of a field renumbered, their partner references brought up to
// date, and what does not fit between the pairs of one field and between fields
// written into the analysis error list.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/analysis_state.h"
#include "connections/iec_links.h"
#include "cp1250.h"
#include "frame/worker.h"
#include "logicalnodes/page_connect.h"
#include "plans/error_log.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr uint8_t kSameField = 1, kOtherField = 2, kTurnedOff = 4;
constexpr uint8_t kFollowsFunctionName = 2;
constexpr size_t kKindAt = 15, kOwnAt = 16, kPartnerFieldAt = 20, kPartnerPageAt = 22, kPartnerXAt = 24,
                 kPartnerYAt = 32, kPartnerNumberAt = 40, kSecondFlagAt = 44;
constexpr size_t kFirstTextAt = 0, kLabelAt = 128, kTextWidth = 128;
constexpr int32_t kFieldTextAlignment = 5;

using Connector = CoverPageConnectorRecord;

uint8_t Kind(const Connector& c) { return c.block[kKindAt]; }
void KindSet(Connector& c, uint8_t kind) { c.block[kKindAt] = kind; }
int32_t Own(const Connector& c) { return IecGet<int32_t>(c, 51 + kOwnAt); }
void OwnSet(Connector& c, int32_t n) { IecSet<int32_t>(c, 51 + kOwnAt, n); }
int16_t PartnerField(const Connector& c) { return IecGet<int16_t>(c, 51 + kPartnerFieldAt); }
int16_t PartnerPage(const Connector& c) { return IecGet<int16_t>(c, 51 + kPartnerPageAt); }
double PartnerX(const Connector& c) { return IecGet<double>(c, 51 + kPartnerXAt); }
double PartnerY(const Connector& c) { return IecGet<double>(c, 51 + kPartnerYAt); }
int32_t Partner(const Connector& c) { return IecGet<int32_t>(c, 51 + kPartnerNumberAt); }
void PartnerSet(Connector& c, int32_t n) { IecSet<int32_t>(c, 51 + kPartnerNumberAt, n); }
void PartnerPlaceSet(Connector& c, int16_t page, double x, double y) {
  IecSet<int16_t>(c, 51 + kPartnerPageAt, page);
  IecSet<double>(c, 51 + kPartnerXAt, x);
  IecSet<double>(c, 51 + kPartnerYAt, y);
}
std::string TextAt(const Connector& c, size_t at) {
  const char* t = reinterpret_cast<const char*>(c.text) + at;
  return std::string(t, strnlen(t, kTextWidth));
}

std::string FieldName(int32_t field) {
  if (field < 1 || field > 254) return "";
  const char* name = ProjectFieldNames().designation[field - 1];
  return std::string(name, strnlen(name, 17));
}

std::string Location(int32_t page, double x, double y) {
  char out[160] = "";
  ErrorPointRefFormat(page, x, y, out, sizeof out);
  return out;
}

void Plain(const std::string& text) { HibaNaplo(kErrorContinuation, text.c_str()); }
void Located(const std::string& text, int32_t field, int32_t page, double x, double y) {
  ErrorListAddLocation(text.c_str(), 1, field, 0, page, x, y);
}
std::string Module(int32_t id) { return AnalysisText(id, ""); }
void Message(int32_t id, const Connector& k) { ErrorListAddPointMessage(id, k.page, k.x, k.y); }
void MessageBare(int32_t id) { ErrorListAddMessage(id, 0, 0, 0); }

std::string IdLine(const Connector& k) {
  std::string line = "[iD=" + std::to_string(Own(k)) + "]";
  if (!TextAt(k, kFirstTextAt).empty()) line += " =" + TextAt(k, kFirstTextAt);
  if (!TextAt(k, kLabelAt).empty()) line += " :" + TextAt(k, kLabelAt);
  return line;
}

// Q(k): k's partner point.
void PartnerDetail(const Connector& k) {
  char line[300];
  std::snprintf(line, sizeof line, "%s %s [%i -> %i]", Module(458).c_str(),
                Location(PartnerPage(k), PartnerX(k), PartnerY(k)).c_str(), Own(k), Partner(k));
  const int32_t field = PartnerField(k) > 0 ? PartnerField(k) : k.field;
  Located(line, field, PartnerPage(k), PartnerX(k), PartnerY(k));
}

void NumbersOf(const Connector& p) {
  char line[300];
  std::snprintf(line, sizeof line, "[iD=%i]: %s", Own(p), Location(p.page, p.x, p.y).c_str());
  Plain(line);
  std::snprintf(line, sizeof line, "[iD=%i]: (%3i:=%s) %s", Partner(p), PartnerField(p),
                FieldName(PartnerField(p)).c_str(), Location(PartnerPage(p), PartnerX(p), PartnerY(p)).c_str());
  Plain(line);
}

std::vector<Connector*> OfField(int32_t field) {
  std::vector<Connector*> out;
  for (Connector& c : IecLinks().connectors)
    if (c.field == field) out.push_back(&c);
  return out;
}

// The target symbol's findings of one connector.
void CheckTarget(Connector& k) {
  const bool other = (Kind(k) & kOtherField) != 0;
  const bool found = (k.flags & kConnectorTargetFound) != 0;
  if (!found || !(k.flags & kConnectorTargetAngle)) {
    const int32_t id = found ? (other ? 784 : 783) : (other ? 782 : 781);
    Message(id, k);
    if (other) {
      LogConnectorLine(k);
      LogConnectorPairLine(461, k);
    } else {
      Plain(IdLine(k));
      PartnerDetail(k);
    }
  } else if (std::fabs(k.targetAngle - k.angle) > 0.001) {
    k.angle = k.targetAngle;
    k.flags |= kConnectorRedraw;
  }
  // The connector's colour: the target's where it follows a found target, else the one
  // the settings give connectors. A connector drawn otherwise is drawn anew.
  logicalnodes::PageConnectGraphic graphic;
  static_assert(sizeof graphic == sizeof k.text);
  std::memcpy(&graphic, k.text, sizeof graphic);
  const ProjectSettingsRecord& settings = CurrentProjectSettings();
  const LineAttrib line = settings.pageConnectLine;
  const bool followsTarget = found && (k.block[kSecondFlagAt] & logicalnodes::kPageConnectColourFollows) != 0 &&
                             graphic.wireColour >= 0 && graphic.wireColour < 8;
  if (graphic.symbolColour != (followsTarget ? graphic.wireColour : static_cast<int16_t>(line.color)))
    k.flags |= kConnectorRedraw;
  if (found && (k.block[kSecondFlagAt] & kFollowsFunctionName) != 0) {
    const std::string name(k.functionName, strnlen(k.functionName, sizeof k.functionName));
    if (TextAt(k, kLabelAt) != name) {
      Plain(TextAt(k, kLabelAt) + " <<<--->>> " + name);
      std::memset(k.text + kLabelAt, 0, kTextWidth);
      std::memcpy(k.text + kLabelAt, name.data(), std::min(name.size(), kTextWidth - 1));
      k.flags |= kConnectorRedraw;
    }
  }
  // A connector into another field shows its field text in the settings' connector text,
  // turned and aligned as every connector's is.
  if (!(Kind(k) & kSameField) && graphic.fieldText[0]) {
    TextAttrib want = settings.pageConnectText;
    // Settings that never held the text give the size connectors are drawn with.
    if (!(want.height > 0)) want.height = 2.5;
    if (!(want.width > 0)) want.width = 1.25;
    want.angle = 0;
    want.alignment = kFieldTextAlignment;
    TextAttrib shown = graphic.fieldAttrib;
    shown.angle = want.angle;
    shown.alignment = want.alignment;
    if (std::memcmp(&shown, &want, sizeof want) != 0) k.flags |= kConnectorRedraw;
  }
}

// k's stored partner point follows where its partner p stands: the old and the new
// place, both as jump locations.
// The connector writer keeps a target's point to three decimals, the connector's own
// point as it was placed: k's target stands at p when the two agree so kept.
bool TargetAtPartner(const Connector& k, const Connector& p) {
  return PartnerPage(k) == p.page && logicalnodes::Rounded3(PartnerX(k)) == logicalnodes::Rounded3(p.x) && logicalnodes::Rounded3(PartnerY(k)) == logicalnodes::Rounded3(p.y);
}

void PartnerPlaceFollows(Connector& k, const Connector& p) {
  Plain("[" + Location(PartnerPage(k), PartnerX(k), PartnerY(k)) + " ---> " + Location(p.page, p.x, p.y) + "]");
  Located(Location(k.page, k.x, k.y), k.field, k.page, k.x, k.y);
  Located(Location(p.page, p.x, p.y), p.field, p.page, p.x, p.y);
  PartnerPlaceSet(k, p.page, p.x, p.y);
  k.flags |= kConnectorRedraw;
}

// Both labels of a joined pair are there and differ.
bool LabelsDiffer(const Connector& k, const Connector& p) {
  const std::string a = TextAt(k, kLabelAt), b = TextAt(p, kLabelAt);
  return !a.empty() && !b.empty() && a != b;
}
void LabelLines(const Connector& k, const Connector& p) {
  Plain(Module(468) + " " + TextAt(k, kLabelAt));
  Plain(Module(468) + " " + TextAt(p, kLabelAt));
}

void CheckSameFieldPair(Connector& k, const std::vector<Connector*>& field) {
  const Connector* first = nullptr;
  int pointing = 0;
  for (const Connector* d : field) {
    if (d == &k || !(Kind(*d) & kSameField) || Partner(*d) != Own(k)) continue;
    ++pointing;
    if (pointing == 1) {
      first = d;
      continue;
    }
    if (pointing == 2) {
      Message(706, k);
      Plain(IdLine(k));
      char line[300];
      std::snprintf(line, sizeof line, "%s %s [%i -> %i]", Module(458).c_str(), Location(first->page, first->x, first->y).c_str(),
                    Own(*first), Partner(*first));
      Located(line, first->field, first->page, first->x, first->y);
    }
    char line[300];
    std::snprintf(line, sizeof line, "%s %s [%i -> %i]", Module(459).c_str(), Location(d->page, d->x, d->y).c_str(), Own(*d),
                  Partner(*d));
    Located(line, d->field, d->page, d->x, d->y);
  }
  Connector* p = nullptr;
  for (Connector* c : field)
    if (c != &k && Own(*c) == Partner(k)) {
      p = c;
      break;
    }
  char line[300];
  if (!p) {
    Message(710, k);
    std::snprintf(line, sizeof line, "[iD=%i ---> iD=%i] =%s", Own(k), Partner(k), TextAt(k, kFirstTextAt).c_str());
    Plain(line);
    return;
  }
  if (Kind(*p) & kOtherField) {
    Message(718, k);
    Plain("[iD=" + std::to_string(Own(k)) + "]");
    Plain(Module(460));
    NumbersOf(*p);
    return;
  }
  if (Partner(*p) == Own(k)) {
    if ((Kind(*p) & kSameField) && PartnerPage(*p) > 0 && !TargetAtPartner(k, *p)) {
      Message(714, k);
      std::snprintf(line, sizeof line, "[iD=%i ---> iD=%i]", Own(k), Own(*p));
      Plain(line);
      PartnerPlaceFollows(k, *p);
    }
    const std::string a = TextAt(k, kLabelAt);
    if (LabelsDiffer(k, *p)) {
      Message(724, k);
      LabelLines(k, *p);
      PartnerDetail(k);
    }
    if (k.functionIndex != p->functionIndex && (k.flags & kConnectorTargetFound) && (p->flags & kConnectorTargetFound)) {
      Message(785, k);
      Plain("[iD=" + std::to_string(Own(k)) + "] :" + a);
      PartnerDetail(k);
      Plain(std::string(k.functionName, strnlen(k.functionName, 64)) + " <---> " +
            std::string(p->functionName, strnlen(p->functionName, 64)));
    }
    return;
  }
  Message(708, k);
  std::snprintf(line, sizeof line, "[iD=%i ---> iD=%i != iD=%i]", Own(k), Own(*p), Partner(*p));
  Plain(line);
  if (Kind(*p) & kSameField) {
    Plain(Module(460));
    NumbersOf(*p);
  }
}

}  // namespace

void LogConnectorLine(const Connector& k) {
  char head[120];
  std::snprintf(head, sizeof head, " (%3i:=%s) ", k.field, FieldName(k.field).c_str());
  // The log labels a location line itself.
  Located(head + Location(k.page, k.x, k.y), k.field, k.page, k.x, k.y);
  Plain(IdLine(k));
}

void LogConnectorPairLine(int32_t text, const Connector& k) {
  Plain(Module(text));
  char line[300];
  std::snprintf(line, sizeof line, "   (%3i:=%s) ---> %3i:=%s %s [%i -> %i]", k.field, FieldName(k.field).c_str(),
                PartnerField(k), FieldName(PartnerField(k)).c_str(),
                Location(PartnerPage(k), PartnerX(k), PartnerY(k)).c_str(), Own(k), Partner(k));
  const int32_t field = PartnerField(k) > 0 ? PartnerField(k) : k.field;
  Located(line, field, PartnerPage(k), PartnerX(k), PartnerY(k));
}

void NumberPageConnectors(int32_t field, int32_t runMode) {
  std::vector<Connector>& all = IecLinks().connectors;
  // Sorted by key in the slots the field's connectors hold; the others keep theirs.
  std::vector<size_t> slots;
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].field == field) slots.push_back(i);
  std::vector<Connector> sorted;
  for (size_t i : slots) sorted.push_back(all[i]);
  std::stable_sort(sorted.begin(), sorted.end(), [](const Connector& a, const Connector& b) { return a.key < b.key; });
  for (size_t n = 0; n < slots.size(); ++n) all[slots[n]] = sorted[n];
  int32_t size = static_cast<int32_t>(all.size());
  for (const Connector& c : all) size = std::max(size, Own(c));
  size = std::max(size, 1);
  std::vector<bool> taken(static_cast<size_t>(size) + 1, false);
  std::vector<bool> fixed(slots.size(), false);
  for (size_t n = 0; n < slots.size(); ++n) {
    const Connector& c = all[slots[n]];
    if ((Kind(c) & kOtherField) && (runMode == 0 || !IecFieldTakesPart(PartnerField(c))) && Own(c) >= 1 && Own(c) <= size) {
      fixed[n] = true;
      taken[static_cast<size_t>(Own(c))] = true;
    }
  }
  for (size_t n = 0; n < slots.size(); ++n) {
    if (fixed[n]) continue;
    int32_t next = 1;
    while (next <= size && taken[static_cast<size_t>(next)]) ++next;
    if (next > size) {
      taken.push_back(false);
      size = next;
    }
    taken[static_cast<size_t>(next)] = true;
    all[slots[n]].number = next;
  }
  // Partners are matched on the numbers they pointed at before this numbering (on a first
  // numbering the drawn `oldPartner`) and each is retargeted once: matching on the current
  // number would let a connector that already followed its partner from 3 to 1 follow a
  // second one from 1 to 2.
  std::vector<int32_t> before;
  for (const Connector& d : all) before.push_back(Partner(d));
  std::vector<bool> retargeted(all.size(), false);
  for (size_t n = 0; n < slots.size(); ++n) {
    Connector& c = all[slots[n]];
    if (fixed[n]) c.number = Own(c);
    if (c.number == Own(c)) continue;
    const int32_t old = Own(c);
    c.flags |= kConnectorRedraw;
    OwnSet(c, c.number);
    for (size_t i = 0; i < all.size(); ++i) {
      Connector& d = all[i];
      if (&d == &c || retargeted[i] || before[i] != old) continue;
      const bool sameField = (Kind(c) & kSameField) && d.field == field && (Kind(d) & kSameField) &&
                             PartnerField(d) == 0;
      const bool crossField = (Kind(c) & kOtherField) && runMode == 1 && d.field == PartnerField(c) &&
                              PartnerField(d) == field && (Kind(d) & kOtherField);
      if (!sameField && !crossField) continue;
      PartnerSet(d, c.number);
      retargeted[i] = true;
      d.flags |= kConnectorRedraw;
    }
  }
}

void CheckPageConnectors(int32_t field, int32_t runMode) {
  NumberPageConnectors(field, runMode);
  if (!WorkerKeepRunning()) return;
  const std::vector<Connector*> connectors = OfField(field);
  for (Connector* k : connectors) CheckTarget(*k);
  for (Connector* k : connectors) {
    if (!WorkerKeepRunning()) return;
    const uint8_t kind = Kind(*k);
    if (kind == 0) {
      Message(713, *k);
      Plain(IdLine(*k));
    } else if ((kind & kOtherField) && !(kind & kSameField)) {
      if (PartnerField(*k) == field) {
        Message(780, *k);
        Plain(IdLine(*k));
        KindSet(*k, kTurnedOff);
        k->flags |= kConnectorRedraw;
      } else if (PartnerField(*k) >= 1 && PartnerField(*k) <= 255 && !IecFieldInUse(PartnerField(*k))) {
        Message(682, *k);
        Plain(IdLine(*k));
      }
    } else if (kind & kSameField) {
      CheckSameFieldPair(*k, connectors);
    }
  }
}

void CheckCrossFieldConnectors(int32_t field) {
  std::vector<Connector>& all = IecLinks().connectors;
  for (Connector& k : all) {
    if (k.field != field || !(Kind(k) & kOtherField) || PartnerPage(k) <= 0 || PartnerField(k) <= 0) continue;
    const Connector* first = nullptr;
    int pointing = 0;
    for (const Connector& o : all) {
      if (o.field == field || !(Kind(o) & kOtherField) || PartnerPage(o) <= 0 || PartnerField(o) != field ||
          Partner(o) != Own(k))
        continue;
      ++pointing;
      if (pointing == 1) {
        first = &o;
        continue;
      }
      if (pointing == 2) {
        MessageBare(707);
        LogConnectorLine(k);
        LogConnectorPairLine(461, *first);
        Plain("<--->");
        LogConnectorPairLine(462, *first);
      }
      LogConnectorPairLine(462, o);
    }
    if (!IecFieldTakesPart(PartnerField(k))) {
      if (SettingsByte(6486) & 4) {
        MessageBare(712);
        LogConnectorLine(k);
        LogConnectorPairLine(461, k);
      }
      continue;
    }
    const Connector* r = nullptr;
    for (const Connector& o : all)
      if (o.field == PartnerField(k) && Own(o) == Partner(k)) {
        r = &o;
        break;
      }
    if (!r) {
      MessageBare(711);
      LogConnectorLine(k);
      LogConnectorPairLine(461, k);
      continue;
    }
    if (Kind(*r) & kSameField) {
      MessageBare(719);
      LogConnectorLine(k);
      LogConnectorPairLine(461, k);
      Plain(Module(463));
      NumbersOf(*r);
      continue;
    }
    if (Partner(*r) != Own(k)) {
      MessageBare(709);
      LogConnectorLine(k);
      LogConnectorPairLine(461, k);
      continue;
    }
    if (PartnerPage(*r) > 0 && !TargetAtPartner(k, *r)) {
      MessageBare(716);
      PartnerPlaceFollows(k, *r);
    }
    if (LabelsDiffer(k, *r)) {
      MessageBare(725);
      LabelLines(k, *r);
    }
    const std::string kn(k.functionName, strnlen(k.functionName, 64)), rn(r->functionName, strnlen(r->functionName, 64));
    if (kn != rn) {
      MessageBare(786);
      Plain(kn + " <---> " + rn);
    } else if ((k.flags & kConnectorTargetFound) && (r->flags & kConnectorTargetFound)) {
      bool differs = false;
      for (int v = 0; v < 3; ++v) differs = differs || k.targetValue[v] != r->targetValue[v];
      if (differs) {
        MessageBare(787);
        for (int v = 0; v < 3; ++v)
          if (k.targetValue[v] != r->targetValue[v]) {
            char line[120];
            std::snprintf(line, sizeof line, " [%s:%i <---> %i]", kn.c_str(), k.targetValue[v], r->targetValue[v]);
            Plain(line);
          }
      }
    }
  }
}
