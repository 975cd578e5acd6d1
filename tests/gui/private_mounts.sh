#!/bin/sh
# Runs a test in a mount namespace of its own, where it may mount a tmpfs
# over a folder and make it read-only or full: the ways a folder refuses a
# write that root cannot write past (root ignores a chmod). The host never
# sees these mounts, and they go when the test ends. Where the namespace
# cannot be made (not root, no unshare), the test runs as it is and uses
# chmod, or skips what needs the mounts and says so.
if [ "$(id -u)" = 0 ] && unshare --mount --propagation private true 2>/dev/null; then
    TALIR_PRIVATE_MOUNTS=1 exec unshare --mount --propagation private -- "$@"
fi
exec "$@"
