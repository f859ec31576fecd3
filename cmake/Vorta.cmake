include(GoogleTest)

# The entry points every library compiles in.
set(VORTA_MODULE_ENTRY ${PROJECT_SOURCE_DIR}/modules/Entry.cpp)
# The SOAP bindings' registration at load (libraries that carry the bindings).
set(VORTA_SOAP_REGISTRATION ${PROJECT_SOURCE_DIR}/modules/SoapRegistration.cpp)

# A plug-in library: links its own static copy of the shared code and exports
# exactly the C functions named in the folder's "exports" file (one a line; a
# version script hides everything else). The business libraries it carries go
# in whole, so what the build lists is what ships, whether or not the library's
# own code reaches it yet. The export test reads the same file.
function(vorta_add_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK;BUSINESS" ${ARGN})
  set(list ${CMAKE_CURRENT_SOURCE_DIR}/exports)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  file(STRINGS ${list} exports REGEX "^[A-Za-z_][A-Za-z0-9_]*$")
  if(NOT exports)
    message(FATAL_ERROR "${list} names no function")
  endif()
  add_library(${name} SHARED ${ARG_SOURCES})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  list(JOIN exports "; " globals)
  # Written only when its text changes: a new time on it would relink the
  # library at every configure (scripts/demo configures at every start).
  file(GENERATE OUTPUT ${script} CONTENT "{\n  global: ${globals};\n  local: *;\n};\n")
  set(business)
  foreach(library IN LISTS ARG_BUSINESS)
    list(APPEND business "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  endforeach()
  target_link_libraries(${name} PRIVATE ${business} ${ARG_LINK} vorta_warnings)
  target_link_options(${name} PRIVATE "LINKER:--version-script=${script}" "LINKER:--exclude-libs,ALL"
                      "LINKER:--no-undefined")
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${script} VORTA_EXPORTS_FILE ${list})
  set_property(GLOBAL APPEND PROPERTY VORTA_MODULES ${name})
  set_property(GLOBAL APPEND PROPERTY VORTA_LINKED_BUSINESS ${ARG_BUSINESS})
endfunction()

# The static libraries of the business folders, for the check that each of
# them ships in some plug-in library.
function(vorta_business_libraries out)
  set(libraries)
  foreach(folder IN LISTS VORTA_BUSINESS_FOLDERS)
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        list(APPEND libraries ${target})
      endif()
    endforeach()
  endforeach()
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()

# Where ctest -L screenshots writes its pictures.
set(VORTA_SCREENSHOT_DIR ${CMAKE_BINARY_DIR}/screenshots)

# A GoogleTest program whose tests CTest runs one by one, in parallel. Forms
# run offscreen; the database tests find the server through the PG* variables
# that scripts/test exports. Each test's name starts with its program
# (test_payables.TituloCustoTest.X), so one area's tests are chosen by it
# (scripts/test --only test_payables).
function(vorta_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LINK} vorta_test_fixtures vorta_warnings)
  vorta_sanitized_program(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-*Screenshot*" TEST_PREFIX "${name}."
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  # The tests that exist to take pictures for a person (named ...Screenshot...)
  # run on purpose, under the label "screenshots", all writing to one folder
  # (tests/fixtures/Screenshot.h; TestMain makes them offscreen).
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "*Screenshot*" TEST_PREFIX "screenshots.${name}."
                       PROPERTIES LABELS screenshots ENVIRONMENT "VORTA_SCREENSHOTS=${VORTA_SCREENSHOT_DIR}"
                                  TIMEOUT 300)
endfunction()
