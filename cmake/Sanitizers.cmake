# Instrumented builds of the project's own code. Qt and the system libraries
# stay as they are; scripts/test runs such a tree with ASAN_OPTIONS,
# LSAN_OPTIONS and UBSAN_OPTIONS pointing at tests/sanitizers/*.supp, which
# filter reports from inside those libraries only.
#
#   -DQM_SANITIZE=ON  AddressSanitizer + UndefinedBehaviorSanitizer; any
#                     undefined behaviour aborts the test that hit it.
#   -DQM_FUZZ=ON      (clang only) the same, plus libFuzzer coverage on every
#                     library, so tests/fuzz builds real fuzzers.
option(QM_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QM_FUZZ "Build libFuzzer targets (clang); implies QM_SANITIZE" OFF)

if(QM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QM_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  set(QM_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(QM_SANITIZE)
  set(qm_sanitizers -fsanitize=address,undefined)
  add_compile_options(${qm_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(${qm_sanitizers})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC's flow warnings misfire on instrumented code (bounds checks it adds
    # itself); the uninstrumented build keeps them.
    add_compile_options(-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread
                        -Wno-maybe-uninitialized)
  endif()
endif()
