// Stand-ins for shell services that the documentation modules call and the shell does
// not offer yet.
#include "message_box.h"
#include "volmarkmain.h"

// Until the shell's about box takes a module's instance, the version is shown plainly.
TARVO_EXPORT void BoxAbout(HWND owner, HINSTANCE, int32_t, const char* version) {
  BaseMessageBox(owner, version, "TarvoCAD VOLMARK", 0x40);
}
