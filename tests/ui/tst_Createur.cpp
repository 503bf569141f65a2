// La fenêtre "Créer un exercice", vraie et hors écran : son bouton dans les bilans de
// l'enseignant seul, ses commandes nommées pour un lecteur d'écran, un item tapé puis ajouté
// au clavier, le refus dit pendant la frappe ; et l'enregistreur ouvert par "Enregistrer un
// son" quand aucun programme n'est configuré.

#include "FausseSynthese.h"
#include "Faux.h"
#include "FauxMicro.h"
#include "Fichiers.h"
#include "Modales.h"

#include "Bilans.h"
#include "FenetresQt.h"
#include "Unit1.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

class EcrivainBrut : public EcrivainWav {
public:
    void ecrire(QIODevice& fichier, const Son& son) override
    {
        fichier.write(reinterpret_cast<const char*>(son.echantillons.constData()),
                      son.echantillons.size() * qsizetype(sizeof(qint16)));
    }
};

struct Atelier : Banc {
    QTemporaryDir tmp;
    FausseSynthese synthese;
    EcrivainBrut ecrivain;
    FauxMicro micro;

    Atelier() : Banc(QString())
    {
        ctx.etat.DossierMedias = tmp.path() + u"/medias/"_s;
        ctx.etat.DossierBilans = tmp.path() + u"/bilans/"_s;
        QDir().mkpath(dossier());
        QDir().mkpath(ctx.etat.DossierBilans);
        ecrireOctets(dossier() + u"chat.wav"_s, "miaou");
        ecrireOctets(dossier() + u"clé£clef.wav"_s, "clic");
        ctx.synthese = &synthese;
        ctx.micro = &micro;
        micro.son = FausseSynthese().dire(u"bonjour"_s, {});
        ctx.ecrivainWav = &ecrivain;
    }
    QString dossier() const { return ctx.etat.DossierMedias + u"CE1/Animaux/"_s; }
};

template <typename T> T* trouver(const QWidget& fenetre, const QString& nom)
{
    auto* w = fenetre.findChild<T*>(nom);
    if (!w)
        qFatal("commande introuvable : %s", qPrintable(nom));
    return w;
}

// Le texte tapé caractère par caractère, accents compris.
void taper(QWidget* w, const QString& texte)
{
    for (QChar c : texte)
        QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
}

// Le dossier choisi dans la liste, comme d'un clic.
void choisirDossier(const QWidget& f, const QString& nom)
{
    auto* dossier = trouver<QComboBox>(f, u"cDossier"_s);
    dossier->setCurrentIndex(dossier->findText(nom));
    emit dossier->activated(dossier->currentIndex());
}

// Les dialogues du système remplacés : chaque texte demandé est noté avec sa valeur de
// départ, et reçoit la réponse prévue (la valeur de départ quand aucune ne l'est).
class FauxDialogues : public DialoguesCreateur {
public:
    QStringList demandes;
    std::optional<QString> reponse;
    std::optional<QString> demander(QWidget*, const QString& titre, const QString& question,
                                    const QString& valeur) override
    {
        demandes << titre + u" | "_s + question + u" | "_s + valeur;
        return reponse ? reponse : valeur;
    }
};

// La fenêtre à l'écran avec ces dialogues, sur le dossier d'exercice de l'atelier.
bool montrerAvec(TfCreateur& f, DialoguesCreateur& dialogues)
{
    f.setDialogues(&dialogues);
    f.ouvrir();
    f.show();
    if (!QTest::qWaitForWindowExposed(&f))
        return false;
    choisirDossier(f, u"CE1/Animaux"_s);
    return true;
}

const QStringList COMMANDES{
    u"cDossier"_s,   u"bNouveauDossier"_s, u"lItems"_s,   u"bRenommer"_s, u"bNouveauSon"_s,
    u"bSupprimer"_s, u"ongletsModes"_s,    u"eReponse"_s, u"rSynthese"_s, u"sVitesse"_s,
    u"sHauteur"_s,   u"bEnregistrer"_s,    u"bEcouter"_s, u"eTexte"_s,    u"bImage"_s,
    u"bAjouter"_s,   u"bFermer"_s};

} // namespace

class TestCreateurFenetre : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        while (QWidget* w = QApplication::activeModalWidget())
            w->close();
    }

    void bouton_data()
    {
        QTest::addColumn<bool>("enseignant");
        QTest::newRow("enseignant") << true;
        QTest::newRow("élève") << false;
    }

    // Dans les bilans, le bouton n'est montré qu'à l'enseignant, et ouvre la fenêtre.
    void bouton()
    {
        QFETCH(bool, enseignant);
        Atelier a;
        a.ctx.etat.ModeEnseignant = enseignant;
        TfBilans bilans(a.ctx);
        bilans.activer();
        bilans.show();
        auto* b = trouver<QPushButton>(bilans, u"bCreerExercice"_s);
        QCOMPARE(b->isVisibleTo(&bilans), enseignant);
        QCOMPARE(b->accessibleName(), u"Créer un exercice"_s);
        QVERIFY(!b->icon().isNull());
        if (!enseignant)
            return;
        QString titre;
        QStringList dossiers;
        pendantModale([&](QWidget* modale) {
            titre = modale->windowTitle();
            auto* liste = trouver<QComboBox>(*modale, u"cDossier"_s);
            for (int i = 0; i < liste->count(); ++i)
                dossiers << liste->itemText(i);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        b->click();
        QCOMPARE(titre, u"Créer un exercice"_s);
        QCOMPARE(dossiers, (QStringList{u"CE1"_s, u"CE1/Animaux"_s}));
    }

    // Chaque commande a son nom d'objet et un nom accessible ; la fenêtre a l'icône du
    // programme.
    void nomsAccessibles()
    {
        Atelier a;
        TfCreateur f(a.ctx);
        f.ouvrir();
        for (const QString& nom :
             COMMANDES + QStringList{u"rMicro"_s, u"pNiveau"_s, u"lRefus"_s, u"lMicro"_s,
                                     u"lSynthese"_s, u"bSansImage"_s, u"lImage"_s, u"eListe"_s,
                                     u"bOuvrirListe"_s, u"bCreerListe"_s, u"pListe"_s, u"pModes"_s,
                                     u"bAnnulerListe"_s, u"lListe"_s, u"lDossier"_s}) {
            const QWidget* w = trouver<QWidget>(f, nom);
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(nom));
        }
        QCOMPARE(f.windowTitle(), u"Créer un exercice"_s);
        QVERIFY(!f.windowIcon().isNull());
        // Le premier dossier qui peut recevoir des items : "CE1" n'a que des dossiers.
        QCOMPARE(trouver<QComboBox>(f, u"cDossier"_s)->currentText(), u"CE1/Animaux"_s);
    }

    // Une réponse tapée au clavier, Entrée : l'item est écrit, montré dans la liste et
    // choisi ; la réponse est vidée pour le suivant.
    void ajouterAuClavier()
    {
        Atelier a;
        TfCreateur f(a.ctx);
        f.ouvrir();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        choisirDossier(f, u"CE1/Animaux"_s);
        auto* reponse = trouver<QLineEdit>(f, u"eReponse"_s);
        reponse->setFocus();
        taper(reponse, u"l'éléphant£les éléphants"_s);
        QTest::keyClick(reponse, Qt::Key_Return);

        QVERIFY(QFile::exists(a.dossier() + u"l'éléphant£les éléphants.wav"_s));
        auto* items = trouver<QListWidget>(f, u"lItems"_s);
        QCOMPARE(items->count(), 3);
        QCOMPARE(items->currentItem()->text(), u"l'éléphant £ les éléphants"_s);
        QVERIFY(items->currentItem()->isSelected());
        QCOMPARE(reponse->text(), QString());
        QVERIFY(!trouver<QPushButton>(f, u"bAjouter"_s)->isEnabled());
        QCOMPARE(a.synthese.dits, QStringList{u"l'éléphant"_s});
    }

    // Un élève a posé dans le dossier de l'exercice "chien.txt", lien vers le fichier du
    // programme : le texte d'aide tapé pour "chien" est refusé par une boîte qui nomme le
    // lien ; le mot de passe de l'enseignant reste dans plumeson.ini.
    void lienPoseParUnEleve()
    {
#ifdef Q_OS_WIN
        QSKIP("QFile::link fait sous Windows un raccourci .lnk, un fichier ordinaire que le "
              "système ne suit pas : aucun lien à refuser");
#endif
        Atelier a;
        const QString ini = a.tmp.filePath(u"plumeson.ini"_s);
        ecrireOctets(ini, "[Enseignant]\r\nMotDePasse=secret\r\n");
        QVERIFY(QFile::link(u"../../../plumeson.ini"_s, a.dossier() + u"chien.txt"_s));
        TfCreateur f(a.ctx);
        f.ouvrir();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        choisirDossier(f, u"CE1/Animaux"_s);
        auto* texte = trouver<QPlainTextEdit>(f, u"eTexte"_s);
        texte->setFocus();
        taper(texte, u"Il aboie."_s);
        auto* reponse = trouver<QLineEdit>(f, u"eReponse"_s);
        reponse->setFocus();
        taper(reponse, u"chien"_s);
        trouver<QPushButton>(f, u"bAjouter"_s)->click();

        const QString lien = f.modele().dossier + u"chien.txt"_s;
        QCOMPARE(a.trace,
                 QStringList{u"erreur: Le fichier « %1 » est un lien : Plumeson n'écrit "
                             u"jamais à travers un lien."_s.arg(QDir::toNativeSeparators(lien))});
        QCOMPARE(lireOctets(ini), QByteArray("[Enseignant]\r\nMotDePasse=secret\r\n"));
        QVERIFY(!QFile::exists(a.dossier() + u"chien.wav"_s));
        QCOMPARE(texte->toPlainText(), u"Il aboie."_s);
    }

    // Une réponse qu'aucun nom de fichier ne garde : la ligne sous le champ dit pourquoi dès
    // la frappe, "Ajouter" est grisé, Entrée n'écrit rien ; corrigée, tout revient.
    void refusPendantLaFrappe()
    {
        Atelier a;
        TfCreateur f(a.ctx);
        f.ouvrir();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto* reponse = trouver<QLineEdit>(f, u"eReponse"_s);
        auto* refus = trouver<QLabel>(f, u"lRefus"_s);
        auto* ajouter = trouver<QPushButton>(f, u"bAjouter"_s);
        reponse->setFocus();
        QVERIFY(!refus->isVisible());

        // Sous Windows, le chemin entier (259 caractères au plus) borne le nom avant ses
        // 200 octets : le dossier du test est profond.
        qsizetype permis = 200;
#ifdef Q_OS_WIN
        permis = qMin(permis, 259 - a.dossier().size() - qsizetype(4));
        const QString attendu = u"Windows n'en ouvre que 259"_s;
#else
        const QString attendu = u"201 octets"_s;
#endif
        QTest::keyClicks(reponse, QString(permis + 1, u'a'));
        QVERIFY(refus->isVisible());
        QVERIFY2(refus->text().contains(attendu), qPrintable(refus->text()));
        QCOMPARE(refus->accessibleDescription(), refus->text());
        QVERIFY(!ajouter->isEnabled());
        QTest::keyClick(reponse, Qt::Key_Return);
        QCOMPARE(QDir(a.dossier()).entryList(QDir::Files).size(), 2);

        QTest::keyClick(reponse, Qt::Key_Backspace);
        QVERIFY2(!refus->isVisible(), qPrintable(refus->text()));
        QVERIFY(ajouter->isEnabled());
    }

    void renommerUneLivre_data()
    {
        QTest::addColumn<QString>("nouvelle"); // vide : gardée telle quelle
        QTest::addColumn<QString>("fichier");  // l'item après
        QTest::addColumn<QString>("entree");   // sa ligne dans la liste
        QTest::newRow("gardée telle quelle") << QString() << u"10 #liv#.wav"_s << u"10 £"_s;
        QTest::newRow("changée") << u"20 #liv#£vingt livres"_s << u"20 #liv#£vingt livres.wav"_s
                                 << u"20 £ £ vingt livres"_s;
    }

    // "Renommer…" sur l'item « 10 £ » : le champ donne la réponse telle qu'elle se tape, le
    // « £ » de la réponse par son code, et la question dit comment taper un « £ ». Gardée ou
    // changée, la livre reste une lettre de la réponse.
    void renommerUneLivre()
    {
        QFETCH(QString, nouvelle);
        QFETCH(QString, fichier);
        QFETCH(QString, entree);
        FauxDialogues dialogues;
        if (!nouvelle.isEmpty())
            dialogues.reponse = nouvelle;
        Atelier a;
        ecrireOctets(a.dossier() + u"10 #liv#.wav"_s, "dix");
        TfCreateur f(a.ctx);
        QVERIFY(montrerAvec(f, dialogues));
        auto* items = trouver<QListWidget>(f, u"lItems"_s);
        const QList<QListWidgetItem*> dix = items->findItems(u"10 £"_s, Qt::MatchExactly);
        QCOMPARE(dix.size(), 1);
        items->setCurrentItem(dix.first());
        trouver<QPushButton>(f, u"bRenommer"_s)->click();

        QCOMPARE(
            dialogues.demandes,
            QStringList{u"Renommer l'item | Nouvelle réponse (« £ » entre les réponses "
                        u"acceptées, « #liv# » pour un « £ » dans une réponse) : | 10 #liv#"_s});
        QCOMPARE(a.trace, QStringList());
        QCOMPARE(QDir(a.dossier()).entryList(QDir::Files),
                 (QStringList{fichier, u"chat.wav"_s, u"clé£clef.wav"_s}));
        QCOMPARE(lireOctets(a.dossier() + fichier), QByteArray("dix"));
        QCOMPARE(items->currentItem()->text(), entree);
    }

    // Un dossier tient des items ou des dossiers. "Nouveau dossier…" dans un exercice est
    // refusé, rien n'est créé ; un dossier qui a des dossiers, choisi, dit pourquoi il ne
    // reçoit pas d'items, et "Ajouter" reste grisé.
    void dossierQueLesElevesNeCommencentPas()
    {
        Atelier a;
        FauxDialogues dialogues;
        dialogues.reponse = u"CE1/Animaux/Série 2"_s;
        TfCreateur f(a.ctx);
        QVERIFY(montrerAvec(f, dialogues));
        auto* raison = trouver<QLabel>(f, u"lDossier"_s);
        QVERIFY(!raison->isVisible());

        trouver<QPushButton>(f, u"bNouveauDossier"_s)->click();
        QCOMPARE(a.trace.size(), 1);
        QVERIFY2(a.trace.first().startsWith(u"message: Dossier refusé « CE1/Animaux/Série 2 » : "
                                            u"« Animaux » contient des items"_s),
                 qPrintable(a.trace.first()));
        QVERIFY(!QFileInfo::exists(a.dossier() + u"Série 2"_s));
        QCOMPARE(trouver<QComboBox>(f, u"cDossier"_s)->currentText(), u"CE1/Animaux"_s);

        choisirDossier(f, u"CE1"_s);
        QVERIFY(raison->isVisible());
        QVERIFY2(raison->text().startsWith(u"Dossier refusé « CE1 » : « CE1 » contient des "
                                           u"dossiers"_s),
                 qPrintable(raison->text()));
        QCOMPARE(trouver<QListWidget>(f, u"lItems"_s)->count(), 0);
        auto* reponse = trouver<QLineEdit>(f, u"eReponse"_s);
        reponse->setFocus();
        taper(reponse, u"loup"_s);
        QVERIFY(!trouver<QPushButton>(f, u"bAjouter"_s)->isEnabled());
        QTest::keyClick(reponse, Qt::Key_Return);
        QCOMPARE(QDir(a.ctx.etat.DossierMedias + u"CE1"_s).entryList(QDir::Files), QStringList());
    }

    // Tab parcourt toutes les commandes, dans l'ordre de lecture ; Échap ferme.
    void clavier()
    {
        Atelier a;
        TfCreateur f(a.ctx);
        f.ouvrir();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QApplication::setActiveWindow(&f);
        choisirDossier(f, u"CE1/Animaux"_s);
        trouver<QListWidget>(f, u"lItems"_s)->setCurrentRow(0);
        taper(trouver<QLineEdit>(f, u"eReponse"_s), u"loup"_s);
        trouver<QPushButton>(f, u"bImage"_s); // sans image, "Retirer" reste grisé
        trouver<QComboBox>(f, u"cDossier"_s)->setFocus();

        QStringList vus;
        for (int i = 0; i < 40; ++i) {
            const QString nom = QApplication::focusWidget()->objectName();
            if (vus.contains(nom))
                break;
            vus << nom;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(vus.join(u' '), COMMANDES.join(u' '));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }

    // "Enregistrer un son" sans programme configuré : l'enregistreur du programme, qui
    // enregistre, montre le niveau et se ferme par Échap.
    void magnetoSansProgramme()
    {
        Atelier a;
        a.ctx.etat.ModeEnseignant = true;
        a.ctx.etat.CheminLogSon.clear();
        TfBilans bilans(a.ctx);
        FenetresQt fenetres;
        fenetres.setBilans(&bilans);
        a.fenetres.surEnregistreur = [&] { fenetres.montrerEnregistreur(); };
        bilans.activer();

        QString nom;
        QString titre;
        QString etat;
        pendantModale([&](QWidget* modale) {
            nom = modale->objectName();
            titre = modale->windowTitle();
            auto* bouton = trouver<QPushButton>(*modale, u"bEnregistrer"_s);
            bouton->click();
            etat = bouton->accessibleName();
            bouton->click();
            etat += u", "_s + trouver<QLabel>(*modale, u"lMicro"_s)->text().section(u':', 0, 0);
            QVERIFY(trouver<QPushButton>(*modale, u"bEnregistrerSous"_s)->isEnabled());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QVERIFY(Bilans::bMagnetoClick(a.ctx));
        QCOMPARE(a.trace, QStringList{u"Enregistreur"_s});
        QCOMPARE(nom, u"fEnregistreur"_s);
        QCOMPARE(titre, u"Enregistrer un son"_s);
        QCOMPARE(etat, u"Arrêter, Son enregistré "_s);
    }
};

QTEST_MAIN(TestCreateurFenetre)
#include "tst_Createur.moc"
