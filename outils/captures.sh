#!/usr/bin/env bash
# Reprend les captures d'écran de docs/captures avec le programme construit : un Xvfb privé,
# un petit gestionnaire de fenêtres (openbox) pour que les boîtes aient leur cadre, leur
# barre de titre et l'icône, et le programme mené par le bus d'accessibilité. Le dossier de
# démonstration est copié : ses fichiers ne changent pas. N'installe rien.
# usage : outils/captures.sh DOSSIER_DE_CONSTRUCTION
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
racine=$(dirname "$ici")
construction=${1:?usage : outils/captures.sh DOSSIER_DE_CONSTRUCTION}
demo=$(cd "$construction" && pwd)/demo
sortie=$racine/docs/captures

[ -x "$demo/plumeson" ] || {
    echo "pas de programme dans $demo : construire d'abord (cmake --build $construction)" >&2
    exit 1
}

# Commande manquante -> paquet Debian à installer.
manque=()
for c in Xvfb:xvfb xdpyinfo:x11-utils xprop:x11-utils xdotool:xdotool openbox:openbox \
    import:imagemagick dbus-daemon:dbus /usr/libexec/at-spi-bus-launcher:at-spi2-core \
    /usr/libexec/at-spi2-registryd:at-spi2-core; do
    command -v "${c%%:*}" >/dev/null || manque+=("${c#*:}")
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || manque+=(python3-pyatspi)
# Un « convert » de remplacement peut cacher ImageMagick : on veut le vrai « import ».
if command -v import >/dev/null && ! import -version 2>/dev/null | grep -q ImageMagick; then
    manque+=(imagemagick)
fi
if [ ${#manque[@]} -gt 0 ]; then
    echo "il manque : apt-get install $(printf '%s\n' "${manque[@]}" | sort -u | tr '\n' ' ')" >&2
    exit 1
fi

. "$racine/tests/e2e/lib_xvfb.sh"
e2e_preparer
# Réglages du bureau (thème, polices) à nous : rien ne vient du compte qui lance le script.
export HOME=$E2E_TMP/maison XDG_CONFIG_HOME=$E2E_TMP/maison/.config \
    XDG_CACHE_HOME=$E2E_TMP/maison/.cache XDG_DATA_HOME=$E2E_TMP/maison/.local/share
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"

# La démonstration copiée, sans bruitage : pas d'attente d'adieu à la fermeture.
copie=$E2E_TMP/programme
cp -a "$demo" "$copie"
rm -f "$copie"/Bilan_*.txt
sed -i 's/^BRUITAGE=.*\r\?$/BRUITAGE=NON\r/' "$copie/plumeson.ini"

e2e_demarrer_xvfb
e2e_demarrer_bus
e2e_demarrer_atspi

# Openbox à notre configuration : un thème sombre où l'icône bleu ciel se détache, l'icône à
# gauche du titre, un titre assez grand pour qu'elle se voie ; sans boutons de réduction ni
# d'agrandissement, que les fenêtres du programme ne demandent pas, le titre des petites
# boîtes tient en entier.
config=$E2E_TMP/openbox.xml
cat >"$config" <<'FIN'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme>
    <name>Onyx</name>
    <titleLayout>NLC</titleLayout>
    <font place="ActiveWindow"><name>sans</name><size>10</size><weight>bold</weight></font>
    <font place="InactiveWindow"><name>sans</name><size>10</size><weight>bold</weight></font>
  </theme>
  <desktops><number>1</number></desktops>
</openbox_config>
FIN
e2e_lancer openbox --config-file "$config" >"$E2E_TMP/openbox.log" 2>&1
# Prêt quand il s'annonce sur la racine ; une fenêtre ouverte avant n'aurait pas de cadre.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$E2E_PID" 2>/dev/null || break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { cat "$E2E_TMP/openbox.log" >&2; e2e_echec "openbox ne démarre pas en 10 s"; }

# Prises à part, puis copiées ensemble : un échec en chemin ne laisse pas de captures mêlées.
prises=$E2E_TMP/captures
mkdir -p "$prises"
e2e_lancer /usr/bin/python3 -B "$ici/captures.py" "$copie" "$prises" "$racine/tests/e2e"
e2e_attendre "$E2E_PID"
if command -v optipng >/dev/null; then
    optipng -quiet -o2 "$prises"/*.png
else
    echo "optipng absent (apt-get install optipng) : images non réduites" >&2
fi
mkdir -p "$sortie"
cp "$prises"/*.png "$sortie"/
echo "captures reprises dans $sortie en $SECONDS s"
