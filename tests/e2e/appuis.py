#!/usr/bin/python3
"""Chaque bouton répond aussitôt à un lecteur d'écran. On parcourt les fenêtres qu'atteint un
utilisateur (départ, nouvel élève, mot de passe, module enseignant, exercice, aide aux
accents, réponse, « Quitter ») et on appuie sur chacun de leurs boutons par le bus
d'accessibilité : l'appui doit rendre la main en moins d'une seconde, même quand il ouvre une
fenêtre modale (le lecteur d'écran attend sa réponse et se tait sinon). Chaque fenêtre
ouverte est refermée pour que la visite continue. Les programmes que le bureau lancerait
(navigateur, explorateur, enregistreur) sont remplacés par des programmes qui ne font rien."""
import os
import stat
import subprocess
import sys
import time

import pyatspi

from lecteur_ecran import (EXERCICE, TITRE, Echec, Programme, actif, attendre,
                           attendre_boite_partie, dossier_programme, executer, tous, visible)

programme, demo = sys.argv[1], sys.argv[2]
DELAI_APPUI = 1.0
DEPART = "Choix dossier"
MOT_DE_PASSE = "Saisie du mot de passe"


def programmes_muets(dossier):
    """Un ouvreur de documents qui rend la main sans rien ouvrir."""
    os.makedirs(dossier)
    for nom in ("xdg-open",):
        chemin = os.path.join(dossier, nom)
        with open(chemin, "w") as f:
            f.write("#!/bin/sh\nexit 0\n")
        os.chmod(chemin, stat.S_IRWXU)


class Visite:
    def __init__(self, p):
        self.p = p
        self.appuyes = {}  # titre de la fenêtre -> noms des boutons appuyés

    def bouton(self, fenetre, nom):
        return attendre(
            lambda: next((n for n in tous(fenetre)
                          if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == nom
                          and visible(n) and actif(n)), None),
            f"pas de bouton « {nom} » utilisable dans « {fenetre.name} »")

    def appuyer(self, fenetre, nom, titre=None):
        """L'appui chronométré ; titre : la fenêtre à qui on le compte (son nom sinon)."""
        bouton = self.bouton(fenetre, nom)
        titre = titre or fenetre.name
        debut = time.monotonic()
        try:
            bouton.queryAction().doAction(0)
        except Exception as e:
            raise Echec(f"« {nom} » dans « {titre} » : pas de réponse au bout de "
                        f"{time.monotonic() - debut:.1f} s ({e})")
        duree = time.monotonic() - debut
        if duree > DELAI_APPUI:
            raise Echec(f"« {nom} » dans « {titre} » ne répond qu'au bout de {duree:.1f} s")
        self.appuyes.setdefault(titre, set()).add(nom)

    def fermer(self, titre, nom):
        """Ferme la fenêtre de ce titre par son bouton, et attend qu'elle soit partie."""
        self.appuyer(self.p.fenetre(titre), nom)
        attendre(lambda: self.p.absente(titre), f"« {titre} » reste ouverte après « {nom} »")

    def repondre(self, message, nom):
        """Le bouton de la boîte qui dit ce message, puis la boîte partie."""
        boite = self.p.boite(message)
        self.appuyer(boite, nom, message)
        attendre_boite_partie(boite, message)

    def echap(self, titre):
        """Une fenêtre sans bouton (l'aide aux accents) se ferme par Échap, clavier donné."""
        ids = subprocess.run(["xdotool", "search", "--all", "--pid", str(self.p.processus.pid),
                              "--name", f"^{titre}$"], capture_output=True, text=True).stdout
        for i in ids.split():
            subprocess.run(["xdotool", "windowfocus", "--sync", i, "key", "Escape"], check=True)
        attendre(lambda: self.p.absente(titre), f"« {titre} » reste ouverte après Échap")

    @staticmethod
    def montres(fenetre):
        return {n.name for n in tous(fenetre)
                if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and visible(n)}

    def tout_appuye(self, titre, montres):
        """Chaque bouton que montrait la fenêtre a été appuyé."""
        oublies = montres - self.appuyes.get(titre, set())
        if oublies:
            raise Echec(f"boutons de « {titre} » non essayés : {sorted(oublies)}")

    def mot_de_passe(self, valeur):
        boite = self.p.fenetre(MOT_DE_PASSE)
        self.p.ecrire(boite, "Mot de passe", valeur)
        self.appuyer(boite, "Valider")
        attendre(lambda: self.p.absente(MOT_DE_PASSE), "la boîte du mot de passe reste")

    def commencer(self, depart):
        """L'exercice choisi dans la fenêtre de départ, quel que soit le dossier montré."""
        liste = self.p.objet(depart, pyatspi.ROLE_LIST, "Exercices")
        if not any(n.name == EXERCICE for n in tous(liste) if n.getRole() ==
                   pyatspi.ROLE_LIST_ITEM):
            self.p.choisir_dossier(depart, "[+] Dictées")
        self.p.choisir_dossier(depart, EXERCICE)
        self.appuyer(depart, "Commencer")
        # Le même élève, revenu par « Nouvel exercice », n'a pas à le redonner.
        attendre(lambda: not self.p.absente(MOT_DE_PASSE) or self.p.absente(DEPART),
                 "ni mot de passe demandé, ni exercice commencé")
        if not self.p.absente(MOT_DE_PASSE):
            self.mot_de_passe("velo")
        attendre(lambda: self.p.absente(DEPART), "la fenêtre de départ reste ouverte")
        return self.p.fenetre(TITRE + " - Elève : Tom")


def module_enseignant(v, depart):
    v.appuyer(depart, "Accéder au module enseignant")
    v.mot_de_passe("maitresse")
    module = v.p.boite("MODULE ENSEIGNANT")
    titre = module.name
    montres = v.montres(module)
    v.appuyer(module, "Supprimer un élève")
    v.repondre("Voulez-vous vraiment supprimer l'élève", "Non")
    # Confiés au bureau, ici muet : rien ne s'ouvre.
    for nom in ("Gérer les groupes", "Configurer", "Modifier", "Actualiser",
                "Banque d'exercices", "Aide"):
        v.appuyer(module, nom)
    # Sans CHEMINLOGSON, l'enregistreur de Plumeson.
    v.appuyer(module, "Enregistrer un son")
    v.fermer("Enregistrer un son", "Fermer")
    v.appuyer(module, "Créer un exercice")
    v.fermer("Créer un exercice", "Fermer")
    v.appuyer(module, "Imprimer")
    v.fermer("Imprimer le bilan", "Annuler")
    v.appuyer(module, "A propos...")
    v.fermer("A propos...", "OK")
    v.appuyer(module, "Classe")
    v.fermer("Classe CE1 Bleus", "Fermer")
    v.appuyer(module, "Quitter")
    attendre(lambda: v.p.absente(titre), "le module enseignant reste ouvert après « Quitter »")
    v.tout_appuye(titre, montres)


def fenetre_de_depart(v):
    depart = v.p.fenetre(DEPART)
    v.p.choisir(depart, "Groupe", "CE1 Bleus")
    v.p.choisir(depart, "Élève", "Tom")
    montres = v.montres(depart)
    v.appuyer(depart, "Voir mon bilan")
    v.fermer(MOT_DE_PASSE, "Annuler")
    v.repondre("Mot de passe incorrect.", "OK")
    v.appuyer(depart, "Quitter")
    v.repondre("Veux-tu vraiment quitter le logiciel ?", "Annuler")
    # Annulé, le nouvel élève laisse la liste sur « Visiteur ».
    v.appuyer(depart, "Nouvel élève")
    v.appuyer(v.p.fenetre("Nouvel élève"), "Valider")
    v.repondre("Saisis ton prénom.", "OK")
    v.fermer("Nouvel élève", "Annuler")
    module_enseignant(v, depart)
    v.p.choisir_dossier(depart, "[+] Dictées")
    v.appuyer(depart, "Revenir au dossier parent")
    v.p.objet(depart, pyatspi.ROLE_LIST_ITEM, "[+] Dictées",
              quoi="« Revenir au dossier parent » ne remonte pas")
    exercice = v.commencer(depart)
    v.tout_appuye(DEPART, montres)
    return exercice


def exercice_et_quitter(v, exercice):
    titre = exercice.name
    montres = v.montres(exercice)
    v.appuyer(exercice, "J'écoute")
    # Le ralenti, permis une fois l'item écouté, ne demande rien et rend la main aussitôt.
    v.appuyer(exercice, "Réécouter lentement")
    v.appuyer(exercice, "Comment écrire un accent ?")
    v.p.fenetre("Aide")
    v.echap("Aide")
    v.p.ecrire(exercice, "Ma réponse", "zut")
    v.appuyer(exercice, "J'ai écrit")
    v.repondre("Ce n'est pas la bonne réponse. Essaie encore.", "Ok")
    # La rangée des lettres accentuées : chaque touche écrit sa lettre dans la réponse.
    for nom in sorted(n for n in montres if len(n) == 1):
        v.appuyer(exercice, nom)
    v.appuyer(exercice, "Arrêter l'exercice")
    boutons_quitter = v.montres(v.p.fenetre("Quitter"))
    v.fermer("Quitter", "Annuler")
    # La fenêtre de départ, modale, s'ouvre derrière l'appui : il a déjà répondu.
    v.appuyer(exercice, "Arrêter l'exercice")
    v.appuyer(v.p.fenetre("Quitter"), "Nouvel exercice")
    exercice = v.commencer(v.p.fenetre(DEPART))
    v.appuyer(exercice, "Arrêter l'exercice")
    v.appuyer(v.p.fenetre("Quitter"), "Quitter")
    v.p.finir()
    v.tout_appuye(titre, montres)
    v.tout_appuye("Quitter", boutons_quitter)


def parcours(travail, programmes):
    dossier = dossier_programme(programme, demo, os.path.join(travail, "programme"))
    muets = os.path.join(travail, "muets")
    programmes_muets(muets)
    os.environ["PATH"] = muets + os.pathsep + os.environ["PATH"]
    p = Programme(dossier, os.path.join(travail, "appuis.log"))
    programmes.append(p)
    v = Visite(p)
    exercice = fenetre_de_depart(v)
    exercice_et_quitter(v, exercice)


debut = time.monotonic()
executer(parcours)
print(f"chaque bouton répond en moins de {DELAI_APPUI:.0f} s ({time.monotonic() - debut:.0f} s)")
