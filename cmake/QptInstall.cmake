# Where an install puts QPT, as Debian expects it:
#   bin/qpt                                  the program
#   share/qpt/qpt.txt                        the help file
#   /etc/qpt/qpt.passwd                      the password file (a conffile)
#   share/man/man1/qpt.1.gz                  the manual page
#   share/bash-completion/completions/qpt    bash completion
#   share/doc/qpt/                           README and the references
# The program finds the help and password files beside itself (the build
# tree) or, relative to itself, where the install put them.

include(GNUInstallDirs)
set(QPT_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/qpt")
set(QPT_INSTALL_CONFIGDIR "${CMAKE_INSTALL_FULL_SYSCONFDIR}/qpt")
file(RELATIVE_PATH QPT_DATA_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_PREFIX}/${QPT_INSTALL_DATADIR}")
file(RELATIVE_PATH QPT_CONFIG_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}" "${QPT_INSTALL_CONFIGDIR}")

function(qpt_install_rules)
  install(TARGETS qpt RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  install(FILES "${PROJECT_SOURCE_DIR}/src/help/qpt.txt" DESTINATION "${QPT_INSTALL_DATADIR}")
  # A password file changed where it is used is never overwritten.
  install(CODE "execute_process(COMMAND \"${CMAKE_COMMAND}\"
    \"-DFROM=${PROJECT_SOURCE_DIR}/src/access/qpt.passwd\"
    \"-DTO=\$ENV{DESTDIR}${QPT_INSTALL_CONFIGDIR}/qpt.passwd\"
    -P \"${PROJECT_SOURCE_DIR}/cmake/copy_if_missing.cmake\")")
  install(FILES "${PROJECT_BINARY_DIR}/src/qpt.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  install(FILES "${PROJECT_SOURCE_DIR}/dist/qpt.bash-completion"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions" RENAME qpt)
  install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/docs/fields.md"
                "${PROJECT_SOURCE_DIR}/docs/keys.md" "${PROJECT_SOURCE_DIR}/docs/item-layouts.md"
          DESTINATION "${CMAKE_INSTALL_DOCDIR}")

  # The .deb: `cpack -G DEB` in the build directory. Its runtime dependencies
  # are the shared libraries the program links (dpkg-shlibdeps), and the
  # font of the graphics window when it is built.
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME qpt)
  set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "service tool for the Q7310 trunked mobile radio")
  set(CPACK_PACKAGE_DESCRIPTION "Reads a Q7310 radio's configuration over a serial port, \
edits it in forms that check every value, saves and loads data files and programs the radio, \
in a terminal, a graphics window, or from scripts.")
  set(CPACK_PACKAGE_CONTACT "QPT developers <qpt@localhost>")
  set(CPACK_DEBIAN_PACKAGE_SECTION comm)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_STRIP_FILES ON)
  if(SDL2_FOUND)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
  endif()
  # The password file in /etc is a conffile: dpkg keeps a changed one.
  file(WRITE "${PROJECT_BINARY_DIR}/deb/conffiles" "${QPT_INSTALL_CONFIGDIR}/qpt.passwd\n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${PROJECT_BINARY_DIR}/deb/conffiles")
  # Absolute destinations (/etc) go under the package's root, not the host's.
  set(CPACK_SET_DESTDIR ON)
  set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
  include(CPack)
endfunction()
