# Compiles go through ccache when it is installed (scripts/install-deps
# installs it) and nobody chose a launcher: a build of what was compiled
# before, in any build folder, comes from the cache.
foreach(lang C CXX)
  if(NOT CMAKE_${lang}_COMPILER_LAUNCHER AND NOT DEFINED ENV{CMAKE_${lang}_COMPILER_LAUNCHER})
    find_program(VORTA_CCACHE ccache)
    if(VORTA_CCACHE)
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${VORTA_CCACHE})
    endif()
  endif()
endforeach()
