# The layers of the program as separate libraries.
#
# A layer's include root is a folder of its own in the build tree that holds a single link, named like
# the layer's source folder and pointing at it. Code keeps writing #include "engine/core/log.h", but a
# layer's compiler sees only its own root and those of the layers it links, so an engine file that
# includes "game/..." does not compile.

# wayring_layer(<target> <folder> [PUBLIC_LINKS <targets>...] [EXCLUDE <regex>])
function(wayring_layer target folder)
  cmake_parse_arguments(LAYER "" "EXCLUDE" "PUBLIC_LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(LAYER_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${LAYER_EXCLUDE}")
  endif()
  add_library(${target} STATIC ${sources})

  set(root ${CMAKE_BINARY_DIR}/include_roots/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${LAYER_PUBLIC_LINKS})
  if(NOT target STREQUAL "wayring_engine")
    target_precompile_headers(${target} REUSE_FROM wayring_engine)
  endif()
endfunction()

# The heavy headers nearly every file includes: the standard library's containers and strings, GLM
# and fmt (and, for the tests, GoogleTest). Built once with the engine, and once with the engine's
# tests for the tests, and reused by every other target.
function(wayring_precompiled_headers target)
  cmake_parse_arguments(PCH "" "" "EXTRA" ${ARGN})
  target_precompile_headers(${target} PRIVATE ${PCH_EXTRA}
    <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional> <span> <string>
    <string_view> <unordered_map> <utility> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtx/quaternion.hpp>
    <fmt/format.h>)
endfunction()
