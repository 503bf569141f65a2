#!/usr/bin/env bash
# Les lecteurs de fichiers passés au fuzzing (libFuzzer, ASan, UBSan), un court moment chacun :
# construit build-fuzz avec clang, puis lance les cibles deux à deux, chacune sur une copie de
# son corpus de départ (le dépôt reste propre). Échoue quand une cible plante, déborde, rompt
# un invariant, bloque ou touche un comportement indéfini ; l'entrée fautive est gardée dans
# build-fuzz/trouvailles/.
# usage : tests/fuzz/lancer.sh [secondes par cible, 10 par défaut]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
racine=$PWD
duree=${1:-10}
debut=$SECONDS
cibles=(MotDePasse Reussites Bilan Configuration Listes Navigateur Detail Classe)

if ! command -v clang++ >/dev/null; then
  echo "clang++ manque : bash scripts/deps tests" >&2
  exit 1
fi

# -O1 et les seules lignes en débogage : la construction reste courte, les piles lisibles.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DPLUMESON_FUZZ=ON -DPLUMESON_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" \
  >/dev/null
cmake --build build-fuzz --target "${cibles[@]/#/fuzz_}"
echo "Construction : $((SECONDS - debut)) s"

travail=$(mktemp -d "${TMPDIR:-/tmp}/plumeson-fuzz.XXXXXX")
trap 'rm -rf "$travail"' EXIT
trouvailles=$racine/build-fuzz/trouvailles

fuzzer() {
  local c=$1 depart=$SECONDS
  mkdir -p "$travail/$c/corpus" "$travail/$c/tmp" "$travail/$c/trouvailles"
  cp tests/fuzz/corpus/fuzz_$c/* "$travail/$c/corpus/"
  local rc=0
  # Chemins absolus : chaque cible change de dossier courant.
  (cd "$travail/$c" && TMPDIR="$travail/$c/tmp" LC_ALL=C.UTF-8 \
    UBSAN_OPTIONS=print_stacktrace=1 "$racine/build-fuzz/tests/fuzz/fuzz_$c" \
    -max_total_time="$duree" -timeout=5 -rss_limit_mb=2048 \
    -artifact_prefix="$travail/$c/trouvailles/fuzz_$c-" "$travail/$c/corpus") >"$travail/$c.log" 2>&1 ||
    rc=$?
  local bilan
  bilan=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$travail/$c.log" | tail -1 |
    awk '{sub("#", "", $1); print $1, "entrées, couverture", $4}')
  if [ $rc -ne 0 ]; then
    mkdir -p "$trouvailles"
    cp "$travail/$c/trouvailles/"* "$trouvailles/" 2>/dev/null || true
    {
      echo "ÉCHEC : fuzz_$c (code $rc)"
      grep -E 'ERROR|Invariant|SUMMARY|runtime error' "$travail/$c.log" | head -5
      ls "$travail/$c/trouvailles/" | sed "s|^|Entrée gardée : $trouvailles/|"
      echo "Le journal :"
      tail -40 "$travail/$c.log"
    } >&2
    return 1
  fi
  echo "fuzz_$c : ${bilan:-?} en $((SECONDS - depart)) s"
}

# Deux cibles à la fois, une par cœur ; chaque échec laisse sa marque.
for ((i = 0; i < ${#cibles[@]}; i += 2)); do
  for c in "${cibles[@]:i:2}"; do
    fuzzer "$c" || touch "$travail/$c.echec" &
  done
  wait
done
echecs=$(find "$travail" -maxdepth 1 -name '*.echec' | wc -l)

echo "Fuzzing : $((SECONDS - debut)) s en tout"
[ $echecs -eq 0 ] || { echo "$echecs cible(s) en échec" >&2; exit 1; }
echo "${#cibles[@]} cibles sans plantage"
