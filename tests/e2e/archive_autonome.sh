#!/usr/bin/env bash
# Le dossier de l'archive se suffit à lui-même sur un poste qui n'a que sa base
# (distribution/base-du-poste.txt) :
# 1. chaque fichier ELF du dossier trouve chacune de ses bibliothèques dans le dossier, par
#    son propre chemin de recherche ($ORIGIN), ou dans la base, et nulle part ailleurs ;
# 2. (administrateur) les Qt, ICU, SDL2, eSpeak NG... du système cachés par un espace de
#    montage à part, LD_LIBRARY_PATH vide, le programme déballé s'ouvre avec les greffons du
#    dossier, joue un exercice, fabrique des items à la voix de synthèse et montre le
#    graphique de la vue de la classe ; aucune bibliothèque livrée n'est prise au système.
# usage : archive_autonome.sh ARCHIVE VERSION DOSSIER_DEMO
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
base_du_poste=$ici/../../distribution/base-du-poste.txt

# --- Dans l'espace de montage à part : cache, puis lance la commande -------------------
if [ "${1:-}" = --cache ]; then
  shift
  dossier=$1 garder=$2
  shift 2
  vide=$(mktemp -d)
  : >"$vide/fichier"
  mkdir "$vide/dossier"
  cibles=()
  # Les copies du système de ce que le dossier livre, et tout Qt et ICU ; sauf les
  # bibliothèques des outils du test eux-mêmes (Xvfb, bus, lecteur d'écran), qui ne sont
  # pas celles du programme : la vérification des cartes mémoire s'en charge.
  for f in /usr/lib/x86_64-linux-gnu/*; do
    n=$(basename "$f")
    case $n in
      libQt6* | libicu*) ;;
      *) [ -e "$dossier/lib/$n" ] || continue ;;
    esac
    grep -qxF "$n" "$garder" && continue
    [ -f "$f" ] && cibles+=("$(readlink -f "$f")")
  done
  for c in $(printf '%s\n' "${cibles[@]}" | sort -u); do
    mount --bind "$vide/fichier" "$c"
  done
  for d in /usr/lib/x86_64-linux-gnu/qt6 /usr/share/qt6 /usr/lib/x86_64-linux-gnu/espeak-ng-data; do
    [ -d "$d" ] && mount --bind "$vide/dossier" "$d"
  done
  echo "cachés : ${#cibles[@]} fichiers du système et les dossiers de Qt et d'eSpeak NG"
  exec "$@"
fi

# --- Dans l'espace de montage à part : le programme déballé, seul avec la base ----------
if [ "${1:-}" = --isole ]; then
  shift
  dossier=$1 classe=$2 exemple=$3 cartes=$4 journal=$5
  . "$ici/lib_xvfb.sh"
  export LD_LIBRARY_PATH= QT_DEBUG_PLUGINS=1
  # Relevé des cartes mémoire des programmes plumeson de cet espace, tant qu'il dure.
  espace=$(readlink /proc/self/ns/mnt)
  (
    while :; do
      for p in $(pgrep -x plumeson); do
        [ "$(readlink "/proc/$p/ns/mnt" 2>/dev/null)" = "$espace" ] || continue
        awk '$6 ~ /\.so(\.[0-9]+)*$/ { print $6 }' "/proc/$p/maps" 2>/dev/null >>"$cartes" || true
      done
      sleep 0.2
    done
  ) &
  releve=$!
  statut=0
  # Le lanceur du dossier, comme un double-clic : la fenêtre de départ s'ouvre.
  (
    e2e_preparer
    e2e_demarrer_xvfb
    e2e_demarrer_bus
    export SDL_AUDIODRIVER=dummy
    e2e_lancer "$dossier/plumeson.sh" >"$journal" 2>&1
    for _ in $(seq 150); do
      xdotool search --name '^Choix dossier$' >/dev/null 2>&1 && break
      sleep 0.1
    done
    xdotool search --name '^Choix dossier$' >/dev/null 2>&1 ||
      { cat "$journal" >&2; e2e_echec "pas de fenêtre « Choix dossier » en 15 s"; }
    # Le relevé voit le programme en marche.
    sleep 0.5
    echo "lanceur : fenêtre « Choix dossier » ouverte"
  ) || statut=$?
  # Un exercice joué (SDL et libsndfile), la vue de la classe et son graphique, des items
  # faits à la voix de synthèse.
  bash "$ici/parcours.sh" parcours_visiteur.py "$dossier/plumeson" "$dossier" || statut=$?
  bash "$ici/parcours.sh" archive_classe.py "$classe/plumeson" "$classe" || statut=$?
  bash "$ici/parcours.sh" parcours_createur.py "$exemple/plumeson" "$exemple" || statut=$?
  kill "$releve"
  exit $statut
fi

archive=${1:?archive}
version=${2:?version}
demo=${3:?dossier de démonstration}
. "$ici/lib_xvfb.sh"
e2e_preparer
tar -xzf "$archive" -C "$E2E_TMP"
dossier=$E2E_TMP/plumeson-$version
mapfile -t base < <(grep -v -e '^#' -e '^[[:space:]]*$' "$base_du_poste")
declare -A dans_base=()
for n in "${base[@]}"; do dans_base[$n]=1; done

# --- 1. Les bibliothèques de chaque fichier ELF ------------------------------------------
erreurs=()
elf=0
while IFS= read -r -d '' f; do
  [ "$(head -c 4 "$f" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
  elf=$((elf + 1))
  relatif=${f#"$dossier"/}
  dynamique=$(readelf -d "$f")
  grep -q '(RPATH)' <<<"$dynamique" && erreurs+=("$relatif : RPATH au lieu de RUNPATH")
  chemins=$(sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p' <<<"$dynamique")
  IFS=: read -r -a chemins <<<"$chemins"
  for c in "${chemins[@]}"; do
    case $c in
      '$ORIGIN' | '$ORIGIN/'*) ;;
      *) erreurs+=("$relatif : chemin de recherche hors du dossier ($c)") ;;
    esac
  done
  while read -r n; do
    trouve=
    for c in "${chemins[@]}"; do
      d=${c/\$ORIGIN/$(dirname "$f")}
      if [ -f "$d/$n" ]; then
        case $(readlink -f "$d/$n") in "$dossier"/*) trouve=dossier ;; esac
      fi
      [ -n "$trouve" ] && break
    done
    if [ -z "$trouve" ] && [ -z "${dans_base[$n]:-}" ]; then
      erreurs+=("$relatif : $n n'est ni dans le dossier ni dans la base du poste")
    fi
  done < <(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$dynamique")
done < <(find "$dossier" -type f -print0)
# Une bibliothèque de la base livrée dans le dossier prendrait la place de celle du poste.
for f in "$dossier"/lib/*.so*; do
  [ -z "${dans_base[$(basename "$f")]:-}" ] || erreurs+=("lib/$(basename "$f") est de la base du poste")
done
# Ce que le programme charge par son nom au premier besoin, ses greffons et ses données.
for f in lib/libSDL2-2.0.so.0 lib/libsndfile.so.1 lib/libespeak-ng.so.1 lib/librubberband.so.2 \
  lib/plugins/platforms/libqxcb.so lib/plugins/imageformats/libqsvg.so \
  lib/translations/qtbase_fr.qm lib/espeak-ng-data/fr_dict lib/espeak-ng-data/phontab \
  qt.conf libplumeson_graphique.so licences/libqt6core6.txt licences/libsdl2-2.0-0.txt \
  licences/plumeson.txt; do
  [ -f "$dossier/$f" ] || erreurs+=("$f manque")
done
if [ ${#erreurs[@]} -gt 0 ]; then
  printf '  %s\n' "${erreurs[@]}" >&2
  e2e_echec "${#erreurs[@]} défauts dans le dossier de l'archive"
fi
echo "$elf fichiers ELF : chaque bibliothèque est dans le dossier ou dans la base du poste"

# --- 2. Le programme sans les bibliothèques du système -----------------------------------
if [ "$(id -u)" -ne 0 ] || ! unshare --mount true 2>/dev/null; then
  echo "Sans droits d'administrateur, pas d'espace de montage : le lancement isolé est sauté."
  exit 77
fi
# Les bibliothèques des outils du test, qui restent visibles.
garder=$E2E_TMP/garder
{
  /usr/bin/python3 -c 'import pyatspi, sys; sys.stdout.write(open("/proc/self/maps").read())' |
    awk '$6 ~ /\.so/ { print $6 }'
  for o in Xvfb dbus-daemon /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd \
    xdotool xdpyinfo dbus-send ps pgrep setpriv mount; do
    ldd "$(command -v "$o")" | awk '/=>/ { print $3 }'
  done
} | xargs -n 1 basename | sort -u >"$garder"
# Ce que la base du poste apporte avec elle (libpulse apporte libsndfile et ses codecs) :
# le système le garde, et le programme peut le voir chargé par elle.
apporte=$E2E_TMP/apporte
ldconfig -p | awk '/\(libc6,x86-64\)/ { print $1, $NF }' >"$E2E_TMP/cache"
for n in "${base[@]}"; do
  awk -v n="$n" '$1 == n { print $2 }' "$E2E_TMP/cache" | head -n 1
done | while read -r chemin; do
  ldd "$chemin" | awk '/=>/ { print $1 }' || true
done | sort -u >"$apporte"
sort -u "$apporte" "$garder" -o "$garder"

# Le dossier tel que déballé avec les bilans de la démonstration, pour la vue de la classe ;
# le même avec aussi ses exercices et son réglage (mot de passe « maitresse »), pour le
# fabricant.
classe=$E2E_TMP/classe
cp -a "$dossier" "$classe"
cp -a "$demo/_Bilans/." "$classe/_Bilans/"
exemple=$E2E_TMP/exemple
cp -a "$classe" "$exemple"
cp -a "$demo/_Medias/." "$exemple/_Medias/"
cp "$demo/plumeson.ini" "$exemple/plumeson.ini"

cartes=$E2E_TMP/cartes
journal=$E2E_TMP/demarrage.log
statut=0
unshare --mount --propagation private bash "$0" --cache "$dossier" "$garder" \
  bash "$0" --isole "$dossier" "$classe" "$exemple" "$cartes" "$journal" || statut=$?
[ $statut -eq 0 ] || e2e_echec "le programme isolé ne fait pas tout ce qu'il doit"

# Les greffons de Qt chargés au démarrage : tous ceux du dossier.
# Qt écrit : qt.core.library: "/chemin/du/greffon.so" loaded library
charges=$(sed -n 's/^qt.core.library: "\(.*\)" loaded library$/\1/p' "$journal" | sort -u)
grep -q "^$dossier/lib/plugins/platforms/libqxcb.so\$" <<<"$charges" ||
  { cat "$journal" >&2; e2e_echec "le greffon xcb ne vient pas du dossier"; }
# Un nom sans chemin (« Xcursor ») est une bibliothèque, vue par le relevé des cartes.
hors=$(grep / <<<"$charges" | grep -v "^$E2E_TMP/" || true)
[ -z "$hors" ] || e2e_echec "greffons pris hors du dossier : $hors"
echo "greffons chargés : $(sed "s|$E2E_TMP/||" <<<"$charges" | tr '\n' ' ')"

# Les bibliothèques des programmes : celles que livre le dossier viennent toutes de lui.
sort -u "$cartes" -o "$cartes"
for attendue in libQt6Core.so.6 libicuuc libqxcb.so libSDL2-2.0.so.0 libsndfile.so.1 \
  libespeak-ng.so.1 libplumeson_graphique.so libQt6Charts.so.6; do
  grep -q "^$E2E_TMP/.*/$attendue" "$cartes" ||
    e2e_echec "$attendue n'a pas été chargée depuis le dossier"
done
# Un fichier mappé est connu par son vrai nom (libsndfile.so.1.0.35) : comparé par son soname.
soname() { readelf -d "$1" 2>/dev/null | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p' | grep . || basename "$1"; }
prises=()
systeme=()
while read -r chemin; do
  n=$(soname "$chemin")
  systeme+=("$n")
  grep -qxF "$n" "$apporte" && continue
  if [ -e "$dossier/lib/$n" ] || [ -n "$(find "$dossier/lib/plugins" -name "$n")" ]; then
    prises+=("$chemin")
  fi
done < <(grep -v "^$E2E_TMP/" "$cartes")
[ ${#prises[@]} -eq 0 ] || e2e_echec "prises au système bien que livrées : ${prises[*]}"
echo "bibliothèques du système chargées (la base et ce qu'elle apporte) :" \
  "$(printf '%s\n' "${systeme[@]}" | sort -u | tr '\n' ' ')"
