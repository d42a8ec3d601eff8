# qm_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [ENV <VAR=value...>]
#             [SECONDS <typical run time>])
# Builds one Qt Test executable and registers it with CTest. Tests run on the
# offscreen platform with the software scene backend unless they say
# otherwise, each in a private runtime folder. They never reach the desktop
# of the person running them: no display is inherited (tests that need an X
# server start their own) and desktop settings go to GSettings' memory backend.
# SECONDS, given for the long ones, lets CTest start them first when it runs
# tests in parallel with no timings of an earlier run (a fresh clone), so the
# longest does not start last.
# Instrumented code runs several times slower: the sanitizer tree gives each
# test three times as long.
set(QM_TEST_TIMEOUT 300)
if(QM_SANITIZE)
  set(QM_TEST_TIMEOUT 900)
endif()

function(qm_add_test name)
  cmake_parse_arguments(T "" "SECONDS" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  qm_use_test_pch(${name})
  target_compile_definitions(${name} PRIVATE
    QM_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QM_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set(env QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
          XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/tests/runtime
          QM_TEST_DATA=${CMAKE_SOURCE_DIR}/modules
          GSETTINGS_BACKEND=memory DISPLAY= WAYLAND_DISPLAY=)
  list(APPEND env ${T_ENV})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${QM_TEST_TIMEOUT})
  if(T_SECONDS)
    set_tests_properties(${name} PROPERTIES COST ${T_SECONDS})
  endif()
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
