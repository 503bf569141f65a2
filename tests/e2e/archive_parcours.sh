#!/usr/bin/env bash
# L'archive déballée dans un dossier vide fait un exercice entier : le parcours du visiteur,
# mené par le bus d'accessibilité, sur le programme et les fichiers tels qu'ils sont livrés.
# usage : archive_parcours.sh ARCHIVE VERSION
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
archive=${1:?archive}
version=${2:?version}
vide=$(mktemp -d)
trap 'rm -rf "$vide"' EXIT
tar -xzf "$archive" -C "$vide"
dossier="$vide/plumeson-$version"
[ -x "$dossier/plumeson" ] || { echo "ÉCHEC : pas de programme dans l'archive" >&2; exit 1; }
statut=0
bash "$ici/parcours.sh" parcours_visiteur.py "$dossier/plumeson" "$dossier" || statut=$?
exit $statut
