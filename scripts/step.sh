# Sourced by the build, test and demo scripts: step NAME COMMAND... runs COMMAND, announcing the step
# and how long it took; a failing step says so and returns its status.
step() {
  local name="$1"; shift
  local start=$SECONDS status=0
  echo "== $name"
  "$@" || status=$?
  if [ "$status" -eq 0 ]; then
    echo "== $name: $((SECONDS - start)) s"
  else
    echo "== $name: FAILED (status $status) after $((SECONDS - start)) s" >&2
  fi
  return "$status"
}
