# The bot's recording replays as the round the bot played: it draws nothing
# from the game's generator and records every touch exactly. Runs the bot
# with recording, replays the recording, and compares the two traces apart
# from the replay's tree dumps. -D ZINTREL= DRIVER= WORK= [EMULATOR=]
set(recorded ${WORK}/bot_round.script)
execute_process(
  COMMAND ${EMULATOR} ${ZINTREL} --headless --screen gameplay --seed 6 --autoplay-misses
          --autoplay-record ${recorded} --script ${DRIVER} --trace ${WORK}/bot_played.trace
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the bot's run exited with ${rc}")
endif()
execute_process(
  COMMAND ${EMULATOR} ${ZINTREL} --headless --screen gameplay --script ${recorded} --trace ${WORK}/bot_replayed.trace
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the replay exited with ${rc}")
endif()
file(STRINGS ${WORK}/bot_played.trace played)
file(STRINGS ${WORK}/bot_replayed.trace replayed REGEX "^.*\"kind\":\"(tree)\"" )
file(STRINGS ${WORK}/bot_replayed.trace all)
list(REMOVE_ITEM all ${replayed})
if(NOT played STREQUAL all)
  message(FATAL_ERROR "the replay of ${recorded} differs from the round the bot played")
endif()
list(LENGTH played n)
if(n LESS 50)
  message(FATAL_ERROR "the bot's round is too short to show anything (${n} trace lines)")
endif()
