// The channel reports and the write-back of the cables' path data.
#include "network/channel_reports.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
// kill or a failed write keeps the report made before. A report is made of millions of
// short texts and numbers, so they are put straight into a block that is written whole.
class ReportFile {
 public:
  explicit ReportFile(const char* path) : file_(path), block_(new char[kBlock]) {
    if (!file_.Open()) Tell();
  }
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;
  bool Open() const { return file_.IsOpen(); }
  void Write(const void* bytes, size_t n) {
    if (kBlock - used_ < n) {
      Flush();
      if (n > kBlock) {
        if (Open()) file_.Write(bytes, n);
        return;
      }
    }
    std::memcpy(block_.get() + used_, bytes, n);
    used_ += n;
  }
  void Write(const char* text) { Write(text, std::strlen(text)); }
  void Write(const std::string& text) { Write(text.data(), text.size()); }
  // " n,": the reports' list item, written for every piece of every route.
  void Item(int32_t n) {
    if (kBlock - used_ < kItemMost) Flush();
    char* at = block_.get() + used_;
    *at++ = ' ';
    at = std::to_chars(at, at + 11, n).ptr;
    *at++ = ',';
    used_ = static_cast<size_t>(at - block_.get());
  }
  // The items of a list of numbers below `texts`' count, their texts made before: a
  // report lists millions of piece numbers, most of them again and again.
  class ItemTexts {
   public:
    explicit ItemTexts(int32_t count) {
      const size_t n = static_cast<size_t>(std::clamp(count, 0, kMost));
      text_.resize(n);
      length_.resize(n);
      for (size_t i = 0; i < n; ++i) {
        char item[16] = " ";
        char* end = std::to_chars(item + 1, item + sizeof item, static_cast<int32_t>(i)).ptr;
        *end++ = ',';
        std::memcpy(&text_[i], item, sizeof text_[i]);
        length_[i] = static_cast<uint8_t>(end - item);
      }
    }
   private:
    friend class ReportFile;
    static constexpr int32_t kMost = 1000000;  // " 999999," fills the eight bytes
    std::vector<uint64_t> text_;
    std::vector<uint8_t> length_;
  };
  void Items(const int32_t* values, int32_t count, const ItemTexts& texts) {
    // A run of items that surely fits the block goes in without a test a piece; a number
    // without a text of its own ends the run and is printed alone.
    const uint64_t* const text = texts.text_.data();
    const uint8_t* const length = texts.length_.data();
    const size_t held = texts.text_.size();
    char* const block = block_.get();
    for (int32_t k = 0; k < count;) {
      const size_t room = (kBlock - used_) / sizeof(uint64_t);
      if (room == 0) {
        Flush();
        continue;
      }
      const int32_t end = k + static_cast<int32_t>(std::min(room, static_cast<size_t>(count - k)));
      size_t at = used_;
      for (; k < end; ++k) {
        const size_t n = static_cast<uint32_t>(values[k]);
        if (n >= held) break;
        std::memcpy(block + at, &text[n], sizeof(uint64_t));
        at += length[n];
      }
      used_ = at;
      if (k < end) Item(values[k++]);
    }
  }
  void Number(const char* format, double value) {
    char text[128] = "";
    FormatNumberSafe(text, format, value);
    Write(text);
  }
  void Finish() {
    Flush();
    if (!file_.Commit()) Tell();
  }

 private:
  static constexpr size_t kBlock = 1 << 16;
  static constexpr size_t kItemMost = 13;  // a blank, a sign, ten digits and the comma
  void Flush() {
    if (Open() && used_ > 0) file_.Write(block_.get(), used_);
    used_ = 0;
  }
  void Tell() { FileWriteFailureTell(Worker().progressDialog, file_.Path(), file_.Error()); }
  FileBeside file_;
  std::unique_ptr<char[]> block_;
  size_t used_ = 0;
};

bool IsCable(const cablelists::CableListRecord& row) { return !cablelists::IsOtherMaterialRow(row) && !cablelists::IsErrorRow(row); }

int32_t PlaceCode(const CableEndPlace& p) {
  const PlaceData& d = p.data.data;
  return ((d.field == 0 && d.place < 1) || d.device != 0) ? 1 : 0;
}

// The cables on each piece, as the parts report lists them: by pair, then by route, then
// in the pair's order, each route that holds a cable listed once for every piece it runs
// on. Made once, so that the report grows with what it lists.
struct PieceCables {
  std::vector<int32_t> cables;          // the used routes' cables, route after route
  std::vector<int32_t> firstOfRoute;    // a used route's first cable in `cables`
  std::vector<int32_t> routesOfPiece;   // the used routes on each piece, piece after piece
  std::vector<int32_t> firstOfPiece;    // a piece's first route in `routesOfPiece`
};

PieceCables CablesOnPieces() {
  const NetworkTables& n = Network();
  const size_t pieces = static_cast<size_t>(std::max(n.segments.Count, 0));
  PieceCables out;
  std::vector<std::pair<int32_t, int32_t>> used;  // route number, cable, of one pair
  std::vector<std::pair<int32_t, int32_t>> onPieces;  // piece, used route
  std::vector<int32_t> seen(pieces, -1);
  for (int32_t r = 0; r < n.pairs.Count; ++r) {
    const PlacePair& pair = n.pairRows[r];
    used.clear();
    for (int32_t c = 0; c < pair.Cables.Count; ++c) {
      const int32_t j = cablelists::CableListRow(pair.CableRows[c]).pathIndex;
      if (j < pair.Paths.Count) used.emplace_back(j, pair.CableRows[c]);
    }
    std::stable_sort(used.begin(), used.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (size_t u = 0; u < used.size();) {
      const int32_t j = used[u].first;
      const int32_t route = static_cast<int32_t>(out.firstOfRoute.size());
      out.firstOfRoute.push_back(static_cast<int32_t>(out.cables.size()));
      for (; u < used.size() && used[u].first == j; ++u) out.cables.push_back(used[u].second);
      const ChanelPath& path = pair.PathRows[j];
      for (int32_t k = 0; k < path.Segments.Count; ++k) {
        const int32_t piece = path.SegmentRows[k];
        if (piece < 0 || static_cast<size_t>(piece) >= pieces || seen[static_cast<size_t>(piece)] == route) continue;
        seen[static_cast<size_t>(piece)] = route;
        onPieces.emplace_back(piece, route);
      }
    }
  }
  out.firstOfRoute.push_back(static_cast<int32_t>(out.cables.size()));
  out.firstOfPiece.assign(pieces + 1, 0);
  for (const auto& [piece, route] : onPieces) ++out.firstOfPiece[static_cast<size_t>(piece) + 1];
  for (size_t p = 1; p <= pieces; ++p) out.firstOfPiece[p] += out.firstOfPiece[p - 1];
  out.routesOfPiece.resize(onPieces.size());
  std::vector<int32_t> next(out.firstOfPiece.begin(), out.firstOfPiece.end() - 1);
  for (const auto& [piece, route] : onPieces)
    out.routesOfPiece[static_cast<size_t>(next[static_cast<size_t>(piece)]++)] = route;
  return out;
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

// Each cable is turned by the pairs it was given to, in the order of the pairs, as a walk
// of every pair over the whole list would turn it: a cable's ends decide only for itself,
// and only the pairs whose places its ends name can turn it.
void OrientCablesToPairs() {
  NetworkTables& n = Network();
  std::vector<int32_t> first(static_cast<size_t>(std::max(cablelists::CableListCount(), 0)) + 1, 0);
  auto held = [&](int32_t c) { return c >= 0 && c < cablelists::CableListCount(); };
  for (int32_t r = 0; r < n.pairs.Count; ++r)
    for (int32_t k = 0; k < n.pairRows[r].Cables.Count; ++k)
      if (held(n.pairRows[r].CableRows[k])) ++first[static_cast<size_t>(n.pairRows[r].CableRows[k]) + 1];
  for (size_t c = 1; c < first.size(); ++c) first[c] += first[c - 1];
  std::vector<int32_t> pairsOf(static_cast<size_t>(first.back()));
  std::vector<int32_t> next(first.begin(), first.end() - 1);
  for (int32_t r = 0; r < n.pairs.Count; ++r)
    for (int32_t k = 0; k < n.pairRows[r].Cables.Count; ++k) {
      const int32_t c = n.pairRows[r].CableRows[k];
      if (held(c)) pairsOf[static_cast<size_t>(next[static_cast<size_t>(c)]++)] = r;
    }
  for (int32_t c = 0; c < cablelists::CableListCount(); ++c) {
    if (!WorkerKeepRunning()) return;
    cablelists::CableListRecord& row = cablelists::CableListRow(c);
    if (!IsCable(row)) continue;
    int32_t last = -1;
    for (int32_t i = first[static_cast<size_t>(c)]; i < first[static_cast<size_t>(c) + 1]; ++i) {
      const int32_t r = pairsOf[static_cast<size_t>(i)];
      if (r == last) continue;
      last = r;
      const PlacePair& pair = n.pairRows[r];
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
  const PieceCables cables = CablesOnPieces();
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
    for (int32_t u = cables.firstOfPiece[static_cast<size_t>(i)]; u < cables.firstOfPiece[static_cast<size_t>(i) + 1]; ++u) {
      const int32_t route = cables.routesOfPiece[static_cast<size_t>(u)];
      for (int32_t c = cables.firstOfRoute[static_cast<size_t>(route)]; c < cables.firstOfRoute[static_cast<size_t>(route) + 1]; ++c) {
        const int32_t cable = cables.cables[static_cast<size_t>(c)];
        f.Item(cable);
        char shown[16] = " ";
        *std::to_chars(shown + 1, shown + sizeof shown - 2, cable).ptr = ',';
        ProgressStatusText(shown);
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
  const ReportFile::ItemTexts pieceTexts(n.segments.Count);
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
    f.Item(PlaceCode(a));
    f.Item(PlaceCode(b));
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
      f.Items(route.SegmentRows, route.Segments.Count, pieceTexts);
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
