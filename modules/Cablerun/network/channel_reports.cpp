// The channel reports and the write-back of the cables' path data.
#include "network/channel_reports.h"

#include <cstdio>
#include <cstring>

#include "cablelists/cable_list.h"
#include "docfiles/plan_file_name.h"
#include "frame/file_beside.h"
#include "frame/worker.h"
#include "network/network_gathering.h"
#include "base/network_tables.h"
#include "base/network_texts.h"
#include "numeric_fields.h"
#include "stores/cable_file.h"
#include "stores/field_unit.h"

using namespace modulekit;

namespace {

constexpr char kPartsHeader[] = "TarvoCAD VOLMARK Chanel Parts Data V8.10";
constexpr char kPlacesHeader[] = "TarvoCAD VOLMARK Chanel Places Data V8.10";
static_assert(sizeof kPartsHeader == 41);
static_assert(sizeof kPlacesHeader == 42);

// A report file written beside its name and put in its place whole by Finish: a stop, a
// kill or a failed write keeps the report made before.
class ReportFile {
 public:
  explicit ReportFile(const char* path) : file_(path) {
    if (!file_.Open()) Tell();
  }
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;
  bool Open() const { return file_.IsOpen(); }
  void Write(const void* bytes, size_t n) {
    if (Open() && n > 0) file_.Write(bytes, n);
  }
  void Write(const std::string& text) { Write(text.data(), text.size()); }
  void Format(const char* format, int32_t a) {
    char text[64];
    std::snprintf(text, sizeof text, format, a);
    Write(text);
  }
  void Number(const char* format, double value) {
    char text[128] = "";
    FormatNumberSafe(text, format, value);
    Write(text);
  }
  void Finish() {
    if (!file_.Commit()) Tell();
  }

 private:
  void Tell() { FileWriteFailureTell(Worker().progressDialog, file_.Path(), file_.Error()); }
  FileBeside file_;
};

bool IsCable(const cablelists::CableListRecord& row) { return !cablelists::IsOtherMaterialRow(row) && !cablelists::IsErrorRow(row); }

int32_t PlaceCode(const CableEndPlace& p) {
  const PlaceData& d = p.data.data;
  return ((d.field == 0 && d.place < 1) || d.device != 0) ? 1 : 0;
}

}  // namespace

std::string EscapeReportText(const char* text, size_t size, const char* separator) {
  std::string out;
  for (size_t i = 0; i < size && text[i]; ++i) {
    if (text[i] == ',')
      out += "#$%";
    else
      out += text[i];
  }
  out += separator;
  if (out.size() > 255) out.resize(255);
  return out;
}

void OrientCablesToPairs() {
  NetworkTables& n = Network();
  for (int32_t r = 0; r < n.pairs.Count; ++r) {
    if (!WorkerKeepRunning()) return;
    const PlacePair& pair = n.pairRows[r];
    for (int32_t c = 0; c < cablelists::CableListCount(); ++c) {
      cablelists::CableListRecord& row = cablelists::CableListRow(c);
      if (!IsCable(row)) continue;
      if (!CableRunsBetween(c, pair.PlaceA, pair.PlaceB) && CableRunsBetween(c, pair.PlaceB, pair.PlaceA)) {
        const cablelists::CableEnd a = row.endA;
        row.endA = row.endB;
        row.endB = a;
      }
    }
  }
}

void WriteChannelPartsReport(const char* path) {
  ProgressInfoText(NetworkString(427).c_str());
  ProgressStatusText("");
  ReportFile f(path);
  if (!f.Open()) return;
  f.Write(kPartsHeader, sizeof kPartsHeader);
  NetworkTables& n = Network();
  for (int32_t i = 0; i < n.segments.Count; ++i) {
    if (!WorkerKeepRunning()) return;
    const ChanelSegment& s = n.segmentRows[i];
    const ChanelElement& owner = n.channelRows[s.Owner].Element;
    char line[512];
    std::snprintf(line, sizeof line, "\r\nChanel: %i, Lap: %i, ucChanel: %i, iDelem: %i,", i,
                  n.channelRows[s.Owner].Page, s.Kind, s.PlaceIndex);
    f.Write(line);
    f.Number(" Xk= %.2f,", s.Start[0]);
    f.Number(" Yk= %.2f,", s.Start[1]);
    f.Number(" Zk= %.2f,", s.Start[2]);
    f.Number(" Xv= %.2f,", s.End[0]);
    f.Number(" Yv= %.2f,", s.End[1]);
    f.Number(" Zv= %.2f,", s.End[2]);
    std::snprintf(line, sizeof line, " Size: %i, %i,", SideDistPos(owner), SideDistNeg(owner));
    f.Write(line);
    f.Write("\r\n  Kabel:");
    for (int32_t r = 0; r < n.pairs.Count; ++r) {
      const PlacePair& pair = n.pairRows[r];
      for (int32_t j = 0; j < pair.Paths.Count; ++j) {
        const ChanelPath& route = pair.PathRows[j];
        bool on = false;
        for (int32_t k = 0; k < route.Segments.Count && !on; ++k) on = route.SegmentRows[k] == i;
        if (!on) continue;
        for (int32_t c = 0; c < pair.Cables.Count; ++c) {
          if (cablelists::CableListRow(pair.CableRows[c]).pathIndex != j) continue;
          char cable[24];
          std::snprintf(cable, sizeof cable, " %i,", pair.CableRows[c]);
          f.Write(cable);
          ProgressStatusText(cable);
        }
      }
    }
    f.Write(" End,");
  }
  f.Finish();
}

void WriteChannelPlacesReport(const char* path) {
  ProgressInfoText(NetworkString(438).c_str());
  ProgressStatusText("");
  ReportFile f(path);
  if (!f.Open()) return;
  f.Write(kPlacesHeader, sizeof kPlacesHeader);
  NetworkTables& n = Network();
  for (int32_t r = 0; r < n.pairs.Count; ++r) {
    if (!WorkerKeepRunning()) return;
    const PlacePair& pair = n.pairRows[r];
    const CableEndPlace& a = PlaceRow(pair.PlaceA);
    const CableEndPlace& b = PlaceRow(pair.PlaceB);
    auto texts = [](const PlaceData& d) {
      return EscapeReportText(d.installation, sizeof d.installation, ",") + " " +
             EscapeReportText(d.location, sizeof d.location, ",") + " " +
             EscapeReportText(d.description, sizeof d.description, ",");
    };
    f.Write("\r\nPlaces: " + texts(a.data.data) + " " + texts(b.data.data));
    f.Write(" Kod= ");
    f.Format(" %i,", PlaceCode(a));
    f.Format(" %i,", PlaceCode(b));
    f.Write(" iD= ");
    char ids[48];
    std::snprintf(ids, sizeof ids, " %i, %i,", pair.PlaceA, pair.PlaceB);
    f.Write(ids);
    const double allowance = a.data.data.cableAllowance + b.data.data.cableAllowance;
    for (int32_t j = 0; j < pair.Paths.Count; ++j) {
      if (!WorkerKeepRunning()) return;
      const ChanelPath& route = pair.PathRows[j];
      f.Write("\r\n");
      f.Number("  Way Long: %.0f,", allowance + route.Length);
      f.Number(" Directions= %.0f,", route.DirectionChange);
      f.Write("\r\n    Chanels:");
      for (int32_t k = 0; k < route.Segments.Count; ++k) f.Format(" %i,", route.SegmentRows[k]);
      f.Write(" End,");
    }
    f.Write(" End Way:");
  }
  f.Finish();
}

void WriteCableRoutesToCableFiles() {
  const int32_t keptField = FieldUnit().currentField;
  const CableStoreKept kept;
  for (int32_t i = 0; i < cablelists::CableListCount(); ++i) {
    if (!WorkerKeepRunning()) break;
    if (!cablelists::cableways::CableRouteRowWritable(cablelists::CableListRow(i))) continue;
    for (int side = 0; side < 2 && WorkerKeepRunning(); ++side) {
      const cablelists::CableEnd end = side == 0 ? cablelists::CableListRow(i).endA : cablelists::CableListRow(i).endB;
      if (end.cableFileField == 0 || end.partnerField == 0 || end.cableIndex <= 0) continue;
      if (cablelists::cableways::CableRouteFileOpen(end.cableFileField, end.partnerField) != 1) continue;
      for (int32_t l = 0; l < cablelists::CableListCount(); ++l) {
        if (!WorkerKeepRunning()) break;
        cablelists::CableListRecord& row = cablelists::CableListRow(l);
        if (!cablelists::cableways::CableRouteRowWritable(row)) continue;
        for (cablelists::CableEnd* e : {&row.endA, &row.endB}) {
          if (e->cableFileField != end.cableFileField || e->partnerField != end.partnerField) continue;
          if (cablelists::cableways::CableRouteRecordWrite(row, e->cableIndex) != 1) continue;
          // Each cable file is rewritten once per cable in this run.
          e->cableFileField = 0;
          e->partnerField = 0;
        }
      }
    }
  }
  FieldUnit().currentField = keptField;
}

void WriteChannelReports() {
  char path[256];
  OrientCablesToPairs();
  BuildPlanFileName("KabelList", "Kab", path);
  cablelists::WriteKabFile(path);
  WriteCableRoutesToCableFiles();
  BuildPlanFileName("PlaceList", "Chn", path);
  WriteChannelPlacesReport(path);
  BuildPlanFileName("ChanelList", "Chn", path);
  WriteChannelPartsReport(path);
}
