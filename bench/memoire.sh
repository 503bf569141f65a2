#!/usr/bin/env bash
# Mémoire résidente (VmRSS, et son maximum VmHWM) du vrai programme pendant un exercice,
# sous Xvfb, à côté de celle de la fenêtre Qt minimale dans la même course.
# usage : bench/memoire.sh DOSSIER_DE_CONSTRUCTION (configuré avec -DPLUMESON_BENCH=ON)
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
construction=$(cd "${1:?dossier de construction}" && pwd)
cmake --build "$construction" --target plumeson fenetre_minimale demo
. "$ici/../tests/e2e/lib_xvfb.sh"

e2e_preparer
travail=$E2E_TMP/travail
mkdir "$travail"
cp -r "$construction/demo/." "$travail/"
cp "$construction/bench/fenetre_minimale" "$travail/"
rm -f "$travail"/Bilan_*.txt

e2e_demarrer_xvfb
e2e_demarrer_bus
e2e_demarrer_atspi
export SDL_AUDIODRIVER=dummy
cd "$travail"

# Lance le programme, le laisse s'installer, puis lit VMRSS et VMHWM (en Mio).
mesurer()
{
    local pid
    e2e_lancer "$@" >/dev/null 2>&1
    pid=$E2E_PID
    sleep "${ATTENTE:-3}"
    e2e_vivant "$pid" || e2e_echec "$1 s'est arrêté avant la mesure"
    VMRSS=$(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
    VMHWM=$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

mesurer "$travail/fenetre_minimale" --rester
echo "fenêtre minimale : VmRSS $VMRSS Mio, VmHWM $VMHWM Mio"
mesurer "$travail/plumeson"
echo "Plumeson         : VmRSS $VMRSS Mio, VmHWM $VMHWM Mio"
awk -v h="$VMHWM" 'BEGIN { if (h >= 80) { print "ÉCHEC : au-delà de 80 Mio"; exit 1 } }'
