#!/bin/sh
# Ajoute Plumeson au menu des applications de l'utilisateur qui lance ce script, avec les
# chemins complets de ce dossier (un lanceur du menu ne connaît pas son dossier).
# Avec --bureau, pose aussi le lanceur sur le bureau. À relancer si le dossier est déplacé.
set -eu
dossier=$(dirname "$(readlink -f "$0")")
for f in plumeson plumeson.sh plumeson.png; do
  [ -e "$dossier/$f" ] || { echo "Fichier manquant dans $dossier : $f" >&2; exit 1; }
done

# Une valeur de lanceur : les barres obliques inverses doublées.
valeur() { printf '%s' "$1" | sed 's/\\/\\\\/g'; }
# Un argument de la ligne Exec : entre guillemets, avec " ` $ et \ protégés, % doublé (sinon
# pris pour un code du lanceur), puis écrit comme une valeur de lanceur.
argument() { valeur "\"$(printf '%s' "$1" | sed -e 's/[\\"`$]/\\&/g' -e 's/%/%%/g')\""; }

lanceur=$(mktemp)
trap 'rm -f "$lanceur"' EXIT
{
  sed -e '/^Exec=/d' -e '/^Icon=/d' -e '/^Path=/d' "$dossier/plumeson.desktop"
  # Les réglages ajoutés vont dans la section [Desktop Entry], la seule du fichier.
  # printf et non echo : l'echo de dash interprète les barres obliques inverses.
  # Lancé par sh : le premier mot de Exec est cherché tel quel par certains menus, sans
  # traduire %% ; un chemin qui contient % y passerait pour introuvable.
  printf 'Exec=sh %s\n' "$(argument "$dossier/plumeson.sh")"
  printf 'Path=%s\n' "$(valeur "$dossier")"
  printf 'Icon=%s\n' "$(valeur "$dossier/plumeson.png")"
} >"$lanceur"

applications=${XDG_DATA_HOME:-$HOME/.local/share}/applications
mkdir -p "$applications"
install -m 755 "$lanceur" "$applications/plumeson.desktop"
echo "Plumeson est dans le menu des applications (rubrique Éducation)."

if [ "${1:-}" = --bureau ]; then
  bureau=$(xdg-user-dir DESKTOP 2>/dev/null || echo "$HOME/Desktop")
  mkdir -p "$bureau"
  install -m 755 "$lanceur" "$bureau/plumeson.desktop"
  # Sous GNOME, un lanceur du bureau doit être marqué « de confiance » pour s'ouvrir.
  command -v gio >/dev/null &&
    gio set "$bureau/plumeson.desktop" metadata::trusted true 2>/dev/null || true
  echo "Plumeson est sur le bureau : $bureau"
fi
