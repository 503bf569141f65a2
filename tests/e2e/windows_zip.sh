#!/usr/bin/env bash
# Le zip pour Windows tel que fabriquer-zip le fait, sans Wine :
# 1. chaque fichier PE livré ne demande que des DLL livrées à côté du programme ou de Windows,
#    sans symboles ; ce que le programme charge par son nom, ses greffons, sa voix française,
#    la traduction de Qt, plumeson.ini en CR LF et les licences sont là ;
# 2. une DLL absente des bibliothèques Windows arrête le script, qui la nomme ;
# 3. fait deux fois, le même zip octet pour octet (strip ne date plus les DLL du jour).
# usage : windows_zip.sh DOSSIER_WINDOWS FABRIQUER_JPEG FABRIQUER_ICONE
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
racine=$(dirname "$(dirname "$ici")")
windows=$(realpath "${1:?dossier de la construction Windows}")
jpeg=$(realpath "${2:?fabriquer_jpeg}")
icone=$(realpath "${3:?fabriquer_icone}")
prefixe=${PREFIXE_WINDOWS:-/opt/plumeson-windows}
travail=$(mktemp -d "${TMPDIR:-/tmp}/plumeson-zip-test.XXXXXX")
trap 'rm -rf "$travail"' EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

# --- 1. Le zip ------------------------------------------------------------------------------
bash "$racine/distribution/windows/fabriquer-zip" "$travail/p.zip" 2.0 "$windows" "$jpeg" \
  "$icone" >/dev/null
unzip -q "$travail/p.zip" -d "$travail/z"
d=$travail/z/plumeson-2.0
erreurs=()
declare -A livrees=()
while read -r f; do livrees[$(basename "${f,,}")]=1; done < <(find "$d" -maxdepth 1 -name '*.dll')
n=0
while read -r f; do
  n=$((n + 1))
  # Pas de section de débogage : strip est passé.
  x86_64-w64-mingw32-objdump -h "$f" | grep -q '\.debug_' && erreurs+=("${f#$d/} a ses symboles")
  while read -r dll; do
    bas=${dll,,}
    [ -n "${livrees[$bas]:-}" ] && continue
    # Une DLL du préfixe ou du compilateur qui manque au zip ; celles de Windows n'y sont pas.
    if [ -f "$prefixe/bin/$dll" ] || [ -f "/usr/x86_64-w64-mingw32/lib/$dll" ] ||
      [ -f "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")/$dll" ]; then
      erreurs+=("${f#$d/} demande $dll, absente du zip")
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$f" | sed -n 's/^[[:space:]]*DLL Name: //p')
done < <(find "$d" -name '*.dll' -o -name '*.exe')
for f in plumeson.exe plumeson_graphique.dll SDL2.dll libsndfile.dll libespeak-ng-1.dll \
  librubberband-2.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
  iconengines/qsvgicon.dll translations/qtbase_fr.qm espeak-ng-data/fr_dict \
  espeak-ng-data/phontab espeak-ng-data/lang/roa/fr qt.conf plumeson.ico aide/index.htm \
  _Medias/CE1 _Bilans/_LISEZMOI.txt licences/plumeson.txt licences/libqt6core6.txt \
  licences/mingw-w64-common.txt licences/LGPL-3.txt; do
  [ -e "$d/$f" ] || erreurs+=("$f manque")
done
# Les autres dictionnaires d'eSpeak NG ne sont pas livrés.
[ "$(find "$d/espeak-ng-data" -name '*_dict' | wc -l)" -eq 1 ] ||
  erreurs+=("d'autres dictionnaires qu'fr_dict sont livrés")
# Chaque ligne finie par CR LF, et un exemple de chemin Windows.
[ "$(grep -c $'\r$' "$d/plumeson.ini")" -eq "$(wc -l <"$d/plumeson.ini")" ] ||
  erreurs+=("plumeson.ini a des lignes sans CR LF")
grep -q '\\\\serveur\\classe\\_Medias' "$d/plumeson.ini" ||
  erreurs+=("plumeson.ini sans exemple de chemin Windows")
if [ ${#erreurs[@]} -gt 0 ]; then
  printf '  %s\n' "${erreurs[@]}" >&2
  echec "${#erreurs[@]} défauts dans le zip"
fi
echo "1. $n fichiers PE : chaque DLL demandée est livrée ou de Windows, sans symboles"

# --- 2. Une DLL introuvable -----------------------------------------------------------------
# Le préfixe sans Qt6Svg.dll, que demande le greffon de l'icône SVG.
mkdir -p "$travail/prefixe/bin"
for f in "$prefixe"/bin/*; do
  [ "$(basename "$f")" = Qt6Svg.dll ] || ln -s "$f" "$travail/prefixe/bin/"
done
ln -s "$prefixe/plugins" "$travail/prefixe/plugins"
if PREFIXE_WINDOWS=$travail/prefixe bash "$racine/distribution/windows/fabriquer-zip" \
  "$travail/manque.zip" 2.0 "$windows" "$jpeg" "$icone" >/dev/null 2>"$travail/erreur"; then
  echec "le zip est fait sans Qt6Svg.dll"
fi
grep -q 'Qt6Svg.dll' "$travail/erreur" || { cat "$travail/erreur" >&2; echec "la DLL manquante n'est pas nommée"; }
[ ! -e "$travail/manque.zip" ] || echec "un zip incomplet est laissé"
echo "2. sans Qt6Svg.dll : le script s'arrête et la nomme"

# --- 3. Deux fois le même zip ----------------------------------------------------------------
# La date du zip est celle du dernier commit : un commit d'un autre entre les deux fait
# recommencer, une fois.
unset SOURCE_DATE_EPOCH
commit() { git -C "$racine" log -1 --format=%ct 2>/dev/null || echo 0; }
for essai in 1 2; do
  avant=$(commit)
  for z in p q; do
    sleep 1
    bash "$racine/distribution/windows/fabriquer-zip" "$travail/$z.zip" 2.0 "$windows" "$jpeg" \
      "$icone" >/dev/null
  done
  cmp -s "$travail/p.zip" "$travail/q.zip" && break
  [ "$(commit)" != "$avant" ] && [ $essai -eq 1 ] && continue
  echec "deux zips faits l'un après l'autre diffèrent"
done
echo "3. fait deux fois : le même zip octet pour octet"
