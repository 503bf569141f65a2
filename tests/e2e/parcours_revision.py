#!/usr/bin/python3
"""Hugo a manqué « chat » et « le vélo » aujourd'hui. L'enseignant fait, depuis la vue de la
classe, l'exercice de révision du groupe : les deux items y sont repris de leur exercice, avec
leur son et leur indice. Hugo le trouve aussitôt dans la liste des exercices, le fait et
répond juste du premier coup ; ses fichiers sont ceux d'un exercice ordinaire."""
import datetime
import os
import sys

import pyatspi

from lecteur_ecran import (EXERCICE, SEPARATEUR, Echec, Programme, attendre, dossier_programme,
                           executer, lire, verifier_fichier)

programme, demo = sys.argv[1], sys.argv[2]
REVISION = "Semaine"
AUJOURDHUI = datetime.date.today().strftime("%d/%m/%Y")
# L'exercice manqué, tel que le programme l'a écrit dans le fichier de détail de Hugo.
MANQUE = [f"{AUJOURDHUI} à 09:00:00 - 2 items - Exercice sur [{EXERCICE}]",
          "chat : chas [5 s - 2 essais]",
          "le vélo : le velo - le vélau [9 s - 3 essais]",
          "", "Temps exercice : 14 s.", "Score : 6/10.", SEPARATEUR]


def faire_la_revision(p):
    depart, module = p.module_enseignant("CE2 Verts", "maitresse")
    p.appuyer(module, "Classe")
    classe = p.fenetre("Classe CE2 Verts")
    # Les autres élèves du groupe ont manqué d'autres exercices : seul celui de Hugo compte.
    p.choisir(classe, "Dossier d'exercice", "Dictées/" + EXERCICE)
    p.appuyer(classe, "Exercice de révision")
    dialogue = p.fenetre("Exercice de révision")
    items = p.objet(dialogue, pyatspi.ROLE_LIST, "Items de l'exercice")
    lignes = sorted(n.name for n in items if n.getRole() == pyatspi.ROLE_LIST_ITEM)
    if lignes != [f"chat : 1 élève, 1 essai faux (Dictées/{EXERCICE})",
                  f"le vélo : 1 élève, 2 essais faux (Dictées/{EXERCICE})"]:
        raise Echec(f"items proposés : {lignes!r}")
    p.ecrire(dialogue, "Dossier de l'exercice", "Révisions/" + REVISION)
    p.appuyer(dialogue, "Créer l'exercice")
    p.repondre(f"L'exercice « Révisions/{REVISION} » est fait : 2 items, 2 repris de leur "
               "exercice, 0 dits par la synthèse vocale.", "OK")
    attendre(lambda: p.absente("Exercice de révision"), "le dialogue de révision reste ouvert")
    p.appuyer(classe, "Fermer")
    attendre(lambda: p.absente("Classe CE2 Verts"), "la vue de la classe reste ouverte")
    p.appuyer(module, "Quitter")
    return depart


def faire_exercice(p, depart):
    p.premiere_fois(depart, ["[+] Révisions", REVISION])
    return p.tout_juste()


def parcours(travail, programmes):
    dossier = dossier_programme(programme, demo, os.path.join(travail, "programme"))
    bilans = os.path.join(dossier, "_Bilans", "CE2 Verts")
    with open(os.path.join(bilans, "Hugo_Detail.txt"), "wb") as f:
        f.write("".join(l + "\r\n" for l in MANQUE).encode("cp1252"))
    p = Programme(dossier, os.path.join(travail, "revision.log"))
    programmes.append(p)
    depart = faire_la_revision(p)

    # Les sons et les indices de l'exercice d'où viennent les items, octet pour octet.
    source = os.path.join(dossier, "_Medias", "Dictées", EXERCICE)
    revision = os.path.join(dossier, "_Medias", "Révisions", REVISION)
    if sorted(os.listdir(revision)) != sorted(os.listdir(source)):
        raise Echec(f"l'exercice de révision tient {sorted(os.listdir(revision))}")
    for nom in os.listdir(source):
        if lire(os.path.join(revision, nom)) != lire(os.path.join(source, nom)):
            raise Echec(f"{nom} n'est pas repris tel quel")

    ordre = faire_exercice(p, depart)
    verifier_fichier(os.path.join(bilans, "Hugo_Detail.txt"),
                     MANQUE + [f"{{DATE}} à {{HEURE}} - 2 items - Exercice sur [{REVISION}]"]
                     + [r + " : [{DUREE} - 1 essai]" for r in ordre]
                     + ["", "Temps exercice : {DUREE}.", "Score : 10/10.", SEPARATEUR])
    verifier_fichier(os.path.join(bilans, "Hugo_Exos.txt"),
                     ["{DATE10} | Terminé    |   10 /  10 | " + REVISION])
    maitrise = lire(os.path.join(bilans, "Hugo.txt")).decode("cp1252").split("\r\n")
    if sorted(maitrise) != sorted(["", "chat|1", "le vélo|1"]):
        raise Echec(f"Hugo.txt : {maitrise!r}")


executer(parcours)
print("révision : l'enseignant la fait depuis la vue de la classe, l'élève la trouve et la fait ; "
      "ses fichiers sont ceux d'un exercice ordinaire")
