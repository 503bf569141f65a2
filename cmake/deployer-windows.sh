#!/usr/bin/env bash
# Pose à côté d'un programme Windows ce qu'il lui faut pour tourner seul : les DLL dont il
# dépend (Qt, compilateur), celles qu'il charge à la demande (son, voix, ralenti) avec les
# leurs, les greffons de Qt, les traductions françaises de Qt et les données françaises
# d'eSpeak NG. Aucun windeployqt dans une construction croisée : les dépendances se lisent
# dans les fichiers eux-mêmes (objdump).
# Usage : deployer-windows.sh DOSSIER PREFIXE_WINDOWS FICHIER.exe|.dll...
set -euo pipefail

dossier=$1 prefixe=$2
shift 2
objdump=x86_64-w64-mingw32-objdump
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
cherche=("$prefixe/bin" "$runtime" /usr/x86_64-w64-mingw32/lib)
donnees_espeak=/usr/lib/x86_64-linux-gnu/espeak-ng-data
traductions=/usr/share/qt6/translations

# Les DLL nommées ici vont aussi dans le dossier (un test y prend Qt6Test.dll).
for f in "$@"; do
  [[ $f != *.dll || -e $dossier/$(basename "$f") ]] || cp -u "$f" "$dossier/"
done

# Chargées par le programme au premier besoin : aucun fichier ne les nomme.
a_lire=("$@" "$prefixe"/bin/{SDL2,libsndfile,libespeak-ng-1,librubberband-2}.dll)
greffons=(platforms/qwindows platforms/qminimal styles/qwindowsvistastyle imageformats/qgif
          imageformats/qico imageformats/qsvg iconengines/qsvgicon)
for g in "${greffons[@]}"; do
  mkdir -p "$dossier/$(dirname "$g")"
  cp -u "$prefixe/plugins/$g.dll" "$dossier/$g.dll"
  a_lire+=("$prefixe/plugins/$g.dll")
done

# Le parcours des dépendances : une DLL introuvable ici est une de Windows.
declare -A vues=()
while ((${#a_lire[@]})); do
  fichier=${a_lire[-1]}
  unset 'a_lire[-1]'
  while read -r nom; do
    cle=${nom,,}
    [[ -n ${vues[$cle]:-} ]] && continue
    vues[$cle]=1
    for d in "${cherche[@]}"; do
      if [[ -f $d/$nom ]]; then
        cp -u "$d/$nom" "$dossier/$nom"
        a_lire+=("$d/$nom")
        break
      fi
    done
  done < <("$objdump" -p "$fichier" | sed -n 's/^\s*DLL Name: //p')
done
for f in "$prefixe"/bin/{SDL2,libsndfile,libespeak-ng-1,librubberband-2}.dll; do
  cp -u "$f" "$dossier/"
done

# Les boutons des boîtes de Qt en français : Qt les cherche dans translations/ à côté de
# lui.
mkdir -p "$dossier/translations"
cp -u "$traductions/qtbase_fr.qm" "$dossier/translations/"

# La voix française, avec les dictionnaires des autres langues : devant une lettre d'un
# autre alphabet (Ω, ж), eSpeak NG passe à la langue de cette lettre, et sans son
# dictionnaire la phrase entière échoue. Ni variantes de voix ni voix MBROLA.
mkdir -p "$dossier/espeak-ng-data"
for f in phondata phonindex phontab intonations; do
  cp -u "$donnees_espeak/$f" "$dossier/espeak-ng-data/"
done
cp -u "$donnees_espeak"/*_dict "$dossier/espeak-ng-data/"
cp -ru "$donnees_espeak/lang" "$dossier/espeak-ng-data/"
