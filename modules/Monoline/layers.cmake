# The layers of the single-line module, lowest first; the folders of one layer stand side
# by side and may include each other, a folder never includes one of a higher layer.
# - the module's own readers and files (io, a library of its own);
# - the module state its features share: the command ids, the resource texts, help and
#   field state, the variants with the edit state, the host's state, the settings
#   (single-line, QXV-PELO utility, BELIX), the page bookkeeping and the pick of
#   single-line elements;
# - the TERONIS refresh of a QXV-PELO field;
# - the layers of the single-line elements: the voltage-level layers, the IEC 61850
#   single-line settings, layers and word;
# - the pages of the BELIX jobs and the page marker;
# - the checks of placed devices and pages;
# - the shared device edit operations;
# - the BELIX enclosed frames and their membership;
# - the commands of the single-line elements (bus bars, connecting lines, field
#   boundaries, junction points) and the IEC 61850 single-line dialog with its check;
# - the device dialogs and lists, the symbol placement and refresh, the element tools
#   and the device data windows;
# - the QXV-PELO utility dialog, its jobs and the HTML device list;
# - the BELIX XML export with its voltage-level page check;
# - the frame on top: the module's start and end, its menu, tool bars, command table,
#   element callbacks and the page list's moves.
set(monoline_layers
  "io" "base" "teronis" "elements" "pages" "checks" "editing" "enclosed" "drawing" "devices" "utility" "belix"
  "frame")
