# The game's sound clips, encoded by the synthesiser at build time. The committed index
# (assets/Sound/README.txt, which the synthesiser writes too) names every clip, so a build
# knows the files it makes before it has made them.
set(TL_SOUND_INDEX ${CMAKE_SOURCE_DIR}/assets/Sound/README.txt)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TL_SOUND_INDEX})

# The clip files under `root`, from the index.
function(tl_sound_files out_var root)
  file(STRINGS ${TL_SOUND_INDEX} lines REGEX "^[Ss]ound/[A-Za-z0-9_]+ ")
  set(files "")
  foreach(line ${lines})
    string(REGEX MATCH "^[^ ]+" path "${line}")
    list(APPEND files ${root}/${path}.ogg)
  endforeach()
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()

# A target `name` that has `synth_command` encode every clip under `root`.
function(tl_add_sounds name synth_command synth_depends root)
  tl_sound_files(files ${root})
  add_custom_command(OUTPUT ${files}
    COMMAND ${synth_command} --out ${root}
    DEPENDS ${synth_depends} ${TL_SOUND_INDEX}
    COMMENT "Encoding the game's sounds into ${root}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${files})
endfunction()
