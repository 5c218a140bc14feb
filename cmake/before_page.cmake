# The programs `make build` makes: the program itself and its web-process
# extension, the tile tool, and the small programs the end-to-end tests
# start (each adds itself to the global property MORVENNA_PROGRAMS); the test
# programs are made by the host tests' stage. morvenna_programs builds them
# all; morvenna_before_page the part of them, and of what they link, that
# does not embed the page's build output, that is whose links do not reach
# morvenna_assets: `make build` compiles that while npm and Vite build the
# page, and the rest (the asset table and what links it) once the page is
# there.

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

# Every target `targets` depend on, themselves included.
function(morvenna_dependency_closure out)
  set(seen ${ARGN})
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue current)
    morvenna_direct_dependencies(${current} next)
    foreach(dependency ${next})
      if(NOT dependency IN_LIST seen)
        list(APPEND seen ${dependency})
        list(APPEND queue ${dependency})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(morvenna_add_program_targets)
  get_property(programs GLOBAL PROPERTY MORVENNA_PROGRAMS)
  add_custom_target(morvenna_programs)
  add_dependencies(morvenna_programs ${programs})
  morvenna_dependency_closure(targets ${programs})
  set(before_page)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    morvenna_dependency_closure(reached ${target})
    if(NOT "morvenna_assets" IN_LIST reached)
      list(APPEND before_page ${target})
    endif()
  endforeach()
  add_custom_target(morvenna_before_page)
  add_dependencies(morvenna_before_page ${before_page})
endfunction()

morvenna_add_program_targets()
