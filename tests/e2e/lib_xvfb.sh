# Un Xvfb, un bus de session et un bus d'accessibilité propres à un test, et leur arrêt sûr.
# À sourcer depuis un script bash (set -euo pipefail) :
#   e2e_preparer         dossier temporaire $E2E_TMP, arrêt de tout à la sortie et sur signal
#   e2e_demarrer_xvfb    Xvfb sur un affichage libre choisi par lui-même ; exporte DISPLAY
#   e2e_demarrer_bus     bus de session privé ; exporte DBUS_SESSION_BUS_ADDRESS
#   e2e_demarrer_atspi   bus d'accessibilité et registre AT-SPI, prêts avant de rendre la main
#   e2e_attendre PID     attend un processus en restant interruptible par SIGINT/SIGTERM
# Chaque service est lancé dans son propre groupe de processus : on l'arrête avec tout ce
# qu'il a lancé, même les services activés par le bus qui ont perdu leur parent.

E2E_GROUPES=()
E2E_TMP=

e2e_echec()
{
    echo "ÉCHEC : $*" >&2
    exit 1
}

# Les processus vivants du groupe $1, sauf son chef (un zombie ne compte pas).
e2e_suivants()
{
    ps -e -o pid=,pgid=,stat= | awk -v g="$1" '$2 == g && $1 != g && $3 !~ /^Z/ { print $1 }'
}

# Vrai tant que le processus vit (notre enfant zombie, pas encore ramassé, ne compte pas).
e2e_vivant()
{
    ps -o stat= -p "$1" 2>/dev/null | grep -qv '^Z'
}

e2e_finir()
{
    local statut=$? g i suivants
    trap - EXIT INT TERM
    set +e
    # Du dernier lancé au premier : le programme, le registre et son bus avant le bus de
    # session, Xvfb en dernier. Dans chaque groupe, les enfants d'abord, pour que leur
    # parent, encore là, les ramasse ; puis le chef, ramassé par nous.
    for ((i = ${#E2E_GROUPES[@]} - 1; i >= 0; i--)); do
        g=${E2E_GROUPES[i]}
        for _ in $(seq 50); do
            suivants=$(e2e_suivants "$g")
            [ -n "$suivants" ] || break
            kill -TERM $suivants 2>/dev/null
            sleep 0.02
        done
        kill -TERM "$g" 2>/dev/null
        for _ in $(seq 50); do
            e2e_vivant "$g" || break
            sleep 0.02
        done
        # Resté sourd à SIGTERM : on n'attend pas plus.
        kill -KILL -- "-$g" 2>/dev/null
        wait "$g" 2>/dev/null
    done
    [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
    exit "$statut"
}

e2e_preparer()
{
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/plumeson-e2e.XXXXXX")
    trap e2e_finir EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    # Les sockets du bus d'accessibilité et les dossiers temporaires restent chez nous.
    export XDG_RUNTIME_DIR=$E2E_TMP/run TMPDIR=$E2E_TMP
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# Lance une commande en arrière-plan dans un nouveau groupe ; si le script est tué sans
# pouvoir nettoyer (SIGKILL), elle reçoit SIGTERM.
e2e_lancer()
{
    set -m
    setpriv --pdeathsig TERM -- "$@" &
    E2E_PID=$!
    set +m
    E2E_GROUPES+=("$E2E_PID")
}

e2e_demarrer_xvfb()
{
    local fichier=$E2E_TMP/affichage n=
    # -displayfd : le serveur prend lui-même un numéro libre, sans course entre tests ;
    # -noreset : pas de réinitialisation quand le dernier client part, pendant laquelle
    # un nouveau client serait refusé.
    e2e_lancer Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 \
        3>"$fichier" >"$E2E_TMP/xvfb.log" 2>&1
    E2E_XVFB=$E2E_PID
    # Le numéro n'est écrit qu'une fois le serveur prêt à accepter des clients.
    for _ in $(seq 500); do
        n=$(cat "$fichier")
        [ -n "$n" ] && break
        kill -0 "$E2E_XVFB" 2>/dev/null || break
        sleep 0.02
    done
    [ -n "$n" ] || { cat "$E2E_TMP/xvfb.log" >&2; e2e_echec "Xvfb ne démarre pas en 10 s"; }
    export DISPLAY=":$n"
    xdpyinfo >/dev/null 2>&1 || e2e_echec "Xvfb ne répond pas sur $DISPLAY"
}

e2e_demarrer_bus()
{
    local fichier=$E2E_TMP/bus adresse=
    e2e_lancer dbus-daemon --session --nofork --address="unix:path=$E2E_TMP/bus-session" \
        --print-address=3 3>"$fichier" 2>"$E2E_TMP/dbus.log"
    for _ in $(seq 500); do
        adresse=$(cat "$fichier")
        [ -n "$adresse" ] && break
        kill -0 "$E2E_PID" 2>/dev/null || break
        sleep 0.02
    done
    [ -n "$adresse" ] || { cat "$E2E_TMP/dbus.log" >&2; e2e_echec "pas de bus de session en 10 s"; }
    export DBUS_SESSION_BUS_ADDRESS=$adresse
}

# Affiche l'adresse du bus d'accessibilité une fois que le lanceur l'a ouvert.
e2e_adresse_a11y()
{
    local a11y
    # Pas d'appel avant que le lanceur ait son nom : l'appel en activerait un second.
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true ||
        return 1
    a11y=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress 2>/dev/null) || return 1
    a11y=$(echo $a11y)
    [ -n "$a11y" ] && echo "$a11y"
}

e2e_demarrer_atspi()
{
    local a11y=
    e2e_lancer /usr/libexec/at-spi-bus-launcher --launch-immediately \
        >"$E2E_TMP/atspi.log" 2>&1
    for _ in $(seq 100); do
        a11y=$(e2e_adresse_a11y) && break
        kill -0 "$E2E_PID" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$a11y" ] || { cat "$E2E_TMP/atspi.log" >&2; e2e_echec "pas de bus d'accessibilité en 10 s"; }
    # Le registre lancé par nous plutôt qu'activé par le bus : il reste notre enfant, on
    # le ramasse nous-mêmes à la fin.
    AT_SPI_BUS_ADDRESS=$a11y e2e_lancer /usr/libexec/at-spi2-registryd \
        >>"$E2E_TMP/atspi.log" 2>&1
    for _ in $(seq 100); do
        dbus-send --bus="$a11y" --print-reply=literal --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry 2>/dev/null |
            grep -q true && return 0
        kill -0 "$E2E_PID" 2>/dev/null || break
        sleep 0.1
    done
    cat "$E2E_TMP/atspi.log" >&2
    e2e_echec "le registre AT-SPI n'est pas prêt en 10 s"
}

e2e_attendre()
{
    local statut=0
    wait "$1" || statut=$?
    return "$statut"
}
