// La fenêtre de départ et ses deux boîtes, vraies et hors écran, dans le programme entier :
// la première activation de la fenêtre d'exercice ouvre la fenêtre de départ, qu'on mène
// au clavier et à la souris jusqu'à l'exercice. Seuls les boîtes de message, le son, le
// hasard et les attentes sont imités.

#include "Faux.h"
#include "Fichiers.h"

#include "FenetresQt.h"
#include "Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Une étape du scénario : elle attend que la fenêtre voulue soit au premier plan, puis agit.
struct Etape {
    QString fenetre; // objectName de la fenêtre modale attendue
    std::function<void(QWidget*)> action;
};

} // namespace

class TestDepart : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nomsAccessibles_data();
    void nomsAccessibles();
    void premierMotDePasseParcoursEtExercice();
    void secondExerciceSansMotDePasse();
    void quitterAnnuleNeChangeRien();
    void nouvelEleveRefusePuisAccepte();

private:
    // Déroule les étapes pendant que les fenêtres modales tournent, puis attend la fin.
    void jouer(const QList<Etape>& etapes);
    void piloter();
    void fermerLesModales();

    template <typename T> T* dans(QWidget* fenetre, const char* nom)
    {
        auto* w = fenetre->findChild<T*>(QString::fromLatin1(nom));
        if (!w)
            qWarning("commande introuvable : %s", nom);
        return w;
    }
    QWidget* form2() const { return m_fenetres->findChild<QWidget*>(u"Form2"_s); }
    QStringList entrees(QWidget* fenetre, const char* nom);
    void cliquerEntree(QWidget* fenetre, const QString& texte);
    static void taper(QWidget* champ, const QString& texte);
    QString groupe() const { return m_programme + u"_Bilans/CE1/"_s; }

    QString m_courantAvant;
    std::unique_ptr<QTemporaryDir> m_dossier;
    QString m_programme;
    std::unique_ptr<Banc> m_banc;
    std::unique_ptr<FenetresQt> m_vraies;
    std::unique_ptr<Contexte> m_ctx;
    QWidget* m_fenetres = nullptr; // la fenêtre d'exercice, parent de toutes les autres
    std::unique_ptr<TForm1> m_form1;
    QList<Etape> m_etapes;
    QTimer m_pilote;
    QStringList m_ouvertures; // fenêtres modales vues, dans l'ordre
    QPointer<QWidget> m_derniereModale;
};

void TestDepart::init()
{
    m_courantAvant = QDir::currentPath();
    m_dossier = std::make_unique<QTemporaryDir>();
    m_programme = m_dossier->path() + u"/programme/"_s;
    const QString medias = m_programme + u"_Medias/"_s;
    for (const QString& d : {u"Mots/Animaux"_s, u"Mots/Couleurs"_s, u"Vide"_s})
        QDir().mkpath(medias + d);
    for (const QString& item : {u"chat"_s, u"chien"_s, u"lapin"_s})
        ecrireOctets(medias + u"Mots/Animaux/"_s + item + u".wav"_s, {});
    ecrireOctets(medias + u"Mots/Couleurs/rouge.WAV"_s, {});
    QDir().mkpath(groupe());
    for (const QString& f : {u"Léo.txt"_s, u"Léo_Detail.txt"_s, u"Léo_Exos.txt"_s, u"Zoé.txt"_s})
        ecrireOctets(groupe() + f, {});
    ecrireTexte(groupe() + u"Léo_Pwd.txt"_s, u"lune\n"_s);
    ecrireTexte(m_programme + u"plumeson.ini"_s,
                u"REPERTOIRE=\nBILAN=\nMOT DE PASSE=\nACTIF=OUI\nBRUITAGE=NON\n"
                "AJOUT NOUVEL ELEVE=OUI\nREPONSES NECESSAIRES=999\n"_s);

    m_banc = std::make_unique<Banc>(m_programme);
    m_vraies = std::make_unique<FenetresQt>();
    // Les imitations du banc, sauf les fenêtres : les vraies.
    m_ctx =
        std::make_unique<Contexte>(Services{m_banc->boites, *m_vraies, m_banc->son, m_banc->horloge,
                                            m_banc->hasard, m_banc->attente, m_banc->shell},
                                   m_programme);
    Contexte& ctx = *m_ctx;

    // Les fenêtres, dans l'ordre du programme.
    m_form1 = std::make_unique<TForm1>(ctx, m_vraies.get());
    m_fenetres = m_form1.get();
    auto* form2 = new TForm2(ctx, m_form1.get());
    m_vraies->setForm2(form2);
    m_vraies->setChoixNbItems(new TfChoixNbItems(ctx, m_form1.get()));
    m_vraies->setQuitter(new TfQuitter(ctx, m_form1.get()));
    m_vraies->setMessagePerso(new TfMessagePerso(m_form1.get()));
    m_vraies->setNouvelEleve(new TfNouvelEleve(ctx, m_form1.get()));
    m_vraies->setMotDePasse(new TfMotDePasse(ctx, m_form1.get()));

    m_etapes.clear();
    m_ouvertures.clear();
    m_pilote.setInterval(5);
    connect(&m_pilote, &QTimer::timeout, this, &TestDepart::piloter, Qt::UniqueConnection);
}

void TestDepart::cleanup()
{
    m_pilote.stop();
    fermerLesModales();
    m_form1.reset();
    m_vraies.reset();
    m_ctx.reset();
    m_banc.reset();
    QDir::setCurrent(m_courantAvant);
    m_dossier.reset();
}

void TestDepart::fermerLesModales()
{
    // La fenêtre de départ refuse toute fermeture : on la termine de force.
    while (auto* modale = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        modale->done(QDialog::Rejected);
}

void TestDepart::jouer(const QList<Etape>& etapes)
{
    m_etapes = etapes;
    m_pilote.start();
}

void TestDepart::piloter()
{
    QWidget* modale = QApplication::activeModalWidget();
    if (QTest::currentTestFailed()) {
        m_pilote.stop();
        fermerLesModales();
        return;
    }
    // Après la dernière étape, la fenêtre de départ peut redevenir active un instant avant
    // de se fermer (Windows traite ses messages entre les deux) : elle ne compte pas.
    if (m_etapes.isEmpty()) {
        m_pilote.stop();
        return;
    }
    if (modale != m_derniereModale) {
        m_derniereModale = modale;
        if (modale)
            m_ouvertures << modale->objectName();
    }
    // Le clavier va à la fenêtre active : on attend qu'elle le soit.
    if (!modale || !modale->isVisible() || modale->objectName() != m_etapes.first().fenetre ||
        QApplication::activeWindow() != modale)
        return;
    // Hors du minuteur : une action qui ouvre une boîte modale ne doit pas l'arrêter.
    const Etape etape = m_etapes.takeFirst();
    QMetaObject::invokeMethod(
        this,
        [etape, modale = QPointer<QWidget>(modale)] {
            if (modale)
                etape.action(modale);
        },
        Qt::QueuedConnection);
}

QStringList TestDepart::entrees(QWidget* fenetre, const char* nom)
{
    QStringList liste;
    if (auto* combo = fenetre->findChild<QComboBox*>(QString::fromLatin1(nom))) {
        for (int i = 0; i < combo->count(); ++i)
            liste << combo->itemText(i);
    } else if (auto* l = fenetre->findChild<QListWidget*>(QString::fromLatin1(nom))) {
        for (int i = 0; i < l->count(); ++i)
            liste << l->item(i)->text();
    }
    return liste;
}

void TestDepart::cliquerEntree(QWidget* fenetre, const QString& texte)
{
    auto* l = fenetre->findChild<QListWidget*>(u"eRepertoires"_s);
    const QList<QListWidgetItem*> trouvees = l->findItems(texte, Qt::MatchExactly);
    QCOMPARE(trouvees.size(), 1);
    const QRect place = l->visualItemRect(trouvees.first());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, place.center());
}

void TestDepart::taper(QWidget* champ, const QString& texte)
{
    // Une touche par caractère : keyClicks refuse ce qui n'est pas ASCII.
    for (QChar c : texte)
        QTest::sendKeyEvent(QTest::Click, champ, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void TestDepart::nomsAccessibles_data()
{
    QTest::addColumn<QString>("fenetre");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("accessible");
    QTest::newRow("groupe") << u"Form2"_s << u"cChoixGroupe"_s << u"Groupe"_s;
    QTest::newRow("élève") << u"Form2"_s << u"cChoixUtilisateur"_s << u"Élève"_s;
    QTest::newRow("dossiers") << u"Form2"_s << u"eRepertoires"_s << u"Exercices"_s;
    QTest::newRow("commencer") << u"Form2"_s << u"bValider"_s << u"Commencer"_s;
    QTest::newRow("parent") << u"Form2"_s << u"bRemonter"_s << u"Revenir au dossier parent"_s;
    QTest::newRow("bilan") << u"Form2"_s << u"bBilan"_s << u"Voir mon bilan"_s;
    QTest::newRow("nouvel élève") << u"Form2"_s << u"bNouvelEleve"_s << u"Nouvel élève"_s;
    QTest::newRow("enseignant") << u"Form2"_s << u"bSuperviseur"_s
                                << u"Accéder au module enseignant"_s;
    QTest::newRow("quitter") << u"Form2"_s << u"bQuitter"_s << u"Quitter"_s;
    QTest::newRow("prénom") << u"fNouvelEleve"_s << u"eUtilisateur"_s << u"Prénom"_s;
    QTest::newRow("mot de passe") << u"fMotDePasse"_s << u"eMotDePasse"_s << u"Mot de passe"_s;
}

void TestDepart::nomsAccessibles()
{
    QFETCH(QString, fenetre);
    QFETCH(QString, nom);
    QFETCH(QString, accessible);
    auto* f = m_fenetres->findChild<QWidget*>(fenetre);
    QVERIFY(f);
    auto* commande = f->findChild<QWidget*>(nom);
    QVERIFY(commande);
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(commande);
    QVERIFY(interface);
    QCOMPARE(interface->text(QAccessible::Name), accessible);
    // Une liste déroulante se nomme par son texte sous certains lecteurs : la description
    // dit ce qu'elle est.
    if (qobject_cast<QComboBox*>(commande))
        QCOMPARE(commande->accessibleDescription(), accessible);
}

// Zoé choisit son groupe et son nom au clavier, descend dans les dossiers, remonte,
// choisit un exercice à la souris, annule son premier mot de passe, puis le choisit.
void TestDepart::premierMotDePasseParcoursEtExercice()
{
    Contexte& ctx = *m_ctx;
    jouer({
        {u"Form2"_s,
         [this](QWidget* f) {
             QCOMPARE(f->windowTitle(), u"Choix dossier"_s);
             QCOMPARE(QApplication::focusWidget(), dans<QWidget>(f, "cChoixGroupe"));
             QCOMPARE(entrees(f, "eRepertoires"), (QStringList{u"[+] Mots"_s, u"Vide"_s}));
             QVERIFY(!dans<QPushButton>(f, "bValider")->isEnabled());
             QVERIFY(!dans<QPushButton>(f, "bRemonter")->isEnabled());
             QVERIFY(!dans<QPushButton>(f, "bNouvelEleve")->isEnabled());

             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
             QCOMPARE(dans<QComboBox>(f, "cChoixGroupe")->currentText(), u"CE1"_s);
             QCOMPARE(entrees(f, "cChoixUtilisateur"),
                      (QStringList{u"Visiteur"_s, u"Nouveau"_s, u"Léo"_s, u"Zoé"_s}));
             QVERIFY(dans<QPushButton>(f, "bNouvelEleve")->isEnabled());
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             QCOMPARE(QApplication::focusWidget(), dans<QWidget>(f, "cChoixUtilisateur"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z);
             QCOMPARE(dans<QComboBox>(f, "cChoixUtilisateur")->currentText(), u"Zoé"_s);
             QVERIFY(dans<QPushButton>(f, "bBilan")->isEnabled());

             // Au clavier, la flèche sur un dossier qui en contient d'autres y entre.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             QCOMPARE(QApplication::focusWidget(), dans<QWidget>(f, "eRepertoires"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
             QCOMPARE(entrees(f, "eRepertoires"), (QStringList{u"Animaux"_s, u"Couleurs"_s}));
             QVERIFY(dans<QPushButton>(f, "bRemonter")->isEnabled());
             // Entrée sans exercice choisi ne fait rien.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             QVERIFY(f->isVisible());

             QTest::mouseClick(dans<QPushButton>(f, "bRemonter"), Qt::LeftButton);
             QCOMPARE(entrees(f, "eRepertoires"), (QStringList{u"[+] Mots"_s, u"Vide"_s}));
             QVERIFY(!dans<QPushButton>(f, "bRemonter")->isEnabled());
             // Un dossier sans son n'est pas un exercice.
             cliquerEntree(f, u"Vide"_s);
             QVERIFY(!dans<QPushButton>(f, "bValider")->isEnabled());
             cliquerEntree(f, u"[+] Mots"_s);
             cliquerEntree(f, u"Animaux"_s);
             QVERIFY(dans<QPushButton>(f, "bValider")->isEnabled());
             // Premier mot de passe à choisir : la boîte s'ouvre au-dessus.
             QTest::keyClick(dans<QWidget>(f, "eRepertoires"), Qt::Key_Return);
         }},
        {u"fMotDePasse"_s,
         [this](QWidget* b) {
             QCOMPARE(b->windowTitle(), u"Choix du mot de passe"_s);
             QCOMPARE(QApplication::focusWidget(), dans<QWidget>(b, "eMotDePasse"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             QVERIFY(!b->isVisible());
         }},
        {u"Form2"_s,
         [this](QWidget* f) {
             // Refusé sans message : la fenêtre reste ouverte, rien n'est écrit.
             QVERIFY(!QFile::exists(groupe() + u"Zoé_Pwd.txt"_s));
             QVERIFY(m_banc->traces(u"message"_s).isEmpty());
             QTest::mouseClick(dans<QPushButton>(f, "bValider"), Qt::LeftButton);
         }},
        {u"fMotDePasse"_s,
         [this](QWidget* b) {
             auto* champ = dans<QLineEdit>(b, "eMotDePasse");
             QVERIFY(champ->text().isEmpty());
             QTest::mouseClick(dans<QPushButton>(b, "bOk"), Qt::LeftButton);
             QCOMPARE(m_banc->traces(u"message"_s),
                      QStringList{u"message: Saisis ton mot de passe."_s});
             QVERIFY(b->isVisible());
             taper(champ, u"Étoile"_s);
             QCOMPARE(champ->displayText(), u"******"_s);
             QTest::keyClick(champ, Qt::Key_Return);
         }},
    });
    m_form1->show();
    QTRY_VERIFY_WITH_TIMEOUT(m_etapes.isEmpty() && !QApplication::activeModalWidget(), 20000);
    QVERIFY(!QTest::currentTestFailed());

    QCOMPARE(m_form1->windowTitle(), u"Plumeson - Version 2.0 - Elève : Zoé"_s);
    QVERIFY(!ctx.etat.ItemCourant.isEmpty());
    QVERIFY(m_form1->findChild<QPushButton*>(u"bEntendre"_s)->isEnabled());
    QCOMPARE(ctx.etat.DossierExercice, m_programme + u"_Medias/Mots/Animaux"_s);
    QCOMPARE(lireOctets(groupe() + u"Zoé_Pwd.txt"_s), QByteArray("\xc9toile\r\n"));
    for (const QString& f : {u"Zoé_Detail.txt"_s, u"Zoé_Exos.txt"_s})
        QVERIFY(QFile::exists(groupe() + f));
    QCOMPARE(m_ouvertures,
             (QStringList{u"Form2"_s, u"fMotDePasse"_s, u"Form2"_s, u"fMotDePasse"_s}));
}

// Léo donne son mot de passe (casse et blancs ignorés) ; après un arrêt, son exercice
// suivant ne le redemande pas, et la fenêtre de départ le montre déjà choisi.
void TestDepart::secondExerciceSansMotDePasse()
{
    const auto choisirAnimaux = [this](QWidget* f) {
        cliquerEntree(f, u"[+] Mots"_s);
        cliquerEntree(f, u"Animaux"_s);
        QTest::mouseClick(dans<QPushButton>(f, "bValider"), Qt::LeftButton);
    };
    jouer({
        {u"Form2"_s,
         [this, choisirAnimaux](QWidget* f) {
             auto* groupes = dans<QComboBox>(f, "cChoixGroupe");
             QTest::keyClick(groupes, Qt::Key_Down);
             QTest::keyClick(dans<QComboBox>(f, "cChoixUtilisateur"), Qt::Key_L);
             choisirAnimaux(f);
         }},
        {u"fMotDePasse"_s,
         [this](QWidget* b) {
             QCOMPARE(b->windowTitle(), u"Saisie du mot de passe"_s);
             taper(dans<QWidget>(b, "eMotDePasse"), u" LUNE"_s);
             QTest::mouseClick(dans<QPushButton>(b, "bOk"), Qt::LeftButton);
         }},
    });
    m_form1->show();
    QTRY_VERIFY_WITH_TIMEOUT(m_etapes.isEmpty() && !QApplication::activeModalWidget(), 20000);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(m_form1->windowTitle(), u"Plumeson - Version 2.0 - Elève : Léo"_s);

    // Arrêt de l'exercice, puis un nouvel exercice.
    jouer({
        {u"fQuitter"_s,
         [this](QWidget* q) {
             QTest::mouseClick(dans<QToolButton>(q, "bNouvelExo"), Qt::LeftButton);
         }},
        {u"Form2"_s,
         [this, choisirAnimaux](QWidget* f) {
             QCOMPARE(dans<QComboBox>(f, "cChoixGroupe")->currentText(), u"CE1"_s);
             QCOMPARE(dans<QComboBox>(f, "cChoixUtilisateur")->currentText(), u"Léo"_s);
             QCOMPARE(entrees(f, "eRepertoires"), (QStringList{u"[+] Mots"_s, u"Vide"_s}));
             choisirAnimaux(f);
         }},
    });
    m_ouvertures.clear();
    QTest::keyClick(m_form1.get(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(m_etapes.isEmpty() && !QApplication::activeModalWidget(), 20000);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(m_ouvertures, (QStringList{u"fQuitter"_s, u"Form2"_s}));
    QCOMPARE(m_form1->windowTitle(), u"Plumeson - Version 2.0 - Elève : Léo"_s);
    QVERIFY(!m_ctx->etat.ItemCourant.isEmpty());
}

// "Quitter" puis "Annuler", Échap, la fermeture par le système : rien ne bouge. "Quitter"
// puis "OK" ferme tout.
void TestDepart::quitterAnnuleNeChangeRien()
{
    Contexte& ctx = *m_ctx;
    jouer({
        {u"Form2"_s,
         [this, &ctx](QWidget* f) {
             QTest::keyClick(dans<QComboBox>(f, "cChoixGroupe"), Qt::Key_Down);
             cliquerEntree(f, u"[+] Mots"_s);
             const QStringList avant = entrees(f, "eRepertoires");
             const QString courant = QDir::currentPath();

             QTest::mouseClick(dans<QPushButton>(f, "bQuitter"), Qt::LeftButton);
             QCOMPARE(m_banc->traces(u"okAnnuler"_s),
                      QStringList{u"okAnnuler: Veux-tu vraiment quitter le logiciel ?"_s});
             QTest::keyClick(f, Qt::Key_Escape);
             f->close();
             QVERIFY(f->isVisible());
             QVERIFY(m_form1->isVisible());
             QVERIFY(!ctx.termine);
             QCOMPARE(entrees(f, "eRepertoires"), avant);
             QCOMPARE(dans<QComboBox>(f, "cChoixGroupe")->currentText(), u"CE1"_s);
             QCOMPARE(QDir::currentPath(), courant);

             m_banc->boites.reponses = {true};
             QTest::mouseClick(dans<QPushButton>(f, "bQuitter"), Qt::LeftButton);
         }},
    });
    m_form1->show();
    QTRY_VERIFY_WITH_TIMEOUT(m_etapes.isEmpty() && !QApplication::activeModalWidget(), 20000);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(ctx.termine);
    QTRY_VERIFY(!m_form1->isVisible());
}

// Le nouvel élève : "Nouveau" choisi au clavier ouvre la boîte ; un prénom déjà pris et un
// prénom impossible sont refusés, le champ gardant ce qui a été tapé ; un bon prénom crée
// l'élève, choisi aussitôt. La boîte rouverte commence vide, et Échap l'annule.
void TestDepart::nouvelEleveRefusePuisAccepte()
{
    jouer({
        {u"Form2"_s,
         [this](QWidget* f) {
             QTest::keyClick(dans<QComboBox>(f, "cChoixGroupe"), Qt::Key_Down);
             QTest::keyClick(dans<QComboBox>(f, "cChoixUtilisateur"), Qt::Key_N);
         }},
        {u"fNouvelEleve"_s,
         [this](QWidget* b) {
             QCOMPARE(b->windowTitle(), u"Nouvel élève"_s);
             QCOMPARE(dans<QLabel>(b, "Label1")->text(), u"Nouveau"_s);
             auto* champ = dans<QLineEdit>(b, "eUtilisateur");
             QCOMPARE(QApplication::focusWidget(), champ);
             taper(champ, u"Zoé"_s);
             QTest::mouseClick(dans<QPushButton>(b, "bOk"), Qt::LeftButton);
             QVERIFY(b->isVisible());
             QCOMPARE(champ->text(), u"Zoé"_s);
             champ->clear();
             taper(champ, u"Zo/é"_s);
             QTest::keyClick(champ, Qt::Key_Return);
             QVERIFY(b->isVisible());
             QCOMPARE(m_banc->traces(u"message"_s),
                      (QStringList{
                          u"message: Prénom déjà existant dans la liste. Choisir un autre prénom"_s,
                          u"message: Saisis ton prénom."_s}));
             champ->clear();
             taper(champ, u"Inès"_s);
             QTest::keyClick(champ, Qt::Key_Return);
         }},
        {u"Form2"_s,
         [this](QWidget* f) {
             for (const QString& fichier :
                  {u"Inès.txt"_s, u"Inès_Detail.txt"_s, u"Inès_Exos.txt"_s})
                 QVERIFY2(QFile::exists(groupe() + fichier), qPrintable(fichier));
             auto* eleves = dans<QComboBox>(f, "cChoixUtilisateur");
             QVERIFY(entrees(f, "cChoixUtilisateur").contains(u"Inès"_s));
             QCOMPARE(eleves->currentText(), u"Inès"_s);
             QTest::mouseClick(dans<QPushButton>(f, "bNouvelEleve"), Qt::LeftButton);
         }},
        {u"fNouvelEleve"_s,
         [this](QWidget* b) {
             auto* champ = dans<QLineEdit>(b, "eUtilisateur");
             QVERIFY(champ->text().isEmpty());
             taper(champ, u"Paul"_s);
             QTest::keyClick(champ, Qt::Key_Escape);
             QVERIFY(!b->isVisible());
         }},
        {u"Form2"_s,
         [this](QWidget* f) {
             QVERIFY(!QFile::exists(groupe() + u"Paul.txt"_s));
             QCOMPARE(entrees(f, "cChoixUtilisateur"),
                      (QStringList{u"Visiteur"_s, u"Nouveau"_s, u"Inès"_s, u"Léo"_s, u"Zoé"_s}));
             // Fin : la fenêtre se ferme par "Quitter".
             m_banc->boites.reponses = {true};
             QTest::mouseClick(dans<QPushButton>(f, "bQuitter"), Qt::LeftButton);
         }},
    });
    m_form1->show();
    QTRY_VERIFY_WITH_TIMEOUT(m_etapes.isEmpty() && !QApplication::activeModalWidget(), 20000);
    QVERIFY(!QTest::currentTestFailed());
}

QTEST_MAIN(TestDepart)
#include "tst_Depart.moc"
