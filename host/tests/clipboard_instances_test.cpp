// The private clipboard between two running instances on one installation: a database
// element group of the sample drawing (its characteristic records and CP1250 texts
// with it) copied by one process and pasted by TarvoWin at a click; the saved drawing
// holds the group whole. A damaged block on the clipboard is refused by TarvoWin with
// the system's message and the drawing is saved unchanged.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "clipboard.h"
#include "drawing_file.h"
#include "drawing_name.h"
#include "drawing_records.h"
#include "host_record.h"
#include "installation.h"
#include "platform_paths.h"
#include "record_api.h"
#include "selection_lists.h"
#include "shell_startup.h"
#include "win32.h"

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

// A second process on the installation: it opens the sample drawing, selects that
// group and copies it to the clipboard. The exit code says how far it came.
int CopyInOtherProcess(const Installation& install) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (PlatformSetDriveRoot(install.root().c_str()) != 1) _exit(10);
    static ApplDllVezMu host;
    HostRecordInit(&host);
    host.BaseResourceInstance = HostBaseResourceLoad(&host);
    if (SetSubMainAdress(&host) != 0 || GetSystemData() != 0) _exit(11);
    SetDrawingName("C:\\TarvoWin32\\Drawings\\", "Minta.Raj");
    LoadDrawingData();
    DrawingDataAdress(1);
    host.GroupSkipMode = 0;
    rewind_record();
    int32_t group = -1;
    for (uint8_t t = next_record(251, 1); t != REC_TERMINATOR; t = next_record(251, 1)) {
      const int32_t address = get_record_adress(1002);
      if (t == REC_GROUP_START && group < 0) group = address;
      if (t == REC_GROUP_END) group = -1;
      if (t == REC_TEXT && group >= 0) break;
    }
    if (group < 0) _exit(12);
    DesignationElemListaAdd(static_cast<int8_t>(REC_GROUP_START), group, 0);
    SetDesignationReference(100.0, 100.0, 0);
    CopyDataToClipboard(0);
    _exit(IsDataInBaseClipboard() == 1 ? 0 : 13);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
  ASSERT_EQ(CopyInOtherProcess(install), 0);
  const auto sample = SavedRecords(install.root() / "TarvoWin32/Drawings/Minta.Raj");
  const GroupSpan source = FirstGroupWithText(sample);
  ASSERT_TRUE(source.found);

  const auto saved = PasteInTarvoWin(install, "");
  ASSERT_GT(saved.size(), sample.size());
  std::vector<SavedRecord> added;
  for (size_t k = sample.size(); k < saved.size(); ++k)
    if (saved[k].live) added.push_back(saved[k]);
  ASSERT_EQ(added.size(), source.last - source.first + 1);
  for (size_t k = 0; k < added.size(); ++k) {
    const SavedRecord& want = sample[source.first + k];
    SCOPED_TRACE(k);
    EXPECT_EQ(added[k].type, want.type);
    // Characteristic records and texts arrive byte for byte: names, values, CP1250.
    if (want.type == REC_CHARACTERISTIC) {
      EXPECT_EQ(added[k].payload, want.payload);
    }
    if (want.type == REC_TEXT) {
      ASSERT_EQ(added[k].payload.size(), want.payload.size());
      ASSERT_GT(want.payload.size(), sizeof(TextPayloadHead));
      EXPECT_EQ(added[k].payload[0], want.payload[0]);
      EXPECT_TRUE(std::equal(want.payload.begin() + sizeof(TextPayloadHead), want.payload.end(),
                             added[k].payload.begin() + sizeof(TextPayloadHead)));
    }
  }
}

TEST(ClipboardInstances, ADamagedBlockIsRefusedAndNothingIsPlaced) {
  Installation install;
  ASSERT_EQ(CopyInOtherProcess(install), 0);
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

  const auto sample = SavedRecords(install.root() / "TarvoWin32/Drawings/Minta.Raj");
  const auto saved = PasteInTarvoWin(install, "expect box \"[011]\"\n");
  EXPECT_EQ(saved.size(), sample.size());
}

}  // namespace
