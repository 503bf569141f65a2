#!/usr/bin/env bash
# Lance le test d'accessibilité sous un Xvfb et un bus de session à lui.
# usage : accessibilite.sh PROGRAMME DOSSIER_DEMO
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for n in $(seq 61 80); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { affichage=":$n"; break; }
done
Xvfb "$affichage" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$affichage
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
exec dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  sleep 1
  /usr/bin/python3 "$0" "$1" "$2"' "$ici/accessibilite.py" "$1" "$2"
