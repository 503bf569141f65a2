#!/usr/bin/env bash
# La route d'un élève au seul clavier, la même sous Wine (zip pour Windows) et sous Linux
# (programme construit sur place), sur les mêmes fichiers : Hugo, du groupe « CE2 Verts »,
# choisit son mot de passe, fait l'exercice « Un mot » (un essai faux, puis juste, puis
# l'item revenu juste d'emblée), ne prend ni autre exercice ni bilan. Ses quatre fichiers
# sont ensuite les mêmes octet pour octet des deux côtés, dates, heures et durées masquées.
# usage : windows_parcours.sh ZIP PROGRAMME_LINUX [PHOTO.png]
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
zip=$(realpath "${1:?zip}")
linux=$(realpath "${2:?programme Linux}")
photo=${3:-}
. "$ici/windows_lib.sh"

w_preparer
windows=$(w_deballer "$zip" "$E2E_TMP/zip")

# Le même petit dossier de données des deux côtés : un exercice d'un item, Hugo sans fichier
# encore écrit, sans bruitage (pas d'adieu à attendre).
donnees=$E2E_TMP/donnees
mkdir -p "$donnees/_Bilans/CE2 Verts" "$donnees/_Medias/Dictées/Un mot"
for s in "" _Detail _Exos; do : >"$donnees/_Bilans/CE2 Verts/Hugo$s.txt"; done
cp "$windows/_Medias/CE1/Mots simples/le chat.wav" "$donnees/_Medias/Dictées/Un mot/chat.wav"
sed 's/^BRUITAGE=.*/BRUITAGE=NON\r/' "$windows/plumeson.ini" >"$donnees/plumeson.ini"
grep -q $'^BRUITAGE=NON\r$' "$donnees/plumeson.ini" || e2e_echec "plumeson.ini sans BRUITAGE="
rm -rf "$windows/_Medias" "$windows/_Bilans"
cp -r "$donnees/." "$windows/"
mkdir "$E2E_TMP/linux"
cp -r "$donnees/." "$E2E_TMP/linux/"
cp "$linux" "$E2E_TMP/linux/plumeson"

frapper() { w_focaliser; xdotool key --delay 200 "$@"; sleep "$pause"; }
taper() { w_focaliser; xdotool type --delay 100 "$1"; sleep "$pause"; }

# Les touches d'un côté ; $1 : la pause après chaque frappe (Wine est plus lent), $2 : photo,
# $3 : le dossier du programme.
touches()
{
    local pause=$1 photo=${2:-} bilans="$3/_Bilans/CE2 Verts"
    w_attendre_fenetre "Choix dossier" >/dev/null || e2e_echec "pas de fenêtre de départ"
    sleep "$pause"
    # Le groupe (le seul de la liste), l'élève par sa première lettre, le dossier ouvert,
    # l'exercice lancé.
    frapper Down Tab h Tab Down Return
    frapper Down Return
    w_attendre_fenetre "Choix du mot de passe" >/dev/null || e2e_echec "pas de choix du mot de passe"
    sleep "$pause"
    taper foret
    frapper Return
    local fin=$((SECONDS + 20))
    while [ ! -s "$bilans/Hugo_Pwd.txt" ] && [ $SECONDS -lt $fin ]; do sleep 0.1; done
    [ -s "$bilans/Hugo_Pwd.txt" ] || e2e_echec "le mot de passe n'est pas écrit"
    sleep "$pause"
    # Entrée : « J'écoute », puis « J'ai écrit » une fois la réponse tapée, puis « Ok ».
    frapper Return
    taper chien
    [ -z "$photo" ] || w_photo "$photo"
    frapper Return
    frapper Return
    # Le second essai, juste ; puis l'item revenu, juste d'emblée.
    taper chat
    frapper Return
    frapper Return
    frapper Return
    taper chat
    frapper Return
    frapper Return
    # Ni autre exercice, ni bilan.
    frapper Escape
    w_attendre_fenetre Confirmation 20 >/dev/null || e2e_echec "pas de question du bilan"
    sleep "$pause"
    frapper Escape
}

# $1 : pid du programme ; il finit seul après la dernière réponse.
attendre_fin()
{
    local fin=$((SECONDS + 30))
    while kill -0 "$1" 2>/dev/null && [ $SECONDS -lt $fin ]; do sleep 0.1; done
    kill -0 "$1" 2>/dev/null && e2e_echec "$2 : le programme ne se ferme pas"
    wait "$1" || e2e_echec "$2 : le programme finit en erreur"
}

(cd "$windows" && exec "$W_WINE" plumeson.exe) >"$E2E_TMP/windows.log" 2>&1 &
pid=$!
touches 1.5 "$photo" "$windows"
attendre_fin "$pid" Windows

(cd "$E2E_TMP/linux" && exec ./plumeson) >"$E2E_TMP/linux.log" 2>&1 &
pid=$!
touches 0.5 "" "$E2E_TMP/linux"
attendre_fin "$pid" Linux

# Dates, heures et durées masquées ; tout le reste, octet pour octet.
masquer()
{
    LC_ALL=C sed -E -e 's#[0-9]{2}/[0-9]{2}/[0-9]{4}#DATE#g' \
        -e 's#[0-9]{1,2}:[0-9]{2}:[0-9]{2}#HEURE#g' \
        -e 's#([0-9]+ h )?([0-9]+ min )?[0-9]+ s\b#DUREE#g' "$1"
}
ecarts=0
for s in "" _Detail _Exos _Pwd; do
    f="_Bilans/CE2 Verts/Hugo$s.txt"
    [ -f "$windows/$f" ] || e2e_echec "Windows n'a pas écrit $f"
    if ! cmp -s <(masquer "$windows/$f") <(masquer "$E2E_TMP/linux/$f"); then
        echo "$f diffère :" >&2
        diff <(masquer "$windows/$f" | iconv -f WINDOWS-1252 -t UTF-8 | cat -A) \
            <(masquer "$E2E_TMP/linux/$f" | iconv -f WINDOWS-1252 -t UTF-8 | cat -A) >&2 || true
        ecarts=$((ecarts + 1))
    fi
done
[ $ecarts -eq 0 ] || e2e_echec "$ecarts fichiers de l'élève diffèrent entre Windows et Linux"
# Les deux côtés ont bien fait la route voulue, pas une autre à l'identique.
grep -q $'^Score : 4/5.\r$' "$windows/_Bilans/CE2 Verts/Hugo_Detail.txt" ||
    e2e_echec "le score de l'exercice n'est pas 4/5"
grep -q $'^chat : chien \[' "$windows/_Bilans/CE2 Verts/Hugo_Detail.txt" ||
    e2e_echec "l'essai faux manque au détail"
echo "route d'un élève au clavier : mêmes quatre fichiers sous Wine et sous Linux"
