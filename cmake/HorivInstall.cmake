# Installation and the Debian package: the programs in bin/, their data and a default
# profile in share/horivan/, the desktop entry, icons, file type and manual page.
include(GNUInstallDirs)

set(HORIV_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(HORIV_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/horivan)

# Before anything is copied: every folder the install writes to must be writable (or be
# creatable in a writable parent), so a prefix without write access stops the install
# with one clear message instead of leaving half of the files behind.
install(CODE "
  foreach(dir ${CMAKE_INSTALL_BINDIR} ${HORIV_DATA_INSTALL_DIR} ${CMAKE_INSTALL_DATADIR}/applications
      ${CMAKE_INSTALL_DATADIR}/icons/hicolor ${CMAKE_INSTALL_DATADIR}/mime/packages
      ${CMAKE_INSTALL_DATADIR}/metainfo ${CMAKE_INSTALL_LOCALEDIR}
      ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_DOCDIR}
      ${CMAKE_INSTALL_DATADIR}/lintian/overrides)
    if(NOT IS_ABSOLUTE \"\${dir}\")
      set(dir \"\${CMAKE_INSTALL_PREFIX}/\${dir}\")
    endif()
    set(dir \"\$ENV{DESTDIR}\${dir}\")
    while(NOT EXISTS \"\${dir}\")
      get_filename_component(dir \"\${dir}\" DIRECTORY)
    endwhile()
    execute_process(COMMAND test -w \"\${dir}\" RESULT_VARIABLE not_writable)
    if(not_writable)
      message(FATAL_ERROR \"Cannot install HORIVAN into \${CMAKE_INSTALL_PREFIX}: \"
        \"\${dir} is not writable. Nothing was installed. Choose a prefix of your own \"
        \"(cmake --install <build> --prefix ~/.local) or install as root.\")
    endif()
  endforeach()
")

foreach(program horiv horiv-render horiv-config horiv-cities)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# The data files come from data/ (each only once it exists there).
foreach(file clocks.dat cityname.txt stars.bmp)
  install(FILES ${CMAKE_SOURCE_DIR}/data/${file} DESTINATION ${HORIV_DATA_INSTALL_DIR} OPTIONAL)
endforeach()
# The city list's names in other languages, one table a language.
file(GLOB HORIV_CITY_NAME_TABLES ${CMAKE_SOURCE_DIR}/data/cityname-*.tab)
install(FILES ${HORIV_CITY_NAME_TABLES} DESTINATION ${HORIV_DATA_INSTALL_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/help/ DESTINATION ${HORIV_DATA_INSTALL_DIR}/help
        OPTIONAL)
# The help pages in the catalogues' languages, one folder each beside the English pages.
install(DIRECTORY ${HORIV_HELP_BUILD_DIR}/ DESTINATION ${HORIV_DATA_INSTALL_DIR}/help/horiv)

# The default profile names the data directory of the prefix actually installed to, so it
# is written at install time (cmake --install --prefix, cpack) rather than at configure.
install(CODE "
  set(HORIV_GLOBAL_DIR \"\${CMAKE_INSTALL_PREFIX}/${HORIV_DATA_INSTALL_DIR}\")
  if(IS_ABSOLUTE \"${HORIV_DATA_INSTALL_DIR}\")
    set(HORIV_GLOBAL_DIR \"${HORIV_DATA_INSTALL_DIR}\")
  endif()
  set(HORIV_USER_DIR [[\${XDG_DATA_HOME:-~/.local/share}/horivan]])
  set(profile \"\$ENV{DESTDIR}\${HORIV_GLOBAL_DIR}/win.ini\")
  message(STATUS \"Installing: \${profile}\")
  configure_file(\"${HORIV_PACKAGING_DIR}/win.ini.in\" \"\${profile}\" @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${profile}\")
")

# The desktop entry with the Name, GenericName, Comment and Keywords of every catalogue.
install(FILES ${HORIV_TRANSLATED_DESKTOP} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The message catalogues of po/, compiled by the build.
foreach(language ${HORIV_LANGUAGES})
  install(FILES ${HORIV_LOCALE_BUILD_DIR}/${language}/LC_MESSAGES/horivan.mo
          DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()

# The AppStream metainfo software centres show: its releases from the release history, and
# the picture of the bundled clocks once it has an address on the web to name.
set(HORIV_SCREENSHOT_URL "" CACHE STRING
    "Published address of docs/clock-wall.png, the screenshot named in the AppStream metainfo")
# Its name, summary, description and keywords come in every language of po/.
set(HORIV_METAINFO ${CMAKE_BINARY_DIR}/packaging/org.horivan.horivan.metainfo.xml)
set(HORIV_ENGLISH_METAINFO ${CMAKE_BINARY_DIR}/packaging/english/org.horivan.horivan.metainfo.xml)
add_custom_command(OUTPUT ${HORIV_ENGLISH_METAINFO}
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${HORIV_PACKAGING_DIR}/org.horivan.horivan.metainfo.xml.in
          -DCHANGELOG=${CMAKE_SOURCE_DIR}/CHANGELOG -DSCREENSHOT_URL=${HORIV_SCREENSHOT_URL}
          -DOUTPUT=${HORIV_ENGLISH_METAINFO} -P ${HORIV_PACKAGING_DIR}/metainfo.cmake
  DEPENDS ${HORIV_PACKAGING_DIR}/org.horivan.horivan.metainfo.xml.in
          ${HORIV_PACKAGING_DIR}/metainfo.cmake ${CMAKE_SOURCE_DIR}/CHANGELOG
  VERBATIM)
add_custom_command(OUTPUT ${HORIV_METAINFO}
  COMMAND ${HORIV_MSGFMT} --xml --template=${HORIV_ENGLISH_METAINFO} -d ${CMAKE_SOURCE_DIR}/po
          -o ${HORIV_METAINFO}
  DEPENDS ${HORIV_ENGLISH_METAINFO} ${HORIV_PO_FILES} ${CMAKE_SOURCE_DIR}/po/LINGUAS
  VERBATIM)
add_custom_target(horiv-metainfo ALL DEPENDS ${HORIV_METAINFO})
install(FILES ${HORIV_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${HORIV_PACKAGING_DIR}/horivan-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME horivan.xml)
foreach(size 32 128)
  install(FILES ${HORIV_PACKAGING_DIR}/icons/horivan-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME horivan.png)
endforeach()
install(FILES ${HORIV_PACKAGING_DIR}/icons/horivan.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# One manual page covers all four programs; the tools' names link to it.
find_program(HORIV_GZIP gzip)
if(HORIV_GZIP)
  set(HORIV_MAN_PAGE ${CMAKE_BINARY_DIR}/packaging/horiv.1.gz)
  add_custom_command(OUTPUT ${HORIV_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND sh -c "\"$0\" -9 -n -c \"$1\" > \"$2\"" ${HORIV_GZIP} ${HORIV_PACKAGING_DIR}/horiv.1
            ${HORIV_MAN_PAGE}
    DEPENDS ${HORIV_PACKAGING_DIR}/horiv.1
    VERBATIM)
else()
  set(HORIV_MAN_PAGE ${HORIV_PACKAGING_DIR}/horiv.1)
endif()
add_custom_target(horiv-man-page ALL DEPENDS ${HORIV_MAN_PAGE})
get_filename_component(HORIV_MAN_NAME ${HORIV_MAN_PAGE} NAME)
install(FILES ${HORIV_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(CODE "
  foreach(tool horiv-render horiv-config horiv-cities)
    string(REPLACE horiv \${tool} link \"${HORIV_MAN_NAME}\")
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1/\${link}\")
    message(STATUS \"Installing: \${link}\")
    file(CREATE_LINK ${HORIV_MAN_NAME} \"\${link}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${link}\")
  endforeach()
")

# The maintainer named in the package and in its changelog: whoever builds a package to
# hand on names themselves. Debian's own DEBFULLNAME and DEBEMAIL give the default; without
# them the package says it is a local build that nobody can be written to about (the
# reserved .invalid domain never receives mail).
set(HORIV_DEFAULT_MAINTAINER "HORIVAN local build <local-build@horivan.invalid>")
if(DEFINED ENV{DEBEMAIL} AND "$ENV{DEBEMAIL}" MATCHES "<.*>")
  set(HORIV_DEFAULT_MAINTAINER "$ENV{DEBEMAIL}")
elseif(DEFINED ENV{DEBEMAIL} AND DEFINED ENV{DEBFULLNAME})
  set(HORIV_DEFAULT_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
set(HORIV_PACKAGE_MAINTAINER "${HORIV_DEFAULT_MAINTAINER}" CACHE STRING
    "Maintainer of the Debian package, as \"Name <address>\"")

# The copyright file and the changelog Debian expects of every package. A native package's
# changelog is changelog.gz in Debian's changelog form, written from the release history
# and compressed without a name or time stamp so that the same sources give the same file.
set(HORIV_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog)
add_custom_command(OUTPUT ${HORIV_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND sh -c "sh \"$0\" \"$1\" horivan \"$2\" > \"$3\""
          ${CMAKE_SOURCE_DIR}/cmake/debian-changelog.sh ${CMAKE_SOURCE_DIR}/CHANGELOG
          "${HORIV_PACKAGE_MAINTAINER}" ${HORIV_CHANGELOG}
  DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG ${CMAKE_SOURCE_DIR}/cmake/debian-changelog.sh
  VERBATIM)
if(HORIV_GZIP)
  add_custom_command(OUTPUT ${HORIV_CHANGELOG}.gz
    COMMAND sh -c "\"$0\" -9 -n -c \"$1\" > \"$2\"" ${HORIV_GZIP} ${HORIV_CHANGELOG}
            ${HORIV_CHANGELOG}.gz
    DEPENDS ${HORIV_CHANGELOG}
    VERBATIM)
  string(APPEND HORIV_CHANGELOG .gz)
endif()
add_custom_target(horiv-changelog ALL DEPENDS ${HORIV_CHANGELOG})
install(FILES ${HORIV_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${HORIV_PACKAGING_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${HORIV_PACKAGING_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME horivan)

# A plain install (into ~/.local, say) makes the file type and its handler known at once;
# a package leaves that to the system's triggers, so nothing is run under DESTDIR.
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    find_program(update_mime update-mime-database)
    find_program(update_desktop update-desktop-database)
    set(share \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
    if(update_mime)
      execute_process(COMMAND \${update_mime} \"\${share}/mime\" OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(update_desktop)
      execute_process(COMMAND \${update_desktop} \"\${share}/applications\" OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()
")

# The Debian package: horivan_<version>_amd64.deb, its library dependencies found by
# dpkg-shlibdeps, the fonts the clocks are drawn with named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME horivan)
set(CPACK_PACKAGE_VENDOR "HORIVAN")
set(CPACK_PACKAGE_CONTACT "${HORIV_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "world clock display for the desktop")
# Each line at most 79 characters: the control file indents it by one, and Debian allows 80.
set(CPACK_PACKAGE_DESCRIPTION
    "HORIVAN shows up to 50 clocks of cities around the world in one window, analog\n"
    "or seven-segment digital, with day and night faces, the city's name and an\n"
    "optional date line. Every clock follows its city's time zone and\n"
    "daylight-saving rule.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, tzdata")
# Faces for city names in other scripts: Arabic, Hebrew, Indic and Thai in the Noto core
# set, Chinese, Japanese and Korean in Noto CJK or the smaller WenQuanYi Micro Hei.
# The toolkit's own texts (its file dialog) in the languages of the program's catalogues.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-noto-core, fonts-noto-cjk | fonts-wqy-microhei, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
include(CPack)
