#!/usr/bin/python3
"""Le programme de l'archive, avec les bilans de démonstration : le module enseignant ouvre la
vue de la classe, et son graphique vient du module livré à côté du programme."""
import os
import sys

from lecteur_ecran import Programme, dossier_programme, executer, vue_de_la_classe

programme, livre = sys.argv[1], sys.argv[2]


def parcours(travail, programmes):
    dossier = dossier_programme(programme, livre, os.path.join(travail, "programme"))
    p = Programme(dossier, os.path.join(travail, "classe.log"))
    programmes.append(p)
    # Le mot de passe livré, que l'enseignant doit changer.
    depart, module = p.module_enseignant("CE1 Bleus", "achanger")
    vue_de_la_classe(p, module, "CE1 Bleus", {"Léa", "Tom"})
    p.appuyer(module, "Quitter")
    p.appuyer(depart, "Quitter")
    p.repondre("Veux-tu vraiment quitter le logiciel ?", "OK")
    p.finir()


executer(parcours)
print("archive : la vue de la classe et son graphique s'ouvrent depuis le module enseignant")
