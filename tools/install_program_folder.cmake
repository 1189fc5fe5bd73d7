# Lays the program's files that the build made into a program folder:
#   cmake -DFILES=<what the build made> -DFOLDER=<program folder> -P install_program_folder.cmake
# The new-game file, the pictures and the icons are the build's and replace
# their older builds. Veldor.cfg holds the player's preferences: the default
# one goes only where there is none, nor a link of the player's. The saved games beside the new-game file
# are the player's and are never touched.
cmake_minimum_required(VERSION 3.22)

foreach(name FILES FOLDER)
  if(NOT ${name})
    message(FATAL_ERROR "install_program_folder.cmake needs -D${name}=<folder>")
  endif()
endforeach()

file(COPY ${FILES}/save/Veldor.mdb DESTINATION ${FOLDER}/save)
file(COPY ${FILES}/images ${FILES}/icones DESTINATION ${FOLDER} PATTERN .drawn EXCLUDE)
# A link there is the player's too, even one that leads nowhere yet: the
# preferences dialog writes where it leads.
if(NOT EXISTS ${FOLDER}/Veldor.cfg AND NOT IS_SYMLINK ${FOLDER}/Veldor.cfg)
  file(COPY ${FILES}/Veldor.cfg DESTINATION ${FOLDER})
endif()
