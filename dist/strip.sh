#!/bin/sh
# The package's strip: what Debian's own tools do to a program, the
# compiler's version notes included.
exec strip --remove-section=.comment --remove-section=.note "$@"
