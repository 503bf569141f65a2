#!/usr/bin/env bash
# scripts/deps sur un poste simulé : dpkg-query, apt-get, apt-cache et sudo remplacés par
# des faux sur le PATH ; rien n'est téléchargé ni installé. Lancé sans droits (par
# l'utilisateur 65534 quand le test tourne en root), avec un TMPDIR à lui, vide à la fin.
# usage : deps_sans_droits.sh SCRIPT_DEPS
set -euo pipefail
sources=$(dirname "$(readlink -f "${1:?script deps}")")/..
travail=$(mktemp -d "${TMPDIR:-/tmp}/plumeson-deps.XXXXXX")
trap 'rm -rf "$travail"' EXIT
faux=$travail/faux
mkdir "$faux"
# Le script et les listes qu'il lit, copiés : un cas peut changer le README.
arbre=$travail/arbre
mkdir -p "$arbre/scripts" "$arbre/distribution"
cp "$sources/scripts/deps" "$arbre/scripts/"
cp "$sources/distribution/paquets-execution.txt" "$arbre/distribution/"
cp "$sources/README.md" "$arbre/"
deps=$arbre/scripts/deps

# Réglages des faux : FAUX_MANQUANTS (non installés), FAUX_VIRTUELS (sans version
# candidate), FAUX_LISTES=absentes (apt sans listes), FAUX_SUDO=accepte, FAUX_APT=echec.
cat >"$faux/dpkg-query" <<'FIN'
#!/usr/bin/env bash
# Le format demandé par -f, rempli pour chaque paquet nommé.
format= noms=()
for a in "$@"; do
  case "$a" in
    -f=* | --showformat=*) format=${a#*=} ;;
    -*) ;;
    *) noms+=("$a") ;;
  esac
done
for n in "${noms[@]}"; do
  if [[ " $FAUX_MANQUANTS " == *" $n "* ]]; then
    etat=not-installed statut="unknown ok not-installed"
  else
    etat=installed statut="install ok installed"
  fi
  l=${format//'${Package}'/$n}
  l=${l//'${db:Status-Status}'/$etat}
  printf '%b' "${l//'${Status}'/$statut}"
done
FIN
cat >"$faux/apt-cache" <<'FIN'
#!/usr/bin/env bash
[ "$1" = policy ] || exit 100
shift
if [ $# -eq 0 ]; then
  echo "Package files:"
  echo " 100 /var/lib/dpkg/status"
  [ "${FAUX_LISTES:-}" = absentes ] ||
    echo " 500 http://deb.debian.org/debian bookworm/main amd64 Packages"
  exit 0
fi
for n in "$@"; do
  candidat=1.0
  if [ "${FAUX_LISTES:-}" = absentes ] || [[ " $FAUX_VIRTUELS " == *" $n "* ]]; then
    candidat="(none)"
  fi
  printf '%s:\n  Installed: (none)\n  Candidate: %s\n  Version table:\n' "$n" "$candidat"
done
FIN
cat >"$faux/apt-get" <<'FIN'
#!/usr/bin/env bash
echo "apt-get $*" >>"$FAUX_APPELS"
if [ "${FAUX_APT:-}" = echec ]; then
  echo "E: Impossible de trouver le paquet ${*: -1}" >&2
  exit 100
fi
[ "$1" = install ] && for n in "$@"; do
  [[ $n == -* || $n == install ]] || echo "Dépaquetage de $n ..."
done
exit 0
FIN
cat >"$faux/sudo" <<'FIN'
#!/usr/bin/env bash
[ "${FAUX_SUDO:-}" = accepte ] && exec "$@"
echo "sudo: l'utilisateur n'est pas dans le fichier sudoers" >&2
exit 1
FIN
chmod 755 "$faux"/*

sans_droits=()
if [ "$(id -u)" -eq 0 ]; then
  sans_droits=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chown -R 65534:65534 "$travail"
fi
echecs=0

# essayer NOM CODE_ATTENDU ARGUMENT [VARIABLE=VALEUR...] : $sortie et $appels pour la suite.
essayer()
{
  local nom=$1 attendu=$2 argument=$3 code=0
  shift 3
  cas=$nom
  rm -rf "$travail/tmp" && mkdir "$travail/tmp" && : >"$travail/appels"
  [ ${#sans_droits[@]} -eq 0 ] || chown 65534:65534 "$travail/tmp" "$travail/appels"
  sortie=$(env PATH="$faux:$PATH" TMPDIR="$travail/tmp" FAUX_APPELS="$travail/appels" \
    FAUX_MANQUANTS= FAUX_VIRTUELS= "$@" ${sans_droits[@]+"${sans_droits[@]}"} \
    bash "$deps" "$argument" 2>&1) || code=$?
  appels=$(cat "$travail/appels")
  [ "$code" = "$attendu" ] || rater "code $code au lieu de $attendu"
  [ -z "$(ls -A "$travail/tmp")" ] || rater "fichiers laissés dans TMPDIR : $(ls -A "$travail/tmp")"
}
rater()
{
  echo "ÉCHEC ($cas) : $*" >&2
  echo "--- sortie :" >&2
  echo "$sortie" >&2
  echecs=$((echecs + 1))
}
contient() { grep -qF -e "$2" <<<"$1" || rater "pas de « $2 »"; }
ne_contient_pas() { ! grep -qF -e "$2" <<<"$1" || rater "« $2 » inattendu"; }

essayer "tout est installé" 0 tests
[ -z "$sortie" ] || rater "rien ne devait être écrit"
[ -z "$appels" ] || rater "apt-get appelé : $appels"

commande="apt-get install -y --no-install-recommends xdg-utils hyperfine"
essayer "sans droits ni sudo" 1 tests FAUX_MANQUANTS="hyperfine xdg-utils"
contient "$sortie" "sudo apt-get update && sudo $commande"
contient "$sortie" "su -c 'apt-get update && $commande'"
[ -z "$appels" ] || rater "apt-get appelé sans droits : $appels"

essayer "avec sudo" 0 tests FAUX_MANQUANTS=xdg-utils FAUX_SUDO=accepte
# La progression d'apt à l'écran, paquet par paquet.
contient "$sortie" "Dépaquetage de xdg-utils ..."
contient "$sortie" "Paquets installés."
[ "$appels" = $'apt-get update\napt-get install -y --no-install-recommends xdg-utils' ] ||
  rater "appels à apt-get : $appels"

essayer "apt échoue" 1 tests FAUX_MANQUANTS=xdg-utils FAUX_SUDO=accepte FAUX_APT=echec
contient "$sortie" "E: Impossible de trouver le paquet"
contient "$sortie" "L'installation a échoué"

essayer "listes vérifiées" 0 --verifier
essayer "nom virtuel" 1 --verifier FAUX_VIRTUELS="qt6-svg-dev xdg-utils"
contient "$sortie" "Pas un paquet Debian installable : xdg-utils qt6-svg-dev"

# Le README oublie un paquet d'un poste d'élève.
cp "$arbre/README.md" "$travail/README.md"
sed -i 's/ xdg-utils$//' "$arbre/README.md"
essayer "README en retard" 1 --verifier
contient "$sortie" "README.md : la commande d'installation ne nomme pas"
contient "$sortie" "< xdg-utils"
mv "$travail/README.md" "$arbre/README.md"

# Sans listes d'apt, tout paraît virtuel : le dire, sans mettre à jour sans droits.
essayer "apt sans listes" 1 --verifier FAUX_LISTES=absentes
contient "$sortie" "apt-get update"
ne_contient_pas "$sortie" "Pas un paquet Debian installable"
[ -z "$appels" ] || rater "apt-get appelé sans droits : $appels"

[ "$echecs" -eq 0 ] || exit 1
echo "scripts/deps : 8 cas vérifiés"
