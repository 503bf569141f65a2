#!/usr/bin/python3
"""Le dossier du programme tel que déballé : ses fichiers d'explication (_Bilans, _Medias) ne
paraissent ni comme groupe, ni comme élève, ni comme exercice, dans la fenêtre de départ
comme dans le module enseignant."""
import os
import sys

import pyatspi

from lecteur_ecran import Echec, Programme, executer, tous

dossier = sys.argv[1]


def parcours(travail, programmes):
    p = Programme(dossier, os.path.join(travail, "listes.log"))
    programmes.append(p)
    depart = p.fenetre("Choix dossier")
    vus = {
        "groupes au départ": p.entrees(depart, "Groupe"),
        # « Nouveau » n'est pas un élève : il vient de tout fichier en .txt des bilans.
        "élèves au départ": [e for e in p.entrees(depart, "Élève")
                             if e not in ("Visiteur", "Nouveau")],
        "exercices": [n.name for n in tous(p.objet(depart, pyatspi.ROLE_LIST, "Exercices"))
                      if n.getRole() == pyatspi.ROLE_LIST_ITEM],
    }
    p.appuyer(depart, "Accéder au module enseignant")
    boite = p.fenetre("Saisie du mot de passe")
    p.ecrire(boite, "Mot de passe", "achanger")
    p.appuyer(boite, "Valider")
    module = p.boite("MODULE ENSEIGNANT")
    vus["groupes du module"] = p.entrees(module, "Groupe")
    vus["élèves du module"] = p.entrees(module, "Élève")
    attendus = {"groupes au départ": ["Choisis ton groupe"], "élèves au départ": [],
                "exercices": [], "groupes du module": [], "élèves du module": []}
    ecarts = [f"{k} : {vus[k]}" for k in attendus if vus[k] != attendus[k]]
    if ecarts:
        raise Echec("le dossier neuf montre des entrées : " + " ; ".join(ecarts))


executer(parcours)
print("dossier neuf : aucun groupe, aucun élève, aucun exercice montré")
