# The Debian package of what cmake/Install.cmake installs, under /usr:
# vorta_<version>_amd64.deb, its version the project's (CMakeLists.txt), the
# libraries' dependencies computed by dpkg-shlibdeps. scripts/package makes it
# from the Release build.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorta)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "livestock purchasing libraries for the ERP of beef slaughterhouses")
set(CPACK_PACKAGE_DESCRIPTION
    "The plug-in libraries ordensgado (livestock purchase orders, accounts\n"
    "payable, packing lists), monitorpreco (origination price monitoring) and\n"
    "precoorigem (origination price table), the host program vorta-host that\n"
    "loads them, and the ERP database stand-in for a test or training server.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(VORTA_PACKAGE_MAINTAINER "vorta <vorta@localhost>" CACHE STRING "The Debian package's maintainer")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VORTA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no library links but the libraries need: the metric-compatible fonts
# the reports are designed in, Qt's own texts in the users' languages; psql
# for erpdb/build.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS postgresql-client)

# One package of both components: the installed tree and its settings file.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL vorta conffile)
set(conffiles ${CMAKE_CURRENT_BINARY_DIR}/package/conffiles)
file(WRITE ${conffiles} "${VORTA_PACKAGE_CONF}\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${conffiles})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
