# usage: cmake -DROOT=<repository> -P scripts/layers.cmake
# Prints the include graph of the tree by area and fails when a file includes one of an area
# above its own, or when classes include each other in a circle, unless the table below
# knows that include or that circle. A class's header and source count as one node, and so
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

# Includes known to run up: the engine's parts still reach one another both ways here.
set(known_up_includes
    "framework/engine/app/SceneLayout.cpp -> framework/engine/scene/CScene.h"
    "framework/engine/app/SceneLayout.cpp -> framework/engine/scene/CSpriteObject.h"
    "framework/engine/app/SceneLayout.cpp -> framework/engine/scene/CTextSpriteObject.h"
    "framework/engine/resources/CResource.cpp -> framework/engine/scene/CFont.h"
    "framework/engine/resources/CResource.cpp -> framework/engine/scene/CResourceCache.h"
    "framework/engine/resources/CResourceReader.cpp -> framework/engine/scene/CResourceCache.h"
    "framework/engine/resources/IResource.h -> framework/engine/scene/IFont.h"
    "framework/engine/resources/IImage.h -> framework/engine/particles/CHGESprite.h"
    "framework/engine/particles/CFGParticle.h -> framework/engine/scene/CTextureRef.h"
    "framework/engine/particles/CFGFParticle.h -> framework/engine/scene/CTextureRef.h"
    "framework/engine/particles/ParticleServices.cpp -> framework/engine/scene/CScene.h")

# How many classes of an area are known to stand on circles with others of the area; one
# more fails.
set(known_circles
    framework/engine/app=9
    framework/engine/resources=2
    framework/engine/screens=8
    tools=17)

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
set(seen_known)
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
    set(include "${file} -> ${target}")
    list(FIND areas ${target_area} target_rank)
    if(target_rank GREATER rank)
      if(include IN_LIST known_up_includes)
        list(APPEND seen_known "${include}")
        continue()
      endif()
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
foreach(include IN LISTS known_up_includes)
  if(NOT include IN_LIST seen_known)
    message(WARNING "the table's known include is gone: ${include}")
  endif()
endforeach()

# The graph by area: the classes of each area, then how many includes run from one area to
# another, the known ones that run up not counted.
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
list(LENGTH known_up_includes known_count)
message(STATUS "  known to run up: ${known_count} includes")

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

# Of what stays, the nodes a walk along the includes leads back to.
function(keep_circles)
  set(on_circle)
  foreach(start IN LISTS nodes)
    set(queue ${out_${start}})
    set(reached)
    while(queue)
      list(POP_FRONT queue node)
      if(node STREQUAL start)
        list(APPEND on_circle ${start})
        break()
      endif()
      if(node IN_LIST reached OR NOT node IN_LIST nodes)
        continue()
      endif()
      list(APPEND reached ${node})
      list(APPEND queue ${out_${node}})
    endwhile()
  endforeach()
  set(nodes ${on_circle} PARENT_SCOPE)
endfunction()
keep_circles()
foreach(area IN LISTS areas)
  set(on_circles)
  foreach(node IN LISTS nodes)
    if(area_${node} STREQUAL area)
      list(APPEND on_circles ${node})
    endif()
  endforeach()
  list(LENGTH on_circles count)
  set(known 0)
  foreach(entry IN LISTS known_circles)
    if(entry MATCHES "^${area}=([0-9]+)$")
      set(known ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(count GREATER 0)
    string(REPLACE ";" " " names "${on_circles}")
    message(STATUS "  on circles in ${area}: ${names}")
  endif()
  if(count GREATER known)
    string(REPLACE ";" ", " names "${on_circles}")
    fault("${count} classes of ${area} run in circles, ${known} known: ${names}")
  elseif(count LESS known)
    message(WARNING "${area}: ${count} classes on circles, the table knows ${known}")
  endif()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} fault(s) in the include graph")
endif()
message(STATUS "No unknown circle and no unknown include running up")
