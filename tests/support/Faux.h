#pragma once

// Imitations des services de la plateforme : elles notent chaque appel dans une trace
// commune, dans l'ordre, et répondent d'après un script.

#include "Contexte.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <random>

namespace plumeson::test {

using namespace Qt::StringLiterals;

struct FauxBoites : Boites {
    QStringList& trace;
    QList<bool> reponses; // réponses aux confirmations, dans l'ordre ("Non" quand vide)
    explicit FauxBoites(QStringList& t) : trace(t) {}
    void message(const QString& texte) override { trace << u"message: "_s + texte; }
    bool confirmation(const QString& texte) override
    {
        trace << u"confirmation: "_s + texte;
        return reponses.isEmpty() ? false : reponses.takeFirst();
    }
    // Répond d'après la même file que les confirmations.
    bool okAnnuler(const QString& texte) override
    {
        trace << u"okAnnuler: "_s + texte;
        return reponses.isEmpty() ? false : reponses.takeFirst();
    }
    void information(const QString& texte) override { trace << u"information: "_s + texte; }
    void erreur(const QString& texte) override { trace << u"erreur: "_s + texte; }
    void aPropos(const QString& texte) override { trace << u"aPropos: "_s + texte; }
};

struct FauxFenetres : Fenetres {
    QStringList& trace;
    // Ce que fait l'utilisateur dans chaque fenêtre modale (rien par défaut).
    std::function<void()> surForm2, surChoixNbItems, surQuitter, surBilans, surNouvelEleve,
        surMotDePasse, surMessagePerso;
    std::function<void()> surFermerForm1;
    explicit FauxFenetres(QStringList& t) : trace(t) {}
    static void appeler(const std::function<void()>& f)
    {
        if (f)
            f();
    }
    void montrerForm2() override
    {
        trace << u"Form2"_s;
        appeler(surForm2);
    }
    void montrerCPEcr() override { trace << u"CPEcr"_s; }
    void montrerChoixNbItems() override
    {
        trace << u"ChoixNbItems"_s;
        appeler(surChoixNbItems);
    }
    void montrerQuitter() override
    {
        trace << u"Quitter"_s;
        appeler(surQuitter);
    }
    void montrerMessagePerso(const QString& texte, const QString& genre) override
    {
        trace << u"MessagePerso: "_s + texte + u" ("_s + genre + u')';
        appeler(surMessagePerso);
    }
    void montrerBilans() override
    {
        trace << u"Bilans"_s;
        appeler(surBilans);
    }
    void montrerNouvelEleve() override
    {
        trace << u"NouvelEleve"_s;
        appeler(surNouvelEleve);
    }
    void montrerMotDePasse(const QString& titre) override
    {
        trace << u"MotDePasse: "_s + titre;
        appeler(surMotDePasse);
    }
    std::function<void()> surChangerMotDePasse;
    void montrerChangerMotDePasse() override
    {
        trace << u"ChangerMotDePasse"_s;
        appeler(surChangerMotDePasse);
    }
    std::function<void()> surEnregistreur;
    void montrerEnregistreur() override
    {
        trace << u"Enregistreur"_s;
        appeler(surEnregistreur);
    }
    // Images qui ne se décodent pas : chargerExplication lève ErreurES pour elles.
    QStringList imagesIllisibles;
    void chargerExplication(const QString& chemin) override;
    void repeindre() override { trace << u"repeindre"_s; }
    void titreApplication(const QString& titre) override { trace << u"titre: "_s + titre; }
    void fermerForm1() override
    {
        trace << u"fermerForm1"_s;
        appeler(surFermerForm1);
    }
};

struct FauxSon : LecteurSon {
    QStringList& trace;
    QString erreur;         // non vide : chaque son échoue avec ce texte
    QStringList illisibles; // noms de fichiers dont le son échoue toujours
    explicit FauxSon(QStringList& t) : trace(t) {}
    void jouer(const QString& chemin) override;
    void jouerLentement(const QString& chemin, double vitesse) override;
    void jouerSon(const Son& son) override;
};

struct FauxHorloge : Horloge {
    QString date = u"14/12/2023"_s;
    QString heure = u"10:32:05"_s;
    QString dateCourte() override { return date; }
    QString heureLongue() override { return heure; }
};

// Tirages imposés d'abord, puis un générateur à graine fixe.
struct FauxHasard : Hasard {
    QList<int> imposes;
    std::mt19937 generateur{12345};
    int tirer(int n) override
    {
        if (!imposes.isEmpty())
            return imposes.takeFirst() % n;
        return std::uniform_int_distribution<int>(0, n - 1)(generateur);
    }
};

// Note la taille de chaque tirage et rend les indices imposés (0 ensuite).
struct HasardNote : Hasard {
    QList<int> tailles;
    QList<int> imposes;
    int tirer(int n) override
    {
        tailles << n;
        return imposes.isEmpty() ? 0 : imposes.takeFirst();
    }
};

struct FauxAttente : Attente {
    QStringList& trace;
    explicit FauxAttente(QStringList& t) : trace(t) {}
    void attendre(int ms) override { trace << u"attente: "_s + QString::number(ms); }
};

struct FauxShell : Shell {
    QStringList& trace;
    bool reussit = true;
    explicit FauxShell(QStringList& t) : trace(t) {}
    bool ouvrir(const QString& cible) override
    {
        trace << u"ouvrir: "_s + cible;
        return reussit;
    }
    bool lancer(const QString& programme) override
    {
        trace << u"lancer: "_s + programme;
        return reussit;
    }
    // Les programmes présents sur le chemin de recherche : nom -> chemin.
    QList<std::pair<QString, QString>> installes;
    QString trouverProgramme(const QStringList& noms) override
    {
        for (const QString& nom : noms) {
            for (const auto& [installe, chemin] : installes) {
                if (installe == nom)
                    return chemin;
            }
        }
        return {};
    }
};

// Un banc d'essai : toutes les imitations et un contexte qui les utilise.
struct Banc {
    QStringList trace;
    FauxBoites boites{trace};
    FauxFenetres fenetres{trace};
    FauxSon son{trace};
    FauxHorloge horloge;
    FauxHasard hasard;
    FauxAttente attente{trace};
    FauxShell shell{trace};
    Contexte ctx;

    explicit Banc(const QString& dossierProgramme)
        : ctx(Services{boites, fenetres, son, horloge, hasard, attente, shell}, dossierProgramme)
    {
    }
    // Les lignes de la trace qui commencent par ce préfixe.
    QStringList traces(const QString& prefixe) const;
};

} // namespace plumeson::test
