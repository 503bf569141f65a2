#!/usr/bin/env bash
# Lance un parcours de bout en bout (un script python de ce dossier) sous un Xvfb, un bus de
# session et un bus d'accessibilité à lui, tous arrêtés à la fin, même en cas d'échec ou
# d'interruption.
# usage : parcours.sh SCRIPT PROGRAMME DOSSIER_DEMO
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
script=${1:?script du parcours}
programme=${2:?programme}
demo=${3:?dossier de démonstration}
. "$ici/lib_xvfb.sh"

e2e_preparer
e2e_demarrer_xvfb
e2e_demarrer_bus
e2e_demarrer_atspi
# Pas d'exec : le script reste là pour tout arrêter quand le test se termine.
# -B : pas de __pycache__ laissé dans les sources.
e2e_lancer /usr/bin/python3 -B "$ici/$script" "$programme" "$demo"
e2e_attendre "$E2E_PID"
