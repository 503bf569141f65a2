#!/usr/bin/env bash
# Les deux exports du vrai programme sous une mémoire bornée (1 Gio d'espace d'adressage,
# comme un vieux poste d'école) sur une classe piégée : deux lignes aux réponses de 30 000
# lettres, 30 Mo de longues réponses qui ne se répètent jamais (un seul exercice, sans fin),
# 2 Mo de mots qui ne se répètent pas non plus, une ligne qui annonce un milliard d'essais,
# et un élève dont le fichier de détail est un dossier. Chaque export doit aboutir, nommer
# l'élève illisible et exporter les autres.
# usage : memoire_exports.sh PLUMESON [ASAN]
set -euo pipefail
programme=${1:?chemin du programme}
if [ "${2:-OFF}" = ON ]; then
  echo "sous AddressSanitizer, l'espace d'adressage ne se borne pas : sauté"
  exit 77
fi
command -v prlimit >/dev/null || { echo "prlimit manque (paquet util-linux)" >&2; exit 1; }

travail=$(mktemp -d "${TMPDIR:-/tmp}/plumeson-memoire.XXXXXX")
trap 'rm -rf "$travail"' EXIT
mkdir -p "$travail/programme" "$travail/bilans/CM2" "$travail/medias"
cp "$programme" "$travail/programme/plumeson"
printf '[Plumeson]\nRepertoire=%s/medias/\nBilan=%s/bilans/\n' "$travail" "$travail" \
  >"$travail/programme/plumeson.ini"
groupe=$travail/bilans/CM2
for eleve in Ana Bob Cleo Eva Lou Tom; do : >"$groupe/$eleve.txt"; done

python3 - "$groupe" <<'PY'
import random, sys
groupe = sys.argv[1]
entete = "14/12/2023 à 10:32:05 - 2 items - Exercice sur [Dictées 1]\r\n"
fin = "\r\nTemps exercice : 32 s.\r\nScore : 8/10.\r\n" + "-" * 68 + "\r\n"
def ecrire(nom, texte):
    with open(f"{groupe}/{nom}_Detail.txt", "wb") as f:
        f.write(texte.encode("cp1252"))
# Deux lignes, chacune de deux réponses de 30 000 lettres.
a, b = "ab" * 15000, "ba" * 15000
ecrire("Ana", entete + f"{a} : {b} [5 s - 2 essais]\r\n" + f"{b} : {a} [5 s - 2 essais]\r\n"
       + "maison : maizon [5 s - 2 essais]\r\n" + fin)
hasard = random.Random(7)
lettres = "abcdefghijklmnopqrstuvwxyzéèàç"
def mot(de, a):
    return "".join(hasard.choices(lettres, k=hasard.randint(de, a)))
# En un seul exercice, des réponses et des essais qui ne se répètent jamais : longs (au-delà
# de ce qu'une dictée demande) sur 30 Mo, des mots sur 2 Mo.
for nom, taille_max, de, a in (("Bob", 30, 520, 900), ("Cleo", 2, 3, 12)):
    morceaux, taille = [entete], 0
    while taille < taille_max * 1024 * 1024:
        ligne = f"{mot(de, a)} {mot(3, 8)} : {mot(de, a)} - {mot(de, a)} [7 s - 3 essais]\r\n"
        morceaux.append(ligne)
        taille += len(ligne)
    ecrire(nom, "".join(morceaux))
# Un milliard d'essais annoncés pour un seul tapé.
ecrire("Eva", entete + "chat : chats [1 s - 999999999 essais]\r\n" + fin)
ecrire("Lou", entete + "le chat : [4 s - 1 essai]\r\n" + fin)
PY
mkdir "$groupe/Tom_Detail.txt"

echec=0
for commande in --exporter-classe --exporter-erreurs; do
  debut=$SECONDS
  code=0
  (cd "$travail" && prlimit --as=$((1024 * 1024 * 1024)) \
    "$travail/programme/plumeson" "$commande" CM2 "$travail/sortie.csv") \
    >"$travail/sortie.txt" 2>"$travail/erreur.txt" || code=$?
  echo "$commande : code $code en $((SECONDS - debut)) s"
  cat "$travail/sortie.txt" "$travail/erreur.txt"
  if [ $code -ne 0 ]; then
    echo "ÉCHEC : $commande a rendu $code sous 1 Gio" >&2
    echec=1
    continue
  fi
  grep -q "^Élève laissé de côté : Tom\. " "$travail/erreur.txt" ||
    { echo "ÉCHEC : $commande ne nomme pas Tom" >&2; echec=1; }
  for eleve in Ana Bob Cleo Eva; do
    grep -q "^$eleve;" "$travail/sortie.csv" ||
      { echo "ÉCHEC : $commande sans ligne de $eleve" >&2; echec=1; }
  done
  if grep -q "^Tom;" "$travail/sortie.csv"; then
    echo "ÉCHEC : $commande exporte Tom" >&2
    echec=1
  fi
  rm -f "$travail/sortie.csv"
done
[ $echec -eq 0 ] || exit 1
echo "2 passed, 0 failed"
