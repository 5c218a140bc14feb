# morvenna_before_page: every target that does not embed the page's build
# output, that is every target whose links do not reach morvenna_assets.
# `make build` compiles these while npm and Vite build the page, and the rest
# (the asset table and what links it) once the page is there.

# The targets `target` depends on: what it links, what its links link, and
# what add_dependencies() added; generator expressions and plain library
# names (-lfoo, Threads) are not targets and are left out.
function(morvenna_direct_dependencies target out)
  set(found)
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES MANUALLY_ADDED_DEPENDENCIES)
    get_target_property(items ${target} ${property})
    if(NOT items)
      continue()
    endif()
    foreach(item ${items})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(TARGET ${item})
        list(APPEND found ${item})
      endif()
    endforeach()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# TRUE in `out` when `target` reaches morvenna_assets through its dependencies.
function(morvenna_reaches_assets target out)
  set(seen ${target})
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current STREQUAL "morvenna_assets")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    morvenna_direct_dependencies(${current} next)
    foreach(dependency ${next})
      if(NOT dependency IN_LIST seen)
        list(APPEND seen ${dependency})
        list(APPEND queue ${dependency})
      endif()
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(morvenna_add_before_page_target)
  morvenna_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(before_page)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    morvenna_reaches_assets(${target} reaches)
    if(NOT reaches)
      list(APPEND before_page ${target})
    endif()
  endforeach()
  add_custom_target(morvenna_before_page)
  add_dependencies(morvenna_before_page ${before_page})
endfunction()

morvenna_add_before_page_target()
