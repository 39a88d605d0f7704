# WinINet: HTTP over sockets, HTTPS over OpenSSL with the server's certificate checked.
file(GLOB platform_inet_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/inet/*.cpp)
target_sources(tarvoplatform PRIVATE ${platform_inet_sources})
find_package(OpenSSL REQUIRED)
target_link_libraries(tarvoplatform PRIVATE OpenSSL::SSL OpenSSL::Crypto)
# The tests start a local server and make their own certificate authority.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR}
  CALL target_compile_definitions platform_inet_tests_internet_test PRIVATE
  INET_SERVE_PY="${CMAKE_SOURCE_DIR}/platform/testing/serve_files.py"
  INET_MAKE_AUTHORITY="${CMAKE_SOURCE_DIR}/platform/testing/make_authority.sh")
