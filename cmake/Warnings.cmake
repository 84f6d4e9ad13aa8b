# Warnings for our own targets only; third-party headers come in as SYSTEM.
function(zintrel_target_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wconversion -Wsign-conversion
    -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  if(ZINTREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(ZINTREL_SANITIZE)
  # RapidJSON's internal stack offsets a null pointer on every parse; that one
  # check is excluded so the suite can run with halt-on-error.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=pointer-overflow
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Coverage instrumentation on every target, so that the fuzzer is guided by
# the engine and the game and not only by its harness; only the harnesses
# link libFuzzer's main (fuzz/CMakeLists.txt).
if(ZINTREL_LIBFUZZER)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZINTREL_LIBFUZZER needs clang (the fuzz preset uses clang-14)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()

# A library target of one layer. Its folders add their sources with
# target_sources; the empty unit keeps a layer valid while it has none yet.
function(zintrel_add_layer target)
  set(empty ${PROJECT_BINARY_DIR}/zintrel_empty.cpp)
  if(NOT EXISTS ${empty})
    file(WRITE ${empty} "// Keeps layer libraries non-empty.\n")
  endif()
  add_library(${target} STATIC ${empty})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  zintrel_target_warnings(${target})
endfunction()
