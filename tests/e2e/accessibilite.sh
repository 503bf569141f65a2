#!/usr/bin/env bash
# Lance le test d'accessibilité sous un Xvfb, un bus de session et un bus d'accessibilité
# à lui, tous arrêtés à la fin, même en cas d'échec ou d'interruption.
# usage : accessibilite.sh PROGRAMME DOSSIER_DEMO
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
programme=${1:?programme}
demo=${2:?dossier de démonstration}
. "$ici/lib_xvfb.sh"

e2e_preparer
e2e_demarrer_xvfb
e2e_demarrer_bus
e2e_demarrer_atspi
# Pas d'exec : le script reste là pour tout arrêter quand le test se termine.
e2e_lancer /usr/bin/python3 "$ici/accessibilite.py" "$programme" "$demo"
e2e_attendre "$E2E_PID"
