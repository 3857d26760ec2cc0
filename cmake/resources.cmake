# Shipped data goes into the executable as Qt resources:
#   data/*.txt           plain sources of the encoded data files, encoded at build time by tqcodec
#   data/images/*.svg    pictures, and *.rgba for those shipped drawn beforehand
#   data/help/*.html     help pages
#   data/tunes/*.notes   note lists turned into standard MIDI files by midigen
if(EXISTS ${CMAKE_SOURCE_DIR}/tools/midigen/midigen.cmake)
  include(${CMAKE_SOURCE_DIR}/tools/midigen/midigen.cmake)
  target_compile_options(midigen PRIVATE ${TONQUILL_WARNINGS})
endif()

function(tonquill_add_resources target)
  set(files)
  set(rcdir ${CMAKE_BINARY_DIR}/rc)

  file(GLOB encoded CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.txt)
  foreach(src IN LISTS encoded)
    get_filename_component(name ${src} NAME)
    set(out ${rcdir}/data/${name})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${rcdir}/data
      COMMAND tqcodec encode --crlf ${src} ${out}
      DEPENDS tqcodec ${src}
      COMMENT "Encoding ${name}" VERBATIM)
    list(APPEND files ${out})
  endforeach()

  file(GLOB pictures CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/images/*.svg ${CMAKE_SOURCE_DIR}/data/images/*.rgba)
  foreach(src IN LISTS pictures)
    get_filename_component(name ${src} NAME)
    configure_file(${src} ${rcdir}/images/${name} COPYONLY)
    list(APPEND files ${rcdir}/images/${name})
  endforeach()

  file(GLOB pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/help/*.html ${CMAKE_SOURCE_DIR}/data/help/*.css)
  foreach(src IN LISTS pages)
    get_filename_component(name ${src} NAME)
    configure_file(${src} ${rcdir}/help/${name} COPYONLY)
    list(APPEND files ${rcdir}/help/${name})
  endforeach()

  if(COMMAND tonquill_add_tune)
    file(GLOB tunes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/tunes/*.notes)
    foreach(src IN LISTS tunes)
      get_filename_component(name ${src} NAME_WE)
      tonquill_add_tune(${name})
    endforeach()
    get_property(mids GLOBAL PROPERTY TONQUILL_TUNES)
    foreach(mid IN LISTS mids)
      get_filename_component(name ${mid} NAME)
      add_custom_command(OUTPUT ${rcdir}/tunes/${name}
        COMMAND ${CMAKE_COMMAND} -E copy ${mid} ${rcdir}/tunes/${name}
        DEPENDS ${mid} VERBATIM)
      list(APPEND files ${rcdir}/tunes/${name})
    endforeach()
  endif()

  if(files)
    set_source_files_properties(${files} PROPERTIES GENERATED TRUE)
    qt_add_resources(${target} tonquill_data PREFIX / BASE ${rcdir} FILES ${files})
  endif()
endfunction()
