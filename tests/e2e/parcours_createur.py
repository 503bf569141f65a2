#!/usr/bin/python3
"""L'enseignant fabrique un exercice de trois items dans le programme, avec la voix de synthèse
et un texte d'aide pour chacun ; puis Hugo fait cet exercice et répond juste du premier coup.
Les sons écrits sont des WAV PCM 16 bits mono à 22 050 Hz sous le nom que les règles des items
relisent comme la réponse tapée ; les fichiers de Hugo sont ceux d'un exercice ordinaire."""
import os
import sys
import wave

import pyatspi

from lecteur_ecran import (SEPARATEUR, Echec, Programme, attendre, dossier_programme, executer,
                           lire, texte, tous, verifier_fichier)

programme, demo = sys.argv[1], sys.argv[2]

# Réponse telle que tapée -> texte d'aide ; le point d'interrogation prend son code dans le
# nom du fichier, l'élève le tape tel quel.
ITEMS = {
    "le hibou": "Il vole la nuit.",
    "un âne": "Il fait hi-han.",
    "Où est-il ?": "Une question.",
}
# Les noms que le programme doit écrire : "?" ne tient pas dans un nom de fichier Windows.
FICHIERS = {"le hibou": "le hibou", "un âne": "un âne", "Où est-il ?": "Où est-il #int#"}
DOSSIER = "Animaux"


def champ_texte(fenetre):
    return attendre(lambda: next((n for n in tous(fenetre) if n.getRole() == pyatspi.ROLE_TEXT
                                  and n.getState().contains(pyatspi.STATE_EDITABLE)), None),
                    f"pas de champ de saisie dans « {fenetre.name} »")


def fabriquer(p):
    depart, module = p.module_enseignant("CE2 Verts", "maitresse")
    p.appuyer(module, "Créer un exercice")
    createur = p.fenetre("Créer un exercice")
    p.appuyer(createur, "Nouveau dossier")
    question = p.fenetre("Nouveau dossier")
    champ_texte(question).queryEditableText().setTextContents("Dictées/" + DOSSIER)
    p.appuyer(question, "OK")
    attendre(lambda: p.absente("Nouveau dossier"), "la question du nom de dossier reste")
    liste = p.objet(createur, pyatspi.ROLE_LIST, "Items du dossier")
    for reponse, aide in ITEMS.items():
        p.ecrire(createur, "Réponse", reponse)
        p.ecrire(createur, "Texte d'aide", aide)
        p.appuyer(createur, "Ajouter l'item")
        attendre(lambda: any(n.name.startswith(reponse) for n in tous(liste)
                             if n.getRole() == pyatspi.ROLE_LIST_ITEM),
                 f"« {reponse} » n'apparaît pas dans la liste des items")
    p.appuyer(createur, "Fermer")
    attendre(lambda: p.absente("Créer un exercice"), "la fenêtre du fabricant reste ouverte")
    p.appuyer(module, "Quitter")
    return depart


def verifier_items(exercice):
    for reponse, nom in FICHIERS.items():
        son = os.path.join(exercice, nom + ".wav")
        if not os.path.isfile(son):
            raise Echec(f"pas de son « {nom}.wav » pour « {reponse} » : {os.listdir(exercice)}")
        with wave.open(son) as w:
            forme = (w.getnchannels(), w.getsampwidth(), w.getframerate())
            if forme != (1, 2, 22050) or w.getnframes() < 22050 // 5:
                raise Echec(f"{nom}.wav : {forme}, {w.getnframes()} trames")
        verifier_fichier(os.path.join(exercice, nom + ".txt"), [ITEMS[reponse]])
    restes = sorted(set(os.listdir(exercice))
                    - {n + e for n in FICHIERS.values() for e in (".wav", ".txt")})
    if restes:
        raise Echec(f"fichiers en trop dans l'exercice : {restes}")


def faire_exercice(p, depart):
    p.premiere_fois(depart, ["[+] Dictées", DOSSIER])
    return p.tout_juste(ITEMS)


def parcours(travail, programmes):
    dossier = dossier_programme(programme, demo, os.path.join(travail, "programme"))
    exercice = os.path.join(dossier, "_Medias", "Dictées", DOSSIER)
    p = Programme(dossier, os.path.join(travail, "createur.log"))
    programmes.append(p)
    depart = fabriquer(p)
    verifier_items(exercice)
    ordre = faire_exercice(p, depart)

    bilans = os.path.join(dossier, "_Bilans", "CE2 Verts")
    verifier_fichier(os.path.join(bilans, "Hugo_Detail.txt"),
                     [f"{{DATE}} à {{HEURE}} - 3 items - Exercice sur [{DOSSIER}]"]
                     + [r + " : [{DUREE} - 1 essai]" for r in ordre]
                     + ["", "Temps exercice : {DUREE}.", "Score : 15/15.", SEPARATEUR])
    verifier_fichier(os.path.join(bilans, "Hugo_Exos.txt"),
                     ["{DATE10} | Terminé    |   15 /  15 | " + DOSSIER])
    # Les réussites sont rangées sous la réponse en minuscules (A à Z seulement).
    maitrise = lire(os.path.join(bilans, "Hugo.txt")).decode("cp1252").split("\r\n")
    cles = ["".join(c.lower() if "A" <= c <= "Z" else c for c in r) for r in ITEMS]
    if sorted(maitrise) != sorted([""] + [c + "|1" for c in cles]):
        raise Echec(f"Hugo.txt : {maitrise!r}")


executer(parcours)
print("fabricant : trois items faits à la voix de synthèse, un élève les réussit, ses fichiers "
      "sont ceux d'un exercice ordinaire")
