#!/usr/bin/python3
"""SIGTERM (fin de session, outil de gestion de la classe) ferme le programme comme sa
fermeture ordinaire : table des réussites écrite, journal de la partie effacé.
1. Tom au milieu d'un exercice, juste après un son (SDL chargée) : un item réussi, le
   suivant écouté, puis SIGTERM.
2. La fenêtre de départ ouverte par-dessus la fenêtre d'exercice, avant tout son."""
import os
import signal
import sys

from lecteur_ecran import BIEN, Echec, Programme, dossier_programme, executer, lire

programme, demo = sys.argv[1], sys.argv[2]


def arreter(p):
    p.processus.send_signal(signal.SIGTERM)
    # Le code 0 de finir() : fermé par le programme lui-même, pas tué par le signal.
    p.finir(delai=5)
    if p.journaux():
        raise Echec(f"le journal de la partie reste après SIGTERM : {p.journaux()}")


def apres_un_son(travail, dossier, programmes):
    reussites = os.path.join(dossier, "_Bilans", "CE1 Bleus", "Tom.txt")
    avant = lire(reussites).decode("cp1252").splitlines()
    p = Programme(dossier, os.path.join(travail, "son.log"))
    programmes.append(p)
    p.commencer("CE1 Bleus", "Tom", "velo")
    reussi = p.ecouter()
    p.taper(reussi, BIEN)
    p.ecouter()
    if not p.journaux():
        raise Echec("pas de journal de la partie pendant l'exercice")
    arreter(p)
    apres = lire(reussites).decode("cp1252").splitlines()
    if sorted(apres) != sorted(avant + [reussi + "|1"]):
        raise Echec(f"table des réussites de Tom après SIGTERM : {apres!r}")


def fenetre_de_depart(travail, dossier, programmes):
    p = Programme(dossier, os.path.join(travail, "depart.log"))
    programmes.append(p)
    p.fenetre("Choix dossier")
    if not p.journaux():
        raise Echec("pas de journal de la partie à la fenêtre de départ")
    arreter(p)


def parcours(travail, programmes):
    dossier = dossier_programme(programme, demo, os.path.join(travail, "programme"))
    apres_un_son(travail, dossier, programmes)
    fenetre_de_depart(travail, dossier, programmes)


executer(parcours)
print("SIGTERM : programme fermé en ordre, après un son comme devant la fenêtre de départ")
