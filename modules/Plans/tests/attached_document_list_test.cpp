// The attached document list: a file inside the project is kept relative to it, a file's
// kind, icons and presence are read from the file and the registry, a document opens
// through the shell (or tells that its file is missing), the list sorts by each key in
// both directions, records that cannot be written are told naming the file (also a
// document's title block data, which its entry then does not take); and the dialog's
// title history, row heights, kept widths and in-place editors.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "cp1250.h"
#include "documents/attached_document_dialog.h"
#include "documents/attached_document_list.h"
#include "frame/module_root.h"
#include "docoutput/attached_documents.h"
#include "platform_file_faults.h"
#include "plans_resources.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "win32_automation.h"
#include "win32_gdi_shell.h"
#include "win32_registry.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

class AttachedDocumentList : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("plans_documents_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "Projektek/Minta.All/Leirasok");
    ASSERT_EQ(PlatformSetDriveRoot(root_.c_str()), 1);
    resources_ = PlansResourcesLoad();
    ASSERT_NE(resources_, nullptr);
    AutomationReset();
    ShellLogClear();
    std::snprintf(FieldProject().projectFolder, sizeof FieldProject().projectFolder, "%s", "C:\\Projektek\\");
    std::snprintf(FieldProject().projectName, sizeof FieldProject().projectName, "%s", "Minta");
    DocumentList() = DocumentListState{};
    DocumentList().projectFolder = DocumentProjectFolder();
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(owner_);
    DocumentList() = DocumentListState{};
    AutomationReset();
    PlansResourcesFree(resources_);
    PlatformSetDriveRoot(nullptr);
    fs::remove_all(root_);
  }
  void Write(const char* relative, const std::string& bytes) {
    std::ofstream(root_ / relative, std::ios::binary) << bytes;
  }
  fs::path root_;
  HINSTANCE resources_ = nullptr;
  HWND owner_ = nullptr;
};

TEST_F(AttachedDocumentList, AFileInsideTheProjectIsKeptRelativeToIt) {
  const struct {
    const char* path;
    int16_t relative;
    const char* folder;
  } cases[] = {
      {"C:\\Projektek\\Minta.All\\Leirasok\\Leiras.pdf", 1, "Leirasok\\"},
      {"c:\\PROJEKTEK\\minta.all\\Leiras.pdf", 1, ""},
      {"C:\\Masik\\Leiras.pdf", 0, "C:\\Masik\\"},
      {"C:\\Projektek\\Minta.Al\\Leiras.pdf", 0, "C:\\Projektek\\Minta.Al\\"},
  };
  for (const auto& c : cases) {
    DocumentEntry entry;
    DocumentPathStore(entry, c.path);
    EXPECT_EQ(entry.relative, c.relative) << c.path;
    EXPECT_EQ(entry.folder, c.folder) << c.path;
    EXPECT_EQ(entry.fileName, "Leiras.pdf") << c.path;
  }
  DocumentEntry moved;
  DocumentPathStore(moved, "C:\\Projektek\\Minta.All\\Leirasok\\Leiras.pdf");
  DocumentList().projectFolder = "C:\\Athelyezve\\Minta.All\\";
  EXPECT_EQ(DocumentFullPath(moved), "C:\\Athelyezve\\Minta.All\\Leirasok\\Leiras.pdf");
}

// The kind comes from the registry's class of the extension (the last '.' among the
// last 12 characters); a missing file wins over the kind.
TEST_F(AttachedDocumentList, TheKindAndPresenceComeFromTheRegistryAndTheFile) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Classes\\.pdf", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                            nullptr), ERROR_SUCCESS);
  RegSetValueExA(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>("PdfFile"), 8);
  RegCloseKey(key);
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Classes\\PdfFile", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                            nullptr), ERROR_SUCCESS);
  RegSetValueExA(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>("PDF dokumentum"), 15);
  RegCloseKey(key);
  Write("Projektek/Minta.All/Leiras.pdf", "%PDF-1.4 12345");
  Write("Projektek/Minta.All/Hosszu.nev.kiterjesztes", "x");
  const std::string noAssociation = cp1250::FromUtf8("Nem társított fájl !!!...");
  const std::string notFound = cp1250::FromUtf8("A fájl nem található!!!...");
  const struct {
    const char* name;
    std::string description;
    int registered;
    int32_t size;
  } cases[] = {
      {"Leiras.pdf", "PDF dokumentum", 1, 14},
      {"Hosszu.nev.kiterjesztes", noAssociation, 0, 1},
      {"Leiras.xyz", notFound, 0, 0},
      {"Hianyzo.pdf", notFound, 1, 0},
  };
  for (const auto& c : cases) {
    DocumentEntry entry;
    entry.fileName = c.name;
    entry.relative = 1;
    GetDocumentIcon(entry);
    EXPECT_EQ(entry.description, c.description) << c.name;
    EXPECT_EQ(entry.registered, c.registered) << c.name;
    EXPECT_EQ(entry.size, c.size) << c.name;
  }
}

TEST_F(AttachedDocumentList, ADocumentOpensThroughTheShellOrTellsItsFileIsMissing) {
  Write("Projektek/Minta.All/Leirasok/Leiras.pdf", "%PDF-1.4");
  DocumentEntry present;
  DocumentPathStore(present, "C:\\Projektek\\Minta.All\\Leirasok\\Leiras.pdf");
  GetDocumentIcon(present);
  DocumentEntry missing;
  DocumentPathStore(missing, "C:\\Projektek\\Minta.All\\Nincs.pdf");
  GetDocumentIcon(missing);
  DocumentList().entries = {present, missing};
  DocumentList().current = 0;
  OpenAttachedDocument(owner_);
  ASSERT_EQ(ShellLogCount(), 1);
  char line[512] = "";
  ShellLogGet(0, line, sizeof line);
  EXPECT_EQ(std::string(line), "open C:\\Projektek\\Minta.All\\Leirasok\\Leiras.pdf");

  DocumentList().current = 1;
  OpenAttachedDocument(owner_);
  EXPECT_EQ(ShellLogCount(), 1) << "a missing file is not handed to the shell";
}

TEST_F(AttachedDocumentList, TheListSortsByEachKeyInBothDirections) {
  const auto entry = [](const char* title, int16_t placement, const char* number) {
    DocumentEntry e;
    e.title = title;
    e.placement = placement;
    e.planNumber = number;
    return e;
  };
  const auto order = [] {
    std::string titles;
    for (const DocumentEntry& e : DocumentList().entries) titles += e.title.substr(0, 1);
    return titles;
  };
  const struct {
    int key;
    bool ascending;
    const char* expected;
  } cases[] = {
      {0, true, "ABC"}, {0, false, "CBA"},
      // "Kimarad!...", "Tervek előtt!...", "Tervek után!..."
      {1, true, "ACB"}, {1, false, "BCA"},
      {2, true, "BCA"}, {2, false, "ACB"},
  };
  for (const auto& c : cases) {
    DocumentList().entries = {entry("C", 0, "T-02"), entry("A", 2, "T-03"), entry("B", 1, "T-01")};
    DocumentSortByKey(c.key, c.ascending);
    EXPECT_EQ(order(), c.expected) << c.key << " " << c.ascending;
    EXPECT_EQ(DocumentList().listChanged, 1);
  }
  DocumentList().entries = {entry("C", 0, "T-02"), entry("A", 2, "T-03"), entry("B", 1, "T-01")};
  DocumentMove(0, 2);
  EXPECT_EQ(order(), "ABC");
  EXPECT_EQ(DocumentList().current, 2);
}

// The field's document database really opened: field 1 of the project, writable.
class AttachedDocumentDatabase : public AttachedDocumentList {
 protected:
  void SetUp() override {
    AttachedDocumentList::SetUp();
    fs::create_directories(root_ / "TarvoWin32");
    fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll", root_ / "TarvoWin32/SegbaseRc.dll");
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    keptClear_ = ProjectServices().clearProjectTreePagesState;
    ProjectServices().clearProjectTreePagesState = [](int32_t) {};
    FieldProject().versionCode = kCurrentProjectVersion;
    FieldUnit().currentField = 1;
    char folder[kFieldPathSize];
    FieldDirectoryGet(folder);
    ASSERT_TRUE(CreateDirectoryA(folder, nullptr));
    Write("Projektek/Minta.All/Leiras.pdf", "%PDF-1.4");
    Write("Projektek/Minta.All/Atadas.pdf", "%PDF-1.4");
    ASSERT_EQ(DocumentListLoad(), 0);
    ASSERT_EQ(DocumentList().writable, 1);
  }
  void TearDown() override {
    PlatformFileFaultSet(nullptr, 0, 0);
    DocumentListClose();
    DataBaseStop();
    FieldUnit().currentField = 0;
    PlanData().newerVersion = 0;
    ProjectServices().clearProjectTreePagesState = keptClear_;
    AttachedDocumentList::TearDown();
  }
  void (*keptClear_)(int32_t) = nullptr;
  static bool Told(const char* file) {
    return AutomationLogFind(AUTOMATION_MESSAGE_BOX, file, 0) >= 0;
  }
};

TEST_F(AttachedDocumentDatabase, ADocumentWhoseRecordsCannotBeWrittenIsToldAndNotAdded) {
  ASSERT_EQ(DocumentAddFile("C:\\Projektek\\Minta.All\\Leiras.pdf"), 0);
  EXPECT_FALSE(Told("Document.Dat"));
  // The title block record of the field is a newer program's: no record goes over it.
  PlanData().newerVersion = 1;
  EXPECT_EQ(DocumentAddFile("C:\\Projektek\\Minta.All\\Atadas.pdf"), 1);
  EXPECT_TRUE(Told("Document.Dat"));
  ASSERT_EQ(DocumentList().entries.size(), 1u);
  EXPECT_EQ(DocumentList().entries[0].fileName, "Leiras.pdf");
}

// The new list is in place, but the database cannot be opened again after it: the
// designer learns which file, and the command does not go on as if it were open.
TEST_F(AttachedDocumentDatabase, ADatabaseThatCannotBeReopenedAfterTheListIsTold) {
  ASSERT_EQ(DocumentAddFile("C:\\Projektek\\Minta.All\\Leiras.pdf"), 0);
  PlatformFileFaultSet("Document.Dat", ERROR_ACCESS_DENIED, 0);
  EXPECT_EQ(DocumentListCommit(owner_, nullptr), 1);
  EXPECT_TRUE(Told("Document.Dat"));
  EXPECT_EQ(docoutput::AttachedDocuments().open, 0);
}

// The title history is a file the designer (or anyone) may edit: a line longer than the
// title's room is cut to its 30 characters when picked, whatever its length.
TEST_F(AttachedDocumentList, ATitlePickedFromAnOverlongHistoryLineIsCutToItsRoom) {
  ModuleInstallRootSet("C:\\");
  fs::create_directories(root_ / "TarvoWin32/UserSettings");
  const std::string longLine(250, 'T');
  Write("TarvoWin32/UserSettings/TervNevLista.ini", "[Dokuments]\r\nModul0=" + longLine + "\r\nModul1=" +
                                                        cp1250::FromUtf8("Kezelési utasítás") + "\r\n");
  DocumentEntry entry;
  entry.element = 1;
  entry.fileName = "Leiras.pdf";
  DocumentList().entries = {entry};
  DocumentList().writable = 1;
  static std::string picked[2];
  AutomationAnswerDialog("CsatoltDokumentumBox", [](HWND dialog, const char*, void*) {
    for (int row = 0; row < 2; ++row) {
      AutomationSelect(dialog, 1656, row);
      picked[row] = DocumentList().entries[0].title;
    }
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  DialogBoxParamA(resources_, "CsatoltDokumentumBox", owner_, AttachedDocumentDlgProc, 0);
  EXPECT_EQ(picked[0], std::string(30, 'T'));
  EXPECT_EQ(picked[1], cp1250::FromUtf8("Kezelési utasítás"));
  ModuleInstallRootSet(nullptr);
}

// A 32 x 32 icon file of one colour, as a program's class names for its documents.
std::string IconFile() {
  std::string bytes;
  const auto u16 = [&](uint16_t v) { bytes.append({static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}); };
  const auto u32 = [&](uint32_t v) {
    u16(static_cast<uint16_t>(v & 0xFFFF));
    u16(static_cast<uint16_t>(v >> 16));
  };
  const uint32_t image = 40 + 32 * 32 * 3 + 32 * 4;
  u16(0), u16(1), u16(1);
  bytes.append({32, 32, 0, 0}), u16(1), u16(24), u32(image), u32(22);
  u32(40), u32(32), u32(64), u16(1), u16(24), u32(0), u32(0), u32(0), u32(0), u32(0), u32(0);
  for (int i = 0; i < 32 * 32; ++i) bytes.append({static_cast<char>(200), 0, 0});
  bytes.append(32 * 4, '\0');
  return bytes;
}

void ClassKey(const std::string& key, const char* value) {
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, ("Software\\Classes\\" + key).c_str(), 0, nullptr, 0, KEY_WRITE,
                            nullptr, &handle, nullptr), ERROR_SUCCESS);
  RegSetValueExA(handle, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), static_cast<DWORD>(std::strlen(value) + 1));
  RegCloseKey(handle);
}

// The row's icons: the one the class's DefaultIcon names (here "%1", the file's own),
// the module's "NoIndent" for a kind no program opens and "NoExist" for a missing file.
TEST_F(AttachedDocumentList, ARowsIconsComeFromItsClassOrTellAMissingOrUnknownFile) {
  ClassKey(".ico", "IcoFile");
  ClassKey("IcoFile", "Ikon");
  ClassKey("IcoFile\\DefaultIcon", "%1");
  Write("Projektek/Minta.All/Jel.ico", IconFile());
  Write("Projektek/Minta.All/Leiras.xyz", "x");
  DocumentList().noExist = LoadIconA(resources_, "NoExist");
  DocumentList().noIndent = LoadIconA(resources_, "NoIndent");
  ASSERT_NE(DocumentList().noExist, nullptr);
  ASSERT_NE(DocumentList().noIndent, nullptr);
  const struct {
    const char* name;
    HICON expected;  // null: an icon of the file's own
  } cases[] = {{"Jel.ico", nullptr}, {"Leiras.xyz", DocumentList().noIndent}, {"Nincs.ico", DocumentList().noExist}};
  for (const auto& c : cases) {
    DocumentEntry entry;
    entry.fileName = c.name;
    entry.relative = 1;
    GetDocumentIcon(entry);
    ASSERT_NE(entry.largeIcon, nullptr) << c.name;
    ASSERT_NE(entry.smallIcon, nullptr) << c.name;
    if (c.expected) {
      EXPECT_EQ(entry.largeIcon, c.expected) << c.name;
      EXPECT_EQ(entry.ownIcons, 0) << c.name;
    } else {
      EXPECT_EQ(entry.ownIcons, 1) << c.name;
      ICONINFO info{};
      ASSERT_TRUE(GetIconInfo(entry.smallIcon, &info));
      BITMAP bitmap{};
      GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
      EXPECT_EQ(bitmap.bmWidth, 32) << "one size alone stands in both";
      DeleteObject(info.hbmColor);
      DeleteObject(info.hbmMask);
    }
    DocumentIconsRelease(entry);
  }
}

// The dialog's list: its rows as high as the icons, made anew at the size switch with the
// widths the designer set, which stay in UserList.ini; a double click gives the title,
// placement and page count their editors, Enter keeping the value and not the dialog.
struct ListSeen {
  int smallRow = 0, largeRow = 0, widthAfter = 0;
  bool listMadeAnew = false, editorShown = false, openAfterEnter = false;
  std::string title;
  int placement = -1, pages = -1;
};
ListSeen g_list;

int RowHeight(HWND dialog) {
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendDlgItemMessageA(dialog, 1651, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  return row.bottom - row.top;
}

void DoubleClick(HWND dialog, int column) {
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = GetDlgItem(dialog, 1651);
  click.hdr.idFrom = 1651;
  click.hdr.code = NM_DBLCLK;
  click.iItem = 0;
  click.iSubItem = column;
  click.ptAction.x = 100;
  SendMessageA(dialog, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&click));
}

TEST_F(AttachedDocumentList, TheListSwitchesItsRowHeightKeepingItsWidthsAndEditsCellsInPlace) {
  ModuleInstallRootSet("C:\\");
  fs::create_directories(root_ / "TarvoWin32/UserSettings");
  DocumentEntry entry;
  entry.element = 1;
  entry.fileName = "Leiras.pdf";
  DocumentList().entries = {entry, entry};
  DocumentList().writable = 1;
  g_list = ListSeen{};
  AutomationAnswerDialog("CsatoltDokumentumBox", [](HWND dialog, const char*, void*) {
    g_list.smallRow = RowHeight(dialog);
    HWND before = GetDlgItem(dialog, 1651);
    SendMessageA(before, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(222, 0));
    AutomationClick(dialog, 32102);
    g_list.listMadeAnew = GetDlgItem(dialog, 1651) != before;
    g_list.largeRow = RowHeight(dialog);
    g_list.widthAfter = static_cast<int>(SendDlgItemMessageA(dialog, 1651, LVM_GETCOLUMNWIDTH, 0, 0));

    DoubleClick(dialog, 0);
    g_list.editorShown = GetDlgItem(dialog, 32120) != nullptr;
    AutomationSetText(dialog, 32120, "Kezelési utasítás");
    AutomationClick(dialog, IDOK);
    g_list.openAfterEnter = IsWindow(dialog) && GetDlgItem(dialog, 32120) == nullptr;
    DoubleClick(dialog, 6);
    AutomationSetText(dialog, 32120, "12");
    AutomationClick(dialog, IDOK);
    DoubleClick(dialog, 1);
    AutomationSelect(dialog, 32121, 2);
    const DocumentEntry& first = DocumentList().entries[0];
    g_list.title = first.title;
    g_list.pages = first.pageCount;
    g_list.placement = first.placement;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  DialogBoxParamA(resources_, "CsatoltDokumentumBox", owner_, AttachedDocumentDlgProc, 0);
  EXPECT_GT(g_list.smallRow, 0);
  EXPECT_GT(g_list.largeRow, g_list.smallRow);
  EXPECT_TRUE(g_list.listMadeAnew);
  EXPECT_EQ(g_list.widthAfter, 222);
  EXPECT_TRUE(g_list.editorShown);
  EXPECT_TRUE(g_list.openAfterEnter);
  EXPECT_EQ(g_list.title, cp1250::FromUtf8("Kezelési utasítás"));
  EXPECT_EQ(g_list.pages, 12);
  EXPECT_EQ(g_list.placement, 2);
  std::ifstream ini(root_ / "TarvoWin32/UserSettings/UserList.ini", std::ios::binary);
  const std::string kept((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
  EXPECT_NE(kept.find("[SetDocumentList]"), std::string::npos) << kept;
  EXPECT_NE(kept.find("Button0=222"), std::string::npos) << kept;
  ModuleInstallRootSet(nullptr);
}

// The title block data of a document edit as far as the document database lets them,
// also on a field whose own pages are read-only; the field's words come back after.
TEST_F(AttachedDocumentDatabase, TheTitleBlockDataOfADocumentFollowTheDocumentDatabase) {
  ASSERT_EQ(DocumentAddFile("C:\\Projektek\\Minta.All\\Leiras.pdf"), 0);
  FieldUnit().fieldWritable = 0;
  ProjectState().projectWritable = 0;
  static int inside[2];
  inside[0] = inside[1] = -1;
  AutomationAnswerDialog("PecsetDialogBox", [](HWND dialog, const char*, void*) {
    inside[0] = FieldUnit().fieldWritable;
    inside[1] = ProjectState().projectWritable;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("CsatoltDokumentumBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 1516);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  DialogBoxParamA(resources_, "CsatoltDokumentumBox", owner_, AttachedDocumentDlgProc, 0);
  EXPECT_EQ(inside[0], 1);
  EXPECT_EQ(inside[1], 1);
  EXPECT_EQ(FieldUnit().fieldWritable, 0);
  EXPECT_EQ(ProjectState().projectWritable, 0);
}

// The database refuses the write of a document's new title block data: the designer
// learns which file and why, and the row keeps the texts the database holds.
TEST_F(AttachedDocumentDatabase, TitleBlockDataTheDatabaseRefusesAreToldAndNotTakenIntoTheRow) {
  ASSERT_EQ(DocumentAddFile("C:\\Projektek\\Minta.All\\Leiras.pdf"), 0);
  const std::string stored = DocumentList().entries[0].planNumber;
  ASSERT_NE(stored, "E-12");
  static std::string shown;
  shown.clear();
  AutomationAnswerDialog("PecsetDialogBox", [](HWND dialog, const char*, void*) {
    AutomationSetText(dialog, 12001, "E-12");
    // The disk full under the open database: its file taken again, every write fails.
    PlatformFileFaultSet("Document.Dat", ERROR_DISK_FULL, 0);
    DataBaseUnitCloseOpen(docoutput::kAttachedDocumentUnit);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("CsatoltDokumentumBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 1516);
    PlatformFileFaultSet(nullptr, 0, 0);
    shown = DocumentList().entries[0].planNumber;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  DialogBoxParamA(resources_, "CsatoltDokumentumBox", owner_, AttachedDocumentDlgProc, 0);
  const int told = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "A fájl nem írható", 0);
  ASSERT_GE(told, 0);
  AutomationEvent event{};
  ASSERT_TRUE(AutomationLogGet(told, &event));
  EXPECT_NE(std::string(event.text).find("Document.Dat"), std::string::npos) << event.text;
  EXPECT_EQ(shown, stored);
  EXPECT_NE(std::string(PlanData().record.drawingNumber), "E-12") << "the record is as the file holds it";
}

}  // namespace
