#!/usr/bin/env bash
# Le dossier du programme posé sur le disque local, sur un partage Samba (smbnetfs) et sur un
# partage sshfs, servis sur 127.0.0.1 : démarrage à froid jusqu'à la première fenêtre peinte
# et export de la classe (30 élèves, une année chacun), mesurés par hyperfine dans la même
# course ; les médianes et leur rapport au disque local.
# usage : bench/partages.sh DOSSIER_DE_CONSTRUCTION (configuré avec -DPLUMESON_BENCH=ON)
# Il faut être administrateur (le serveur Samba écoute sur le port 445) et avoir FUSE.
set -euo pipefail
ici=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
construction=$(cd "${1:?dossier de construction}" && pwd)
cmake --build "$construction" --target demarrage_plumeson plumeson demo
. "$ici/../tests/e2e/lib_xvfb.sh"
. "$ici/../tests/partages/partages.sh"
partages_fuse_present || exit 77

# Les deux bibliothèques arrêtent chacune ce qu'elles ont lancé ; les partages d'abord,
# Xvfb et les bus ensuite.
finir() {
  local statut=$?
  partages_arreter
  (exit "$statut")
  e2e_finir
}
e2e_preparer
trap finir EXIT
partages_dossier_temp

# Une classe de 30 élèves sur une année : trois exercices de 20 items par semaine pendant
# 36 semaines, un essai faux sur cinq, repris plus loin « (déjà tenté) ».
fabriquer_classe() {
  python3 - "$1" <<'PY'
import datetime, os, random, sys
groupe = os.path.join(sys.argv[1], "_Bilans", "CE2 Mesure")
os.makedirs(groupe, exist_ok=True)
mots = ["la maison", "le chat", "les chats", "un élève", "l'école", "la maîtresse", "un cahier",
        "le crayon", "la gomme", "le cartable", "la récréation", "une leçon", "la dictée",
        "le tableau", "la fenêtre", "la porte", "l'escalier", "le couloir", "la cantine",
        "un livre", "une histoire", "un poème", "la chanson", "le soleil", "la pluie", "la neige",
        "un nuage", "l'orage", "le vent", "l'automne", "l'hiver", "le printemps", "l'été"]
alea = random.Random(7)
def ecrire(nom, lignes):
    with open(os.path.join(groupe, nom), "wb") as f:
        f.write("".join(l + "\r\n" for l in lignes).encode("cp1252"))
for e in range(30):
    prenom = f"Élève {e + 1:02d}"
    detail, exos = [], []
    jour = datetime.date(2025, 9, 1)
    for semaine in range(36):
        for k in range(3):
            d = jour + datetime.timedelta(days=7 * semaine + 2 * k)
            items = alea.sample(mots, 20)
            detail.append(f"{d:%d/%m/%Y} à 10:{k:02d}:00 - 20 items - Exercice sur [Dictée {k + 1}]")
            repris, score = [], 0
            for m in items:
                if alea.random() < 0.2:
                    faux = m.replace("a", "e", 1) if "a" in m else m + "s"
                    detail.append(f"{m} : {faux} [7 s - 2 essais]")
                    repris.append(m)
                else:
                    detail.append(f"{m} : [3 s - 1 essai]")
                    score += 1
            for m in repris:
                detail.append(f"{m} : [3 s - 1 essai (déjà tenté)]")
            detail += ["", "Temps exercice : 90 s.", f"Score : {score}/20.", "-" * 68]
            exos.append(f"{d:%d/%m/%Y} | Terminé    |   {score:2d} /  20 | Dictée {k + 1}")
    ecrire(prenom + "_Detail.txt", detail)
    ecrire(prenom + "_Exos.txt", exos)
    ecrire(prenom + ".txt", [f"{m}|1" for m in mots])
    ecrire(prenom + "_Pwd.txt", [""])
PY
}

# Chaque lieu reçoit le même dossier du programme, la classe comprise.
declare -A lieux=([local]="$PARTAGES_TMP/local")
mkdir "$PARTAGES_TMP/local"
partages_samba "$PARTAGES_TMP/poste-samba" >/dev/null
lieux[samba]="$PARTAGES_TMP/poste-samba/127.0.0.1/ecole"
partages_sshfs "$PARTAGES_TMP/poste-sshfs" >/dev/null
lieux[sshfs]="$PARTAGES_TMP/poste-sshfs"
for l in local samba sshfs; do
  d="${lieux[$l]}/Plumeson"
  mkdir -p "$d"
  cp -r "$construction/demo/." "$d/"
  cp "$construction/bench/demarrage_plumeson" "$d/"
  fabriquer_classe "$d"
done

e2e_demarrer_xvfb
e2e_demarrer_bus
e2e_demarrer_atspi
export SDL_AUDIODRIVER=dummy
commandes_demarrage=()
commandes_export=()
for l in local samba sshfs; do
  d="${lieux[$l]}/Plumeson"
  commandes_demarrage+=(-n "$l" "$d/demarrage_plumeson")
  commandes_export+=(-n "$l" "$d/plumeson --exporter-classe 'CE2 Mesure' '$d/classe.csv'")
done
hyperfine -N --warmup 2 --runs "${MESURES:-10}" --export-json "$E2E_TMP/demarrage.json" \
  "${commandes_demarrage[@]}"
hyperfine --warmup 1 --runs "${MESURES:-10}" --export-json "$E2E_TMP/export.json" \
  "${commandes_export[@]}"
for l in local samba sshfs; do
  lignes=$(wc -l <"${lieux[$l]}/Plumeson/classe.csv")
  echo "export sur $l : $lignes lignes"
done
python3 - "$E2E_TMP/demarrage.json" "$E2E_TMP/export.json" <<'PY'
import json, sys
for titre, fichier in (("démarrage", sys.argv[1]), ("export de la classe", sys.argv[2])):
    r = {x["command"]: x["median"] for x in json.load(open(fichier))["results"]}
    ligne = ", ".join(f"{l} {r[l]*1000:.0f} ms ({r[l]/r['local']:.2f}x)" for l in ("local", "samba", "sshfs"))
    print(f"médianes, {titre} : {ligne}")
PY
