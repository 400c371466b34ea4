# moc reads every header a source includes, looking for macros. Qt's and the
# standard library's headers hold no class of ours, and reading them was most
# of the build's moc time for the same output; so moc runs through a small
# wrapper that gives it the project's own include folders only.
get_target_property(ORDIVALE_MOC Qt6::moc LOCATION)
set(ORDIVALE_LIGHT_MOC ${CMAKE_BINARY_DIR}/moc-own-headers)
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc-own-headers.in ${ORDIVALE_LIGHT_MOC}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  @ONLY)

# Gives every moc-using target in `dir` and below it the wrapper.
function(ordivale_use_light_moc dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${ORDIVALE_LIGHT_MOC})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    ordivale_use_light_moc(${subdir})
  endforeach()
endfunction()
