#!/usr/bin/python3
"""La route de l'enseignant : son mot de passe ouvre le module enseignant, où il regarde la
vue de sa classe (tableau des élèves et graphique, chargé à part), puis passe à un autre groupe que celui de la fenêtre de départ, montre une élève et la supprime (« Oui ») ;
le programme fermé, aucun des quatre fichiers de l'élève ne reste, et rien d'autre n'a
changé sous la racine des bilans."""
import os
import sys

import pyatspi

from lecteur_ecran import (Echec, Programme, dossier_programme, executer, photo, texte,
                           vue_de_la_classe)

programme, demo = sys.argv[1], sys.argv[2]


def parcours(travail, programmes):
    dossier = dossier_programme(programme, demo, os.path.join(travail, "programme"))
    bilans = os.path.join(dossier, "_Bilans")
    avant = photo(bilans)
    ines = [os.path.join("CE2 Verts", "Inès" + s)
            for s in (".txt", "_Detail.txt", "_Exos.txt", "_Pwd.txt")]
    if any(f not in avant for f in ines):
        raise Echec("le dossier de démonstration n'a plus les quatre fichiers d'Inès")

    p = Programme(dossier, os.path.join(travail, "enseignant.log"))
    programmes.append(p)
    depart, module = p.module_enseignant("CE1 Bleus", "maitresse")
    p.objet(module, pyatspi.ROLE_COMBO_BOX, "CE1 Bleus", "Groupe",
            "le module enseignant ne s'ouvre pas sur le groupe de la fenêtre de départ")

    vue_de_la_classe(p, module, "CE1 Bleus", {"Léa", "Tom"})

    p.choisir(module, "Groupe", "CE2 Verts")
    p.choisir(module, "Élève", "Inès")
    vue = p.objet(module, pyatspi.ROLE_TEXT, "Items réussis")
    if texte(vue).rstrip("\n") != "chats|1\ncombien ?|1":
        raise Echec(f"les items réussis d'Inès ne sont pas montrés : {texte(vue)!r}")
    p.appuyer(module, "Supprimer un élève")
    p.repondre("Voulez-vous vraiment supprimer l'élève Inès de ce groupe ?", "Oui")
    p.objet(module, pyatspi.ROLE_COMBO_BOX, "Hugo", "Élève",
            "après la suppression, le module ne passe pas au premier élève du groupe")
    if "Inès" in p.entrees(module, "Élève"):
        raise Echec("Inès reste dans la liste des élèves du module")
    p.appuyer(module, "Quitter")

    # La fenêtre de départ, revenue, ne connaît plus Inès non plus.
    p.choisir(depart, "Groupe", "CE2 Verts")
    if "Inès" in p.entrees(depart, "Élève"):
        raise Echec("Inès reste dans la liste des élèves de la fenêtre de départ")
    p.appuyer(depart, "Quitter")
    p.repondre("Veux-tu vraiment quitter le logiciel ?", "OK")
    p.finir()

    apres = photo(bilans)
    restes = [f for f in ines if f in apres]
    if restes:
        raise Echec("fichiers d'Inès restés : " + ", ".join(restes))
    attendu = {k: v for k, v in avant.items() if k not in ines}
    if apres != attendu:
        changes = sorted(k for k in set(apres) | set(attendu) if apres.get(k) != attendu.get(k))
        raise Echec("d'autres fichiers des bilans ont changé : " + ", ".join(changes))


executer(parcours)
print("module enseignant : une élève d'un autre groupe supprimée, ses quatre fichiers partis, "
      "rien d'autre touché")
