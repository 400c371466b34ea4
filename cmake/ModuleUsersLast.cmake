# Unity batches are cut in list order. The sources that use the data
# module's insides are moved to the end of the list, together, so that a
# change to the module rebuilds their few batches and not every batch that
# happens to hold one of them. Read when CMake configures: a source that
# starts using the module joins them at the next configure, and builds
# correctly wherever it stands until then.
function(ordivale_module_users_last sources_var)
  set(sources ${${sources_var}})
  set(users)
  foreach(source ${sources})
    if(source MATCHES "\\.cpp$")
      file(STRINGS ${source} module_include REGEX "^#include \"core/data/datamod\\.h\"")
      if(module_include)
        list(APPEND users ${source})
      endif()
    endif()
  endforeach()
  if(users)
    list(REMOVE_ITEM sources ${users})
    list(APPEND sources ${users})
  endif()
  set(${sources_var} ${sources} PARENT_SCOPE)
endfunction()
