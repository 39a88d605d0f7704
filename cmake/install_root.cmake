# Run by `cmake --install`: lays out the installation's drive under
# <prefix>/lib/tarvocad-volmark/root as a fresh installation has it, the checked-in
# tree root/ and what the build writes into the installation root (root_products.txt),
# never what a run left in build/root. The launcher makes each user's drive from it.
# TARVO_SOURCE_TREE, TARVO_BUILD_ROOT and TARVO_ROOT_PRODUCTS come from the build.
set(drive "${CMAKE_INSTALL_PREFIX}/lib/tarvocad-volmark/root")
file(INSTALL "${TARVO_SOURCE_TREE}/" DESTINATION "${drive}" USE_SOURCE_PERMISSIONS)
file(STRINGS "${TARVO_ROOT_PRODUCTS}" products)
foreach(product IN LISTS products)
  if(NOT EXISTS "${product}")
    message(FATAL_ERROR "${product} is not built: build the target 'product' before installing")
  endif()
  file(RELATIVE_PATH relative "${TARVO_BUILD_ROOT}" "${product}")
  get_filename_component(folder "${relative}" DIRECTORY)
  file(INSTALL "${product}" DESTINATION "${drive}/${folder}" USE_SOURCE_PERMISSIONS)
endforeach()
# The manifest of the installed files with their checksums, in the form of sha256sum
# ("<sha256>  <path>"): the launcher tells by it which files of a user's drive came
# unchanged from an earlier installation and may be brought up to date.
# file(INSTALL) writes under $ENV{DESTDIR}; what it wrote is read and the manifest
# written there too, while the paths in the manifest stay those of the installation.
set(staged "$ENV{DESTDIR}${drive}")
file(GLOB_RECURSE installed RELATIVE "${staged}" "${staged}/*")
list(SORT installed)
set(lines "")
foreach(file IN LISTS installed)
  file(SHA256 "${staged}/${file}" sum)
  string(APPEND lines "${sum}  ${file}\n")
endforeach()
set(manifest "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/tarvocad-volmark/manifest.sha256")
file(WRITE "${manifest}.new" "${lines}")
file(RENAME "${manifest}.new" "${manifest}")
message(STATUS "Installing: ${manifest}")
