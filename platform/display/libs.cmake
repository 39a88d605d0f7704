# The X11 display backend: shows the window surfaces through cairo's Xlib surfaces.
file(GLOB platform_display_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/display/*.cpp)
target_sources(tarvoplatform PRIVATE ${platform_display_sources})
target_include_directories(tarvoplatform PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/display)
find_package(PkgConfig REQUIRED)
pkg_check_modules(TARVO_DISPLAY_LIBS REQUIRED IMPORTED_TARGET GLOBAL x11 cairo-xlib)
target_link_libraries(tarvoplatform PRIVATE PkgConfig::TARVO_DISPLAY_LIBS)
# The backend's tests ask the X server themselves (the cursor on the screen through XFixes).
pkg_check_modules(TARVO_DISPLAY_TEST_LIBS REQUIRED IMPORTED_TARGET GLOBAL xfixes)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR}
  CALL target_link_libraries platform_display_tests_x11_display_test PRIVATE PkgConfig::TARVO_DISPLAY_LIBS
  PkgConfig::TARVO_DISPLAY_TEST_LIBS)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR}
  CALL target_link_libraries platform_display_tests_x11_menus_test PRIVATE PkgConfig::TARVO_DISPLAY_LIBS)
