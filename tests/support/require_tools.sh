# Sourced by the test scripts: require_tools WHAT HINT TOOL... stops the script
# with 77 (skipped) when a tool is missing, or with 1 under CI=true, which must
# have them all.
require_tools() {
  local what="$1" hint="$2" missing=() tool
  shift 2
  for tool in "$@"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local msg="$what needs ${missing[*]} ($hint: TENEBRIX_WITH_TEST_TOOLS=1 scripts/install-deps.sh)"
  if [ "${CI:-}" = true ]; then echo "FAILED: $msg" >&2; exit 1; fi
  echo "skipped: $msg"
  exit 77
}
