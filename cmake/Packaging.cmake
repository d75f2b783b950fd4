# Installing Zorvik and building its Debian package.
#
#   cmake --install build --prefix /opt/zorvik      # or any prefix; /usr/local by default
#   cpack --config build/CPackConfig.cmake -G DEB -B build/package
#
# The program reads its language files and "langf.txt" from its own folder, so the program and these
# files go together into PREFIX/lib/zorvik/, and PREFIX/bin/zorvik is a relative symbolic link to it.
# The settings file "Sett" is not installed, and the marker file "installed" tells the program that its
# folder is an installed one: it then never writes there, and keeps each user's settings in the user's
# configuration folder (see ui/common/settings_location.h).
#
# The MIME type, desktop entry and icons need no maintainer scripts: the file triggers of
# shared-mime-info, desktop-file-utils and the hicolor icon theme update their caches.
set(ZORVIK_INSTALL_FOLDER lib/zorvik)
set(ZORVIK_DOC_FOLDER share/doc/zorvik)
set(ZORVIK_APP_ID org.example.zorvik)
set(ZORVIK_ICON_SIZES 16 24 32 48 64 128 256)

# Relative links in the build folder, installed as links (so the prefix can move).
function(zorvik_install_link name target destination)
  set(link ${CMAKE_BINARY_DIR}/install-links/${name})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-links)
  file(CREATE_LINK ${target} ${link} SYMBOLIC)
  install(FILES ${link} DESTINATION ${destination})
endfunction()

# Files compressed as Debian wants them (gzip -9, no name or time stamp): OUTPUT from INPUT.
set(ZORVIK_GZIP_OUTPUTS "")
function(zorvik_gzip input output)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9nc ${input} > ${output}
    DEPENDS ${input} VERBATIM)
  set(ZORVIK_GZIP_OUTPUTS ${ZORVIK_GZIP_OUTPUTS} ${output} PARENT_SCOPE)
endfunction()

set(ZORVIK_DOC_BUILD ${CMAKE_BINARY_DIR}/doc)
file(MAKE_DIRECTORY ${ZORVIK_DOC_BUILD})

# Manual pages, with the version number of the build.
foreach(page zorvik.1 zorvik-batch.1)
  set(VERSION ${PROJECT_VERSION})
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page} ${ZORVIK_DOC_BUILD}/${page} @ONLY)
  zorvik_gzip(${ZORVIK_DOC_BUILD}/${page} ${ZORVIK_DOC_BUILD}/${page}.gz)
endforeach()
zorvik_gzip(${PROJECT_SOURCE_DIR}/resources/package/changelog ${ZORVIK_DOC_BUILD}/changelog.gz)

# The user manual in HTML, from docs/manual.md and docs/manual.en.md (cmark-gfm, for its tables; installed by
# script/bootstrap).
find_program(ZORVIK_CMARK_GFM cmark-gfm)
set(ZORVIK_MANUALS "")
if(ZORVIK_CMARK_GFM)
  foreach(manual manual manual.en)
    set(html ${ZORVIK_DOC_BUILD}/${manual}.html)
    add_custom_command(OUTPUT ${html}
      COMMAND ${CMAKE_COMMAND} -DCMARK=${ZORVIK_CMARK_GFM} -DINPUT=${PROJECT_SOURCE_DIR}/docs/${manual}.md
              -DOUTPUT=${html} -P ${PROJECT_SOURCE_DIR}/cmake/manual_html.cmake
      DEPENDS ${PROJECT_SOURCE_DIR}/docs/${manual}.md ${PROJECT_SOURCE_DIR}/cmake/manual_html.cmake
      COMMENT "Writing ${manual}.html")
    list(APPEND ZORVIK_MANUALS ${html})
  endforeach()
else()
  message(WARNING "cmark-gfm not found: the user manual is not built (run script/bootstrap)")
endif()
add_custom_target(zorvik_docs ALL DEPENDS ${ZORVIK_GZIP_OUTPUTS} ${ZORVIK_MANUALS})

# The manual beside the program in the build folder too, where "Описание" looks first.
if(TARGET zorvik AND ZORVIK_MANUALS)
  add_custom_target(zorvik_manual_beside_program ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZORVIK_MANUALS} $<TARGET_FILE_DIR:zorvik>
    DEPENDS ${ZORVIK_MANUALS})
endif()

if(TARGET zorvik)
  install(TARGETS zorvik RUNTIME DESTINATION ${ZORVIK_INSTALL_FOLDER})
  file(GLOB ZORVIK_INSTALL_LANG_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/lang/*.txt)
  install(FILES ${ZORVIK_INSTALL_LANG_FILES} DESTINATION ${ZORVIK_INSTALL_FOLDER})
  install(FILES ${PROJECT_SOURCE_DIR}/resources/package/installed DESTINATION ${ZORVIK_INSTALL_FOLDER})
  zorvik_install_link(zorvik ../${ZORVIK_INSTALL_FOLDER}/zorvik bin)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/zorvik.desktop DESTINATION share/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/zorvik-mime.xml
          DESTINATION share/mime/packages RENAME zorvik.xml)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/zorvik.metainfo.xml
          DESTINATION share/metainfo RENAME ${ZORVIK_APP_ID}.metainfo.xml)
  foreach(size ${ZORVIK_ICON_SIZES})
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/zorvik-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME zorvik.png)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/zorvik.svg DESTINATION share/icons/hicolor/scalable/apps)
  install(FILES ${ZORVIK_DOC_BUILD}/zorvik.1.gz DESTINATION share/man/man1)
  install(FILES ${ZORVIK_MANUALS} ${PROJECT_SOURCE_DIR}/docs/screenshot.png DESTINATION ${ZORVIK_DOC_FOLDER})
  install(FILES ${PROJECT_SOURCE_DIR}/resources/package/zorvik.doc-base DESTINATION share/doc-base RENAME zorvik)
endif()

if(TARGET zorvik-batch)
  install(TARGETS zorvik-batch RUNTIME DESTINATION bin)
  install(FILES ${ZORVIK_DOC_BUILD}/zorvik-batch.1.gz DESTINATION share/man/man1)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/resources/package/copyright ${ZORVIK_DOC_BUILD}/changelog.gz
        DESTINATION ${ZORVIK_DOC_FOLDER})

set(CPACK_PACKAGE_NAME zorvik)
set(CPACK_PACKAGE_VENDOR "Zorvik")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculation sheet in the manner of an adding machine")
# Lines of at most 80 characters, below the summary.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Numbers are typed into a column of numbered lines and grouped into blocks;
an operation placed on a line is evaluated over the lines above it, and
results follow their operands. Nine notations (bases 2, 7, 8, 10 and 16,
exponential form, degrees, radians, dates), notes, search and calculation
files in plain text. zorvik-batch runs the same sheet from a script.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zorvik developers <zorvik@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/zorvik/")
# The libraries come from dpkg-shlibdeps; the platform plugin (xcb) is a plugin, not a linked library,
# and Qt's own translations (the dialogs in the program's language) are data files.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET zorvik)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
endif()
include(CPack)
