#pragma once

#include <QList>
#include <QString>

namespace plumeson {

// Les pages du bilan, dans l'ordre de leurs onglets : les quatre fichiers de l'élève, puis
// l'analyse de ses erreurs, calculée depuis le détail.
enum class Onglet { TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5 };

// Légende de l'onglet : "Résultats des exercices", "Bilan détaillé", "Items réussis",
// "Mot de passe", "Analyse".
QString LegendeOnglet(Onglet onglet);
// Suffixe du fichier de l'élève montré par la page : "_Exos.txt", "_Detail.txt", ".txt",
// "_Pwd.txt" ; vide pour l'analyse, qui n'a pas de fichier.
QString SuffixeOnglet(Onglet onglet);

// Les textes des quatre vues, tels que dans les fichiers (fins de ligne "\n"), et la couleur
// de chaque ligne de la vue des items.
struct VuesBilan {
    QString BilanExo;
    QString BilanDetail;
    QString ItemReussis;
    QString MotDePasse;
    QList<bool> ItemReussisRouge; // une entrée par ligne de ItemReussis

    QString& vue(Onglet onglet);
    const QString& vue(Onglet onglet) const;
    void vider();
};

// Le texte d'un fichier de l'élève : vide s'il n'y a pas de fichier à ce chemin (un dossier
// n'en est pas un). Lu en Windows-1252, octet pour octet ; CR LF devient "\n". Un fichier
// présent mais illisible lève ErreurES en le nommant.
QString ChargerVue(const QString& chemin);

// Charge les quatre vues d'un élève du dossier de groupe, dans l'ordre détail, items (avec
// leurs couleurs), exercices, mot de passe. Une erreur arrête au fichier fautif : les vues
// déjà chargées gardent leur nouveau texte. Sans nom, les quatre vues sont vides. Un fichier
// qui mène hors du dossier des bilans n'est pas lu (ErreurES).
void ChargerBilanEleve(VuesBilan& vues, const QString& dossierBilans, const QString& dossierGroupe,
                       const QString& nomEleve, int reponsesNecessaires);

} // namespace plumeson
