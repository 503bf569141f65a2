#!/usr/bin/env bash
# Un dossier du programme en lecture seule (logiciels posés sur un partage que les élèves ne
# font que lire) : le programme s'ouvre sur sa fenêtre de départ, son journal de partie dans
# le dossier temporaire de l'utilisateur, et n'écrit rien dans son dossier.
# 1. Les bilans à côté du programme, en lecture seule eux aussi : la fenêtre de départ
#    s'ouvre ; rien d'écrit ailleurs que le journal, retiré à la fermeture.
# 2. BILAN= et REPERTOIRE= vers un autre partage, inscriptible, et un poste réglé en anglais :
#    un exercice fait, ses lignes dans les bilans, datées jour/mois/année.
# Lancé sans droits d'administrateur (root écrit partout).
# usage : lecture_seule.sh PROGRAMME DOSSIER_DEMO
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# La partie 2, relancée par la partie 1 sous l'utilisateur sans droits, avec son propre bus
# de session et son bus d'accessibilité sur l'écran déjà ouvert.
if [ "${1:-}" = --exercice ]; then
  . "$ici/lib_xvfb.sh"
  e2e_preparer
  e2e_demarrer_bus
  e2e_demarrer_atspi
  cat >"$E2E_TMP/exercice.py" <<'PY'
import os
import re
import shutil
import sys

sys.path.insert(0, os.environ["E2E_ICI"])
from lecteur_ecran import (EXERCICE, SEPARATEUR, Echec, Programme, dossier_programme, executer,
                           lire, verifier_fichier)

programme, demo = sys.argv[1], sys.argv[2]


def regler(ini, nom, valeur):
    with open(ini, "rb") as f:
        contenu = f.read()
    contenu, n = re.subn(rb"(?m)^" + nom.encode() + rb"=[^\r\n]*",
                         (nom + "=" + valeur).encode("cp1252"), contenu)
    if n != 1:
        raise Echec(f"plumeson.ini sans ligne {nom}=")
    with open(ini, "wb") as f:
        f.write(contenu)


def etat(racine):
    """Noms, sortes, tailles, droits et dates de chaque entrée."""
    vu = []
    for dossier, sous, fichiers in os.walk(racine):
        for n in sous + fichiers:
            s = os.lstat(os.path.join(dossier, n))
            vu.append((os.path.relpath(os.path.join(dossier, n), racine), s.st_mode, s.st_size,
                       s.st_mtime_ns))
    return sorted(vu)


def journaux(dossier):
    return [n for n in os.listdir(dossier) if re.fullmatch(r"Bilan_[0-9]+\.txt", n)]


def inscriptible(racine, oui):
    for dossier, _, fichiers in os.walk(racine):
        for n in [""] + fichiers:
            chemin = os.path.join(dossier, n)
            mode = os.stat(chemin).st_mode
            os.chmod(chemin, mode | 0o200 if oui else mode & ~0o222)


def parcours(travail, programmes):
    logiciels = dossier_programme(programme, demo, os.path.join(travail, "logiciels"))
    try:
        exercice(travail, programmes, logiciels)
    finally:
        # Sans quoi le ménage ne l'effacerait pas.
        inscriptible(logiciels, True)


def exercice(travail, programmes, logiciels):
    ecole = os.path.join(travail, "ecole")
    os.makedirs(ecole)
    shutil.move(os.path.join(logiciels, "_Bilans"), os.path.join(ecole, "Bilans"))
    shutil.move(os.path.join(logiciels, "_Medias"), os.path.join(ecole, "Exercices"))
    ini = os.path.join(logiciels, "plumeson.ini")
    regler(ini, "BILAN", os.path.join(ecole, "Bilans") + "/")
    regler(ini, "REPERTOIRE", os.path.join(ecole, "Exercices") + "/")
    inscriptible(logiciels, False)
    avant = etat(logiciels)

    temporaire = os.path.join(travail, "tmp")
    os.makedirs(temporaire)
    for v in ("LC_ALL", "LC_TIME", "LANGUAGE"):
        os.environ.pop(v, None)
    os.environ.update(TMPDIR=temporaire, LANG="en_US.UTF-8")
    p = Programme(logiciels, os.path.join(travail, "programme.log"))
    programmes.append(p)
    depart = p.fenetre("Choix dossier")
    if len(journaux(temporaire)) != 1:
        raise Echec(f"pas de journal dans le dossier temporaire : {os.listdir(temporaire)}")
    p.premiere_fois(depart, ["[+] Dictées", EXERCICE])
    ordre = p.tout_juste()
    if journaux(temporaire):
        raise Echec("le journal reste dans le dossier temporaire après la fermeture")
    if etat(logiciels) != avant:
        raise Echec("le dossier du programme, en lecture seule, a changé")

    detail = os.path.join(ecole, "Bilans", "CE2 Verts", "Hugo_Detail.txt")
    verifier_fichier(detail, ["{DATE} à {HEURE} - 2 items - Exercice sur [" + EXERCICE + "]"]
                     + [r + " : [{DUREE} - 1 essai]" for r in ordre]
                     + ["", "Temps exercice : {DUREE}.", "Score : 10/10.", SEPARATEUR])
    # Réglé en anglais, le poste écrirait 12/18/26 : la date reste celle des postes français.
    if not re.match(rb"[0-3][0-9]/[01][0-9]/20[0-9]{2} \xe0 ", lire(detail)):
        raise Echec(f"date du bilan qu'un autre poste ne relit pas : {lire(detail)[:24]!r}")


executer(parcours)
print("programme en lecture seule, bilans ailleurs : exercice fait, lignes dans les bilans")
PY
  E2E_ICI=$ici e2e_lancer /usr/bin/python3 -B "$E2E_TMP/exercice.py" "$2" "$3"
  e2e_attendre "$E2E_PID"
  exit
fi

programme=${1:?programme}
demo=${2:?dossier de démonstration}
. "$ici/lib_xvfb.sh"

lancer_sans_droits=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "setpriv absent : test sauté"; exit 77; }
  lancer_sans_droits=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi

e2e_preparer
chmod 755 "$E2E_TMP"
partage="$E2E_TMP/partage"
mkdir "$partage"
cp -r "$demo/." "$partage/"
cp "$programme" "$partage/plumeson"
rm -f "$partage"/Bilan_*.txt
chmod -R a-w "$partage"
# Rendu inscriptible avant le ménage, sans quoi un utilisateur ordinaire ne l'effacerait pas.
trap 's=$?; chmod -R u+w "$partage" 2>/dev/null; (exit $s); e2e_finir' EXIT
ailleurs="$E2E_TMP/ailleurs"
mkdir -m 777 "$ailleurs"
# Ce que le programme pourrait changer : noms, sortes, tailles, droits et dates de chaque
# entrée ; jamais les blocs alloués, que le système de fichiers règle encore après la copie.
etat_du_partage() { (cd "$partage" && find . -printf '%P %y %s %m %T@ %l\n' | LC_ALL=C sort); }
# Ce qui est écrit ailleurs, hors du bus de session et du dossier d'exécution du bureau.
ecrits() {
  find "$ailleurs" -mindepth 1 -not -path "$ailleurs/.cache*" -not -path "$ailleurs/.config*" \
    -not -path "$ailleurs/.dbus*" -not -path "$ailleurs/runtime-*" -printf '%P\n' | LC_ALL=C sort
}
avant=$(etat_du_partage)

e2e_demarrer_xvfb
# Le programme part d'un autre dossier, qui, lui, accepte l'écriture.
cd "$ailleurs"
e2e_lancer env HOME="$ailleurs" TMPDIR="$ailleurs" SDL_AUDIODRIVER=dummy \
  "${lancer_sans_droits[@]}" "$partage/plumeson" >"$E2E_TMP/sortie.log" 2>&1
appli=$E2E_PID

for _ in $(seq 100); do
  xdotool search --name '^Choix dossier$' >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool search --name '^Choix dossier$' >/dev/null 2>&1 ||
  { cat "$E2E_TMP/sortie.log"; e2e_echec "la fenêtre de départ ne s'ouvre pas"; }
# Aucune boîte d'erreur sur la fenêtre d'exercice.
[ "$(xdotool search --onlyvisible --name '^Plumeson - Version 2\.0$' 2>/dev/null | wc -l)" -eq 1 ] ||
  e2e_echec "une boîte s'ouvre au démarrage"
sleep 1
kill -0 "$appli" 2>/dev/null || { cat "$E2E_TMP/sortie.log"; e2e_echec "le programme s'est arrêté"; }
apres=$(etat_du_partage)
[ "$avant" = "$apres" ] ||
  { diff <(echo "$avant") <(echo "$apres") | head -20; e2e_echec "le dossier en lecture seule a changé"; }
ecrit=$(ecrits)
[[ "$ecrit" =~ ^Bilan_[0-9]+\.txt$ ]] || e2e_echec "écrit hors du dossier : ${ecrit:-rien}, pas le journal seul"
# Arrêté comme par la fin de session : le journal est retiré.
kill -TERM "$appli"
e2e_attendre "$appli" || true
ecrit=$(ecrits)
[ -z "$ecrit" ] || e2e_echec "reste hors du dossier après la fermeture : $ecrit"
echo "dossier en lecture seule : fenêtre de départ, journal dans le dossier temporaire, retiré"

# La partie 2, sous le même utilisateur sans droits, dans un dossier à lui.
eleve="$E2E_TMP/eleve"
mkdir -m 777 "$eleve"
cp "$programme" "$eleve/plumeson.exe"
cp -r "$demo" "$eleve/demo"
chmod -R a+rwX "$eleve"
(cd "$eleve" && env HOME="$eleve" TMPDIR="$eleve" "${lancer_sans_droits[@]}" \
  bash "$ici/lecture_seule.sh" --exercice "$eleve/plumeson.exe" "$eleve/demo")
