#!/usr/bin/env bash
# Un dossier du programme en lecture seule (un partage monté ainsi) : le programme le dit
# dans sa boîte d'erreur, reste ouvert, et n'écrit rien, ni dans son dossier ni ailleurs.
# Lancé sans droits d'administrateur (root écrit partout).
# usage : lecture_seule.sh PROGRAMME DOSSIER_DEMO
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
programme=${1:?programme}
demo=${2:?dossier de démonstration}
. "$ici/lib_xvfb.sh"

lancer_sans_droits=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "setpriv absent : test sauté"; exit 77; }
  lancer_sans_droits=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi

e2e_preparer
chmod 755 "$E2E_TMP"
partage="$E2E_TMP/partage"
mkdir "$partage"
cp -r "$demo/." "$partage/"
cp "$programme" "$partage/plumeson"
rm -f "$partage"/Bilan_*.txt
chmod -R a-w "$partage"
# Rendu inscriptible avant le ménage, sans quoi un utilisateur ordinaire ne l'effacerait pas.
trap 's=$?; chmod -R u+w "$partage" 2>/dev/null; (exit $s); e2e_finir' EXIT
ailleurs="$E2E_TMP/ailleurs"
mkdir -m 777 "$ailleurs"
# Ce que le programme pourrait changer : noms, sortes, tailles, droits et dates de chaque
# entrée ; jamais les blocs alloués, que le système de fichiers règle encore après la copie.
etat_du_partage() { (cd "$partage" && find . -printf '%P %y %s %m %T@ %l\n' | LC_ALL=C sort); }
avant=$(etat_du_partage)

e2e_demarrer_xvfb
# Le programme part d'un autre dossier, qui, lui, accepte l'écriture ; seul le bus de
# session et le dossier d'exécution du bureau (.dbus, runtime-*) peuvent y apparaître.
cd "$ailleurs"
e2e_lancer env HOME="$ailleurs" TMPDIR="$ailleurs" SDL_AUDIODRIVER=dummy \
  "${lancer_sans_droits[@]}" "$partage/plumeson" >"$E2E_TMP/sortie.log" 2>&1
appli=$E2E_PID

# La boîte d'erreur s'ouvre sur la fenêtre d'exercice.
for _ in $(seq 100); do
  xdotool search --name '^Plumeson$' >/dev/null 2>&1 && \
    [ "$(xdotool search --name '^Plumeson$' 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.1
done
[ "$(xdotool search --name '^Plumeson$' 2>/dev/null | wc -l)" -ge 2 ] ||
  { cat "$E2E_TMP/sortie.log"; e2e_echec "ni fenêtre ni boîte d'erreur « Plumeson »"; }
sleep 1
kill -0 "$appli" 2>/dev/null || { cat "$E2E_TMP/sortie.log"; e2e_echec "le programme s'est arrêté"; }
apres=$(etat_du_partage)
[ "$avant" = "$apres" ] ||
  { diff <(echo "$avant") <(echo "$apres") | head -20; e2e_echec "le dossier en lecture seule a changé"; }
ecrits=$(find "$ailleurs" -mindepth 1 -not -path "$ailleurs/.cache*" -not -path "$ailleurs/.config*" \
  -not -path "$ailleurs/.dbus*" -not -path "$ailleurs/runtime-*" | head -5)
[ -z "$ecrits" ] || e2e_echec "fichiers écrits hors du dossier : $ecrits"
echo "dossier en lecture seule : boîte d'erreur, programme ouvert, rien d'écrit"
