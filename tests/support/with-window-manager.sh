#!/bin/sh
# Runs a command on a virtual 1280x800 screen of its own that openbox
# manages, as a small laptop's desktop places and frames windows:
#   with-window-manager.sh <command> [argument...]
# The server picks a free display itself, so runs side by side never share
# one; the command starts once the manager is ready.
set -eu
server=
manager=
dir=$(mktemp -d)
trap 'kill $manager $server 2>/dev/null || true; rm -rf "$dir"' EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$dir/display" 2>"$dir/server.log" &
server=$!
if ! read -r number <"$dir/display"; then
  cat "$dir/server.log" >&2
  exit 1
fi
export DISPLAY=":$number"
openbox --sm-disable >"$dir/manager.log" 2>&1 &
manager=$!
# The work area is the last the manager sets up before it manages windows.
until xprop -root _NET_WORKAREA 2>/dev/null | grep -q " = "; do
  kill -0 "$manager" 2>/dev/null || { echo "openbox did not start" >&2; exit 1; }
  sleep 0.05
done
status=0
QT_QPA_PLATFORM=xcb "$@" || { status=$?; cat "$dir/manager.log" >&2; }
exit "$status"
