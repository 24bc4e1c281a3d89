#!/usr/bin/env bash
# A render onto a full disk (a 200 KB tmpfs in a mount namespace of its own)
# fails naming --out and the system's reason, and leaves the earlier output
# byte for byte, with nothing beside it. Exit 77 (skipped) where this
# process may not have a mount namespace of its own.
#   full_disk_render.sh <ondrix-host> <bundle>
set -uo pipefail
tool="$1"
bundle="$2"

if [[ $# -eq 2 ]]; then
  unshare --mount --propagation private true 2>/dev/null || exit 77
  disk="$(mktemp -d)"
  unshare --mount --propagation private "$0" "$tool" "$bundle" "$disk"
  status=$?
  rmdir "$disk"
  exit "$status"
fi

disk="$3"
mount -t tmpfs -o size=200k tmpfs "$disk" || exit 77
fail() { echo "full_disk_render: $1" >&2; ls -la "$disk" >&2; exit 1; }

# An earlier output that leaves too little room for a second of 24-bit stereo.
head -c 150000 /dev/urandom >"$disk/out.wav"
before="$(sha256sum <"$disk/out.wav")"
printed="$("$tool" render "$bundle" --out "$disk/out.wav" --seconds 1 2>&1)"
status=$?
echo "$printed"
[[ $status -eq 1 ]] || fail "exit status $status, expected 1"
[[ "$printed" == *"--out $disk/out.wav: the file cannot be written: No space left on device"* ]] ||
  fail "the message names neither the option nor the reason"
[[ "$(sha256sum <"$disk/out.wav")" == "$before" ]] || fail "the earlier output changed"
[[ "$(ls -A "$disk")" == "out.wav" ]] || fail "something was left beside the earlier output"
echo "the earlier output stands, and nothing beside it"
