// Le dialogue "Exercice de révision", vrai et hors écran, mené au clavier seul : le nombre
// d'items change la liste, Entrée fait l'exercice, que la fenêtre de départ montre aussitôt.
// Pendant la fabrication, la fenêtre vit : une barre de progression, et « Annuler » qui ne
// laisse rien.

#include "CreerExercice.h"
#include "GroupeARevoir.h"

// La fenêtre porte le nom de son modèle du cœur, qui vient d'abord sur le chemin des
// inclusions : elle est nommée par son dossier.
#include "../../ui/DialogueRevision.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

const QDate Aujourdhui(2026, 12, 17);

template <typename T> T* trouver(const QWidget& fenetre, const QString& nom)
{
    auto* w = fenetre.findChild<T*>(nom);
    if (!w)
        qFatal("commande introuvable : %s", qPrintable(nom));
    return w;
}

QStringList textes(const QListWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

// Une voix qui regarde la barre de progression à chaque item dit, et appuie sur son
// « Annuler » au item dit numéro annulerA (à partir de 0).
class VoixQuiAnnule : public FausseSynthese {
public:
    QWidget* fenetre = nullptr;
    int annulerA = -1;
    QStringList barre;            // "valeur/maximum texte", vu à chaque item dit
    bool modale = false;          // la barre bloque le dialogue, et lui seul
    bool evenementsRecus = false; // un événement posté au premier item l'a été avant le suivant

    Son dire(const QString& texte, const ReglagesVoix& reglages) override
    {
        auto* progres = fenetre->findChild<QProgressDialog*>();
        if (!progres) {
            barre << u"pas de barre"_s;
            return FausseSynthese::dire(texte, reglages);
        }
        barre << u"%1/%2 %3"_s.arg(progres->value())
                     .arg(progres->maximum())
                     .arg(progres->labelText());
        modale = progres->windowModality() == Qt::WindowModal && progres->parent() == fenetre;
        if (dits.isEmpty())
            QTimer::singleShot(0, fenetre, [this] { evenementsRecus = true; });
        if (dits.size() == annulerA) {
            const auto boutons = progres->findChildren<QPushButton*>();
            for (QPushButton* b : boutons) {
                if (b->text() == u"Annuler"_s)
                    b->click();
            }
        }
        return FausseSynthese::dire(texte, reglages);
    }
};

} // namespace

class TestFenetreRevision : public QObject {
    Q_OBJECT

private slots:
    void init();
    void auClavier();
    void nomsAccessibles();
    void rienAReviser();
    void annuler();

private:
    std::unique_ptr<GroupeARevoir> m_banc;
};

void TestFenetreRevision::init()
{
    m_banc = std::make_unique<GroupeARevoir>();
}

void TestFenetreRevision::auClavier()
{
    TfRevision fenetre(m_banc->ctx);
    fenetre.preparer(u"CE1 Bleus"_s, m_banc->groupe, {}, Periode::TrenteJours, {}, Aujourdhui);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    auto* lItems = trouver<QListWidget>(fenetre, u"lItems"_s);
    auto* eDossier = trouver<QLineEdit>(fenetre, u"eDossier"_s);
    QCOMPARE(textes(lItems), (QStringList{u"le chat : 2 élèves, 2 essais faux (CE1/Dictée 1)"_s,
                                          u"le loup : 1 élève, 2 essais faux (CE1/Dictée 1)"_s}));
    QCOMPARE(eDossier->text(), u"Révisions/CE1 Bleus 17-12-2026"_s);
    QCOMPARE(QApplication::focusWidget(), eDossier);

    // Alt+N mène au nombre ; un item seulement : le plus manqué.
    QTest::keyClick(&fenetre, Qt::Key_N, Qt::AltModifier);
    auto* sNombre = trouver<QSpinBox>(fenetre, u"sNombre"_s);
    QCOMPARE(QApplication::focusWidget(), sNombre);
    QTest::keyClick(sNombre, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(sNombre, u"1"_s);
    QCOMPARE(textes(lItems), QStringList{u"le chat : 2 élèves, 2 essais faux (CE1/Dictée 1)"_s});

    // Entrée fait l'exercice et ferme le dialogue.
    QTest::keyClick(&fenetre, Qt::Key_D, Qt::AltModifier);
    QTest::keyClick(eDossier, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(eDossier, u"Revisions/Chat"_s);
    QTest::keyClick(eDossier, Qt::Key_Return);
    QCOMPARE(fenetre.result(), int(QDialog::Accepted));
    QCOMPARE(m_banc->traces(u"information"_s).size(), 1);
    QCOMPARE(QDir(m_banc->ctx.etat.DossierMedias + u"Revisions/Chat"_s)
                 .entryList(QDir::Files | QDir::Hidden),
             QStringList{u"le chat.wav"_s});
    QVERIFY(DossiersExercice(m_banc->ctx.etat.DossierMedias).contains(u"Revisions/Chat"_s));
}

void TestFenetreRevision::nomsAccessibles()
{
    TfRevision fenetre(m_banc->ctx);
    fenetre.preparer(u"CE1 Bleus"_s, m_banc->groupe, u"Léa"_s, Periode::TrenteJours, {},
                     Aujourdhui);
    for (const QString& nom :
         {u"sNombre"_s, u"eDossier"_s, u"lItems"_s, u"bCreer"_s, u"bAnnuler"_s}) {
        auto* w = trouver<QWidget>(fenetre, nom);
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(nom));
    }
    QVERIFY(!fenetre.windowIcon().isNull());
    QCOMPARE(trouver<QLineEdit>(fenetre, u"eDossier"_s)->text(), u"Révisions/Léa 17-12-2026"_s);
}

void TestFenetreRevision::rienAReviser()
{
    TfRevision fenetre(m_banc->ctx);
    fenetre.preparer(u"CE1 Bleus"_s, m_banc->groupe, {}, Periode::TrenteJours, u"Autre"_s,
                     Aujourdhui);
    QVERIFY(!trouver<QPushButton>(fenetre, u"bCreer"_s)->isEnabled());
    auto* lAvis = trouver<QLabel>(fenetre, u"lAvis"_s);
    QVERIFY(lAvis->text().startsWith(u"Aucun item manqué"_s));
}

void TestFenetreRevision::annuler()
{
    // Léa a manqué trois items qui n'ont plus de son : la voix les dit.
    ecrireTexte(m_banc->groupe + u"Léa_Detail.txt"_s,
                exerciceDetail(u"10/12/2026"_s, u"Dictée 1"_s,
                               {u"le chat : le cha [4 s - 2 essais]"_s,
                                u"le loup : le lou [9 s - 2 essais]"_s,
                                u"la pie : la pi [9 s - 2 essais]"_s,
                                u"le renard : le renar [9 s - 2 essais]"_s}));
    VoixQuiAnnule voix;
    m_banc->ctx.synthese = &voix;
    TfRevision fenetre(m_banc->ctx);
    voix.fenetre = &fenetre;
    voix.annulerA = 1;
    fenetre.preparer(u"CE1 Bleus"_s, m_banc->groupe, {}, Periode::TrenteJours, {}, Aujourdhui);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    auto* eDossier = trouver<QLineEdit>(fenetre, u"eDossier"_s);
    eDossier->setText(u"Révisions/Animaux"_s);
    auto* bCreer = trouver<QPushButton>(fenetre, u"bCreer"_s);
    bCreer->click();

    // Le chat est copié, la pie dite, puis « Annuler » pendant que le loup l'est.
    QCOMPARE(voix.dits, (QStringList{u"la pie"_s, u"le loup"_s}));
    QCOMPARE(voix.barre, (QStringList{u"1/4 Item 2 sur 4 : « la pie »"_s,
                                      u"2/4 Item 3 sur 4 : « le loup »"_s}));
    QVERIFY(voix.modale);
    QVERIFY(voix.evenementsRecus);
    // Rien n'est resté, pas même caché, et rien n'est dit ; le dialogue reste ouvert.
    QCOMPARE(QDir(m_banc->ctx.etat.DossierMedias)
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"CE1"_s});
    QCOMPARE(m_banc->trace, QStringList());
    QVERIFY(fenetre.isVisible());
    QCOMPARE(fenetre.result(), int(QDialog::Rejected));
    for (const QProgressDialog* p : fenetre.findChildren<QProgressDialog*>())
        QVERIFY(!p->isVisible());

    // Il fait l'exercice quand on recommence.
    voix.annulerA = -1;
    bCreer->click();
    QCOMPARE(fenetre.result(), int(QDialog::Accepted));
    QCOMPARE(
        QDir(m_banc->ctx.etat.DossierMedias + u"Révisions/Animaux"_s)
            .entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList{u"la pie.wav"_s, u"le chat.wav"_s, u"le loup.wav"_s, u"le renard.wav"_s}));
}

QTEST_MAIN(TestFenetreRevision)
#include "tst_FenetreRevision.moc"
