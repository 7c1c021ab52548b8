# Runs two seconds of show time headless on the virtual clock with the simulated USB board and
# checks what it recorded: 200 output cycles and the safe final frame of the closing, four packets
# each, universes A, B, C, D in turn, every packet framed as the board expects it, the last frame
# dark. With OnExit=hold the closing sends nothing more: 200 cycles.
set(packet_size 530)

function(capture_run cycles)
  file(SIZE "${capture}" size)
  math(EXPR expected "${cycles} * 4 * ${packet_size}")
  if(NOT size EQUAL expected)
    math(EXPR got "${size} / ${packet_size}")
    message(FATAL_ERROR "expected ${expected} bytes (${cycles} cycles), got ${size} (${got} packets)")
  endif()
endfunction()

function(run_program)
  execute_process(COMMAND "${PROGRAM}" --headless --virtual-clock --seconds 2 --home "${HOME}"
                          --dmx-capture "${capture}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "exit status ${status}\n${out}\n${err}")
  endif()
endfunction()

file(REMOVE_RECURSE "${HOME}")
file(MAKE_DIRECTORY "${HOME}")
set(capture "${HOME}/out.bin")
file(WRITE "${HOME}/wavelumina.ini" "[Safety]\nOnExit=hold\n")
run_program()
capture_run(200)

file(REMOVE "${HOME}/wavelumina.ini")
run_program()
capture_run(201)
math(EXPR packets "201 * 4")
file(READ "${capture}" bytes HEX)
set(codes f0 f8 f9 fa)
math(EXPR last "${packets} - 1")
foreach(packet RANGE ${last})
  math(EXPR start "${packet} * ${packet_size} * 2")
  string(SUBSTRING "${bytes}" ${start} 4 head)
  math(EXPR trailer_at "${start} + 526 * 2")
  string(SUBSTRING "${bytes}" ${trailer_at} 8 trailer)
  math(EXPR universe "${packet} % 4")
  list(GET codes ${universe} code)
  if(NOT head STREQUAL "ff${code}" OR NOT trailer STREQUAL "fff1ffff")
    message(FATAL_ERROR "packet ${packet} starts ${head} and ends ${trailer}")
  endif()
endforeach()

# The closing's frame: every level of the last four packets is 0.
math(EXPR last_frame "(${packets} - 4) * ${packet_size} * 2")
foreach(universe RANGE 3)
  math(EXPR levels_at "${last_frame} + (${universe} * ${packet_size} + 14) * 2")
  string(SUBSTRING "${bytes}" ${levels_at} 1024 levels)
  if(NOT levels MATCHES "^(00)+$")
    message(FATAL_ERROR "universe ${universe} of the last frame is not dark: ${levels}")
  endif()
endforeach()
