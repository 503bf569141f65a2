// Un exercice entier au clavier, par les vraies fenêtres : la fenêtre d'exercice, le choix
// du nombre d'items et la fenêtre de réponse. Seuls le son, les attentes, le hasard et les
// boîtes de message sont imités ; la fenêtre de départ admet Léa d'elle-même.

#include "Faux.h"
#include "Fichiers.h"

#include "FenetresQt.h"
#include "Items.h"
#include "Reussites.h"
#include "Unit1.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Un son WAV valide et bref : PCM 16 bits mono à 8000 Hz, un dixième de seconde de silence.
QByteArray sonWav()
{
    const quint32 donnees = 800 * 2;
    QByteArray wav;
    const auto u32 = [&wav](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wav.append(char((v >> (8 * i)) & 0xff));
    };
    const auto u16 = [&wav](quint16 v) {
        wav.append(char(v & 0xff));
        wav.append(char(v >> 8));
    };
    wav.append("RIFF");
    u32(36 + donnees);
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    wav.append("data");
    u32(donnees);
    wav.append(QByteArray(int(donnees), '\0'));
    return wav;
}

// La fenêtre de départ n'existe pas encore : elle admet l'élève sans rien montrer.
class FenetresEssai : public FenetresQt {
public:
    std::function<void()> surForm2;
    void montrerForm2() override
    {
        FenetresQt::montrerForm2();
        if (surForm2)
            surForm2();
    }
};

// Note chaque attente avec ce que montre alors eModele.
struct AttenteNotee : Attente {
    QStringList& journal;
    std::function<QString()> modele;
    explicit AttenteNotee(QStringList& j) : journal(j) {}
    void attendre(int ms) override
    {
        journal << u"attente %1 : modèle=%2"_s.arg(ms).arg(modele ? modele() : QString());
    }
};

const QStringList ITEMS{u"chat"_s, u"école"_s, u"le chien"_s, u"maison"_s, u"vélo"_s};

} // namespace

class TestExercice : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void exerciceEntierAuClavier();

private:
    // Répond à chaque fenêtre modale comme le ferait l'élève, et note ce qu'elle montrait.
    void piloter();
    void taper(const QString& texte);
    void entree();
    QString eModele() const { return m_form1->findChild<QLineEdit*>(u"eModele"_s)->text(); }
    QString etiquette(const char* nom) const
    {
        return m_form1->findChild<QLabel*>(QString::fromLatin1(nom))->text();
    }

    QString m_courantAvant;
    std::unique_ptr<QTemporaryDir> m_dossier;
    QString m_programme;
    QString m_exercice;
    QStringList m_trace;
    QStringList m_vu; // fenêtres modales et attentes, dans l'ordre
    std::unique_ptr<FauxBoites> m_boites;
    std::unique_ptr<FenetresEssai> m_fenetres;
    std::unique_ptr<FauxSon> m_son;
    FauxHorloge m_horloge;
    FauxHasard m_hasard;
    std::unique_ptr<AttenteNotee> m_attente;
    std::unique_ptr<FauxShell> m_shell;
    std::unique_ptr<Contexte> m_ctx;
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TCPEcr> m_cpEcr;
    std::unique_ptr<TfChoixNbItems> m_choixNbItems;
    std::unique_ptr<TfQuitter> m_quitter;
    std::unique_ptr<TfMessagePerso> m_messagePerso;
    QTimer m_pilote;
    bool m_pilotage = false;
};

void TestExercice::init()
{
    m_courantAvant = QDir::currentPath();
    m_dossier = std::make_unique<QTemporaryDir>();
    m_programme = m_dossier->path() + u"/programme/"_s;
    m_exercice = m_programme + u"_Medias/Dictée"_s;
    QDir().mkpath(m_exercice);
    QDir().mkpath(m_programme + u"_Bilans/CE1"_s);
    ecrireTexte(m_programme + u"plumeson.ini"_s, u"REPERTOIRE=\nBILAN=\nBRUITAGE=NON\n"_s);
    const QByteArray jpeg = lireOctets(QFINDTESTDATA("donnees/rouge.jpg"));
    QVERIFY(!jpeg.isEmpty());
    for (const QString& item : ITEMS) {
        ecrireOctets(m_exercice + u'/' + item + u".wav"_s, sonWav());
        ecrireTexte(m_exercice + u'/' + item + u".TXT"_s, u"Écoute bien.\nÉcris : "_s + item);
        ecrireOctets(m_exercice + u'/' + item + u".JPG"_s, jpeg);
    }

    m_trace.clear();
    m_vu.clear();
    m_boites = std::make_unique<FauxBoites>(m_trace);
    m_fenetres = std::make_unique<FenetresEssai>();
    m_son = std::make_unique<FauxSon>(m_trace);
    m_attente = std::make_unique<AttenteNotee>(m_vu);
    m_shell = std::make_unique<FauxShell>(m_trace);
    m_ctx = std::make_unique<Contexte>(
        Services{*m_boites, *m_fenetres, *m_son, m_horloge, m_hasard, *m_attente, *m_shell},
        m_programme);
    // Ce que fait la fenêtre de départ quand Léa choisit "Dictée" et commence.
    m_fenetres->surForm2 = [this] {
        Etat& e = m_ctx->etat;
        e.NomEleve = u"Léa"_s;
        e.NomGroupe = u"CE1"_s;
        e.DossierGroupe = e.DossierBilans + u"CE1/"_s;
        for (const QString& suffixe : {u".txt"_s, u"_Detail.txt"_s, u"_Exos.txt"_s}) {
            if (!QFile::exists(e.DossierGroupe + u"Léa"_s + suffixe))
                ecrireOctets(e.DossierGroupe + u"Léa"_s + suffixe, {});
        }
        LireReussites(e);
        e.DossierExercice = m_exercice;
        QDir::setCurrent(m_exercice);
    };

    // Les fenêtres, dans l'ordre du programme.
    m_form1 = std::make_unique<TForm1>(*m_ctx, m_fenetres.get());
    m_cpEcr = std::make_unique<TCPEcr>(m_form1.get());
    m_choixNbItems = std::make_unique<TfChoixNbItems>(*m_ctx, m_form1.get());
    m_quitter = std::make_unique<TfQuitter>(*m_ctx, m_form1.get());
    m_messagePerso = std::make_unique<TfMessagePerso>(m_form1.get());
    m_fenetres->setCPEcr(m_cpEcr.get());
    m_fenetres->setChoixNbItems(m_choixNbItems.get());
    m_fenetres->setQuitter(m_quitter.get());
    m_fenetres->setMessagePerso(m_messagePerso.get());
    m_attente->modele = [this] { return eModele(); };

    m_pilote.setInterval(5);
    connect(&m_pilote, &QTimer::timeout, this, &TestExercice::piloter, Qt::UniqueConnection);
    m_pilote.start();
}

void TestExercice::cleanup()
{
    m_pilote.stop();
    while (QWidget* modale = QApplication::activeModalWidget())
        modale->close();
    m_messagePerso.reset();
    m_quitter.reset();
    m_choixNbItems.reset();
    m_cpEcr.reset();
    m_form1.reset();
    m_ctx.reset();
    QDir::setCurrent(m_courantAvant);
    m_dossier.reset();
}

void TestExercice::piloter()
{
    QWidget* modale = QApplication::activeModalWidget();
    // Le clavier va à la fenêtre active : on attend qu'elle le soit.
    if (m_pilotage || !modale || !modale->isVisible() || QApplication::activeWindow() != modale)
        return;
    m_pilotage = true;
    // L'élève agit hors du minuteur : une fenêtre ouverte par son geste sera vue aussi.
    QTimer::singleShot(0, this, [this, modale] {
        m_pilotage = false;
        QWidget* focus = QApplication::focusWidget();
        const QString nom = modale->objectName();
        if (nom == u"fMessagePerso"_s) {
            const bool content = modale->findChild<QLabel*>(u"iBon"_s)->isVisible();
            m_vu << modale->findChild<QLabel*>(u"lTexte"_s)->text() +
                        (content ? u" [Bon]"_s : u" [PasBon]"_s) + u" modèle="_s + eModele() +
                        u" focus="_s + (focus ? focus->objectName() : QString());
            QTest::keyClick(focus ? focus : modale, Qt::Key_Return);
        } else if (nom == u"fChoixNbItems"_s) {
            m_vu << u"Choix : "_s +
                        modale->findChild<QWidget*>(u"rChoix4"_s)->property("text").toString() +
                        u" | "_s + modale->findChild<QLabel*>(u"lInfo"_s)->text();
            // Quatre items : la flèche vers le haut mène de "tous" au seul autre choix permis.
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), u"rChoix4"_s);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            m_vu << u"inattendue : "_s + nom;
        }
        if (modale->isVisible()) {
            m_vu << u"restée ouverte : "_s + nom;
            modale->close();
        }
    });
}

void TestExercice::taper(const QString& texte)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    for (QChar c : texte)
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void TestExercice::entree()
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key_Return);
}

void TestExercice::exerciceEntierAuClavier()
{
    Etat& e = m_ctx->etat;
    auto* saisie = m_form1->findChild<QLineEdit*>(u"eSaisie"_s);
    auto* message = m_form1->findChild<QPlainTextEdit*>(u"mMessage"_s);
    auto* image = m_form1->findChild<QLabel*>(u"iExplication"_s);

    // La première activation ouvre le choix du nombre d'items ; l'élève en prend quatre.
    m_form1->show();
    QTRY_VERIFY(!e.PremiereActivation);
    QTRY_COMPARE(QApplication::activeWindow(), m_form1.get());
    QStringList attendu{u"Choix : 5 items (25 points) | Tu as éliminé 0 item sur 5."_s};
    QCOMPARE(m_vu, attendu);
    QCOMPARE(e.NbItemsChoisis, 4);
    QCOMPARE(etiquette("lNoteMaxi"), u"20"_s);
    QCOMPARE(etiquette("lNbItemsTotal"), u"4"_s);
    QCOMPARE(etiquette("lDossierCourant"), u"Dictée"_s);

    const QString bien = u"C'est bien, continue. [Bon] modèle= focus=bOk"_s;
    const auto pasBon = [](const QString& texte, const QString& modele) {
        return texte + u" [PasBon] modèle="_s + modele + u" focus=bOk"_s;
    };

    QString manque; // l'item travaillé avec des erreurs
    int tours = 0;
    while (!e.ItemCourant.isEmpty() && tours < 8) {
        ++tours;
        const QString item = e.ItemCourant;
        const QString reponse = ReponsesAttendues(item).constFirst();
        const bool retour = item == manque;
        QCOMPARE(etiquette("lBonus"), retour ? u"1"_s : u"5"_s);

        // Rien n'a le clavier que la fenêtre : Entrée écoute.
        // (le clavier revient à la fenêtre une fois la boîte fermée, au fil des évènements)
        QTRY_COMPARE(QApplication::focusWidget(), m_form1.get());
        entree();
        QCOMPARE(m_trace.constLast(), u"son: "_s + m_exercice + u'/' + item);
        QCOMPARE(QApplication::focusWidget(), saisie);
        QCOMPARE(message->toPlainText(), u"Écoute bien.\nÉcris : "_s + reponse);
        QVERIFY(image->isVisible());
        QVERIFY(!image->pixmap().isNull());

        if (tours == 2) {
            manque = item;
            const QStringList messages{u"Ce n'est pas la bonne réponse. Essaie encore."_s,
                                       u"Non, la bonne réponse va s'afficher puis disparaître."_s,
                                       u"Observe la réponse, puis clique sur <OK>."_s,
                                       u"Observe bien la réponse."_s};
            for (int essai = 1; essai <= 4; ++essai) {
                // Chaque réponse fausse est sélectionnée : la suivante la remplace.
                taper(u"çà"_s + QString::number(essai));
                QCOMPARE(saisie->text(), u"çà"_s + QString::number(essai));
                entree();
                attendu << pasBon(messages.at(essai - 1), QString());
                if (essai == 2)
                    attendu << u"attente 1000 : modèle="_s + reponse;
                if (essai == 3)
                    attendu << pasBon(u"J'essaie encore."_s, reponse);
                QCOMPARE(m_vu, attendu);
                QCOMPARE(eModele(), essai == 4 ? reponse : QString());
                QTRY_COMPARE(QApplication::focusWidget(), saisie);
            }
            QCOMPARE(etiquette("lBonus"), u"0"_s);
        }

        taper(reponse);
        entree();
        // Après la quatrième erreur, le modèle reste affiché jusqu'à la bonne réponse.
        attendu << (tours == 2
                        ? u"C'est bien, continue. [Bon] modèle="_s + reponse + u" focus=bOk"_s
                        : bien);
        QCOMPARE(m_vu, attendu);
        if (!e.ItemCourant.isEmpty()) {
            QCOMPARE(eModele(), QString());
            QCOMPARE(saisie->text(), QString());
            QVERIFY(!saisie->isEnabled());
        }
    }

    // Quatre items, dont un revenu après ses erreurs : 5 + 0 + 5 + 5 + 1.
    QCOMPARE(tours, 5);
    QCOMPARE(etiquette("lNote"), u"16"_s);
    // L'item revenu, réussi du premier coup, compte aussi.
    QCOMPARE(etiquette("lNbItemsRepondus"), u"4"_s);
    const QStringList questions = m_trace.filter(u"confirmation: "_s);
    QCOMPARE(questions.size(), 2);
    QVERIFY(questions.at(0).startsWith(u"confirmation: Bravo Léa ! Exercice terminé en "_s));
    QVERIFY(questions.at(0).contains(u"avec un score de 16 points."_s));
    QCOMPARE(questions.at(1), u"confirmation: Veux-tu voir ton bilan ?"_s);
    // "Non" : la fenêtre d'exercice se ferme, le programme finit.
    QVERIFY(m_ctx->termine);
    QVERIFY(!m_form1->isVisible());
    QVERIFY(!QFile::exists(e.JournalTemporaire));
    QCOMPARE(lireTexte(e.DossierGroupe + u"Léa_Exos.txt"_s),
             u"14/12/2023 | Terminé    |   16 /  20 | Dictée\n"_s);
}

QTEST_MAIN(TestExercice)
#include "tst_Exercice.moc"
