# The layers of the cable laying module, lowest first; the folders of one layer stand
# side by side and may include each other, a folder never includes one of a higher layer.
# - the module state its features share, the standards of channels, places, combs and
#   tables with their state files, the analysis and planning settings, the place element
#   with its graphics and tables, the routing network's tables, the attribute editing,
#   the standards box and the dialogs' kept positions (base);
# - the channel element, its drawing, geometry and joining, the channel commands and
#   the channel attribute dialog (channels);
# - the cable comb, its drawing, command and dialogs (combs);
# - the cable laying analysis: the network's gathering, the route search, the reports
#   and the generated pages with their dialogs (network);
# - the mounting places' dialogs, list, symbols and tables (places);
# - the pick command over channels, combs and places (pick);
# - the frame on top, in the module's own folder: the start and end, the menu and the
#   command dispatch (.).
set(cablerun_layers
  "base" "channels" "combs" "network" "places" "pick"
  ".")
