// The change report of a compared place in the run's log: a heading, the place line, and
// under it a line for every new or changed device, part, strip, terminal level, cable,
// core, bus wire and jumper, each followed by what its changed connections lead to. A
// line above a change is written only once, just before the first change under it.
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "../model/plan_nature_fitting.h"
#include "plans/error_log.h"
#include "stores/designations.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

bool Running() { return WorkerKeepRunning(); }
bool Marked(uint8_t flags) { return (flags & kFitChanged) != 0; }

// The report's words from the shell's text table; a table that lacks one still gives the
// line its word.
std::string Shell(int32_t id) {
  static const struct {
    int32_t id;
    const char* text;
  } words[] = {{178, "Átkötéspont..."}, {312, "Sorkapocsléc"}, {327, "Típus: "},   {347, "Kábel"},
               {349, "Sorkapocs"},      {350, "Körvezeték"},   {370, "Vezetéktípus: "}, {380, "Jelölés"},
               {387, "Szerelési hely"}, {404, "Mező"}};
  for (const auto& word : words)
    if (word.id == id) return ElectricalDefaultText(id, 64, word.text);
  return ElectricalDefaultText(id, 64, "");
}

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

void Log(const std::string& line) { HibaNaplo(0, line.substr(0, 259).c_str()); }

void Set(ReportLine& line, const std::string& text) {
  std::snprintf(line.text, sizeof line.text, "%s", text.c_str());
  line.logged = false;
}

void Ensure(ReportLine& line) {
  if (line.logged) return;
  Log(line.text);
  line.logged = true;
}

// The wire type part of an item line.
std::string WireTypePart(const ConnectionItem& item) {
  if (!item.typeText[0]) return std::string();
  return " " + Shell(370) + Text(item.typeText);
}

std::string ItemLine(const ConnectionItem& item) {
  const std::string nine(9, ' ');
  char buffer[400];
  switch (item.kind) {
    case 1: {
      std::string line = "         " + Shell(347) + ": ";
      if (item.cableField > 0) {
        std::snprintf(buffer, sizeof buffer, "%s:=%s (%i.) ", Shell(404).c_str(), FittingFieldName(item.cableField).c_str(),
                      item.cableField);
        line += buffer;
      }
      std::snprintf(buffer, sizeof buffer, "%s %s:=%s (%i.) %i./%i. %s, ", Shell(380).c_str(), Text(item.designation).c_str(),
                    FittingFieldName(item.originField).c_str(), item.originField, item.number, item.coreNumber,
                    Text(item.extraText).c_str());
      line += buffer;
      char letters[8] = "";
      NumberToLetterCode(item.secondCoreCode - 1, 0, letters, sizeof letters);
      line += letters;
      std::snprintf(buffer, sizeof buffer, ", %s%s, %s", Shell(327).c_str(), Text(item.placeText).c_str(),
                    Text(item.typeText).c_str());
      return line + buffer;
    }
    case 6:
    case 7: {
      std::string line = nine + Text(item.designation);
      if (item.pointLabel[0]) line += " >" + Text(item.pointLabel);
      return line + WireTypePart(item);
    }
    case 8: {
      std::string line = nine;
      if (item.placeText[0]) line += "=" + Text(item.placeText);
      if (item.extraText[0]) line += "+" + Text(item.extraText);
      return line + " " + Text(item.designation) + WireTypePart(item);
    }
    case 9:
      return nine + " -" + Shell(404) + WireTypePart(item);
    case 64:
      return nine + Text(item.designation) + WireTypePart(item);
    default: {
      std::string line = nine;
      if (item.placeText[0]) line += "=" + Text(item.placeText);
      if (item.extraText[0]) line += "+" + Text(item.extraText);
      return line + "-" + Text(item.designation) + ":" + Text(item.pointLabel) + WireTypePart(item);
    }
  }
}

}  // namespace

void ReportConnectionItem(const ConnectionItem& item, const char* newText, ReportLine& place, ReportLine& element,
                          ReportLine& sub, bool force) {
  if (item.kind == 0 || (!Marked(item.flags) && !force)) return;
  Ensure(place);
  Ensure(element);
  Ensure(sub);
  Log(ItemLine(item) + " - " + newText);
}

void ReportDevicePart(FittingDevicePart part, const char* newText, ReportLine& place, ReportLine& device,
                      bool deviceForced) {
  bool forced = deviceForced;
  if (Marked(part.flags)) {
    Ensure(place);
    Ensure(device);
    Log("      " + Shell(327) + Text(part.partName) + " - " + newText);
    forced = true;
  }
  for (const FittingPointGroup& g : part.groups)
    for (const FittingDevicePoint& pt : g.points) {
      ReportLine point;
      Set(point, "      :" + Text(pt.label));
      for (const ConnectionItem& it : pt.item) ReportConnectionItem(it, newText, place, device, point, forced || Marked(pt.flags));
    }
  for (const FittingSinglePoint& s : part.singles) {
    ReportLine point;
    Set(point, "      :" + Text(s.label));
    for (const ConnectionItem& it : s.item)
      ReportConnectionItem(it, newText, place, device, point, forced || Marked(s.Flags()));
  }
}

void ReportFittingDevices(FittingPlaceData record, const char* newText, ReportLine& place) {
  for (const FittingDevice& d : record.devices) {
    if (!Running()) return;
    ReportLine device;
    Set(device, "   " + DeviceLabelText() + ": -" + Text(d.sign));
    bool forced = false;
    if (Marked(d.flags)) {
      Ensure(place);
      Log(std::string(device.text) + " - " + newText);
      device.logged = true;
      forced = true;
    }
    for (const FittingDevicePart& p : d.parts) ReportDevicePart(p, newText, place, device, forced);
  }
}

void ReportFittingStrips(FittingPlaceData record, const char* newText, ReportLine& place) {
  for (const FittingStrip& s : record.strips) {
    if (!Running()) return;
    ReportLine strip;
    Set(strip, "   " + Shell(312) + ": -" + Text(s.name));
    if (Marked(s.flags)) {
      Ensure(place);
      Log(std::string(strip.text) + " - " + newText);
      strip.logged = true;
    }
    for (const FittingTerminal& t : s.terminals)
      for (const FittingTerminalLevel& l : t.levels) {
        ReportLine level;
        Set(level, "      " + Shell(349) + ": :" + Text(l.label));
        const bool forced = Marked(s.flags) || Marked(t.flags);
        if (forced) {
          Ensure(place);
          Ensure(strip);
          Log(std::string(level.text) + " - " + newText);
          level.logged = true;
        }
        if (t.changeBits != 0) {
          Ensure(place);
          Ensure(strip);
          std::string line = std::string(level.text) + " -> ";
          const char* codes[] = {"L ", "Lw ", "R1 ", "R2 ", "S1 ", "S2 "};
          for (int b = 0; b < 6; ++b)
            if (t.changeBits & (1 << b)) line += codes[b];
          Log(line);
          level.logged = true;
        }
        for (const ConnectionItem& it : l.item) ReportConnectionItem(it, newText, place, strip, level, forced);
      }
  }
}

void ReportCables(const FittingPlaceData& record, const char* newText, ReportLine& place) {
  char core[16] = "";
  std::snprintf(core, sizeof core, "%s", cp1250::FromUtf8("ér....").c_str());
  for (const FittingCable& c : record.cables) {
    if (!Running()) return;
    ReportLine cable;
    Set(cable, "   " + Shell(347) + ": " + Text(c.designation));
    if (Marked(c.flags)) {
      Ensure(place);
      Log(std::string(cable.text) + " - " + newText);
      cable.logged = true;
    }
    for (size_t k = 0; k < c.cores.size(); ++k) {
      ReportLine line;
      char text[64];
      std::snprintf(text, sizeof text, "      -%i.%s", static_cast<int>(k + 1), core);
      Set(line, text);
      if (Marked(c.cores[k].flags)) {
        Ensure(place);
        Ensure(cable);
        Log(std::string(text) + " - " + newText + " <>");
        line.logged = true;
      }
      if (Marked(c.cores[k].item.flags)) ReportConnectionItem(c.cores[k].item, newText, place, cable, line, false);
    }
  }
}

void ReportBusWires(const FittingPlaceData& record, const char* newText, ReportLine& place) {
  for (const FittingBusWire& b : record.busWires) {
    if (!Running()) return;
    ReportLine bus;
    Set(bus, "   " + Shell(350) + ": " + Text(b.name) + " " + Text(b.title));
    if (Marked(b.flags)) {
      Ensure(place);
      Log(std::string(bus.text) + " - " + newText);
      bus.logged = true;
    }
    ReportLine none;
    none.logged = true;
    for (const ConnectionItem& it : b.items)
      if (Marked(it.flags)) ReportConnectionItem(it, newText, place, bus, none, false);
  }
}

void ReportJunctions(const FittingPlaceData& record, const char* newText, ReportLine& place) {
  for (const FittingJunction& j : record.junctions) {
    if (!Running()) return;
    ReportLine junction;
    Set(junction, "   " + Shell(178) + ": " + Text(j.name) + " " + Text(j.suffix));
    if (Marked(j.flags)) {
      Ensure(place);
      Log(std::string(junction.text) + " - " + newText);
      junction.logged = true;
    }
    for (const FittingJumper& m : j.jumpers) {
      std::string line = "      -" + Text(m.fromDesignation) + ":" + Text(m.fromPoint);
      bool marked = false;
      if (Marked(m.fromFlags)) line += std::string(" - ") + newText, marked = true;
      line += " <---> ";
      if (Marked(m.flags)) line += std::string(" - ") + newText, marked = true;
      if (Marked(m.toFlags) && m.toDesignation[0]) {
        line += " -" + Text(m.toDesignation) + ":" + Text(m.toPoint) + " - " + newText;
        marked = true;
      }
      if (!marked) continue;
      Ensure(place);
      Ensure(junction);
      Log(line);
    }
  }
}

void ReportFittingPlace(FittingPlaceData record) {
  const uint8_t mode = ChangeMarkStyle().mode;
  char newText[28] = "";
  std::snprintf(newText, sizeof newText, "%s", cp1250::FromUtf8("Új, beépítendő.............").c_str());
  char loaded[64] = "";
  if (LoadStringA(ModuleResourceInstance(), mode == 1 ? 5008 : 5009, loaded, sizeof loaded) > 0)
    std::snprintf(newText, sizeof newText, "%s", loaded);
  char heading[260] = "";
  LoadStringA(ModuleResourceInstance(), mode == 1 ? 5010 : 5011, heading, sizeof heading - 1);
  std::strcat(heading, ":");
  Log(heading);
  const std::string rule(std::strlen(heading), '-');
  Log(rule);
  ReportLine place;
  const std::string field = record.fieldIndex >= 0 ? FittingFieldName(record.fieldIndex + 1) : std::string();
  std::string line = Shell(387) + ": =" + (field.empty() ? std::string("ME??") : field) + "+" +
                     Text(record.designation) + " - " + Text(record.title);
  ProgressStatusText(line.c_str());
  if (Marked(record.flags)) {
    Log(line + " - " + newText);
    place.logged = true;
  }
  Set(place, line);
  place.logged = Marked(record.flags);
  const FittingKinds k = FittingKindsWanted();
  if (k.deviceReport && Running()) ReportFittingDevices(record, newText, place);
  if (k.strips && Running()) ReportFittingStrips(record, newText, place);
  if (k.cables && Running()) ReportCables(record, newText, place);
  if (k.busWires && Running()) ReportBusWires(record, newText, place);
  if (k.junctions && Running()) ReportJunctions(record, newText, place);
  Log(rule);
}

}  // namespace fittingplans
