# Writes the AppStream metainfo from its template, with every release of the release
# history, newest first, and the picture of the bundled clocks as the screenshot when it
# has an address on the web (metainfo names pictures by URL only):
#
#   cmake -DTEMPLATE=in -DCHANGELOG=CHANGELOG -DSCREENSHOT_URL=url -DOUTPUT=out -P metainfo.cmake
set(heading "^HORIVAN ([0-9][0-9A-Za-z.+~]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
file(STRINGS "${CHANGELOG}" headings REGEX "${heading}")
set(HORIV_METAINFO_RELEASES "")
foreach(line IN LISTS headings)
  string(REGEX REPLACE "${heading}" "    <release version=\"\\1\" date=\"\\2\"/>\n" release
         "${line}")
  string(APPEND HORIV_METAINFO_RELEASES "${release}")
endforeach()
if(HORIV_METAINFO_RELEASES STREQUAL "")
  message(FATAL_ERROR "${CHANGELOG} names no release")
endif()

set(HORIV_METAINFO_SCREENSHOTS "")
if(NOT SCREENSHOT_URL STREQUAL "")
  if(NOT SCREENSHOT_URL MATCHES "^https?://[^ \t\"<>]+$")
    message(FATAL_ERROR "screenshot address is no http(s) URL: ${SCREENSHOT_URL}")
  endif()
  string(REPLACE "&" "&amp;" url "${SCREENSHOT_URL}")
  string(CONCAT HORIV_METAINFO_SCREENSHOTS
    "  <screenshots>\n"
    "    <screenshot type=\"default\">\n"
    "      <caption>Twelve cities on analog and digital faces</caption>\n"
    "      <image>${url}</image>\n"
    "    </screenshot>\n"
    "  </screenshots>\n")
endif()
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
