# The C++ tests: one program per folder of tests/, so an area's tests build and run on their
# own, and one ctest entry per test case, so a failure names its case.
enable_testing()
include(GoogleTest)
find_package(GTest REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(GIO_UNIX REQUIRED IMPORTED_TARGET gio-unix-2.0)

file(GLOB_RECURSE SUPPORT_SOURCES CONFIGURE_DEPENDS tests/support/*.cpp)
# The brotli compressor is the build tool's, so the tests carry assets as the program does.
add_library(kickdesk_test_support STATIC ${SUPPORT_SOURCES} tools/brotli_compress.cpp)
target_include_directories(kickdesk_test_support PUBLIC tests ${CMAKE_SOURCE_DIR})
target_link_libraries(kickdesk_test_support PUBLIC kickdesk_core GTest::gtest GTest::gmock
  PRIVATE PkgConfig::HTTPLIB PkgConfig::BROTLIENC)
target_compile_definitions(kickdesk_test_support PUBLIC
  KICKDESK_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")

file(GLOB TEST_AREAS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*)
foreach(area_dir ${TEST_AREAS})
  get_filename_component(area ${area_dir} NAME)
  if(NOT IS_DIRECTORY ${area_dir} OR area MATCHES "^(support|e2e|fixtures)$")
    continue()
  endif()
  file(GLOB_RECURSE area_sources CONFIGURE_DEPENDS ${area_dir}/*.cpp)
  if(NOT area_sources)
    continue()
  endif()
  add_executable(test_${area} ${area_sources})
  target_link_libraries(test_${area} PRIVATE kickdesk_test_support GTest::gtest_main)
  if(EXISTS ${area_dir}/run)
    # The area sets up its own surroundings (a private session bus and keyring, say) around
    # each run of the test program.
    set_target_properties(test_${area} PROPERTIES CROSSCOMPILING_EMULATOR ${area_dir}/run)
  endif()
  gtest_discover_tests(test_${area} TEST_PREFIX "${area}." DISCOVERY_TIMEOUT 60)
endforeach()

# The autostart entry is started through the desktop's own launcher.
target_link_libraries(test_platform PRIVATE PkgConfig::GIO_UNIX)

# The built program's start-up libraries are checked on the program itself.
if(TARGET kick_desk)
  target_compile_definitions(test_platform PRIVATE KICKDESK_PROGRAM="$<TARGET_FILE:kick_desk>")
  add_dependencies(test_platform kick_desk)
endif()
