#!/usr/bin/env bash
# Le zip pour Windows déballé dans un dossier vide : plumeson.exe, sous Wine, sans rien
# d'installé, ouvre sa fenêtre de départ (« Choix dossier »), les exercices de démonstration
# listés. Avec PHOTO, une photo de l'écran ; avec PROGRAMME_LINUX (le programme construit
# sur place), le temps jusqu'à la fenêtre de départ, médiane de cinq démarrages à froid
# (wineserver arrêté entre deux) à côté de celui du programme Linux dans le même essai.
# usage : windows_depart.sh ZIP [PHOTO.png] [PROGRAMME_LINUX]
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
zip=$(realpath "${1:?zip}")
photo=${2:-}
linux=${3:-}
. "$ici/windows_lib.sh"

w_preparer
dossier=$(w_deballer "$zip" "$E2E_TMP/zip")

# Le temps jusqu'à la fenêtre de départ, en millisecondes ; le programme fermé ensuite.
demarrer()
{
    local debut fin pid
    debut=$(date +%s%N)
    (cd "$dossier" && exec "$W_WINE" plumeson.exe) >>"$E2E_TMP/programme.log" 2>&1 &
    pid=$!
    w_attendre_fenetre "Choix dossier" >/dev/null ||
        { cat "$E2E_TMP/programme.log" >&2; e2e_echec "pas de fenêtre « Choix dossier » en 120 s"; }
    fin=$(date +%s%N)
    echo $(((fin - debut) / 1000000))
    if [ -n "${1:-}" ]; then
        # Les listes remplies avant la photo.
        sleep 2
        w_photo "$1"
    fi
    "$W_WINESERVER" -k
    wait "$pid" 2>/dev/null || true
}

demarrer_linux()
{
    local debut fin pid
    debut=$(date +%s%N)
    (cd "$E2E_TMP/linux" && exec ./plumeson) >>"$E2E_TMP/linux.log" 2>&1 &
    pid=$!
    w_attendre_fenetre "Choix dossier" >/dev/null || e2e_echec "Linux : pas de fenêtre de départ"
    fin=$(date +%s%N)
    echo $(((fin - debut) / 1000000))
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

mediane() { printf '%s\n' "$@" | sort -n | sed -n 3p; }

premier=$(demarrer "$photo")
# La démonstration déballée avec le programme, dans _Medias.
[ -d "$dossier/_Medias/CE1" ] || e2e_echec "la démonstration manque dans _Medias"
echo "fenêtre de départ sous Wine en $premier ms (premier démarrage du préfixe)"
[ -z "$photo" ] || echo "photo : $photo"

if [ -n "$linux" ]; then
    mkdir "$E2E_TMP/linux"
    cp "$linux" "$E2E_TMP/linux/plumeson"
    graphique=$(dirname "$linux")/libplumeson_graphique.so
    [ ! -f "$graphique" ] || cp "$graphique" "$E2E_TMP/linux/"
    # Le même dossier de données des deux côtés.
    cp -r "$dossier/_Medias" "$dossier/_Bilans" "$dossier/plumeson.ini" "$dossier"/*.wav \
        "$dossier"/plumeson_pardefaut.* "$E2E_TMP/linux/"
    wine=() natif=()
    for _ in 1 2 3 4 5; do
        wine+=("$(demarrer)")
        natif+=("$(demarrer_linux)")
    done
    echo "Wine : ${wine[*]} ms, médiane $(mediane "${wine[@]}") ms"
    echo "Linux : ${natif[*]} ms, médiane $(mediane "${natif[@]}") ms"
fi
echo "zip déballé : la fenêtre de départ s'ouvre sous Wine"
