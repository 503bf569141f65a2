#!/usr/bin/env bash
# Le zip pour Windows déballé dans un dossier en lecture seule (logiciels posés sur un partage
# que les élèves ne font que lire), Wine lancé sans droits d'administrateur, REPERTOIRE= et
# BILAN= vers un autre dossier, inscriptible, donné en chemin Windows :
# 1. la fenêtre de départ s'ouvre ;
# 2. --creer-exercice dit chaque item par la voix d'eSpeak NG livrée dans le zip : des WAV
#    qui se lisent, pas muets, dans le dossier des exercices ;
# 3. --exporter-classe écrit le même fichier, octet pour octet, que le programme Linux sur
#    les mêmes bilans (ceux de la démonstration) ;
# et le dossier du programme n'a pas changé d'un octet ni d'un fichier.
# usage : windows_commandes.sh ZIP PROGRAMME_LINUX DOSSIER_DEMO
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
zip=$(realpath "${1:?zip}")
linux=$(realpath "${2:?programme Linux}")
demo=$(realpath "${3:?dossier de démonstration}")
. "$ici/windows_lib.sh"

w_sans_droits
w_preparer
dossier=$(w_deballer "$zip" "$E2E_TMP/zip")
# Les racines ailleurs, à l'élève ; vues de Wine par le lecteur Z: (la racine de Linux).
partage=$E2E_TMP/partage
mkdir -p "$partage"
cp -r "$demo/_Medias" "$demo/_Bilans" "$partage/"
chown -R 65534:65534 "$partage"
windows_de() { printf 'Z:%s' "${1//\//\\}"; }
regler() {
    local ini=$1 cle=$2 valeur=$3
    grep -q "^$cle=" "$ini" || e2e_echec "plumeson.ini sans ligne $cle="
    sed -i "s|^$cle=.*|$cle=${valeur//\\/\\\\}\r|" "$ini"
}
regler "$dossier/plumeson.ini" REPERTOIRE "$(windows_de "$partage/_Medias")\\"
regler "$dossier/plumeson.ini" BILAN "$(windows_de "$partage/_Bilans")\\"
# Root possède le dossier du programme : l'utilisateur 65534 ne peut que le lire.
chmod -R a-w "$dossier"
etat_du_dossier() { find "$dossier" -printf '%P %s %T@ %m\n' | LC_ALL=C sort; }
avant=$(etat_du_dossier)

# --- 1. La fenêtre de départ ------------------------------------------------------------
(cd "$dossier" && exec "${W_COMME[@]}" "$W_WINE" plumeson.exe) >"$E2E_TMP/depart.log" 2>&1 &
pid=$!
w_attendre_fenetre "Choix dossier" >/dev/null ||
    { cat "$E2E_TMP/depart.log" >&2; e2e_echec "pas de fenêtre de départ en lecture seule"; }
# Les racines lues ailleurs : le groupe de la démonstration est proposé sans message d'erreur.
sleep 2
w_attendre_fenetre "Plumeson" 1 >/dev/null && e2e_echec "une boîte « Plumeson » s'ouvre au départ"
"${W_COMME[@]}" "$W_WINESERVER" -k
wait "$pid" 2>/dev/null || true
echo "1. fenêtre de départ, dossier du programme en lecture seule"

# --- 2. Un exercice créé, dit par eSpeak NG ----------------------------------------------
printf 'le lapin\r\nla vache£les vaches\r\n' | iconv -f UTF-8 -t WINDOWS-1252 >"$partage/liste.txt"
chown 65534:65534 "$partage/liste.txt"
(cd "$dossier" && w_wine plumeson.exe --creer-exercice "CE1/Les animaux" \
    "$(windows_de "$partage/liste.txt")") >"$E2E_TMP/creer.log" 2>&1 ||
    { cat "$E2E_TMP/creer.log" >&2; e2e_echec "--creer-exercice échoue"; }
exercice="$partage/_Medias/CE1/Les animaux"
for item in "le lapin" "la vache£les vaches"; do
    f="$exercice/$item.wav"
    [ -f "$f" ] || { ls -la "$exercice" >&2 || true; e2e_echec "pas de son pour « $item »"; }
    # Un son qui se lit, d'au moins un quart de seconde, pas muet.
    python3 -B - "$f" <<'PY' || e2e_echec "son illisible ou muet : $item"
import array, sys, wave
with wave.open(sys.argv[1]) as w:
    assert w.getsampwidth() == 2, "16 bits attendus"
    n = w.getnframes()
    assert n >= w.getframerate() // 4, f"{n} trames seulement"
    ech = array.array("h", w.readframes(n))
assert max(abs(e) for e in ech) > 1000, "son muet"
PY
done
echo "2. --creer-exercice : deux items dits par eSpeak NG, lisibles"

# --- 3. L'export de la classe, le même que sous Linux ----------------------------------
sortie=$partage/classe.csv
(cd "$dossier" && w_wine plumeson.exe --exporter-classe "CE1 Bleus" \
    "$(windows_de "$sortie")") >"$E2E_TMP/export.log" 2>&1 ||
    { cat "$E2E_TMP/export.log" >&2; e2e_echec "--exporter-classe échoue"; }
[ -s "$sortie" ] || e2e_echec "--exporter-classe n'écrit rien"
mkdir "$E2E_TMP/linux"
cp "$linux" "$E2E_TMP/linux/plumeson"
cp "$dossier/plumeson.ini" "$E2E_TMP/linux/"
chmod u+w "$E2E_TMP/linux/plumeson.ini"
regler "$E2E_TMP/linux/plumeson.ini" REPERTOIRE "$partage/_Medias/"
regler "$E2E_TMP/linux/plumeson.ini" BILAN "$partage/_Bilans/"
(cd "$E2E_TMP/linux" && ./plumeson --exporter-classe "CE1 Bleus" "$E2E_TMP/classe-linux.csv") \
    >"$E2E_TMP/export-linux.log" 2>&1 || e2e_echec "Linux : --exporter-classe échoue"
cmp "$sortie" "$E2E_TMP/classe-linux.csv" ||
    { diff "$sortie" "$E2E_TMP/classe-linux.csv" | cat -A >&2 || true
      e2e_echec "l'export de la classe diffère entre Windows et Linux"; }
grep -q "Léa" "$sortie" || e2e_echec "Léa manque à l'export de la classe"
echo "3. --exporter-classe : le même fichier que sous Linux"

[ "$(etat_du_dossier)" = "$avant" ] ||
    { diff <(echo "$avant") <(etat_du_dossier) >&2 || true
      e2e_echec "le dossier du programme a changé"; }
echo "dossier du programme inchangé : rien n'y est écrit"
