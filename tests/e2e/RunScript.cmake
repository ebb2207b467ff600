# Runs one automation script: cmake -DTUNAS=... -DSCRIPT=... -DDATA_DIR=... -DSCREENSHOT_DIR=... -P RunScript.cmake
# The store starts empty every run, so a script never sees what an earlier run kept, and the seed is
# fixed, so a game that draws at random plays the same way each time. SCRIPT may be several scripts
# joined by '|': each is a restart of the game on what the one before left in DATA_DIR.
foreach(var TUNAS SCRIPT DATA_DIR SCREENSHOT_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunScript.cmake needs -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR} ${SCREENSHOT_DIR})
# -DWINDOWED=1 plays it in a real window on the display the test gives it (an Xvfb screen).
set(mode --headless)
if(WINDOWED)
  set(mode "")
endif()
# The game's local day is the machine's: a run started late in the evening would cross midnight and
# start a new day of play time halfway. Every run plays in a time zone where it is about nine in the
# morning, the same for each restart of one test.
string(TIMESTAMP utcHour "%H" UTC)
math(EXPR behind "${utcHour} - 9")
if(behind LESS 0)
  set(ENV{TZ} "UTC${behind}")
else()
  set(ENV{TZ} "UTC+${behind}")
endif()
string(REPLACE "|" ";" parts "${SCRIPT}")
foreach(part ${parts})
  execute_process(
    COMMAND ${TUNAS} ${mode} --seed 7 --data-dir ${DATA_DIR} --screenshot-dir ${SCREENSHOT_DIR} --script ${part}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${part}: tunas exited with status ${status}")
  endif()
endforeach()
