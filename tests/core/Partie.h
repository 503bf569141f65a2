#pragma once

// Une partie en miniature dans un dossier temporaire : dossier du programme, racine des
// médias avec ses dossiers d'exercice, dossier de groupe avec les fichiers d'un élève, et le
// journal de la partie. L'élève joue par le modèle de la fenêtre d'exercice.

#include "Faux.h"
#include "Fichiers.h"

#include "Form1.h"
#include "Reussites.h"
#include "Verification.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace plumeson::test {

struct DossierTemporaire {
    QTemporaryDir tmp;
    QString racine() const { return tmp.path() + u'/'; }
};

struct Partie : DossierTemporaire, Banc {
    QString programme = racine() + u"programme/"_s;
    QString medias = racine() + u"medias/"_s;
    QString bilans = racine() + u"bilans/"_s;
    QString groupe = bilans + u"CE1/"_s;
    QString journal = programme + u"Bilan_4702113.txt"_s;

    Partie() : Banc(racine() + u"programme/"_s)
    {
        for (const QString& d : {programme, medias, groupe})
            QDir().mkpath(d);
        ecrireOctets(journal, {});
        Etat& e = ctx.etat;
        e.DossierMedias = medias;
        e.DossierBilans = bilans;
        e.JournalTemporaire = journal;
        e.ReponsesNecessaires = 999;
    }

    // Un dossier d'exercice et ses items (fichiers vides) ; son chemin sans "/" final.
    QString exercice(const QString& nom, const QStringList& items)
    {
        const QString dossier = medias + nom;
        QDir().mkpath(dossier);
        for (const QString& item : items)
            ecrireOctets(dossier + u'/' + item, {});
        return dossier;
    }

    // Ce que fait la fenêtre de départ quand l'élève est admis ; "" pour le visiteur.
    void admettre(const QString& eleve, const QString& dossierExercice)
    {
        Etat& e = ctx.etat;
        e.NomEleve = eleve;
        e.NomGroupe = eleve.isEmpty() ? QString() : u"CE1"_s;
        e.DossierGroupe = eleve.isEmpty() ? bilans : groupe;
        if (!eleve.isEmpty()) {
            for (const QString& suffixe : {u".txt"_s, u"_Detail.txt"_s, u"_Exos.txt"_s}) {
                if (!QFile::exists(groupe + eleve + suffixe))
                    ecrireOctets(groupe + eleve + suffixe, {});
            }
        }
        LireReussites(e);
        e.DossierExercice = dossierExercice;
        QDir::setCurrent(dossierExercice);
    }

    // La fenêtre de départ admet cet élève sur ce dossier à chaque ouverture.
    void auDepart(const QString& eleve, const QString& dossierExercice)
    {
        fenetres.surForm2 = [this, eleve, dossierExercice] { admettre(eleve, dossierExercice); };
    }

    void ecouter() { bEntendreClick(ctx); }
    void laisserPasser(int secondes)
    {
        for (int i = 0; i < secondes; ++i)
            Timer1Timer(ctx);
    }
    void repondre(const QString& texte)
    {
        ctx.form1.eSaisie = texte;
        VerifierReponse(ctx);
    }

    QString detail(const QString& eleve) const { return groupe + eleve + u"_Detail.txt"_s; }
    QString exos(const QString& eleve) const { return groupe + eleve + u"_Exos.txt"_s; }
};

// Remplace un fichier par un dossier du même nom : toute écriture y est refusée, même pour
// l'administrateur, et rien ne sort du dossier de la partie.
inline bool rendreInutilisable(const QString& chemin)
{
    QFile::remove(chemin);
    return QDir().mkpath(chemin);
}

// Met le fichier en lecture seule ; faux quand il reste inscriptible (administrateur).
inline bool rendreLectureSeule(const QString& chemin)
{
    QFile::setPermissions(chemin, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile essai(chemin);
    const bool inscriptible = essai.open(QIODevice::Append);
    return !inscriptible;
}

} // namespace plumeson::test
