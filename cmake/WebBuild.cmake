# Settings of the browser build (emscripten). See docs/web.md.

include(cmake/WebLibraries.cmake)

# The command line's parser (CLI11) reports a bad option by throwing, and the
# page reads its options through it: without this flag emscripten aborts on
# the first throw instead of catching it, and a bad query would end the page
# where it should print the runner's message.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# No worker threads: threads in WebAssembly need a cross-origin-isolated page,
# which a plain static server does not give. The browser host then runs the
# engine's background work (image decoding) on the frame thread
# (engine/backend/web/web_system.h).
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# The desktop build generates the assets with a native tool; the browser
# build packages that output (scripts/setup.sh web builds it first).
set(ZINTREL_NATIVE_BUILD_DIR ${PROJECT_SOURCE_DIR}/build CACHE PATH
    "A desktop build tree whose resources/ the browser build packages, and whose zintrel the browser tests compare with")
