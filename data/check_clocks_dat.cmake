# Warns when the committed clocks.dat differs from the one built from clocks.txt.
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${BUILT} ${COMMITTED}
                RESULT_VARIABLE differs)
if(differs)
  message(WARNING "data/clocks.dat differs from the one built from data/clocks.txt: "
                  "copy ${BUILT} over ${COMMITTED}")
endif()
