#!/usr/bin/env bash
# Le vrai programme sur une copie du dossier de démonstration, sous Xvfb : la fenêtre
# d'exercice s'ouvre, prend son titre, et le journal de la partie est créé.
# usage : demarrage.sh PROGRAMME DOSSIER_DEMO
set -euo pipefail
programme=${1:?programme}
demo=${2:?dossier de démonstration}

travail=$(mktemp -d)
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$travail"
}
trap cleanup EXIT
cp -r "$demo/." "$travail/"
cp "$programme" "$travail/plumeson"
rm -f "$travail"/Bilan_*.txt

for n in $(seq 40 60); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { affichage=":$n"; break; }
done
Xvfb "$affichage" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$affichage SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$travail/plumeson" >"$travail/sortie.log" 2>&1 &
app=$!
for _ in $(seq 100); do
  xdotool search --name '^Plumeson - Version 2\.0$' >/dev/null 2>&1 && break
  sleep 0.1
done
if ! xdotool search --name '^Plumeson - Version 2\.0$' >/dev/null 2>&1; then
  echo "ÉCHEC : pas de fenêtre « Plumeson - Version 2.0 »"; cat "$travail/sortie.log"; exit 1
fi
if ! ls "$travail"/Bilan_*.txt >/dev/null 2>&1; then
  echo "ÉCHEC : pas de journal de la partie"; exit 1
fi
kill -0 "$app"
echo "fenêtre « Plumeson - Version 2.0 » ouverte, journal $(basename "$travail"/Bilan_*.txt) créé"
