# The bitmap decoder on arbitrary bytes: as a file, as a packed DIB, and through
# StretchDIBits after the checks a reader of outside files makes. The decoder's and the
# blits' sources are built into the target itself so that libFuzzer sees their coverage.
horiv_add_fuzzer(fuzz_gdi_dib
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gdi_dib_fuzzer.cpp
    ${CMAKE_SOURCE_DIR}/platform/gdi/dib.cpp
    ${CMAKE_SOURCE_DIR}/platform/gdi/blit.cpp
  LIBS horiv_win SECONDS 5)

# Drawing calls with arbitrary coordinates on a small clipped surface.
horiv_add_fuzzer(fuzz_gdi_raster
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gdi_raster_fuzzer.cpp
    ${CMAKE_SOURCE_DIR}/platform/gdi/raster.cpp
    ${CMAKE_SOURCE_DIR}/platform/gdi/shapes.cpp
    ${CMAKE_SOURCE_DIR}/platform/gdi/blit.cpp
    ${CMAKE_SOURCE_DIR}/platform/gdi/dc.cpp
    ${CMAKE_SOURCE_DIR}/platform/gdi/drawn_area.cpp
    ${CMAKE_SOURCE_DIR}/platform/gdi/objects.cpp
  LIBS horiv_win_automation horiv_win SECONDS 5)
