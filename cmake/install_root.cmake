# Run by `cmake --install`: lays out the installation's drive under
# <prefix>/lib/tarvocad-volmark/root as a fresh installation has it, the checked-in
# tree root/ and what the build writes into the installation root (root_products.txt),
# never what a run left in build/root. The launcher makes each user's drive from it.
# TARVO_SOURCE_TREE, TARVO_BUILD_ROOT and TARVO_ROOT_PRODUCTS come from the build.
set(drive "${CMAKE_INSTALL_PREFIX}/lib/tarvocad-volmark/root")
# file(INSTALL) writes under $ENV{DESTDIR}; what it wrote is read and the manifest
# written there too, while the paths in the manifest stay those of the installation.
set(staged "$ENV{DESTDIR}${drive}")
set(manifest "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/tarvocad-volmark/manifest.sha256")

# What this installation installs, by its path below the drive: the manifest lists these
# and nothing else that an earlier installation or a user left in the prefix.
file(INSTALL "${TARVO_SOURCE_TREE}/" DESTINATION "${drive}" USE_SOURCE_PERMISSIONS)
file(GLOB_RECURSE installed RELATIVE "${TARVO_SOURCE_TREE}" "${TARVO_SOURCE_TREE}/*")
file(STRINGS "${TARVO_ROOT_PRODUCTS}" products ENCODING UTF-8)
foreach(product IN LISTS products)
  if(NOT EXISTS "${product}")
    message(FATAL_ERROR "${product} is not built: build the target 'product' before installing")
  endif()
  file(RELATIVE_PATH relative "${TARVO_BUILD_ROOT}" "${product}")
  get_filename_component(folder "${relative}" DIRECTORY)
  file(INSTALL "${product}" DESTINATION "${drive}/${folder}" USE_SOURCE_PERMISSIONS)
  if(IS_DIRECTORY "${product}")
    file(GLOB_RECURSE inside RELATIVE "${TARVO_BUILD_ROOT}" "${product}/*")
    list(APPEND installed ${inside})
  else()
    list(APPEND installed "${relative}")
  endif()
endforeach()
list(REMOVE_DUPLICATES installed)
list(SORT installed)
foreach(file IN LISTS installed)
  set("installs:${file}" TRUE)
endforeach()

# The files an older installation in this prefix installed and this one no longer does
# would otherwise stay and be handed to every drive: its manifest names them, and only
# those below the drive are removed.
if(EXISTS "${manifest}")
  file(STRINGS "${manifest}" older ENCODING UTF-8)
  foreach(line IN LISTS older)
    string(SUBSTRING "${line}" 66 -1 file)
    if(file STREQUAL "" OR IS_ABSOLUTE "${file}" OR file MATCHES "(^|/)\\.\\.(/|$)")
      continue()
    endif()
    if(NOT DEFINED "installs:${file}" AND NOT IS_DIRECTORY "${staged}/${file}"
       AND (EXISTS "${staged}/${file}" OR IS_SYMLINK "${staged}/${file}"))
      message(STATUS "Removing: ${drive}/${file}")
      file(REMOVE "${staged}/${file}")
    endif()
  endforeach()
endif()

# The manifest of the installed files with their checksums, in the form of sha256sum
# ("<sha256>  <path>"): the launcher tells by it which files of a user's drive came
# unchanged from an earlier installation and may be brought up to date.
set(lines "")
foreach(file IN LISTS installed)
  file(SHA256 "${staged}/${file}" sum)
  string(APPEND lines "${sum}  ${file}\n")
endforeach()
file(WRITE "${manifest}.new" "${lines}")
file(RENAME "${manifest}.new" "${manifest}")
message(STATUS "Installing: ${manifest}")
