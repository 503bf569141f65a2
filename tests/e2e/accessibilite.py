#!/usr/bin/python3
"""Le vrai programme vu par un lecteur d'écran : sous Xvfb, par le bus d'accessibilité,
on retrouve la fenêtre d'exercice et ses commandes par leur nom, puis la fenêtre de départ,
et on quitte le programme par ses boutons comme le ferait un utilisateur."""
import ctypes
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

# Arrêté par le script qui nous lance : on passe quand même par le nettoyage.
signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))

programme, demo = sys.argv[1], sys.argv[2]
travail = tempfile.mkdtemp()
shutil.copytree(demo, travail, dirs_exist_ok=True)
shutil.copy(programme, os.path.join(travail, "plumeson"))
journal = os.path.join(travail, "sortie.log")


def mourir_avec_le_parent():
    # PR_SET_PDEATHSIG : le programme ne nous survit pas si on est tué sans nettoyer.
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)


env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", SDL_AUDIODRIVER="dummy")
with open(journal, "wb") as sortie:
    app = subprocess.Popen([os.path.join(travail, "plumeson")], env=env, stdout=sortie,
                           stderr=subprocess.STDOUT, preexec_fn=mourir_avec_le_parent)


def attendre(trouver, delai=15):
    fin = time.time() + delai
    while time.time() < fin:
        try:
            resultat = trouver()
        except Exception:
            # Une application qui arrive ou part sur le bus pendant qu'on le parcourt.
            resultat = None
        if resultat:
            return resultat
        time.sleep(0.1)
    return None


def application():
    if app.poll() is not None:
        sys.exit(f"ÉCHEC : le programme s'est arrêté au démarrage (code {app.returncode}) :\n"
                 + open(journal, errors="replace").read())
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.name.startswith("Plumeson"):
            return a
    return None


def tous(racine):
    pile = [racine]
    while pile:
        n = pile.pop()
        if n is None:
            continue
        yield n
        pile.extend(n[i] for i in range(n.childCount))


def chercher(racine, role, nom):
    for n in tous(racine):
        if n.getRole() == role and n.name == nom:
            return n
    return None


erreurs = []
try:
    appli = attendre(application)
    if not appli:
        sys.exit("ÉCHEC : Plumeson n'apparaît pas sur le bus d'accessibilité en 15 s")
    fenetre = attendre(lambda: chercher(appli, pyatspi.ROLE_FRAME, "Plumeson - Version 2.0"))
    if not fenetre:
        sys.exit("ÉCHEC : pas de fenêtre « Plumeson - Version 2.0 »")

    boutons = ["J'écoute", "J'ai écrit", "Arrêter l'exercice", "Comment écrire un accent ?"]
    for nom in boutons:
        if not chercher(fenetre, pyatspi.ROLE_PUSH_BUTTON, nom):
            erreurs.append(f"bouton « {nom} » introuvable")
    noms = {n.name for n in tous(fenetre)}
    for nom in ["Ma réponse", "J'observe", "Message"]:
        if nom not in noms:
            erreurs.append(f"« {nom} » introuvable")

    # La fenêtre de départ s'ouvre par-dessus : on la reconnaît à ses listes et on quitte le
    # programme par son bouton, puis "OK" dans la boîte qui demande confirmation.
    depart = attendre(lambda: chercher(appli, pyatspi.ROLE_DIALOG, "Choix dossier")
                      or chercher(appli, pyatspi.ROLE_FRAME, "Choix dossier"))
    if not depart:
        sys.exit("ÉCHEC : pas de fenêtre de départ « Choix dossier »")
    noms = {n.name for n in tous(depart)} | {n.description for n in tous(depart)}
    for nom in ["Groupe", "Élève", "Exercices"]:
        if nom not in noms:
            erreurs.append(f"« {nom} » introuvable dans la fenêtre de départ")
    quitter = chercher(depart, pyatspi.ROLE_PUSH_BUTTON, "Quitter")
    if not quitter:
        sys.exit("ÉCHEC : pas de bouton « Quitter » dans la fenêtre de départ")
    quitter.queryAction().doAction(0)
    ok = attendre(lambda: chercher(appli, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    if not ok:
        erreurs.append("pas de bouton OK dans la boîte « Veux-tu vraiment quitter le logiciel ? »")
    else:
        ok.queryAction().doAction(0)
        # Le son d'adieu dure 3 s, puis le programme se ferme de lui-même.
        fin = time.time() + 15
        while app.poll() is None and time.time() < fin:
            time.sleep(0.1)
        if app.poll() is None:
            erreurs.append("le programme ne se ferme pas après « Quitter »")
        elif app.returncode != 0:
            erreurs.append(f"le programme finit avec le code {app.returncode}")
        elif glob.glob(os.path.join(travail, "Bilan_*.txt")):
            erreurs.append("le journal de la partie reste après la fermeture")
finally:
    app.kill()
    app.wait()
    shutil.rmtree(travail, ignore_errors=True)

if erreurs:
    sys.exit("ÉCHEC : " + " ; ".join(erreurs))
print("fenêtres et commandes accessibles par leur nom ; programme quitté par ses boutons")
