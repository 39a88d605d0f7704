// Stand-ins for shell services that the documentation modules call and the shell does
// not offer yet: each notes in the system log that its step was left out.
#include "message_box.h"
#include "volmarkmain.h"

TARVO_EXPORT void SetProjectPagesProhibid(int32_t locked) {
  SystemLogMap("Shell service not available", locked ? "SetProjectPagesProhibid(1)" : "SetProjectPagesProhibid(0)");
}

TARVO_EXPORT void SetPlansWiewCommand(int32_t) {
  SystemLogMap("Shell service not available", "SetPlansWiewCommand");
}

// Until the shell's about box takes a module's instance, the version is shown plainly.
TARVO_EXPORT void BoxAbout(HWND owner, HINSTANCE, int32_t, const char* version) {
  BaseMessageBox(owner, version, "TarvoCAD VOLMARK", 0x40);
}
