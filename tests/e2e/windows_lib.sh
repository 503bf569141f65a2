# Le programme Windows sous Wine pour les tests du zip et du MSI : un Xvfb et un préfixe Wine
# neuf (sous /tmp/wine-paquet-*) propres au test, son wineserver arrêté et le préfixe effacé
# à la sortie, même en cas d'échec ou d'interruption.
# À sourcer depuis un script bash (set -euo pipefail) :
#   w_sans_droits          (avant w_preparer) Wine lancé sous l'utilisateur 65534 : root
#                          écrit partout, un élève non
#   w_preparer             $E2E_TMP, Xvfb (DISPLAY), préfixe Wine initialisé (WINEPREFIX)
#   w_deballer ZIP DOSSIER le zip déballé dans DOSSIER ; affiche le chemin du dossier du programme
#   w_wine ARGS...         lance une commande Windows (wine64) et attend sa fin
#   w_attendre_fenetre TITRE [SECONDES]  l'identifiant X de la fenêtre visible de ce titre
#                          exact (120 s par défaut)
#   w_photo FICHIER.png    une photo de l'écran entier
#   w_quitter PID          « Quitter » de la fenêtre de départ au clavier, confirmé ; attend la
#                          fin du programme (son journal de partie s'efface avec lui)
ici_windows=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$ici_windows/lib_xvfb.sh"

W_WINE=${WINE64:-/usr/lib/wine/wine64}
W_WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver}
W_PREFIXE=
W_COMME=()

w_sans_droits()
{
    command -v setpriv >/dev/null || { echo "setpriv absent : test sauté"; exit 77; }
    W_COMME=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
}

w_finir()
{
    local statut=$?
    # Le nettoyage va jusqu'au bout : un wineserver déjà parti n'est pas un échec.
    set +e
    # Pour comprendre un échec : l'écran tel qu'il était (PHOTO_ECHEC=fichier.png).
    if [ "$statut" -ne 0 ] && [ -n "${PHOTO_ECHEC:-}" ] && [ -n "${DISPLAY:-}" ]; then
        import -window root "$PHOTO_ECHEC" 2>/dev/null
    fi
    if [ -n "$W_PREFIXE" ]; then
        WINEPREFIX=$W_PREFIXE "${W_COMME[@]}" "$W_WINESERVER" -k 2>/dev/null
        # Les processus de Wine partis, le préfixe peut s'effacer.
        WINEPREFIX=$W_PREFIXE timeout 20 "${W_COMME[@]}" "$W_WINESERVER" -w 2>/dev/null
        rm -rf "${W_PREFIXE%/wine}"
    fi
    (exit "$statut")
    e2e_finir
}

w_preparer()
{
    [ -x "$W_WINE" ] || { echo "Wine manque ($W_WINE) : paquet wine64" >&2; exit 1; }
    command -v xdotool >/dev/null || { echo "xdotool manque" >&2; exit 1; }
    e2e_preparer
    trap w_finir EXIT
    e2e_demarrer_xvfb
    W_PREFIXE=$(mktemp -d /tmp/wine-paquet-XXXXXX)
    if [ ${#W_COMME[@]} -gt 0 ]; then
        # Wine veut un préfixe et un dossier personnel à l'utilisateur qui le lance.
        chmod 755 "$E2E_TMP"
        mkdir "$W_PREFIXE/maison" "$W_PREFIXE/tmp" "$W_PREFIXE/wine"
        chown -R 65534:65534 "$W_PREFIXE"
        export HOME=$W_PREFIXE/maison TMPDIR=$W_PREFIXE/tmp
        W_PREFIXE=$W_PREFIXE/wine
    fi
    export WINEPREFIX=$W_PREFIXE WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # Une langue que la machine connaît : sinon Wine lit les noms de fichiers Linux en ASCII
    # et perd les accents (« l'école.wav »). Windows reste en Windows-1252.
    export LANG=C.UTF-8
    unset LC_ALL
    # Pas de carte son ici : SDL prend son pilote muet.
    export SDL_AUDIODRIVER=dummy WINEQT_FORCE_STDERR_LOGGING=1
    # Le premier processus de Wine a DISPLAY : les fenêtres s'ouvriront ensuite.
    w_wine wineboot -i >"$E2E_TMP/wineboot.log" 2>&1 ||
        { cat "$E2E_TMP/wineboot.log" >&2; e2e_echec "wineboot échoue"; }
}

w_deballer()
{
    local zip=$1 dossier=$2
    mkdir -p "$dossier"
    unzip -q "$zip" -d "$dossier"
    local programme
    programme=$(find "$dossier" -mindepth 2 -maxdepth 2 -name plumeson.exe | head -1)
    [ -n "$programme" ] || e2e_echec "pas de plumeson.exe dans $zip"
    dirname "$programme"
}

w_wine()
{
    "${W_COMME[@]}" "$W_WINE" "$@"
}

w_attendre_fenetre()
{
    # Un premier démarrage de Wine sur une machine chargée prend jusqu'à une minute.
    local titre=$1 secondes=${2:-120} fin id
    fin=$((SECONDS + secondes))
    while [ $SECONDS -lt $fin ]; do
        id=$(xdotool search --onlyvisible --name "^${titre}\$" 2>/dev/null | head -1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}

w_photo()
{
    import -window root "$1"
}

# Sans gestionnaire de fenêtres, Wine ne donne pas le clavier à une boîte qui s'ouvre : la
# frappe va à la dernière fenêtre ouverte.
w_focaliser()
{
    local id
    # Une fenêtre qui se ferme à l'instant refuse le clavier : on reprend la liste.
    for _ in $(seq 50); do
        id=$(xdotool search --onlyvisible --name . 2>/dev/null | sort -n | tail -1) || true
        [ -n "$id" ] && xdotool windowfocus --sync "$id" 2>/dev/null && return 0
        sleep 0.1
    done
    e2e_echec "aucune fenêtre ne prend le clavier"
}

w_quitter()
{
    local pid=$1 id
    id=$(w_attendre_fenetre "Choix dossier" 10) || e2e_echec "pas de fenêtre de départ à quitter"
    # À rebours depuis le groupe : le chapeau de l'enseignant, puis « Quitter ».
    xdotool windowfocus --sync "$id" key --delay 300 shift+Tab shift+Tab space
    sleep 2
    w_focaliser
    xdotool key Return
    for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && e2e_echec "le programme ne se ferme pas"
    wait "$pid" || e2e_echec "le programme finit en erreur"
}
