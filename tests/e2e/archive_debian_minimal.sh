#!/usr/bin/env bash
# L'archive sur un Debian 12 minimal qui n'a que la base du poste (affichage, OpenGL, polices,
# D-Bus, son) et les outils des tests, aucun paquet de distribution/paquets-execution.txt :
# dans ce système (chroot), archive_autonome.sh vérifie le dossier déballé et y mène un
# exercice joué, la vue de la classe et son graphique, le fabricant et sa voix de synthèse ;
# puis le temps d'ouverture de la fenêtre de départ, 5 fois, est mesuré dans ce système et,
# pour comparaison, sur cette machine avec le programme construit sur les paquets.
# Demande l'administrateur et le dépôt Debian (debootstrap). Hors de ctest.
# usage : archive_debian_minimal.sh RACINE ARCHIVE VERSION DOSSIER_DEMO PROGRAMME_SYSTEME
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
sources=$(cd "$ici/../.." && pwd)
racine=${1:?racine du système minimal}
archive=$(readlink -f "${2:?archive}")
version=${3:?version}
demo=$(readlink -f "${4:?dossier de démonstration}")
systeme=$(readlink -f "${5:?programme construit sur les paquets}")

# Les paquets de la base seulement (base-du-poste.txt), et les outils des tests.
BASE=(libgl1 libegl1 libopengl0 libx11-xcb1 libxcb1 libxext6 libxfixes3 libfontconfig1 fonts-dejavu-core
  libdbus-1-3 libasound2 libpulse0 xvfb)
OUTILS=(xauth xdotool x11-utils at-spi2-core dbus python3-pyatspi procps binutils)

if [ ! -x "$racine/bin/sh" ]; then
  debootstrap --variant=minbase bookworm "$racine" http://deb.debian.org/debian
fi

montes=()
demonter() {
  local i
  for ((i = ${#montes[@]} - 1; i >= 0; i--)); do
    umount -l "${montes[i]}" 2>/dev/null || true
  done
}
trap demonter EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
monter() {
  mount "$@"
  montes+=("${@: -1}")
}
# La racine montée sur elle-même : un espace de montage à part (unshare) y est possible.
monter --bind "$racine" "$racine"
monter -t proc proc "$racine/proc"
monter --rbind /dev "$racine/dev"
monter -t tmpfs tmpfs "$racine/tmp"
cp /etc/resolv.conf "$racine/etc/resolv.conf"

dans() { chroot "$racine" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
dans apt-get update -qq
DEBIAN_FRONTEND=noninteractive dans apt-get install -y -qq --no-install-recommends \
  "${BASE[@]}" "${OUTILS[@]}" >/dev/null

# Aucun paquet de la liste d'exécution, ni Qt. Sauf les polices, de la base, et libsndfile1
# que libpulse0 apporte toujours avec lui (le dossier a la sienne, prise d'abord : le
# relevé des cartes mémoire d'archive_autonome.sh le vérifie).
mapfile -t execution < <(grep -v -e '^#' -e '^[[:space:]]*$' "$sources/distribution/paquets-execution.txt")
installes=$(dans dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }')
for p in "${execution[@]}"; do
  case $p in fonts-dejavu-core | libsndfile1) continue ;; esac
  ! grep -qx "$p" <<<"$installes" || { echo "ÉCHEC : $p est installé" >&2; exit 1; }
done
! grep -E '^(libqt6|libsdl2|libespeak|librubberband|libturbojpeg|qt6-)' \
  <<<"$installes" || { echo "ÉCHEC : des bibliothèques du programme sont installées" >&2; exit 1; }
echo "système minimal : $(wc -l <<<"$installes") paquets, aucun de la liste d'exécution"
dans ldd --version | sed -n 1p

# Les sources des tests, l'archive et la démonstration, dans le système minimal.
rm -rf "$racine/opt/essai"
mkdir -p "$racine/opt/essai/distribution"
cp -a "$sources/tests" "$racine/opt/essai/"
cp "$sources/distribution/base-du-poste.txt" "$racine/opt/essai/distribution/"
cp "$archive" "$racine/opt/essai/"
cp -a "$demo" "$racine/opt/essai/demo"
dans bash /opt/essai/tests/e2e/archive_autonome.sh "/opt/essai/$(basename "$archive")" \
  "$version" /opt/essai/demo

# Le temps jusqu'à la fenêtre de départ, 5 lancements de chaque : le dossier de l'archive
# dans le système minimal, puis sur cette machine l'archive et le programme des paquets.
cat >"$racine/opt/essai/chrono.sh" <<'FIN'
set -euo pipefail
programme=$1 dossier=$2
. "$(dirname "$0")/tests/e2e/lib_xvfb.sh"
e2e_preparer
e2e_demarrer_xvfb
e2e_demarrer_bus
export SDL_AUDIODRIVER=dummy
travail=$E2E_TMP/travail
cp -a "$dossier/." "$travail"
cp "$programme" "$travail/plumeson"
temps=()
for _ in 1 2 3 4 5; do
  rm -f "$travail"/Bilan_*.txt
  debut=$(date +%s%N)
  e2e_lancer "$travail/plumeson" >/dev/null 2>&1
  for _ in $(seq 3000); do
    xdotool search --name '^Choix dossier$' >/dev/null 2>&1 && break
    sleep 0.01
  done
  xdotool search --name '^Choix dossier$' >/dev/null 2>&1 || e2e_echec "pas de fenêtre en 30 s"
  temps+=($((($(date +%s%N) - debut) / 1000000)))
  kill -TERM "$E2E_PID"
  wait "$E2E_PID" 2>/dev/null || true
  while xdotool search --name '^Choix dossier$' >/dev/null 2>&1; do sleep 0.01; done
done
echo "${temps[*]}"
FIN
tar -xzf "$archive" -C "$racine/opt/essai"
dossier=/opt/essai/plumeson-$version
echo "ouverture (ms), archive, Debian minimal : $(dans bash /opt/essai/chrono.sh \
  "$dossier/plumeson" "$dossier")"
echo "ouverture (ms), archive, cette machine : $(bash "$racine/opt/essai/chrono.sh" \
  "$racine$dossier/plumeson" "$racine$dossier" 2>&1)"
echo "ouverture (ms), programme des paquets, cette machine : $(bash \
  "$racine/opt/essai/chrono.sh" "$systeme" "$demo" 2>&1)"
echo "taille de l'archive : $(du -h "$archive" | cut -f1) ; dossier déballé : $(du -sh \
  "$racine$dossier" | cut -f1)"
