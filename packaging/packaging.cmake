# Install rules and the Debian package. The game finds its assets at
# <prefix>/share/resortera through a path relative to the executable, so the prefix can move.
include(GNUInstallDirs)

set(RESORTERA_APP_ID org.resortera.Resortera)

# The manual page is made from the --help text by the game itself.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/resortera.6
  COMMAND resortera --manual-page > ${CMAKE_BINARY_DIR}/resortera.6
  DEPENDS resortera
  COMMENT "Writing the manual page from --help")
add_custom_target(resortera_manual_page ALL DEPENDS ${CMAKE_BINARY_DIR}/resortera.6)

configure_file(${PROJECT_SOURCE_DIR}/packaging/${RESORTERA_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${RESORTERA_APP_ID}.metainfo.xml @ONLY)

install(TARGETS resortera RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/resortera)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${RESORTERA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/packaging/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_BINARY_DIR}/${RESORTERA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/resortera.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE-DejaVu.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# cpack -G DEB: resortera_<version>_<arch>.deb, its Depends read off the linked libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME resortera)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "slingshot physics game in nine worlds of levels")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Drag a character out of a slingshot and release it into structures of blocks, enemies "
       "and explosive tanks. 378 levels in nine worlds, six character kinds with in-flight "
       "abilities, power-ups and a save file that keeps every change.")
set(CPACK_PACKAGE_CONTACT "The Resortera developers <developers@resortera.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://resortera.org/)
include(CPack)

if(RESORTERA_TESTS)
  foreach(check install manual validate)
    add_test(NAME Packaging.${check}
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/packaging_test.sh ${check}
                     ${CMAKE_BINARY_DIR})
    set_tests_properties(Packaging.${check} PROPERTIES ENVIRONMENT "${RESORTERA_TEST_ENVIRONMENT}")
  endforeach()
endif()
