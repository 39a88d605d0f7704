# GDI draws with cairo and finds its fonts through fontconfig and FreeType.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TARVO_GDI_LIBS REQUIRED IMPORTED_TARGET GLOBAL cairo fontconfig freetype2)
target_link_libraries(tarvoplatform PRIVATE PkgConfig::TARVO_GDI_LIBS)
# The GDI+ pictures are decoded by libjpeg-turbo and libpng.
pkg_check_modules(TARVO_PICTURE_LIBS REQUIRED IMPORTED_TARGET libjpeg libpng)
target_link_libraries(tarvoplatform PRIVATE PkgConfig::TARVO_PICTURE_LIBS)
# The GDI benchmark measures the layer against plain cairo drawing of the same figures.
if(TARVO_BENCH)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR}
    CALL target_link_libraries gdi_bench PRIVATE PkgConfig::TARVO_GDI_LIBS)
endif()
# The window image test reads the saved PNG files back through cairo.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR}
  CALL target_link_libraries platform_gdi_tests_window_images_test PRIVATE PkgConfig::TARVO_GDI_LIBS)
# The picture fixtures of the GDI+ tests are what their generator writes.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME platform_gdi_picture_fixtures
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/gdi/tests/fixtures/make_pictures.py --check)
endif()
