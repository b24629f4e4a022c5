# Renders with dissolve-render every step of each dissolve that the gdi32
# paint test repeats: cmake -DDISSOLVE_RENDER=... -DSOURCE=... -DOUT=...
# -DDISSOLVES="name|order|from|to;..." -P render_frames.cmake
file(MAKE_DIRECTORY ${OUT})
foreach(dissolve IN LISTS DISSOLVES)
  string(REPLACE "|" ";" fields "${dissolve}")
  list(GET fields 0 name)
  list(GET fields 1 order)
  list(GET fields 2 from)
  list(GET fields 3 to)
  foreach(step RANGE 25)
    string(LENGTH "${step}" digits)
    set(padded ${step})
    if(digits EQUAL 1)
      set(padded 0${step})
    endif()
    execute_process(
      COMMAND ${DISSOLVE_RENDER} --from ${SOURCE}/${from} --to ${SOURCE}/${to}
              --order ${SOURCE}/${order} --step ${step} --out ${OUT}/${name}-${padded}.bmp
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "dissolve-render failed for ${name}, step ${step}")
    endif()
  endforeach()
endforeach()
