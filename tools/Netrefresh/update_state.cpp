#include "update_state.h"

#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "frame/file_beside.h"
#include "refresh_connection.h"

using namespace modulekit;

UpdaterState g_Updater;

std::vector<UpdateMessage>& UpdateMessages() {
  static std::vector<UpdateMessage> messages;
  return messages;
}

void UpdateMessageAdd(int kind, const std::string& text) {
  UpdateMessage message = {};
  message.kind = kind;
  std::snprintf(message.text, 256, "%s", text.c_str());
  UpdateMessages().push_back(message);
}

std::string RefreshText(UINT id) {
  char text[256] = "";
  LoadStringA(g_RefreshInstance, id, text, sizeof text);
  return text;
}

std::string RefreshTextFormatted(UINT id, const std::string& argument) {
  char text[1024];
  std::snprintf(text, sizeof text, RefreshText(id).c_str(), argument.c_str());
  return text;
}

std::string UpdateMessageCompose(const char* tag, UINT id, const char* argument) {
  std::string text;
  if (tag && *tag) {
    std::string word = RefreshText(649);
    if (word.size() > 11) word.resize(11);
    text = "- " + word + ": " + tag + " :";
  }
  if (id != 0)
    text += argument ? RefreshTextFormatted(id, argument) : RefreshText(id);
  else if (argument)
    text += argument;
  return text;
}

void UpdateProgressAdvance(int64_t amount) {
  g_Updater.progressDone += amount;
  if (g_Updater.progressDone < 0) g_Updater.progressDone = 0;
  if (g_Updater.progressBar && g_Updater.expectedProgress > 0)
    SendMessageA(g_Updater.progressBar, PBM_SETPOS,
                 static_cast<WPARAM>(std::min<int64_t>(1000, g_Updater.progressDone * 1000 / g_Updater.expectedProgress)),
                 0);
}

void SearchDialogTextSet(const char* text) {
  if (g_Updater.searchDialog) SetDlgItemTextA(g_Updater.searchDialog, 3201, text);
}

void WriteUpdateHistory(const char* programFolder, const char* store, int kind) {
  const std::string folder = std::string(programFolder) + store + "\\History";
  if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    UpdateMessageAdd(kind, UpdateMessageCompose("[RP027]", 657, folder.c_str()));
    return;
  }
  SYSTEMTIME t;
  GetLocalTime(&t);
  char name[64];
  std::snprintf(name, sizeof name, "%d.%02d.%02d %02d.%02d.%02d.Log", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond);
  const std::string file = folder + "\\" + name;
  char header[256];
  std::snprintf(header, sizeof header, "-%s.: %d.%02d.%02d. %02d:%02d:%02d':%03d''", "Frissítve..."_cp.c_str(),
                t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
  std::string text = std::string(header) + "\r\n-" + "Verzió      "_cp.c_str() + " : " + "V10.1.230904";
  const std::vector<UpdateMessage>& messages = UpdateMessages();
  if (!messages.empty()) text += "\r\n";
  for (const UpdateMessage& m : messages) {
    text += "\r\n";
    if (m.kind == 2)
      text += "Letöltés:.....: "_cp.c_str();
    else if (m.kind == 4)
      text += "Frissítés.....: "_cp.c_str();
    else if (m.kind != 0)
      text += "Ismeretlen....: ";
    text += m.text;
  }
  FileBeside out(file);
  if (!out.Open()) {
    UpdateMessageAdd(kind, RefreshTextFormatted(659, file));
    return;
  }
  if (!out.Write(text) || !out.Commit()) UpdateMessageAdd(kind, RefreshTextFormatted(656, file));
}
