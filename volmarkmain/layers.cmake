# The feature folders of the shell in their layers, lowest first; the folders of one
# layer stand side by side and may use each other, a folder never includes or calls one
# of a higher layer.
# - the context the start hands every feature, with the running module;
# - the records (Ell, the system paths and settings, the state files) beside the services
#   (the message box and log, texts, lists, the sequence lock, the module services that
#   need no menu, the stand-ins): a record's write failure is told through the message
#   box, and the services read the paths and Ell;
# - the qualified databases with their terminal catalogue;
# - the optical cable data, the V9.10 terminal tables, the plate cut-out plans;
# - the markers, which tell the page tool of changed marks through the hook it installs;
# - the station explorer beside the menus: the menus show the explorer's floating menu
#   items, the explorer sets the menu bar after a project switch;
# - the Routewise link, which tells the project tree of a project switch through the
#   hook it installs;
# - the log files with their viewer, which tells the page tool of its changes likewise;
# - the page tool; the project tree;
# - the module start beside the start on top (SubSystemMain to SubSystemClose): a
#   module's about box is the start's.
# The face (include/) and the tests stand outside the layers.
set(volmarkmain_layers
  "context"
  "records services"
  "qualified"
  "optical terminals plates"
  "markers"
  "explorer menus"
  "routewise"
  "log"
  "pagetool"
  "projecttree"
  "modulestart start")
