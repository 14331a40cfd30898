# Runs lupdate over the sources into a scratch copy of the translation: a
# text of the code or the forms that the translation lacks, or whose source
# changed since it was translated, comes out unfinished there. The scratch
# copy is left behind for a look at what failed.
file(COPY_FILE ${TS_FILE} ${SCRATCH})
execute_process(COMMAND ${LUPDATE} -silent -locations none ${FOLDERS} -ts ${SCRATCH}
                WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${result}")
endif()

file(READ ${SCRATCH} content)
# Semicolons would split the list of messages below.
string(REPLACE ";" "{semicolon}" content "${content}")
# A message ends at its first closing tag that starts with "m"; none of the
# tags inside it does.
string(REGEX MATCHALL "<message[^>]*>([^<]|<[^/]|</[^m])*</message>" messages "${content}")
list(LENGTH messages count)
if(count EQUAL 0)
  message(FATAL_ERROR "No texts found in ${SCRATCH}")
endif()
set(unfinished "")
foreach(entry IN LISTS messages)
  if(entry MATCHES "<translation type=\"unfinished\"")
    string(REGEX MATCH "<source>[^<]*</source>" source "${entry}")
    string(APPEND unfinished "\n  ${source}")
  endif()
endforeach()
if(unfinished)
  message(FATAL_ERROR "Texts without a finished translation in ${TS_FILE} "
                      "(build the target update_translations, then translate them):"
                      "${unfinished}")
endif()
message(STATUS "${count} texts, all translated")
