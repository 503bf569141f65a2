#!/usr/bin/env bash
# Le vrai programme sur une copie du dossier de démonstration, sous Xvfb : la fenêtre
# d'exercice s'ouvre, prend son titre, et le journal de la partie est créé.
# usage : demarrage.sh PROGRAMME DOSSIER_DEMO
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
programme=${1:?programme}
demo=${2:?dossier de démonstration}
. "$ici/lib_xvfb.sh"

e2e_preparer
travail=$E2E_TMP/travail
mkdir "$travail"
cp -r "$demo/." "$travail/"
cp "$programme" "$travail/plumeson"
rm -f "$travail"/Bilan_*.txt

e2e_demarrer_xvfb
# Un bus de session à nous : sans lui, la bibliothèque D-Bus en lancerait un qui survivrait
# au test.
e2e_demarrer_bus
export SDL_AUDIODRIVER=dummy

e2e_lancer "$travail/plumeson" >"$travail/sortie.log" 2>&1
app=$E2E_PID
titre='^Plumeson - Version 2\.0$'
for _ in $(seq 150); do
  xdotool search --name "$titre" >/dev/null 2>&1 && break
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
if ! xdotool search --name "$titre" >/dev/null 2>&1; then
  cat "$travail/sortie.log" >&2
  e2e_echec "pas de fenêtre « Plumeson - Version 2.0 » en 15 s"
fi
for _ in $(seq 20); do
  ls "$travail"/Bilan_*.txt >/dev/null 2>&1 && break
  sleep 0.1
done
ls "$travail"/Bilan_*.txt >/dev/null 2>&1 || e2e_echec "pas de journal de la partie"
kill -0 "$app" 2>/dev/null || e2e_echec "le programme s'est arrêté"
echo "fenêtre « Plumeson - Version 2.0 » ouverte, journal $(basename "$travail"/Bilan_*.txt) créé"
