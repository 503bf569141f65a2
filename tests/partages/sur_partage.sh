#!/usr/bin/env bash
# Lance des tests du cœur avec leurs dossiers temporaires sur un vrai partage (Samba par
# smbnetfs, ou sshfs), servi sur 127.0.0.1 et monté deux fois, comme par deux postes.
# usage : sur_partage.sh samba|sshfs DOSSIER_DES_TESTS tst_A tst_B ...
# Les cas qu'un partage ne peut pas tenir par nature (exclus.txt) sont sautés, raison dite.
# Code 77 (sauté) seulement sans FUSE.
set -uo pipefail

ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=partages.sh
source "$ici/partages.sh"

genre=$1
tests=$2
shift 2

partages_fuse_present || exit 77
partages_dossier_temp
trap partages_arreter EXIT

case "$genre" in
  samba)
    partages_samba "$PARTAGES_TMP/poste1" "$PARTAGES_TMP/poste2" || exit 1
    base1="$PARTAGES_TMP/poste1/127.0.0.1/ecole"
    base2="$PARTAGES_TMP/poste2/127.0.0.1/ecole"
    ;;
  sshfs)
    partages_sshfs "$PARTAGES_TMP/poste1" "$PARTAGES_TMP/poste2" || exit 1
    base1="$PARTAGES_TMP/poste1"
    base2="$PARTAGES_TMP/poste2"
    ;;
  *)
    echo "usage : $0 samba|sshfs DOSSIER_DES_TESTS tst_A ..." >&2
    exit 2
    ;;
esac
mkdir -p "$base1/tmp"

# Les cas sautés de ce test sur ce partage : "fonction" ou "fonction:ligne", puis la raison.
exclus_de() {
  local t=$1
  grep -v -e '^#' -e '^[[:space:]]*$' "$ici/exclus.txt" |
    awk -F' [|] ' -v g="$genre" -v t="$t" '($1 == "*" || $1 == g) && $2 == t { print $3 "\t" $4 }'
}

executer_test() {
  (cd "$tests" && TMPDIR="$base1/tmp" PLUMESON_PARTAGE="$genre" PLUMESON_PARTAGE_AUTRE_POSTE="$base2/tmp" \
    QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=120000 LC_ALL=C.UTF-8 \
    "./$1" "${arguments[@]}" >"$PARTAGES_TMP/$1.log" 2>&1)
}

reussis=0
echoues=0
sautes=0
# Avec PLUMESON_MESURES=1, les mêmes écritures d'un élève d'abord sur disque local, pour
# comparer dans la même exécution (les chiffres sortent sur les lignes « mesure »).
if [ -n "${PLUMESON_MESURES:-}" ] && [ -x "$tests/tst_Partages" ]; then
  (cd "$tests" && TMPDIR="$PARTAGES_TMP" ./tst_Partages mesures 2>&1) | grep 'mesure' | sed 's/^/       /'
fi
for t in "$@"; do
  arguments=()
  exclus=$(exclus_de "$t")
  if [ -n "$exclus" ]; then
    # Les fonctions du test dans leur ordre ; une fonction dont seules quelques lignes sont
    # exclues est nommée ligne par ligne, les autres entières.
    declare -A fait=()
    while IFS=$'\t' read -r fonction ligne; do
      cas=$fonction${ligne:+:$ligne}
      if grep -qxF -e "$cas" -e "$fonction" <(cut -f1 <<<"$exclus"); then
        raison=$(awk -F'\t' -v c="$cas" -v f="$fonction" '$1 == c || $1 == f { print $2; exit }' <<<"$exclus")
        [ -n "${fait[$cas]:-}" ] || echo "SAUTÉ  $t $cas : $raison"
        fait[$cas]=1
        sautes=$((sautes + 1))
        continue
      fi
      if grep -q -F -e "$fonction:" <(cut -f1 <<<"$exclus"); then
        arguments+=("$cas")
      elif [ -z "${fait[$fonction]:-}" ]; then
        arguments+=("$fonction")
      fi
      fait[$fonction]=1
    done < <("$tests/$t" -datatags | awk '{ $1 = ""; sub(/^ /, ""); f = $1; $1 = ""; sub(/^ /, ""); print f "\t" $0 }')
    unset fait
  fi
  debut=$(date +%s%N)
  executer_test "$t"
  rc=$?
  # Par smbnetfs, un fichier effacé puis recréé aussitôt, ou un temporaire effacé pendant que
  # le client le ferme encore, échoue par moments (défaut connu du montage) : un test échoué
  # y est repris une fois, son premier échec montré.
  if [ $rc -ne 0 ] && [ "$genre" = samba ]; then
    echo "REPRIS $t sur $genre (code $rc) après :"
    grep -A3 '^FAIL' "$PARTAGES_TMP/$t.log" | head -20 | sed 's/^/       /'
    executer_test "$t"
    rc=$?
  fi
  duree=$((($(date +%s%N) - debut) / 1000000))
  if [ $rc -eq 0 ]; then
    reussis=$((reussis + 1))
    echo "OK     $t sur $genre ($duree ms) : $(grep '^Totals' "$PARTAGES_TMP/$t.log")"
  else
    echoues=$((echoues + 1))
    echo "ÉCHEC  $t sur $genre ($duree ms, code $rc) :"
    grep -v -e '^PASS' -e '^QDEBUG' -e '^QWARN' "$PARTAGES_TMP/$t.log" | head -60
  fi
  grep '^SKIP' "$PARTAGES_TMP/$t.log" | sed "s/^/       $t : /"
  grep '^RESULT\|mesure' "$PARTAGES_TMP/$t.log" | sed "s/^/       $t : /"
done
# Le serveur débranché en pleine partie : un fichier d'élève qui existait reçoit une ligne ;
# il faut un message clair, jamais la ligne perdue en silence.
if [ -x "$tests/tst_Partages" ]; then
  parti="$base1/tmp/_Bilans/CE1/Léa_Detail.txt"
  mkdir -p "$(dirname "$parti")"
  printf 'en-t\xeate\r\n' >"$parti"
  partages_couper_serveurs
  if (cd "$tests" && PLUMESON_FICHIER_PARTI="$parti" PLUMESON_PARTAGE="$genre" \
    timeout 120 ./tst_Partages partageParti >"$PARTAGES_TMP/parti.log" 2>&1); then
    reussis=$((reussis + 1))
    echo "OK     serveur débranché sur $genre : message clair"
  else
    echoues=$((echoues + 1))
    echo "ÉCHEC  serveur débranché sur $genre :"
    grep -v '^PASS' "$PARTAGES_TMP/parti.log" | head -20
  fi
fi
echo "$genre : $sautes cas sautés par nature du partage"
echo "$reussis passed, $echoues failed"
[ $echoues -eq 0 ]
