# Fails when a source file of the game core includes a Qt header.
file(GLOB_RECURSE sources
  ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/data/*.h ${SOURCE_DIR}/data/*.cpp
  ${SOURCE_DIR}/map/*.h ${SOURCE_DIR}/map/*.cpp ${SOURCE_DIR}/rules/*.h ${SOURCE_DIR}/rules/*.cpp
  ${SOURCE_DIR}/dialogs/*.h ${SOURCE_DIR}/dialogs/*.cpp)
set(offenders "")
foreach(file ${sources})
  if(file MATCHES "/qt/")
    continue()
  endif()
  file(STRINGS ${file} lines REGEX "^#include *<Q")
  if(lines)
    list(APPEND offenders ${file})
  endif()
endforeach()
if(offenders)
  message(FATAL_ERROR "Core files include Qt headers: ${offenders}")
endif()
