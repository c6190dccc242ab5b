# quillmoor_sdk_config(<target> <settings.json> <properties dir> <output dir>)
# A target, built by default, that enciphers the app's and the SDK's properties (app.properties and
# sdk.properties) into the SDK's two configuration files.
function(quillmoor_sdk_config target settings source output)
  cmake_path(ABSOLUTE_PATH settings NORMALIZE)
  cmake_path(ABSOLUTE_PATH source NORMALIZE)
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND sdk_config "${settings}" "${source}/app.properties" "${source}/sdk.properties"
      "${output}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS sdk_config "${settings}" "${source}/app.properties" "${source}/sdk.properties"
    COMMENT "Enciphering the SDK's configuration" VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${stamp}")
endfunction()
