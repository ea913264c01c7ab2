# One folder of the source tree is one library target. Sources are found by
# glob, so adding a file needs no edit here.
#
#   fracas_module(NAME platform_base DEPS fmt::fmt)
#
# builds every .cpp below the current folder (minus folders that are targets of
# their own, named in EXCLUDE) into the static library fracas_<NAME>.

# Precompiled headers (cmake/precompiled/HEADER) for a target, in builds made with FRACAS_PRECOMPILED_HEADERS:
# the standard and library headers that most sources include are then parsed once a target, not once a source.
# Only the test programs take them: in GCC 12 the standard headers lose their system status inside a precompiled
# header, and the optimised libraries then draw its known false bounds findings from std::string code inlined
# into ours.
option(FRACAS_PRECOMPILED_HEADERS "Precompile the common headers of the test programs" ON)
function(fracas_precompiled_headers target header)
  if(FRACAS_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled/${header})
    # Clang otherwise records each header's time in the precompiled header and refuses it once a package update
    # touches a system header, also when the compiler cache hands back a precompiled header made before.
    target_compile_options(${target} PRIVATE "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")
  endif()
endfunction()

# The test programs share one precompiled header, made once by this small target with the flags they all have
# (one a program cost over a hundred megabytes and a compile each).
function(fracas_test_precompiled_headers target)
  if(NOT FRACAS_PRECOMPILED_HEADERS)
    return()
  endif()
  if(NOT TARGET tests_precompiled)
    add_library(tests_precompiled OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled/tests.cpp)
    fracas_test_flags(tests_precompiled)
    target_link_libraries(tests_precompiled PRIVATE fracas_platform_base GTest::gtest GTest::gmock)
    fracas_precompiled_headers(tests_precompiled tests.h)
  endif()
  target_precompile_headers(${target} REUSE_FROM tests_precompiled)
endfunction()

# The tests' own code is built lighter than the code it tests (which keeps the build's flags): lightly
# optimised, with the debug information that backtraces and failures need (functions and lines). GCC's
# flow warnings guess wrong at this level (std::variant members "uninitialised", pointers checked by an
# ASSERT a line above "null"); the code under test keeps them at its own optimisation.
function(fracas_test_flags target)
  target_compile_definitions(${target} PRIVATE FRACAS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  fracas_warnings(${target})
  target_compile_options(${target} PRIVATE -O1 -g1
                         $<$<CXX_COMPILER_ID:GNU>:-Wno-null-dereference -Wno-maybe-uninitialized>)
endfunction()

function(fracas_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
      -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
      -Wnull-dereference -Wimplicit-fallthrough)
    # Clang has no local-only shadow warning; its -Wshadow is the nearest.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      target_compile_options(${target} PRIVATE -Wshadow -Wno-shadow-field-in-constructor)
    else()
      target_compile_options(${target} PRIVATE -Wshadow=local)
    endif()
    if(FRACAS_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

function(fracas_module)
  cmake_parse_arguments(M "" "NAME" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex IN LISTS M_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${ex}/")
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(target fracas_${M_NAME})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
    fracas_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
endfunction()

# A feature of the client (client/<feature>/): a module as above that the app links, with the others, in the
# order their folders are added. Its wiring/ folder (what the app hands the feature) is the app's code, built into
# the app and not into the feature. SCREEN_TYPES names the function in namespace Game that registers the components
# of its layouts, `void F(Engine::LayoutTypes&, const ScreenServices&)`, which the app's registry calls
# (client/app/CMakeLists.txt).
#
#   fracas_feature(NAME client_ads SCREEN_TYPES AddAdsScreenTypes DEPS fracas_client_ui_kit ...)
function(fracas_feature)
  cmake_parse_arguments(M "" "NAME;SCREEN_TYPES" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  if(M_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "fracas_feature(${M_NAME}): unknown arguments: ${M_UNPARSED_ARGUMENTS}")
  endif()
  fracas_module(NAME ${M_NAME} DEPS ${M_DEPS} PRIVATE_DEPS ${M_PRIVATE_DEPS} EXCLUDE wiring ${M_EXCLUDE})
  set_property(GLOBAL APPEND PROPERTY FRACAS_CLIENT_FEATURES fracas_${M_NAME})
  if(DEFINED M_SCREEN_TYPES)
    if(NOT M_SCREEN_TYPES MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
      message(FATAL_ERROR "fracas_feature(${M_NAME}): SCREEN_TYPES '${M_SCREEN_TYPES}' is no function name")
    endif()
    set_property(GLOBAL PROPERTY FRACAS_SCREEN_TYPES_fracas_${M_NAME} ${M_SCREEN_TYPES})
  endif()
endfunction()

# A program in build/bin from a main.cpp and the libraries it links.
function(fracas_program)
  cmake_parse_arguments(P "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${P_NAME} ${P_SOURCES})
  target_link_libraries(${P_NAME} PRIVATE ${P_DEPS})
  fracas_warnings(${P_NAME})
endfunction()

# One test program for each source folder: every *_test.cpp below DIR.
function(fracas_tests)
  # FLAT takes only the files directly in DIR, leaving its subfolders to test programs of their own.
  # NO_LEAK_CHECK is for programs that open a GL context (see tests/common/test_environment.cpp).
  # PROGRAMS is for test programs that start the built programs, as the scripts under tests/ do: they are
  # labelled "programs" where the others are labelled "unit", and only the unit tests are built and run under
  # the sanitizers (the unit_tests target builds them).
  cmake_parse_arguments(T "FLAT;NO_LEAK_CHECK;PROGRAMS" "NAME;DIR" "DEPS;EXCLUDE" ${ARGN})
  set(glob GLOB_RECURSE)
  if(T_FLAT)
    set(glob GLOB)
  endif()
  file(${glob} sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/*_test.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/*_support.cpp)
  foreach(ex IN LISTS T_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/${ex}/")
  endforeach()
  if(FRACAS_FUZZ)
    fracas_fuzz_targets(DIR ${T_DIR} DEPS ${T_DEPS} EXCLUDE ${T_EXCLUDE})
  endif()
  if(NOT sources)
    return()
  endif()
  set(target tests_${T_NAME})
  add_executable(${target} ${sources} ${PROJECT_SOURCE_DIR}/tests/common/test_environment.cpp)
  if(T_NO_LEAK_CHECK)
    target_compile_definitions(${target} PRIVATE FRACAS_NO_LEAK_CHECK)
  endif()
  target_link_libraries(${target} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  fracas_test_flags(${target})
  fracas_test_precompiled_headers(${target})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The environment comes from tests/common/test_environment.cpp, linked into every test program.
  if(T_PROGRAMS)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS programs)
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
    add_dependencies(unit_tests ${target})
  endif()
endfunction()

# Each *_fuzz.cpp below DIR (a file defining LLVMFuzzerTestOneInput) becomes a libFuzzer program in
# build-fuzz/fuzz/, linked with the libraries of its test folder; tools/build/fuzz.sh runs them.
function(fracas_fuzz_targets)
  cmake_parse_arguments(F "" "DIR" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${F_DIR}/*_fuzz.cpp)
  foreach(ex IN LISTS F_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${F_DIR}/${ex}/")
  endforeach()
  foreach(src IN LISTS sources)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    # The fuzzers read their fixtures (maps, rosters) from the source tree, as the tests do.
    target_compile_definitions(${name} PRIVATE FRACAS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PRIVATE ${F_DEPS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    fracas_warnings(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    add_dependencies(fuzz_targets ${name})
  endforeach()
endfunction()

# The groups of the asset class list (sim/match/asset_class_groups.h). A source that instantiates code for every
# asset class is compiled once a group, with FRACAS_ASSET_GROUP naming the group, into TARGET: one compile for all
# of them takes minutes and gigabytes, and holds up the build's end.
#
#   fracas_asset_group_sources(TARGET fracas_sim SOURCE match/asset_groups/register_group.cpp DEPS ...)
set(FRACAS_ASSET_CLASS_GROUPS Modes Heroes Weapons Skills BotBrains BotMoves BotGoals)
function(fracas_asset_group_sources)
  cmake_parse_arguments(G "" "TARGET;SOURCE" "DEPS" ${ARGN})
  foreach(group IN LISTS FRACAS_ASSET_CLASS_GROUPS)
    set(part ${G_TARGET}_${group})
    add_library(${part} OBJECT ${G_SOURCE})
    target_include_directories(${part} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${part} PRIVATE FRACAS_ASSET_GROUP=${group})
    target_link_libraries(${part} PRIVATE ${G_DEPS})
    fracas_warnings(${part})
    target_sources(${G_TARGET} PRIVATE $<TARGET_OBJECTS:${part}>)
  endforeach()
endfunction()
