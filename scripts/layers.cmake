# usage: cmake -DROOT=<repository> -P scripts/layers.cmake
# Prints the layers of the tree and its include graph by area, and fails when a file includes
# one of an area above its own, or when classes include each other in a circle that the table
# below does not know by its members. A class's header and source count as one node, and so
# does a private state header <Class>Impl.h with no source of its own.
cmake_minimum_required(VERSION 3.20)

# The areas, lowest first. An area is a folder with the folders under it that have no place
# of their own, or one file. The engine's application shell is its lowest part: it declares
# the services the other parts install.
set(areas
    platform
    framework/core
    framework/engine/app
    framework/engine/resources
    framework/engine/particles
    framework/engine/scene
    framework/engine/screens
    game/data
    game/app
    game/actions
    game/kitchen
    game/kitchen/cook
    game/kitchen/hud
    game/kitchen/orders
    game/kitchen/powerups
    game/kitchen/fields
    game/screens
    game/main.cpp
    tools)

# Circles known to stay, each as "<folder>: <class> ...", its classes named below the folder.
# A class on a circle the table does not list it with fails, also when it joins a known one.
set(known_circles
    # The application shell: the entry runs the application, the application its game
    # manager and screen host, and each reaches the shell's globals, services and engine
    # callbacks, which call back into them. One program start, spread over files by task.
    "framework/engine/app: CApplication CGameManager CNoneEffect CScreenHost EngineCallbacks ProgramEntry Services ShellGlobals"
    # The resource registry and its script reader: the reader fills the registry it is
    # handed, and the registry runs the reader on its script.
    "framework/engine/resources: CResource CResourceReader"
    # The controls' state machine: a control hands its events to its state, and each state
    # moves the control to the next one.
    "framework/engine/screens: CBaseControl CBaseControlDisabledState CBaseControlDownState CBaseControlInitState CBaseControlOutState CBaseControlOverState"
    # The screen makes its list boxes, and a list box asks its screen for its slider.
    "framework/engine/screens: CListBoxControl CScreenAbstract"
    # The art's sheets and the atlases that pack them: an atlas finds its sheets in the art's
    # table, and the art draws the atlases into its textures.
    "tools/content: ArtAtlas SampleArt")

if(NOT ROOT)
  get_filename_component(ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
endif()
set(tops platform framework game tools)
set(faults 0)

function(fault text)
  message(SEND_ERROR "${text}")
  math(EXPR count "${faults} + 1")
  set(faults ${count} PARENT_SCOPE)
endfunction()

# The area of a file: the longest area that is the file or one of its folders; none outside
# the table.
function(area_of path out)
  set(found "")
  foreach(area IN LISTS areas)
    string(FIND "${path}/" "${area}/" at)
    string(LENGTH "${area}" length)
    string(LENGTH "${found}" found_length)
    if(at EQUAL 0 AND length GREATER found_length)
      set(found ${area})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The node a file belongs to: its class's.
function(node_of file out)
  string(REGEX REPLACE "\\.(h|cpp)$" "" node ${file})
  if(node MATCHES "Impl$" AND NOT EXISTS ${ROOT}/${node}.cpp)
    string(REGEX REPLACE "Impl$" "" node ${node})
  endif()
  set(${out} ${node} PARENT_SCOPE)
endfunction()

set(files)
foreach(top IN LISTS tops)
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${top}/*.h ${ROOT}/${top}/*.cpp)
  list(APPEND files ${found})
endforeach()
list(SORT files)

set(nodes)
foreach(file IN LISTS files)
  node_of(${file} node)
  list(APPEND nodes ${node})
  area_of(${file} area)
  set("area_${node}" ${area})
  if(area STREQUAL "")
    fault("${file} has no place among the areas")
    continue()
  endif()
  list(FIND areas ${area} rank)
  file(STRINGS ${ROOT}/${file} includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" target "${line}")
    area_of(${target} target_area)
    if(target_area STREQUAL "")
      continue()
    endif()
    node_of(${target} target_node)
    list(FIND areas ${target_area} target_rank)
    if(target_rank GREATER rank)
      fault("${file} includes ${target} of ${target_area}, above ${area}")
    endif()
    if(NOT target_node STREQUAL node)
      list(APPEND "out_${node}" ${target_node})
    endif()
    if(NOT target_area STREQUAL area)
      set(edge "includes_${area}->${target_area}")
      if(NOT DEFINED ${edge})
        set(${edge} 0)
      endif()
      math(EXPR ${edge} "${${edge}} + 1")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES nodes)

# The layers, then the graph by area: the classes of each area and how many includes run
# from one area to another.
string(REPLACE ";" " < " order "${areas}")
message(STATUS "Layers, lowest first: ${order}")
list(LENGTH nodes node_count)
message(STATUS "${node_count} classes")
foreach(area IN LISTS areas)
  set(count 0)
  foreach(node IN LISTS nodes)
    if(area_${node} STREQUAL area)
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  message(STATUS "  ${area}: ${count}")
endforeach()
foreach(area IN LISTS areas)
  foreach(target_area IN LISTS areas)
    set(edge "includes_${area}->${target_area}")
    if(DEFINED ${edge})
      message(STATUS "  ${area} -> ${target_area}: ${${edge}} includes")
    endif()
  endforeach()
endforeach()

# Circles: strip the nodes that include no node left, then those no node left includes,
# until none can go; what stays lies on a circle or between two. A node is left while
# left_<node> is set.
foreach(node IN LISTS nodes)
  set("left_${node}" TRUE)
endforeach()
function(strip_ends direction)
  set(left ${nodes})
  set(stripped TRUE)
  while(stripped)
    set(stripped FALSE)
    if(direction STREQUAL "in")
      foreach(node IN LISTS left)
        unset("in_${node}")
      endforeach()
      foreach(node IN LISTS left)
        foreach(target IN LISTS "out_${node}")
          set("in_${target}" TRUE)
        endforeach()
      endforeach()
    endif()
    set(next)
    foreach(node IN LISTS left)
      set(held FALSE)
      if(direction STREQUAL "out")
        foreach(target IN LISTS "out_${node}")
          if(left_${target})
            set(held TRUE)
            break()
          endif()
        endforeach()
      elseif(in_${node})
        set(held TRUE)
      endif()
      if(held)
        list(APPEND next ${node})
      else()
        set("left_${node}" FALSE)
        set(stripped TRUE)
      endif()
    endforeach()
    set(left ${next})
  endwhile()
  set(nodes ${left} PARENT_SCOPE)
endfunction()
strip_ends(out)
strip_ends(in)

# What each node left reaches along the includes through nodes left; a circle is a set of
# nodes that reach one another.
foreach(start IN LISTS nodes)
  set(reached)
  set(queue ${out_${start}})
  while(queue)
    list(POP_FRONT queue node)
    if(node IN_LIST reached OR NOT node IN_LIST nodes)
      continue()
    endif()
    list(APPEND reached ${node})
    list(APPEND queue ${out_${node}})
  endwhile()
  set("reach_${start}" ${reached})
endforeach()
set(circles)
set(on_circle)
foreach(start IN LISTS nodes)
  if(start IN_LIST on_circle OR NOT start IN_LIST "reach_${start}")
    continue()
  endif()
  set(members)
  foreach(node IN LISTS "reach_${start}")
    if(start IN_LIST "reach_${node}")
      list(APPEND members ${node})
    endif()
  endforeach()
  list(SORT members)
  list(APPEND on_circle ${members})
  string(REPLACE ";" " " members "${members}")
  list(APPEND circles "${members}")
endforeach()

# The table's circles: known_<n> holds the members of the n-th, circle_of_<node> its number.
set(known_count 0)
set(known_indices)
foreach(entry IN LISTS known_circles)
  if(NOT entry MATCHES "^([^:]+): (.+)$")
    fault("a known circle is not \"<folder>: <class> ...\": ${entry}")
    continue()
  endif()
  set(folder ${CMAKE_MATCH_1})
  separate_arguments(names UNIX_COMMAND "${CMAKE_MATCH_2}")
  set("known_${known_count}")
  list(APPEND known_indices ${known_count})
  foreach(name IN LISTS names)
    list(APPEND "known_${known_count}" "${folder}/${name}")
    set("circle_of_${folder}/${name}" ${known_count})
  endforeach()
  math(EXPR known_count "${known_count} + 1")
endforeach()

# Each circle must be one of the table's or a part of one.
list(LENGTH circles circle_count)
message(STATUS "  circles: ${circle_count}")
foreach(circle IN LISTS circles)
  separate_arguments(members UNIX_COMMAND "${circle}")
  list(LENGTH members size)
  message(STATUS "    ${size}: ${circle}")
  set(known_as)
  set(unknown)
  foreach(node IN LISTS members)
    if(DEFINED "circle_of_${node}")
      list(APPEND known_as ${circle_of_${node}})
    else()
      list(APPEND unknown ${node})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES known_as)
  list(LENGTH known_as known_size)
  if(unknown)
    string(REPLACE ";" " " unknown "${unknown}")
    fault("classes run in a circle the table does not know: ${circle}; on none of its circles: ${unknown}")
  elseif(NOT known_size EQUAL 1)
    fault("classes run in a circle the table does not know: ${circle}; it joins ${known_size} of its circles")
  endif()
endforeach()
# A member that left its circle only warns: the table should lose it.
foreach(index IN LISTS known_indices)
  foreach(node IN LISTS "known_${index}")
    if(NOT node IN_LIST on_circle)
      message(WARNING "the table's circle holds ${node}, which is on none")
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} fault(s) in the include graph")
endif()
message(STATUS "No unknown circle and no include running up")
