# One library per module: a public include/ folder beside private src/.
#   glorm_module(engine_core DIR core DEPS engine_math PRIVATE_DEPS ...)
function(glorm_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS;PRIVATE_DEPS;DEFINES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR}/src/*.cpp")
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR}/include/*.h")
  if(srcs)
    add_library(${name} STATIC ${srcs} ${hdrs})
    target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR}/include"
                                       PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR}/src")
    target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
    target_compile_options(${name} PRIVATE -Wall -Wextra)
    if(M_DEFINES)
      target_compile_definitions(${name} PUBLIC ${M_DEFINES})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR}/include")
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  glorm_header_check(${name} "${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR}/include" ${hdrs})
  # What the module says it links, for the test that holds it to what it includes
  # (cmake/CheckModuleDeps.cmake).
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/module_deps/${name}.cmake" CONTENT
       "set(M_NAME \"${name}\")\nset(M_ROOT \"${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR}\")\nset(M_DEPS \"${M_DEPS}\")\nset(M_PRIVATE_DEPS \"${M_PRIVATE_DEPS}\")\n")
endfunction()

# Every public header must compile on its own, with only what the module hands its users:
# one generated source per header, holding nothing but that header, in an object library
# that is part of `all`. A header that forgets one of its includes, or leans on a library
# the module keeps private, fails the build.
function(glorm_header_check name include_dir)
  set(checks "")
  foreach(h IN LISTS ARGN)
    file(RELATIVE_PATH rel "${include_dir}" "${h}")
    string(MAKE_C_IDENTIFIER "${rel}" stem)
    set(src "${CMAKE_CURRENT_BINARY_DIR}/header_check/${stem}.cpp")
    file(CONFIGURE OUTPUT "${src}" CONTENT "#include <${rel}>\n")
    list(APPEND checks "${src}")
  endforeach()
  if(NOT checks)
    return()
  endif()
  add_library(${name}_header_check OBJECT ${checks})
  target_link_libraries(${name}_header_check PRIVATE ${name})
  target_compile_options(${name}_header_check PRIVATE -Wall -Wextra)
endfunction()

# One GoogleTest executable per test folder.
#   glorm_test(test_engine_core DIR core LIBS engine_core)
function(glorm_test name)
  cmake_parse_arguments(T "" "DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/*.cpp")
  list(FILTER srcs EXCLUDE REGEX ".*_bench\\.cpp$")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  # Linked whole: component types register themselves from static initialisers.
  glorm_link_whole(${name} ${T_LIBS})
  target_link_libraries(${name} PRIVATE glorm_testkit GTest::gtest_main GTest::gmock)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_compile_definitions(${name} PRIVATE GLORM_CONTENT_DIR="${GLORM_CONTENT_DIR}"
                             GLORM_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")
endfunction()

# Benchmarks: every *_bench.cpp in a folder becomes one executable.
function(glorm_bench name)
  cmake_parse_arguments(B "" "DIR" "LIBS" ${ARGN})
  if(NOT GLORM_BENCHMARKS)
    return()
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${B_DIR}/*_bench.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${B_LIBS} glorm_testkit benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE GLORM_CONTENT_DIR="${GLORM_CONTENT_DIR}")
endfunction()

# Links static libraries whole, so component types that register themselves
# from static initialisers are all present at run time.
# Call it before any other link line of the target: a plain copy of an archive
# ahead of its whole copy would define everything twice.
function(glorm_link_whole target)
  set(files "")
  set(plain "")
  foreach(lib ${ARGN})
    get_target_property(_type ${lib} TYPE)
    if(_type STREQUAL "STATIC_LIBRARY")
      list(APPEND files "$<TARGET_FILE:${lib}>")
    endif()
    list(APPEND plain ${lib})
  endforeach()
  target_link_libraries(${target} PRIVATE "-Wl,--whole-archive" ${files} "-Wl,--no-whole-archive" ${plain})
endfunction()
