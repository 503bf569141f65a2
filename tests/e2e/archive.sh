#!/usr/bin/env bash
# L'archive à distribuer : elle contient le dossier du programme attendu, et ce dossier,
# déballé dans un dossier neuf dont le chemin a des espaces, se lance sous Xvfb par son
# script et par son lanceur .desktop ; le journal de la partie s'écrit à côté du programme.
# usage : archive.sh ARCHIVE.tar.gz VERSION
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
archive=${1:?archive}
version=${2:?version}
. "$ici/lib_xvfb.sh"

[ -f "$archive" ] || e2e_echec "archive introuvable : $archive"
nom=plumeson-$version
e2e_preparer

# --- Le contenu ---------------------------------------------------------------------
# Les pages d'aide, les bibliothèques et les licences peuvent changer (leur contenu est
# vérifié par archive_autonome.sh) ; le reste est exactement ceci, ni plus ni moins.
attendu=$(printf '%s\n' "$nom/" "$nom/_Bilans/" "$nom/_Bilans/_LISEZMOI.txt" "$nom/_Medias/" \
  "$nom/_Medias/_LISEZMOI.txt" "$nom/aide/" "$nom/ajouter-au-menu.sh" "$nom/faux.wav" \
  "$nom/fin.wav" "$nom/juste.wav" "$nom/lib/" "$nom/libplumeson_graphique.so" \
  "$nom/licences/" "$nom/plumeson" "$nom/plumeson.desktop" "$nom/plumeson.ini" "$nom/qt.conf" \
  "$nom/plumeson.png" "$nom/plumeson.sh" "$nom/plumeson.svg" "$nom/plumeson_pardefaut.bmp" \
  "$nom/plumeson_pardefaut.jpg" "$nom/quitter.wav" | LC_ALL=C sort)
liste=$(tar -tzf "$archive")
obtenu=$(grep -v -e "^$nom/aide/." -e "^$nom/lib/." -e "^$nom/licences/." <<<"$liste" |
  LC_ALL=C sort || true)
if [ "$obtenu" != "$attendu" ]; then
  diff <(echo "$attendu") <(echo "$obtenu") >&2 || true
  e2e_echec "l'archive ne contient pas exactement le dossier attendu"
fi
grep -qx "$nom/aide/index.htm" <<<"$liste" || e2e_echec "pas de page d'aide aide/index.htm"
# Un propriétaire fixe, et les lanceurs exécutables une fois déballés.
details=$(tar -tvzf "$archive" --numeric-owner)
awk '$2 != "0/0" { exit 1 }' <<<"$details" || e2e_echec "des fichiers n'appartiennent pas à 0/0"
for f in plumeson plumeson.sh plumeson.desktop ajouter-au-menu.sh; do
  grep -q "^-rwxr-xr-x .* $nom/$f\$" <<<"$details" || e2e_echec "$f n'est pas exécutable"
done

# Des espaces, des guillemets, $ et % : rien de cela ne doit gêner les lanceurs.
partage="$E2E_TMP/partage de la classe \"CE1\" \$1 100%"
mkdir "$partage"
tar -xzf "$archive" -C "$partage"
dossier=$partage/$nom

# Windows-1252 et CR LF, comme tous les fichiers que lit le programme.
texte_1252()
{
  local f=$1
  LC_ALL=C grep -qv $'\r$' "$f" && e2e_echec "$f : une ligne ne finit pas par CR LF"
  LC_ALL=C grep -q $'\xc3' "$f" && e2e_echec "$f : écrit en UTF-8, pas en Windows-1252"
  LC_ALL=C grep -q $'[\xe0\xe9\xe8]' "$f" || e2e_echec "$f : aucune lettre accentuée en Windows-1252"
  return 0
}
for f in plumeson.ini _Medias/_LISEZMOI.txt _Bilans/_LISEZMOI.txt; do
  texte_1252 "$dossier/$f"
done
for f in _Medias/_LISEZMOI.txt _Bilans/_LISEZMOI.txt; do
  [ "$(wc -l <"$dossier/$f")" = 1 ] || e2e_echec "$f : une seule ligne attendue"
done
# Une ligne avec « = » est un réglage : les commentaires n'en ont pas, et chaque réglage a
# sa valeur par défaut.
reglages=$(iconv -f WINDOWS-1252 -t UTF-8 "$dossier/plumeson.ini" | tr -d '\r' | grep = | sort)
attendus=$(printf '%s\n' "ACTIF=OUI" "AJOUT NOUVEL ELEVE=OUI" "BILAN=" "BRUITAGE=OUI" \
  "CHEMINLOGSON=" "CLAVIER ACCENTS=OUI" "ENREGISTREMENT SON=NON" "IMPRESSION=OUI" \
  "MOT DE PASSE=achanger" "REPERTOIRE=" "REPONSES NECESSAIRES=3" | sort)
if [ "$reglages" != "$attendus" ]; then
  diff <(echo "$attendus") <(echo "$reglages") >&2 || true
  e2e_echec "plumeson.ini : réglages inattendus"
fi
grep -q '^Exec=.*%k' "$dossier/plumeson.desktop" || e2e_echec "le lanceur ne reçoit pas son chemin"

# --- Le lancement ---------------------------------------------------------------------
e2e_demarrer_xvfb
e2e_demarrer_bus
export SDL_AUDIODRIVER=dummy
titre="^Plumeson - Version ${version//./\\.}\$"

# Attend les deux fenêtres du départ ; affiche le processus de la fenêtre d'exercice.
attendre_fenetres()
{
  local journal=$1 fenetre=
  for _ in $(seq 150); do
    fenetre=$(xdotool search --name "$titre" 2>/dev/null | head -n 1) || true
    [ -n "$fenetre" ] && xdotool search --name '^Choix dossier$' >/dev/null 2>&1 && break
    fenetre=
    sleep 0.1
  done
  if [ -z "$fenetre" ]; then
    cat "$journal" >&2
    e2e_echec "pas de fenêtres « Plumeson - Version $version » et « Choix dossier » en 15 s"
  fi
  xdotool getwindowpid "$fenetre"
}

# Le programme en marche est bien celui du dossier déballé, et son journal y est écrit.
verifier_partie()
{
  local pid=$1 comment=$2
  [ "$(readlink "/proc/$pid/exe")" = "$dossier/plumeson" ] ||
    e2e_echec "$comment : le programme lancé n'est pas celui du dossier déballé"
  for _ in $(seq 30); do
    ls "$dossier"/Bilan_*.txt >/dev/null 2>&1 && break
    sleep 0.1
  done
  ls "$dossier"/Bilan_*.txt >/dev/null 2>&1 || e2e_echec "$comment : pas de journal dans le dossier"
  e2e_vivant "$pid" || e2e_echec "$comment : le programme s'est arrêté"
  echo "$comment : fenêtres ouvertes, journal $(basename "$dossier"/Bilan_*.txt) créé"
}

# Un lanceur .desktop ouvert comme le fait un gestionnaire de fichiers bâti sur GLib (Nemo,
# Caja, bureau GNOME) : lu depuis son fichier, qui donne son chemin à %k.
# « gio launch » ne convient pas : il lit le lanceur sans retenir son chemin.
ouvrir_lanceur()
{
  e2e_lancer /usr/bin/python3 -c '
import sys, gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
lanceur = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
sys.exit(0 if lanceur and lanceur.launch([], None) else 1)
' "$1" >"$2" 2>&1
  pid=$(attendre_fenetres "$2")
  # Lancé par le lanceur, il peut avoir quitté notre groupe : il est arrêté à part.
  E2E_GROUPES+=("$pid")
}

arreter()
{
  kill -TERM "$1"
  for _ in $(seq 50); do
    e2e_vivant "$1" || break
    sleep 0.1
  done
  rm -f "$dossier"/Bilan_*.txt
}

# Par le script, lancé d'ailleurs que son dossier.
cd /
e2e_lancer "$dossier/plumeson.sh" >"$E2E_TMP/script.log" 2>&1
app=$E2E_PID
pid=$(attendre_fenetres "$E2E_TMP/script.log")
[ "$pid" = "$app" ] || e2e_echec "la fenêtre n'est pas celle du programme lancé"
verifier_partie "$pid" "plumeson.sh"
arreter "$pid"

# Par le lanceur du dossier, comme un double-clic après le déballage.
ouvrir_lanceur "$dossier/plumeson.desktop" "$E2E_TMP/lanceur.log"
verifier_partie "$pid" "plumeson.desktop"
arreter "$pid"

# Par le lanceur que le script d'ajout pose dans le menu, chemins complets écrits par lui.
export HOME=$E2E_TMP/maison XDG_DATA_HOME=
mkdir "$HOME"
sh "$dossier/ajouter-au-menu.sh" >/dev/null
ouvrir_lanceur "$HOME/.local/share/applications/plumeson.desktop" "$E2E_TMP/menu.log"
verifier_partie "$pid" "menu des applications"
arreter "$pid"

# Le dossier tel que déballé, vu par un lecteur d'écran : ses fichiers d'explication ne sont
# ni groupe, ni élève, ni exercice, dans la fenêtre de départ comme dans le module enseignant.
e2e_demarrer_atspi
e2e_lancer /usr/bin/python3 -B "$ici/archive_listes.py" "$dossier"
e2e_attendre "$E2E_PID"
