#!/usr/bin/env bash
# Le vrai programme sur une copie du dossier de démonstration, sous Xvfb : la fenêtre
# d'exercice s'ouvre, prend son titre et son icône, le journal de la partie est créé, et
# rien ne s'écrit sur la sortie d'erreur (un avertissement de Qt y dit un défaut).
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

e2e_lancer "$travail/plumeson" >"$travail/sortie.log" 2>"$travail/erreurs.log"
app=$E2E_PID
titre='^Plumeson - Version 2\.0$'
for _ in $(seq 150); do
  xdotool search --name "$titre" >/dev/null 2>&1 && break
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
if ! xdotool search --name "$titre" >/dev/null 2>&1; then
  cat "$travail/sortie.log" "$travail/erreurs.log" >&2
  e2e_echec "pas de fenêtre « Plumeson - Version 2.0 » en 15 s"
fi
for _ in $(seq 20); do
  ls "$travail"/Bilan_*.txt >/dev/null 2>&1 && break
  sleep 0.1
done
ls "$travail"/Bilan_*.txt >/dev/null 2>&1 || e2e_echec "pas de journal de la partie"
kill -0 "$app" 2>/dev/null || e2e_echec "le programme s'est arrêté"
# L'icône de l'application, posée après la première peinture : sous ASan, ou sur deux cœurs
# occupés, elle peut venir plusieurs secondes après le journal.
# L'icône en texte est longue : « grep -q » fermerait le tube avant la fin et xprop, tué par
# SIGPIPE, ferait échouer la commande sous pipefail. Le texte est lu en entier.
fenetre=$(xdotool search --name "$titre" | head -n 1)
a_une_icone() {
  xprop -id "$fenetre" -notype _NET_WM_ICON 2>/dev/null | grep 'Icon (' >/dev/null
}
for _ in $(seq 150); do
  a_une_icone && break
  sleep 0.1
done
a_une_icone ||
  e2e_echec "la fenêtre « Plumeson - Version 2.0 » n'a pas d'icône"
if [ -s "$travail/erreurs.log" ]; then
  cat "$travail/erreurs.log" >&2
  e2e_echec "le programme écrit sur sa sortie d'erreur (ci-dessus)"
fi
echo "fenêtre « Plumeson - Version 2.0 » ouverte, journal $(basename "$travail"/Bilan_*.txt) créé"
