#!/usr/bin/env bash
# Démarrage à froid jusqu'à la première fenêtre peinte, Plumeson contre une fenêtre Qt
# minimale (un texte et un bouton), sous Xvfb et mesuré par hyperfine dans la même course.
# Un bus de session et un bus d'accessibilité tournent, comme sur un bureau.
# usage : bench/demarrage.sh DOSSIER_DE_CONSTRUCTION (configuré avec -DPLUMESON_BENCH=ON)
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
construction=$(cd "${1:?dossier de construction}" && pwd)
cmake --build "$construction" --target demarrage_plumeson fenetre_minimale demo
. "$ici/../tests/e2e/lib_xvfb.sh"

e2e_preparer
travail=$E2E_TMP/travail
mkdir "$travail"
cp -r "$construction/demo/." "$travail/"
cp "$construction/bench/demarrage_plumeson" "$construction/bench/fenetre_minimale" "$travail/"

e2e_demarrer_xvfb
e2e_demarrer_bus
e2e_demarrer_atspi
export SDL_AUDIODRIVER=dummy
cd "$travail"
hyperfine -N --warmup 3 --runs "${MESURES:-30}" --export-json "$travail/mesures.json" \
  "$travail/fenetre_minimale" "$travail/demarrage_plumeson"
python3 - "$travail/mesures.json" <<'PY'
import json, sys
r = {x["command"].rsplit("/", 1)[-1]: x for x in json.load(open(sys.argv[1]))["results"]}
m, p = r["fenetre_minimale"]["median"], r["demarrage_plumeson"]["median"]
print(f"médianes : fenêtre minimale {m*1000:.1f} ms, Plumeson {p*1000:.1f} ms, rapport {p/m:.2f}")
PY
