#!/usr/bin/env bash
# L'archive déballée dans un dossier vide fait un exercice entier (le parcours du visiteur) et
# ouvre la vue de la classe et son graphique, chargé à part, avec les bilans de démonstration
# (l'archive n'en livre pas) : menés par le bus d'accessibilité, sur le programme et les
# fichiers tels qu'ils sont livrés.
# usage : archive_parcours.sh ARCHIVE VERSION DOSSIER_DEMO
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
archive=${1:?archive}
version=${2:?version}
demo=${3:?dossier de démonstration}
vide=$(mktemp -d)
trap 'rm -rf "$vide"' EXIT
tar -xzf "$archive" -C "$vide"
dossier="$vide/plumeson-$version"
[ -x "$dossier/plumeson" ] || { echo "ÉCHEC : pas de programme dans l'archive" >&2; exit 1; }
statut=0
bash "$ici/parcours.sh" parcours_visiteur.py "$dossier/plumeson" "$dossier" || statut=$?
cp -a "$demo/_Bilans/." "$dossier/_Bilans/"
bash "$ici/parcours.sh" archive_classe.py "$dossier/plumeson" "$dossier" || statut=$?
exit $statut
