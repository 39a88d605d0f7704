# The resource script parser is shared with the build-time checker in platform/rc/.
target_sources(tarvoplatform PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/rc/resource_script.cpp)
target_include_directories(tarvoplatform PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/rc)

# The resource library the tests of this folder load.
tarvo_resource_library(user_test_resources NAME UserTestRc.dll
  DIR ${CMAKE_BINARY_DIR}/platform/user-tests
  SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/user/tests/fixtures/user_test.rc)
