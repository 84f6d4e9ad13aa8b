# Replays a script headless and compares the trace with the committed one,
# byte for byte. -D ZINTREL= SCRIPT= EXPECTED= OUT= [ARGS=a;b;...] [EMULATOR=]
# (EMULATOR: what runs a cross-built zintrel, e.g. qemu-aarch64)
execute_process(
  COMMAND ${EMULATOR} ${ZINTREL} --headless ${ARGS} --script ${SCRIPT} --trace ${OUT}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zintrel exited with ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${EXPECTED} RESULT_VARIABLE differs)
if(differs)
  execute_process(COMMAND diff -u ${EXPECTED} ${OUT} OUTPUT_VARIABLE d ERROR_QUIET)
  string(SUBSTRING "${d}" 0 4000 d)
  message(FATAL_ERROR "${OUT} differs from ${EXPECTED} (docs/gameplay.md says how to re-record):\n${d}")
endif()
