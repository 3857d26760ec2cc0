# Run by the install before it writes any file (see install.cmake). Beside the
# install manifest it records
#   install_destdir.txt   the DESTDIR of this install ("" when none), on one line
#   install_folders.txt   the folders this install makes, deepest first, as
#                         paths under DESTDIR like the manifest's
# so that `make uninstall` removes files and folders in the tree the install
# wrote, and no folder that was there before it.
# Set by install.cmake: TONQUILL_RECORD_DIR, TONQUILL_INSTALL_FOLDERS (the
# folders files go into, relative to the prefix), TONQUILL_ICON_THEME (the
# drawn icon theme) and TONQUILL_ICON_FOLDER (where it goes).
set(destdir "$ENV{DESTDIR}")
set(record_destdir "${TONQUILL_RECORD_DIR}/install_destdir.txt")
set(record_folders "${TONQUILL_RECORD_DIR}/install_folders.txt")

# Installing again into the same tree keeps the folders the first install made.
set(made)
if(EXISTS "${record_destdir}" AND EXISTS "${record_folders}")
  file(READ "${record_destdir}" previous)
  if(previous STREQUAL "${destdir}\n")
    file(STRINGS "${record_folders}" made)
  endif()
endif()

set(folders ${TONQUILL_INSTALL_FOLDERS})
file(GLOB_RECURSE icon_entries LIST_DIRECTORIES true RELATIVE "${TONQUILL_ICON_THEME}" "${TONQUILL_ICON_THEME}/*")
foreach(entry IN LISTS icon_entries)
  if(IS_DIRECTORY "${TONQUILL_ICON_THEME}/${entry}")
    list(APPEND folders "${TONQUILL_ICON_FOLDER}/${entry}")
  endif()
endforeach()

foreach(folder IN LISTS folders)
  if(IS_ABSOLUTE "${folder}")
    set(path "${folder}")
  else()
    set(path "${CMAKE_INSTALL_PREFIX}/${folder}")
  endif()
  cmake_path(NORMAL_PATH path)
  string(REGEX REPLACE "(.)/+$" "\\1" path "${path}")
  # The install puts DESTDIR before each absolute path, as text.
  while(NOT IS_DIRECTORY "${destdir}${path}")
    list(APPEND made "${path}")
    cmake_path(GET path PARENT_PATH parent)
    if(parent STREQUAL path)
      break()
    endif()
    set(path "${parent}")
  endwhile()
endforeach()

list(REMOVE_DUPLICATES made)
# A folder sorts after the folders it is in: descending, each comes before them.
list(SORT made ORDER DESCENDING)
list(JOIN made "\n" lines)
if(NOT lines STREQUAL "")
  string(APPEND lines "\n")
endif()
file(WRITE "${record_destdir}" "${destdir}\n")
file(WRITE "${record_folders}" "${lines}")
