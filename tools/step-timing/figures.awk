# Turns step-timing's output into rows of the figures table: measure,
# median, spread, target. Reads the lines of the "steps", "beside" and
# "startup" modes; LOCALE names the locale of the first-frame runs. The
# programs' target against xmessage is TARGET: "ratio" (at most RATIO times
# its time), "frame" (at most one 60 Hz frame more), or none.
function ms(value) { return sprintf("%.1f ms", value) }
# Median and range of the space-separated values in `list`.
function spread(list,    values, n, i, j, t) {
  n = split(list, values, " ")
  for (i = 2; i <= n; i++)
    for (j = i; j > 1 && values[j - 1] + 0 > values[j] + 0; j--) {
      t = values[j]; values[j] = values[j - 1]; values[j - 1] = t
    }
  median = n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
  range = ms(values[1]) " to " ms(values[n]) ", " n " runs"
}
# "run 3: Confirm 8.1 ms, Backup 8.6 ms, xmessage 11.0 ms" (beside), or
# "run 3: /path/Confirm 410.2 ms, /path/message_box 400.1 ms" (startup).
/^run [0-9]+: / && !/first frame/ {
  line = $0
  sub(/^run [0-9]+: /, "", line)
  n = split(line, parts, /, /)
  for (i = 1; i <= n; i++) {
    split(parts[i], words, " ")
    name = words[1]; sub(/.*\//, "", name)
    if (!(name in times)) order[++programs] = name
    times[name] = times[name] " " words[2]
  }
}
/^all [0-9]+ runs: lateness/ {
  gsub(/[;,]/, "")
  print "| steps: lateness against 2000 + 25 k ms after the first frame | " $6 " ms | max " $9 " ms | median under 1 ms, none over 5 ms |"
  print "| steps: lateness against step 1's own 25 ms schedule | " $15 " ms | max " $18 " ms | |"
  print "| steps: drift from step 1 to step 25 | " $22 " ms | | no drift |"
  print "| steps not seen | " $27 " | | none |"
}
END {
  if (!programs) exit
  for (i = 1; i <= programs; i++) {
    spread(times[order[i]]); medians[order[i]] = median
  }
  yardstick = ("xmessage" in times) ? "xmessage" : order[programs]
  for (i = 1; i <= programs; i++) {
    name = order[i]
    spread(times[name])
    target = ""
    if (name ~ /^(Confirm|Backup)$/ && yardstick == "xmessage") {
      if (TARGET == "ratio") target = sprintf("at most %.1f x xmessage", RATIO)
      if (TARGET == "frame") target = sprintf("at most %.1f ms: xmessage + one 60 Hz frame", medians["xmessage"] + 16.7)
    }
    ratio = name == yardstick ? "" : sprintf(", %.2f x %s", medians[name] / medians[yardstick], yardstick)
    print "| first frame after exec, " name ", LANG=" LOCALE " | " ms(median) ratio " | " range " | " target " |"
  }
}
