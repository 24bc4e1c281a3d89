# Sourced by the test command: `phase <name> <command...>` runs a command and
# records its wall time and the CPU time (user + system) of the processes it
# ran; the table is printed when the script exits, also after a failure.

phase_lines=()
phase_start="$EPOCHREALTIME"

# Sets cpu_seconds to the CPU time of this shell's finished children. `times`
# must run in this shell itself: a subshell would count its own children only.
read_children_cpu() {
  local file
  file="$(mktemp)"
  times >"$file"
  cpu_seconds="$(awk 'NR == 2 {
    s = 0
    for (i = 1; i <= 2; i++) { split($i, t, "m"); s += t[1] * 60 + substr(t[2], 1, length(t[2]) - 1) }
    print s
  }' "$file")"
  rm -f "$file"
}

phase() {
  local name="$1"
  shift
  local wall0="$EPOCHREALTIME" cpu0
  read_children_cpu
  cpu0="$cpu_seconds"
  phase_running="$name"
  "$@"
  phase_running=""
  read_children_cpu
  phase_lines+=("$(phase_line "$name" "$wall0" "$cpu0")")
}

phase_line() {
  awk -v n="$1" -v w0="$2" -v w1="$EPOCHREALTIME" -v c0="$3" -v c1="$cpu_seconds" \
    'BEGIN { printf "%-30s %7.0f s %7.1f min %7.0f s %7.1f min", n, w1 - w0, (w1 - w0) / 60, c1 - c0, (c1 - c0) / 60 }'
}

print_phase_times() {
  echo
  printf '%-30s %21s %21s\n' "phase" "wall" "CPU (user + system)"
  local line
  for line in "${phase_lines[@]}"; do echo "$line"; done
  if [ -n "${phase_running:-}" ]; then echo "$phase_running: failed or interrupted"; fi
  read_children_cpu
  phase_line "total" "$phase_start" 0
  echo
}
trap print_phase_times EXIT
