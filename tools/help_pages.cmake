# The help pages' texts for the catalogues, and the pages in each catalogue's language (po/).
add_executable(horiv-help-pages ${CMAKE_CURRENT_LIST_DIR}/help_pages.cpp)
target_link_libraries(horiv-help-pages PRIVATE horiv_win)
