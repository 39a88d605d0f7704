// Registry: keys and values with the Windows return codes, the four roots, the store
// file's format, changes seen across processes, and damaged store files refused.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cp1250.h"
#include "temp_drive.h"
#include "win32_registry.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

std::string StoreText(const TempDrive& drive) {
  std::ifstream in(drive.Linux("Windows/Registry.txt"), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteStore(const TempDrive& drive, const std::string& text) {
  fs::create_directories(drive.Linux("Windows"));
  // A new file (new inode) as every writer makes it, so that readers see a new version.
  const std::string path = drive.Linux("Windows/Registry.txt");
  std::ofstream(path + ".new", std::ios::binary) << text;
  fs::rename(path + ".new", path);
}

HKEY Create(HKEY root, const char* path, DWORD* disposition = nullptr) {
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &key, disposition),
            ERROR_SUCCESS)
      << path;
  return key;
}

LSTATUS SetText(HKEY key, const char* name, DWORD type, const std::string& text) {
  return RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1));
}

// The value's bytes (ERROR_SUCCESS) or the error.
LSTATUS Query(HKEY key, const char* name, std::string& data, DWORD* type = nullptr) {
  DWORD size = 0;
  LSTATUS status = RegQueryValueExA(key, name, nullptr, type, nullptr, &size);
  if (status != ERROR_SUCCESS) return status;
  data.assign(size, '\0');
  status = RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE*>(data.data()), &size);
  data.resize(size);
  return status;
}

}  // namespace

TEST(Registry, CreateOpenAndDispositions) {
  TempDrive drive;
  DWORD disposition = 0;
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Tarvo\\Volmark", &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(key);
  key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\tarvo\\VOLMARK\\", &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(key);

  HKEY opened = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\TARVO", 0, KEY_READ, &opened),
            ERROR_SUCCESS);
  HKEY child = nullptr;
  EXPECT_EQ(RegOpenKeyExA(opened, "volmark", 0, KEY_READ, &child), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(opened), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(opened), ERROR_INVALID_HANDLE);

  struct Case {
    HKEY root;
    const char* path;
    LSTATUS expected;
  } cases[] = {
      {HKEY_LOCAL_MACHINE, "Software\\Missing", ERROR_FILE_NOT_FOUND},
      {HKEY_CURRENT_USER, "Software\\Tarvo", ERROR_FILE_NOT_FOUND},  // roots are apart
      {HKEY_LOCAL_MACHINE, "\\Software", ERROR_BAD_PATHNAME},
      {reinterpret_cast<HKEY>(0x1234), "Software", ERROR_INVALID_HANDLE},
  };
  for (const Case& c : cases) {
    HKEY result = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExA(c.root, c.path, 0, KEY_READ, &result), c.expected) << c.path;
    EXPECT_EQ(result, nullptr);
  }
  // A root with an empty subkey path opens as itself; closing a root is harmless.
  EXPECT_EQ(RegOpenKeyExA(HKEY_USERS, nullptr, 0, KEY_READ, &opened), ERROR_SUCCESS);
  EXPECT_EQ(opened, HKEY_USERS);
  EXPECT_EQ(RegCloseKey(HKEY_USERS), ERROR_SUCCESS);
}

TEST(Registry, ValuesOfEveryTypeComeBackAsStored) {
  TempDrive drive;
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Tarvo");
  const DWORD number = 0x2a;
  const BYTE bytes[] = {1, 0, 0xff};
  const std::string multi = "a\0bc\0\0"s;
  EXPECT_EQ(SetText(key, "Text", REG_SZ, "Tervjegyzék"_cp.c_str()), ERROR_SUCCESS);
  EXPECT_EQ(SetText(key, "Path", REG_EXPAND_SZ, "%SystemRoot%\\x"), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(key, "Blob", 0, REG_BINARY, bytes, sizeof bytes), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(key, "List", 0, REG_MULTI_SZ,
                           reinterpret_cast<const BYTE*>(multi.data()), 6),
            ERROR_SUCCESS);
  EXPECT_EQ(SetText(key, nullptr, REG_SZ, "default"), ERROR_SUCCESS);

  struct Case {
    const char* name;
    DWORD type;
    std::string data;
  } cases[] = {
      {"TEXT", REG_SZ, "Tervjegyzék"_cp.c_str() + "\0"s},
      {"path", REG_EXPAND_SZ, "%SystemRoot%\\x\0"s},
      {"Count", REG_DWORD, "\x2a\0\0\0"s},
      {"Blob", REG_BINARY, "\x01\x00\xff"s},
      {"List", REG_MULTI_SZ, multi},
      {"", REG_SZ, "default\0"s},
      {nullptr, REG_SZ, "default\0"s},
  };
  for (const Case& c : cases) {
    std::string data;
    DWORD type = 0;
    EXPECT_EQ(Query(key, c.name, data, &type), ERROR_SUCCESS) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(data, c.data) << c.name;
  }
  std::string data;
  EXPECT_EQ(Query(key, "Nope", data), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST(Registry, QuerySizesAndShortBuffers) {
  TempDrive drive;
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Sizes");
  SetText(key, "Name", REG_SZ, "abcdef");
  DWORD size = 0;
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 7u);
  char buffer[8] = "#######";
  size = 3;
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer),
                             nullptr),
            ERROR_INVALID_PARAMETER);
  size = sizeof buffer;
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(buffer, "abcdef");
  EXPECT_EQ(size, 7u);
  RegCloseKey(key);
}

TEST(Registry, EnumerationOrderAndEnd) {
  TempDrive drive;
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Enum");
  for (const char* sub : {"beta", "Alpha", "gamma"}) RegCloseKey(Create(key, sub));
  for (const char* name : {"Zeta", "Eta", "Theta"}) SetText(key, name, REG_SZ, name);

  char name[16];
  DWORD size;
  std::string keys;
  for (DWORD i = 0;; ++i) {
    size = sizeof name;
    const LSTATUS status = RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(status, ERROR_SUCCESS);
    EXPECT_EQ(size, std::strlen(name));
    keys += std::string(name) + ",";
  }
  EXPECT_EQ(keys, "Alpha,beta,gamma,");  // subkeys sorted without regard to case

  std::string values;
  for (DWORD i = 0;; ++i) {
    size = sizeof name;
    char data[16];
    DWORD dataSize = sizeof data;
    DWORD type = 0;
    const LSTATUS status = RegEnumValueA(key, i, name, &size, nullptr, &type,
                                         reinterpret_cast<BYTE*>(data), &dataSize);
    if (status == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(status, ERROR_SUCCESS);
    EXPECT_STREQ(data, name);
    values += std::string(name) + ",";
  }
  EXPECT_EQ(values, "Zeta,Eta,Theta,");  // values in the order they were set

  size = 5;  // "Theta" needs 6 with its NUL
  EXPECT_EQ(RegEnumValueA(key, 2, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  size = 5;
  EXPECT_EQ(RegEnumKeyExA(key, 2, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  size = sizeof name;
  char small[2];
  DWORD smallSize = sizeof small;
  EXPECT_EQ(RegEnumValueA(key, 0, name, &size, nullptr, nullptr, reinterpret_cast<BYTE*>(small),
                          &smallSize),
            ERROR_MORE_DATA);
  EXPECT_EQ(smallSize, 5u);

  DWORD subKeys = 0, maxSubKey = 0, values_ = 0, maxName = 0, maxData = 0;
  EXPECT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, &maxSubKey, nullptr,
                             &values_, &maxName, &maxData, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subKeys, 3u);
  EXPECT_EQ(maxSubKey, 5u);
  EXPECT_EQ(values_, 3u);
  EXPECT_EQ(maxName, 5u);
  EXPECT_EQ(maxData, 6u);
  RegCloseKey(key);
}

TEST(Registry, DeletingValuesAndKeys) {
  TempDrive drive;
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Del\\Leaf");
  SetText(key, "v", REG_SZ, "x");
  EXPECT_EQ(RegDeleteValueA(key, "V"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "V"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Del"), ERROR_ACCESS_DENIED);  // has one
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "software\\del\\leaf"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Del\\Leaf"), ERROR_FILE_NOT_FOUND);
  // A handle outlives its key; calls on it say the key is gone.
  std::string data;
  EXPECT_EQ(Query(key, "v", data), ERROR_KEY_DELETED);
  EXPECT_EQ(SetText(key, "v", REG_SZ, "x"), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, ""), ERROR_ACCESS_DENIED);
}

TEST(Registry, ClassesRootIsTheMachinesClasses) {
  TempDrive drive;
  HKEY key = Create(HKEY_CLASSES_ROOT, ".txt");
  SetText(key, nullptr, REG_SZ, "txtfile");
  RegCloseKey(key);
  HKEY machine = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Classes\\.TXT", 0, KEY_QUERY_VALUE,
                          &machine),
            ERROR_SUCCESS);
  std::string data;
  EXPECT_EQ(Query(machine, "", data), ERROR_SUCCESS);
  EXPECT_EQ(data, "txtfile\0"s);
  RegCloseKey(machine);
}

TEST(Registry, StoreFileIsReadableText) {
  TempDrive drive;
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Tarvo");
  const DWORD number = 10;
  SetText(key, nullptr, REG_SZ, "root");
  SetText(key, "Quote\"Back\\slash", REG_SZ, "Kábel\tjel"_cp.c_str());
  RegSetValueExA(key, "N", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
  RegSetValueExA(key, "Odd", 0, REG_SZ, reinterpret_cast<const BYTE*>("ab"), 2);  // no NUL
  RegSetValueExA(key, "Q", 0, REG_QWORD, reinterpret_cast<const BYTE*>("\1\0\0\0\0\0\0\0"), 8);
  RegSetValueExA(key, "L", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>("x\0y\0"), 5);
  RegCloseKey(key);
  EXPECT_EQ(StoreText(drive),
            "TarvoRegistry 1\n"
            "[HKEY_CURRENT_USER]\n"
            "[HKEY_LOCAL_MACHINE]\n"
            "[HKEY_LOCAL_MACHINE\\Software]\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Tarvo]\n"
            "@=sz:\"root\"\n"
            "\"Quote\\\"Back\\\\slash\"=sz:\"Kábel\\x09jel\"\n"
            "\"N\"=dword:0000000a\n"
            "\"Odd\"=hex(1):61,62\n"
            "\"Q\"=hex(b):01,00,00,00,00,00,00,00\n"
            "\"L\"=multi_sz:\"x\",\"y\"\n"
            "[HKEY_USERS]\n");
}

TEST(Registry, ChangesOfAnotherProcessAreSeen) {
  TempDrive drive;
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Shared");
  SetText(key, "v", REG_SZ, "parent");
  const pid_t child = fork();
  if (child == 0) {
    HKEY own = nullptr;
    bool ok = RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Shared", 0, KEY_ALL_ACCESS, &own) ==
              ERROR_SUCCESS;
    std::string data;
    ok = ok && Query(own, "v", data) == ERROR_SUCCESS && data == "parent\0"s;
    ok = ok && SetText(own, "v", REG_SZ, "child") == ERROR_SUCCESS;
    _exit(ok ? 0 : 1);
  }
  int status = -1;
  waitpid(child, &status, 0);
  ASSERT_EQ(status, 0);
  std::string data;
  EXPECT_EQ(Query(key, "v", data), ERROR_SUCCESS);
  EXPECT_EQ(data, "child\0"s);
  // A hand edit of the file is seen too, escapes and UTF-8 read back.
  WriteStore(drive,
             "TarvoRegistry 1\r\n"
             "; edited by hand\r\n"
             "\r\n"
             "[HKEY_LOCAL_MACHINE\\Software\\Shared]\r\n"
             "\"v\"=sz:\"Őr\\\\\\\"\\x01\"\r\n"
             "[HKEY_CLASSES_ROOT\\.dwg]\r\n");
  EXPECT_EQ(Query(key, "v", data), ERROR_SUCCESS);
  EXPECT_EQ(data, "Őr\\\"\x01"_cp.c_str() + "\0"s);
  HKEY classes = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, ".DWG", 0, KEY_READ, &classes), ERROR_SUCCESS);
  RegCloseKey(classes);
  RegCloseKey(key);
}

TEST(Registry, DamagedStoreIsRefusedAndKeptAsItIs) {
  TempDrive drive;
  const char* damaged[] = {
      "not a registry\n",
      "TarvoRegistry 2\n",
      "TarvoRegistry 1\n\"v\"=sz:\"value before any key\"\n",
      "TarvoRegistry 1\n[HKEY_NOWHERE\\x]\n",
      "TarvoRegistry 1\n[HKEY_LOCAL_MACHINE\\a\\\\b]\n",
      "TarvoRegistry 1\n[HKEY_LOCAL_MACHINE\n",
      "TarvoRegistry 1\n[HKEY_LOCAL_MACHINE]\n\"v\"=sz:\"unterminated\n",
      "TarvoRegistry 1\n[HKEY_LOCAL_MACHINE]\n\"v\"=dword:123\n",
      "TarvoRegistry 1\n[HKEY_LOCAL_MACHINE]\n\"v\"=hex:0g\n",
      "TarvoRegistry 1\n[HKEY_LOCAL_MACHINE]\n\"v\"=hex(zz):00\n",
      "TarvoRegistry 1\n[HKEY_LOCAL_MACHINE]\n\"v\"=sz:\"bad \\q escape\"\n",
      "TarvoRegistry 1\n[HKEY_LOCAL_MACHINE]\n\"v\"=sz:\"\xff not UTF-8\"\n",
      "TarvoRegistry 1\n[HKEY_LOCAL_MACHINE]\n\"v\"=multi_sz:\"a\",\n",
      "TarvoRegistry 1\n[HKEY_LOCAL_MACHINE]\n\"\"=sz:\"empty name is @\"\n",
  };
  for (const char* text : damaged) {
    WriteStore(drive, text);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "x", 0, KEY_READ, &key), ERROR_BADDB) << text;
    EXPECT_EQ(SetText(HKEY_LOCAL_MACHINE, "v", REG_SZ, "x"), ERROR_BADDB) << text;
    EXPECT_EQ(StoreText(drive), text);
  }
  // Once mended, the store works again.
  WriteStore(drive, "TarvoRegistry 1\n[HKEY_LOCAL_MACHINE]\n\"v\"=dword:00000001\n");
  std::string data;
  EXPECT_EQ(Query(HKEY_LOCAL_MACHINE, "v", data), ERROR_SUCCESS);
}

TEST(Registry, TruncatedStoresNeverCrash) {
  TempDrive drive;
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Tarvo\\Deep");
  SetText(key, "Text", REG_SZ, "Tervjegyzék"_cp.c_str());
  RegSetValueExA(key, "Bin", 0, REG_BINARY, reinterpret_cast<const BYTE*>("\1\2\3"), 3);
  RegSetValueExA(key, "L", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>("x\0y\0"), 5);
  RegCloseKey(key);
  const std::string whole = StoreText(drive);
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    WriteStore(drive, whole.substr(0, cut));
    HKEY opened = nullptr;
    const LSTATUS status =
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Tarvo\\Deep", 0, KEY_READ, &opened);
    EXPECT_TRUE(status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ||
                status == ERROR_BADDB)
        << cut;
    if (status == ERROR_SUCCESS) {
      char name[32];
      DWORD size = sizeof name;
      for (DWORD i = 0; RegEnumValueA(opened, i, name, &size, nullptr, nullptr, nullptr, nullptr) ==
                        ERROR_SUCCESS;
           ++i) {
        size = sizeof name;
      }
      RegCloseKey(opened);
    }
  }
}
