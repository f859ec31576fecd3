include(GoogleTest)

# The entry points every library compiles in.
set(VORTA_MODULE_ENTRY ${PROJECT_SOURCE_DIR}/modules/Entry.cpp)
# The SOAP bindings' registration at load (libraries that carry the bindings).
set(VORTA_SOAP_REGISTRATION ${PROJECT_SOURCE_DIR}/modules/SoapRegistration.cpp)

# A plug-in library: links its own static copy of the shared code and exports
# exactly the listed C functions (a version script hides everything else).
function(vorta_add_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK;EXPORTS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  list(JOIN ARG_EXPORTS "; " globals)
  file(WRITE ${script} "{\n  global: ${globals};\n  local: *;\n};\n")
  target_link_libraries(${name} PRIVATE ${ARG_LINK} vorta_warnings)
  target_link_options(${name} PRIVATE "LINKER:--version-script=${script}" "LINKER:--exclude-libs,ALL"
                      "LINKER:--no-undefined")
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${script})
endfunction()

# A GoogleTest program whose tests CTest runs one by one, in parallel. Forms
# run offscreen; the database tests find the server through the PG* variables
# that scripts/test exports.
function(vorta_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LINK} vorta_test_fixtures vorta_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
