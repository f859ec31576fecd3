# What `cmake --install BUILD --prefix P` puts in P, and the Debian package
# under /usr: the three plug-in libraries in a folder of their own with the
# example settings file, the host program, and in the data folder the grid
# translation file (where the libraries look when there is none beside the
# host program) and the database stand-in for a test or training server.
# Tests, benchmarks and build helpers are not installed.
include(GNUInstallDirs)
foreach(dir IN ITEMS CMAKE_INSTALL_BINDIR CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix (an installed tree moves with its prefix)")
  endif()
endforeach()
set(VORTA_INSTALL_LIBRARYDIR ${CMAKE_INSTALL_LIBDIR}/vorta)
set(VORTA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/vorta)
set(VORTA_INSTALL_ERPDBDIR ${VORTA_INSTALL_DATADIR}/erpdb)

install(TARGETS ordensgado monitorpreco precoorigem LIBRARY DESTINATION ${VORTA_INSTALL_LIBRARYDIR}
        COMPONENT vorta)
install(FILES ${PROJECT_SOURCE_DIR}/runtime/vorta.conf.example DESTINATION ${VORTA_INSTALL_LIBRARYDIR}
        COMPONENT vorta)

# The host finds the libraries by their folder relative to its own, so a tree
# works wherever it was installed and from any working folder; the same folder
# is its RUNPATH, where the loader looks for what it loads by name.
file(RELATIVE_PATH host_to_libraries /${CMAKE_INSTALL_BINDIR} /${VORTA_INSTALL_LIBRARYDIR})
target_compile_definitions(vorta-host PRIVATE VORTA_HOST_LIBRARY_DIR="${host_to_libraries}")
set_target_properties(vorta-host PROPERTIES INSTALL_RPATH "$ORIGIN/${host_to_libraries}")
install(TARGETS vorta-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT vorta)

# The libraries find the data folder of their tree from their own folder.
file(RELATIVE_PATH libraries_to_data /${VORTA_INSTALL_LIBRARYDIR} /${VORTA_INSTALL_DATADIR})
set_source_files_properties(${PROJECT_SOURCE_DIR}/runtime/Settings.cpp TARGET_DIRECTORY vorta_runtime
                            PROPERTIES COMPILE_DEFINITIONS VORTA_LIBRARY_DATA_DIR="${libraries_to_data}")
install(FILES ${PROJECT_SOURCE_DIR}/runtime/traducaodevexpress.ini DESTINATION ${VORTA_INSTALL_DATADIR}
        COMPONENT vorta)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/erpdb/ DESTINATION ${VORTA_INSTALL_ERPDBDIR} COMPONENT vorta
        PATTERN build EXCLUDE)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/erpdb/build DESTINATION ${VORTA_INSTALL_ERPDBDIR} COMPONENT vorta)

# Only the package: its settings file /etc/vorta/vorta.conf (a dpkg
# configuration file, kept across upgrades), reached through a link where the
# libraries look for it. `cmake --install` leaves both out (the component is
# not part of a plain install), so it never writes outside its prefix.
set(VORTA_PACKAGE_CONF /etc/vorta/vorta.conf)
set(link ${CMAKE_CURRENT_BINARY_DIR}/package/vorta.conf)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/package)
file(CREATE_LINK ${VORTA_PACKAGE_CONF} ${link} SYMBOLIC)
install(FILES ${PROJECT_SOURCE_DIR}/runtime/vorta.conf.example DESTINATION /etc/vorta RENAME vorta.conf
        COMPONENT conffile EXCLUDE_FROM_ALL)
install(FILES ${link} DESTINATION ${VORTA_INSTALL_LIBRARYDIR} COMPONENT conffile EXCLUDE_FROM_ALL)
