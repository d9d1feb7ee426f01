#!/bin/sh
# Saving on a disk that is really full: the program tests' small-disk case
# on a 256 KB tmpfs, mounted in a mount namespace of the test's own so that
# nothing outside sees it. Needs the right to mount (root); skips without.
#   small_disk.sh PROGRAM_TESTS
set -u
SKIP=77
disk=$(mktemp -d)
trap 'rmdir "$disk"' EXIT
unshare --mount true 2>/dev/null || { echo "SKIP: no mount namespace can be made here"; exit $SKIP; }
# shellcheck disable=SC2016  # the inner shell expands its own arguments
unshare --mount sh -c '
  mount -t tmpfs -o size=256k isoworld-small-disk "$1" 2>/dev/null || { echo "SKIP: cannot mount a tmpfs"; exit 77; }
  TMPDIR=$1 ISO_SMALL_DISK=1 exec "$2" --gtest_filter=IsoeditSave.AReallyFullDiskChangesNoFile
' small_disk "$disk" "$1"
