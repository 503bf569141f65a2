#!/usr/bin/env bash
# Un test lancé par ctest sur un poste où un écran est ouvert mais aucun bus de session :
# l'environnement des tests empêche la bibliothèque D-Bus (appelée par SDL) d'en démarrer
# un, qui survivrait au test. L'écran est un Xvfb à nous ; un bus resté derrière porte son
# numéro d'affichage dans son environnement, ce qui le distingue de ceux des autres tests.
# usage : sans_bus.sh TEST [VARIABLE=VALEUR...]   (les variables que ctest donne aux tests)
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
test=${1:?test}
shift
. "$ici/lib_xvfb.sh"

e2e_preparer
e2e_demarrer_xvfb
env -u DBUS_SESSION_BUS_ADDRESS DISPLAY="$DISPLAY" "$@" "$test" -silent ||
  e2e_echec "$(basename "$test") échoue"

restes=()
for pid in $(pgrep -u "$(id -u)" -x dbus-daemon; pgrep -u "$(id -u)" -x dbus-launch); do
  if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "DISPLAY=$DISPLAY"; then
    restes+=("$pid")
  fi
done
if [ ${#restes[@]} -gt 0 ]; then
  ps -o pid=,args= -p "${restes[@]}" >&2 || true
  kill "${restes[@]}" 2>/dev/null || true
  e2e_echec "$(basename "$test") laisse un bus de session derrière lui (ci-dessus)"
fi
echo "$(basename "$test") : aucun bus de session laissé"
