# Builds the note-list to MIDI converter and turns data/tunes/*.notes into
# MIDI files at build time. Included from the top-level CMakeLists.txt.
#
#   tonquill_add_tune(fugueing)
#     -> ${CMAKE_BINARY_DIR}/tunes/fugueing.mid, regenerated whenever the
#        notes file or midigen changes. Every generated file is appended to
#        the global property TONQUILL_TUNES, so the caller can hang them on
#        a target and install or bundle them.

add_executable(midigen ${CMAKE_CURRENT_LIST_DIR}/midigen.cpp)
target_compile_features(midigen PRIVATE cxx_std_20)

# Functions see the caller's CMAKE_CURRENT_LIST_DIR, so remember ours now.
get_filename_component(TONQUILL_TUNES_SOURCE_DIR
    "${CMAKE_CURRENT_LIST_DIR}/../../data/tunes" ABSOLUTE)

function(tonquill_add_tune NAME)
    set(notes "${TONQUILL_TUNES_SOURCE_DIR}/${NAME}.notes")
    set(midi "${CMAKE_BINARY_DIR}/tunes/${NAME}.mid")
    add_custom_command(
        OUTPUT "${midi}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/tunes"
        COMMAND midigen "${notes}" "${midi}"
        DEPENDS midigen "${notes}"
        COMMENT "Generating tune ${NAME}.mid"
        VERBATIM)
    set_property(GLOBAL APPEND PROPERTY TONQUILL_TUNES "${midi}")
endfunction()
