# Le programme Windows sous Wine pour les tests du zip et du MSI : un Xvfb et un préfixe Wine
# neuf (sous /tmp/wine-paquet-*) propres au test, son wineserver arrêté et le préfixe effacé
# à la sortie, même en cas d'échec ou d'interruption.
# À sourcer depuis un script bash (set -euo pipefail) :
#   w_preparer             $E2E_TMP, Xvfb (DISPLAY), préfixe Wine initialisé (WINEPREFIX)
#   w_deballer ZIP DOSSIER le zip déballé dans DOSSIER ; affiche le chemin du dossier du programme
#   w_wine ARGS...         lance une commande Windows (wine64) et attend sa fin
#   w_attendre_fenetre TITRE [SECONDES]  l'identifiant X de la fenêtre de ce titre exact
#   w_photo FICHIER.png    une photo de l'écran entier
ici_windows=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$ici_windows/lib_xvfb.sh"

W_WINE=${WINE64:-/usr/lib/wine/wine64}
W_WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver}
W_PREFIXE=

w_finir()
{
    local statut=$?
    if [ -n "$W_PREFIXE" ]; then
        WINEPREFIX=$W_PREFIXE "$W_WINESERVER" -k 2>/dev/null
        # Les processus de Wine partis, le préfixe peut s'effacer.
        WINEPREFIX=$W_PREFIXE timeout 20 "$W_WINESERVER" -w 2>/dev/null
        rm -rf "$W_PREFIXE"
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
    export WINEPREFIX=$W_PREFIXE WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # Le programme en français, ses fichiers en Windows-1252 comme chez une école.
    export LANG=fr_FR.UTF-8
    # Pas de carte son ici : SDL prend son pilote muet.
    export SDL_AUDIODRIVER=dummy WINEQT_FORCE_STDERR_LOGGING=1
    # Le premier processus de Wine a DISPLAY : les fenêtres s'ouvriront ensuite.
    "$W_WINE" wineboot -i >"$E2E_TMP/wineboot.log" 2>&1 ||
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
    "$W_WINE" "$@"
}

w_attendre_fenetre()
{
    local titre=$1 secondes=${2:-60} fin id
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
