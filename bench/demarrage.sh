#!/usr/bin/env bash
# Démarrage à froid jusqu'à la première fenêtre, Plumeson contre une fenêtre Qt minimale,
# sous Xvfb et mesuré par hyperfine dans la même course.
# usage : bench/demarrage.sh DOSSIER_DE_CONSTRUCTION (configuré avec -DPLUMESON_BENCH=ON)
set -euo pipefail
construction=$(cd "${1:?dossier de construction}" && pwd)
cmake --build "$construction" --target demarrage_plumeson fenetre_minimale demo

travail=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$travail"' EXIT
cp -r "$construction/demo/." "$travail/"
cp "$construction/bench/demarrage_plumeson" "$construction/bench/fenetre_minimale" "$travail/"

affichage=:$((90 + RANDOM % 9))
Xvfb "$affichage" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$affichage SDL_AUDIODRIVER=dummy
hyperfine -N --warmup 3 --runs 30 --export-json "$travail/mesures.json" \
  "$travail/fenetre_minimale" "$travail/demarrage_plumeson"
python3 - "$travail/mesures.json" <<'PY'
import json, sys
r = {x["command"].rsplit("/", 1)[-1]: x for x in json.load(open(sys.argv[1]))["results"]}
m, p = r["fenetre_minimale"]["median"], r["demarrage_plumeson"]["median"]
print(f"médianes : fenêtre minimale {m*1000:.1f} ms, Plumeson {p*1000:.1f} ms, rapport {p/m:.2f}")
PY
