# The repetitions of a Google Benchmark CSV run, for the bench scripts'
# tables: field `column` (set with -v) of each row "BM_Name",..., kept by
# name in the order read; a script's own END block reads them back sorted.
function sort(list, n,    i, j, t) {
  for (i = 2; i <= n; i++)
    for (j = i; j > 1 && list[j - 1] > list[j]; j--) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
}
function median(list, n) { return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2 }
# Fills list[1..n] with the runs of `name`, lowest first; returns n.
function sorted_runs(name, list,    n, i) {
  n = count[name]
  for (i = 1; i <= n; i++) list[i] = runs[name, i]
  sort(list, n)
  return n
}
$1 ~ /^"BM_[A-Za-z]+"$/ { name = $1; gsub(/"/, "", name); runs[name, ++count[name]] = $column + 0 }
