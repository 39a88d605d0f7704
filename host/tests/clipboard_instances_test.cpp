// The private clipboard between two running instances on one installation: a database
// element group of the sample drawing (its characteristic records and CP1250 texts
// with it) selected by a dragged window and copied through the selection menu by one
// TarvoWin run, and pasted at a click by a second one; the saved drawing holds the
// group whole. A damaged block on the clipboard is refused by the second run with the
// system's message and the drawing is saved unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>
#include <string>
#include <vector>

#include "drawing_records.h"
#include "grafik_record.h"
#include "installation.h"

namespace {

namespace fs = std::filesystem;

// The records of the first database element group of the sample drawing that holds a
// text, from its start to its end.
struct GroupSpan {
  size_t first = 0;
  size_t last = 0;
  bool found = false;
};
GroupSpan FirstGroupWithText(const std::vector<SavedRecord>& records) {
  for (size_t k = 0; k < records.size(); ++k) {
    if (records[k].type != REC_GROUP_START || !records[k].live) continue;
    bool text = false;
    size_t end = k;
    for (size_t j = k + 1; j < records.size(); ++j) {
      if (records[j].type == REC_TEXT) text = true;
      if (records[j].type == REC_GROUP_END) {
        end = j;
        break;
      }
    }
    if (text && end > k) return GroupSpan{k, end, true};
  }
  return {};
}

// The frame that holds the corners of a group start record, widened a little so that
// a window dragged along it takes the whole group and nothing that lies outside it.
struct Window {
  double x1, y1, x2, y2;
};
Window AroundGroup(const SavedRecord& start) {
  DbElemHeader head{};
  std::memcpy(&head, start.payload.data(), std::min(sizeof head, start.payload.size()));
  Window w{head.corners[0], head.corners[1], head.corners[0], head.corners[1]};
  for (int k = 1; k < 4; ++k) {
    w.x1 = std::min(w.x1, head.corners[2 * k]);
    w.x2 = std::max(w.x2, head.corners[2 * k]);
    w.y1 = std::min(w.y1, head.corners[2 * k + 1]);
    w.y2 = std::max(w.y2, head.corners[2 * k + 1]);
  }
  const double margin = std::max(0.5, 0.02 * std::max(w.x2 - w.x1, w.y2 - w.y1));
  return {w.x1 - margin, w.y1 - margin, w.x2 + margin, w.y2 + margin};
}

std::string At(double x, double y) {
  std::ostringstream out;
  out.precision(17);
  out << x << ' ' << y << " drawing\n";
  return out.str();
}

// The first TarvoWin run on the installation: it opens the sample drawing, drags the
// selection window around the group and copies the selection through the selection
// menu; the clipboard keeps it for the next program.
void CopyInTarvoWin(const Installation& install, const Window& w) {
  const fs::path script = install.work() / "copy.tvs";
  std::ofstream(script) << "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
                           "command 1002\n"
                           "wait idle\n"
                           "mouse down left " + At(w.x1, w.y1) +
                               "mouse move " + At((w.x1 + w.x2) / 2, (w.y1 + w.y2) / 2) +
                               "mouse move " + At(w.x2, w.y2) +
                               "mouse up left " + At(w.x2, w.y2) +
                               "wait idle\n"
                               "command 8001\n"
                               "wait idle\n";
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_TRUE(fs::exists(install.root() / ".tarvo-clipboard")) << run.log;
}

std::vector<SavedRecord> PasteInTarvoWin(const Installation& install, const std::string& expect) {
  const fs::path script = install.work() / "paste.tvs";
  std::ofstream(script) << "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
                           "command 1002\n"
                           "wait idle\n"
                           "command 8003\n"
                           "mouse click left 500 400\n"
                           "key escape\n"
                           "wait idle\n" +
                               expect +
                               "save file \"C:\\TarvoWin32\\Drawings\\Beillesztve.Raj\"\n";
  const ProgramOutcome run = install.Run(script.string());
  EXPECT_EQ(run.exitCode, 0) << run.log;
  return SavedRecords(install.root() / "TarvoWin32/Drawings/Beillesztve.Raj");
}

TEST(ClipboardInstances, AGroupCopiedInOneProcessIsPastedWholeInTarvoWin) {
  Installation install;
  const auto sample = SavedRecords(install.root() / "TarvoWin32/Drawings/Minta.Raj");
  const GroupSpan source = FirstGroupWithText(sample);
  ASSERT_TRUE(source.found);
  ASSERT_NO_FATAL_FAILURE(CopyInTarvoWin(install, AroundGroup(sample[source.first])));

  const auto saved = PasteInTarvoWin(install, "");
  ASSERT_GT(saved.size(), sample.size());
  std::vector<SavedRecord> added;
  for (size_t k = sample.size(); k < saved.size(); ++k)
    if (saved[k].live) added.push_back(saved[k]);
  // The window may take neighbours along; the group arrives whole among them, record
  // for record in its order.
  const size_t n = source.last - source.first + 1;
  size_t at = added.size();
  for (size_t k = 0; k + n <= added.size() && at == added.size(); ++k) {
    bool same = true;
    for (size_t j = 0; j < n && same; ++j) same = added[k + j].type == sample[source.first + j].type;
    if (same && added[k].payload.size() >= 128 + 50 &&
        std::equal(added[k].payload.begin() + 128, added[k].payload.begin() + 178,
                   sample[source.first].payload.begin() + 128))
      at = k;
  }
  ASSERT_LT(at, added.size()) << "the group is not among the pasted records";
  for (size_t k = 0; k < n; ++k) {
    const SavedRecord& want = sample[source.first + k];
    SCOPED_TRACE(k);
    const SavedRecord& got = added[at + k];
    EXPECT_EQ(got.type, want.type);
    // Characteristic records and texts arrive byte for byte: names, values, CP1250.
    if (want.type == REC_CHARACTERISTIC) {
      EXPECT_EQ(got.payload, want.payload);
    }
    if (want.type == REC_TEXT) {
      ASSERT_EQ(got.payload.size(), want.payload.size());
      ASSERT_GT(want.payload.size(), sizeof(TextPayloadHead));
      EXPECT_EQ(got.payload[0], want.payload[0]);
      EXPECT_TRUE(std::equal(want.payload.begin() + sizeof(TextPayloadHead), want.payload.end(),
                             got.payload.begin() + sizeof(TextPayloadHead)));
    }
  }
}

TEST(ClipboardInstances, ADamagedBlockIsRefusedAndNothingIsPlaced) {
  Installation install;
  const auto sample = SavedRecords(install.root() / "TarvoWin32/Drawings/Minta.Raj");
  const GroupSpan source = FirstGroupWithText(sample);
  ASSERT_TRUE(source.found);
  ASSERT_NO_FATAL_FAILURE(CopyInTarvoWin(install, AroundGroup(sample[source.first])));
  // The store of the clipboard, one format: its record length made to reach past the
  // block (the block lies at the end of the store).
  const fs::path store = install.root() / ".tarvo-clipboard";
  std::string bytes;
  {
    std::ifstream in(store, std::ios::binary);
    bytes.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(bytes.size(), 24u + 8u + 44u);
  const size_t block = 24 + 8;
  int32_t n = 0;
  std::memcpy(&n, bytes.data() + block + 36, 4);
  ASSERT_GE(n, 0);
  const int32_t hostile = 0x7FFFFF00;
  std::memcpy(bytes.data() + block + 40 + 32 * n, &hostile, 4);
  std::ofstream(store, std::ios::binary | std::ios::trunc) << bytes;

  const auto saved = PasteInTarvoWin(install, "expect box \"[011]\"\n");
  EXPECT_EQ(saved.size(), sample.size());
}

}  // namespace
