#!/usr/bin/python3
"""Les captures d'écran de docs/captures, prises sur le vrai programme mené par le bus
d'accessibilité (comme les parcours de bout en bout), sous le Xvfb et le gestionnaire de
fenêtres lancés par captures.sh.
usage : captures.py DOSSIER_PROGRAMME DOSSIER_CAPTURES DOSSIER_E2E"""
import ctypes
import os
import re
import struct
import subprocess
import sys
import time

dossier, sortie, e2e = sys.argv[1:4]
sys.path.insert(0, e2e)

import pyatspi  # noqa: E402

from lecteur_ecran import (BIEN, ESSAIE, Echec, Programme, attendre, texte,  # noqa: E402
                           tous)

GROUPE, ELEVE, MOT_DE_PASSE = "CE1 Bleus", "Léa", "soleil"
ENSEIGNANT = "maitresse"
DOSSIER, EXERCICE = "[+] CE1", "Mots simples"
SECONDES_CHRONO = 5


class Ouvertures:
    """Les sons ouverts par le programme dans le dossier de l'exercice (inotify). Dans cet
    exercice, le nom du son écouté est la réponse attendue : rien à deviner dans l'image."""
    IN_OPEN = 0x20

    def __init__(self, chemin):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0 or self.libc.inotify_add_watch(self.fd, chemin.encode(),
                                                      self.IN_OPEN) < 0:
            raise Echec(f"inotify refusé sur {chemin}")

    def noms(self):
        try:
            lu = os.read(self.fd, 65536)
        except BlockingIOError:
            return []
        noms, i = [], 0
        while i < len(lu):
            _, _, _, longueur = struct.unpack_from("iIII", lu, i)
            i += 16
            noms.append(lu[i:i + longueur].rstrip(b"\0").decode())
            i += longueur
        return noms

    def vider(self):
        while self.noms():
            pass

    def son_ouvert(self):
        vus = []

        def trouver():
            vus.extend(n for n in self.noms() if n.endswith(".wav"))
            return vus[-1] if vus else None
        return attendre(trouver, "aucun son ouvert après « J'écoute »")[:-4]


def faute(mot):
    """Une faute d'élève plausible."""
    for juste, faux in (("é", "e"), ("mm", "m"), ("ss", "s"), ("ai", "è"), ("eil", "eille"),
                        ("at", "a")):
        if juste in mot:
            return mot.replace(juste, faux, 1)
    return mot[:-1]


def x(commande):
    return subprocess.run(commande, capture_output=True, text=True, check=True).stdout


def cadres(p, titres):
    """Les rectangles, cadre du gestionnaire compris, des fenêtres montrées du programme dont
    le titre est l'un de ceux-là."""
    rects = []
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(p.processus.pid)],
                         capture_output=True, text=True).stdout.split()
    for i in ids:
        if x(["xdotool", "getwindowname", i]).rstrip("\n") not in titres:
            continue
        info = x(["xwininfo", "-id", i])
        if "IsViewable" not in info:
            continue
        v = {k: int(re.search(k + r":\s+(-?[0-9]+)", info).group(1))
             for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
        bords = re.search(r"= ([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)",
                          x(["xprop", "-id", i, "_NET_FRAME_EXTENTS"]))
        # Sans cadre posé, la fenêtre n'est pas encore prise en main par le gestionnaire.
        if not bords:
            continue
        g, d, h, b = map(int, bords.groups())
        rects.append((v["Absolute upper-left X"] - g, v["Absolute upper-left Y"] - h,
                      v["Absolute upper-left X"] + v["Width"] + d,
                      v["Absolute upper-left Y"] + v["Height"] + b))
    return rects


def capturer(p, nom, *titres):
    """L'écran rogné autour des fenêtres de ces titres (la fenêtre et sa boîte), pas autour
    de celles qui restent derrière."""
    # Le pointeur loin des boutons : ni survol ni bulle d'aide sur l'image.
    subprocess.run(["xdotool", "mousemove", "2000", "2000"], check=True)
    attendre(lambda: len(cadres(p, titres)) >= len(titres),
             f"fenêtres {titres} pas montrées pour {nom}")
    # Le temps que le gestionnaire pose les cadres et que tout soit repeint.
    time.sleep(1)
    rects = cadres(p, titres)
    largeur, hauteur = map(int, re.search(r"dimensions:\s+([0-9]+)x([0-9]+)",
                                          x(["xdpyinfo"])).groups())
    g = max(0, min(r[0] for r in rects))
    h = max(0, min(r[1] for r in rects))
    d = min(largeur, max(r[2] for r in rects))
    b = min(hauteur, max(r[3] for r in rects))
    chemin = os.path.join(sortie, nom + ".png")
    subprocess.run(["import", "-window", "root", "-crop", f"{d - g}x{b - h}+{g}+{h}",
                    "+repage", "-strip", chemin], check=True)
    print(f"{nom}.png : {d - g}x{b - h}")


def touche(titre, touche):
    """Une touche envoyée à la fenêtre de ce titre, rendue active d'abord."""
    fenetre = x(["xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(titre) + "$"])
    fenetre = fenetre.split()[0]
    subprocess.run(["xdotool", "windowactivate", "--sync", fenetre], check=True)
    subprocess.run(["xdotool", "key", "--clearmodifiers", touche], check=True)


def ecouter(p, ouvertures):
    ouvertures.vider()
    p.appuyer(p.exercice(), "J'écoute")
    return ouvertures.son_ouvert()


def repondre(p, reponse, retour, nom=None):
    f = p.exercice()
    p.ecrire(f, "Ma réponse", reponse)
    p.appuyer(f, "J'ai écrit")
    boite = p.boite(retour)
    if nom:
        capturer(p, nom, f.name, boite.name)
    p.repondre(retour, "Ok")


def fin_de_partie(p):
    """Vrai quand la partie finie le dit ; faux quand un autre item attend d'être écouté."""
    def trouver():
        noeuds = [n for f in p.fenetres() for n in tous(f)]
        # La fin d'abord : sous sa boîte, « J'écoute » peut rester actif.
        if any(n.getRole() == pyatspi.ROLE_LABEL and "Veux-tu en sélectionner un autre ?"
               in n.name for n in noeuds):
            return "fin"
        if any(n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "J'écoute"
               and n.getState().contains(pyatspi.STATE_ENABLED) for n in noeuds):
            return "item"
        return None
    # Le temps que la boîte de fin, s'il y en a une, soit montrée.
    time.sleep(0.5)
    return attendre(trouver, "ni item suivant ni fin de partie") == "fin"


def eleve(travail):
    ouvertures = Ouvertures(os.path.join(dossier, "_Medias", "CE1", EXERCICE))
    p = Programme(dossier, os.path.join(travail, "eleve.log"))
    try:
        depart = p.fenetre("Choix dossier")
        p.choisir(depart, "Groupe", GROUPE)
        p.choisir(depart, "Élève", ELEVE)
        p.choisir_dossier(depart, DOSSIER)
        p.choisir_dossier(depart, EXERCICE)
        capturer(p, "depart", depart.name)
        p.appuyer(depart, "Commencer")
        boite = p.fenetre("Saisie du mot de passe")
        p.ecrire(boite, "Mot de passe", MOT_DE_PASSE)
        p.appuyer(boite, "Valider")

        choix = p.fenetre("Choix nombre d'items")
        capturer(p, "choix-nb-items", p.exercice().name, choix.name)
        p.objet(choix, pyatspi.ROLE_RADIO_BUTTON, "4 items (20 points)").queryAction().doAction(0)
        p.appuyer(choix, "Ok")
        attendre(lambda: p.absente("Choix nombre d'items"), "le choix du nombre d'items reste")

        exercice = p.exercice()
        item = ecouter(p, ouvertures)
        # Le chronomètre tourne quelques secondes avant la capture.
        time.sleep(SECONDES_CHRONO)
        capturer(p, "exercice", exercice.name)
        repondre(p, faute(item), ESSAIE, "reponse-fausse")
        repondre(p, item, BIEN, "reponse-bonne")

        item = ecouter(p, ouvertures)
        p.appuyer(exercice, "Comment écrire un accent ?")
        capturer(p, "aide-accents", exercice.name, p.fenetre("Aide").name)
        touche("Aide", "Escape")
        attendre(lambda: p.absente("Aide"), "l'aide aux accents reste ouverte")

        p.appuyer(exercice, "Arrêter l'exercice")
        capturer(p, "quitter", exercice.name, p.fenetre("Quitter").name)
        p.appuyer(p.fenetre("Quitter"), "Annuler")
        attendre(lambda: p.absente("Quitter"), "la boîte « Quitter » reste ouverte")

        repondre(p, item, BIEN)
        # Les items manqués reviennent : on répond juste jusqu'à la fin de la partie.
        while not fin_de_partie(p):
            repondre(p, ecouter(p, ouvertures), BIEN)
        p.repondre("Veux-tu en sélectionner un autre ?", "Non")
        p.repondre("Veux-tu voir ton bilan ?", "Oui")
        bilan = p.fenetre("Bilans de " + ELEVE)
        p.objet(bilan, pyatspi.ROLE_LABEL, "MON BILAN")
        capturer(p, "bilan-eleve", bilan.name)
        p.appuyer(bilan, "Quitter")
        p.finir()
    except Echec:
        print(p.etat(), file=sys.stderr)
        raise
    finally:
        p.arreter()


def enseignant(travail):
    p = Programme(dossier, os.path.join(travail, "enseignant.log"))
    try:
        depart = p.fenetre("Choix dossier")
        p.choisir(depart, "Groupe", GROUPE)
        p.appuyer(depart, "Accéder au module enseignant")
        boite = p.fenetre("Saisie du mot de passe")
        p.ecrire(boite, "Mot de passe", ENSEIGNANT)
        p.appuyer(boite, "Valider")
        module = p.boite("MODULE ENSEIGNANT")
        p.choisir(module, "Élève", ELEVE)
        vue = p.objet(module, pyatspi.ROLE_TEXT, "Items réussis")
        attendre(lambda: texte(vue).strip(), "pas d'items réussis montrés")
        capturer(p, "bilan-enseignant", module.name)

        # L'analyse des erreurs : la démonstration date d'une autre année scolaire.
        p.objet(module, pyatspi.ROLE_PAGE_TAB, "Analyse").queryAction().doAction(0)
        p.choisir(module, "Période", "Tout")
        analyse = p.objet(module, pyatspi.ROLE_TEXT, "Analyse")
        attendre(lambda: "maizon" in texte(analyse), "pas d'erreur montrée dans l'analyse")
        capturer(p, "analyse", module.name)

        p.appuyer(module, "Classe")
        classe = p.fenetre("Classe " + GROUPE)
        p.choisir(classe, "Période", "Tout")
        capturer(p, "classe", classe.name)
        p.appuyer(classe, "Fermer")
        attendre(lambda: p.absente(classe.name), "la vue de la classe reste ouverte")

        # Le fabricant d'exercices sur un dossier de la démonstration, une réponse tapée.
        p.appuyer(module, "Créer un exercice")
        createur = p.fenetre("Créer un exercice")
        p.choisir(createur, "Dossier de l'exercice", "CE1/Mots simples")
        p.ecrire(createur, "Réponse", "la clé£la clef")
        capturer(p, "createur", createur.name)
        p.appuyer(createur, "Fermer")
        attendre(lambda: p.absente(createur.name), "le fabricant d'exercices reste ouvert")
        p.appuyer(module, "Quitter")
        p.appuyer(depart, "Quitter")
        p.repondre("Veux-tu vraiment quitter le logiciel ?", "OK")
        p.finir()
    except Echec:
        print(p.etat(), file=sys.stderr)
        raise
    finally:
        p.arreter()


travail = os.environ.get("TMPDIR", "/tmp")
try:
    eleve(travail)
    enseignant(travail)
except Echec as e:
    sys.exit(f"ÉCHEC : {e}")
