#!/usr/bin/python3
"""Le visiteur : sans groupe ni mot de passe, un exercice fait jusqu'au bout ; ses lignes
vont au seul journal de la partie, et rien n'est écrit sous la racine des bilans."""
import os
import sys

import pyatspi

from lecteur_ecran import (BIEN, EXERCICE, ITEMS, SEPARATEUR, TITRE, Echec, Programme,
                           dossier_programme, executer, photo, verifier_fichier)

programme, demo = sys.argv[1], sys.argv[2]


def parcours(travail, programmes):
    dossier = dossier_programme(programme, demo, os.path.join(travail, "programme"))
    bilans = os.path.join(dossier, "_Bilans")
    avant = photo(bilans)

    p = Programme(dossier, os.path.join(travail, "visiteur.log"))
    programmes.append(p)
    depart = p.fenetre("Choix dossier")
    p.objet(depart, pyatspi.ROLE_COMBO_BOX, "Visiteur", "Élève",
            "la fenêtre de départ ne propose pas « Visiteur »")
    p.commencer(None, None)
    p.fenetre(TITRE + " - Elève : Visiteur")
    lignes = []
    for _ in ITEMS:
        item = p.ecouter()
        p.taper(item, BIEN)
        lignes.append(item + " : [{DUREE} - 1 essai]")

    fin = p.boite("Veux-tu en sélectionner un autre ?")
    dit = next(n.name for n in fin if n.getRole() == pyatspi.ROLE_LABEL and "Bravo" in n.name)
    if not dit.startswith("Bravo  ! Exercice terminé en "):
        raise Echec(f"message de fin inattendu : {dit!r}")
    # Rien sous les bilans pendant la partie non plus, avant que la fermeture n'efface.
    pendant = photo(bilans)
    if pendant != avant:
        changes = sorted(k for k in set(pendant) | set(avant) if pendant.get(k) != avant.get(k))
        raise Echec("pendant la partie du visiteur, sous les bilans : " + ", ".join(changes))
    journaux = p.journaux()
    if len(journaux) != 1:
        raise Echec(f"journaux de la partie : {journaux}")
    verifier_fichier(os.path.join(dossier, journaux[0]),
                     [SEPARATEUR, "{DATE} à {HEURE} - 2 items - Exercice sur [" + EXERCICE + "]"]
                     + lignes
                     + ["", "Temps exercice : {DUREE}.", "Score : 10/10.", SEPARATEUR])
    # « Non » finit le programme : au visiteur, pas de bilan proposé.
    p.repondre("Veux-tu en sélectionner un autre ?", "Non")
    p.finir()
    if p.journaux():
        raise Echec("le journal de la partie reste après la fermeture")
    apres = photo(bilans)
    if apres != avant:
        changes = sorted(k for k in set(apres) | set(avant) if apres.get(k) != avant.get(k))
        raise Echec("le visiteur a changé sous la racine des bilans : " + ", ".join(changes))


executer(parcours)
print("visiteur : exercice fait, lignes au seul journal, rien d'écrit sous les bilans")
