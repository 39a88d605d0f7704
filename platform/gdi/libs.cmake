# GDI draws with cairo and finds its fonts through fontconfig and FreeType.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TARVO_GDI_LIBS REQUIRED IMPORTED_TARGET GLOBAL cairo fontconfig freetype2)
target_link_libraries(tarvoplatform PRIVATE PkgConfig::TARVO_GDI_LIBS)
# The GDI benchmark measures the layer against plain cairo drawing of the same figures.
if(TARVO_BENCH)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR}
    CALL target_link_libraries gdi_bench PRIVATE PkgConfig::TARVO_GDI_LIBS)
endif()
# The window image test reads the saved PNG files back through cairo.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR}
  CALL target_link_libraries platform_gdi_tests_window_images_test PRIVATE PkgConfig::TARVO_GDI_LIBS)
