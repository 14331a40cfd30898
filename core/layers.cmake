# Fails when a core folder includes a header of a folder above it. The
# folders are given from the bottom up; each may include only its own and
# the ones below. The one include allowed upwards: a record reaches the
# program-wide data holder (a new user becomes the current user, old lessons
# are read with the current user's learning options).
#
#   cmake -DCORE_DIR=<folder> -DFOLDERS=<bottom;...;top> -P layers.cmake
cmake_minimum_required(VERSION 3.25)
set(allowed_upwards "records>app/cmxdataholder.h" "user>app/cmxdataholder.h")

set(climbs "")
list(LENGTH FOLDERS count)
foreach(rank RANGE 1 ${count})
  math(EXPR index "${rank} - 1")
  list(GET FOLDERS ${index} folder)
  set(rank_of_${folder} ${rank})
endforeach()
foreach(folder ${FOLDERS})
  file(GLOB sources ${CORE_DIR}/${folder}/*.cpp ${CORE_DIR}/${folder}/*.h)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
      get_filename_component(name ${source} NAME)
      if(header MATCHES "\\.\\.")
        list(APPEND climbs "${folder}/${name} includes \"${header}\" (a path out of its folder)")
      elseif(header MATCHES "^([a-z]+)/")
        set(target ${CMAKE_MATCH_1})
        if(NOT DEFINED rank_of_${target})
          list(APPEND climbs "${folder}/${name} includes \"${header}\" (no core folder)")
        elseif(rank_of_${target} GREATER rank_of_${folder}
               AND NOT "${folder}>${header}" IN_LIST allowed_upwards)
          list(APPEND climbs "${folder}/${name} includes \"${header}\" (a folder above its own)")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
if(climbs)
  list(JOIN climbs "\n  " text)
  message(FATAL_ERROR "Core folders include only their own and the ones below them "
                      "(${FOLDERS}):\n  ${text}")
endif()
