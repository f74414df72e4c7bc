# add_floor(<name> [ON <floors below>...] [BESIDE <floors on the same level>...])
#
# Makes the library <name> from everything under src/<name>. Its headers are reached through a folder that holds a link
# to this floor alone, so an include that reaches upstairs does not compile.
function(add_floor name)
  cmake_parse_arguments(PARSE_ARGV 1 floor "" "" "ON;BESIDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources})

  set(door ${CMAKE_BINARY_DIR}/floors/${name})
  file(MAKE_DIRECTORY ${door})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${door}/${name} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${door})
  target_link_libraries(${name} PUBLIC ${floor_ON} PRIVATE ${floor_BESIDE})
endfunction()

# Unoptimised code under the sanitizers builds fastest, but is too slow for what runs for every object in every frame.
function(optimise_when_checked target)
  if(VELVETINE_CHECKED)
    target_compile_options(${target} PRIVATE -O1)
  endif()
endfunction()
