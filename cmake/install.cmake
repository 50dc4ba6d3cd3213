# SPDX-License-Identifier: GPL-3.0-or-later
# Installation (cmake --install) and the Debian package (CPack, scripts/package.sh).
# Layout: bin/navrelo (the command line, core only), bin/navrelo-desktop (the window, and the
# commands that need Qt), share/navrelo/ (the carried data), the desktop entry, the icon in the
# hicolor theme (SVG plus PNG sizes rendered at build time) and the AppStream metainfo.
include(GNUInstallDirs)

set(NAVRELO_APP_ID io.github.navrelo.Navrelo)
set(_desktop_src ${CMAKE_SOURCE_DIR}/data/desktop)

set(NAVRELO_PROGRAMS navrelo)
if(TARGET navrelo-desktop)
  list(APPEND NAVRELO_PROGRAMS navrelo-desktop)
endif()
install(TARGETS ${NAVRELO_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The installed programs are stripped; their debug information goes to lib/debug/.build-id.
# CPack installs into its staging folder (_CPack_Packages) and does the same through its
# -dbgsym package instead, which needs the files unstripped.
foreach(_p ${NAVRELO_PROGRAMS})
  install(CODE "
    if(NOT \"\$ENV{DESTDIR}\" MATCHES \"/_CPack_Packages/\")
      set(NAVRELO_SPLIT_FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${_p}\")
      set(NAVRELO_SPLIT_DEBUG_ROOT \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/debug\")
      set(NAVRELO_OBJCOPY \"${CMAKE_OBJCOPY}\")
      set(NAVRELO_STRIP \"${CMAKE_STRIP}\")
      set(NAVRELO_READELF \"${CMAKE_READELF}\")
      include(\"${CMAKE_SOURCE_DIR}/cmake/split_debug.cmake\")
    endif()")
endforeach()
install(DIRECTORY ${NAVRELO_CARRIED_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/navrelo)
install(FILES ${_desktop_src}/${NAVRELO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_desktop_src}/${NAVRELO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_desktop_src}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The lintian tags the package accepts, each with its reason.
install(FILES ${_desktop_src}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME navrelo)
# Debian wants the changelog and manual page compressed without a timestamp in the gzip header.
set(_changelog ${CMAKE_BINARY_DIR}/changelog.gz)
set(_manpage ${CMAKE_BINARY_DIR}/navrelo.1.gz)
add_custom_command(OUTPUT ${_changelog} ${_manpage}
                   COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${_desktop_src}/changelog ${_changelog}
                   COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${_desktop_src}/navrelo.1 ${_manpage}
                   DEPENDS ${_desktop_src}/changelog ${_desktop_src}/navrelo.1
                   VERBATIM)
add_custom_target(navrelo_docs ALL DEPENDS ${_changelog} ${_manpage})
install(FILES ${_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${_manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Shell completions, generated from the commands' declarations by the built program.
set(_completions ${CMAKE_BINARY_DIR}/completions)
add_custom_command(OUTPUT ${_completions}/navrelo ${_completions}/_navrelo ${_completions}/navrelo.fish
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${_completions}
                   COMMAND sh -c "\"$1\" completion bash > \"$2.tmp\" && mv \"$2.tmp\" \"$2\"" sh $<TARGET_FILE:navrelo> ${_completions}/navrelo
                   COMMAND sh -c "\"$1\" completion zsh > \"$2.tmp\" && mv \"$2.tmp\" \"$2\"" sh $<TARGET_FILE:navrelo> ${_completions}/_navrelo
                   COMMAND sh -c "\"$1\" completion fish > \"$2.tmp\" && mv \"$2.tmp\" \"$2\"" sh $<TARGET_FILE:navrelo> ${_completions}/navrelo.fish
                   DEPENDS navrelo
                   VERBATIM)
add_custom_target(navrelo_completions ALL DEPENDS ${_completions}/navrelo ${_completions}/_navrelo
                                                  ${_completions}/navrelo.fish)
install(FILES ${_completions}/navrelo DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${_completions}/_navrelo DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)
install(FILES ${_completions}/navrelo.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
# navrelo-desktop shares the page (a link, as Debian's tools make of a ".so" page).
file(CREATE_LINK navrelo.1.gz ${CMAKE_BINARY_DIR}/navrelo-desktop.1.gz SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/navrelo-desktop.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_desktop_src}/${NAVRELO_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

find_program(NAVRELO_RSVG rsvg-convert)
if(NAVRELO_RSVG)
  set(_pngs)
  foreach(size 16 32 48 64 128 256)
    set(_png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${NAVRELO_APP_ID}.png)
    add_custom_command(
      OUTPUT ${_png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${NAVRELO_RSVG} -w ${size} -h ${size} ${_desktop_src}/${NAVRELO_APP_ID}.svg -o ${_png}
      DEPENDS ${_desktop_src}/${NAVRELO_APP_ID}.svg
      VERBATIM)
    list(APPEND _pngs ${_png})
    install(FILES ${_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(navrelo_icons ALL DEPENDS ${_pngs})
else()
  message(WARNING "rsvg-convert not found: only the SVG icon is installed")
endif()

# Debian package. Dependencies come from the shared libraries the installed program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME navrelo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Navrelo developers <navrelo@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese baby name helper: birth chart and five-grid numerology")
set(CPACK_PACKAGE_DESCRIPTION
    "Navrelo helps parents choose a Chinese name for their baby: the birth
chart on the Chinese calendar and its favourable element, thousands of
candidate names scored by five-grid numerology, filters, favourites,
reports and exports, as a desktop application and a command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Both packages name their source, which tells lintian the -dbgsym documentation link stays in
# the family.
set(CPACK_DEBIAN_PACKAGE_SOURCE navrelo)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://navrelo.github.io)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads the platform support as a plugin, and navrelo opens libcurl when a command goes
# online: the linker sees neither. (The SVG plugins come with libqt6svg6, which the shared
# libraries already bring in: naming it here too would list it twice.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libcurl4 | libcurl3-gnutls | libcurl3-nss")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-translations-l10n")
# The package's programs are stripped and their debug information goes to
# navrelo-dbgsym_<version>_<arch>.ddeb beside it (CPack strips them itself for that).
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
