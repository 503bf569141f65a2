#!/usr/bin/python3
"""Le vrai programme vu par un lecteur d'écran : sous Xvfb, par le bus d'accessibilité,
on retrouve la fenêtre d'exercice, ses commandes par leur nom, et on ferme la boîte
d'information comme le ferait un utilisateur au clavier."""
import ctypes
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

    # Aucun exercice choisi : la boîte d'information se ferme par son bouton OK.
    ok = attendre(lambda: chercher(appli, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    if not ok:
        erreurs.append("pas de bouton OK dans la boîte d'information")
    else:
        ok.queryAction().doAction(0)
        if not attendre(lambda: not chercher(appli, pyatspi.ROLE_PUSH_BUTTON, "OK"), 5):
            erreurs.append("la boîte d'information ne se ferme pas")
        ecoute = chercher(fenetre, pyatspi.ROLE_PUSH_BUTTON, "J'écoute")
        if ecoute and ecoute.getState().contains(pyatspi.STATE_ENABLED):
            erreurs.append("« J'écoute » actif sans item")
    if app.poll() is not None:
        erreurs.append("le programme s'est arrêté")
finally:
    app.kill()
    app.wait()
    shutil.rmtree(travail, ignore_errors=True)

if erreurs:
    sys.exit("ÉCHEC : " + " ; ".join(erreurs))
print("fenêtre et commandes accessibles par leur nom ; boîte d'information fermée")
