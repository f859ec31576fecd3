# A file of ours spends a sixth to a half of its compile parsing the same
# standard and Qt headers (measured with -ftime-report): they are parsed once
# per build into precompiled headers that the targets reuse. All our targets
# compile with the same flags (Qt adds -fPIC after CMake's -fPIE), so one
# header serves the libraries, the plug-ins and the host, one with GoogleTest
# the tests; a target whose flags drifted fails on -Winvalid-pch, an error here.
#
# Only headers from outside: our own stay out, so a missing #include of ours
# still fails the build. The libraries that see only QtCore get a header of
# their own, so they cannot come to need QtWidgets without saying so.
option(VORTA_PCH "Precompile the standard and Qt headers every file includes" ON)

set(VORTA_PCH_CORE_HEADERS
    <algorithm>
    <array>
    <chrono>
    <cmath>
    <cstdint>
    <functional>
    <map>
    <memory>
    <optional>
    <sstream>
    <stdexcept>
    <string>
    <string_view>
    <unordered_map>
    <utility>
    <variant>
    <vector>
    <QByteArray>
    <QDate>
    <QDateTime>
    <QHash>
    <QList>
    <QObject>
    <QPointer>
    <QString>
    <QStringList>
    <QVariant>)
set(VORTA_PCH_WIDGETS_HEADERS
    ${VORTA_PCH_CORE_HEADERS}
    <QFocusEvent>
    <QIcon>
    <QImage>
    <QKeyEvent>
    <QApplication>
    <QCheckBox>
    <QComboBox>
    <QDialog>
    <QFrame>
    <QGridLayout>
    <QGroupBox>
    <QHBoxLayout>
    <QLabel>
    <QLineEdit>
    <QPlainTextEdit>
    <QPushButton>
    <QRadioButton>
    <QToolButton>
    <QVBoxLayout>
    <QWidget>)
set(VORTA_PCH_TEST_HEADERS ${VORTA_PCH_WIDGETS_HEADERS} <gtest/gtest.h>)
set(VORTA_PCH_CORE_LINKS Qt6::Core)
set(VORTA_PCH_WIDGETS_LINKS Qt6::Widgets)
set(VORTA_PCH_TEST_LINKS GTest::gtest Qt6::Widgets)

if(VORTA_PCH)
  # ccache caches a compile that uses a precompiled header only with these two
  # sloppinesses; added here to what ccache is configured with, so that a
  # machine without that configuration caches too. CMake's -include of the
  # header is what ccache needs to see it in use.
  foreach(lang C CXX)
    if(NOT CMAKE_${lang}_COMPILER_LAUNCHER)
      continue()
    endif()
    list(GET CMAKE_${lang}_COMPILER_LAUNCHER 0 launcher)
    get_filename_component(launcher_name "${launcher}" NAME)
    if(launcher_name STREQUAL "ccache")
      execute_process(COMMAND ${launcher} -k sloppiness OUTPUT_VARIABLE sloppiness OUTPUT_STRIP_TRAILING_WHITESPACE
                      ERROR_QUIET)
      string(REPLACE " " "" sloppiness "${sloppiness}")
      string(REPLACE "," ";" sloppiness "${sloppiness}")
      list(APPEND sloppiness pch_defines time_macros)
      list(REMOVE_DUPLICATES sloppiness)
      list(REMOVE_ITEM sloppiness "")
      list(JOIN sloppiness "," sloppiness)
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=${sloppiness}
                                          ${CMAKE_${lang}_COMPILER_LAUNCHER})
    endif()
  endforeach()

endif()

# The Qt modules (and GoogleTest) whose headers a compile of the target sees:
# its own links and what those pass on (a PRIVATE link of a static library
# passes on only its linking, $<LINK_ONLY:...>, not its headers).
function(vorta_qt_seen target out)
  set(seen)
  set(pending ${target})
  set(visited)
  set(first TRUE)
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST visited)
      continue()
    endif()
    list(APPEND visited ${current})
    if(first)
      get_target_property(links ${current} LINK_LIBRARIES)
      set(first FALSE)
    else()
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    endif()
    foreach(link IN LISTS links)
      if(link MATCHES "^\\$<LINK_ONLY:")
        continue()
      endif()
      string(REGEX REPLACE "^\\$<LINK_LIBRARY:[A-Z_]+,([^>]+)>$" "\\1" link "${link}")
      if(link MATCHES "^(Qt6::Core|Qt6::Widgets|GTest::gtest)$")
        list(APPEND seen ${link})
      endif()
      if(TARGET ${link})
        get_target_property(imported ${link} IMPORTED)
        if(imported AND NOT link MATCHES "^Qt6::")
          continue()
        endif()
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The target that builds one of the precompiled headers, made when a target
# first needs it (the Release build has no tests, so no header with GoogleTest).
function(vorta_precompiled_target kind out)
  set(target vorta_pch_${kind})
  if(NOT TARGET ${target})
    add_library(${target} OBJECT ${PROJECT_SOURCE_DIR}/cmake/Precompiled.cpp)
    string(TOUPPER ${kind} upper)
    target_link_libraries(${target} PRIVATE ${VORTA_PCH_${upper}_LINKS} vorta_warnings)
    target_precompile_headers(${target} PRIVATE ${VORTA_PCH_${upper}_HEADERS})
  endif()
  set(${out} ${target} PARENT_SCOPE)
endfunction()

# Every C++ target of ours that sees Qt reuses the precompiled header of the
# widest Qt module it sees, the tests the one with GoogleTest too (called once
# all targets exist, in the top folder, whose compile options all share).
function(vorta_use_precompiled_headers)
  if(NOT VORTA_PCH)
    return()
  endif()
  set(folders ${PROJECT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
         OR target MATCHES "^vorta_pch_")
        continue()
      endif()
      vorta_qt_seen(${target} seen)
      if("GTest::gtest" IN_LIST seen AND "Qt6::Widgets" IN_LIST seen)
        set(kind test)
      elseif("Qt6::Widgets" IN_LIST seen)
        set(kind widgets)
      elseif("Qt6::Core" IN_LIST seen)
        set(kind core)
      else()
        continue()
      endif()
      vorta_precompiled_target(${kind} precompiled)
      target_precompile_headers(${target} REUSE_FROM ${precompiled})
    endforeach()
  endwhile()
endfunction()
