# pm_library(<name> [SUBDIRS <folders...>] [DEPS <targets...>])
#   One static library from every .cpp in the calling folder, or in the given subfolders.
#   Headers are included from the repository root ("framework/core/CRefCount.h").
function(pm_library name)
  cmake_parse_arguments(PM "" "" "SUBDIRS;DEPS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(PM_SUBDIRS)
    list(TRANSFORM PM_SUBDIRS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE dirs)
    list(TRANSFORM dirs APPEND /*.cpp OUTPUT_VARIABLE patterns)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${PM_DEPS})
endfunction()

# pm_tests(LIBS <targets...> [ALONE <Suite.Case or Suite.*>...] [SECONDS <Suite=seconds>...]
#          [DEPENDS <targets...>])
#   One GoogleTest executable per *Test.cpp in the calling folder, named after the
#   folder and the file (tests/framework/core/CRefCountTest.cpp -> framework_core_CRefCountTest),
#   so a test links only what it needs and a broken file breaks only its own binary.
#   The file name gives the CTest label: *E2ETest.cpp -> e2e, *RenderTest.cpp -> render,
#   *AudioTest.cpp -> audio. Each gtest suite is one CTest test, its cases in one process;
#   the cases named in ALONE run in processes of their own, as do those of an e2e binary:
#   each runs whole programs, so a shared start saves little and a long suite packs badly.
#   SECONDS gives the suites whose cases take far longer than most, so that they start first.
#   DEPENDS names targets (those that exist) every test of the folder is built after.
function(pm_tests)
  cmake_parse_arguments(PM "" "" "LIBS;ALONE;SECONDS;DEPENDS" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" prefix "${rel}")
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  foreach(src IN LISTS tests)
    get_filename_component(base ${src} NAME_WE)
    set(target ${prefix}_${base})
    set(labels unit)
    # Rough seconds a case takes, so that ctest starts the long tests first on a new tree
    # (it then goes by the times it measured).
    set(cost 3)
    set(alone ${PM_ALONE})
    if(base MATCHES "E2ETest$")
      set(labels e2e)
      set(cost 10)
      set(alone "*")
    elseif(base MATCHES "RenderTest$")
      set(labels render)
    elseif(base MATCHES "AudioTest$")
      set(labels audio)
    endif()
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${PM_LIBS} pm_test_support GTest::gtest GTest::gmock)
    pm_register_suites(${target} "${labels}" ${cost} "${alone}" "${PM_SECONDS}")
    foreach(dependency IN LISTS PM_DEPENDS)
      if(TARGET ${dependency})
        add_dependencies(${target} ${dependency})
      endif()
    endforeach()
  endforeach()
endfunction()

# Lists the binary's suites once it is built and registers them (cmake/GTestSuites.cmake).
function(pm_register_suites target labels cost alone seconds)
  string(REPLACE ";" "," alone "${alone}")
  string(REPLACE ";" "," seconds "${seconds}")
  string(REPLACE ";" "|" environment "${PANMASTER_TEST_ENVIRONMENT}")
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  # Made again when the binary, the listing script or these arguments change.
  add_custom_command(
    OUTPUT ${ctest_file}
    COMMAND ${CMAKE_COMMAND} -D EXECUTABLE=$<TARGET_FILE:${target}>
            -D WORKING_DIR=${CMAKE_BINARY_DIR}/bin -D CTEST_FILE=${ctest_file}
            -D LABELS=${labels} -D COST=${cost} "-D ALONE=${alone}" "-D SECONDS=${seconds}"
            "-D ENVIRONMENT=${environment}"
            -P ${PROJECT_SOURCE_DIR}/cmake/GTestSuites.cmake
    DEPENDS ${target} ${PROJECT_SOURCE_DIR}/cmake/GTestSuites.cmake
    VERBATIM)
  add_custom_target(${target}_suites ALL DEPENDS ${ctest_file})
  # A binary not built yet has no file: a test that fails says so.
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake
       "if(EXISTS \"${ctest_file}\")\n"
       "  include(\"${ctest_file}\")\n"
       "else()\n"
       "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
               ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
endfunction()
