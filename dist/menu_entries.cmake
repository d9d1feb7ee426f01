# Installs the menu entries, run by `cmake --install` once the prefix is
# known (the prefix can be given only then). Under /usr the programs are on
# every user's path (/usr/games) and an entry starts them by name, as
# Debian's menu entries do; under any other prefix (~/.local/games is on
# nobody's path) by their full path. A path the entry's Exec line could not
# hold as it is (quotes, $, %, a backslash) keeps the name, with a warning.
#
# Given: ISO_MENU_SOURCE (the entries' folder), ISO_MENU_BUILD (a folder of
# the build), ISO_GAMES_DIR (the programs' folder below the prefix).
foreach(program isoview isoedit)
  file(READ "${ISO_MENU_SOURCE}/${program}.desktop" entry)
  set(path "${CMAKE_INSTALL_PREFIX}/${ISO_GAMES_DIR}/${program}")
  if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    if(path MATCHES "[\"'`$%\\\\\n]")
      message(WARNING "The menu entry starts ${program} by name: its path ${path} cannot stand in an Exec line")
    else()
      string(REPLACE "exec ${program}\"" "exec '${path}'\"" entry "${entry}")
    endif()
  endif()
  file(WRITE "${ISO_MENU_BUILD}/${program}.desktop" "${entry}")
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES
       "${ISO_MENU_BUILD}/${program}.desktop")
endforeach()
