#pragma once

#include "Synthese.h"

#include <QIODevice>
#include <QString>

namespace plumeson {

// Les items d'un exercice fabriqué : un fichier WAV (PCM 16 bits, mono, 22 050 Hz) par
// réponse, dans le dossier de l'exercice.

inline constexpr int FrequenceItem = 22050;

// Le codage WAV du son, confié à une bibliothèque extérieure. Lève ErreurES, avec le texte
// du système, quand le fichier refuse l'écriture.
class EcrivainWav {
public:
    virtual ~EcrivainWav() = default;
    // Écrit le son entier dans le fichier ouvert en lecture et écriture, vide.
    virtual void ecrire(QIODevice& fichier, const Son& son) = 0;
};

// Le nom du fichier de l'item pour la réponse tapée ("£" entre les réponses possibles), avec
// ".wav" ; vide, et la raison du refus, quand aucun nom ne la garde.
struct FichierItem {
    QString fichier;
    QString erreur;
    bool accepte() const { return erreur.isEmpty(); }
};
FichierItem FichierDeReponse(const QString& tapee);

// Le texte que la voix dit : la première réponse possible.
QString TexteADire(const QString& tapee);

// Les réponses de l'item telles que l'élève les voit : relues comme l'exercice les relit,
// blancs des bouts ôtés, sans égard à la casse.
QStringList ReponsesComparees(const QString& fichier);

// Le nom du fichier du dossier (autre que sauf) qui est déjà cet item : le même nom sans
// égard à la casse, ou les mêmes réponses (ReponsesComparees) ; vide sinon.
QString ItemExistant(const QString& dossier, const QString& fichier, const QString& sauf = {});

// La place d'un fichier du fabricant (un item, un compagnon), regardée au moment même d'y
// écrire, de le renommer ou de le supprimer : son dossier, liens résolus, est sous la racine
// des médias, et le nom lui-même n'est pas un lien (un élève peut en poser un qui mène au
// fichier du programme). Une racine vide n'impose aucun dossier : l'enregistreur écrit où
// l'enseignant l'a choisi. Lève ErreurES, le fichier nommé, sinon.
void VerifierPlace(const QString& racine, const QString& chemin);

// Écrit l'item dans le dossier (finissant ou non par "/") sous un nom temporaire, puis le
// renomme : un item n'est jamais à moitié écrit, et un échec ne laisse rien. Un item déjà
// là n'est jamais remplacé. Lève ErreurES (fichier déjà là, lien à sa place, hors de la
// racine, écriture refusée, disque plein).
void EcrireItem(const QString& dossier, const QString& fichier, const Son& son,
                EcrivainWav& ecrivain, const QString& racine = {});
// Le nouveau son d'un item déjà là, après que l'enseignant l'a voulu : l'ancien reste entier
// jusqu'à ce que le nouveau, écrit à côté, prenne sa place. Lève ErreurES.
void RemplacerItem(const QString& dossier, const QString& fichier, const Son& son,
                   EcrivainWav& ecrivain, const QString& racine = {});

} // namespace plumeson
