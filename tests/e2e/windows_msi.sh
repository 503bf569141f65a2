#!/usr/bin/env bash
# Le paquet MSI sous Wine, installé en silence comme le fait le service informatique :
# 1. sans propriété : le programme dans Program Files\Plumeson avec son entrée au menu
#    Démarrer, la démonstration et un _Bilans vide dans C:\ProgramData\Plumeson, nommés dans
#    plumeson.ini ; le programme installé ouvre sa fenêtre de départ ; désinstallé, plus rien
#    dans Program Files ni au menu, les fichiers posés par un élève restent ;
# 2. avec MEDIAS et BILANS (chemins d'un partage finis par « \ ») : plumeson.ini les tient
#    tels quels, sans démonstration dans C:\ProgramData, et les garde quand l'écriture est
#    relancée sans eux (réparation) ; désinstallé proprement.
# usage : windows_msi.sh MSI
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
msi=$(realpath "${1:?paquet MSI}")
. "$ici/windows_lib.sh"

w_preparer
c=$WINEPREFIX/drive_c
programme="$c/Program Files/Plumeson"
donnees="$c/ProgramData/Plumeson"
# L'entrée du menu Démarrer de tous les utilisateurs ; Wine 8 la pose dans celui de
# l'utilisateur qui installe, même pour une installation pour tous.
menus=("$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Plumeson.lnk"
    "$c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Plumeson.lnk")
menu_present() { [ -f "${menus[0]}" ] || [ -f "${menus[1]}" ]; }
paquet="Z:${msi//\//\\}"

# Le journal de msiexec montré quand il échoue.
msiexec()
{
    local statut=0
    w_wine msiexec "$@" /l*v 'C:\msiexec.log' >"$E2E_TMP/msiexec.sortie" 2>&1 || statut=$?
    if [ $statut -ne 0 ]; then
        cat "$E2E_TMP/msiexec.sortie" >&2
        iconv -f WINDOWS-1252 -t UTF-8 "$c/msiexec.log" | tail -40 >&2 || true
        e2e_echec "msiexec $1 échoue ($statut)"
    fi
}
# La valeur d'une clé de plumeson.ini installé, sans le CR de la fin.
lire_cle() { sed -n "s/^$1=\(.*\)\r$/\1/p" "$programme/plumeson.ini"; }
attendu() { [ "$2" = "$3" ] || e2e_echec "$1 : « $2 » au lieu de « $3 »"; }

# --- 1. Sans propriété ----------------------------------------------------------------------
msiexec /i "$paquet" /qn
[ -f "$programme/plumeson.exe" ] || e2e_echec "pas de plumeson.exe dans Program Files\\Plumeson"
menu_present || e2e_echec "pas d'entrée Plumeson au menu Démarrer"
attendu REPERTOIRE "$(lire_cle REPERTOIRE)" 'C:\ProgramData\Plumeson\_Medias\'
attendu BILAN "$(lire_cle BILAN)" 'C:\ProgramData\Plumeson\_Bilans\'
[ -d "$donnees/_Medias/CE1/Mots simples" ] || e2e_echec "la démonstration manque dans ProgramData"
[ -d "$donnees/_Bilans" ] || e2e_echec "pas de _Bilans dans ProgramData"
# Le reste du fichier tel que livré : codage et fins de ligne compris.
grep -q $'^MOT DE PASSE=achanger\r$' "$programme/plumeson.ini" || e2e_echec "plumeson.ini abîmé"
echo "1. installé : Program Files\\Plumeson, menu Démarrer, racines dans ProgramData"

(cd "$programme" && exec "$W_WINE" plumeson.exe) >"$E2E_TMP/programme.log" 2>&1 &
pid=$!
w_attendre_fenetre "Choix dossier" >/dev/null ||
    { cat "$E2E_TMP/programme.log" >&2; e2e_echec "le programme installé ne s'ouvre pas"; }
# Fermé comme par l'élève : son journal de partie s'efface avec lui.
sleep 2
w_quitter "$pid"
echo "   le programme installé ouvre sa fenêtre de départ et se ferme"

# Ce qu'une classe a écrit depuis : un élève, un exercice de l'enseignant.
mkdir -p "$donnees/_Bilans/CE1" "$donnees/_Medias/CE1/Mes mots"
printf 'chat|1\r\n' >"$donnees/_Bilans/CE1/Hugo.txt"
cp "$donnees/_Medias/CE1/Mots simples/le chat.wav" "$donnees/_Medias/CE1/Mes mots/chat.wav"
msiexec /x "$paquet" /qn
[ ! -e "$programme" ] || { find "$programme" >&2; e2e_echec "Program Files\\Plumeson reste"; }
! menu_present || e2e_echec "l'entrée du menu Démarrer reste"
[ -f "$donnees/_Bilans/CE1/Hugo.txt" ] || e2e_echec "la désinstallation ôte le fichier d'un élève"
[ -f "$donnees/_Medias/CE1/Mes mots/chat.wav" ] || e2e_echec "la désinstallation ôte un exercice ajouté"
[ ! -e "$donnees/_Medias/CE1/Mots simples/le chat.wav" ] ||
    e2e_echec "la démonstration installée reste"
echo "   désinstallé : rien dans Program Files, les fichiers de la classe gardés"

# --- 2. MEDIAS et BILANS d'un partage ---------------------------------------------------------
rm -rf "$donnees"
msiexec /i "$paquet" /qn 'MEDIAS=\\serveur\classe\_Medias\' 'BILANS=\\serveur\classe\_Bilans\'
attendu REPERTOIRE "$(lire_cle REPERTOIRE)" '\\serveur\classe\_Medias\'
attendu BILAN "$(lire_cle BILAN)" '\\serveur\classe\_Bilans\'
[ ! -e "$donnees/_Medias" ] || e2e_echec "la démonstration est posée malgré MEDIAS"
[ ! -e "$donnees/_Bilans" ] || e2e_echec "un _Bilans est posé malgré BILANS"
# Relancé sans les propriétés, comme par une réparation : le réglage de l'école reste.
(cd "$programme" && w_wine plumeson-installation.exe plumeson.ini " " " " 'C:\ProgramData\Plumeson\ ') \
    >>"$E2E_TMP/installation.log" 2>&1 || e2e_echec "plumeson-installation.exe échoue"
attendu "REPERTOIRE relancé" "$(lire_cle REPERTOIRE)" '\\serveur\classe\_Medias\'
attendu "BILAN relancé" "$(lire_cle BILAN)" '\\serveur\classe\_Bilans\'
msiexec /x "$paquet" /qn
[ ! -e "$programme" ] || { find "$programme" >&2; e2e_echec "Program Files\\Plumeson reste"; }
echo "2. MEDIAS et BILANS écrits tels quels dans plumeson.ini ; désinstallé proprement"
