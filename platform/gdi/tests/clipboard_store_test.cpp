// The clipboard's store under the drive root, when it is damaged, hostile, or cannot be
// written: readers see an empty clipboard or the previous one, never half of a copy.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gdi_fixture.h"
#include "temp_drive.h"

namespace {

using Bytes = std::vector<uint8_t>;

HGLOBAL Text(const std::string& text) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
  GlobalUnlock(h);
  return h;
}

// The text of a clipboard block, read no further than the block (damage may have
// taken its terminator).
std::string Read(HANDLE h) {
  const auto* p = static_cast<const char*>(h ? GlobalLock(h) : nullptr);
  if (!p) return "(none)";
  const std::string text(p, strnlen(p, GlobalSize(h)));
  GlobalUnlock(h);
  return text;
}

void Copy(const std::string& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, Text(text));
  CloseClipboard();
}

Bytes Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void Save(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Runs `body` in a child process that is killed after a few seconds; its exit code.
template <class F>
int InChild(F body) {
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(10);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a reader sees: "" for an empty clipboard, else the text.
std::string Seen() {
  const bool listed = IsClipboardFormatAvailable(CF_TEXT);
  const int count = CountClipboardFormats();
  if (!OpenClipboard(nullptr)) return "(cannot open)";
  const std::string text = Read(GetClipboardData(CF_TEXT));
  CloseClipboard();
  if (text == "(none)") return listed || count ? "(listed but missing)" : "";
  return listed ? text : "(not listed)";
}

TEST(ClipboardStore, DamagedStoresAreAnEmptyClipboard) {
  TempDrive drive;
  const std::string store = drive.Linux(".tarvo-clipboard");
  Copy("Kábel K12");
  const Bytes good = Load(store);
  ASSERT_GT(good.size(), 24u);
  ASSERT_EQ(Seen(), "Kábel K12");

  // Every truncation of a good store, and one byte too many.
  for (size_t size = 0; size < good.size(); ++size) {
    Save(store, Bytes(good.begin(), good.begin() + ptrdiff_t(size)));
    ASSERT_EQ(Seen(), "") << "cut to " << size << " bytes";
  }
  Bytes longer = good;
  longer.push_back(0);
  Save(store, longer);
  EXPECT_EQ(Seen(), "");

  struct Damage {
    const char* name;
    size_t at;
    Bytes bytes;
  };
  const Damage damages[] = {
      {"magic", 0, {'X'}},
      {"count too high", 20, {2, 0, 0, 0}},
      {"count huge", 20, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"length huge", 28, {0xFF, 0xFF, 0xFF, 0x7F}},
      {"length one short", 28, {uint8_t(good[28] - 1)}},
  };
  for (const Damage& d : damages) {
    Bytes bad = good;
    std::copy(d.bytes.begin(), d.bytes.end(), bad.begin() + ptrdiff_t(d.at));
    Save(store, bad);
    EXPECT_EQ(Seen(), "") << d.name;
  }

  // A bitmap entry that claims more pixels than it carries.
  Bytes bitmap(24 + 8 + 8, 0);
  std::memcpy(bitmap.data(), "TVCB", 4);
  bitmap[4] = 77;                                     // sequence
  bitmap[20] = 1;                                     // one format
  bitmap[24] = CF_BITMAP;                             // format, length 8
  bitmap[28] = 8;
  bitmap[32] = bitmap[36] = 0x40;                     // 8000 x 8000
  bitmap[33] = bitmap[37] = 0x1F;
  Save(store, bitmap);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
  CloseClipboard();

  // Not a file at all: a folder, then a pipe (which must not make a reader wait).
  std::filesystem::remove(store);
  std::filesystem::create_directory(store);
  EXPECT_EQ(Seen(), "");
  std::filesystem::remove(store);
  ASSERT_EQ(mkfifo(store.c_str(), 0600), 0);
  EXPECT_EQ(InChild([] { return Seen() == "" ? 0 : 1; }), 0);
  // A copy replaces whatever was there.
  Copy("after");
  EXPECT_EQ(Seen(), "after");
}

TEST(ClipboardStore, FailedWriteLeavesThePreviousStore) {
  TempDrive drive;
  const std::string store = drive.Linux(".tarvo-clipboard");
  Copy("previous");
  const Bytes before = Load(store);
  // A disk that fills up part way through the header, and one part way through the
  // data, with copies smaller and larger than any write buffer.
  for (const rlim_t limit : {rlim_t(10), rlim_t(before.size() + 4)}) {
    for (const size_t size : {size_t(200), size_t(200000)}) {
      SCOPED_TRACE(std::to_string(limit) + " bytes of disk, copy of " + std::to_string(size));
      EXPECT_EQ(InChild([&] {
                  signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing us
                  const rlimit full{limit, limit};
                  setrlimit(RLIMIT_FSIZE, &full);
                  if (!OpenClipboard(nullptr)) return 1;
                  EmptyClipboard();
                  SetClipboardData(CF_TEXT, Text(std::string(size, 'x')));
                  CloseClipboard();
                  return 0;
                }),
                0);
      EXPECT_EQ(Load(store), before);
      EXPECT_FALSE(std::filesystem::exists(store + ".new"));
      EXPECT_EQ(InChild([] { return Seen() == "previous" ? 0 : 1; }), 0);
    }
  }
  // With room again, copies go through.
  Copy("next");
  EXPECT_EQ(Seen(), "next");
}

}  // namespace
