# The resource script parser is shared with the build-time checker in platform/rc/.
target_sources(tarvoplatform PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/rc/resource_script.cpp)
target_include_directories(tarvoplatform PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/rc)
