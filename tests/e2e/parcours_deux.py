#!/usr/bin/python3
"""Deux copies du programme lancées ensemble sur un même dossier de programme, chacune avec
un élève du même groupe (Léa, Tom) : leurs réponses s'entremêlent, jusqu'aux lignes laissées
ouvertes par un essai faux ; aucune ne perd ni ne déchire une ligne de l'autre, et chaque
copie a son propre journal de partie."""
import os
import sys

from lecteur_ecran import (BIEN, ESSAIE, EXERCICE, SEPARATEUR, TITRE, Echec, Programme,
                           dossier_programme, executer, lire, verifier_fichier)

programme, demo = sys.argv[1], sys.argv[2]
ENTETE = "{DATE} à {HEURE} - 2 items - Exercice sur [" + EXERCICE + "]"
FIN = ["", "Temps exercice : {DUREE}.", "Score : 9/10.", SEPARATEUR]


class Eleve:
    def __init__(self, travail, dossier, nom, mot_de_passe, faute):
        self.nom, self.mot_de_passe, self.faute = nom, mot_de_passe, faute
        groupe = os.path.join(dossier, "_Bilans", "CE1 Bleus")
        self.fichiers = {s: os.path.join(groupe, nom + s)
                         for s in (".txt", "_Detail.txt", "_Exos.txt", "_Pwd.txt")}
        self.avant = {s: lire(f) for s, f in self.fichiers.items()}
        self.p = Programme(dossier, os.path.join(travail, nom + ".log"))
        self.lignes = [ENTETE]
        # L'item manqué d'abord, puis celui réussi d'emblée.
        self.manque = self.reussi = None

    def commencer(self):
        self.p.commencer("CE1 Bleus", self.nom, self.mot_de_passe)
        self.p.fenetre(TITRE + " - Elève : " + self.nom)

    def item_suivant(self):
        item = self.p.ecouter()
        self.p.taper(item, BIEN)
        if item == self.manque:
            self.lignes.append(item + " : [{DUREE} - 1 essai (déjà tenté)]")
        else:
            self.lignes.append(item + " : [{DUREE} - 1 essai]")
            self.reussi = item

    def avant_plus(self, suffixe, lignes):
        anciennes = self.avant[suffixe].decode("cp1252").split("\r\n")[:-1]
        verifier_fichier(self.fichiers[suffixe], anciennes + lignes)


def parcours(travail, programmes):
    dossier = dossier_programme(programme, demo, os.path.join(travail, "programme"))
    lea = Eleve(travail, dossier, "Léa", "soleil", "zut")
    programmes.append(lea.p)
    tom = Eleve(travail, dossier, "Tom", "velo", "zot")
    programmes.append(tom.p)
    eleves = (lea, tom)
    for e in eleves:
        e.commencer()

    # Le premier item de chacun : un essai faux (ligne ouverte), puis juste, tour à tour.
    for e in eleves:
        e.manque = e.p.ecouter()
    for e in eleves:
        e.p.taper(e.faute, ESSAIE)
    for e in eleves:
        e.p.taper(e.manque, BIEN)
        e.lignes.append(f"{e.manque} : {e.faute} [{{DUREE}} - 2 essais]")
    # L'autre item, puis le premier revenu, tour à tour.
    for _ in range(2):
        for e in eleves:
            e.item_suivant()

    # Pendant que les deux tournent, chacun son journal, qui ne tient que ses lignes.
    for e in eleves:
        e.p.boite("Veux-tu en sélectionner un autre ?")
    journaux = lea.p.journaux()
    if len(journaux) != 2:
        raise Echec(f"deux copies en marche, journaux de partie : {journaux}")
    contenus = [lire(os.path.join(dossier, j)) for j in journaux]
    for e in eleves:
        a_lui = [j for j, c in zip(journaux, contenus)
                 if f"{e.manque} : {e.faute} [".encode("cp1252") in c]
        if len(a_lui) != 1:
            raise Echec(f"les lignes de {e.nom} sont dans {a_lui} parmi {journaux}")
        verifier_fichier(os.path.join(dossier, a_lui[0]), [SEPARATEUR] + e.lignes + FIN)
    for e in eleves:
        e.p.repondre("Veux-tu en sélectionner un autre ?", "Non")
        e.p.repondre("Veux-tu voir ton bilan ?", "Non")
    for e in eleves:
        e.p.finir()
    if lea.p.journaux():
        raise Echec("un journal de partie reste après la fermeture")

    for e in eleves:
        e.avant_plus("_Detail.txt", e.lignes + FIN)
        e.avant_plus("_Exos.txt", ["{DATE10} | Terminé    |    9 /  10 | " + EXERCICE])
        # Seul l'item réussi d'emblée entre au tableau : un échec sans ligne n'y laisse rien.
        e.avant_plus(".txt", [e.reussi + "|1"])
        if lire(e.fichiers["_Pwd.txt"]) != e.avant["_Pwd.txt"]:
            raise Echec(f"le mot de passe de {e.nom} a changé")


executer(parcours)
print("deux copies ensemble sur un dossier : fichiers de chaque élève entiers, journaux à part")
