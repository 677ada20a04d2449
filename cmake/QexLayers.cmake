# qex_forbid_links(target lib...)
# Fails the configuration when the target links any of the libraries, directly
# or through another library. Checked once every target is known.
#
# qex_rule_library(target)
# The station's rules (settings, testing periods, posting, the closing step,
# scoring, placement) depend on Qt Core only: no Widgets, Gui, PrintSupport or
# Test.
function(qex_forbid_links target)
  # A deferred call reads its arguments when it runs: bake the names in now.
  string(REPLACE ";" "]] [[" forbidden "${ARGN}")
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _qex_check_links [[${target}]] [[${forbidden}]])")
endfunction()

function(qex_rule_library target)
  qex_forbid_links(${target} Qt6::Widgets Qt6::Gui Qt6::PrintSupport Qt6::Test)
endfunction()

# qex_link_closure(target out): every target the target links, directly or not.
function(qex_link_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue item)
    # Generator expressions such as $<LINK_ONLY:Qt6::Gui> still name a link.
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item MATCHES "^\\$<" OR item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
    endif()
    get_target_property(type ${item} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${item} LINK_LIBRARIES)
      if(links)
        list(APPEND queue ${links})
      endif()
    endif()
    get_target_property(interface_links ${item} INTERFACE_LINK_LIBRARIES)
    if(interface_links)
      list(APPEND queue ${interface_links})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_qex_check_links target)
  qex_link_closure(${target} closure)
  foreach(forbidden ${ARGN})
    if(forbidden IN_LIST closure)
      message(FATAL_ERROR "${target} must not link ${forbidden}")
    endif()
  endforeach()
endfunction()
