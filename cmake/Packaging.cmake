# Installing Zorvik and building its Debian package.
#
#   cmake --install build --prefix /opt/zorvik      # or any prefix; /usr/local by default
#   cpack --config build/CPackConfig.cmake -G DEB -B build/package
#
# The program reads its language files and "langf.txt" from its own folder, so the program and these
# files go together into PREFIX/lib/zorvik/, and PREFIX/bin/zorvik is a relative symbolic link to it.
# The settings file "Sett" is not installed: an installed program keeps each user's settings in the
# user's configuration folder (see app/gui/settings_location.h).
set(ZORVIK_INSTALL_FOLDER lib/zorvik)

# Relative links in the build folder, installed as links (so the prefix can move).
function(zorvik_install_link name target destination)
  set(link ${CMAKE_BINARY_DIR}/install-links/${name})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-links)
  file(CREATE_LINK ${target} ${link} SYMBOLIC)
  install(FILES ${link} DESTINATION ${destination})
endfunction()

if(TARGET zorvik)
  install(TARGETS zorvik RUNTIME DESTINATION ${ZORVIK_INSTALL_FOLDER})
  file(GLOB ZORVIK_INSTALL_LANG_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/lang/*.txt)
  install(FILES ${ZORVIK_INSTALL_LANG_FILES} DESTINATION ${ZORVIK_INSTALL_FOLDER})
  zorvik_install_link(zorvik ../${ZORVIK_INSTALL_FOLDER}/zorvik bin)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/zorvik.desktop DESTINATION share/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/pictures/main.png
          DESTINATION share/icons/hicolor/32x32/apps RENAME zorvik.png)
endif()

if(TARGET zorvik-batch)
  install(TARGETS zorvik-batch RUNTIME DESTINATION bin)
endif()

set(CPACK_PACKAGE_NAME zorvik)
set(CPACK_PACKAGE_VENDOR "Zorvik")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Calculation sheet in the manner of an adding machine")
set(CPACK_PACKAGE_DESCRIPTION
    "Numbers in a column of numbered lines, grouped into blocks, with operations evaluated over the lines \
above them; nine notations, notes, search and calculation files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zorvik developers <zorvik@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries come from dpkg-shlibdeps; the platform plugin (xcb) is a plugin, not a linked library,
# and Qt's own translations (the dialogs in the program's language) are data files.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET zorvik)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
endif()
include(CPack)
