# GoogleTest built from Debian's `googletest` sources (/usr/src/googletest) with this build's
# toolchain, for cross-builds that have no packaged GoogleTest. Defines GTest::gtest and
# GTest::gtest_main like find_package(GTest).
set(TALLOWIN_GOOGLETEST_SOURCES "/usr/src/googletest" CACHE PATH "GoogleTest's source tree")
if(NOT EXISTS "${TALLOWIN_GOOGLETEST_SOURCES}/CMakeLists.txt")
  message(FATAL_ERROR "GoogleTest's sources are missing at ${TALLOWIN_GOOGLETEST_SOURCES} "
                      "(Debian package googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# GoogleTest's own code is not held to this project's warnings-as-errors.
get_directory_property(_tw_saved_compile_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
add_subdirectory("${TALLOWIN_GOOGLETEST_SOURCES}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${_tw_saved_compile_options}")
