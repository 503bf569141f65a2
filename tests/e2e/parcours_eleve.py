#!/usr/bin/python3
"""La route d'un élève, deux fois de suite sur le même dossier de programme.
1. Hugo, sans mot de passe encore : un premier choix annulé (rien d'écrit), puis choisi ;
   un dossier de dossiers ouvert, l'exercice fait (un item juste d'emblée, un autre après
   deux essais faux, la réponse modèle montrée), pas d'autre exercice, son bilan vu, fermé,
   le programme fini ; ses quatre fichiers relus octet par octet.
2. Hugo de nouveau : un mot de passe faux refusé, le bon accepté (majuscules et blancs
   autour), l'exercice interrompu par « Quitter » au milieu d'un item ; les lignes
   d'interruption et la ligne « Interrompu » relues."""
import os
import re
import sys

import pyatspi

from lecteur_ecran import (BIEN, DATE, ESSAIE, EXERCICE, SEPARATEUR, TITRE, VA_S_AFFICHER, Echec,
                           Programme, attendre, dossier_programme, executer, lire, texte,
                           verifier_fichier)

programme, demo = sys.argv[1], sys.argv[2]
ENTETE = "{DATE} à {HEURE} - 2 items - Exercice sur [" + EXERCICE + "]"


def premier_passage(travail, dossier, fichiers, programmes):
    p = Programme(dossier, os.path.join(travail, "premier.log"))
    programmes.append(p)
    depart = p.fenetre("Choix dossier")
    p.choisir(depart, "Groupe", "CE2 Verts")
    p.choisir(depart, "Élève", "Hugo")
    p.choisir_dossier(depart, "[+] Dictées")
    p.choisir_dossier(depart, EXERCICE)
    p.appuyer(depart, "Commencer")

    # Un premier choix annulé : refusé, aucun fichier de mot de passe, la question revient.
    p.appuyer(p.fenetre("Choix du mot de passe"), "Annuler")
    attendre(lambda: p.absente("Choix du mot de passe"), "la boîte du mot de passe reste")
    if os.path.exists(fichiers["_Pwd.txt"]):
        raise Echec("un mot de passe annulé laisse un fichier de mot de passe")
    if p.absente("Choix dossier"):
        raise Echec("un mot de passe annulé ferme la fenêtre de départ")
    p.appuyer(depart, "Commencer")
    boite = p.fenetre("Choix du mot de passe")
    p.ecrire(boite, "Mot de passe", "forêt")
    p.appuyer(boite, "Valider")
    p.fenetre(TITRE + " - Elève : Hugo")
    attendre(lambda: p.absente("Choix dossier"), "la fenêtre de départ reste ouverte")

    exercice = p.exercice()
    modele = p.objet(exercice, pyatspi.ROLE_TEXT, "J'observe")
    lignes = []
    deja_faux = False
    for _ in range(3):
        item = p.ecouter()
        if item == "chat":
            p.taper("chat", BIEN)
            lignes.append("chat : [{DUREE} - 1 essai]")
        elif not deja_faux:
            deja_faux = True
            p.taper("velo", ESSAIE)
            # Au deuxième essai faux, la réponse modèle paraît, puis s'efface.
            p.ecrire(exercice, "Ma réponse", "le velo")
            p.appuyer(exercice, "J'ai écrit")
            p.repondre(VA_S_AFFICHER, "Ok")
            attendre(lambda: texte(modele) == "le vélo",
                     "la réponse modèle ne paraît pas dans « J'observe »", 5)
            attendre(lambda: texte(modele) == "", "la réponse modèle ne s'efface pas", 5)
            p.taper("le vélo", BIEN)
            lignes.append("le vélo : velo - le velo [{DUREE} - 3 essais]")
        else:
            # Revenu après des essais faux : juste d'emblée, pour 1 point.
            p.taper("le vélo", BIEN)
            lignes.append("le vélo : [{DUREE} - 1 essai (déjà tenté)]")

    fin = p.boite("Veux-tu en sélectionner un autre ?")
    dit = next(n.name for n in fin if n.getRole() == pyatspi.ROLE_LABEL and "Bravo" in n.name)
    if not re.fullmatch(r"Bravo Hugo ! Exercice terminé en [0-9 a-z]+ s,\n"
                        r"avec un score de 8 points\.\n\nVeux-tu en sélectionner un autre \?",
                        dit):
        raise Echec(f"message de fin inattendu : {dit!r}")
    p.repondre("Veux-tu en sélectionner un autre ?", "Non")
    p.repondre("Veux-tu voir ton bilan ?", "Oui")

    bilan = p.fenetre("Bilans de Hugo")
    p.objet(bilan, pyatspi.ROLE_LABEL, "MON BILAN")
    items = texte(p.objet(bilan, pyatspi.ROLE_TEXT, "Items réussis"))
    if items.rstrip("\n") != "chat|1":
        raise Echec(f"l'onglet « Items réussis » montre {items!r}, pas « chat|1 »")
    p.objet(bilan, pyatspi.ROLE_PAGE_TAB, "Résultats des exercices").queryAction().doAction(0)
    vue = p.objet(bilan, pyatspi.ROLE_TEXT, "Résultats des exercices")
    attendre(lambda: re.fullmatch(r" *" + DATE + r" \| Terminé    \|    8 /  10 \| "
                                  + EXERCICE + r"\n?", texte(vue)),
             "l'onglet « Résultats des exercices » ne montre pas l'exercice terminé", 5)
    p.appuyer(bilan, "Quitter")
    p.finir()
    if p.journaux():
        raise Echec("le journal de la partie reste après la fermeture")

    verifier_fichier(fichiers["_Detail.txt"],
                     [ENTETE] + lignes + ["", "Temps exercice : {DUREE}.", "Score : 8/10.",
                                          SEPARATEUR])
    verifier_fichier(fichiers["_Exos.txt"], ["{DATE10} | Terminé    |    8 /  10 | " + EXERCICE])
    verifier_fichier(fichiers[".txt"], ["chat|1"])
    verifier_fichier(fichiers["_Pwd.txt"], ["forêt"])


def second_passage(travail, dossier, fichiers, programmes):
    avant = {s: lire(f) for s, f in fichiers.items()}
    p = Programme(dossier, os.path.join(travail, "second.log"))
    programmes.append(p)
    depart = p.commencer("CE2 Verts", "Hugo", "soleil")
    p.repondre("Mot de passe incorrect.", "OK")
    if p.absente("Choix dossier"):
        raise Echec("un mot de passe faux ferme la fenêtre de départ")
    p.appuyer(depart, "Commencer")
    boite = p.fenetre("Saisie du mot de passe")
    p.ecrire(boite, "Mot de passe", " FORêT ")
    p.appuyer(boite, "Valider")
    exercice = p.fenetre(TITRE + " - Elève : Hugo")

    premier = p.ecouter()
    p.taper(premier, BIEN)
    second = p.ecouter()
    p.taper("zut", ESSAIE)
    p.appuyer(exercice, "Arrêter l'exercice")
    p.appuyer(p.fenetre("Quitter"), "Quitter")
    p.finir()

    # La ligne ouverte par l'essai faux est fermée par la ligne vide de l'interruption.
    ajout = [ENTETE, premier + " : [{DUREE} - 1 essai]", second + " : zut",
             "Exercice interrompu après {DUREE}.", SEPARATEUR]
    verifier_fichier(fichiers["_Detail.txt"],
                     [l.decode("cp1252") for l in avant["_Detail.txt"].split(b"\r\n")[:-1]]
                     + ajout)
    verifier_fichier(fichiers["_Exos.txt"],
                     ["{DATE10} | Terminé    |    8 /  10 | " + EXERCICE,
                      "{DATE10} | Interrompu |    5 /  10 | " + EXERCICE])
    if premier == "chat":
        verifier_fichier(fichiers[".txt"], ["chat|2"])
    else:
        # « le vélo » réussi d'emblée entre au tableau ; « chat » manqué recommence à 0.
        verifier_fichier(fichiers[".txt"], ["chat|1-0", "le vélo|1"])
    if lire(fichiers["_Pwd.txt"]) != avant["_Pwd.txt"]:
        raise Echec("le fichier de mot de passe a changé")


def parcours(travail, programmes):
    dossier = dossier_programme(programme, demo, os.path.join(travail, "programme"))
    groupe = os.path.join(dossier, "_Bilans", "CE2 Verts")
    fichiers = {s: os.path.join(groupe, "Hugo" + s)
                for s in (".txt", "_Detail.txt", "_Exos.txt", "_Pwd.txt")}
    premier_passage(travail, dossier, fichiers, programmes)
    second_passage(travail, dossier, fichiers, programmes)


executer(parcours)
print("route d'un élève : premier mot de passe, exercice fini, bilan ; puis mot de passe "
      "refusé et accepté, exercice interrompu ; fichiers exacts")
