"""Ce qu'ont en commun les parcours de bout en bout : un dossier de programme à nous, le vrai
programme lancé dessus, mené par le bus d'accessibilité comme par un lecteur d'écran (rôles
et noms accessibles ; un clic par la souris seulement pour les entrées de listes, qui n'ont
pas d'interface de sélection), et les fichiers relus octet par octet."""
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import wave

import pyatspi

# Arrêté par le script qui nous lance : on passe quand même par le nettoyage.
signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))

SEPARATEUR = "-" * 68
TITRE = "Plumeson - Version 2.0"
# Ce qui change d'une exécution à l'autre, masqué dans les lignes attendues.
DATE = r"[0-9A-Za-z./-]+(?: [0-9A-Za-z./-]+){0,2}"
HEURE = r"[0-9]{1,2}:[0-9]{2}:[0-9]{2}"
DUREE = r"(?:[0-9]+ h )?(?:[0-9]+ min )?[0-9]+ s"
# Les retours de la fenêtre « Plumeson » après une réponse.
BIEN = "C'est bien, continue."
ESSAIE = "Ce n'est pas la bonne réponse. Essaie encore."
VA_S_AFFICHER = "Non, la bonne réponse va s'afficher puis disparaître."


class Echec(Exception):
    pass


def attendre(trouver, quoi, delai=15):
    """Le premier résultat vrai de trouver() avant le délai ; sinon l'échec dit ce qui manque."""
    fin = time.time() + delai
    while True:
        try:
            resultat = trouver()
        except Echec:
            raise
        except Exception:
            # Un objet qui arrive ou part sur le bus pendant qu'on le parcourt.
            resultat = None
        if resultat:
            return resultat
        if time.time() > fin:
            raise Echec(f"en {delai} s : {quoi}")
        time.sleep(0.05)


def tous(racine):
    pile = [racine]
    while pile:
        n = pile.pop()
        if n is None:
            continue
        yield n
        pile.extend(n[i] for i in range(n.childCount))


def visible(n):
    return n.getState().contains(pyatspi.STATE_SHOWING)


def attendre_boite_partie(boite, message):
    """Attend que la boîte qui disait ce message soit partie : ce qui suit sa fermeture (item
    suivant, réponse effacée) est fait avant d'aller plus loin."""
    def partie():
        try:
            return not visible(boite) or not any(
                message in n.name for n in tous(boite) if n.getRole() == pyatspi.ROLE_LABEL)
        except Exception:
            # Une boîte détruite n'est plus sur le bus.
            return True
    attendre(partie, f"la boîte « {message} » reste ouverte")


def actif(n):
    return n.getState().contains(pyatspi.STATE_ENABLED)


def texte(n):
    t = n.queryText()
    return t.getText(0, t.characterCount)


def son(chemin, secondes=0.4):
    """Un petit son WAV (un bip), assez long pour être lu comme un vrai."""
    with wave.open(chemin, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(8000)
        n = int(8000 * secondes)
        w.writeframes(b"".join(
            int(8000 * (1 if (i // 10) % 2 else -1)).to_bytes(2, "little", signed=True)
            for i in range(n)))


def dossier_programme(programme, demo, racine):
    """Une copie du dossier de démonstration, sans bruitage (pas d'attente d'adieu), avec un
    dossier de dossiers « Dictées » qui tient l'exercice « Mots à écrire » de deux items
    aux réponses connues ; l'indice (compagnon texte) dit lequel est tiré."""
    shutil.copytree(demo, racine, dirs_exist_ok=True)
    shutil.copy(programme, os.path.join(racine, "plumeson"))
    for vieux in os.listdir(racine):
        if vieux.startswith("Bilan_"):
            os.remove(os.path.join(racine, vieux))
    ini = os.path.join(racine, "plumeson.ini")
    with open(ini, "rb") as f:
        contenu = f.read()
    contenu, n = re.subn(rb"(?m)^BRUITAGE=[^\r\n]*", b"BRUITAGE=NON", contenu)
    if n != 1:
        raise Echec("plumeson.ini de démonstration sans ligne BRUITAGE=")
    with open(ini, "wb") as f:
        f.write(contenu)
    medias = os.path.join(racine, "_Medias")
    shutil.rmtree(medias)
    exercice = os.path.join(medias, "Dictées", "Mots à écrire")
    os.makedirs(exercice)
    for nom, indice in ITEMS.items():
        son(os.path.join(exercice, nom + ".wav"))
        with open(os.path.join(exercice, nom + ".txt"), "wb") as f:
            f.write(indice.encode("cp1252") + b"\r\n")
    return racine


# Réponse attendue -> indice montré dans la boîte « Message » à la première écoute.
ITEMS = {"chat": "Indice : un animal.", "le vélo": "Indice : on pédale."}
EXERCICE = "Mots à écrire"


def lire(chemin):
    with open(chemin, "rb") as f:
        return f.read()


def verifier_fichier(chemin, lignes):
    """Le fichier, octet par octet : Windows-1252, CR LF après chaque ligne. Dans les lignes
    attendues, {DATE}, {HEURE} et {DUREE} valent n'importe quelle date, heure ou durée."""
    motif = b""
    for ligne in lignes:
        for morceau in re.split(r"(\{DATE\}|\{HEURE\}|\{DUREE\}|\{DATE10\})", ligne):
            if morceau == "{DATE}":
                motif += DATE.encode()
            elif morceau == "{DATE10}":
                # La date complétée à gauche jusqu'à dix caractères.
                motif += rb" *" + DATE.encode()
            elif morceau == "{HEURE}":
                motif += HEURE.encode()
            elif morceau == "{DUREE}":
                motif += DUREE.encode()
            else:
                motif += re.escape(morceau.encode("cp1252"))
        motif += rb"\r\n"
    contenu = lire(chemin)
    if not re.fullmatch(motif, contenu):
        attendu = "\n".join(lignes)
        raise Echec(f"{os.path.basename(chemin)} ne contient pas ce qu'il faut.\n"
                    f"attendu :\n{attendu}\nlu :\n{contenu!r}")


def photo(racine):
    """Chaque dossier et chaque fichier sous la racine, avec son contenu."""
    vu = {}
    for dossier, sous, fichiers in os.walk(racine):
        for d in sous:
            vu[os.path.relpath(os.path.join(dossier, d), racine)] = None
        for f in fichiers:
            with open(os.path.join(dossier, f), "rb") as lu:
                vu[os.path.relpath(os.path.join(dossier, f), racine)] = lu.read()
    return vu


def mourir_avec_le_parent():
    # PR_SET_PDEATHSIG : le programme ne nous survit pas si on est tué sans nettoyer.
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)


def vue_de_la_classe(p, module, groupe, eleves):
    """La vue de la classe ouverte depuis le module enseignant : une ligne par élève, le vrai
    graphique, pas la ligne qui dit que son module manque, et les courbes de progrès ; puis
    fermée."""
    p.appuyer(module, "Classe")
    classe = p.fenetre("Classe " + groupe)
    tableau = p.objet(classe, pyatspi.ROLE_TABLE, "Élèves")
    cellules = {n.name for n in tous(tableau) if n.getRole() == pyatspi.ROLE_TABLE_CELL}
    if not eleves <= cellules:
        raise Echec(f"le tableau de la classe n'a pas {sorted(eleves)} : {sorted(cellules)!r}")
    graphique = attendre(
        lambda: next((n for n in tous(classe) if n.name == "Erreurs du groupe par type"
                      and n.getRole() != pyatspi.ROLE_LABEL), None),
        "pas de graphique dans la vue de la classe")
    if not graphique.description.startswith("phonétique "):
        raise Echec(f"le graphique ne dit pas ses nombres : {graphique.description!r}")
    # Les progrès du groupe, dans leur onglet : les nombres de chaque semaine.
    onglet = p.objet(classe, pyatspi.ROLE_PAGE_TAB, "Progrès par semaine")
    onglet.queryAction().doAction(0)
    courbes = attendre(
        lambda: next((n for n in tous(classe) if n.name == "Progrès du groupe par semaine"
                      and n.description.startswith("Semaine du ")), None),
        "pas de courbes de progrès dans la vue de la classe")
    if "réussis au premier essai" not in courbes.description:
        raise Echec(f"les courbes ne disent pas leurs nombres : {courbes.description!r}")
    p.appuyer(classe, "Fermer")
    attendre(lambda: p.absente("Classe " + groupe), "la vue de la classe reste ouverte")


class Programme:
    """Une exécution du programme sur un dossier, vue par le bus d'accessibilité."""

    def __init__(self, dossier, sortie):
        self.dossier = dossier
        executable = os.path.join(dossier, "plumeson")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", SDL_AUDIODRIVER="dummy")
        self.sortie = sortie
        with open(self.sortie, "wb") as sortie:
            self.processus = subprocess.Popen([executable], cwd=dossier, env=env, stdout=sortie,
                                              stderr=subprocess.STDOUT,
                                              preexec_fn=mourir_avec_le_parent)
        self._appli = None

    def journal_du_programme(self):
        return open(self.sortie, errors="replace").read()

    def appli(self):
        if self._appli is not None:
            return self._appli

        def trouver():
            if self.processus.poll() is not None:
                raise Echec(f"le programme s'est arrêté (code {self.processus.returncode}) :\n"
                            + self.journal_du_programme())
            for a in pyatspi.Registry.getDesktop(0):
                if a is not None and a.get_process_id() == self.processus.pid:
                    return a
            return None

        self._appli = attendre(trouver, "le programme n'apparaît pas sur le bus")
        return self._appli

    def fenetres(self):
        return [f for f in self.appli() if f is not None and visible(f)]

    def fenetre(self, titre, delai=15):
        return attendre(lambda: next((f for f in self.fenetres() if f.name == titre), None),
                        f"pas de fenêtre « {titre} »", delai)

    def boite(self, message, delai=15):
        """La fenêtre montrée qui dit ce message (boîte de message, retour après réponse)."""
        def trouver():
            for f in self.fenetres():
                for n in tous(f):
                    if n.getRole() == pyatspi.ROLE_LABEL and message in n.name:
                        return f
            return None
        return attendre(trouver, f"pas de boîte « {message} »", delai)

    def absente(self, titre):
        return not any(f.name == titre for f in self.fenetres())

    @staticmethod
    def objet(racine, role, nom=None, description=None, quoi=None, delai=15):
        def trouver():
            for n in tous(racine):
                if (n.getRole() == role and (nom is None or n.name == nom)
                        and (description is None or n.description == description)
                        and visible(n)):
                    return n
            return None
        quoi = quoi or f"pas de « {nom or description} » dans « {racine.name} »"
        return attendre(trouver, quoi, delai)

    def appuyer(self, racine, nom, delai=15):
        """Le bouton de ce nom, une fois utilisable, actionné comme par un lecteur d'écran."""
        bouton = attendre(
            lambda: next((n for n in tous(racine)
                          if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == nom
                          and visible(n) and actif(n)), None),
            f"pas de bouton « {nom} » utilisable dans « {racine.name} »", delai)
        bouton.queryAction().doAction(0)

    def ecrire(self, racine, nom, valeur):
        champ = attendre(
            lambda: next((n for n in tous(racine)
                          if n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT)
                          and n.name == nom and visible(n) and actif(n)), None),
            f"pas de champ « {nom} » utilisable dans « {racine.name} »")
        champ.queryEditableText().setTextContents(valeur)

    def repondre(self, message, bouton):
        """Le bouton de la boîte qui dit ce message ; on attend qu'elle soit partie : ce qui
        suit sa fermeture (item suivant, réponse effacée) est fait avant d'aller plus loin."""
        boite = self.boite(message)
        self.appuyer(boite, bouton)
        attendre_boite_partie(boite, message)

    def lever(self, titre):
        """Sans gestionnaire de fenêtres, la fenêtre de ce titre mise au-dessus des autres (un
        autre programme peut la couvrir) : un clic de souris doit tomber sur elle."""
        ids = subprocess.run(["xdotool", "search", "--all", "--pid", str(self.processus.pid),
                              "--name", "^" + re.escape(titre) + "$"],
                             capture_output=True, text=True).stdout.split()
        for i in ids:
            subprocess.run(["xdotool", "windowraise", i], check=True)

    @staticmethod
    def cliquer(entree):
        e = entree.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        # Deux clics au même endroit à moins d'un double-clic d'écart n'en font qu'un.
        time.sleep(0.5)
        subprocess.run(["xdotool", "mousemove", str(e.x + e.width // 2),
                        str(e.y + e.height // 2), "click", "1"], check=True)

    def choisir(self, fenetre, description, entree):
        """Dans la liste déroulante décrite ainsi (son nom est son texte), l'entrée cliquée."""
        liste = self.objet(fenetre, pyatspi.ROLE_COMBO_BOX, description=description)
        if liste.name == entree:
            return

        def montree():
            for n in tous(liste):
                if n.getRole() == pyatspi.ROLE_LIST_ITEM and n.name == entree and visible(n):
                    e = n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    if e.width > 0 and e.height > 0:
                        return n
            return None
        # Un clic perdu (la liste s'est ouverte sous l'autre copie, ou trop tard) se refait :
        # on rouvre la liste et on clique encore, trois fois au plus.
        for essai in range(3):
            if essai > 0:
                # Une liste restée ouverte se ferme ; fermée, la fenêtre de départ ignore Échap.
                subprocess.run(["xdotool", "key", "Escape"], check=True)
                time.sleep(0.3)
            self.lever(fenetre.name)
            liste.queryAction().doAction(0)
            self.cliquer(attendre(montree, f"pas d'entrée « {entree} » dans « {description} »"))
            try:
                attendre(lambda: liste.name == entree,
                         f"« {description} » ne passe pas à « {entree} »",
                         5 if essai < 2 else 15)
                return
            except Echec:
                if essai == 2:
                    raise

    def entrees(self, fenetre, description):
        liste = self.objet(fenetre, pyatspi.ROLE_COMBO_BOX, description=description)
        return [n.name for n in tous(liste) if n.getRole() == pyatspi.ROLE_LIST_ITEM]

    def choisir_dossier(self, fenetre, entree):
        liste = self.objet(fenetre, pyatspi.ROLE_LIST, "Exercices")
        element = attendre(
            lambda: next((n for n in tous(liste)
                          if n.getRole() == pyatspi.ROLE_LIST_ITEM and n.name == entree
                          and visible(n)), None),
            f"pas d'entrée « {entree} » dans « Exercices »")
        self.lever(fenetre.name)
        self.cliquer(element)

    def commencer(self, groupe, eleve, mot_de_passe=None):
        """De la fenêtre de départ à l'exercice « Mots à écrire » : groupe, élève, dossier de
        dossiers ouvert, exercice choisi, « Commencer », mot de passe s'il est demandé."""
        depart = self.fenetre("Choix dossier")
        if groupe:
            self.choisir(depart, "Groupe", groupe)
        if eleve:
            self.choisir(depart, "Élève", eleve)
        self.choisir_dossier(depart, "[+] Dictées")
        self.choisir_dossier(depart, EXERCICE)
        self.appuyer(depart, "Commencer")
        if mot_de_passe is not None:
            boite = self.fenetre("Saisie du mot de passe")
            self.ecrire(boite, "Mot de passe", mot_de_passe)
            self.appuyer(boite, "Valider")
        return depart

    def premiere_fois(self, depart, dossiers):
        """Hugo, du groupe « CE2 Verts », commence l'exercice au bout des dossiers donnés
        (ouverts l'un après l'autre) et choisit son mot de passe, « forêt »."""
        self.choisir(depart, "Groupe", "CE2 Verts")
        self.choisir(depart, "Élève", "Hugo")
        for d in dossiers:
            self.choisir_dossier(depart, d)
        self.appuyer(depart, "Commencer")
        boite = self.fenetre("Choix du mot de passe")
        self.ecrire(boite, "Mot de passe", "forêt")
        self.appuyer(boite, "Valider")

    def module_enseignant(self, groupe, mot_de_passe):
        """Le module enseignant ouvert sur ce groupe depuis la fenêtre de départ ; les deux
        fenêtres."""
        depart = self.fenetre("Choix dossier")
        self.choisir(depart, "Groupe", groupe)
        self.appuyer(depart, "Accéder au module enseignant")
        boite = self.fenetre("Saisie du mot de passe")
        self.ecrire(boite, "Mot de passe", mot_de_passe)
        self.appuyer(boite, "Valider")
        return depart, self.boite("MODULE ENSEIGNANT")

    def exercice(self):
        return self.objet(self.appli(), pyatspi.ROLE_FRAME, quoi="pas de fenêtre d'exercice")

    def ecouter(self, items=None):
        """« J'écoute » sur l'item tiré ; sa réponse se lit dans l'indice qui s'affiche
        (items : réponse -> indice, ceux de « Mots à écrire » par défaut)."""
        items = ITEMS if items is None else items
        f = self.exercice()
        self.appuyer(f, "J'écoute")
        message = self.objet(f, pyatspi.ROLE_TEXT, "Message")

        def indice():
            lu = texte(message).strip()
            return next((r for r, i in items.items() if i == lu), None)
        return attendre(indice, "pas d'indice après « J'écoute »")

    def tout_juste(self, items=None):
        """Chaque item tiré une seule fois, reconnu à son indice et répondu juste du premier
        coup ; puis ni autre exercice ni bilan, et le programme finit. L'ordre des réponses."""
        ordre = []
        for _ in (ITEMS if items is None else items):
            reponse = self.ecouter(items)
            if reponse in ordre:
                raise Echec(f"« {reponse} » tiré deux fois")
            ordre.append(reponse)
            self.taper(reponse, BIEN)
        self.repondre("Veux-tu en sélectionner un autre ?", "Non")
        self.repondre("Veux-tu voir ton bilan ?", "Non")
        self.finir()
        return ordre

    def taper(self, reponse, retour):
        """La réponse tapée, « J'ai écrit », puis le retour attendu fermé par « Ok »."""
        f = self.exercice()
        self.ecrire(f, "Ma réponse", reponse)
        self.appuyer(f, "J'ai écrit")
        self.repondre(retour, "Ok")

    def finir(self, delai=15):
        fin = time.time() + delai
        while self.processus.poll() is None and time.time() < fin:
            time.sleep(0.05)
        if self.processus.poll() is None:
            raise Echec("le programme ne se ferme pas")
        if self.processus.returncode != 0:
            raise Echec(f"le programme finit avec le code {self.processus.returncode} :\n"
                        + self.journal_du_programme())

    def journaux(self):
        return sorted(n for n in os.listdir(self.dossier) if re.fullmatch(r"Bilan_[0-9]+\.txt", n))

    def etat(self):
        """Ce que montre le programme, pour comprendre un échec."""
        lignes = []
        try:
            for f in self.fenetres():
                pile = [(f, 1)]
                while pile:
                    n, profondeur = pile.pop()
                    if visible(n) and (n.name or n.description):
                        lignes.append("  " * profondeur + f"{n.getRoleName()} {n.name!r}"
                                      + (f" ({n.description!r})" if n.description else ""))
                    pile.extend((n[i], profondeur + 1) for i in reversed(range(n.childCount)))
        except Exception as e:
            lignes.append(f"  (bus illisible : {e})")
        for nom in self.journaux():
            lignes.append(f"journal {nom} :")
            lignes.append(lire(os.path.join(self.dossier, nom)).decode("cp1252", "replace"))
        return (f"fenêtres montrées par le programme {self.processus.pid} :\n"
                + "\n".join(lignes) + "\n")

    def arreter(self):
        if self.processus.poll() is None:
            self.processus.kill()
        self.processus.wait()



def executer(test):
    """Lance test(travail, programmes) dans un dossier temporaire ; les programmes qu'il a
    lancés sont arrêtés et le dossier effacé ensuite, même en cas d'échec. Un échec finit le
    script avec ce qui manquait et ce que montrait chaque programme."""
    travail = tempfile.mkdtemp(prefix="parcours.")
    programmes = []
    try:
        test(travail, programmes)
    except Echec as e:
        sys.exit(f"ÉCHEC : {e}\n" + "".join(p.etat() for p in programmes))
    finally:
        for p in programmes:
            p.arreter()
        shutil.rmtree(travail, ignore_errors=True)
