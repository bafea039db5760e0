# Shared by the run and test scripts: installs what is missing, then configures
# and builds into the given folder.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

morfello_build() {
  local build_dir="$1"; shift
  bash "$ROOT/scripts/install-deps.sh"
  cmake -S "$ROOT" -B "$build_dir" "$@" >/dev/null
  cmake --build "$build_dir" -j"$(nproc)"
}
