set(FONT_FOLDERS /usr/share/fonts /usr/local/share/fonts)
find_file(MAIN_FONT Dosis-ExtraBold.otf REQUIRED NO_DEFAULT_PATH
  PATHS ${FONT_FOLDERS} PATH_SUFFIXES opentype/dosis dosis OTF)
find_file(FALLBACK_FONT wqy-microhei.ttc REQUIRED NO_DEFAULT_PATH
  PATHS ${FONT_FOLDERS} PATH_SUFFIXES truetype/wqy wqy-microhei wenquanyi/wqy-microhei)

# quillmoor_assets(<target> <source dir> <output dir>)
# A target, built by default, that bakes a folder laid out as assets/README.md describes.
function(quillmoor_assets target source output)
  cmake_path(ABSOLUTE_PATH source NORMALIZE)
  cmake_path(ABSOLUTE_PATH output NORMALIZE BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  set(state "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.state")

  file(GLOB settings CONFIGURE_DEPENDS "${source}/settings.json")
  file(GLOB rigs CONFIGURE_DEPENDS "${source}/rigs/*.json")
  file(GLOB tables CONFIGURE_DEPENDS "${source}/tables/*.json")
  file(GLOB_RECURSE recipes CONFIGURE_DEPENDS "${source}/sounds/*.json")
  file(GLOB_RECURSE sheets CONFIGURE_DEPENDS "${source}/art/*.svg")

  set(fonts "")
  _assets_copy(fonts "${output}/Fonts" "${MAIN_FONT}" "${FALLBACK_FONT}")
  set(products ${fonts})
  _assets_copy(products "${output}" ${settings})
  _assets_copy(products "${output}/Res/Rigs" ${rigs})
  _assets_copy(products "${output}/Res/Config" ${tables})
  _assets_synthesise(products "${output}/Res/Audio" ${recipes})
  _assets_remove_stale("${state}/products.txt" ${products})

  if(sheets)
    # Removing a sheet makes no file newer, except this list.
    file(CONFIGURE OUTPUT "${state}/sheets.txt" CONTENT "@sheets@" @ONLY)
    # The fonts stand in for the output folder: if that is deleted, they become newer than the stamp.
    add_custom_command(OUTPUT "${state}/art.stamp"
      COMMAND bake art "${source}/art" "${output}/Res"
      COMMAND "${CMAKE_COMMAND}" -E touch "${state}/art.stamp"
      DEPENDS bake ${sheets} "${state}/sheets.txt" ${fonts}
      COMMENT "Baking the art of ${target}" VERBATIM)
    list(APPEND products "${state}/art.stamp")
  endif()

  add_custom_target(${target} ALL DEPENDS ${products})
endfunction()

# Copies the files into the folder, and appends the copies to the named list.
function(_assets_copy list folder)
  foreach(file IN LISTS ARGN)
    cmake_path(GET file FILENAME name)
    add_custom_command(OUTPUT "${folder}/${name}"
      COMMAND "${CMAKE_COMMAND}" -E copy "${file}" "${folder}/${name}"
      DEPENDS "${file}"
      COMMENT "Copying ${name}" VERBATIM)
    list(APPEND ${list} "${folder}/${name}")
  endforeach()
  return(PROPAGATE ${list})
endfunction()

# Renders the recipes into the folder, and appends the sound files to the named list.
function(_assets_synthesise list folder)
  foreach(recipe IN LISTS ARGN)
    cmake_path(GET recipe STEM LAST_ONLY name)
    add_custom_command(OUTPUT "${folder}/${name}.wav"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
      COMMAND synth "${recipe}" "${folder}/${name}.wav"
      DEPENDS synth "${recipe}"
      COMMENT "Synthesising ${name}.wav" VERBATIM)
    list(APPEND ${list} "${folder}/${name}.wav")
  endforeach()
  return(PROPAGATE ${list})
endfunction()

# Deletes the products in the record that are no longer among those given, and records these.
function(_assets_remove_stale record)
  if(EXISTS "${record}")
    file(READ "${record}" stale)
    list(REMOVE_ITEM stale ${ARGN})
    if(stale)
      file(REMOVE ${stale})
    endif()
  endif()
  file(WRITE "${record}" "${ARGN}")
endfunction()
